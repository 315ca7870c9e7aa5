/*
 * Shows a long list of hits with only a few card widgets. relayout computes the top of each row
 * into m_tops from one measured height per card kind, and placeRows then binds cards to the rows
 * in view and corrects m_tops where a bound card turns out higher or lower. Cards move between
 * m_shown (by row) and m_spare (by kind). Scrolling only places rows again, while a change of the
 * rows or of the size starts over with relayout.
 */
#include "SearchResultsView.h"

#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/SearchHitCard.h"

#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "viewmodels/cardlists/ScrollFraction.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <array>
#include <cmath>

SearchResultsView::SearchResultsView(SearchResultsModel *model, const CardRowContext &context,
                                     QWidget *parent)
    : QAbstractScrollArea(parent), m_model(model), m_context(context)
{
    m_model->setParent(this);
    setObjectName(QStringLiteral("SearchResultsView"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A reset (the list emptied, or filled anew) stores the place the reader
    // was at, and the new rows are shown from the place kept.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            &SearchResultsView::storeScrollPlace);
    // relayout comes first because the place is a fraction of the new total height, and the scroll
    // bar would clamp the value to the old range.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        relayout();
        restoreScrollPlace();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SearchResultsView::relayout);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &SearchResultsView::relayout);
    relayout();
}

SearchResultsView::~SearchResultsView()
{
    // The cards let go of their contents here, before the base class destructor takes down the
    // viewport they were made on.
    releaseAll();
}

// The height is a first estimate, since the card measured has no hit of the row bound to it;
// placeRows corrects it later.
qreal SearchResultsView::rowHeight(SearchHits::Card kind)
{
    const int width = std::max(1, viewport()->width());
    // Kind and width share one key: kind value 1 at width 640 gives 100640. Keys stay distinct
    // while the width is below 100000.
    const int key = int(kind) * 100000 + width;
    if (auto found = m_heights.constFind(key); found != m_heights.constEnd())
        return *found;
    // Measured once per kind and width on a card of the kind.
    Card card = takeCard(kind);
    if (card.image)
        card.image->card()->configureForWidth(width);
    else if (card.beat)
        card.beat->configureForWidth(width);
    const qreal height = card.widget ? std::max<qreal>(1, card.widget->height()) : 1;
    // The measuring card goes to the spares, so the first row of its kind can use it.
    m_spare[int(kind)].push_back(card);
    if (card.widget)
        card.widget->hide();
    m_heights.insert(key, height);
    return height;
}

void SearchResultsView::relayout()
{
    // m_shown is keyed by row number, and after an insert or removal the same number can mean
    // another hit, so no binding is kept.
    releaseAll();
    const std::vector<SearchHits::Card> &cards = m_model->cards();
    // m_tops holds one entry more than there are rows. Heights of 60 and 40 give 0, 62, 104: each
    // row is followed by a gap of 2, and the last entry is the end of the list. It is never empty
    // after this.
    m_tops.assign(1, 0);
    m_tops.reserve(cards.size() + 1);
    // One height per card kind at this width, looked up once for all the rows.
    std::array<qreal, 3> heights{-1, -1, -1};
    for (const SearchHits::Card kind : cards) {
        // The kind is used as an index, so its values must stay within 0 to 2. Measured heights
        // are at least 1, which leaves -1 free to mean not looked up yet.
        qreal &height = heights[std::size_t(kind)];
        if (height < 0)
            height = rowHeight(kind);
        m_tops.push_back(m_tops.back() + height + 2);
    }
    // A smaller range can clamp the scroll value, which runs placeRows through scrollContentsBy,
    // so m_tops has to be complete before this line.
    verticalScrollBar()->setRange(0, std::max(0, int(m_tops.back()) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    placeRows();
}

void SearchResultsView::releaseAll()
{
    for (auto &[row, card] : m_shown)
        releaseCard(card);
    m_shown.clear();
}

// The card must have a widget; placeRows puts no card without one into m_shown.
void SearchResultsView::releaseCard(const Card &card)
{
    // A card waiting for reuse shows and holds nothing.
    if (card.image)
        card.image->cleanHouse();
    if (card.beat)
        card.beat->cleanHouse();
    card.widget->hide();
    m_spare[int(card.kind)].push_back(card);
}

SearchResultsView::Card SearchResultsView::takeCard(SearchHits::Card kind)
{
    std::vector<Card> &spare = m_spare[int(kind)];
    if (!spare.empty()) {
        Card card = spare.back();
        spare.pop_back();
        return card;
    }
    Card card;
    card.kind = kind;
    if (kind == SearchHits::Card::Image) {
        card.image = new SearchHitCard(viewport());
        card.image->card()->setContext(m_context);
        card.widget = card.image->card()->view();
    } else if (kind == SearchHits::Card::BeatStyle) {
        card.beat = new BeatViewController(viewport(), 0, true);
        card.beat->setContext(m_context);
        card.widget = card.beat->view();
    }
    // Installed once, when the card is made; a reused card still has the filter.
    if (card.widget)
        card.widget->installEventFilter(this);
    ++m_created;
    return card;
}

// No value means that nothing was asked, while an empty set means that none of the objects has a
// picture. bind keeps the two apart.
std::optional<QSet<Attachment::EntityKey>>
SearchResultsView::entitiesWithPicture(const std::vector<int> &rows) const
{
    QList<Attachment::EntityKey> shown;
    for (int row : rows) {
        if (m_model->cardAt(row) != SearchHits::Card::Image)
            continue;
        if (auto entity = SearchHits::shownEntity(m_model->hit(row)))
            shown.push_back(std::move(*entity));
    }
    if (shown.isEmpty() || !m_context.project)
        return std::nullopt;
    return Attachment::entitiesWithPrimaryImageAmong(*m_context.project, shown);
}

void SearchResultsView::bind(Card &card, const SearchResultObject &hit,
                             const std::optional<QSet<Attachment::EntityKey>> &withPicture)
{
    // hasPicture stays unset when the answer is not known, which is different from false.
    if (card.image) {
        // Whether the hit's object has a picture, where the rows' query could tell.
        std::optional<bool> hasPicture;
        if (withPicture) {
            if (auto entity = SearchHits::shownEntity(hit))
                hasPicture = withPicture->contains(*entity);
        }
        card.image->setSearchResultObject(hit, m_context, hasPicture);
        card.image->card()->configureForWidth(viewport()->width());
        return;
    }
    if (!card.beat)
        return;
    card.beat->setSearchResultObject(hit);
    card.beat->configureForWidth(viewport()->width());
}

void SearchResultsView::placeRows()
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    const qreal top = verticalScrollBar()->value();
    const qreal bottom = top + viewport()->height();
    // Only the rows in view get cards: each scroll places the rows again
    // before the list is painted, so no row beyond the view is needed.
    const auto firstIt = std::upper_bound(m_tops.begin(), m_tops.end() - 1, top);
    // The search finds the first top beyond the scroll value, and the row before it crosses the
    // upper edge. With tops 0, 62, 124 and end 186, a value of 70 finds index 2 and gives row 1.
    // Leaving the end entry out of the search keeps the result a real row.
    const int first = std::max(0, int(firstIt - m_tops.begin()) - 1);
    int last = first;
    while (last + 1 < rows && m_tops[std::size_t(last + 1)] < bottom)
        ++last;
    // Rows that left the view give up their cards first, so the rows coming in can take them
    // instead of making new ones.
    for (auto it = m_shown.begin(); it != m_shown.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        releaseCard(it->second);
        it = m_shown.erase(it);
    }
    std::vector<int> coming;
    for (int row = first; row <= last; ++row) {
        if (!m_shown.contains(row))
            coming.push_back(row);
    }
    // Which objects of the rows coming into view have a picture, in one query:
    // a card then looks up only a picture that exists.
    const std::optional<QSet<Attachment::EntityKey>> withPicture = entitiesWithPicture(coming);
    for (int row : coming) {
        Card card = takeCard(m_model->cardAt(row));
        if (!card.widget)
            continue;
        bind(card, m_model->hit(row), withPicture);
        m_shown.emplace(row, card);
    }
    // A bound card is as high as its texts make it: the rows below it move,
    // and the rows in view are found again.
    bool moved = false;
    for (int row = first; row <= last; ++row) {
        const auto shown = m_shown.find(row);
        if (shown == m_shown.end() || !shown->second.widget)
            continue;
        // The gap of 2 is not part of the card's slot. A card 75 high in a slot of 60 gives a
        // delta of 15, and each later top, the end included, moves down by 15. Heights are whole
        // numbers, so the test against 0 is exact.
        const qreal slot = m_tops[std::size_t(row + 1)] - m_tops[std::size_t(row)] - 2;
        const qreal delta = qreal(shown->second.widget->height()) - slot;
        if (delta == 0)
            continue;
        for (std::size_t below = std::size_t(row + 1); below < m_tops.size(); ++below)
            m_tops[below] += delta;
        moved = true;
    }
    if (moved) {
        verticalScrollBar()->setRange(0, std::max(0, int(m_tops.back()) - viewport()->height()));
        // The repeated pass finds matching slots for the cards already bound, so it goes round
        // again only when a newly bound row differs from its estimate.
        placeRows();
        return;
    }
    for (int row = first; row <= last; ++row) {
        const auto shown = m_shown.find(row);
        if (shown == m_shown.end())
            continue;
        QWidget *widget = shown->second.widget;
        // Tops count from the start of the list, the widget's position from the viewport: top 62
        // at scroll value 70 is placed at -8, partly above the edge.
        widget->move(0, int(m_tops[std::size_t(row)] - top));
        widget->show();
    }
}

int SearchResultsView::firstVisibleRow() const
{
    if (m_tops.size() < 2)
        return 0;
    const auto after =
        std::upper_bound(m_tops.begin(), m_tops.end() - 1, qreal(verticalScrollBar()->value()));
    return std::max(0, int(after - m_tops.begin()) - 1);
}

void SearchResultsView::storeScrollPlace()
{
    // The row count comes from m_tops, the layout the reader was looking at. An empty list leaves
    // the stored place as it was.
    const int rows = int(m_tops.size()) - 1;
    if (rows > 0)
        m_model->storeScrollFraction(ScrollFraction::ofRows(firstVisibleRow(), rows));
}

void SearchResultsView::restoreScrollPlace()
{
    const double fraction = m_model->storedScrollFraction();
    // A fraction of 0.25 with the end at 2000 scrolls to 500. Rows are placed explicitly
    // afterwards, because setting the value it already has scrolls nothing.
    verticalScrollBar()->setValue(int(std::lround(m_tops.back() * fraction)));
    placeRows();
}

QWidget *SearchResultsView::rowWidget(int row) const
{
    const auto found = m_shown.find(row);
    return found == m_shown.end() ? nullptr : found->second.widget;
}

SearchHitCard *SearchResultsView::imageCard(int row) const
{
    const auto found = m_shown.find(row);
    return found == m_shown.end() ? nullptr : found->second.image;
}

BeatViewController *SearchResultsView::beatCard(int row) const
{
    const auto found = m_shown.find(row);
    return found == m_shown.end() ? nullptr : found->second.beat;
}

QMimeData *SearchResultsView::beginRowDrag(int row) const
{
    const QString text = m_model->dragString(row);
    return text.isEmpty() ? nullptr : DragPayload::mimeDataForStrings({text});
}

void SearchResultsView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A full relayout is needed because cards get their width when bound, and placeRows leaves
    // rows already shown as they are.
    m_heights.clear();
    relayout();
}

void SearchResultsView::scrollContentsBy(int, int)
{
    // Positions are computed from the scroll bar's value, so the distances scrolled are not
    // needed.
    placeRows();
}

int SearchResultsView::rowOfWidget(QObject *widget) const
{
    for (const auto &[row, card] : m_shown) {
        if (card.widget == widget)
            return row;
    }
    return -1;
}

bool SearchResultsView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressPos = static_cast<QMouseEvent *>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonDblClick:
        if (const int row = rowOfWidget(watched); row >= 0) {
            // The check comes before the hit is read, because a row removed by it no longer stands
            // for this hit.
            if (m_model->removeIfGone(row))
                emit hitGone();
            else
                emit showObjectWanted(m_model->hit(row));
            return true;
        }
        break;
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        // The distance is the sum of both axes: with a start distance of 10, a move by 4 and 7
        // counts as 11 and starts the drag.
        if (!(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - m_pressPos).manhattanLength() <
                QApplication::startDragDistance())
            break;
        QMimeData *data = beginRowDrag(rowOfWidget(watched));
        if (!data)
            break;
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        drag->setPixmap(static_cast<QWidget *>(watched)->grab());
        // exec returns only when the drag has ended, and the list may have changed by then, so
        // neither the row nor the card is used after it.
        drag->exec(Qt::MoveAction);
        return true;
    }
    default:
        break;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
