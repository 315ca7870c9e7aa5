/*
 * Checks what adding a beat sheet to a story writes: the sheet, its beats, a board with columns,
 * one card per beat, optional starter cards, the last-selected setting and the undo text. Each
 * test starts from a new project, adds a sheet from a style, and reads the result back through
 * live-row queries or plain SQL counts. Sections and columns are read between configureBeatSheet
 * and cleanHouse on the sheet. Other cases cover a story that already has cards, a failure part
 * way, and a member story reached through the main one.
 */
#include "CreatedProject.h"
#include "RecordChecks.h"
#include "TableDump.h"

#include "core/Story.h"
#include "master/defaults/DefaultActsAndStyles.h"
#include "platform/StringTable.h"
#include "core/RecordQueries.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/project/Setting.h"
#include "records/scenes/SceneCard.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// This style has 15 sections spread over four acts, which is where the 15 beat cards and the board
// height of 217 * 4 + 10 = 878 expected below come from.
const char *const kMovieStyle = "6e9f73b6-fd37-4a4d-855f-ee00447148d3";
// Three set-up, two debate, four fun-and-games, four bad-guys and five finale cards.
constexpr int kStarterCards = 18;

// The count is checked with EXPECT, which does not stop the test, because ASSERT cannot be used in
// a function that returns a value. With no board the result is nullptr, for the caller to check;
// with several it is the first.
std::shared_ptr<Board> onlyBoardOf(Story &story, const QString &beatSheetUUID)
{
    const auto boards = liveRows<Board>(story, Board::Col::EntityUUID, beatSheetUUID);
    EXPECT_EQ(boards.size(), 1u);
    return boards.empty() ? nullptr : boards.front();
}

// The board's scene-card entity of a card; nullptr when it has none.
std::shared_ptr<BoardEntity> entityOf(Story &story, const Board &board, const QString &cardUUID)
{
    for (const std::shared_ptr<BoardEntity> &entity :
         liveRows<BoardEntity>(story, BoardEntity::Col::BoardUUID, board.uuid()))
        if (entity->entityUUID() == cardUUID)
            return entity;
    return nullptr;
}

// Columns that share an act key count once, so the result is the number of act bands on the board,
// not the number of columns.
int distinctActs(const master_defaults::StyleRow &style)
{
    QSet<QString> acts;
    for (const auto &column : style.boardSections)
        acts.insert(QString::fromLatin1(column.actKey));
    return int(acts.size());
}

} // namespace

TEST(BeatSheetAdding, AddsEachBuiltInStyleWithBeatsCardsAndABoard)
{
    for (const master_defaults::StyleRow &row : master_defaults::kMasterBeatSheetStyles) {
        SCOPED_TRACE(row.uuid);
        // A new project for each style keeps the table counts at the end of the loop body free of
        // rows from the style before.
        CreatedProject project;
        Story &story = project.story();
        QString undo;
        ChangeContext context = ChangeContext::undoOnly(&undo);
        const QString uuid = project.addBeatSheet(row.uuid, context);
        ASSERT_FALSE(uuid.isEmpty());
        const std::shared_ptr<BeatSheetStyle> style = project.style(row.uuid);

        const std::shared_ptr<BeatSheet> beatSheet = records<BeatSheet>(story).getForUUID(uuid);
        EXPECT_EQ(beatSheet->storyUUID(), story.storyUUID());
        EXPECT_EQ(beatSheet->title(), style->title());
        EXPECT_EQ(beatSheet->pageCount(), row.defaultPageCount);
        EXPECT_EQ(Setting::settingValueForKey(story, QStringLiteral("QMKLastSelectedBeatSheetUUID")), uuid);

        const std::shared_ptr<Board> board = onlyBoardOf(story, uuid);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->title(), style->title());
        EXPECT_EQ(board->boardWidth(), 7500);
        // Each distinct act adds 217 to the height, on top of a fixed 10: four acts give 878, and
        // a style with no acts gives 10.
        EXPECT_EQ(board->boardHeight(), 217 * distinctActs(row) + 10);
        EXPECT_EQ(board->activeBoardFlag(), 1);
        EXPECT_EQ(board->showSceneCardsFlag(), 1);
        EXPECT_EQ(board->zoomPercentage(), 1.0f);

        beatSheet->configureBeatSheet();
        RecordList<Beat> beats;
        Beat::retainBeatsForBeatSheetUUIDIntoItems(story, uuid, beats);
        // Has to hold before the loop, which uses one index for both the beats and the sheet's
        // sections and so relies on the two lists having the same length and order.
        ASSERT_EQ(beats.size(), row.sections.size());
        const QString colorCode = Setting::settingValueForKey(story, QStringLiteral("QMKBeatSceneCardColorCode"));
        EXPECT_FALSE(colorCode.isEmpty());
        for (size_t index = 0; index < beats.size(); ++index) {
            const std::shared_ptr<BeatSheetSection> section = beatSheet->beatSheetSections()[index];
            EXPECT_EQ(beats[index]->beatSheetSectionUUID(), section->uuid());
            // Starter cards carry no beat UUID, so this finds just the one card made for the beat.
            const auto cards = liveRows<SceneCard>(story, SceneCard::Col::BeatUUID, beats[index]->uuid());
            ASSERT_EQ(cards.size(), 1u);
            EXPECT_EQ(cards[0]->colorCode1UUID(), colorCode);
            EXPECT_EQ(cards[0]->sceneHeading(), localizedString(QStringLiteral("SCENEHEADING")));
            const std::shared_ptr<BoardEntity> entity = entityOf(story, *board, cards[0]->uuid());
            ASSERT_TRUE(entity);
            EXPECT_EQ(entity->onBoardFlag(), 1);
            EXPECT_EQ(entity->entityType(), 7);
            EXPECT_EQ(entity->width(), 250);
            EXPECT_EQ(entity->height(), 175);
            const std::shared_ptr<BeatBoardSection> column =
                beatSheet->beatBoardSectionForBeatSheetSectionUUID(section->uuid());
            // A section may have no column on the board. Its card's entity then carries an empty
            // column UUID, and there is no starting page to compare with.
            EXPECT_EQ(entity->beatBoardSectionUUID(), column ? column->uuid() : QString());
            if (column) {
                EXPECT_EQ(entity->pageNumber(), column->adjustedStartingPageNumber());
            }
        }
        // Hands back what retainBeatsForBeatSheetUUIDIntoItems put into the list, once the last
        // beat has been read.
        records<Beat>(story).release(beats, false);
        beatSheet->cleanHouse();

        // For the movie style this is 15 + 18 = 33 cards, each with an entity on the board, and 3
        // + 15 + 2 * 33 = 84 undo records.
        const int cards = int(row.sections.size()) + kStarterCards;
        EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblSceneCard")), cards);
        EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblBoardEntity WHERE "
                                               "OnBoardFlag = 1 AND EntityType = 7")),
                  cards);
        // One undo record per row written: the beat sheet, the setting, the
        // board, the beats, the cards and their entities.
        EXPECT_EQ(undo.count(QStringLiteral("<r|>")), 3 + int(row.sections.size()) + 2 * cards);
        // Undoing an add is a delete, hence the D; undo text for a deletion uses R instead. The
        // beat sheet's own record has to come first.
        EXPECT_TRUE(undo.startsWith(QStringLiteral("D<e|>23<e|>%1<r|>").arg(uuid)));
    }
}

TEST(BeatSheetAdding, PlacesCardsAndStarterCardsInTheirColumns)
{
    CreatedProject project;
    Story &story = project.story();
    ChangeContext none;
    const QString uuid = project.addBeatSheet(kMovieStyle, none);
    ASSERT_FALSE(uuid.isEmpty());
    const std::shared_ptr<Board> board = onlyBoardOf(story, uuid);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->boardHeight(), 878);

    // The opening-image card: page 1 in the first act's band, 4 points from the left.
    const auto cards = liveRows<SceneCard>(story, SceneCard::Col::StoryUUID, story.storyUUID());
    // Searches the list read just above, so it sees the cards as they were at that moment. The
    // whole description must match, and the first match wins.
    const auto cardWith = [&](const QString &description) -> std::shared_ptr<SceneCard> {
        for (const std::shared_ptr<SceneCard> &card : cards)
            if (card->description() == description)
                return card;
        return nullptr;
    };
    const std::shared_ptr<BeatSheet> beatSheet = records<BeatSheet>(story).getForUUID(uuid);
    beatSheet->configureBeatSheet();
    RecordList<Beat> beats;
    Beat::retainBeatsForBeatSheetUUIDIntoItems(story, uuid, beats);
    const std::shared_ptr<SceneCard> opening =
        liveRows<SceneCard>(story, SceneCard::Col::BeatUUID, beats.front()->uuid()).front();
    const std::shared_ptr<BoardEntity> openingEntity = entityOf(story, *board, opening->uuid());
    EXPECT_EQ(openingEntity->pageNumber(), 1);
    // Despite the name, positions are stored as fractions of the board's size rather than as 0 to
    // 100: 5 points down a board 878 high is about 0.0057.
    EXPECT_EQ(openingEntity->percentageTop(), 5.0f / 878.0f);
    EXPECT_EQ(openingEntity->percentageLeft(), 4.0f / 7500.0f);
    records<Beat>(story).release(beats, false);

    // The two debate cards at 1/3 and 2/3 of the debate column (pages 13-24):
    // four style pages a step, and four beat-sheet pages.
    const QString debate = beatSheet->beatSheetSections()[4]->title();
    // The section's title, a line break and the starter's own text make up the description, so the
    // lookup depends on both strings.
    const std::shared_ptr<SceneCard> home =
        cardWith(QStringLiteral("%1\n%2").arg(debate, localizedString(QStringLiteral("HOME"))));
    ASSERT_TRUE(home);
    // Starter cards belong to no beat and have no colour, unlike the beat cards, which carry the
    // colour code from the settings.
    EXPECT_TRUE(home->beatUUID().isEmpty());
    EXPECT_TRUE(home->colorCode1UUID().isEmpty());
    const std::shared_ptr<BoardEntity> homeEntity = entityOf(story, *board, home->uuid());
    // Column sort orders are not section indexes: the debate section has index 4, while its column
    // has sort order 6.
    EXPECT_EQ(homeEntity->beatBoardSectionUUID(),
              beatSheet->beatBoardSectionForSortOrder(6)->uuid());
    // The column covers 12 pages from page 13, so one third of the way in is 13 + 4 = 17. The card
    // at two thirds lands on 13 + 8 = 21.
    EXPECT_EQ(homeEntity->pageNumber(), 17);
    EXPECT_EQ(homeEntity->percentageLeft(), 4802.0f / 7500.0f);
    EXPECT_EQ(homeEntity->percentageTop(), 5.0f / 878.0f);
    const std::shared_ptr<SceneCard> work =
        cardWith(QStringLiteral("%1\n%2").arg(debate, localizedString(QStringLiteral("WORK"))));
    ASSERT_TRUE(work);
    EXPECT_EQ(entityOf(story, *board, work->uuid())->pageNumber(), 21);

    // Fun and games: four cards at 0 to 3/4 of column 10, described by the key's text alone.
    int funAndGames = 0;
    for (const std::shared_ptr<SceneCard> &card : cards) {
        // Compares the full text, so a card described by a title, a line break and a text, as the
        // debate pair is, gets passed over.
        if (card->description() != localizedString(QStringLiteral("FUNANDGAMES")))
            continue;
        ++funAndGames;
        EXPECT_EQ(entityOf(story, *board, card->uuid())->beatBoardSectionUUID(),
                  beatSheet->beatBoardSectionForSortOrder(10)->uuid());
    }
    EXPECT_EQ(funAndGames, 2);
    beatSheet->cleanHouse();
}

TEST(BeatSheetAdding, OneHourTVSpreadsItsStartersOverOtherColumnsAndPushesOverlaps)
{
    // The argument is the project type; 2 makes this a one-hour TV story, which places its
    // starters differently from the default project.
    CreatedProject project(2);
    Story &story = project.story();
    ChangeContext none;
    const QString uuid = project.addBeatSheet(kMovieStyle, none);
    ASSERT_FALSE(uuid.isEmpty());
    const std::shared_ptr<Board> board = onlyBoardOf(story, uuid);
    const std::shared_ptr<BeatSheet> beatSheet = records<BeatSheet>(story).getForUUID(uuid);
    beatSheet->configureBeatSheet();
    // Column 9 spans one style page: all four fun-and-games cards start on it,
    // each pushed 4 points right of the card placed before it (the B-story card first).
    const QString column9 = beatSheet->beatBoardSectionForSortOrder(9)->uuid();
    // Stored fractions are turned back into points, which is also why the gaps below are compared
    // with a small tolerance and not exactly.
    std::vector<float> lefts;
    for (const std::shared_ptr<BoardEntity> &entity :
         liveRows<BoardEntity>(story, BoardEntity::Col::BeatBoardSectionUUID, column9))
        lefts.push_back(entity->percentageLeft() * 7500.0f);
    // The query promises no left-to-right order, and the gaps mean something only between
    // neighbours.
    std::sort(lefts.begin(), lefts.end());
    ASSERT_EQ(lefts.size(), 5u);
    // A card is 250 wide and the push leaves 4 points free, so neighbouring left edges lie 254
    // apart. Five cards give four gaps to check.
    for (size_t index = 1; index < lefts.size(); ++index)
        EXPECT_NEAR(lefts[index] - lefts[index - 1], 254.0f, 0.01f);
    // Bad guys: four cards in column 11 and four in column 12 beside its own card.
    EXPECT_EQ(liveRows<BoardEntity>(story, BoardEntity::Col::BeatBoardSectionUUID,
                                    beatSheet->beatBoardSectionForSortOrder(11)->uuid()).size(),
              5u);
    EXPECT_EQ(liveRows<BoardEntity>(story, BoardEntity::Col::BeatBoardSectionUUID,
                                    beatSheet->beatBoardSectionForSortOrder(12)->uuid()).size(),
              5u);
    beatSheet->cleanHouse();
}

TEST(BeatSheetAdding, AStoryWithCardsGetsNoStartersAndItsFreeCardsInTheHoldingArea)
{
    CreatedProject project;
    Story &story = project.story();
    ChangeContext none;
    ASSERT_FALSE(project.addBeatSheet(kMovieStyle, none).isEmpty());
    // Taken after the first sheet is added: 15 beat cards plus 18 starters, so 33.
    const int cardsBefore = project.count(QStringLiteral("SELECT COUNT(*) FROM tblSceneCard"));

    const QString second = project.addBeatSheet("6e9f73b6-0002-4a4d-855f-ee00447148d3", none);
    ASSERT_FALSE(second.isEmpty());
    // Just the 15 new beat cards are added, giving 48. The story already has cards, so no second
    // set of starters is made.
    EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblSceneCard")), cardsBefore + 15);
    const std::shared_ptr<Board> board = onlyBoardOf(story, second);
    const std::shared_ptr<BeatSheet> beatSheet = records<BeatSheet>(story).getForUUID(second);
    beatSheet->configureBeatSheet();
    // Read before cleanHouse and kept as a string, because the entity loop needs it after the
    // sheet has been cleaned up.
    const QString firstColumn =
        beatSheet->beatBoardSectionForBeatSheetSectionUUID(beatSheet->beatSheetSections()[0]->uuid())
            ->uuid();
    beatSheet->cleanHouse();
    int holding = 0;
    for (const std::shared_ptr<BoardEntity> &entity :
         liveRows<BoardEntity>(story, BoardEntity::Col::BoardUUID, board->uuid())) {
        // Flag 1 marks a card placed on the board and 2 one in the holding area; the new sheet's
        // own beat cards are passed over here.
        if (entity->onBoardFlag() != 2)
            continue;
        ++holding;
        EXPECT_EQ(entity->beatBoardSectionUUID(), firstColumn);
        EXPECT_EQ(entity->width(), 250);
        // A held card must be free of any beat. This keeps the first sheet's 15 beat cards out of
        // the holding area.
        EXPECT_TRUE(records<SceneCard>(story).getForUUID(entity->entityUUID())->beatUUID().isEmpty());
    }
    // The first beat sheet's starter cards; its beat cards stay off the new board.
    EXPECT_EQ(holding, kStarterCards);

    // A style without sections: a board 10 high, no cards, and the free cards
    // held in no column.
    BeatSheetStyle empty;
    // The style is locked, so the lock cannot be what keeps starters away here; the cards already
    // in the story are.
    empty.setTitle(QStringLiteral("Empty"));
    empty.setLockedFlag(1);
    ASSERT_TRUE(empty.insertIntoDatabase(story, true, none));
    const QString third = BeatSheet::addBeatSheetToStory(story, story, empty, *project.master, none);
    ASSERT_FALSE(third.isEmpty());
    const std::shared_ptr<Board> emptyBoard = onlyBoardOf(story, third);
    EXPECT_EQ(emptyBoard->boardHeight(), 10);
    const auto held = liveRows<BoardEntity>(story, BoardEntity::Col::BoardUUID, emptyBoard->uuid());
    // By now the story has 48 cards, 30 of them bound to beats of the two earlier sheets, which
    // leaves the same 18 free ones to hold.
    EXPECT_EQ(int(held.size()), kStarterCards);
    for (const std::shared_ptr<BoardEntity> &entity : held)
        EXPECT_TRUE(entity->beatBoardSectionUUID().isEmpty());
}

TEST(BeatSheetAdding, StartersNeedALockedStyleAndASettingOfExactlyOne)
{
    {
        CreatedProject project;
        // The copy made in the story is an unlocked style with the same sections, so the 15 beat
        // cards still appear but the starters do not.
        const std::shared_ptr<BeatSheetStyle> unlocked =
            BeatSheetStyle::addBeatSheetStyleFromStyle(project.story(), *project.style(kMovieStyle));
        ASSERT_TRUE(unlocked);
        ChangeContext none;
        ASSERT_FALSE(BeatSheet::addBeatSheetToStory(project.story(), project.story(), *unlocked,
                                                    *project.master, none)
                         .isEmpty());
        EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblSceneCard")), 15);
    }
    // The setting is compared as text. The leading space in the first value shows this, since a
    // conversion to a number would skip it and read 1.
    for (const char *value : {" 1", "0", ""}) {
        CreatedProject project;
        // Must be saved before the sheet is added, as the add takes the setting into account. It
        // governs the five finale cards alone, so 15 + 18 - 5 = 28 cards remain.
        ASSERT_TRUE(project.master->saveMasterSettingValue(
            QString::fromLatin1(value), QStringLiteral("QMKOptionalSceneCardsFivePointFinale")));
        ChangeContext none;
        ASSERT_FALSE(project.addBeatSheet(kMovieStyle, none).isEmpty());
        EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblSceneCard")),
                  15 + kStarterCards - 5)
            << value;
    }
}

TEST(BeatSheetAdding, AFailurePartWayLeavesNothingBehindAndIsReported)
{
    CreatedProject project;
    Story &story = project.story();
    // The twelfth board entity cannot be written.
    ASSERT_TRUE(project.file->database().exec(QStringLiteral(
        "CREATE TRIGGER failing BEFORE INSERT ON tblBoardEntity "
        "WHEN (SELECT COUNT(*) FROM tblBoardEntity) >= 11 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    const QString before = tableDump(project.path());
    // Both texts start out filled, so the test can tell apart leaving them as they were, clearing
    // them and appending to them.
    QString undo = QStringLiteral("earlier<r|>");
    QString sharing = QStringLiteral("earlier");
    ChangeContext context = ChangeContext::undoOnly(&undo);
    context.collaborating = true;
    context.collaboratingData = &sharing;
    context.collaboratingDividerCode = QStringLiteral("|");
    // Has to exist before the add to catch the database's message, which is how the failure is
    // reported besides the empty UUID.
    LogCapture log;
    EXPECT_TRUE(project.addBeatSheet(kMovieStyle, context).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("disk full")));
    EXPECT_EQ(undo, QStringLiteral("earlier<r|>"));
    EXPECT_EQ(sharing, QStringLiteral("earlier"));
    const QString after = tableDump(project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
    EXPECT_TRUE(Setting::settingValueForKey(story, QStringLiteral("QMKLastSelectedBeatSheetUUID")).isEmpty());
    // Rolling back the file is not enough: records cached during the failed add would stand for
    // rows that do not exist.
    EXPECT_TRUE(story.cache(BeatSheetSection::staticTableInfo()).empty());
    EXPECT_TRUE(story.cache(SceneCard::staticTableInfo()).empty());
}

TEST(BeatSheetAdding, AMemberStoryGetsTheBeatSheetThroughTheProject)
{
    CreatedProject project;
    Story &main = project.story();
    // Used just to write the row with its group and project type 2. The story the test works with
    // is a separate object, loaded from that row by its primary key.
    Story row;
    row.setTitle(QStringLiteral("Episode 1"));
    row.setStoryGroupUUID(QStringLiteral("a group"));
    row.setProjectType(2);
    ChangeContext none;
    ASSERT_TRUE(row.insertIntoDatabase(project.file->database(), true, none));
    const std::shared_ptr<Story> member = Story::createWithPrimaryKey(row.storyUUID(), main);
    ASSERT_TRUE(member->loaded());
    // Comes before the add, which records the new sheet under the member's own last-selected
    // setting.
    ASSERT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, *member, false));

    // The first story is the one whose records are read and written, the second the one that will
    // own the sheet. For a project's main story both are the same object.
    const QString uuid = BeatSheet::addBeatSheetToStory(main, *member, *project.style(kMovieStyle),
                                                        *project.master, none);
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_EQ(records<BeatSheet>(main).getForUUID(uuid)->storyUUID(), member->storyUUID());
    // The setting is kept per story: the member's holds the new sheet, while the main story's
    // stays empty.
    EXPECT_EQ(Setting::getSettingForStoryUUID(main, QStringLiteral("QMKLastSelectedBeatSheetUUID"),
                                          member->storyUUID())
                  ->settingValue(),
              uuid);
    EXPECT_TRUE(Setting::settingValueForKey(main, QStringLiteral("QMKLastSelectedBeatSheetUUID")).isEmpty());
    // The member story is a one-hour TV story: its starters follow that layout.
    EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblSceneCard WHERE StoryUUID = '%1'")
                                .arg(member->storyUUID())),
              15 + kStarterCards + 4);
    EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblSceneCard WHERE StoryUUID = '%1'")
                                .arg(main.storyUUID())),
              0);
}
