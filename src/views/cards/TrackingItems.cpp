#include "views/cards/TrackingItems.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"
#include "views/cards/BeatViewController.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// Sets the card's frame without its controls following their masks: they
// keep their places while the card grows by its items or shrinks back.
void setFrameKeepingControls(QWidget *view, const QRectF &frame)
{
    const QList<QWidget *> children = view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    std::vector<unsigned> masks;
    for (QWidget *child : children) {
        masks.push_back(BaseView::autoresizingMask(child));
        BaseView::setAutoresizingMask(child, 0);
    }
    BaseView::setFrame(view, frame);
    for (std::size_t i = 0; i < masks.size(); ++i)
        BaseView::setAutoresizingMask(children[qsizetype(i)], masks[i]);
}

} // namespace

TrackingItems::TrackingItems(CardViewController &card)
    : QObject(card.view()), m_card(card)
{
}

TrackingItems::~TrackingItems() = default;

bool TrackingItems::show()
{
    hide();
    const CardRowContext &context = m_card.context();
    if (!m_card.boardEntity() || !context.project)
        return false;
    // The entries are read each time the items are shown: the board makes its
    // cards again on every change of a tracking entry, and a card's items may be
    // shown again by the board (its tracking flag) without the card being made
    // anew, when what its follower held at the first ask would be stale.
    Story &project = *context.project;
    RecordList<EntityTracking> entries;
    if (!EntityTracking::retainEntityTrackingForEntityUUIDIntoItems(
            project, m_card.boardEntity()->boardEntityUUID(), entries) || entries.empty())
        return false;
    std::vector<std::shared_ptr<EntityTracking>> ordered(entries.records().begin(),
                                                         entries.records().end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) {
        return a->sortEntityTrackingByTrackingTypeThenSortOrder(*b) < 0;
    });
    m_entries = std::move(entries);
    CustomView *cardView = m_card.view();
    m_hiddenFrame = BaseView::frame(cardView);
    const int width = int(m_hiddenFrame.width());
    // The items start under the tracking button, or under the card's texts
    // when the button is hidden.
    QAbstractButton *button = nullptr;
    for (QAbstractButton *candidate : cardView->findChildren<QAbstractButton *>()) {
        if (candidate->objectName() == QLatin1String("cmdHasTracking"))
            button = candidate;
    }
    const QRectF buttonFrame = button ? BaseView::frame(button) : QRectF(0, m_hiddenFrame.height(), 0, 0);
    qreal y = std::trunc(buttonFrame.bottom() + 2);
    for (const std::shared_ptr<EntityTracking> &entry : ordered) {
        auto *item = new BeatViewController(cardView);
        item->setContext(context);
        item->setBoard(m_card.board(), m_card.canEdit());
        item->setEntityTracking(entry);
        item->themeChanged();
        BaseView::setFrame(item->view(), QRectF(1, y, width - 2, 10));
        BaseView::setAutoresizingMask(item->view(), Geometry::MaxYMargin);
        item->configureForWidth(width - 2);
        item->view()->show();
        // The item's own mouse and edit button: its entry, never the card's.
        connect(item, &CardViewController::editWanted, &m_card, &CardViewController::editWanted);
        item->view()->installEventFilter(this);
        m_items.push_back(item);
        y = std::trunc(y + BaseView::frame(item->view()).height());
    }
    setFrameKeepingControls(cardView, QRectF(m_hiddenFrame.topLeft(), QSizeF(width, y)));
    return true;
}

void TrackingItems::hide()
{
    if (m_items.empty())
        return;
    for (BeatViewController *item : m_items) {
        item->cleanHouse();
        item->view()->hide();
        item->view()->deleteLater();
    }
    m_items.clear();
    m_entries.release();
    setFrameKeepingControls(m_card.view(), m_hiddenFrame);
}

bool TrackingItems::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        for (BeatViewController *item : m_items) {
            if (item->view() == watched)
                item->edit();
        }
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        event->accept();
        return true;
    default:
        return false;
    }
}

QStringList TrackingItems::shownTexts() const
{
    QStringList texts;
    for (const BeatViewController *item : m_items)
        texts << item->textLabel()->text();
    return texts;
}
