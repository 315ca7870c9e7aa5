/*
 * Keeps the hits of a search as list rows and, in a second vector of the same length, the card of
 * each. Filling goes through appendWithCards, which drops hits without a card, so one row number
 * indexes both vectors; whatever adds or removes rows changes both between one begin/end pair of
 * the Qt model. Hits whose records were deleted are found by asking the project, and a drag string
 * carries a bare row number that is checked when it comes back.
 */
#include "SearchResultsModel.h"

#include "core/RecordOwner.h"
#include "core/RecordQueries.h"
#include "core/Story.h"
#include "records/project/ProjectSettings.h"
#include "viewmodels/cardlists/ListScrollSetting.h"

#include <QSet>

#include <iterator>

namespace {

const QString kScrollKey = ProjectSettings::QMKLastSearchResultsScrollPercentage;

// Moves the hits that have a card, and their cards, to the ends of shown
// and cards, in order.
void appendWithCards(SearchResults &hits, SearchResults &shown,
                     std::vector<SearchHits::Card> &cards)
{
    shown.reserve(shown.size() + hits.size());
    cards.reserve(cards.size() + hits.size());
    for (SearchResultObject &hit : hits) {
        // The card is worked out before the move below, which may leave hit without its records.
        const SearchHits::Card card = SearchHits::cardFor(hit);
        if (card == SearchHits::Card::None)
            continue;
        shown.push_back(std::move(hit));
        cards.push_back(card);
    }
}

// Whether the record's row is gone: flagged deleted, or no longer there.
bool isGone(Story *project, const std::shared_ptr<BaseDatabaseObject> &record)
{
    // A hit need not have both objects: a null one, or a missing project, counts as not gone.
    if (!project || !record)
        return false;
    const TableInfo &table = record->tableInfo();
    const std::optional<bool> live =
        RecordQueries::liveRowExists(*project, table.name(), {table.keyColumn()}, {record->uuid()});
    // An empty optional is a read that gave no answer and must not count as gone; only a definite
    // false does.
    return live && !*live;
}

} // namespace

SearchResultsModel::SearchResultsModel(QObject *parent) : QAbstractListModel(parent) {}

SearchResultsModel::SearchResultsModel(ProjectSession &session, const QString &shownStoryUUID,
                                       QObject *parent)
    : QAbstractListModel(parent), m_session(&session), m_shownStoryUUID(shownStoryUUID)
{
}

void SearchResultsModel::clear()
{
    showHits({});
}

void SearchResultsModel::showHits(SearchResults hits)
{
    beginResetModel();
    m_hits.clear();
    m_cards.clear();
    appendWithCards(hits, m_hits, m_cards);
    endResetModel();
}

void SearchResultsModel::addHits(SearchResults hits)
{
    SearchResults shown;
    std::vector<SearchHits::Card> cards;
    appendWithCards(hits, shown, cards);
    // beginInsertRows needs a last row not below the first, which an empty batch would break. With
    // 3 rows and 2 new hits the range is 3 to 4.
    if (shown.empty())
        return;
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + int(shown.size()) - 1);
    m_hits.insert(m_hits.end(), std::make_move_iterator(shown.begin()),
                  std::make_move_iterator(shown.end()));
    m_cards.insert(m_cards.end(), cards.begin(), cards.end());
    endInsertRows();
}

bool SearchResultsModel::removeIfGone(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    const SearchResultObject &clicked = hit(row);
    // The UUIDs are copied here because clicked refers into m_hits and is no longer valid once
    // rows are erased below.
    QSet<QString> gone;
    for (const std::shared_ptr<BaseDatabaseObject> &record : {clicked.mainObject, clicked.subObject}) {
        if (isGone(clicked.story, record))
            gone.insert(record->uuid());
    }
    if (gone.isEmpty())
        return false;
    // Every hit in a record that went shows nothing: they all leave.
    const auto names = [&gone](const std::shared_ptr<BaseDatabaseObject> &record) {
        return record && gone.contains(record->uuid());
    };
    // Going from the last row up keeps the numbers of the rows still to be checked unchanged when
    // one is removed.
    for (int at = rowCount() - 1; at >= 0; --at) {
        if (names(hit(at).mainObject) || names(hit(at).subObject))
            removeHitAtRow(at);
    }
    return true;
}

bool SearchResultsModel::removeHitAtRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_hits.erase(m_hits.begin() + row);
    m_cards.erase(m_cards.begin() + row);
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
    return row >= 0 && row < rowCount() ? m_cards[std::size_t(row)] : SearchHits::Card::None;
}

QString SearchResultsModel::dragString(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return QStringLiteral("SearchResultObject:%1").arg(row);
}

int SearchResultsModel::rowOfDroppedString(const QString &text) const
{
    // "SearchResultObject:4" gives two parts and row 4 if the list has at least 5 rows; a third
    // part, another prefix or a non-number gives -1.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2 || parts[0] != QLatin1String("SearchResultObject"))
        return -1;
    bool ok = false;
    const int row = parts[1].toInt(&ok);
    return ok && row >= 0 && row < rowCount() ? row : -1;
}

double SearchResultsModel::storedScrollFraction() const
{
    return m_session ? ListScrollSetting::storedForStory(*m_session, m_shownStoryUUID, kScrollKey)
                     : 0.0;
}

bool SearchResultsModel::storeScrollFraction(double fraction)
{
    // After forgetScrollPlace the session is null, so nothing is written and the result is false.
    return m_session && ListScrollSetting::storeForStory(*m_session, m_shownStoryUUID, kScrollKey,
                                                         fraction);
}
