/*
 * Fills a scroll area with a widget for each model row, a bold heading for a divider and a card
 * for a writer, and turns a left-button drag on a card into a drag of the row's string. One vector
 * of widgets and one of cards run parallel to the model's rows, so an index means the same row in
 * all three. A model reset or a row removal builds everything anew.
 */
#include "WriterListView.h"

#include "views/cards/BeatViewController.h"

#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "core/Story.h"
#include "session/ProjectSession.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

WriterListView::WriterListView(WriterListModel *model, Story &shownStory, QWidget *parent)
    : QScrollArea(parent), m_model(model), m_shown(shownStory)
{
    m_model->setParent(this);
    setObjectName(QStringLiteral("WriterListView"));
    setWidgetResizable(true);
    connect(m_model, &QAbstractItemModel::modelReset, this, &WriterListView::rebuildRows);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &WriterListView::rebuildRows);
    rebuildRows();
}

// The cards are cleaned while they and the model still exist; the base destructors delete both as
// children afterwards.
WriterListView::~WriterListView()
{
    for (BeatViewController *card : m_cards) {
        if (card)
            card->cleanHouse();
    }
}

void WriterListView::rebuildRows()
{
    for (BeatViewController *card : m_cards) {
        if (card)
            card->cleanHouse();
    }
    m_rows.clear();
    m_cards.clear();
    auto *rows = new QWidget(this);
    auto *layout = new QVBoxLayout(rows);
    layout->setSpacing(4);
    // Takes 8 off the viewport's width but never goes below 200: a viewport of 408 gives 400, one
    // of 150 gives 200.
    const int width = std::max(200, viewport()->width() - 8);
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const WriterListModel::Row &row = m_model->row(i);
        if (row.isDivider()) {
            auto *heading = new QLabel(row.heading, rows);
            heading->setObjectName(QStringLiteral("dividerTitle"));
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            layout->addWidget(heading);
            m_rows.push_back(heading);
            // The null entry keeps the indexes of m_cards equal to the model's rows.
            m_cards.push_back(nullptr);
            continue;
        }
        auto *card = new BeatViewController(rows);
        CardRowContext context;
        context.project = &m_model->project();
        context.shownStory = &m_shown;
        card->setContext(context);
        card->setWriter(row.writer);
        // Comes after setWriter, since the card's height is measured from the texts it holds.
        card->configureForWidth(width);
        card->view()->installEventFilter(this);
        layout->addWidget(card->view());
        m_rows.push_back(card->view());
        m_cards.push_back(card);
    }
    layout->addStretch();
    setWidget(rows);                        // the old rows widget goes with its cards
}

QMimeData *WriterListView::beginRowDrag(int row) const
{
    const QString text = m_model->dragString(row);
    return text.isEmpty() ? nullptr : DragPayload::mimeDataForStrings({text});
}

bool WriterListView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        m_pressPos = static_cast<QMouseEvent *>(event)->position().toPoint();
    // QScrollArea filters its content widget's events itself, so events that start no drag are
    // passed on to it.
    if (event->type() != QEvent::MouseMove)
        return QScrollArea::eventFilter(watched, event);
    auto *move = static_cast<QMouseEvent *>(event);
    // With a start distance of 10, a press at (20, 20) starts a drag at (24, 27), 4 + 7 = 11 away,
    // but not at (23, 25), 8 away.
    if (!(move->buttons() & Qt::LeftButton) ||
        (move->position().toPoint() - m_pressPos).manhattanLength() <
            QApplication::startDragDistance())
        return QScrollArea::eventFilter(watched, event);
    const auto found = std::find(m_rows.begin(), m_rows.end(), watched);
    if (found == m_rows.end())
        return false;
    QMimeData *data = beginRowDrag(int(found - m_rows.begin()));
    if (!data)
        return false;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(static_cast<QWidget *>(watched)->grab());
    DragPayload::run(*drag, Qt::MoveAction);
    return true;
}
