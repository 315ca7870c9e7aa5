/*
 * Turns an entity type code into the SQL that searches annotations of such owners, and into the
 * record a hit opens. ownerScope gathers joins, conditions, bound values and a suffix; searchKeys
 * places them around the text condition, runs the query and collects keys; mainObjectForEntity
 * loads the record for one owner. Placeholders are positional, so the scope's values must stand in
 * the order of its conditions and be bound before the search terms. A code outside the switches
 * gives an empty table, an invalid scope or nullptr, and no error is logged for it.
 */
#include "AnnotationSearch.h"

#include "core/SearchCondition.h"
#include "core/SqliteQueryFunctions.h"
#include "platform/LogSink.h"
#include "records/beatsheets/Beat.h"
#include "records/board/BoardEntity.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <sqlite3.h>

namespace AnnotationSearch {

EntityTable storyWorldTable(qint64 entityType)
{
    switch (entityType) {
    case CharacterEntity:
        return {QStringLiteral("tblCharacter"), QStringLiteral("CharacterUUID"),
                QStringLiteral("CharacterName")};
    case SceneLocationEntity:
        return {QStringLiteral("tblSceneLocation"), QStringLiteral("SceneLocationUUID"),
                QStringLiteral("Title")};
    case ThingEntity:
        return {QStringLiteral("tblThing"), QStringLiteral("ThingUUID"), QStringLiteral("Title")};
    case RelationshipEntity:
        return {QStringLiteral("tblRelationship"), QStringLiteral("RelationshipUUID"),
                QStringLiteral("Title")};
    default:
        return {};
    }
}

// For an annotation table T and type 5 the result is joins " JOIN tblSetup ON tblSetup.SetupUUID =
// T.EntityUUID", conditions "T.EntityType = ? AND tblSetup.StoryUUID = ? AND ", values {5,
// storyUUID} and suffix " AND tblSetup.DeletedFlag = 0 AND T.DeletedFlag = 0".
OwnerScope ownerScope(const QString &annotationTable, qint64 entityType, const QString &storyUUID,
                      const QString &boardUUID, qint64 onBoardFlag)
{
    OwnerScope scope;
    const QString &a = annotationTable;
    // The inner join drops annotations whose EntityUUID has no row in the owner's table. The live
    // test holds no placeholder, so it can go into the suffix without disturbing the order of
    // values.
    const auto join = [&](const QString &table, const QString &key) {
        scope.joins += QStringLiteral(" JOIN %1 ON %1.%2 = %3.EntityUUID").arg(table, key, a);
        scope.suffix += QStringLiteral(" AND %1.DeletedFlag = 0").arg(table);
    };
    switch (entityType) {
    case CharacterEntity:
    case SceneLocationEntity:
    case ThingEntity:
    case RelationshipEntity: {
        const EntityTable owner = storyWorldTable(entityType);
        join(owner.table, owner.keyColumn);
        break;
    }
    case SetupEntityType:
    case PayoffEntityType: {
        const QString owner = entityType == SetupEntityType ? QStringLiteral("tblSetup")
                                                            : QStringLiteral("tblPayoff");
        join(owner, entityType == SetupEntityType ? QStringLiteral("SetupUUID")
                                                  : QStringLiteral("PayoffUUID"));
        scope.conditions += QStringLiteral("%1.StoryUUID = ? AND ").arg(owner);
        scope.values.push_back(storyUUID);
        break;
    }
    case SceneCardEntity:
        join(QStringLiteral("tblSceneCard"), QStringLiteral("SceneCardUUID"));
        // A card with two live entities on the board makes two joined rows for one annotation; the
        // SELECT DISTINCT in searchKeys folds them into one key.
        scope.joins += QStringLiteral(
            " JOIN tblBoardEntity ON tblBoardEntity.EntityUUID = tblSceneCard.SceneCardUUID");
        scope.suffix += QStringLiteral(" AND tblBoardEntity.DeletedFlag = 0");
        scope.conditions += QStringLiteral("tblBoardEntity.BoardUUID = ? AND ");
        scope.values.push_back(boardUUID);
        // 0 stands for "no filter", so this parameter cannot ask for entities whose OnBoardFlag is
        // 0.
        if (onBoardFlag != 0) {
            scope.conditions += QStringLiteral("tblBoardEntity.OnBoardFlag = ? AND ");
            scope.values.push_back(onBoardFlag);
        }
        break;
    case BeatEntity:
        join(QStringLiteral("tblBeat"), QStringLiteral("BeatUUID"));
        scope.joins += QStringLiteral(
            " JOIN tblBeatSheet ON tblBeatSheet.BeatSheetUUID = tblBeat.BeatSheetUUID");
        scope.suffix += QStringLiteral(" AND tblBeatSheet.DeletedFlag = 0");
        scope.conditions += QStringLiteral("tblBeatSheet.StoryUUID = ? AND ");
        scope.values.push_back(storyUUID);
        break;
    default:
        return scope;
    }
    scope.valid = true;
    // The type condition and its value both go to the front; moving one without the other would
    // bind values to the wrong placeholders. Type 7 with flag 1 ends with the values {7,
    // boardUUID, 1}.
    scope.conditions = QStringLiteral("%1.EntityType = ? AND ").arg(a) + scope.conditions;
    scope.values.insert(scope.values.begin(), entityType);
    scope.suffix += QStringLiteral(" AND %1.DeletedFlag = 0").arg(a);
    return scope;
}

std::vector<QString> searchKeys(Story &story, const QString &table, const QString &keyColumn,
                                const OwnerScope &scope, const QString &textColumn,
                                const QString &criteria, bool *ok)
{
    std::vector<QString> keys;
    // Set to false first, so that each early return below reports a failure; the one place that
    // sets true is behind a complete read.
    if (ok)
        *ok = false;
    if (!story.connection())
        return keys;
    // The text ends in "WHERE ... AND " here, because each condition carries its own trailing AND.
    // It is not a complete statement until the next call has added the text condition and the
    // suffix.
    QString sql = QStringLiteral("SELECT DISTINCT %1.%2 FROM %1%3 WHERE %4")
                      .arg(table, keyColumn, scope.joins, scope.conditions);
    const std::optional<QStringList> terms = SearchCondition::configureSqliteQueryForSearchingWithPrefix(
        sql, criteria, textColumn, false, scope.suffix);
    Statement statement(*story.connection(), sql);
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return keys;
    }
    SqlValues values = scope.values;
    // With a list of terms, one value is bound per term in list order; without one, the whole
    // criteria is the single term. A type 5 scope and two terms bind four values: type, story,
    // first term, second term.
    if (terms) {
        for (const QString &term : *terms)
            values.push_back(SearchCondition::valueForTerm(term));
    } else {
        values.push_back(SearchCondition::valueForTerm(criteria));
    }
    statement.bindAll(values);
    int result;
    // Rows read before a failing step stay in keys, so the caller may hold a partial list while
    // *ok is false.
    while ((result = statement.step()) == SQLITE_ROW)
        keys.push_back(statement.columnText(0));
    if (result != SQLITE_DONE)
        logLine("Error: %s", qPrintable(story.connection()->errorMessage()));
    else if (ok)
        *ok = true;
    return keys;
}

QString boardEntityUUIDForEntityOnBoard(Story &story, const QString &entityUUID,
                                        const QString &boardUUID)
{
    if (!story.connection())
        return QString();
    // ORDER BY rowid makes the choice repeatable when the object is on the board twice: the live
    // entity with the lowest rowid wins.
    return SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity WHERE EntityUUID = ? AND "
                       "BoardUUID = ? AND DeletedFlag = 0 ORDER BY rowid LIMIT 1"),
        {entityUUID, boardUUID}, *story.connection());
}

std::shared_ptr<BaseDatabaseObject> mainObjectForEntity(Story &story, qint64 entityType,
                                                        const QString &entityUUID,
                                                        const QString &boardUUID)
{
    switch (entityType) {
    case CharacterEntity:
        return records<Character>(story).getForUUID(entityUUID);
    case SceneLocationEntity:
        return records<SceneLocation>(story).getForUUID(entityUUID);
    case ThingEntity:
        return records<Thing>(story).getForUUID(entityUUID);
    case RelationshipEntity:
        return records<Relationship>(story).getForUUID(entityUUID);
    case SetupEntityType:
        return records<Setup>(story).getForUUID(entityUUID);
    case PayoffEntityType:
        return records<Payoff>(story).getForUUID(entityUUID);
    case SceneCardEntity:
        // An annotation on a scene card holds the card's key, but the record opened here is a
        // BoardEntity with a key of its own, so the board's entity has to be looked up first.
        return records<BoardEntity>(story).getForUUID(
            boardEntityUUIDForEntityOnBoard(story, entityUUID, boardUUID));
    case BeatEntity:
        return records<Beat>(story).getForUUID(entityUUID);
    default:
        return nullptr;
    }
}

qint64 maxSortOrderForEntityUUID(Story &story, const QString &table, const QString &entityUUID)
{
    if (!story.connection())
        return 0;
    // The table name is spliced into the text, since SQL cannot bind a name; it must come from the
    // program, not from user input. Deleted rows do not count: live rows at 1 and 2 and a deleted
    // one at 5 give 2.
    return SqliteQueryFunctions::integerScalarFromQuery(
        QStringLiteral("SELECT MAX(SortOrder) FROM %1 WHERE EntityUUID = ? AND DeletedFlag = 0")
            .arg(table),
        {entityUUID}, *story.connection());
}

} // namespace AnnotationSearch
