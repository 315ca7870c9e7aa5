#pragma once

#include "viewmodels/cardlists/SearchHits.h"

#include <QAbstractListModel>
#include <QString>

class ProjectSession;

// The search window's result list, widget-free: the hits of one search in
// the order they were added, each with the card that shows it; hits of a kind
// without a card are left out. A hit dragged onto the window's delete image
// leaves the list by its row, which is checked.
//
// With a session the list keeps its scroll place in the shown story's setting
// ProjectSettings::QMKLastSearchResultsScrollPercentage: the view stores it when the list is
// emptied or filled anew (a reset) and restores it once the new hits are in.
class SearchResultsModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SearchResultsModel(QObject *parent = nullptr);
    // A list that keeps its place in the setting of the story with shownStoryUUID.
    SearchResultsModel(ProjectSession &session, const QString &shownStoryUUID,
                       QObject *parent = nullptr);

    // Empties the list (before every search).
    void clear();
    // Shows these hits (those with a card) in place of the list's: one reset.
    // The hits are taken by value, so that a caller done with them moves them in.
    void showHits(SearchResults hits);
    // Appends the hits that have a card.
    void addHits(SearchResults hits);
    // Removes the hit of the row; false for a row the list does not have.
    bool removeHitAtRow(int row);
    // When the record the row's hit names (or the record it lies in) was
    // deleted since the search, or has no row any more, such a hit shows
    // nothing: it leaves the list with every other hit in that record. False
    // when the row stays (a read that fails keeps it, so that showing it is
    // still tried).
    bool removeIfGone(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the record class of the hit's main object.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    const SearchResultObject &hit(int row) const { return m_hits[std::size_t(row)]; }
    SearchHits::Card cardAt(int row) const;
    // The card of each row, in row order.
    const std::vector<SearchHits::Card> &cards() const { return m_cards; }

    // "SearchResultObject:<row>", "" for no row.
    QString dragString(int row) const;
    // The row a string dropped on the delete image names, -1 for none.
    int rowOfDroppedString(const QString &text) const;

    // The place kept (a fraction of the rows), 0 without a session or setting.
    double storedScrollFraction() const;
    // Keeps the place, without an undo step or a change-log row; false when
    // the write failed (logged) or the list keeps no place.
    bool storeScrollFraction(double fraction);
    // Keeps no place from now on: for a list that goes with its window, since
    // closing the window saves nothing.
    void forgetScrollPlace() { m_session = nullptr; }

private:
    SearchResults m_hits;
    std::vector<SearchHits::Card> m_cards;      // the card of each hit, by row
    ProjectSession *m_session = nullptr;
    QString m_shownStoryUUID;
};
