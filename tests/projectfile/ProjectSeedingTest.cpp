/*
 * Copies the lists of a small master file into a fresh project and checks the outcome through SQL
 * on the project's tables. Each database test builds its own SeedingFixture, so damage done in one
 * case does not reach the next. The progress callback doubles as a probe: its step numbers and
 * keys show the order of the lists and how far a failing run came. The last test needs no database
 * and checks only the progress geometry.
 */
#include "SmallMasterFile.h"

#include "core/ProjectFixture.h"
#include "core/SqliteQueryFunctions.h"
#include "master/MasterData.h"
#include "projectfile/ProjectSeeding.h"
#include "records/project/Genre.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A new project and the small master file, opened for reading as a worker does.
struct SeedingFixture {
    // Declared before master, whose initialiser asks it for the path. Members are destroyed in
    // reverse order, so the MasterData goes before the folder that holds its file.
    SmallMasterFile masterFile;
    std::unique_ptr<MasterData> master = MasterData::openForReading(masterFile.path());
    ProjectFixture project;
};

} // namespace

TEST(ProjectSeeding, CopiesEveryLiveMasterRowUnderItsKey)
{
    SeedingFixture seeding;
    ASSERT_TRUE(seeding.master);
    Story &story = *seeding.project.story;
    QStringList keys;
    ASSERT_TRUE(ProjectSeeding::storyDatabaseCopyDefaultsFromMasterData(
        story, *seeding.master, [&keys](int step, const QString &key) {
            // Compared before the key is appended, so step 1 must arrive while the list is still
            // empty; a skipped or repeated step shows at once.
            EXPECT_EQ(step, keys.size() + 1);
            keys.append(key);
        }));
    EXPECT_EQ(keys.size(), ProjectSeeding::kStepCount);
    EXPECT_EQ(keys.front(), QStringLiteral("COPYINGACTS"));
    EXPECT_EQ(keys[6], QStringLiteral("COPYINGENTITYFACTTOPICS"));
    EXPECT_EQ(keys.back(), QStringLiteral("COPYINGSEQUENCETYPES"));

    Database &file = seeding.project.database;
    for (const CopiedList &list : kCopiedLists) {
        SCOPED_TRACE(list.projectTable);
        const QString table = QString::fromLatin1(list.projectTable);
        // Only the master side is filtered to live rows. The project side is read whole, so a
        // copied "-deleted" row would turn up there as a third key and break the equality.
        const QStringList masterKeys =
            keysOf(seeding.master->database(), QString::fromLatin1(list.masterTable), true);
        EXPECT_EQ(masterKeys.size(), 2);
        EXPECT_EQ(keysOf(file, table), masterKeys);
        EXPECT_EQ(seeding.project.count(
                      QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag <> 0").arg(table)),
                  0);
        // Tables with a StoryUUID column must have both copied rows filed under the new project's
        // story; the others have no such check.
        if (list.hasStoryUUID) {
            EXPECT_EQ(SqliteQueryFunctions::integerScalarFromQuery(
                          QStringLiteral("SELECT count(*) FROM %1 WHERE StoryUUID = ?").arg(table),
                          {story.storyUUID()}, file),
                      2);
        }
    }
    // Seeding a new project leaves no trace in the change log.
    EXPECT_EQ(seeding.project.count(QStringLiteral("SELECT count(*) FROM tblDataChangeLog")), 0);
}

TEST(ProjectSeeding, CopiedBoardSectionsPointAtCopiedRows)
{
    SeedingFixture seeding;
    ASSERT_TRUE(ProjectSeeding::storyDatabaseCopyDefaultsFromMasterData(*seeding.project.story,
                                                                        *seeding.master));
    // Inner joins drop a section as soon as one of its three links finds no row. Both live
    // sections are counted only if act, style and start section were copied under the keys the
    // sections still hold.
    EXPECT_EQ(seeding.project.count(QStringLiteral(
                  "SELECT count(*) FROM tblBeatBoardSection b "
                  "JOIN tblAct a ON a.ActUUID = b.ActUUID "
                  "JOIN tblBeatSheetStyle s ON s.BeatSheetStyleUUID = b.BeatSheetStyleUUID "
                  "JOIN tblBeatSheetSection t ON t.BeatSheetSectionUUID = "
                  "b.StartOfBeatSheetSectionUUID")),
              2);
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral("SELECT SettingValue FROM tblSetting WHERE SettingKey = ?"),
                  {QStringLiteral("QMKDefaultBoardWidth")}, seeding.project.database),
              QStringLiteral("9000"));
}

// A list that cannot be read or written ends the seeding: the creation that
// runs it fails as a whole, and nothing after the failure is copied.
TEST(ProjectSeeding, StopsAtTheFirstListThatFails)
{
    struct Case {
        const char *name;
        // Runs once the master is open and before the copy starts. It returns void because
        // ASSERT_TRUE is used inside, and such a failure leaves only the lambda, not the test.
        std::function<void(SeedingFixture &)> plant;
        const char *logged;
    };
    const Case cases[] = {
        {"the list is missing",
         [](SeedingFixture &seeding) {
             seeding.masterFile.dropTable(QStringLiteral("tblMasterGenre"));
         },
         "the master data file has no tblMasterGenre"},
        {"the list cannot be read",
         [](SeedingFixture &seeding) {
             FileDamage::breakTable(seeding.masterFile.path(), QStringLiteral("tblMasterGenre"));
         },
         "Error: database disk image is malformed"},
        // The keys still read: a record of defaults must not stand in for a row.
        {"the rows cannot be loaded",
         [](SeedingFixture &seeding) {
             FileDamage::breakRows(seeding.masterFile.path(), QStringLiteral("tblMasterGenre"));
         },
         "Error: database disk image is malformed"},
        {"a row is refused",
         [](SeedingFixture &seeding) {
             // Takes a key that a master genre also has. Passing false to the insert keeps the key
             // set here, so copying the second genre meets the UNIQUE constraint.
             Genre clash;
             clash.setGenreUUID(QStringLiteral("tblMasterGenre-2"));
             ChangeContext none;
             ASSERT_TRUE(clash.insertIntoDatabase(*seeding.project.story, false, none));
         },
         "Error: UNIQUE constraint failed: tblGenre.GenreUUID"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SeedingFixture seeding;
        ASSERT_TRUE(seeding.master);
        c.plant(seeding);
        // Created after the plant, so that the lines looked at come from the seeding itself.
        LogCapture log;
        // The failing list is counted too: twelve lists that were copied, then the call for the
        // genres, makes 13.
        int steps = 0;
        EXPECT_FALSE(ProjectSeeding::storyDatabaseCopyDefaultsFromMasterData(
            *seeding.project.story, *seeding.master, [&steps](int, const QString &) { ++steps; }));
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logged)))
            << qPrintable(log.lines().join('\n'));
        EXPECT_EQ(steps, 13);       // the genres are the thirteenth list
        // Note types come right after the genres in the order, so an empty table shows that the
        // run ended there.
        EXPECT_EQ(seeding.project.count(QStringLiteral("SELECT count(*) FROM tblNoteType")), 0);

    }
}

TEST(ProjectSeeding, ProgressBarAndQuillPositions)
{
    // A full width of 380 over nineteen steps is 20 a step: step 1 gives 20, step 19 gives 380.
    // With a first argument of 10 the last step gives 10 + 380 = 390.
    for (int step = 1; step <= ProjectSeeding::kStepCount; ++step)
        EXPECT_DOUBLE_EQ(ProjectSeeding::progressBarWidth(0, 380, step), 20.0 * step) << step;
    EXPECT_DOUBLE_EQ(ProjectSeeding::progressBarWidth(10, 380, ProjectSeeding::kStepCount), 390.0);
    // After one step the bar is 20 wide and spans x from 12 to 32. The expected origin is negative
    // on both axes, so the position is not held at zero.
    const QRectF bar(12, 30, ProjectSeeding::progressBarWidth(0, 380, 1), 8);
    EXPECT_EQ(ProjectSeeding::quillOrigin(bar, QSizeF(50, 40)), QPointF(-5, -10));
}
