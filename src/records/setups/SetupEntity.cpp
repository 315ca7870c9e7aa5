/*
 * Reads and searches the links between set-ups and story-world entities. Lists by one column go to
 * RecordQueries; the questions that also involve set-ups or the entity tables go to
 * SetupPayoffFamily, with Setup as owner and SetupEntity as link. The template finds the owner's
 * column through OwnerCol and OwnerColumn, so both must name SetupUUID.
 */
#include "SetupEntity.h"

#include "master/MasterOrdering.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupPayoffFamily.h"

int SetupEntity::sortSetupEntitiesBySortOrder(const SetupEntity &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool SetupEntity::retainSetupEntitiesForEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                            RecordList<SetupEntity> &items)
{
    return RecordQueries::retainWhere(story, items, Col::EntityUUID, entityUUID);
}

bool SetupEntity::retainSetupEntitiesForSetupUUIDIntoItems(Story &story, const QString &setupUUID,
                                                           RecordList<SetupEntity> &items)
{
    // The links come in no set order; sortSetupEntitiesBySortOrder compares two of them for a
    // caller that needs one.
    return RecordQueries::retainWhere(story, items, Col::SetupUUID, setupUUID);
}

std::shared_ptr<SetupEntity> SetupEntity::getSetupEntityForSetupUUIDEntityUUID(
    Story &story, const QString &setupUUID, const QString &entityUUID)
{
    // Should several live links join the same pair, one of them is answered, so the result does
    // not show that the link is unique.
    return SetupPayoffFamily::linkForOwnerAndEntity<Setup, SetupEntity>(story, setupUUID,
                                                                        entityUUID);
}

bool SetupEntity::anyEntitiesOfTypeNotLinkedToSetupUUID(Story &story, qint64 entityType,
                                                        const QString &setupUUID)
{
    // The entity type chooses the table to search and, because of the true, also filters the
    // links. For a type such as 7 there is no table and the answer is false.
    return SetupPayoffFamily::anyEntitiesNotLinked<Setup, SetupEntity>(story, entityType,
                                                                       setupUUID, true);
}

SearchResults SetupEntity::searchSetupEntityInSearchField(Story &story, int searchField,
                                                          const QString &criteria, int, bool,
                                                          Story &searched)
{
    // Runs one search for each of the four kinds and appends the hits, each with its set-up loaded
    // through the link's owner column. A deleted entity, link or set-up gives no hit.
    return SetupPayoffFamily::searchLinks<Setup, SetupEntity>(story, searchField, criteria,
                                                              searched, true);
}

SearchResults SetupEntity::searchSetupEntityDescription(Story &story, int searchField,
                                                        const QString &criteria, int, bool,
                                                        Story &searched)
{
    // One search over tblSetupEntity.Description; the entity's state plays no part, but the link
    // and its set-up must be live.
    return SetupPayoffFamily::searchLinks<Setup, SetupEntity>(story, searchField, criteria,
                                                              searched, false);
}

bool SetupEntity::entityIsSetupEntityInSetup(Story &story, const QString &entityUUID,
                                             const QString &setupUUID)
{
    // Counts the live links of the pair. An empty entityUUID asks whether the set-up has a link
    // whose entity is still to be chosen.
    return SetupPayoffFamily::entityIsLinked<Setup, SetupEntity>(story, entityUUID, setupUUID);
}
