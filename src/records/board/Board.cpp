/*
 * Finds, sorts and lays out boards, and builds the lists of items they show. A board of a beat
 * sheet is first loaded with that sheet, which fills its acts, sections and item lists; the layout
 * calculation then fills the position data beside them, and position lookups read that data.
 * Series boards work the same way with story groups and their member stories instead of acts and
 * sections. The geometry itself is done by BoardLayoutGeometry, to which this code passes plain
 * copies of keys and page numbers. The show lists are rebuilt from a list of board objects that
 * the caller supplies.
 */
#include "Board.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/BoardOrdering.h"
#include "records/board/BoardReadingOrder.h"

#include <tuple>

namespace {

constexpr qint64 kSingleStoryFileType = 1;
// The one display type for which the functions that fill showItems switch filtering off.
constexpr int kHoldingAreaDisplayType = 7;

QString beatSheetTitle(RecordOwner *owner, const QString &beatSheetUUID)
{
    // A missing owner and a beat sheet that is not found both give an empty title, so sorting
    // needs no special case for either.
    if (!owner)
        return QString();
    const auto beatSheet = records<BeatSheet>(*owner).getForUUID(beatSheetUUID);
    return beatSheet ? beatSheet->title() : QString();
}

// The owner condition of the board queries of a story: the boards of its
// beat sheets in a single-story project, else its own boards.
struct OwnerCondition {
    // Begins with a space, so it can be appended straight to the FROM part of a query.
    QString join;
    // Holds exactly one placeholder, which takes the story's UUID.
    QString condition;
};

OwnerCondition ownerCondition(Story &inStory, bool liveBeatSheets)
{
    // In a single-story project a board's EntityUUID names a beat sheet, so the story is reached
    // through tblBeatSheet; in other projects it is compared with the story's UUID directly.
    // Without liveBeatSheets, boards of deleted beat sheets are found too.
    if (inStory.storyFileType() == kSingleStoryFileType) {
        return {QStringLiteral(" JOIN tblBeatSheet ON tblBeatSheet.BeatSheetUUID = tblBoard.EntityUUID"),
                liveBeatSheets ? QStringLiteral("tblBeatSheet.StoryUUID = ? AND tblBeatSheet.DeletedFlag = 0")
                               : QStringLiteral("tblBeatSheet.StoryUUID = ?")};
    }
    return {QString(), QStringLiteral("tblBoard.EntityUUID = ?")};
}

// The live boards of inStory holding a live card that joins and condition
// select; the condition's one value is the entity's UUID.
void retainBoardsOfStoryWhere(Story &story, Story &inStory, const QString &joins,
                              const QString &condition, const QString &entityUUID,
                              bool liveBeatSheets, RecordList<Board> &items)
{
    const OwnerCondition owner = ownerCondition(inStory, liveBeatSheets);
    // DISTINCT is needed because a board with several matching cards would otherwise come back
    // once for each of them.
    const QString sql =
        QStringLiteral("SELECT DISTINCT tblBoardEntity.BoardUUID FROM tblBoardEntity "
                       "JOIN tblBoard ON tblBoard.BoardUUID = tblBoardEntity.BoardUUID")
        + owner.join + joins
        + QStringLiteral(" WHERE tblBoardEntity.DeletedFlag = 0 AND tblBoard.DeletedFlag = 0 AND ")
        + owner.condition + QStringLiteral(" AND ") + condition;
    // The values are bound in the order of the placeholders: the owner condition stands before the
    // caller's condition, so the story's UUID comes first. A join text must therefore not contain
    // a placeholder of its own.
    records<Board>(story).retainFromQuery(items, sql, {inStory.storyUUID(), entityUUID});
}

QString sceneCardJoin(const QString &memberTable)
{
    // Matching EntityUUID against scene card keys also drops board entities that stand for
    // something else.
    QString join = QStringLiteral(
        " JOIN tblSceneCard ON tblSceneCard.SceneCardUUID = tblBoardEntity.EntityUUID"
        " AND tblSceneCard.DeletedFlag = 0");
    // An empty memberTable joins the scene cards alone, for conditions on a column of tblSceneCard
    // itself. Every %1 is replaced by the same table name.
    if (!memberTable.isEmpty()) {
        join += QStringLiteral(" JOIN %1 ON %1.SceneCardUUID = tblSceneCard.SceneCardUUID"
                               " AND %1.DeletedFlag = 0")
                    .arg(memberTable);
    }
    return join;
}

// The cards joined to live set-ups (or pay-offs) through their live links.
QString linkJoin(const QString &linkTable, const QString &linkedTable, const QString &key)
{
    // With tblBoardEntitySetup, tblSetup and SetupUUID, the second join reads tblSetup.SetupUUID =
    // tblBoardEntitySetup.SetupUUID. Both the link and what it leads to must be live.
    return QStringLiteral(" JOIN %1 ON %1.BoardEntityUUID = tblBoardEntity.BoardEntityUUID"
                          " AND %1.DeletedFlag = 0"
                          " JOIN %2 ON %2.%3 = %1.%3 AND %2.DeletedFlag = 0")
        .arg(linkTable, linkedTable, key);
}

} // namespace

Board::Board()
{
    // A new board shows every kind of item; a flag left at 0 would hide its kind.
    for (int column : {ShowCharactersFlagColumn, ShowLocationsFlagColumn, ShowThingsFlagColumn,
                       ShowRelationshipsFlagColumn, ShowSetupsFlagColumn, ShowPayoffsFlagColumn,
                       ShowSceneCardsFlagColumn, ShowLabelsFlagColumn})
        setIntegerAt(column, 1);
    // Setting the defaults must not count as a change, so a board that was just created or is
    // about to be read starts without dirty columns.
    clearAllDirtyFlags();
}

void Board::cleanHouse(Story &story)
{
    // The records are released while the lists still name them; the lists are emptied afterwards.
    records<BoardEntity>(story).release(boardEntities, false);
    records<BoardSequence>(story).release(boardSequences, false);
    records<BoardLabel>(story).release(boardLabels, false);
    records<BoardEntity>(story).release(blotboxEntities, false);
    records<BoardSequence>(story).release(blotboxSequences, false);
    boardEntities.clear();
    boardSequences.clear();
    boardLabels.clear();
    blotboxEntities.clear();
    blotboxSequences.clear();
}

void Board::copyFromBoard(const Board &other)
{
    copySameNamedColumns(other);
}

int Board::showFlagColumnForEntityType(qint64 entityType)
{
    // The order of this table is the mapping: entity type n uses entry n − 1, so type 5 gives
    // ShowSetupsFlagColumn. Labels are no entity type and have no entry.
    static constexpr int columns[] = {ShowCharactersFlagColumn, ShowLocationsFlagColumn,
                                      ShowThingsFlagColumn,     ShowRelationshipsFlagColumn,
                                      ShowSetupsFlagColumn,     ShowPayoffsFlagColumn,
                                      ShowSceneCardsFlagColumn};
    // The range test guards the array access; a type outside 1 to 7 gives −1, which both callers
    // below test for.
    return entityType >= 1 && entityType <= 7 ? columns[entityType - 1] : -1;
}

qint64 Board::showFlagForEntityType(qint64 entityType) const
{
    const int column = showFlagColumnForEntityType(entityType);
    // A type without a column reads as hidden.
    return column < 0 ? 0 : integerAt(column);
}

void Board::setShowFlagForEntityType(qint64 entityType, qint64 flag)
{
    const int column = showFlagColumnForEntityType(entityType);
    // A type without a column is ignored, so nothing is written and nothing is reported.
    if (column >= 0)
        setIntegerAt(column, flag);
}

int Board::sortBoardsByBeatSheetActiveBoard(const Board &other) const
{
    // The titles are looked up through this board's owner. Without one both are empty, compare as
    // equal, and the decision falls to the boards themselves.
    const int beatSheets = MasterOrdering::compareTitles(beatSheetTitle(owner(), entityUUID()),
                                                         beatSheetTitle(owner(), other.entityUUID()));
    if (beatSheets != 0)
        return beatSheets;
    if (activeBoardFlag() == other.activeBoardFlag())
        return MasterOrdering::compareTitles(title(), other.title());
    if (activeBoardFlag() != 1)
        return 1;
    return other.activeBoardFlag() == 0 ? -1 : 1;
}

int Board::sortBoardsByActiveTitle(const Board &other) const
{
    // Only the pair 1 and 0 decides by flag; boards with equal flags go on to the title.
    if (activeBoardFlag() == 1 && other.activeBoardFlag() == 0)
        return -1;
    if (activeBoardFlag() == 0 && other.activeBoardFlag() == 1)
        return 1;
    return MasterOrdering::compareTitles(title(), other.title());
}

void Board::sortByBeatSheetActiveBoard(Story &story, RecordList<Board> &items)
{
    // The tuple is compared from left to right: beat sheet title, active board first, board title,
    // then key. Within one beat sheet an active "Zoo" thus stands before an inactive "Alley". The
    // key gives boards with equal titles a fixed order.
    BoardOrdering::stableSortByKey(items, [&story](const std::shared_ptr<Board> &board) {
        return std::make_tuple(beatSheetTitle(&story, board->entityUUID()).toCaseFolded(),
                               board->activeBoardFlag() == 1 ? 0 : 1,
                               board->title().toCaseFolded(), board->uuid());
    });
}

void Board::sortByActiveTitle(RecordList<Board> &items)
{
    // The same key without the beat sheet title, so active boards of all owners come before the
    // inactive ones.
    BoardOrdering::stableSortByKey(items, [](const std::shared_ptr<Board> &board) {
        return std::make_tuple(board->activeBoardFlag() == 1 ? 0 : 1,
                               board->title().toCaseFolded(), board->uuid());
    });
}

bool Board::retainBoardsForBeatSheetOrStoryUUIDIntoItems(Story &story, const QString &uuid,
                                                         RecordList<Board> &items)
{
    // One query serves both cases, because EntityUUID holds the owner's key whether that is a beat
    // sheet or a story.
    return RecordQueries::retainLiveWhere(story, items, {Board::Col::EntityUUID}, {uuid});
}

Retained<Board> Board::retainActiveBoardForBeatSheetUUID(Story &story, const QString &uuid)
{
    RecordList<Board> items;
    RecordQueries::retainLiveWhere(story, items, {Col::EntityUUID, Col::ActiveBoardFlag}, {uuid, 1});
    // Should several boards be marked active, the first one read is kept and the others are given
    // back, so the result never holds more than one.
    if (items.size() > 1) {
        // The pointer is taken before releaseIf changes the list; the front record itself is kept,
        // so it stays valid throughout the call.
        const Board *active = items.front().get();
        items.releaseIf([active](const std::shared_ptr<Board> &board) { return board.get() != active; });
    }
    return Retained<Board>(std::move(items));
}

bool Board::retainBoardsForEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                               RecordList<Board> &items)
{
    // Here the entity is something standing on a board, found through tblBoardEntity, not the
    // board's owner as in the two functions above.
    return records<Board>(story).retainFromQuery(
        items,
        QStringLiteral("SELECT DISTINCT BoardUUID FROM tblBoardEntity "
                       "WHERE EntityUUID = ? AND DeletedFlag = 0"),
        {entityUUID});
}

void Board::retainBoardsEntityIsOnForEntityTypeInStory(Story &story, const QString &entityUUID,
                                                       qint64 entityType, Story &inStory,
                                                       RecordList<Board> &items)
{
    // Both joins are built up front because each is used twice: to find entities belonging to a
    // linked set-up or pay-off, and below to find the set-up or pay-off itself.
    const QString setupJoin =
        linkJoin(QStringLiteral("tblBoardEntitySetup"), QStringLiteral("tblSetup"),
                 QStringLiteral("SetupUUID"));
    const QString payoffJoin =
        linkJoin(QStringLiteral("tblBoardEntityPayoff"), QStringLiteral("tblPayoff"),
                 QStringLiteral("PayoffUUID"));
    // The queries from here on add to the same list. This first one finds boards on which the
    // entity itself stands.
    retainBoardsOfStoryWhere(story, inStory, QString(),
                             QStringLiteral("tblBoardEntity.EntityUUID = ?"), entityUUID, true,
                             items);
    // Boards with a card linked to a set-up that the entity belongs to.
    retainBoardsOfStoryWhere(story, inStory,
                             setupJoin
                                 + QStringLiteral(" JOIN tblSetupEntity ON tblSetupEntity.SetupUUID"
                                                  " = tblSetup.SetupUUID"
                                                  " AND tblSetupEntity.DeletedFlag = 0"),
                             QStringLiteral("tblSetupEntity.EntityUUID = ?"), entityUUID, true,
                             items);
    // The same through pay-offs.
    retainBoardsOfStoryWhere(story, inStory,
                             payoffJoin
                                 + QStringLiteral(" JOIN tblPayoffEntity ON tblPayoffEntity.PayoffUUID"
                                                  " = tblPayoff.PayoffUUID"
                                                  " AND tblPayoffEntity.DeletedFlag = 0"),
                             QStringLiteral("tblPayoffEntity.EntityUUID = ?"), entityUUID, true,
                             items);
    QString joins;
    QString condition;
    // The last way depends on the type: for 1 to 4, scene cards on the board that refer to the
    // entity; for 5 and 6, cards linked to the entity, which is then itself the set-up or pay-off.
    switch (entityType) {
    case 1:
        joins = sceneCardJoin(QStringLiteral("tblSceneCardCharacter"));
        condition = QStringLiteral("tblSceneCardCharacter.CharacterUUID = ?");
        break;
    case 2:
        // The location is a column of the scene card, so no member table is joined.
        joins = sceneCardJoin(QString());
        condition = QStringLiteral("tblSceneCard.SceneLocationUUID = ?");
        break;
    case 3:
        joins = sceneCardJoin(QStringLiteral("tblSceneCardThing"));
        condition = QStringLiteral("tblSceneCardThing.ThingUUID = ?");
        break;
    case 4:
        joins = sceneCardJoin(QStringLiteral("tblSceneCardRelationship"));
        condition = QStringLiteral("tblSceneCardRelationship.RelationshipUUID = ?");
        break;
    case 5:
        joins = setupJoin;
        condition = QStringLiteral("tblSetup.SetupUUID = ?");
        break;
    case 6:
        joins = payoffJoin;
        condition = QStringLiteral("tblPayoff.PayoffUUID = ?");
        break;
    default:
        // Other types have no further way to be on a board; what the three queries above found
        // stays in items.
        return;
    }
    retainBoardsOfStoryWhere(story, inStory, joins, condition, entityUUID, true, items);
}

void Board::retainBoardsSceneCardIsOnInStory(Story &story, const QString &sceneCardUUID,
                                             Story &inStory, RecordList<Board> &items)
{
    // Passes false, unlike the function above, so boards of deleted beat sheets in a single-story
    // project are included.
    retainBoardsOfStoryWhere(story, inStory, QString(),
                             QStringLiteral("tblBoardEntity.EntityUUID = ?"), sceneCardUUID, false,
                             items);
}

float Board::layoutZoom() const
{
    const float zoom = zoomPercentage();
    return zoom > 0.0f ? zoom : 1.0f;           // also for a NaN read from a foreign file
}

BoardLayoutGeometry::BoardFrame Board::frame() const
{
    // Uses layoutZoom instead of the stored zoom, so the layout calculations get a value above
    // zero even when the column holds 0 or less.
    return {boardWidth(), boardHeight(), layoutZoom()};
}

namespace {

std::vector<BoardLayoutGeometry::ActPages> actPages(const Board::References<Act> &acts)
{
    // Keeps the order of acts, so entry i here describes the same act as entry i of the key list
    // and of actsData.
    std::vector<BoardLayoutGeometry::ActPages> pages;
    pages.reserve(acts.size());
    for (const auto &act : acts)
        pages.push_back({act->actUUID(), act->startingPageNumber(), act->endingPageNumber()});
    return pages;
}

QStringList actUUIDs(const Board::References<Act> &acts)
{
    QStringList uuids;
    for (const auto &act : acts)
        uuids << act->actUUID();
    return uuids;
}

} // namespace

BeatSheetPageMaths::PageRange Board::adjustedPages(const BeatBoardSection &section) const
{
    // With a beat sheet at hand, its own adjusted pages are used, asked for by the section's key;
    // the numbers held by the section object are the fallback for a board without one.
    if (beatSheet)
        return beatSheet->adjustedPagesForUUID(section.beatBoardSectionUUID());
    return {section.adjustedStartingPageNumber(), section.adjustedEndingPageNumber()};
}

std::vector<BoardLayoutGeometry::SectionPages>
Board::sectionPages(const References<BeatBoardSection> &sections) const
{
    std::vector<BoardLayoutGeometry::SectionPages> pages;
    pages.reserve(sections.size());
    for (const auto &section : sections) {
        const BeatSheetPageMaths::PageRange adjusted = adjustedPages(*section);
        // Style pages come before adjusted pages, each as start and end; the four numbers share a
        // type, so the compiler would not notice a swap.
        pages.push_back({section->beatBoardSectionUUID(), section->actUUID(),
                         section->startingPageNumber(), section->endingPageNumber(),
                         adjusted.start, adjusted.end});
    }
    return pages;
}

std::vector<BoardLayoutGeometry::GroupMembers> Board::groupMembers() const
{
    std::vector<BoardLayoutGeometry::GroupMembers> groups;
    groups.reserve(storyGroups.size());
    for (size_t i = 0; i < storyGroups.size(); ++i) {
        BoardLayoutGeometry::GroupMembers group{storyGroups[i]->storyGroupUUID(), {}};
        // storyGroups and storyGroupStories belong together by index. A group for which the second
        // list has no entry yet is still added, without members, so that the positions of the
        // groups after it do not shift.
        if (i < storyGroupStories.size()) {
            for (const auto &member : storyGroupStories[i])
                group.storyUUIDs << member->storyUUID();
        }
        groups.push_back(group);
    }
    return groups;
}

void Board::calculateLayoutForBeatSheet(qsizetype beatSheetActCount)
{
    // Reads the acts and sections and writes the results to actsData and beatBoardSectionsData.
    // setLayoutListsFromBeatSheet has to run first, since it fills the input lists.
    BoardLayoutGeometry::calculateLayoutForBeatSheet(frame(), beatSheetActCount, actPages(acts),
                                                     sectionPages(beatBoardSections), actsData,
                                                     beatBoardSectionsData);
}

float Board::topPercentageForAct(const QString &actUUID, const References<Act> &beatSheetActs) const
{
    // Works on the acts passed in and not on the board's own list, so the board needs no loaded
    // layout lists, just its height.
    return BoardLayoutGeometry::topPercentageForAct(boardHeight(), actUUIDs(beatSheetActs), actUUID);
}

float Board::leftPercentageForPageNumber(qint64 page, const References<Act> &beatSheetActs,
                                         const References<BeatBoardSection> &beatSheetSections) const
{
    // Like the function above it depends on the lists passed in, but the sections' adjusted pages
    // still come from this board's beat sheet when one is set.
    return BoardLayoutGeometry::leftPercentageForPageNumber(
        boardWidth(), sectionPages(beatSheetSections), actPages(beatSheetActs), page);
}

QString Board::boardBeatAndPageNumberForPositionInNormalLayout(qint64 x, qint64 y) const
{
    // Looks the point up in the stored layout data, so calculateLayoutForBeatSheet must have run
    // since the lists were last set; before that the data holds zeros.
    return BoardLayoutGeometry::boardBeatAndPageNumberForPosition(
        x, y, actUUIDs(acts), actsData, sectionPages(beatBoardSections), beatBoardSectionsData);
}

const Story_Data *Board::storyGroupStoryDataForStoryUUID(const QString &storyUUID) const
{
    return BoardLayoutGeometry::storyDataForStoryUUID(storyGroupStoriesData, storyUUID);
}

QString Board::storyGroupStoryUUIDForPositionInNormalLayout(qint64 x, qint64 y) const
{
    // Needs the positions that calculateLayoutForSeries stores; the groups are listed anew from
    // the current members on each call.
    return BoardLayoutGeometry::storyUUIDForPosition(x, y, groupMembers(), storyGroupsData,
                                                     storyGroupStoriesData);
}

std::shared_ptr<Story> Board::storyGroupStoryForPositionNormalLayout(qint64 x, qint64 y) const
{
    const QString uuid = storyGroupStoryUUIDForPositionInNormalLayout(x, y);
    // An empty key means the point hit no story, so the search below is skipped.
    if (uuid.isEmpty())
        return nullptr;
    // Turns the key back into the object by walking the groups in order; a story that is a member
    // of two groups is answered from the first.
    for (const Board::References<Story> &members : storyGroupStories) {
        for (const auto &member : members) {
            if (member->storyUUID() == uuid)
                return member;
        }
    }
    return nullptr;
}

std::shared_ptr<Act> Board::actForActUUID(const QString &actUUID) const
{
    // A plain search through the acts set from the beat sheet; a key that is not among them, or a
    // board without a beat sheet, gives nullptr.
    for (const auto &act : acts) {
        if (act->actUUID() == actUUID)
            return act;
    }
    return nullptr;
}

void Board::calculateLayoutForSeries()
{
    // The series counterpart of calculateLayoutForBeatSheet: reads the groups and their members,
    // and writes storyGroupsData and storyGroupStoriesData.
    BoardLayoutGeometry::calculateLayoutForSeries(frame(), groupMembers(), storyGroupsData,
                                                  storyGroupStoriesData);
}

void Board::setLayoutListsFromBeatSheet(const std::shared_ptr<const BeatSheet> &sheet)
{
    // Kept because adjustedPages asks this sheet for page numbers later, when the layout is
    // calculated.
    beatSheet = sheet;
    // The four lists are emptied before the null test, so passing no sheet also removes what an
    // earlier sheet left behind.
    acts.clear();
    actsData.clear();
    beatBoardSections.clear();
    beatBoardSectionsData.clear();
    if (!sheet)
        return;
    acts = sheet->acts();
    actsData.reserve(acts.size());
    // Each act gets one entry with zeros in the same order, to be filled by
    // calculateLayoutForBeatSheet. The sections are treated alike below.
    for (const auto &act : acts)
        actsData.push_back({act->actUUID(), 0, 0});
    beatBoardSections = sheet->beatBoardSections().records();
    beatBoardSectionsData.reserve(beatBoardSections.size());
    for (const auto &section : beatBoardSections)
        beatBoardSectionsData.push_back({section->beatBoardSectionUUID(), 0, 0});
}

bool Board::loadAllRelatedEntitiesUsingBeatSheet(Story &story,
                                                 const std::shared_ptr<const BeatSheet> &sheet)
{
    // The layout lists change even when one of the reads below fails.
    setLayoutListsFromBeatSheet(sheet);
    // Read into new lists, then move them over the old ones: a record both
    // loads hold keeps its object and its one count.
    const QString uuid = boardUUID();
    RecordList<BoardEntity> onBoard;
    RecordList<BoardEntity> holding;
    RecordList<BoardLabel> labels;
    RecordList<BoardSequence> sequences;
    RecordList<BoardSequence> holdingSequences;
    RecordList<BoardFilterEntity> filters;
    // The chain stops at the first read that fails, and the lists after it stay empty.
    const bool read =
        BoardEntity::retainOnBoardBoardEntitiesForBoardUUIDIntoItems(story, uuid, onBoard)
        && BoardEntity::retainOffBoardBoardEntitiesForBoardUUIDIntoItems(story, uuid, holding)
        && BoardLabel::retainBoardLabelsForBoardUUIDIntoItems(story, uuid, labels)
        && BoardSequence::retainOnBoardBoardSequencesForBoardUUIDIntoItems(story, uuid, sequences)
        && BoardSequence::retainOffBoardBoardSequencesForBoardUUIDIntoItems(story, uuid,
                                                                            holdingSequences)
        && BoardFilterEntity::retainBoardFilterEntitiesForBoardUUIDIntoItems(story, uuid, filters);
    // The new lists replace the old ones whether or not all reads worked. After false the board
    // may hold a mixture of filled and empty lists, so the caller has to test the result.
    boardEntities = std::move(onBoard);
    blotboxEntities = std::move(holding);
    boardLabels = std::move(labels);
    boardSequences = std::move(sequences);
    blotboxSequences = std::move(holdingSequences);
    boardFilterEntities = std::move(filters);
    return read;
}

namespace {

// Appends to shown, under each header, the objects standing in its column
// that chosen(object) keeps.
template <class Header, class Chosen>
void appendUnderHeader(BoardShownItemList &shown, const std::shared_ptr<Header> &header,
                       const QString &columnUUID, const BoardObjectList &objects, Chosen chosen)
{
    // The header goes in first and unconditionally, so a column without objects still appears.
    shown.push_back(header);
    // Objects keep the order they have in the list, which is why the callers sort before they
    // fill. The whole list is scanned once for each header, and an object whose column matches no
    // header is not shown.
    for (const BoardObject &object : objects) {
        if (BoardObjects::beatBoardSectionUUID(object) == columnUUID && chosen(object))
            shown.push_back(BoardObjects::shownItem(object));
    }
}

template <class Chosen>
void fillBySections(const Board &board, BoardShownItemList &shown, const BoardObjectList &objects,
                    Chosen chosen)
{
    // The acts set the outer order, so sections come out act by act even if their own list is
    // ordered otherwise. A section whose act is not on the board gets no header.
    for (const auto &act : board.acts) {
        for (const auto &section : board.beatBoardSections) {
            if (section->actUUID() == act->actUUID())
                appendUnderHeader(shown, section, section->beatBoardSectionUUID(), objects, chosen);
        }
    }
}

template <class Chosen>
void fillByMemberStories(const Board &board, BoardShownItemList &shown,
                         const BoardObjectList &objects, Chosen chosen)
{
    for (const Board::References<Story> &members : board.storyGroupStories) {
        // On a series board the member story takes the place of the section: the same column field
        // of an object is compared with the story's key.
        for (const auto &member : members)
            appendUnderHeader(shown, member, member->storyUUID(), objects, chosen);
    }
}

bool isEntityOrSequence(const BoardObject &object)
{
    // Labels are the one kind left out of the holding-area lists.
    return !BoardObjects::label(object);
}

} // namespace

void Board::configureItemsToShowOnBoardForDisplayType(Story &story, int displayType,
                                                      BoardObjectList &objects,
                                                      bool ignoreFiltering)
{
    showItems.clear();
    // Sorts the caller's list in place, so the caller sees the new order too.
    BoardReadingOrder::sortBoardObjects(story, objects, false);
    const bool holdingArea = displayType == kHoldingAreaDisplayType;
    // Filters apply to the normal display alone: the holding area switches them off, and so does
    // the caller with ignoreFiltering.
    const bool filtering = !holdingArea && !ignoreFiltering;
    fillBySections(*this, showItems, objects, [&](const BoardObject &object) {
        if (const auto entity = BoardObjects::entity(object)) {
            // Entities in the holding area pass here without a look at the filters.
            if (holdingArea && entity->onBoardFlag() == 2)
                return true;
            // Any other entity must stand on the board itself; a card with flag 3, which is in a
            // sequence, is not listed on its own.
            if (entity->onBoardFlag() != 1)
                return false;
            // The filter is asked last, and only when filtering is on.
            return !filtering || BoardFilterEntity::showsBoardEntity(story, *this, *entity);
        }
        if (const auto sequence = BoardObjects::sequence(object))
            return holdingArea || (showSceneCardsFlag() == 1 && sequence->onBoardFlag() == 1);
        // What is neither entity nor sequence is a label, and follows its own show flag in every
        // display type.
        return showLabelsFlag() == 1;
    });
}

void Board::configureItemsToShowOnSeriesBoardForDisplayType(Story &story, int displayType,
                                                            BoardObjectList &objects,
                                                            bool ignoreFiltering)
{
    showItems.clear();
    // The last argument is the one difference in sorting from a beat sheet's board, which passes
    // false.
    BoardReadingOrder::sortBoardObjects(story, objects, true);
    const bool holdingArea = displayType == kHoldingAreaDisplayType;
    const bool filtering = !holdingArea && !ignoreFiltering;
    fillByMemberStories(*this, showItems, objects, [&](const BoardObject &object) {
        // The entity's onBoardFlag is not read here, so the caller's list decides which entities
        // come into question.
        if (const auto entity = BoardObjects::entity(object))
            return !filtering || BoardFilterEntity::showsBoardEntity(story, *this, *entity);
        // Sequences need just the scene card flag here, and in the holding area not even that.
        if (BoardObjects::sequence(object))
            return holdingArea || showSceneCardsFlag() == 1;
        return showLabelsFlag() == 1;
    });
}

void Board::configureItemsToShowInBlotboxUsingBoardEntityObjects(Story &story,
                                                                 BoardObjectList &objects)
{
    // Only the holding-area list is rebuilt; showItems stays as it is, so the two can be refreshed
    // independently.
    showBlotboxItems.clear();
    BoardReadingOrder::sortBoardObjects(story, objects, false);
    // Neither filters nor show flags play a part: every entity and sequence in the list appears
    // under its section.
    fillBySections(*this, showBlotboxItems, objects, isEntityOrSequence);
}

void Board::configureItemsToShowInSeriesBlotboxUsingBoardEntityObjects(Story &story,
                                                                       BoardObjectList &objects)
{
    showBlotboxItems.clear();
    BoardReadingOrder::sortBoardObjects(story, objects, false);
    // The same selection as above, placed under the member stories.
    fillByMemberStories(*this, showBlotboxItems, objects, isEntityOrSequence);
}
