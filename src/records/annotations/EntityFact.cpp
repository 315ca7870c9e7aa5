/*
 * Orders, fetches and searches the facts recorded for an entity, by passing columns and keys to
 * the shared query and annotation helpers. The search first narrows the entity kinds it accepts,
 * and nothing here writes to the database.
 */
#include "EntityFact.h"

#include "master/MasterOrdering.h"
#include "core/RecordQueries.h"
#include "records/annotations/AnnotationSearch.h"

int EntityFact::sortEntityFactsBySortOrder(const EntityFact &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool EntityFact::retainEntityFactsForEntityOfFactTopicIntoItems(Story &story,
                                                                const QString &entityUUID,
                                                                const QString &entityFactTopicUUID,
                                                                RecordList<EntityFact> &items)
{
    return RecordQueries::retainLiveWhere<EntityFact>(story, items, {Col::EntityUUID, Col::EntityFactTopicUUID},
                                               {entityUUID, entityFactTopicUUID});
}

bool EntityFact::retainEntityFactsForEntityIntoItems(Story &story, const QString &entityUUID,
                                                     RecordList<EntityFact> &items)
{
    return RecordQueries::retainWhere(story, items, Col::EntityUUID, entityUUID);
}

qint64 EntityFact::maxEntityFactSortOrderForEntityUUID(Story &story, const QString &entityUUID)
{
    return AnnotationSearch::maxSortOrderForEntityUUID(story, staticTableInfo().name(), entityUUID);
}

SearchResults EntityFact::searchEntityFacts(Story &story, int searchField, qint64 entityType,
                                            const QString &criteria, int, bool, Story &searched,
                                            bool *ok)
{
    // Set before the kind check, so that an unsupported kind reports a successful search with no
    // hits and not a failed read.
    if (ok)
        *ok = true;
    // Both ends of the range are included: kinds 1 and 6 are searched, while 0 and 7 return here
    // without a query.
    if (entityType < AnnotationSearch::CharacterEntity
        || entityType > AnnotationSearch::PayoffEntityType)
        return {};
    // Facts are searched without a board, hence the empty board key and the zero flag.
    return AnnotationSearch::searchAnnotations<EntityFact>(
        story, searchField, entityType, QStringLiteral("tblEntityFact.Fact"), criteria, searched,
        QString(), 0, ok);
}
