#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblSceneCardCharacter: one character in one scene, with a description of its
// part in that scene. A scene card holds at most one live link to the same
// character; the callers test before they add one.
class SceneCardCharacter final : public ColumnUpdatable<SceneCardCharacterRecord>
{
public:
    // -1, 0 or 1 in the list order of the linked characters; the link's own
    // columns play no part.
    int sortSceneCardCharactersByCharacterSortOrder(const SceneCardCharacter &other) const;

    // The live links of a scene card, or of a character; in no set order.
    // False when the rows could not be read.
    static bool retainSceneCardCharactersForSceneCardUUIDIntoItems(
        Story &story, const QString &sceneCardUUID, RecordList<SceneCardCharacter> &items);
    static bool retainSceneCardCharactersForCharacterUUIDIntoItems(
        Story &story, const QString &characterUUID, RecordList<SceneCardCharacter> &items);
    // Whether the scene card has a live link to the character (the character first).
    static bool characterIsInScene(Story &story, const QString &characterUUID,
                                   const QString &sceneCardUUID);

    // The scene cards shown on a board whose characters match the criteria: first
    // the live links of live characters whose name matches (one hit per link), then
    // the live links whose description matches (one hit per scene card that
    // has none yet). Each hit has the scene card's board entity on the board as
    // main object and the link as sub-object; onBoardFlag 0 takes any place,
    // 1, 2 or 3 only the board entities with that OnBoardFlag. matching and
    // matchCase do not change the search.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchSceneCardBoardEntityCharactersOnBoard(
        Story &story, const QString &boardUUID, qint64 onBoardFlag, qint32 searchInField,
        const QString &criteria, qint32 matching, bool matchCase, Story *resultStory, bool *ok = nullptr);
};
