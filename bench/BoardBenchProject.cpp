/*
 * Builds the board benchmarks' project file and hands out its path and row keys. The first call to
 * path() constructs the one BenchProject, which creates the tables, stores a story, reloads it and
 * inserts the board's rows through it. Rows refer to each other only by UUID, so the same kind and
 * index passed to key() must be used wherever a row is named. Later calls return the same file,
 * including whatever earlier benchmarks wrote to it.
 */
#include "BoardBenchProject.h"

#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/board/Board.h"
#include "records/scenes/SceneCard.h"

#include <QTemporaryDir>

namespace BoardBenchProject {

namespace {

// These fixed ids cannot collide with key() results: their last groups contain letters, while
// key() writes only decimal digits there.
const QString kBoard = QStringLiteral("00000000-0000-0000-0000-0000000b0a7d");
const QString kStyleUUID = QStringLiteral("00000000-0000-0000-0000-00000005791e");
const QString kBeatSheet = QStringLiteral("00000000-0000-0000-0000-0000000b5ee7");


// A project file holding the board and its rows, made once per run.
class BenchProject
{
public:
    BenchProject()
    {
        m_path = m_dir.filePath(QStringLiteral("board.qmkiv"));
        Database database;
        database.open(m_path);
        StoryDatabaseTables::createTablesInDatabase(database);
        StoryDatabaseTables::updateTablesInDatabase(database);
        // The story row has to be in the file before createWithDatabase loads the story that the
        // other inserts go through.
        Story main;
        main.setTitle(QStringLiteral("Bench"));
        main.setDatabaseVersion(StoryDatabaseTables::kCurrentVersion);
        ChangeContext none;
        main.insertIntoDatabase(database, true, none);
        auto story = Story::createWithDatabase(database);
        // One transaction around all the inserts spares SQLite a commit to disk for every row.
        database.exec(QStringLiteral("BEGIN"));
        insertBeatSheet(*story);
        Board board;
        board.setBoardUUID(boardUUID());
        board.setEntityUUID(beatSheetUUID());
        board.setTitle(QStringLiteral("Main"));
        board.setBoardWidth(kBoardWidth);
        board.setBoardHeight(kBoardHeight);
        board.insertIntoDatabase(*story, false, none);
        // Cards fill a grid of 20 columns and 15 rows. Card 47 lands in column 7, row 2, so left
        // is 0.35 and top is 2/15. Cards 0 to 259 get on-board flag 1, cards 260 to 299 flag 2.
        for (int i = 0; i < kSceneCards; ++i) {
            BoardEntity card;
            card.setBoardEntityUUID(key("e0000000", i));
            card.setBoardUUID(boardUUID());
            card.setEntityType(7);
            card.setEntityUUID(key("5c000000", i));
            card.setOnBoardFlag(i < kOnBoard ? 1 : 2);
            card.setPercentageLeft(float(i % 20) / 20.0f);
            card.setPercentageTop(float(i / 20) / 15.0f);
            card.setWidth(250);
            card.setHeight(175);
            card.setDescription(QStringLiteral("Scene %1").arg(i));
            // Must match the section keys made in insertBeatSheet. The remainder cycles through
            // the eight sections, so card 47 goes to section 7.
            card.setBeatBoardSectionUUID(key("5e000000", i % (kActs * kSectionsPerAct)));
            card.setPageNumber(i / 3);
            card.insertIntoDatabase(*story, false, none);
            SceneCard scene;
            // The scene takes the card's entity UUID as its own key; this is what links the two
            // rows.
            scene.setSceneCardUUID(card.entityUUID());
            scene.setSceneHeading(QStringLiteral("INT. ROOM %1 - DAY").arg(i));
            scene.setDescription(QStringLiteral("Scene %1 turns on a choice the hero cannot take back.").arg(i));
            scene.insertIntoDatabase(*story, false, none);
        }
        for (int i = 0; i < kSequences; ++i) {
            BoardSequence sequence;
            sequence.setBoardSequenceUUID(key("5e900000", i));
            sequence.setBoardUUID(boardUUID());
            sequence.setTitle(QStringLiteral("Sequence %1").arg(i));
            // Every fourth sequence, starting with 0, gets flag 2: five of the 20.
            sequence.setOnBoardFlag(i % 4 == 0 ? 2 : 1);
            sequence.setPercentageLeft(0.5f);
            sequence.setPercentageTop(float(i) / 20.0f);
            sequence.setWidth(250);
            sequence.setHeight(175);
            sequence.insertIntoDatabase(*story, false, none);
        }
        for (int i = 0; i < kLabels; ++i) {
            BoardLabel label;
            label.setBoardLabelUUID(key("1abe1000", i));
            label.setBoardUUID(boardUUID());
            label.setDescription(QStringLiteral("Label %1").arg(i));
            // Labels spread from left 0 to 29/30 in steps of one thirtieth.
            label.setPercentageLeft(float(i) / 30.0f);
            label.setWidth(250);
            label.setHeight(60);
            label.insertIntoDatabase(*story, false, none);
        }
        for (int i = 0; i < kFilters; ++i) {
            BoardFilterEntity filter;
            filter.setBoardFilterEntityUUID(key("f0000000", i));
            filter.setBoardUUID(boardUUID());
            // Types cycle through 1 to 7; filter 9 gets type 3.
            filter.setEntityType(1 + i % 7);
            filter.setEntityUUID(key("0b000000", i));
            filter.insertIntoDatabase(*story, false, none);
        }
        database.exec(QStringLiteral("COMMIT"));
        // Objects and prepared statements go before the close, because SQLite does not fully close
        // a connection that still has unfinalized statements. The story goes too, since it was
        // created on this database.
        story->removeAllObjects();
        story->finalizeAllStoryStatements();
        story.reset();
        database.close();
    }
    QString path() const { return m_path; }

private:
    // The board's beat sheet at its style's page count: four acts of two board
    // sections each.
    static void insertBeatSheet(Story &story)
    {
        ChangeContext none;
        // 4 acts × 2 sections × 10 pages = 80, used both as the end of the single beat and as the
        // sheet's page count.
        const qint64 lastPage = kActs * kSectionsPerAct * kPagesPerSection;
        BeatSheetStyle style;
        style.setBeatSheetStyleUUID(kStyleUUID);
        style.insertIntoDatabase(story, false, none);
        BeatSheetSection beat;
        beat.setBeatSheetSectionUUID(key("5ec00000", 0));
        beat.setBeatSheetStyleUUID(kStyleUUID);
        beat.setStartingPageNumber(1);
        beat.setEndingPageNumber(lastPage);
        beat.insertIntoDatabase(story, false, none);
        for (int a = 0; a < kActs; ++a) {
            Act act;
            act.setActUUID(key("ac000000", a));
            act.setSortOrder(a + 1);
            act.insertIntoDatabase(story, false, none);
            for (int s = 0; s < kSectionsPerAct; ++s) {
                // Numbers sections across all acts, so page ranges join without gaps or overlaps.
                // Act 2, section 1 gives index 5, pages 51 to 60 and sort order 6; the last index,
                // 7, ends on page 80.
                const int index = a * kSectionsPerAct + s;
                BeatBoardSection section;
                section.setBeatBoardSectionUUID(key("5e000000", index));
                section.setBeatSheetStyleUUID(kStyleUUID);
                section.setActUUID(act.actUUID());
                section.setStartingPageNumber(index * kPagesPerSection + 1);
                section.setEndingPageNumber((index + 1) * kPagesPerSection);
                section.setSortOrder(index + 1);
                section.insertIntoDatabase(story, false, none);
            }
        }
        BeatSheet sheet;
        sheet.setBeatSheetUUID(beatSheetUUID());
        sheet.setBeatSheetStyleUUID(kStyleUUID);
        sheet.setPageCount(lastPage);
        sheet.insertIntoDatabase(story, false, none);
    }

    // Removes the folder and the project file when destroyed, so the path is valid only while this
    // object lives.
    QTemporaryDir m_dir;
    QString m_path;
};


} // namespace

QString boardUUID()
{
    return kBoard;
}

QString beatSheetUUID()
{
    return kBeatSheet;
}

QString key(const char *kind, int i)
{
    // Pads i with zeros to 12 decimal digits: key("5e000000", 7) gives
    // 5e000000-0000-0000-0000-000000000007. The kind must have eight characters for the result to
    // have the shape of a UUID.
    return QStringLiteral("%1-0000-0000-0000-%2").arg(QLatin1String(kind)).arg(i, 12, 10, QLatin1Char('0'));
}

QString path()
{
    // A function-local static puts off the building until first use and keeps the temporary folder
    // until the process exits. Calling path() before measuring keeps that cost out of the timings.
    static BenchProject shared;
    return shared.path();
}

} // namespace BoardBenchProject
