#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblPayoffEntity: the twin of SetupEntity for pay-offs: a pay-off's
// link to a character (1), scene location (2), thing (3) or relationship (4).
// EntityUUID is empty until the entity is chosen.
class PayoffEntity final : public ColumnUpdatable<PayoffEntityRecord>
{
public:
    static constexpr int OwnerColumn = PayoffUUIDColumn;
    static constexpr ColumnOf<PayoffEntity> OwnerCol = Col::PayoffUUID;

    int sortPayoffEntitiesBySortOrder(const PayoffEntity &other) const;

    // The live links naming the entity, whatever their pay-off and story; an
    // empty key gives the links whose entity is not chosen yet.
    static bool retainPayoffEntitiesForEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                          RecordList<PayoffEntity> &items);
    static bool retainPayoffEntitiesForPayoffUUIDIntoItems(Story &story, const QString &payoffUUID,
                                                         RecordList<PayoffEntity> &items);
    // The live link of the pay-off to the entity, not retained; nullptr when none.
    static std::shared_ptr<PayoffEntity> getPayoffEntityForPayoffUUIDEntityUUID(
        Story &story, const QString &payoffUUID, const QString &entityUUID);
    // Whether a live entity of the kind (1 to 4) of any story is not named by a
    // live link of the pay-off of that kind; false for other kinds.
    static bool anyEntitiesOfTypeNotLinkedToPayoffUUID(Story &story, qint64 entityType,
                                                      const QString &payoffUUID);
    // Hits on live links of live pay-offs whose live entity's name matches:
    // characters, then scene locations, things and relationships. The pay-off is
    // the main object, the link the sub-object.
    static SearchResults searchPayoffEntityInSearchField(Story &story, int searchField,
                                                        const QString &criteria, int matching,
                                                        bool matchCase, Story &searched);
    // The same over the links' own descriptions.
    static SearchResults searchPayoffEntityDescription(Story &story, int searchField,
                                                      const QString &criteria, int matching,
                                                      bool matchCase, Story &searched);
    static bool entityIsPayoffEntityInPayoff(Story &story, const QString &entityUUID,
                                           const QString &payoffUUID);
};
