#include "SearchResultsModel.h"

SearchResultsModel::SearchResultsModel(QObject *parent) : QAbstractListModel(parent) {}

void SearchResultsModel::clear()
{
    beginResetModel();
    m_hits.clear();
    endResetModel();
}

void SearchResultsModel::addHits(const SearchResults &hits)
{
    SearchResults shown;
    for (const SearchResultObject &hit : hits) {
        if (SearchHits::cardFor(hit) != SearchHits::Card::None)
            shown.push_back(hit);
    }
    if (shown.empty())
        return;
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + int(shown.size()) - 1);
    m_hits.insert(m_hits.end(), shown.begin(), shown.end());
    endInsertRows();
}

bool SearchResultsModel::removeHitAtRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_hits.erase(m_hits.begin() + row);
    endRemoveRows();
    return true;
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    return hit(index.row()).mainObject->tableInfo().recordClass();
}

SearchHits::Card SearchResultsModel::cardAt(int row) const
{
    return row >= 0 && row < rowCount() ? SearchHits::cardFor(hit(row)) : SearchHits::Card::None;
}

QString SearchResultsModel::dragString(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return QStringLiteral("SearchResultObject:%1").arg(row);
}

int SearchResultsModel::rowOfDroppedString(const QString &text) const
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2 || parts[0] != QLatin1String("SearchResultObject"))
        return -1;
    bool ok = false;
    const int row = parts[1].toInt(&ok);
    return ok && row >= 0 && row < rowCount() ? row : -1;
}
