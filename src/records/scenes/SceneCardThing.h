#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblSceneCardThing: one thing in one scene, with a description of its
// part in that scene. A scene card holds at most one live link to the same
// thing; the callers test before they add one.
class SceneCardThing final : public ColumnUpdatable<SceneCardThingRecord>
{
public:
    // -1, 0 or 1 in the list order of the linked things; the link's own
    // columns play no part.
    int sortSceneCardThingsByThingSortOrder(const SceneCardThing &other) const;

    // The live links of a scene card, or of a thing; in no set order.
    // False when the rows could not be read.
    static bool retainSceneCardThingsForSceneCardUUIDIntoItems(Story &story,
                                                               const QString &sceneCardUUID,
                                                               RecordList<SceneCardThing> &items);
    static bool retainSceneCardThingsForThingUUIDIntoItems(Story &story, const QString &thingUUID,
                                                           RecordList<SceneCardThing> &items);
    // Whether the scene card has a live link to the thing (the thing first).
    static bool thingIsInScene(Story &story, const QString &thingUUID,
                               const QString &sceneCardUUID);

    // The scene cards shown on a board whose things match the criteria: first
    // the live links of live things whose name matches (one hit per link), then
    // the live links whose description matches (one hit per scene card that
    // has none yet). Each hit has the scene card's board entity on the board as
    // main object and the link as sub-object; onBoardFlag 0 takes any place,
    // 1, 2 or 3 only the board entities with that OnBoardFlag. matching and
    // matchCase do not change the search.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchSceneCardBoardEntityThingsOnBoard(
        Story &story, const QString &boardUUID, qint64 onBoardFlag, qint32 searchInField,
        const QString &criteria, qint32 matching, bool matchCase, Story *resultStory, bool *ok = nullptr);
};
