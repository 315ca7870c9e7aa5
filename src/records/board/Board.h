#pragma once

#include "core/ChangeContext.h"
#include "core/ProjectRecordBases.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/board/BoardFilterEntity.h"
#include "records/board/BoardLayoutGeometry.h"
#include "records/board/BoardLayoutHolders.h"
#include "records/board/BoardObjects.h"
#include "records/beatsheets/BeatSheetPageMaths.h"
#include "records/project/StoryGroup.h"

#include <vector>

class BeatSheet;
class Story;

// A row of tblBoard: one planning surface of a beat sheet (single-story
// projects: act bands crossed by board-section columns) or of a member story
// (story-group projects: story-group bands crossed by member-story columns),
// with the in-memory lists its views fill and read. The lists are never
// stored; records in them are counted in the project object's caches by
// whoever filled the list.
class Board final : public BoardRecordBase<BoardRecord>
{
public:
    // A new board shows every kind of card.
    Board();

    // Layout lists: entry i of each holder list belongs to entry i of the list
    // above it; storyGroupStories[i] holds the member stories of storyGroups[i]
    // in the group's order, and storyGroupStoriesData one holder per member story.
    // They refer to records without holding counts: whoever fills them keeps
    // the records retained while the board is laid out.
    template <class T>
    using References = std::vector<std::shared_ptr<T>>;
    References<Act> acts;
    std::vector<Act_Data> actsData;
    References<BeatBoardSection> beatBoardSections;
    std::vector<BeatBoardSection_Data> beatBoardSectionsData;
    References<StoryGroup> storyGroups;
    std::vector<References<Story>> storyGroupStories;
    std::vector<StoryGroup_Data> storyGroupsData;
    std::vector<Story_Data> storyGroupStoriesData;
    // The beat sheet whose acts and board sections the layout lists hold
    // (nullptr when they were filled by hand or the board is a story-group
    // board). Its own scaled pages are the pages of the board's columns: the
    // shared section records carry those of the beat sheet of their style
    // configured last. Held without a count, like the lists.
    std::shared_ptr<const BeatSheet> beatSheet;

    // Card lists: on the board (OnBoardFlag 1) and in the holding area (2).
    RecordList<BoardEntity> boardEntities;
    RecordList<BoardEntity> blotboxEntities;
    RecordList<BoardLabel> boardLabels;
    RecordList<BoardSequence> boardSequences;
    RecordList<BoardSequence> blotboxSequences;
    RecordList<BoardFilterEntity> boardFilterEntities;

    // What the choosing operations picked for the canvas and the holding area.
    BoardShownItemList showItems;
    BoardShownItemList showBlotboxItems;

    // Gives the cards, labels and sequences back to story and empties their
    // lists; the filter entities and the layout lists stay.
    void cleanHouse(Story &story);

    // Takes every column of the other board but DeletedFlag, its key included.
    void copyFromBoard(const Board &other);

    // The show flag of a card kind (EntityType 1 character to 7 scene card);
    // 0 for a kind without a flag, and setting one changes nothing.
    qint64 showFlagForEntityType(qint64 entityType) const;
    void setShowFlagForEntityType(qint64 entityType, qint64 flag);

    // Owner beat sheets' titles (letter case ignored), then the active board
    // first, then board titles. -1, 0 or 1.
    int sortBoardsByBeatSheetActiveBoard(const Board &other) const;
    // The active board first, then titles without regard to case. -1, 0 or 1.
    int sortBoardsByActiveTitle(const Board &other) const;
    // Sorts a list in those orders, ties by key.
    static void sortByBeatSheetActiveBoard(Story &story, RecordList<Board> &items);
    static void sortByActiveTitle(RecordList<Board> &items);

    // The live boards of a beat sheet (or member story), in no set order.
    static bool retainBoardsForBeatSheetOrStoryUUIDIntoItems(Story &story, const QString &uuid,
                                                             RecordList<Board> &items);
    // The beat sheet's first live active board, held by the returned handle;
    // empty when there is none or the rows cannot be read.
    static Retained<Board> retainActiveBoardForBeatSheetUUID(Story &story,
                                                                    const QString &uuid);
    // The live boards holding a live card of the entity.
    static bool retainBoardsForEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                   RecordList<Board> &items);
    // The boards of inStory that show the entity: its own cards, cards carrying
    // a set-up or pay-off that names it, and, by its type, the scene cards that
    // list it (characters, things, relationships), stand at it (locations) or
    // carry it (set-ups, pay-offs).
    static void retainBoardsEntityIsOnForEntityTypeInStory(Story &story, const QString &entityUUID,
                                                           qint64 entityType, Story &inStory,
                                                           RecordList<Board> &items);
    // The boards of inStory holding a live card of the scene card.
    static void retainBoardsSceneCardIsOnInStory(Story &story, const QString &sceneCardUUID,
                                                 Story &inStory, RecordList<Board> &items);

    // The zoom the layout is computed at: ZoomPercentage, or 1.0 when it is
    // not above 0 (a new board's row holds 1.0; a row of 0 may still come
    // from an older file).
    float layoutZoom() const;
    // Layout of a beat-sheet board over acts and beatBoardSections, for a beat
    // sheet of beatSheetActCount acts (see BoardLayoutGeometry).
    void calculateLayoutForBeatSheet(qsizetype beatSheetActCount);
    // Fractions of the board size for an act's top and a style page's left,
    // within the beat sheet's acts and board sections.
    float topPercentageForAct(const QString &actUUID, const References<Act> &beatSheetActs) const;
    float leftPercentageForPageNumber(qint64 page, const References<Act> &beatSheetActs,
                                      const References<BeatBoardSection> &beatSheetSections) const;
    // "<section UUID>|<page>" under a point of the laid-out board, or "". The
    // page is one of the beat sheet's own scaled pages (see beatSheet).
    QString boardBeatAndPageNumberForPositionInNormalLayout(qint64 x, qint64 y) const;
    const Story_Data *storyGroupStoryDataForStoryUUID(const QString &storyUUID) const;
    // The member story under a point of a story-group board: its UUID ("" for
    // none) or the story itself (nullptr for none).
    QString storyGroupStoryUUIDForPositionInNormalLayout(qint64 x, qint64 y) const;
    std::shared_ptr<Story> storyGroupStoryForPositionNormalLayout(qint64 x, qint64 y) const;
    std::shared_ptr<Act> actForActUUID(const QString &actUUID) const;
    // Bands of storyGroups and columns of their member stories.
    void calculateLayoutForSeries();

    // Replaces the layout lists with the configured beat sheet's acts and
    // board sections, each with a new holder, and keeps the beat sheet for its
    // pages. nullptr empties them (a story-group board, whose lists are its
    // story groups).
    void setLayoutListsFromBeatSheet(const std::shared_ptr<const BeatSheet> &sheet);
    // Sets the layout lists from the beat sheet (setLayoutListsFromBeatSheet)
    // and retains the board's cards, labels, sequences and filter entities
    // from story in place of those a previous load held. False (logged by the
    // query) when a read failed: the lists then hold what was read until then.
    bool loadAllRelatedEntitiesUsingBeatSheet(Story &story,
                                              const std::shared_ptr<const BeatSheet> &sheet);
    // Sorts objects in reading order and fills showItems with each section
    // (or member story) header followed by the objects chosen under it.
    // Display type 7 is the holding-area list: unfiltered, holding-area cards
    // included. Cards pass the board's filter rule (BoardFilterEntity::passesFilter).
    void configureItemsToShowOnBoardForDisplayType(Story &story, int displayType,
                                                   BoardObjectList &objects, bool ignoreFiltering);
    void configureItemsToShowOnSeriesBoardForDisplayType(Story &story, int displayType,
                                                         BoardObjectList &objects,
                                                         bool ignoreFiltering);
    // The same for showBlotboxItems: cards and sequences only, unfiltered.
    void configureItemsToShowInBlotboxUsingBoardEntityObjects(Story &story,
                                                              BoardObjectList &objects);
    void configureItemsToShowInSeriesBlotboxUsingBoardEntityObjects(Story &story,
                                                                    BoardObjectList &objects);

    // Spreads the objects of one section, or of one member story, across its
    // width (and the beat sheet's own pages of the section), putting each kind
    // of card in a row of its own. Each moved object is saved with context, so
    // that the caller can file the spread as one undo step. On a story-group
    // board the positions are fractions of the member story's cell (its
    // column, and its group's band from 4 points below the band's top), as
    // the canvas reads them. False when a save failed (the objects saved until
    // then stay saved and their records are in the context's texts).
    bool distributeBoardEntitiesAcrossBeatBoardSection(const BoardObjectList &objects,
                                                       const BeatBoardSection &section,
                                                       const BeatSheet &sheet,
                                                       ChangeContext &context);
    bool distributeBoardEntitiesAcrossStoryGroupStory(const BoardObjectList &objects,
                                                      const Story &memberStory,
                                                      const StoryGroup &group,
                                                      ChangeContext &context);
    // The cards of one type (scene cards with the sequences for type 7) go to
    // the top of the cell, side by side; while moving inside the group they
    // keep their tops.
    bool distributeBoardEntitiesOfTypeAcrossStoryGroupStory(const BoardObjectList &objects,
                                                            int entityType,
                                                            const Story &memberStory,
                                                            const StoryGroup &group,
                                                            bool movingItemInSameStoryGroup,
                                                            ChangeContext &context);
    // The labels go side by side into a row 50 points (at the board's zoom)
    // above the band's bottom; while moving inside the group they keep their
    // tops.
    bool distributeBoardLabelsAcrossStoryGroupStory(const BoardObjectList &objects,
                                                    const Story &memberStory,
                                                    const StoryGroup &group,
                                                    bool movingLabelInSameStoryGroup,
                                                    ChangeContext &context);

    // Inserts a board beside currentBoard, in one transaction: a full copy
    // (copyAll) of its columns, canvas cards, sequences with their links and
    // the cards inside them, labels and the tracking entries of non-scene
    // cards; or a blank board with the canvas scene cards and sequences moved
    // to its holding area. Copied links and attached cards name the copies of
    // their cards. The new board is active and currentBoard no longer is.
    // nullptr, with nothing written, when a step failed.
    static std::shared_ptr<Board> addBoardByCopyingAllObjectsFromCurrentBoard(
        Story &story, bool copyAll, Board &currentBoard, Story &inStory, ChangeContext &context);
    // Soft-deletes the board with every live card, tracking entry, label,
    // sequence, link and filter entity on it under deleteGroupUUID, in one
    // transaction, so one restore brings it all back. False, with nothing
    // written, when a step failed.
    static bool deleteBoard(Story &story, Board &board, const QString &deleteGroupUUID,
                            ChangeContext &context);

private:
    static int showFlagColumnForEntityType(qint64 entityType);
    BoardLayoutGeometry::BoardFrame frame() const;
    // The section's pages scaled to the page count: its beat sheet's own
    // when the layout lists came from one, else those the record carries.
    BeatSheetPageMaths::PageRange adjustedPages(const BeatBoardSection &section) const;
    std::vector<BoardLayoutGeometry::SectionPages>
    sectionPages(const References<BeatBoardSection> &sections) const;
    std::vector<BoardLayoutGeometry::GroupMembers> groupMembers() const;
    qint64 storyGroupIndex(const StoryGroup &group) const;
    // The width of a member story's column in the group's band (0 without
    // member stories) and the group's band (zero bounds without one).
    qint64 memberColumnWidth(qint64 groupIndex) const;
    StoryGroup_Data storyGroupBand(qint64 groupIndex) const;
};
