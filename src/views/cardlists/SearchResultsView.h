#pragma once

#include "records/annotations/Attachment.h"
#include "viewmodels/cardlists/SearchResultsModel.h"
#include "views/common/CardRowWidget.h"

#include <QAbstractScrollArea>
#include <QHash>

#include <map>
#include <optional>
#include <vector>

class BeatViewController;
class QMimeData;
class SearchHitCard;

// The search window's result list over a SearchResultsModel, which it owns:
// one card per hit (the search-hit image card or the beat-style card), made
// only for the rows in view and reused as rows scroll in and out. A double
// click asks to show the hit; a card drags as "SearchResultObject:<row>",
// which the window's delete image reads.
class SearchResultsView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    SearchResultsView(SearchResultsModel *model, const CardRowContext &context, QWidget *parent);
    ~SearchResultsView() override;

    SearchResultsModel *model() const { return m_model; }
    // The widget showing the row, none while it is out of view.
    QWidget *rowWidget(int row) const;
    SearchHitCard *imageCard(int row) const;
    BeatViewController *beatCard(int row) const;
    // The row at the top of the view.
    int firstVisibleRow() const;
    // Every card made so far, shown or waiting for reuse.
    int createdCardCount() const { return m_created; }
    qreal rowHeight(SearchHits::Card kind);

    QMimeData *beginRowDrag(int row) const;

    // A double click on a hit: the hit to show, or, when the record it names
    // was deleted since the search, the hit leaves the list and hitGone is
    // told instead.
    Q_SIGNAL void showObjectWanted(const SearchResultObject &hit);
    Q_SIGNAL void hitGone();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Card {
        SearchHits::Card kind = SearchHits::Card::None;
        SearchHitCard *image = nullptr;
        BeatViewController *beat = nullptr;
        QWidget *widget = nullptr;
    };

    void relayout();
    void storeScrollPlace();
    void restoreScrollPlace();
    void releaseAll();
    void placeRows();
    Card takeCard(SearchHits::Card kind);
    void releaseCard(const Card &card);
    // The story-world objects of the rows' image cards that have a primary
    // image; none when the rows have no such object or the read failed, and
    // each card then looks its picture up.
    std::optional<QSet<Attachment::EntityKey>>
    entitiesWithPicture(const std::vector<int> &rows) const;
    void bind(Card &card, const SearchResultObject &hit,
              const std::optional<QSet<Attachment::EntityKey>> &withPicture);
    int rowOfWidget(QObject *widget) const;

    SearchResultsModel *m_model;
    CardRowContext m_context;
    std::vector<qreal> m_tops;                  // top of each row; one more: the end
    std::map<int, Card> m_shown;
    QHash<int, std::vector<Card>> m_spare;
    QHash<int, qreal> m_heights;
    int m_created = 0;
    QPoint m_pressPos;
};
