#include "CardListView.h"

#include "controls/CustomView.h"
#include "views/cardlists/CachedScrollBar.h"
#include "controls/DragPayload.h"
#include "controls/ThemeAppliers.h"
#include "platform/NotificationCenter.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/cardlists/ScrollFraction.h"
#include "views/cardlists/DividerRowWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Rows within this distance above and below the viewport get widgets too, so
// that a short scroll shows rows that are ready.
constexpr int kMargin = 200;

quint64 heightKey(CardRowKind kind, int variant, int width, qreal zoom)
{
    return (quint64(kind) << 56) | (quint64(quint8(variant)) << 48) |
           (quint64(quint32(width)) << 16) | quint64(quint16(std::lround(zoom * 1000)));
}

} // namespace

CardListView::CardListView(CardRowFactory &factory, QWidget *parent)
    : QAbstractScrollArea(parent), m_factory(factory)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new CachedScrollBar(Qt::Vertical, this));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    verticalScrollBar()->setSingleStep(20);
    NotificationCenter::shared().addObserver(Notice::ThemeChanged, this,
                                             [this](const QString &, const QString &) {
                                                 themeChanged();
                                             });
}

CardListView::~CardListView()
{
    releaseAllRows();
}

void CardListView::setModel(CardListModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    releaseAllRows();
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                &CardListView::modelAboutToReset);
        connect(model, &QAbstractItemModel::modelReset, this, &CardListView::modelWasReset);
        connect(model, &QAbstractItemModel::layoutChanged, this, &CardListView::rowsMoved);
        // Rows that went or came: the rows that stay keep their widgets,
        // their bindings and their heights, and only move.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    for (int row = first; row <= last; ++row) {
                        // The record of a removed row may go with it.
                        if (const auto &record = m_model->row(row).record)
                            m_measured.remove(record.get());
                        releaseRow(row);
                    }
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    shiftRows(last + 1, first - last - 1);
                    relayout();
                });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    shiftRows(first, last - first + 1);
                    relayout();
                });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &first, const QModelIndex &last) {
                    // The rows show their records again, in the same widgets.
                    for (auto &[row, shown] : m_shown) {
                        if (row < first.row() || row > last.row())
                            continue;
                        shown.widget->clear();
                        configureRow(row, shown.widget);
                    }
                    relayout();
                });
    }
    themeChanged();
    relayout();
}

int CardListView::themeContainerOfEntityType(int entityType)
{
    if (entityType == 8)
        return 2;
    return entityType >= 1 && entityType <= 6 ? entityType + 2 : 0;
}

void CardListView::themeChanged()
{
    const int container = m_model ? themeContainerOfEntityType(m_model->entityType()) : 0;
    if (container == 0)
        return;
    ThemeAppliers::setThemeColorsForControlContainer(this, container);
    viewport()->update();
}

void CardListView::modelAboutToReset()
{
    const int rows = int(m_tops.empty() ? 0 : m_tops.size() - 1);
    if (rows > 0)
        m_model->storeScrollFraction(ScrollFraction::ofRows(firstVisibleRow(), rows));
    releaseAllRows();
    m_measured.clear();
    m_tops.clear();
}

void CardListView::modelWasReset()
{
    themeChanged();
    relayout();
    const double fraction = m_model->storedScrollFraction();
    verticalScrollBar()->setValue(int(contentHeight() * fraction));
    placeRows();
}

void CardListView::setShowToolTips(bool show)
{
    m_showToolTips = show;
    refreshList();
}

void CardListView::refreshList()
{
    releaseAllRows();
    relayout();
}

CardRowContext CardListView::context() const
{
    CardRowContext context;
    if (!m_model)
        return context;
    context.project = &m_model->project();
    context.shownStory = &m_model->shownStory();
    context.session = &m_model->session();
    context.zoom = m_model->zoom();
    context.showToolTips = m_showToolTips;
    return context;
}

namespace {
constexpr int kMaxRemeasures = 8;
} // namespace

qreal CardListView::heightOf(int row)
{
    const CardListRow &shown = m_model->row(row);
    if (shown.record) {
        const auto measured = m_measured.constFind(shown.record.get());
        if (measured != m_measured.constEnd())
            return *measured;
    }
    const int width = viewport()->width();
    const qreal zoom = m_model->zoom();
    const quint64 key = heightKey(shown.kind, shown.heightVariant, width, zoom);
    const auto found = m_heights.constFind(key);
    if (found != m_heights.constEnd())
        return *found;
    const qreal height = m_factory.rowHeight(shown.kind, shown.heightVariant, width, zoom);
    m_heights.insert(key, height);
    return height;
}

bool CardListView::configureRow(int row, CardRowWidget *widget)
{
    const CardListRow &shown = m_model->row(row);
    QWidget *view = widget->widget();
    // Sized as its row is, so that placing it after resizes it no more.
    const qreal before = heightOf(row);
    const QRect place = rowRect(row);
    view->resize(viewport()->width(), place.isEmpty() ? view->height() : place.height());
    widget->configure(shown, context());
    if (!shown.record)
        return false;
    // A row that keeps the factory's height is measured at it, so that the
    // passes after do not lay it out again.
    const qreal laidOut = widget->laidOutHeight();
    const qreal height = laidOut > 0 ? laidOut : before;
    m_measured.insert(shown.record.get(), height);
    return std::abs(height - before) >= 0.5;
}

void CardListView::relayout()
{
    // Measured heights hold for the width and zoom they were measured at.
    const qreal zoom = m_model ? m_model->zoom() : 1.0;
    if (viewport()->width() != m_measuredWidth || zoom != m_measuredZoom) {
        m_measured.clear();
        m_measuredWidth = viewport()->width();
        m_measuredZoom = zoom;
    }
    m_tops.clear();
    const int rows = m_model ? m_model->rowCount() : 0;
    m_tops.reserve(std::size_t(rows) + 1);
    qreal top = 0;
    for (int row = 0; row < rows; ++row) {
        m_tops.push_back(top);
        top += heightOf(row);
    }
    m_tops.push_back(top);
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, int(std::ceil(top)) - viewport()->height()));
    placeRows();
}

qreal CardListView::contentHeight() const
{
    return m_tops.empty() ? 0 : m_tops.back();
}

int CardListView::rowAt(int y) const
{
    if (m_tops.size() < 2)
        return -1;
    const qreal content = y + verticalScrollBar()->value();
    if (content < 0 || content >= m_tops.back())
        return -1;
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end(), content);
    return int(after - m_tops.begin()) - 1;
}

QRect CardListView::rowRect(int row) const
{
    if (row < 0 || row + 1 >= int(m_tops.size()))
        return {};
    const int offset = verticalScrollBar()->value();
    const int top = int(std::floor(m_tops[std::size_t(row)])) - offset;
    const int bottom = int(std::floor(m_tops[std::size_t(row) + 1])) - offset;
    return QRect(0, top, viewport()->width(), bottom - top);
}

int CardListView::firstVisibleRow() const
{
    return std::max(0, rowAt(0));
}

CardRowWidget *CardListView::rowWidget(int row) const
{
    const auto found = m_shown.find(row);
    return found == m_shown.end() ? nullptr : found->second.widget;
}

CardRowWidget *CardListView::takeWidget(CardRowKind kind)
{
    std::vector<CardRowWidget *> &spare = m_spare[int(kind)];
    if (!spare.empty()) {
        CardRowWidget *widget = spare.back();
        spare.pop_back();
        return widget;
    }
    CardRowWidget *widget = m_factory.createRow(kind, viewport());
    ++m_created;
    m_rowOfWidget.insert(widget->widget(), widget);
    watchTree(widget->widget());
    if (auto *divider = qobject_cast<DividerRowWidget *>(widget->widget())) {
        connect(divider, &DividerRowWidget::addClicked, this, [this, divider] {
            // The add may rebuild the list, and the rows shown with it: the
            // request is made first and told after the search.
            std::optional<DividerAddRequest> request;
            for (const auto &[row, shown] : m_shown) {
                if (shown.widget->widget() == divider && m_model) {
                    request = m_model->addRequest(row);
                    break;
                }
            }
            if (request)
                emit addRequested(*request);
        });
    }
    return widget;
}

void CardListView::releaseRow(int row)
{
    const auto found = m_shown.find(row);
    if (found == m_shown.end())
        return;
    found->second.widget->clear();
    // Hidden by placeRows when no row takes it again: hiding and showing a
    // widget costs a layout pass and posted events each time, on every reset.
    m_spare[int(found->second.kind)].push_back(found->second.widget);
    m_shown.erase(found);
}

void CardListView::hideSpareRows()
{
    for (const std::vector<CardRowWidget *> &spare : std::as_const(m_spare)) {
        for (CardRowWidget *widget : spare) {
            if (!widget->widget()->isHidden())
                widget->widget()->hide();
        }
    }
}

void CardListView::releaseAllRows()
{
    while (!m_shown.empty())
        releaseRow(m_shown.begin()->first);
}

void CardListView::rowsMoved()
{
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (it->second.record) {
            m_moved.insert(it->second.record, it->second);
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
    releaseAllRows();
    relayout();
    // What was not in view again goes back to the spare widgets.
    for (const Shown &left : std::as_const(m_moved)) {
        left.widget->clear();
        left.widget->widget()->hide();
        m_spare[int(left.kind)].push_back(left.widget);
    }
    m_moved.clear();
}

void CardListView::shiftRows(int from, int by)
{
    std::map<int, Shown> shifted;
    for (const auto &[row, shown] : m_shown)
        shifted.emplace(row >= from ? row + by : row, shown);
    m_shown.swap(shifted);
    // A widget whose new row shows another record is bound again.
    const int rows = m_model ? m_model->rowCount() : 0;
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        const auto &[row, shown] = *it;
        const bool same = row < rows && m_model->row(row).kind == shown.kind
                          && m_model->row(row).record.get() == shown.record;
        const int released = row;
        ++it;
        if (!same)
            releaseRow(released);
    }
}

void CardListView::placeRows()
{
    const int rows = int(m_tops.size()) - 1;
    if (!m_model || rows <= 0) {
        releaseAllRows();
        hideSpareRows();
        return;
    }
    // A list not shown since it was last sized waits for the resize that
    // shows it: rows made now would be made at a size it will not have.
    if (!isVisible() && testAttribute(Qt::WA_PendingResizeEvent))
        return;
    // Until the list first scrolls only the rows in view are made: a list
    // that is only looked at never makes the margin's rows.
    const int margin = m_scrolled ? kMargin : 0;
    const int offset = verticalScrollBar()->value();
    const qreal from = offset - margin;
    const qreal to = offset + viewport()->height() + margin;
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        const int row = it->first;
        ++it;
        if (row >= rows || m_tops[std::size_t(row) + 1] <= from || m_tops[std::size_t(row)] >= to)
            releaseRow(row);
    }
    const auto first = std::upper_bound(m_tops.begin(), m_tops.end() - 1, from);
    bool heightsChanged = false;
    for (int row = std::max(0, int(first - m_tops.begin()) - 1);
         row < rows && m_tops[std::size_t(row)] < to; ++row) {
        CardRowWidget *widget = rowWidget(row);
        if (!widget) {
            const CardListRow &shown = m_model->row(row);
            const auto moved = m_moved.constFind(shown.record.get());
            if (shown.record && moved != m_moved.constEnd() && moved->kind == shown.kind) {
                widget = moved->widget;
                m_moved.erase(moved);
            } else {
                widget = takeWidget(shown.kind);
                heightsChanged |= configureRow(row, widget);
            }
            m_shown.emplace(row, Shown{shown.kind, widget, shown.record.get()});
        } else if (const CardListRow &shown = m_model->row(row);
                   shown.record && !m_measured.contains(shown.record.get())) {
            // Made before the list's width changed: the row is laid out at
            // the new width and measured again. A widget not on screen is
            // told its new size only when shown: it is configured anew.
            if (!widget->widget()->isVisible()) {
                heightsChanged |= configureRow(row, widget);
            } else {
                widget->widget()->setGeometry(rowRect(row));
                const qreal height = widget->laidOutHeight();
                if (height > 0) {
                    heightsChanged |= std::abs(height - heightOf(row)) >= 0.5;
                    m_measured.insert(shown.record.get(), height);
                }
            }
        }
        widget->widget()->setGeometry(rowRect(row));
        widget->widget()->show();
    }
    hideSpareRows();
    // Rows whose widgets took another height move the rows under them; the
    // next pass measures only rows that came into view. The depth bounds a
    // scroll bar that comes and goes with the heights it changes.
    if (heightsChanged && m_remeasures < kMaxRemeasures) {
        ++m_remeasures;
        relayout();
        --m_remeasures;
    }
}

void CardListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void CardListView::scrollContentsBy(int dx, int dy)
{
    Q_UNUSED(dx);
    Q_UNUSED(dy);
    m_scrolled = true;
    placeRows();
}

void CardListView::watchTree(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void CardListView::remeasureLater()
{
    if (m_remeasureQueued)
        return;
    m_remeasureQueued = true;
    QMetaObject::invokeMethod(this, &CardListView::remeasureRows, Qt::QueuedConnection);
}

void CardListView::remeasureRows()
{
    m_remeasureQueued = false;
    if (!m_model || m_tops.empty())
        return;
    bool changed = false;
    for (const auto &[row, shown] : m_shown) {
        if (!shown.record || row + 1 >= int(m_tops.size()) || !m_measured.contains(shown.record))
            continue;
        // Placed, a widget is its row's whole pixels high: a pixel less or
        // more is the row's fraction, not a new height.
        const qreal height = shown.widget->laidOutHeight();
        if (height > 0 && std::abs(height - m_measured.value(shown.record)) > 1.5) {
            m_measured.insert(shown.record, height);
            changed = true;
        }
    }
    if (changed)
        relayout();
}

bool CardListView::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // A child a row makes after it was made (a plain card's rich-text
        // label) hands on the mouse as the row's others do.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType() && widget && m_rowOfWidget.contains(widget))
            child->installEventFilter(this);
        return false;
    }
    case QEvent::Resize:
        // The list sizes its rows' widgets to their rows; one that takes
        // another height itself grew or shrank with what it shows.
        if (widget && m_rowOfWidget.contains(widget))
            remeasureLater();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
        if (!widget || qobject_cast<QAbstractButton *>(widget))
            return false;                   // buttons keep their clicks
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = widget->mapTo(viewport(), mouse->position().toPoint());
        return handleMouse(event, pos);
    }
    default:
        return QAbstractScrollArea::eventFilter(watched, event);
    }
}

bool CardListView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        if (handleMouse(event, static_cast<QMouseEvent *>(event)->position().toPoint()))
            return true;
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Presses start drags, a click (press and release on one row) selects it
// where the list selects, and double clicks open rows, wherever in a row they
// land. Answers whether the event was used up.
bool CardListView::handleMouse(QEvent *event, const QPoint &viewportPos)
{
    if (!m_model)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const int row = rowAt(viewportPos.y());
    if (event->type() == QEvent::MouseButtonRelease) {
        const int pressed = std::exchange(m_pressRow, -1);
        if (pressed < 0 || pressed != row || !m_model->isSelectable(row))
            return false;
        selectRow(row);
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        m_pressRow = -1;                    // the second click selects nothing
        const CardListActivation activation = m_model->activation(row);
        if (activation.action == CardListActivation::Action::None)
            return false;                   // dividers and empty space open nothing
        emit activated(activation);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressRow = mouse->button() == Qt::LeftButton ? row : -1;
        m_pressPos = viewportPos;
        return false;
    }
    if (!(mouse->buttons() & Qt::LeftButton) || m_pressRow < 0 ||
        (viewportPos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return false;
    const int dragged = std::exchange(m_pressRow, -1);
    QMimeData *data = beginRowDrag(dragged);
    if (!data)
        return false;
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    if (QWidget *shown = rowWidget(dragged) ? rowWidget(dragged)->widget() : nullptr)
        drag->setPixmap(shown->grab());
    DragPayload::run(*drag, Qt::MoveAction);
    endRowDrag();
    return true;
}

void CardListView::selectRow(int row)
{
    if (!m_model)
        return;
    const CardListSelection::Outcome outcome = m_model->select(row);
    switch (outcome.action) {
    case CardListSelection::Outcome::Action::SetupChosen:
        emit setupSelected(outcome.uuid);
        return;
    case CardListSelection::Outcome::Action::PayoffChosen:
        emit payoffSelected(outcome.uuid);
        return;
    case CardListSelection::Outcome::Action::Ticked:
    case CardListSelection::Outcome::Action::None:
        return;                             // the rows show their ticks
    }
}

QMimeData *CardListView::beginRowDrag(int row)
{
    if (!m_model)
        return nullptr;
    const QString text = m_model->dragString(row);
    if (text.isEmpty())
        return nullptr;
    m_dragRange = std::pair{row, 1};
    const QPoint hotSpot = m_pressPos - rowRect(row).topLeft();
    return DragPayload::mimeDataForStrings({text}, hotSpot);
}

void CardListView::endRowDrag()
{
    m_dragRange.reset();
}

void CardListView::coverWindow(QWidget *content)
{
    if (m_cover || !content)
        return;
    auto *cover = new CustomView(content);
    cover->setObjectName(QStringLiteral("cardListCover"));
    cover->setBackgroundColor(QColor(0, 0, 0, 64));
    cover->setGeometry(content->rect());
    cover->raise();
    cover->show();
    m_cover = cover;
    emit preventClosingChanged(true);
}

void CardListView::uncoverWindow()
{
    if (!m_cover)
        return;
    m_cover->hide();
    m_cover->deleteLater();
    m_cover.clear();
    emit preventClosingChanged(false);
}

// The row a drop lands above: the row under the point when the point is in
// its upper half, else the next one.
int CardListView::dropRowAt(int y) const
{
    const int rows = int(m_tops.size()) - 1;
    if (rows <= 0)
        return 0;
    const int row = rowAt(y);
    if (row < 0)
        return y < 0 ? 0 : rows;
    const QRect rect = rowRect(row);
    return y < rect.center().y() ? row : row + 1;
}

bool CardListView::answerDrag(QDropEvent *event, bool dropping)
{
    if (!m_model)
        return false;
    const DragPayload::Contents contents = DragPayload::read(event->mimeData());
    CardListDrag::DropQuery query;
    query.proposedRow = dropRowAt(event->position().toPoint().y());
    query.fromOurViews = DragPayload::isOurs(event->mimeData());
    // One drag runs at a time: while this list's drag runs, a drag of ours
    // is this list's.
    if (query.fromOurViews)
        query.ours = m_dragRange;
    for (const DragPayload::DraggedString &string : contents.strings) {
        if (string.isObject)
            query.strings << string.text;
    }
    if (!m_model->canDrop(query))
        return false;
    return !dropping || m_model->drop(query);
}

void CardListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (answerDrag(event, false)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    // Entering is taken for any drag that might be taken lower in the list.
    event->setAccepted(DragPayload::isOurs(event->mimeData()));
}

void CardListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (answerDrag(event, false)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}

void CardListView::dropEvent(QDropEvent *event)
{
    if (answerDrag(event, true)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        return;
    }
    event->ignore();
}
