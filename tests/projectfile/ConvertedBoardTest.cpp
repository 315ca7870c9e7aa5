#include "OldProjectFile.h"

#include "TestSupport.h"

#include "core/Database.h"
#include "master/MasterData.h"
#include "projectfile/ProjectConversion.h"

#include <gtest/gtest.h>

namespace {

// The movie style of the master file made over into two acts on a 20-page
// scale: act A holds "A1" (pages 1-3) and "A2" (4-10), act B "B1" (11-20).
const char *const kMovieStyle = R"(
DELETE FROM tblMasterBeatSheetSection
  WHERE MasterBeatSheetStyleUUID = '6e9f73b6-fd37-4a4d-855f-ee00447148d3';
DELETE FROM tblMasterBeatBoardSection
  WHERE MasterBeatSheetStyleUUID = '6e9f73b6-fd37-4a4d-855f-ee00447148d3';
INSERT INTO tblMasterBeatSheetSection (MasterBeatSheetSectionUUID, MasterBeatSheetStyleUUID,
  Title, StartingPageNumber, EndingPageNumber, SortOrder)
  VALUES ('whole', '6e9f73b6-fd37-4a4d-855f-ee00447148d3', 'Whole', 1, 20, 1);
INSERT INTO tblMasterAct (MasterActUUID, Title, SortOrder) VALUES ('act-a', 'A', 1),
  ('act-b', 'B', 2);
INSERT INTO tblMasterBeatBoardSection (MasterBeatBoardSectionUUID, MasterBeatSheetStyleUUID,
  Title, MasterActUUID, StartingPageNumber, EndingPageNumber, SortOrder,
  StartOfMasterBeatSheetSectionUUID) VALUES
  ('a1', '6e9f73b6-fd37-4a4d-855f-ee00447148d3', 'A1', 'act-a', 1, 3, 1, 'whole'),
  ('a2', '6e9f73b6-fd37-4a4d-855f-ee00447148d3', 'A2', 'act-a', 4, 10, 2, 'whole'),
  ('b1', '6e9f73b6-fd37-4a4d-855f-ee00447148d3', 'B1', 'act-b', 11, 20, 3, 'whole');
)";

// Old cards at fractions of an old board of 3008 x 1000 points.
const char *const kOldCards = R"(
INSERT INTO SceneCard (SceneCardID, Heading, PercentageHorizontal, PercentageVertical) VALUES
  (1, 'first act, first column', 0.2, 0.1),
  (2, 'first act, second column', 0.5, 0.25),
  (3, 'second act', 0.5, 0.75),
  (4, 'just above the second row', 0.1, 0.499),
  (5, 'below the board', 0.5, 1.2);
)";

QStringList rows(Database &database, const QString &sql)
{
    Statement statement(database, sql);
    EXPECT_TRUE(statement.isValid()) << qPrintable(sql);
    QStringList result;
    while (statement.stepRow())
        result << statement.columnText(0);
    return result;
}

} // namespace

// The converted board lays out the acts in rows and their board sections in
// columns at the old board's size, and each old card lands in the section and
// on the page under its old place.
TEST(ConvertedBoard, CardsLandInTheColumnAndPageUnderTheirOldPlace)
{
    TempFolder folder;
    const QString master = folder.path(QStringLiteral("master.qmkma"));
    ASSERT_TRUE(MasterData::open(master));
    {
        Database file;
        ASSERT_TRUE(file.open(master, Database::Mode::ReadWrite));
        ASSERT_TRUE(file.exec(QString::fromLatin1(kMovieStyle)));
    }
    ProjectConversion::Request request;
    request.oldPath = folder.path(QStringLiteral("Board.QMKSF"));
    request.path = folder.path(QStringLiteral("Board.qmkiv"));
    request.masterDataPath = master;
    request.projectType = 1;
    buildOldFile(request.oldPath,
                 QStringLiteral("INSERT INTO Screenplay (ScreenplayTitle, PageCount, BoardWidth, "
                                "BoardHeight) VALUES ('Board', 20, 3008, 1000)"),
                 kOldCards);
    const ProjectConversion::Result result = ProjectConversion::convert(request);
    ASSERT_TRUE(result.ok) << qPrintable(result.message);

    Database db;
    ASSERT_TRUE(db.open(request.path, Database::Mode::ReadOnly));
    // Two rows of 498 points from y = 4, the hit test 5 points above them;
    // act A's columns end at x = 903 and 3003, each a page every 299 points.
    EXPECT_EQ(rows(db, QStringLiteral(
                           "SELECT c.SceneHeading || ': ' || coalesce(s.Title, '-') || ' page ' || "
                           "e.PageNumber FROM tblBoardEntity e JOIN tblSceneCard c ON "
                           "c.SceneCardUUID = e.EntityUUID LEFT JOIN tblBeatBoardSection s ON "
                           "s.BeatBoardSectionUUID = e.BeatBoardSectionUUID ORDER BY c.rowid")),
              QStringList({"first act, first column: A1 page 2", "first act, second column: A2 page 6",
                           "second act: B1 page 16", "just above the second row: B1 page 11",
                           "below the board: - page 1"}));
}
