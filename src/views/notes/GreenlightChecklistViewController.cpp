/*
 * Builds a dialog with a fixed set of check box rows and refills them from m_answers for the
 * current topic. The step buttons, a tick and the session's change notice all change or reload
 * m_answers first and then call configureForTopic, which redraws the whole sheet, so the widgets
 * hold nothing that has to be saved. Scaling is a separate path that works from measurements taken
 * on its first run. Call open after construction, since the constructor neither fills the rows nor
 * measures the sheet.
 */
#include "views/notes/GreenlightChecklistViewController.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/project/GreenlightChecklistQuestion.h"
#include "session/ProjectSession.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kQuestionWidth = 420;

} // namespace

GreenlightChecklistViewController::GreenlightChecklistViewController(ProjectSession &session,
                                                                     Story &shown, QWidget *window)
    : QObject(nullptr), m_answers(session, shown), m_shown(shown)
{
    m_dialog = new QDialog(window);
    m_dialog->setObjectName(QStringLiteral("greenlightChecklist"));
    m_dialog->setWindowModality(Qt::WindowModal);
    // Closing the dialog deletes it and, through the setParent below, this controller too, so
    // neither pointer may be used after a close.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    setParent(m_dialog);

    auto *layout = new QVBoxLayout(m_dialog);
    m_topic = new QLabel(m_dialog);
    m_topic->setObjectName(QStringLiteral("lblTopic"));
    m_topic->setWordWrap(true);
    QFont bold = m_topic->font();
    bold.setBold(true);
    m_topic->setFont(bold);
    layout->addWidget(m_topic);
    auto *rows = new QGridLayout;
    for (int row = 0; row < GreenlightTopics::kMaximumRows; ++row) {
        m_boxes[row] = new QCheckBox(m_dialog);
        m_boxes[row]->setObjectName(QStringLiteral("pic%1").arg(row + 1));
        m_questions[row] = new QLabel(m_dialog);
        m_questions[row]->setObjectName(QStringLiteral("lblQ%1").arg(row + 1));
        m_questions[row]->setWordWrap(true);
        m_questions[row]->setMinimumWidth(kQuestionWidth);
        rows->addWidget(m_boxes[row], row, 0, Qt::AlignTop);
        rows->addWidget(m_questions[row], row, 1);
        // clicked fires for the user's clicks but not for setChecked, so configureForTopic can set
        // the boxes without toggling answers. Array indices start at 0, row numbers at 1.
        connect(m_boxes[row], &QCheckBox::clicked, this, [this, row] { checkBoxClicked(row + 1); });
    }
    layout->addLayout(rows);
    auto *buttons = new QHBoxLayout;
    m_previous = new QPushButton(localizedString(QStringLiteral("GCPREVIOUS")), m_dialog);
    m_previous->setObjectName(QStringLiteral("cmdPrev"));
    m_next = new QPushButton(localizedString(QStringLiteral("GCNEXT")), m_dialog);
    m_next->setObjectName(QStringLiteral("cmdNext"));
    m_close = new QPushButton(localizedString(QStringLiteral("GCCLOSE")), m_dialog);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(m_previous);
    buttons->addStretch();
    buttons->addWidget(m_close);
    buttons->addStretch();
    buttons->addWidget(m_next);
    layout->addLayout(buttons);

    connect(m_previous, &QPushButton::clicked, this, [this] {
        m_answers.step(-1);
        configureForTopic();
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        m_answers.step(1);
        configureForTopic();
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_answers.close();
        emit closeWanted(this);
    });
    // The answers given in any window, by an undo or redo or a partner's batch.
    session.subscribe(Follower::GreenlightList, this, {GreenlightChecklistQuestion::kTableNumber},
                      [this](const MatchedChanges &) {
                          m_answers.reload();
                          configureForTopic();
                      });
}

GreenlightChecklistViewController::~GreenlightChecklistViewController() = default;

bool GreenlightChecklistViewController::open()
{
    // The topic is filled in before the first scaling, because that run measures the sheet with
    // its texts in place. A failed read still leaves a laid out sheet.
    const bool read = m_answers.open();
    configureForTopic();
    zoomPercentageChanged();
    return read;
}

void GreenlightChecklistViewController::zoomPercentageChanged()
{
    QLayout *layout = m_dialog->layout();
    // An unset QSize counts as empty, which marks the first run. Later runs multiply the recorded
    // values: a 10 point font goes to 15 at zoom 1.5 and then to 20 at zoom 2, not 30.
    if (m_originalSize.isEmpty()) {
        // Without this the layout would hold the dialog to its own minimum size, and the resize at
        // the end could not go below it.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        m_dialog->setMinimumSize(0, 0);
        m_dialog->adjustSize();
        m_originalSize = m_dialog->size();
        for (QWidget *control : m_dialog->findChildren<QWidget *>())
            m_designedFonts.emplace_back(control, control->font().pointSizeF());
        m_designedSpacing = layout->spacing();
        m_designedMargins = layout->contentsMargins();
        m_designedQuestionWidth = m_questions[0]->minimumWidth();
    }
    // The value is used as a factor, where 1.0 is full size; zero or less falls back to that.
    const qreal zoom = m_shown.zoomPercentage() > 0 ? m_shown.zoomPercentage() : 1.0;
    for (const auto &[control, pointSize] : m_designedFonts) {
        // Qt reports -1 for a font sized in pixels, which has no point size to scale.
        if (pointSize <= 0)
            continue;
        QFont font = control->font();
        font.setPointSizeF(pointSize * zoom);
        control->setFont(font);
    }
    const auto scaled = [zoom](int length) { return int(std::lround(length * zoom)); };
    if (m_designedSpacing > 0) {
        layout->setSpacing(scaled(m_designedSpacing));
        for (QLayout *inner : layout->findChildren<QLayout *>())
            inner->setSpacing(scaled(m_designedSpacing));
    }
    layout->setContentsMargins(scaled(m_designedMargins.left()), scaled(m_designedMargins.top()),
                               scaled(m_designedMargins.right()),
                               scaled(m_designedMargins.bottom()));
    for (QLabel *question : m_questions)
        question->setMinimumWidth(scaled(m_designedQuestionWidth));
    // The sheet takes the designed size times the zoom and keeps it while open; controls
    // that do not scale (check marks) may not widen it.
    m_dialog->resize(scaled(m_originalSize.width()), scaled(m_originalSize.height()));
    m_dialog->update();
}

void GreenlightChecklistViewController::configureForTopic()
{
    // Every row is reset first, as the topic shown before may have used more rows than this one.
    for (int row = 0; row < GreenlightTopics::kMaximumRows; ++row) {
        m_boxes[row]->setChecked(false);
        m_boxes[row]->setEnabled(false);
        m_boxes[row]->hide();
        m_questions[row]->clear();
    }
    m_previous->show();
    m_next->show();
    const std::optional<GreenlightTopics::Topic> topic = m_answers.topic();
    if (!topic)
        return;                     // an empty page: the stored topic is out of range
    m_topic->setText(localizedString(topic->titleKey()));
    for (int row = 1; row <= topic->rows; ++row) {
        QCheckBox *box = m_boxes[row - 1];
        // Only a stored 1 counts as ticked. Row 1 sits in m_boxes[0], so a topic's rows may not
        // exceed kMaximumRows.
        box->setChecked(m_answers.answer(topic->questionOfRow(row)) == 1);
        box->setEnabled(true);
        box->show();
        m_questions[row - 1]->setText(localizedString(topic->questionKey(row)));
    }
    m_previous->setVisible(topic->hasPrevious());
    m_next->setVisible(topic->hasNext());
}

void GreenlightChecklistViewController::checkBoxClicked(int row)
{
    const std::optional<GreenlightTopics::Topic> topic = m_answers.topic();
    if (topic && row <= topic->rows)
        m_answers.toggle(topic->questionOfRow(row));
    // Qt has already flipped the box by now; filling the sheet again sets it to the stored answer,
    // so a toggle that was not stored does not stay on screen.
    configureForTopic();
}
