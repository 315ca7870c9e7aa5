#pragma once

#include "core/ChangeTransaction.h"
#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "records/RecordDeletion.h"
#include "records/annotations/AnnotationSearch.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"

#include <QStringList>

// The operations that set-ups and pay-offs, and their links to story-world
// entities, share: Owner is Setup or Payoff, Link its link record (SetupEntity,
// PayoffEntity). The owner's key column ("SetupUUID") also names the owner in
// the link table and in the board-card link table. Every value is bound.
namespace SetupPayoffFamily {

template <class T>
QString tableOf()
{
    return T::staticTableInfo().name();
}

template <class T>
QString keyOf()
{
    return T::staticTableInfo().keyColumn();
}

// The live owners of the story.
template <class Owner>
bool retainForStoryUUID(Story &story, const QString &storyUUID, RecordList<Owner> &items)
{
    return RecordQueries::retainWhere(story, items, Owner::Col::StoryUUID, storyUUID);
}

// The owners named by a live link to the entity, each once; any story.
template <class Owner, class Link>
bool retainForLinkedEntityUUID(Story &story, const QString &entityUUID, RecordList<Owner> &items)
{
    return records<Owner>(story).retainFromQuery(
        items,
        QStringLiteral("SELECT %1 FROM %2 WHERE EntityUUID = ? AND DeletedFlag = 0")
            .arg(keyOf<Owner>(), tableOf<Link>()),
        {entityUUID});
}

// The live owners of the story that no live card link of the board entity names.
template <class Owner, class BoardLink>
bool retainNotLinkedToBoardEntity(Story &story, const QString &boardEntityUUID,
                                  const QString &storyUUID, RecordList<Owner> &items)
{
    return records<Owner>(story).retainFromQuery(
        items,
        QStringLiteral("SELECT %1 FROM %2 WHERE StoryUUID = ? AND DeletedFlag = 0 AND %1 NOT IN "
                       "(SELECT %1 FROM %3 WHERE BoardEntityUUID = ? AND DeletedFlag = 0)")
            .arg(keyOf<Owner>(), tableOf<Owner>(), tableOf<BoardLink>()),
        {storyUUID, boardEntityUUID});
}

template <class Owner>
bool anyForStoryUUID(Story &story, const QString &storyUUID)
{
    if (!story.connection())
        return false;
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE StoryUUID = ? AND DeletedFlag = 0")
            .arg(tableOf<Owner>()),
        {storyUUID}, *story.connection());
}

// One above the highest SortOrder of the story's live owners; negative orders
// count as 0, so a story without owners gives 1.
template <class Owner>
qint64 sortOrderForNew(Story &story, const QString &storyUUID)
{
    if (!story.connection())
        return 1;
    const qint64 highest = SqliteQueryFunctions::integerScalarFromQuery(
        QStringLiteral("SELECT MAX(SortOrder) FROM %1 WHERE StoryUUID = ? AND DeletedFlag = 0")
            .arg(tableOf<Owner>()),
        {storyUUID}, *story.connection());
    return std::max<qint64>(highest, 0) + 1;
}

// Soft-deletes the owner and, under the same delete group, its entity notes,
// its tracking entries with the card entries linked to them, the board cards
// that show it and its entity links; its facts, attachment links, card links
// and partner stay. The rows of an owner already deleted still go. All in one
// transaction: false, with nothing changed, when a step failed.
template <class Owner, class Link>
bool deleteOwner(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                 ChangeContext &context)
{
    if (uuid.isEmpty() || !story.connection()) {
        // An empty key would name every row whose owner is not chosen yet.
        logLine("Error: %s", "no key of the record to delete");
        return false;
    }
    ChangeTransaction transaction(*story.connection(), context);
    if (!transaction.isActive())
        return false;
    // A failed read of the owner fails the deletion; a missing owner still
    // lets its rows go.
    RecordList<Owner> found;
    bool deleted = records<Owner>(story).retainFromQuery(
        found, RecordQueries::queryText<Owner>("SELECT %1 FROM %t WHERE %1 = ?", Owner::Col::Key),
        {uuid});
    for (const std::shared_ptr<Owner> &owner : found.records())
        deleted = deleted && owner->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context);
    found.release(true);

    deleted = deleted
              && RecordDeletion::deleteWhere<EntityNote>(story, EntityNote::Col::EntityUUID, uuid,
                                                         deleteGroupUUID, context)
              && EntityTracking::deleteEntityTrackingsForEntityUUID(story, uuid, deleteGroupUUID,
                                                                    context)
              && RecordDeletion::deleteWhere<BoardEntity>(story, BoardEntity::Col::EntityUUID, uuid,
                                                          deleteGroupUUID, context)
              && RecordDeletion::deleteWhere<Link>(story, Link::OwnerCol, uuid, deleteGroupUUID,
                                                   context);
    return deleted && transaction.commit();
}

// The search of one own column (Title or Description) of the live owners of
// every story; each hit has the owner as main object. Any other column name
// finds nothing.
template <class Owner>
SearchResults searchField(Story &story, int searchField, const QString &fieldName,
                          const QString &criteria, Story &searched, bool *ok = nullptr)
{
    SearchResults results;
    if (ok)
        *ok = true;
    if (fieldName != QLatin1String("Title") && fieldName != QLatin1String("Description")) {
        logLine("Error: %s", qPrintable(QStringLiteral("no search of column %1").arg(fieldName)));
        return results;
    }
    AnnotationSearch::OwnerScope scope;
    scope.suffix = QStringLiteral(" AND %1.DeletedFlag = 0").arg(tableOf<Owner>());
    bool read = true;
    const std::vector<QString> keys = AnnotationSearch::searchKeys(
        story, tableOf<Owner>(), keyOf<Owner>(), scope,
        QStringLiteral("%1.%2").arg(tableOf<Owner>(), fieldName), criteria, &read);
    for (const QString &key : keys) {
        if (auto record = records<Owner>(story).getForUUID(key))
            results.push_back({&searched, searchField, std::move(record), nullptr});
        else
            read = false;               // the row could not be read: logged by the load
    }
    if (ok)
        *ok = read;
    return results;
}

// Whether a live entity of the kind (1 to 4) is not named by a live link of
// the owner; with sameTypeOnly, only links of that entity type count.
template <class Owner, class Link>
bool anyEntitiesNotLinked(Story &story, qint64 entityType, const QString &ownerUUID,
                          bool sameTypeOnly)
{
    const AnnotationSearch::EntityTable entities = AnnotationSearch::storyWorldTable(entityType);
    if (entities.table.isEmpty() || !story.connection())
        return false;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DeletedFlag = 0 AND %2 NOT IN "
                                 "(SELECT EntityUUID FROM %3 WHERE %4 = ? AND DeletedFlag = 0")
                      .arg(entities.table, entities.keyColumn, tableOf<Link>(), keyOf<Owner>());
    SqlValues values{ownerUUID};
    if (sameTypeOnly) {
        sql += QStringLiteral(" AND EntityType = ?");
        values.push_back(entityType);
    }
    sql += u')';
    return SqliteQueryFunctions::boolFromQuery(sql, values, *story.connection());
}


// The live link of the owner to the entity (the last such row), not retained.
template <class Owner, class Link>
std::shared_ptr<Link> linkForOwnerAndEntity(Story &story, const QString &ownerUUID,
                                            const QString &entityUUID)
{
    if (!story.connection())
        return nullptr;
    const QString key = SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND EntityUUID = ? AND DeletedFlag = 0")
            .arg(keyOf<Link>(), tableOf<Link>(), keyOf<Owner>()),
        {ownerUUID, entityUUID}, *story.connection());
    return key.isEmpty() ? nullptr : records<Link>(story).getForUUID(key);
}

template <class Owner, class Link>
bool entityIsLinked(Story &story, const QString &entityUUID, const QString &ownerUUID)
{
    if (!story.connection())
        return false;
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND EntityUUID = ? AND DeletedFlag = 0")
            .arg(tableOf<Link>(), keyOf<Owner>()),
        {ownerUUID, entityUUID}, *story.connection());
}

// Hits on live links of live owners: one search over the joined entity
// tables' names (characters, scene locations, things, relationships, in that
// order, live entities only), or over the links' own descriptions.
template <class Owner, class Link>
SearchResults searchLinks(Story &story, int searchField, const QString &criteria, Story &searched,
                          bool byEntityName)
{
    SearchResults results;
    const QString links = tableOf<Link>();
    const QString owners = tableOf<Owner>();
    const auto run = [&](const QString &joins, const QString &suffix, const QString &textColumn) {
        AnnotationSearch::OwnerScope scope;
        scope.joins = QStringLiteral(" JOIN %1 ON %1.%2 = %3.%2").arg(owners, keyOf<Owner>(), links)
                      + joins;
        scope.suffix = suffix
                       + QStringLiteral(" AND %1.DeletedFlag = 0 AND %2.DeletedFlag = 0")
                             .arg(owners, links);
        const std::vector<QString> keys =
            AnnotationSearch::searchKeys(story, links, keyOf<Link>(), scope, textColumn, criteria);
        AnnotationSearch::appendHits<Link>(results, story, keys, searched, searchField,
                                           [&](const Link &link) {
                                               return std::shared_ptr<BaseDatabaseObject>(
                                                   records<Owner>(story).getForUUID(
                                                       link.value(Link::OwnerColumn).text));
                                           });
    };
    if (!byEntityName) {
        run(QString(), QString(), QStringLiteral("%1.Description").arg(links));
        return results;
    }
    for (qint64 type = AnnotationSearch::CharacterEntity; type <= AnnotationSearch::RelationshipEntity;
         ++type) {
        const AnnotationSearch::EntityTable entity = AnnotationSearch::storyWorldTable(type);
        run(QStringLiteral(" JOIN %1 ON %1.%2 = %3.EntityUUID")
                .arg(entity.table, entity.keyColumn, links),
            QStringLiteral(" AND %1.DeletedFlag = 0").arg(entity.table),
            QStringLiteral("%1.%2").arg(entity.table, entity.nameColumn));
    }
    return results;
}

} // namespace SetupPayoffFamily
