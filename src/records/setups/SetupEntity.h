#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblSetupEntity: a set-up's link to a character (EntityType 1),
// scene location (2), thing (3) or relationship (4), with the writer's
// description of its part. EntityUUID is empty until the entity is chosen.
class SetupEntity final : public ColumnUpdatable<SetupEntityRecord>
{
public:
    static constexpr int OwnerColumn = SetupUUIDColumn;
    static constexpr ColumnOf<SetupEntity> OwnerCol = Col::SetupUUID;

    int sortSetupEntitiesBySortOrder(const SetupEntity &other) const;

    // The live links naming the entity, whatever their set-up and story; an
    // empty key gives the links whose entity is not chosen yet.
    static bool retainSetupEntitiesForEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                          RecordList<SetupEntity> &items);
    static bool retainSetupEntitiesForSetupUUIDIntoItems(Story &story, const QString &setupUUID,
                                                         RecordList<SetupEntity> &items);
    // The live link of the set-up to the entity, not retained; nullptr when none.
    static std::shared_ptr<SetupEntity> getSetupEntityForSetupUUIDEntityUUID(
        Story &story, const QString &setupUUID, const QString &entityUUID);
    // Whether a live entity of the kind (1 to 4) of any story is not named by a
    // live link of the set-up of that kind; false for other kinds.
    static bool anyEntitiesOfTypeNotLinkedToSetupUUID(Story &story, qint64 entityType,
                                                      const QString &setupUUID);
    // Hits on live links of live set-ups whose live entity's name matches:
    // characters, then scene locations, things and relationships. The set-up is
    // the main object, the link the sub-object.
    static SearchResults searchSetupEntityInSearchField(Story &story, int searchField,
                                                        const QString &criteria, int matching,
                                                        bool matchCase, Story &searched);
    // The same over the links' own descriptions.
    static SearchResults searchSetupEntityDescription(Story &story, int searchField,
                                                      const QString &criteria, int matching,
                                                      bool matchCase, Story &searched);
    static bool entityIsSetupEntityInSetup(Story &story, const QString &entityUUID,
                                           const QString &setupUUID);
};
