#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblPayoff: a pay-off of a story. Its set-up is the live set-up
// whose PayoffUUID names it. The queries are the twins of Setup's.
class Payoff final : public ColumnUpdatable<PayoffRecord>
{
public:
    int sortPayoffsBySortOrder(const Payoff &other) const;

    static bool retainPayoffsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                   RecordList<Payoff> &items);
    // The story's pay-offs that no live set-up names.
    static bool retainPayoffsWithNoSetupInStoryUUID(Story &story, RecordList<Payoff> &items,
                                                    const QString &storyUUID);
    static bool retainPayoffsWithNoSetup(Story &story, RecordList<Payoff> &items);
    static bool retainPayoffsForPayoffEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                          RecordList<Payoff> &items);
    static bool retainPayoffsNotLinkedToBoardEntityInStoryUUIDIntoItems(
        Story &story, const QString &boardEntityUUID, const QString &storyUUID,
        RecordList<Payoff> &items);
    static bool anyPayoffsForStoryUUID(Story &story, const QString &storyUUID);
    static qint64 sortOrderForNewPayoffThisStory(Story &currentStory, Story &thisStory);

    // As Setup::deleteSetup; the set-ups that name the pay-off keep their PayoffUUID.
    static bool deletePayoff(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                             ChangeContext &context);

    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchPayoffFieldFieldName(Story &story, int searchField,
                                                    const QString &fieldName,
                                                    const QString &criteria, int matching,
                                                    bool matchCase, Story &searched, bool *ok = nullptr);

    static bool anyCharactersNotEntityForPayoffUUID(Story &story, const QString &payoffUUID);
    static bool anySceneLocationsNotEntityForPayoffUUID(Story &story, const QString &payoffUUID);
    static bool anyThingsNotEntityForPayoffUUID(Story &story, const QString &payoffUUID);
    static bool anyRelationshipsNotEntityForPayoffUUID(Story &story, const QString &payoffUUID);

    // Whether a live set-up names the pay-off.
    static bool payoffHasSetup(Story &story, const QString &payoffUUID);
    // The key of a live set-up naming the pay-off (the last row when several
    // do); "" when none does.
    static QString setupUUIDForPayoffUUID(Story &story, const QString &payoffUUID);
};
