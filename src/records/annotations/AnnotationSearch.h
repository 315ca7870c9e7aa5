#pragma once

#include "core/Database.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/SearchResultObject.h"

#include <QString>

#include <memory>
#include <vector>


// What the searches and queries of annotations (notes, facts, tracking
// entries, attachment links) and set-up links share: the owner an entity type
// code names, the joins that keep a search to live owners of one story or
// board, and the run of a text search with bound terms.
namespace AnnotationSearch {

// Entity type codes of the owners of annotations.
enum EntityType : qint64 {
    CharacterEntity = 1,
    SceneLocationEntity = 2,
    ThingEntity = 3,
    RelationshipEntity = 4,
    SetupEntityType = 5,
    PayoffEntityType = 6,
    SceneCardEntity = 7,
    BeatEntity = 8,
};

// The table and key column of a story-world kind (1 to 4); empty for any other code.
struct EntityTable {
    QString table;
    QString keyColumn;
    QString nameColumn;
};
EntityTable storyWorldTable(qint64 entityType);

// The joins and conditions that restrict the rows of an annotation table to
// live rows of live owners of one kind: story-world objects of any story (1 to
// 4), set-ups and pay-offs of the given story (5, 6), scene cards with a live
// card on the given board, of the given on-board flag unless it is 0 (7), and
// beats of the given story's live beat sheets (8). A scene card on a board
// twice is one hit. valid is false for any other code, which finds nothing.
struct OwnerScope {
    bool valid = false;
    QString joins;          // behind "FROM annotationTable"
    QString conditions;     // in front of the text condition, each ending in " AND "
    SqlValues values;       // bound to conditions, in order
    QString suffix;         // behind the text condition
};
OwnerScope ownerScope(const QString &annotationTable, qint64 entityType, const QString &storyUUID,
                      const QString &boardUUID = QString(), qint64 onBoardFlag = 0);

// Runs "SELECT DISTINCT <key> FROM <table> <joins> WHERE <conditions>" with the
// text condition on textColumn for criteria, then the suffix, and answers the
// keys in the order the rows come. A query that cannot run is logged as
// "Error: %s" and answers the keys read until then, with *ok false.
std::vector<QString> searchKeys(Story &story, const QString &table, const QString &keyColumn,
                                const OwnerScope &scope, const QString &textColumn,
                                const QString &criteria, bool *ok = nullptr);

// The record a hit on an annotation of this kind opens: the owner object read
// by key (deleted ones too), for scene cards the card's live board entity on the
// board, for beats the beat. nullptr for an unknown code or a card not on the board.
std::shared_ptr<BaseDatabaseObject> mainObjectForEntity(Story &story, qint64 entityType,
                                                        const QString &entityUUID,
                                                        const QString &boardUUID = QString());

// The key of the first live board entity showing the object on the board; "" when none.
QString boardEntityUUIDForEntityOnBoard(Story &story, const QString &entityUUID,
                                        const QString &boardUUID);

// One hit per key: the record of T as sub-object and the main object that
// mainFor gives for it. Hits without a main object are left out, since the
// search window opens the main object. False when a record cannot be read
// (logged by its load); the other hits are appended.
template <class T, class MainFor>
bool appendHits(SearchResults &results, Story &story, const std::vector<QString> &keys,
                Story &searched, int searchField, MainFor mainFor)
{
    auto accessor = records<T>(story);
    bool complete = true;
    for (const QString &key : keys) {
        std::shared_ptr<T> record = accessor.getForUUID(key);
        if (!record) {
            complete = false;
            continue;
        }
        std::shared_ptr<BaseDatabaseObject> main = mainFor(*record);
        if (!main)
            continue;
        results.push_back({&searched, searchField, std::move(main), record});
    }
    return complete;
}

// The search of an annotation table's text column over the owners of one kind
// (see ownerScope): each hit has the annotation as sub-object and its owner as
// main object. *ok is false when the rows could not be read (logged).
template <class T>
SearchResults searchAnnotations(Story &story, int searchField, qint64 entityType,
                                const QString &textColumn, const QString &criteria,
                                Story &searched, const QString &boardUUID = QString(),
                                qint64 onBoardFlag = 0, bool *ok = nullptr)
{
    SearchResults results;
    if (ok)
        *ok = true;
    const TableInfo &table = T::staticTableInfo();
    const OwnerScope scope =
        ownerScope(table.name(), entityType, searched.storyUUID(), boardUUID, onBoardFlag);
    if (!scope.valid)
        return results;
    bool read = true;
    const std::vector<QString> keys =
        searchKeys(story, table.name(), table.keyColumn(), scope, textColumn, criteria, &read);
    const bool complete =
        appendHits<T>(results, story, keys, searched, searchField, [&](const T &record) {
            return mainObjectForEntity(story, entityType, record.entityUUID(), boardUUID);
        });
    if (ok)
        *ok = read && complete;
    return results;
}

// The SortOrder of a pick-list type read through the record owner (cached, or
// read afresh and not cached); 0 for an empty key or one that names no row.
template <class Type>
qint64 typeSortOrder(RecordOwner *owner, const QString &typeUUID)
{
    if (!owner || typeUUID.isEmpty())
        return 0;
    const std::shared_ptr<Type> type = records<Type>(*owner).getForUUID(typeUUID);
    return type ? type->sortOrder() : 0;
}

// -1, 0 or 1 by the SortOrder of two records' types, then by their own SortOrder.
template <class Type>
int compareTypeThenSortOrder(RecordOwner *owner, const QString &typeA, qint64 sortOrderA,
                             const QString &typeB, qint64 sortOrderB)
{
    const qint64 a = typeSortOrder<Type>(owner, typeA);
    const qint64 b = typeSortOrder<Type>(owner, typeB);
    if (a != b)
        return a < b ? -1 : 1;
    return sortOrderA < sortOrderB ? -1 : (sortOrderA > sortOrderB ? 1 : 0);
}

// The highest SortOrder among the live rows of the table whose EntityUUID is
// the key; 0 when there are none or the query fails.
qint64 maxSortOrderForEntityUUID(Story &story, const QString &table, const QString &entityUUID);

} // namespace AnnotationSearch
