#pragma once

#include "core/ChangeContext.h"
#include "core/EntityType.h"
#include "core/ProjectRecordBases.h"
#include "records/SearchResultObject.h"
#include "records/board/BoardRecordBase.h"

#include <vector>

class Story;

// A row of tblBoardEntity: one card of a story object on one board, at
// fractional position (PercentageLeft, PercentageTop) and in a beat board
// section (a member story on a story-group board), on the board
// (OnBoardFlag 1), in its holding area (2) or inside a sequence (3).
class BoardEntity final : public BoardRecordBase<BoardEntityRecord>
{
public:
    static constexpr qint64 kSceneCardType = entityCode(EntityType::SceneCard);

    // Takes every column of the other card but DeletedFlag and
    // TrackingVisibleFlag, its key included: a caller that wants a row of its
    // own sets a new board and inserts the copy under a new key.
    void copyBoardEntity(const BoardEntity &other);

    // Reading order of a beat-sheet board: section SortOrder, then left, then
    // top; at one spot the other kinds in ascending type and scene cards last.
    // -1 when this card comes first, 1 otherwise; never 0.
    int sortBoardEntitiesByNormalLayoutBoardPosition(const BoardEntity &other) const;
    // Order of a story-group board: story group, member story, top, then left.
    int sortBoardEntitiesByStoryGroupsLayoutBoardPosition(const BoardEntity &other) const;
    // Sorts a list in the orders above (a strict weak ordering: fully tied
    // cards keep their list order). The sections, stories and groups are looked
    // up once per card through story.
    static void sortByNormalLayoutBoardPosition(Story &story, RecordList<BoardEntity> &items);
    static void sortByStoryGroupsLayoutBoardPosition(Story &story, RecordList<BoardEntity> &items);

    // The live cards of a board: on it, in its holding area, of one type
    // (anywhere), of one type on it, and of every type but scene cards.
    static bool retainOnBoardBoardEntitiesForBoardUUIDIntoItems(Story &story,
                                                                const QString &boardUUID,
                                                                RecordList<BoardEntity> &items);
    static bool retainOffBoardBoardEntitiesForBoardUUIDIntoItems(Story &story,
                                                                 const QString &boardUUID,
                                                                 RecordList<BoardEntity> &items);
    static bool retainBoardEntitiesOfTypeForBoardUUIDIntoItems(Story &story, qint64 entityType,
                                                               const QString &boardUUID,
                                                               RecordList<BoardEntity> &items);
    static bool retainOnBoardEntitiesOfTypeForBoardUUIDIntoItems(Story &story, qint64 entityType,
                                                                 const QString &boardUUID,
                                                                 RecordList<BoardEntity> &items);
    static bool retainNonSceneCardBoardEntitiesForBoardUUIDIntoItems(
        Story &story, const QString &boardUUID, RecordList<BoardEntity> &items);
    // The live cards of one story object on every board, the cards attached to
    // a scene card's card, the on-board cards of an object on one board, and
    // the cards standing in one section (or member story) column.
    static bool retainBoardEntitiesForEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                          RecordList<BoardEntity> &items);
    static bool retainBoardEntitiesForSceneCardBoardEntityUUIDIntoItems(
        Story &story, const QString &sceneCardBoardEntityUUID, RecordList<BoardEntity> &items);
    static bool retainOnBoardEntitiesForBoardEntityUUIDIntoItems(Story &story,
                                                                 const QString &boardUUID,
                                                                 const QString &entityUUID,
                                                                 RecordList<BoardEntity> &items);
    static bool retainBoardEntitiesForBeatBoardSectionUUIDIntoItems(
        Story &story, const QString &beatBoardSectionUUID, RecordList<BoardEntity> &items);

    // The first live card of the entity on the board, wherever it stands, for
    // reading at once: the caller holds no count, and the cache is left as it
    // was. nullptr when there is none.
    static std::shared_ptr<BoardEntity> getBoardEntityForEntityUUIDOnBoardUUID(
        Story &story, const QString &entityUUID, const QString &boardUUID);

    // Soft-deletes one card and its tracking entries under deleteGroupUUID, in
    // one transaction. Cards attached to it and its sequence and set-up links
    // are left to the callers. A missing or deleted card deletes only its
    // tracking entries. False, with nothing written, when a step failed.
    static bool deleteBoardEntityUUID(Story &story, const QString &uuid,
                                      const QString &deleteGroupUUID, ChangeContext &context);

    // The live cards of one type, on every board, whose Description matches
    // the criteria (blanks: any word, "+": every word; with matchCase the
    // text must also contain the criteria as typed). Each hit carries
    // searchStory, the field code, the shown record (character, location,
    // thing, relationship, set-up or pay-off; none for other types) and the
    // card. matching is decided by the criteria and not read.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static std::vector<SearchResultObject> searchBoardEntityInField(
        Story &story, int searchField, int entityType, const QString &criteria, int matching,
        bool matchCase, Story *searchStory, bool *ok = nullptr);
    // The live scene-card cards of a board (onBoardFlag 0: anywhere) whose
    // scene card (or, for "Title", its location) matches the criteria in one
    // of the scene columns the search window offers; another column name
    // finds nothing. Each hit carries the card as its main object.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static std::vector<SearchResultObject> searchSceneCardBoardEntityFieldInBoard(
        Story &story, const QString &boardUUID, qint64 onBoardFlag, int searchInField,
        const QString &fieldName, const QString &criteria, int matching, bool matchCase,
        Story *searchStory, bool *ok = nullptr);
};
