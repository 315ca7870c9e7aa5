/*
 * Lets the user type a board size, or fill one in with a check box, and stores it through
 * BoardCommands::resize. Typed sides are checked in sideEdited, which runs when an edit ends and
 * again from save for an edit still open. The two share m_cancelSave: a refused side sets it, and
 * the next save uses it up instead of storing. Filling in by code goes through showSize, which
 * leaves the fields unmodified, so save does not take those values for open edits. The end is told
 * by the signals saved and cancelled.
 */
#include "views/boards/BoardResizePanel.h"

#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/project/ProjectSettings.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/BoardCommands.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The session, the story and the board are kept by reference for later handlers and must outlive
// the panel; the minimum is a copy and stays fixed while the sheet is open.
BoardResizePanel::BoardResizePanel(ProjectSession &session, Story &shown, Board &board,
                                   BoardResizeRules::Size minimum, QWidget *window)
    : QObject(nullptr), m_session(session), m_shown(shown), m_board(board), m_minimum(minimum)
{
    m_dialog = new QDialog(window);
    m_dialog->setObjectName(QStringLiteral("ResizeBoardViewController"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog owns the panel from here on, and deletes itself when closed.
    setParent(m_dialog);

    auto *layout = new QVBoxLayout(m_dialog);
    auto *title = new QLabel(localizedString(QStringLiteral("RESIZEBOARD")), m_dialog);
    title->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(title);
    auto *fields = new QFormLayout;
    m_width = new QLineEdit(m_dialog);
    m_width->setObjectName(QStringLiteral("txtWidth"));
    m_height = new QLineEdit(m_dialog);
    m_height->setObjectName(QStringLiteral("txtHeight"));
    fields->addRow(localizedString(QStringLiteral("WIDTH")), m_width);
    fields->addRow(localizedString(QStringLiteral("HEIGHT")), m_height);
    layout->addLayout(fields);
    m_sizeToFit = new QCheckBox(localizedString(QStringLiteral("SIZETOFIT")), m_dialog);
    m_sizeToFit->setObjectName(QStringLiteral("chkSizeToFit"));
    m_setToDefault = new QCheckBox(localizedString(QStringLiteral("SETTODEFAULT")), m_dialog);
    m_setToDefault->setObjectName(QStringLiteral("chkSetToDefault"));
    layout->addWidget(m_sizeToFit);
    layout->addWidget(m_setToDefault);
    auto *buttons = new QHBoxLayout;
    m_cancel = new QPushButton(localizedString(QStringLiteral("CANCEL")), m_dialog);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_save = new QPushButton(localizedString(QStringLiteral("SAVE")), m_dialog);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Return in a field would
    // then press one of them. With this off, Return only ends the edit and so runs its check.
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    showSize(board.boardWidth(), board.boardHeight());
    // Set to default is offered for single stories only.
    m_setToDefault->setVisible(shown.storyFileType() == 1);

    // clicked is used rather than toggled because it fires for the user's clicks but not for
    // setChecked. sizeToFitChanged unticks the other box by code, which with toggled would call it
    // again and overwrite the fields.
    connect(m_sizeToFit, &QCheckBox::clicked, this, [this] { sizeToFitChanged(m_sizeToFit); });
    connect(m_setToDefault, &QCheckBox::clicked, this,
            [this] { sizeToFitChanged(m_setToDefault); });
    connect(m_width, &QLineEdit::editingFinished, this, [this] { sideEdited(m_width); });
    connect(m_height, &QLineEdit::editingFinished, this, [this] { sideEdited(m_height); });
    connect(m_save, &QPushButton::clicked, this, &BoardResizePanel::save);
    connect(m_cancel, &QPushButton::clicked, this, [this] { emit cancelled(this); });
}

// The popover may still be up when the sheet goes, and it has this panel as its delegate, so it is
// dismissed first. The QPointer is null if it was already deleted.
BoardResizePanel::~BoardResizePanel()
{
    if (m_alert)
        m_alert->dismiss();
}

void BoardResizePanel::showSize(qint64 width, qint64 height)
{
    m_width->setText(QString::number(width));
    m_height->setText(QString::number(height));
}

void BoardResizePanel::sizeToFitChanged(QCheckBox *sender)
{
    // Ticking fills in the minimum size, and unticking brings back the size the board has now.
    // Either way the other box loses its tick, so at most one is ticked.
    if (sender == m_sizeToFit) {
        m_setToDefault->setChecked(false);
        if (m_sizeToFit->isChecked())
            showSize(m_minimum.width, m_minimum.height);
        else
            showSize(m_board.boardWidth(), m_board.boardHeight());
        return;
    }
    m_sizeToFit->setChecked(false);
    // A board shown as a list keeps the fields as they are.
    if (m_board.boardView() != 1)
        return;
    Story &project = m_session.project();
    // The default sides come from the settings of the session's project, while the story on show
    // gives only its type.
    const BoardResizeRules::Size size = BoardResizeRules::defaultSize(
        StorySettings::QMKDefaultBoardWidth.read(project),
        StorySettings::QMKDefaultBoardHeight.read(project),
        m_shown.storyFileType() == 1, qsizetype(m_board.acts.size()), m_minimum);
    showSize(size.width, size.height);
}

void BoardResizePanel::sideEdited(QLineEdit *field)
{
    // Each check starts afresh, so an accepted side lifts the mark an earlier refusal left.
    m_cancelSave = false;
    const bool width = field == m_width;
    const qint64 minimum = width ? m_minimum.width : m_minimum.height;
    const std::optional<qint64> accepted = BoardResizeRules::acceptedSide(field->text(), minimum);
    if (accepted) {
        field->setText(QString::number(*accepted));     // capped sides show their cap
        return;
    }
    // With a minimum width of 800 and a board 1200 wide, typing 500 puts 1200 back, marks the next
    // save as cancelled and shows the message ending in 800.
    field->setText(QString::number(width ? m_board.boardWidth() : m_board.boardHeight()));
    m_cancelSave = true;
    // An earlier refusal may still be on show; it goes before m_alert is pointed at the new one,
    // or nothing here could dismiss it any more.
    if (m_alert)
        m_alert->dismiss();
    const QString message = QStringLiteral("%1 %2").arg(
        localizedString(width ? QStringLiteral("BOARDWIDTHMINIUM")
                              : QStringLiteral("BOARDHEIGHTMINIMUM")))
                                .arg(minimum);
    m_alert = new AlertViewController(QStringLiteral("messageOnly"),
                                      localizedString(QStringLiteral("RESIZEBOARD")), message,
                                      localizedString(QStringLiteral("OK")), QString(), QString(),
                                      1, 0);
    m_alert->setDelegate(this);
    // The popover points at a single point, the middle of the field's right edge, in screen
    // coordinates: for a field 120 by 24 that is (120, 12) from its top left.
    const QPoint rightEdge = field->mapToGlobal(QPoint(field->width(), field->height() / 2));
    m_alert->presentAsPopover(field, QRect(rightEdge, QSize(1, 1)));
}

void BoardResizePanel::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    alert->dismiss();
}

void BoardResizePanel::save()
{
    // An edit still open ends first, so that its check runs before the save
    // (a checked field shows its text through setText, which clears the mark).
    for (QLineEdit *field : {m_width, m_height}) {
        if (!field->isModified())
            continue;
        sideEdited(field);
        // Stopping at the first refusal matters: sideEdited clears the mark when it starts, so
        // checking a valid height after a refused width would let the save through.
        if (m_cancelSave)
            break;
    }
    if (m_cancelSave) {
        // The mark holds back one press only. The refused field shows the board's own side by now,
        // so the next press goes on with that.
        m_cancelSave = false;
        return;
    }
    // Both sides are read again from the fields, as values filled in by showSize have not been
    // through sideEdited. If either is not accepted, nothing is stored and no signal is sent.
    const auto width = BoardResizeRules::acceptedSide(m_width->text(), m_minimum.width);
    const auto height = BoardResizeRules::acceptedSide(m_height->text(), m_minimum.height);
    if (!width || !height)
        return;
    // On failure the sheet stays open with its fields unchanged, and saved is not sent.
    if (!BoardCommands::resize(m_session, m_board, *width, *height)) {
        logLine("Error: %s", "the board's size could not be stored");
        return;
    }
    emit saved(this);
}
