/*
 * Searches the text of live cards, either in a card's own Description or in a column of the scene
 * card it stands for, and turns each match into a SearchResultObject. Both searches write their
 * SQL up to a trailing AND, let SearchCondition complete it with the term conditions, and pass it
 * with the fixed values to runSearch. That helper binds the terms, steps through the rows, loads
 * each card and hands it to a callback that builds the hit.
 */
#include "BoardEntity.h"

#include "core/SearchCondition.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

namespace {

// Returns the typed record as a base pointer, so that shownRecord can answer every kind with one
// return type.
template <class T>
std::shared_ptr<BaseDatabaseObject> recordFor(Story &story, const QString &uuid)
{
    return records<T>(story).getForUUID(uuid);
}

// The record a card of the type shows; nullptr for types without one.
std::shared_ptr<BaseDatabaseObject> shownRecord(Story &story, int entityType, const QString &uuid)
{
    // Scene cards (type 7) take the default branch, so a Description hit on one carries a null
    // record beside its card.
    switch (entityType) {
    case 1: return recordFor<Character>(story, uuid);
    case 2: return recordFor<SceneLocation>(story, uuid);
    case 3: return recordFor<Thing>(story, uuid);
    case 4: return recordFor<Relationship>(story, uuid);
    case 5: return recordFor<Setup>(story, uuid);
    case 6: return recordFor<Payoff>(story, uuid);
    default: return nullptr;
    }
}

// The scene columns the search window searches; the name goes into the SQL
// text, so only these are taken.
bool isSearchableSceneColumn(const QString &fieldName)
{
    // Description is written with its table because tblBoardEntity has a column of that name too,
    // and the bare name would be ambiguous in the join. The comparison is exact, so callers must
    // pass the names just as spelled here.
    static const QStringList columns{
        QStringLiteral("SceneHeading"),    QStringLiteral("tblSceneCard.Description"),
        QStringLiteral("Title"),           QStringLiteral("EmotionalChange"),
        QStringLiteral("Conflict"),        QStringLiteral("StartDateTime"),
        QStringLiteral("EndDateTime")};
    return columns.contains(fieldName);
}

// Runs a search query whose first column is a card's key and second the
// searched text, and calls hit(card) for each row that passes matchCase.
// False (logged) when the rows or a card could not be read.
template <class Hit>
bool runSearch(Story &story, const QString &query, SqlValues values, const QString &criteria,
               const std::optional<QStringList> &terms, bool matchCase, Hit hit)
{
    // The connection is dereferenced unchecked; both searches return early when there is none.
    Statement statement(*story.connection(), query);
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return false;
    }
    // Term values follow the caller's fixed ones because their placeholders stand last in the SQL.
    // With board B, flag 1 and two terms the order is B, 1, term, term. Without a term list the
    // whole criteria is bound as a single term.
    for (const QString &term : terms.value_or(QStringList{criteria}))
        values.push_back(SearchCondition::valueForTerm(term));
    statement.bindAll(values);
    auto cards = records<BoardEntity>(story);
    bool complete = true;
    while (statement.stepRow()) {
        // This tests the criteria as one piece, after the SQL match: "Red car" drops a row reading
        // "red car" and also one reading "car Red".
        if (matchCase && !statement.columnText(1).contains(criteria, Qt::CaseSensitive))
            continue;
        // A card that cannot be loaded costs only its own hit: the loop goes on, but the search
        // reports itself incomplete.
        if (const auto card = cards.getForUUID(statement.columnText(0)))
            hit(card);
        else
            complete = false;           // logged by the load
    }
    // The loop ends the same way after the last row and after a read error, so the two are told
    // apart here. Hits already passed on stay with the caller.
    if (statement.stepFailed()) {
        logLine("Error: %s", qPrintable(statement.errorMessage()));
        return false;
    }
    return complete;
}

void setOk(bool *ok, bool value)
{
    if (ok)
        *ok = value;
}

} // namespace

std::vector<SearchResultObject> BoardEntity::searchBoardEntityInField(
    Story &story, int searchField, int entityType, const QString &criteria, int /*matching*/,
    bool matchCase, Story *searchStory, bool *ok)
{
    std::vector<SearchResultObject> results;
    // Set before the connection check, so that the early return reports a failure.
    setOk(ok, false);
    if (!story.connection())
        return results;
    QString query = QStringLiteral("SELECT BoardEntityUUID, Description FROM tblBoardEntity "
                                   "WHERE EntityType = ? AND DeletedFlag = 0 AND ");
    const std::optional<QStringList> terms = SearchCondition::configureSqliteQueryForSearchingWithPrefix(
        query, criteria, QStringLiteral("Description"), false, QString());
    // The callback fills results while the query runs, so a failed search still returns the hits
    // found up to then.
    setOk(ok, runSearch(story, query, {qint64(entityType)}, criteria, terms, matchCase,
                        [&](const std::shared_ptr<BoardEntity> &card) {
                            results.push_back(
                                {searchStory, searchField,
                                 shownRecord(story, entityType, card->entityUUID()), card});
                        }));
    return results;
}

std::vector<SearchResultObject> BoardEntity::searchSceneCardBoardEntityFieldInBoard(
    Story &story, const QString &boardUUID, qint64 onBoardFlag, int searchInField,
    const QString &fieldName, const QString &criteria, int /*matching*/, bool matchCase,
    Story *searchStory, bool *ok)
{
    std::vector<SearchResultObject> results;
    // A column that is not searchable counts as a successful search without hits; only a missing
    // connection is a failure at this point.
    setOk(ok, story.connection() != nullptr);
    if (!story.connection() || !isSearchableSceneColumn(fieldName))
        return results;
    const bool byLocation = fieldName == QLatin1String("Title");
    QString query =
        QStringLiteral("SELECT tblBoardEntity.BoardEntityUUID, %1 FROM tblBoardEntity "
                       "JOIN tblSceneCard ON tblSceneCard.SceneCardUUID = tblBoardEntity.EntityUUID ")
            .arg(fieldName);
    // Title needs the location table. Being an inner join, it leaves out scene cards that have no
    // live location.
    if (byLocation) {
        query += QStringLiteral("JOIN tblSceneLocation ON tblSceneLocation.SceneLocationUUID = "
                                "tblSceneCard.SceneLocationUUID AND tblSceneLocation.DeletedFlag = 0 ");
    }
    query += QStringLiteral("WHERE tblBoardEntity.BoardUUID = ? AND tblBoardEntity.DeletedFlag = 0 "
                            "AND tblSceneCard.DeletedFlag = 0 AND tblBoardEntity.EntityType = 7 ");
    SqlValues values{boardUUID};
    // Condition and value are added together, so placeholders and values stay in step; with flag 0
    // the terms directly follow the board key.
    if (onBoardFlag != 0) {
        query += QStringLiteral("AND tblBoardEntity.OnBoardFlag = ? ");
        values.push_back(onBoardFlag);
    }
    query += QStringLiteral("AND ");
    const std::optional<QStringList> terms = SearchCondition::configureSqliteQueryForSearchingWithPrefix(
        query, criteria, fieldName, false, QString());
    setOk(ok, runSearch(story, query, values, criteria, terms, matchCase,
                        [&](const std::shared_ptr<BoardEntity> &card) {
                            // Here the card takes the third place, where the Description search
                            // puts the shown record, and the fourth stays null.
                            results.push_back({searchStory, searchInField, card, nullptr});
                        }));
    return results;
}
