/*
 * Reads and searches the links between pay-offs and story-world entities. Plain lists by one
 * column go straight to RecordQueries, while whatever involves the pay-off or the entity tables
 * goes through SetupPayoffFamily with the pair Payoff and PayoffEntity. That order of template
 * arguments matters: the first is the owner, the second its link.
 */
#include "PayoffEntity.h"

#include "master/MasterOrdering.h"
#include "records/setups/Payoff.h"
#include "records/setups/SetupPayoffFamily.h"

int PayoffEntity::sortPayoffEntitiesBySortOrder(const PayoffEntity &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool PayoffEntity::retainPayoffEntitiesForEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                            RecordList<PayoffEntity> &items)
{
    return RecordQueries::retainWhere(story, items, Col::EntityUUID, entityUUID);
}

bool PayoffEntity::retainPayoffEntitiesForPayoffUUIDIntoItems(Story &story, const QString &payoffUUID,
                                                           RecordList<PayoffEntity> &items)
{
    // No ordering column is given, so a caller that shows the links in order has to sort them, as
    // with sortPayoffEntitiesBySortOrder.
    return RecordQueries::retainWhere(story, items, Col::PayoffUUID, payoffUUID);
}

std::shared_ptr<PayoffEntity> PayoffEntity::getPayoffEntityForPayoffUUIDEntityUUID(
    Story &story, const QString &payoffUUID, const QString &entityUUID)
{
    // Works in two steps: a query for the link's key, then a load of the record by that key.
    // Without a connection the answer is nullptr too.
    return SetupPayoffFamily::linkForOwnerAndEntity<Payoff, PayoffEntity>(story, payoffUUID,
                                                                        entityUUID);
}

bool PayoffEntity::anyEntitiesOfTypeNotLinkedToPayoffUUID(Story &story, qint64 entityType,
                                                        const QString &payoffUUID)
{
    // With true, a link to the entity stored under another EntityType does not count as linking
    // it.
    return SetupPayoffFamily::anyEntitiesNotLinked<Payoff, PayoffEntity>(story, entityType,
                                                                       payoffUUID, true);
}

SearchResults PayoffEntity::searchPayoffEntityInSearchField(Story &story, int searchField,
                                                          const QString &criteria, int, bool,
                                                          Story &searched)
{
    // True searches the entities' names, one kind after the other, so the hits are grouped by kind
    // and not by pay-off. Links without a chosen entity drop out in the join.
    return SetupPayoffFamily::searchLinks<Payoff, PayoffEntity>(story, searchField, criteria,
                                                              searched, true);
}

SearchResults PayoffEntity::searchPayoffEntityDescription(Story &story, int searchField,
                                                        const QString &criteria, int, bool,
                                                        Story &searched)
{
    // False joins the pay-offs but no entity table, so a link is found even when its entity is not
    // chosen yet or is deleted.
    return SetupPayoffFamily::searchLinks<Payoff, PayoffEntity>(story, searchField, criteria,
                                                              searched, false);
}

bool PayoffEntity::entityIsPayoffEntityInPayoff(Story &story, const QString &entityUUID,
                                             const QString &payoffUUID)
{
    return SetupPayoffFamily::entityIsLinked<Payoff, PayoffEntity>(story, entityUUID, payoffUUID);
}
