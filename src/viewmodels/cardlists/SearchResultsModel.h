#pragma once

#include "viewmodels/cardlists/SearchHits.h"

#include <QAbstractListModel>

// The search window's result list, widget-free: the hits of one search in
// the order they were added, each with the card that shows it; hits of a kind
// without a card are left out. A hit dragged onto the window's delete image
// leaves the list by its row, which is checked.
class SearchResultsModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SearchResultsModel(QObject *parent = nullptr);

    // Empties the list (before every search).
    void clear();
    // Appends the hits that have a card.
    void addHits(const SearchResults &hits);
    // Removes the hit of the row; false for a row the list does not have.
    bool removeHitAtRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the record class of the hit's main object.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    const SearchResultObject &hit(int row) const { return m_hits[std::size_t(row)]; }
    SearchHits::Card cardAt(int row) const;

    // "SearchResultObject:<row>", "" for no row.
    QString dragString(int row) const;
    // The row a string dropped on the delete image names, -1 for none.
    int rowOfDroppedString(const QString &text) const;

private:
    SearchResults m_hits;
};
