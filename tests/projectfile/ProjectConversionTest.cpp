/*
 * Converts small project files of the old layout and checks, by SQL on the new file, what became
 * of each old row. The fixture makes a master file and the paths; a test then builds the old file,
 * passes a request to the conversion and reads the outcome through two small query helpers. Keys
 * that a test cannot know beforehand are compared or joined inside the SQL, so the expected rows
 * show 1, 0 or a readable title instead. The converting tests share one set of old rows, so a
 * change to those rows shifts expectations in several tests. The last two tests need no files and
 * check the path and card placement functions alone.
 */
#include "OldProjectFile.h"
#include "SmallMasterFile.h"

#include "core/Database.h"
#include "core/SqliteQueryFunctions.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "projectfile/ProjectConversion.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <optional>

namespace {

// The rows of the old file: several per table, with empty texts, NULLs,
// references to rows that are not there and gaps where rows were deleted.
const char *const kOldRows = R"(
INSERT INTO Logline VALUES (3, 'A thief steals back his past.', 1), (7, NULL, 0);
INSERT INTO Beat VALUES (1, 1, 'Opening'), (2, 2, NULL), (4, 999, 'Lost beat');
INSERT INTO Character (CharacterID, CharacterName, Age, Notes, NeedsFixing1, NeedsFixing1Notes,
  NeedsFixing3Notes) VALUES (5, 'Mara', '34', 'Left-handed', 'Flaw', 'Too proud', 'Lies');
INSERT INTO Character (CharacterID, CharacterName, Notes) VALUES (9, 'Ode', 'Quiet'),
  (11, '', NULL);
INSERT INTO SceneLocation VALUES (2, 'Harbour', 'Wet', 'Smells of fish'), (6, 'Attic', NULL, '');
INSERT INTO ColorCode VALUES (4, 'Red', 10, 20, 30, 40), (8, '', 0, 0, 0, 0);
INSERT INTO SceneCard (SceneCardID, Heading, Description, ColorLegend1ID, ColorLegend3ID,
  BeatCardNumber, PercentageHorizontal, PercentageVertical, EmotionalChange, Conflict,
  SceneLocationID, EmotionalChangeType, StartDateTime, EndDateTime) VALUES
  (10, 'INT. HARBOUR', 'The deal', 4, 0, 1, 0.0, 0.0, '+', 'Money', 2, 1,
   '2011-03-04 05:06:07', '0001-01-01 00:00:00'),
  (12, '', NULL, 0, 8, 999, 0.99, 1.2, NULL, NULL, 77, 0, '', NULL),
  (13, 'EXT. ROOF', 'Chase', 0, 0, 2, 0.5, 0.3, '', '', 0, 2, NULL, NULL);
INSERT INTO ScriptElement VALUES (1, 'Scene Heading'), (2, 'Action'), (3, 'DDR-Dialogue');
INSERT INTO ScriptPart VALUES (1, 10, 3, 3, 'Pay me.'), (2, 10, 1, 1, 'INT. HARBOUR - NIGHT'),
  (3, 10, 2, 2, ''), (4, 13, 1, 42, 'They run.');
INSERT INTO SceneCardCharacter VALUES (20, 10, 5, 'Bargains'), (21, 13, 404, NULL),
  (23, 999, 9, 'Gone');
INSERT INTO ScenePayoff VALUES (30, 'The money burns', 13), (31, '', 0);
INSERT INTO SceneSetup VALUES (40, 'The money', 30, 10), (41, 'Unpaid', 0, 999);
INSERT INTO StickyNote VALUES (50, 'Idea', 'unused', 1, 2, 0.25, 0.5, 200, 100, 3, 'Twist'),
  (52, NULL, NULL, 0, 0, 0, 0, 0, 0, 10, NULL);
INSERT INTO GreenlightChecklistQuestion VALUES (1, 1, '3'), (2, 2, ''), (3, 5, '12 yes');
INSERT INTO AttachedObject (AttachedObjectID, Title, Description, ObjectType, FileName,
  PercentageHorizontal, PercentageVertical, SizeHeight, SizeWidth, Color, TextDescription,
  Thumbnail, AttachedObject) VALUES
  (60, 'Map', 'unused', 1, 'map.png', 0.1, 0.2, 148, 311, 2, 'Harbour map', X'', X'01020300ff'),
  (61, 'Photo', NULL, 2, NULL, 0, 0, 0, 0, 5, NULL, X'aabb', NULL);
INSERT INTO SceneLocationObject VALUES (70, 2, 60, 'On the wall', 1), (71, 55, 61, NULL, 0);
INSERT INTO SceneCardObject VALUES (80, 13, 61, 'Evidence', 0);
)";

// Makes the one Screenplay row, with the two values that tests vary. The genre goes between single
// quotes as it stands, so it must not contain a quote itself. Columns left out of the list are
// NULL in the old file.
QString screenplay(const QString &genre, qint64 windowState)
{
    // The splitter distances 25, 50, 75 and 100 come out as 0.25, 0.5, 0.75 and 1.0 in the new
    // file, and the four distinct window and notes sizes would expose swapped columns.
    return QStringLiteral(
               "INSERT INTO Screenplay (ScreenplayTitle, PageCount, Genre, CreateDate, "
               "BoardWidth, BoardHeight, WindowState, LogLineSplitterDistance, "
               "GeneralNotesSplitterDistance, BeatsSplitterDistance, BoardSplitterDistance, "
               "ParentWindowHeight, ParentWindowWidth, GeneralNotesHeight, GeneralNotesWidth) "
               "VALUES ('Old Title', 110, '%1', '2010-01-02 03:04:05', 3000, 1000, %2, "
               "25, 50, 75, 100, 700, 900, 300, 400)")
        .arg(genre)
        .arg(windowState);
}

// The rows of a query on the new file, each as its values joined by "|".
QStringList rows(Database &database, const QString &sql)
{
    // The SQL comes with its values already filled in by the caller, so nothing is bound here.
    Statement statement(database, sql);
    // This has to be an EXPECT, because an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(statement.isValid()) << qPrintable(sql);
    QStringList result;
    while (statement.stepRow()) {
        QStringList values;
        // NULL is spelled out so that it differs from empty text: "1|NULL|" means a NULL second
        // column and an empty third one.
        for (int column = 0; column < statement.columnCount(); ++column)
            values << (statement.columnIsNull(column) ? QStringLiteral("NULL")
                                                      : statement.columnText(column));
        // A value that contains a bar itself, such as a colour held as "10|20|30|255", is not
        // escaped and simply looks like several columns in the expected text.
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

// Rows compared as one text, one row a line, so that failures read plainly.
std::string joined(const QStringList &rows)
{
    return rows.join(QLatin1Char('\n')).toStdString();
}
// Braces do not shield commas from the preprocessor, so an expected list with several entries
// would split into several macro arguments; the variadic part puts it together again. The commas
// of the first argument are shielded by the parentheses of the rows call.
#define EXPECT_ROWS(actual, ...) EXPECT_EQ(joined(actual), joined(QStringList(__VA_ARGS__)))

// Reads a single value as text, which is why counts are compared with strings such as "3" instead
// of numbers.
QString value(Database &database, const QString &sql)
{
    return SqliteQueryFunctions::stringScalarFromQuery(sql, {}, database);
}

// GoogleTest makes a new fixture object for each test, so no test sees the files of another.
// Within one test the paths stay the same, and loops have to clear or overwrite files themselves.
class ProjectConversionTest : public ::testing::Test
{
protected:
    // A fatal failure in here keeps the test body from running, so the tests can rely on a master
    // file and a genre title being there.
    void SetUp() override
    {
        ASSERT_TRUE(MasterData::open(masterPath()));   // a master file with the default lists
        Database master;
        ASSERT_TRUE(master.open(masterPath(), Database::Mode::ReadOnly));
        // The title is read from the master file instead of being written into the test, so it
        // keeps matching whatever genre list the master holds. Ordering by rowid makes the choice
        // repeatable.
        m_genreTitle = value(master, QStringLiteral("SELECT Title FROM tblMasterGenre "
                                                    "WHERE DeletedFlag = 0 ORDER BY rowid LIMIT 1"));
        // An empty title would make the checks for a matched and an unmatched genre say nothing.
        ASSERT_FALSE(m_genreTitle.isEmpty());
    }

    // The three files lie side by side in one folder. The base name Heist matters beyond the path:
    // it is the story title expected when the old file has no Screenplay table.
    QString masterPath() const { return m_folder.path(QStringLiteral("master.qmkma")); }
    QString oldPath() const { return m_folder.path(QStringLiteral("Heist.QMKSF")); }
    QString newPath() const { return m_folder.path(QStringLiteral("Heist.qmkiv")); }

    // Leaves replaceExisting at its default, under which a file at the new path makes the
    // conversion refuse. Type 1 leads to writing style 1 in the new file; the novel test passes 3
    // and gets style 2.
    ProjectConversion::Request request(qint64 projectType = 1) const
    {
        ProjectConversion::Request request;
        request.oldPath = oldPath();
        request.path = newPath();
        request.masterDataPath = masterPath();
        request.projectType = projectType;
        return request;
    }

    // Nothing of a failed conversion is left in the folder.
    void expectNothingLeft() const
    {
        // The trailing wildcard also catches files named after the target with something appended,
        // while the old file's extension does not match the pattern.
        const QStringList left =
            QDir(m_folder.root()).entryList({QStringLiteral("Heist.qmkiv*")}, QDir::Files);
        EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(QLatin1Char(' ')));
    }

    TempFolder m_folder;
    // The title as the master file spells it. Upper-cased it matches a genre in the conversion;
    // passed unchanged it must match none, which needs a title that is not already in capitals.
    QString m_genreTitle;
};

// Follows the shared rows through the whole conversion, table by table. The checks run in the
// order of the new file's contents and reuse keys fetched earlier, such as those of the story and
// the beat sheet.
TEST_F(ProjectConversionTest, ConvertsEveryOldTableAsMapped)
{
    // The genre is given in capitals because only that form finds its genre. A window state of 0
    // has too few digits to be used, so the flags 101111 are expected in its place.
    buildOldFile(oldPath(), screenplay(m_genreTitle.toUpper(), 0), kOldRows);
    // Taken before the conversion so that any write to the old file, even one that leaves its rows
    // alone, shows up as a difference.
    const QByteArray oldBytes = fileBytes(oldPath());
    const ProjectConversion::Result result = ProjectConversion::convert(request());
    // Fatal, since every later check reads the file that this call makes.
    ASSERT_TRUE(result.ok) << qPrintable(result.message);
    EXPECT_EQ(result.path, newPath());
    EXPECT_EQ(fileBytes(oldPath()), oldBytes);

    Database db;
    ASSERT_TRUE(db.open(newPath(), Database::Mode::ReadOnly));
    // Later queries compare a row's StoryUUID with this key in SQL and print 1 for a match, which
    // keeps the key itself out of the expected text.
    const QString story = value(db, QStringLiteral("SELECT StoryUUID FROM tblStory"));

    // The story: title, genre by upper-case title, window flags of "101111",
    // splitters as fractions; the page count and board size go to the beat
    // sheet and its board.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT s.Title, g.Title, ParentWindowState, SectionInFullView, "
                           "TitleSectionShowing, BeatSectionShowing, BlotboxSectionShowing, "
                           "GeneralNotesSectionShowing, LoglineSplitterPercentage, "
                           "GeneralNotesSplitterPercentage, BeatsSplitterPercentage, "
                           "BoardSplitterPercentage, ParentWindowHeight, ParentWindowWidth, "
                           "GeneralNotesHeight, GeneralNotesWidth, ProjectType, WritingStyle "
                           "FROM tblStory s LEFT JOIN tblGenre g ON g.GenreUUID = s.GenreUUID")),
              QStringList{QStringLiteral("Old Title|%1|1|0|1|1|1|1|0.25|0.5|0.75|1.0|700|900|300|400|1|1")
                              .arg(m_genreTitle)});
    // Only the presence of a creation time is checked here, not its value.
    EXPECT_FALSE(value(db, QStringLiteral("SELECT CreatedUTCDateTime FROM tblStory")).isEmpty());
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT SettingValue FROM tblSetting "
                                      "WHERE SettingKey = 'QMKGeneralNotesLayout'")),
              QStringList{QStringLiteral("2")});

    // Loglines keep their old IDs as keys.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT LoglineUUID, StoryUUID = '%1', Logline, "
                                      "CurrentLoglineFlag FROM tblLogline ORDER BY 1")
                           .arg(story)),
              (QStringList{QStringLiteral("3|1|A thief steals back his past.|1"),
                           QStringLiteral("7|1||0")}));

    // One beat sheet of the movie style, selected; beats find their section by
    // sort order, and a beat of no section keeps neither section nor text.
    const QString beatSheet = value(db, QStringLiteral("SELECT BeatSheetUUID FROM tblBeatSheet"));
    // The 110 is the PageCount of the old Screenplay row, which now belongs to the beat sheet.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT BeatSheetStyleUUID, PageCount FROM tblBeatSheet")),
              QStringList{QStringLiteral("6e9f73b6-fd37-4a4d-855f-ee00447148d3|110")});
    // The setting must hold the key of the one beat sheet just read, not merely some value.
    EXPECT_EQ(value(db, QStringLiteral("SELECT SettingValue FROM tblSetting "
                                       "WHERE SettingKey = 'QMKLastSelectedBeatSheetUUID'")),
              beatSheet);
    // The LEFT JOIN keeps a beat whose section is not found. Beat 4 has number 999, so it appears
    // with a NULL section and its text "Lost beat" is gone, while beat 2 keeps its section and
    // turns its NULL description into empty text.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT b.BeatSheetUUID = '%1', s.SortOrder, b.Description FROM tblBeat b "
                           "LEFT JOIN tblBeatSheetSection s ON s.BeatSheetSectionUUID = "
                           "b.BeatSheetSectionUUID ORDER BY b.rowid")
                           .arg(beatSheet)),
              (QStringList{QStringLiteral("1|1|Opening"), QStringLiteral("1|2|"),
                           QStringLiteral("1|NULL|")}));

    // Characters of the first character type, their notes under two types
    // made once, numbered per character.
    const QString firstType = value(
        db, QStringLiteral("SELECT CharacterTypeUUID FROM tblCharacterType WHERE DeletedFlag = 0 "
                           "ORDER BY SortOrder LIMIT 1"));
    // Rowid order follows the old IDs 5, 9 and 11. The character with an empty name is converted
    // too, and a NULL age or flaw reads as empty text.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT CharacterName, Age, NeedsFixing1, "
                                      "CharacterTypeUUID = '%1' FROM tblCharacter ORDER BY rowid")
                           .arg(firstType)),
              (QStringList{QStringLiteral("Mara|34|Flaw|1"), QStringLiteral("Ode|||1"),
                           QStringLiteral("|||1")}));
    // A note from one of the NeedsFixing columns starts with a localized heading, then a line
    // break, then the old text. The two-argument form of arg fills both places in one pass, so a
    // percent sign in the inserted text is not taken for a placeholder.
    const QString label = QStringLiteral("%1\n%2");
    // Mara's notes show that the sort order counts the notes made, not the old columns: the
    // general note is 1, the first flaw 2, and the third flaw 3 because the empty second one takes
    // no number. That third note exists although NeedsFixing3 itself is NULL. Ode starts again at
    // 1, and the nameless character with NULL notes does not appear.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT c.CharacterName, t.Title, t.EntityType, n.SortOrder, n.Note "
                           "FROM tblEntityNote n JOIN tblEntityNoteType t ON "
                           "t.EntityNoteTypeUUID = n.EntityNoteTypeUUID JOIN tblCharacter c ON "
                           "c.CharacterUUID = n.EntityUUID WHERE n.EntityType = 1 ORDER BY n.rowid")),
              (QStringList{
                  QStringLiteral("Mara|%1|1|1|Left-handed")
                      .arg(localizedString(QStringLiteral("CONVERTEDNOTETYPE"))),
                  QStringLiteral("Mara|%1|1|2|%2")
                      .arg(localizedString(QStringLiteral("NEEDSFIXINGNOTETYPE")),
                           label.arg(localizedString(QStringLiteral("FIRSTTHING")),
                                     QStringLiteral("Too proud"))),
                  QStringLiteral("Mara|%1|1|3|%2")
                      .arg(localizedString(QStringLiteral("NEEDSFIXINGNOTETYPE")),
                           label.arg(localizedString(QStringLiteral("THIRDTHING")),
                                     QStringLiteral("Lies"))),
                  QStringLiteral("Ode|%1|1|1|Quiet")
                      .arg(localizedString(QStringLiteral("CONVERTEDNOTETYPE")))}));
    // Mara, Ode and the harbour each have a general note, yet there are two types of this title:
    // one serves each kind of entity, not each note.
    EXPECT_EQ(value(db, QStringLiteral("SELECT count(*) FROM tblEntityNoteType WHERE Title = '%1'")
                            .arg(localizedString(QStringLiteral("CONVERTEDNOTETYPE")))),
              QStringLiteral("2"));

    // Locations numbered in row order; a location's notes get a type of
    // their own.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT l.Title, l.Description, l.SortOrder, n.Note, t.EntityType "
                           "FROM tblSceneLocation l LEFT JOIN tblEntityNote n ON n.EntityUUID = "
                           "l.SceneLocationUUID LEFT JOIN tblEntityNoteType t ON "
                           "t.EntityNoteTypeUUID = n.EntityNoteTypeUUID ORDER BY l.rowid")),
              (QStringList{QStringLiteral("Harbour|Wet|1|Smells of fish|2"),
                           QStringLiteral("Attic||2|NULL|NULL")}));

    // The board of the beat sheet at the old size.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT EntityUUID = '%1', BoardView, BoardWidth, "
                                      "BoardHeight, ActiveBoardFlag, ZoomPercentage FROM tblBoard")
                           .arg(beatSheet)),
              QStringList{QStringLiteral("1|1|3000|1000|1|1.0")});

    // Scene cards: beat by section sort order, location by the map, colour
    // codes by kept keys, held dates; each on the board with its script.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT c.SceneHeading, c.Description, s.SortOrder, l.Title, "
                           "c.ColorCode1UUID, c.ColorCode3UUID, c.EmotionalChangeType, "
                           "c.EmotionalChange, c.Conflict, c.StartDateTime, c.EndDateTime "
                           "FROM tblSceneCard c LEFT JOIN tblBeat b ON b.BeatUUID = c.BeatUUID "
                           "LEFT JOIN tblBeatSheetSection s ON s.BeatSheetSectionUUID = "
                           "b.BeatSheetSectionUUID LEFT JOIN tblSceneLocation l ON "
                           "l.SceneLocationUUID = c.SceneLocationUUID ORDER BY c.rowid")),
              (QStringList{
                  QStringLiteral("INT. HARBOUR|The deal|1|Harbour|4||1|+|Money|2011-03-04 05:06:07|"
                                 "0001-01-01 00:00:00"),
                  QStringLiteral("||NULL|NULL||8|0|||0001-01-01 00:00:00|0001-01-01 00:00:00"),
                  QStringLiteral("EXT. ROOF|Chase|2|NULL|||2|||0001-01-01 00:00:00|"
                                 "0001-01-01 00:00:00")}));
    // In the rows above, a NULL location title could also come from a stored key that leads
    // nowhere. This count rules that out: old location 77 has no row, and the card that names it
    // must not keep a key for it.
    EXPECT_EQ(value(db, QStringLiteral("SELECT count(*) FROM tblSceneCard WHERE SceneLocationUUID <> ''")),
              QStringLiteral("1"));
    // Cards at 0 move 5 points in, cards near the right edge are pulled back,
    // and a card below every act row gets no section and page 1.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT c.SceneHeading, e.EntityType, e.Width, e.Height, e.OnBoardFlag, "
                           "round(e.PercentageLeft * 3000), round(e.PercentageTop * 1000, 1), "
                           "e.BeatBoardSectionUUID <> '', e.PageNumber > 0, "
                           "e.BoardUUID = b.BoardUUID FROM tblBoardEntity e JOIN tblSceneCard c "
                           "ON c.SceneCardUUID = e.EntityUUID JOIN tblBoard b ORDER BY c.rowid")),
              (QStringList{QStringLiteral("INT. HARBOUR|7|250|175|1|5.0|5.0|1|1|1"),
                           QStringLiteral("|7|250|175|1|2742.0|1200.0|0|1|1"),
                           QStringLiteral("EXT. ROOF|7|250|175|1|1500.0|300.0|1|1|1")}));
    // The rows above only check that page numbers are positive. Here the one card without a
    // section, at 1.2 of the board's height, is pinned to page 1.
    EXPECT_EQ(value(db, QStringLiteral("SELECT PageNumber FROM tblBoardEntity "
                                       "WHERE BeatBoardSectionUUID = ''")),
              QStringLiteral("1"));
    // Script parts with empty text are dropped and the rest numbered again: the harbour card had
    // parts 1, 2 and 3, the second is empty, so "Pay me." moves from 3 to 2. Element type 42 has
    // no row in ScriptElement and becomes style 2. The card without parts still gets an active
    // version, which the LEFT JOIN shows with NULL paragraph columns.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT c.SceneHeading, v.ActiveFlag, v.Title, p.SortOrder, "
                           "p.ParagraphStyle, p.ParagraphText FROM tblScriptVersion v JOIN "
                           "tblSceneCard c ON c.SceneCardUUID = v.SceneCardUUID LEFT JOIN "
                           "tblScriptVersionParagraph p ON p.ScriptVersionUUID = "
                           "v.ScriptVersionUUID ORDER BY c.rowid, p.SortOrder")),
              (QStringList{
                  QStringLiteral("INT. HARBOUR|1|%1|1|1|INT. HARBOUR - NIGHT")
                      .arg(localizedString(QStringLiteral("INITIALSCRIPTVERSION"))),
                  QStringLiteral("INT. HARBOUR|1|%1|2|31|Pay me.")
                      .arg(localizedString(QStringLiteral("INITIALSCRIPTVERSION"))),
                  QStringLiteral("|1|%1|NULL|NULL|NULL")
                      .arg(localizedString(QStringLiteral("INITIALSCRIPTVERSION"))),
                  QStringLiteral("EXT. ROOF|1|%1|1|2|They run.")
                      .arg(localizedString(QStringLiteral("INITIALSCRIPTVERSION")))}));

    // Scene card characters keep their keys; missing references stay empty.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT m.SceneCardCharacterUUID, c.SceneHeading, ch.CharacterName, "
                           "m.CharacterUUID = '', m.SceneCardUUID = '', m.Description FROM "
                           "tblSceneCardCharacter m LEFT JOIN tblSceneCard c ON c.SceneCardUUID = "
                           "m.SceneCardUUID LEFT JOIN tblCharacter ch ON ch.CharacterUUID = "
                           "m.CharacterUUID ORDER BY 1")),
              (QStringList{QStringLiteral("20|INT. HARBOUR|Mara|0|0|Bargains"),
                           QStringLiteral("21|EXT. ROOF|NULL|1|0|"),
                           QStringLiteral("23|NULL|Ode|0|1|Gone")}));

    // The old colour codes replace the seeded ones; alpha is always opaque.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT ColorCodeUUID, StoryUUID = '%1', Title, FillColor, "
                                      "SortOrder FROM tblColorCode ORDER BY 1")
                           .arg(story)),
              (QStringList{QStringLiteral("4|1|Red|10|20|30|255|0"),
                           QStringLiteral("8|1||0|0|0|255|0")}));

    // Set-ups and pay-offs keep their keys and link to the board card of
    // their scene card when there is one.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT SetupUUID, Title, Description, PayoffUUID, SortOrder "
                                      "FROM tblSetup ORDER BY 1")),
              (QStringList{QStringLiteral("40|%1|The money|30|1")
                               .arg(localizedString(QStringLiteral("CONVERTEDSETUP"))),
                           QStringLiteral("41|%1|Unpaid||2")
                               .arg(localizedString(QStringLiteral("CONVERTEDSETUP")))}));
    // Pay-off 31 has no text and scene card 0, and is still converted, with an empty description
    // and the next sort order.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT PayoffUUID, Title, Description, SortOrder "
                                      "FROM tblPayoff ORDER BY 1")),
              (QStringList{QStringLiteral("30|%1|The money burns|1")
                               .arg(localizedString(QStringLiteral("CONVERTEDPAYOFF"))),
                           QStringLiteral("31|%1||2")
                               .arg(localizedString(QStringLiteral("CONVERTEDPAYOFF")))}));
    // One query serves set-ups and pay-offs: the first placeholder is the key column, the second
    // the link table. It goes through the board card to the scene card, because the links point at
    // the board entity and not at the scene card itself.
    const char *linked = "SELECT l.%1, c.SceneHeading FROM %2 l JOIN tblBoardEntity e ON "
                         "e.BoardEntityUUID = l.BoardEntityUUID JOIN tblSceneCard c ON "
                         "c.SceneCardUUID = e.EntityUUID";
    // Set-up 40 belongs to old scene card 10, so its link has to end at that card's heading.
    EXPECT_ROWS(rows(db, QString::fromLatin1(linked).arg(QStringLiteral("SetupUUID"),
                                                       QStringLiteral("tblBoardEntitySetup"))),
              QStringList{QStringLiteral("40|INT. HARBOUR")});
    // Pay-off 30 belongs to old scene card 13. Set-up 40 refers to this pay-off but sits on
    // another card, so a link made through the wrong ID would show here.
    EXPECT_ROWS(rows(db, QString::fromLatin1(linked).arg(QStringLiteral("PayoffUUID"),
                                                       QStringLiteral("tblBoardEntityPayoff"))),
              QStringList{QStringLiteral("30|EXT. ROOF")});
    // The inner joins above would hide a link that leads to no board card. Counting the table
    // directly proves that set-up 41, whose scene card 999 does not exist, got no link at all.
    EXPECT_EQ(value(db, QStringLiteral("SELECT count(*) FROM tblBoardEntitySetup")),
              QStringLiteral("1"));

    // Ten note and attachment types "1" to "10" in place of the seeded ones.
    for (const char *table : {"tblNoteType", "tblAttachmentType"}) {
        // Skipping three characters drops "tbl" from the table name, so tblNoteType gives the key
        // column NoteTypeUUID. The keys are texts, and "10" would sort before "2", so the order
        // has to come from SortOrder.
        const QStringList types =
            rows(db, QStringLiteral("SELECT %1UUID, FillColor, TextColor, SortOrder FROM %2 "
                                    "ORDER BY SortOrder")
                         .arg(QString::fromLatin1(table + 3), QString::fromLatin1(table)));
        // Fatal because front and back must not be called on an empty list. The count also shows
        // that no seeded types are left beside the ten.
        ASSERT_EQ(types.size(), 10) << table;
        // Both colours are stored as red, green, blue and alpha joined by bars: key 1, fill
        // 240|230|140|255, text 0|0|0|255, sort order 1.
        EXPECT_EQ(types.front(), QStringLiteral("1|240|230|140|255|0|0|0|255|1")) << table;
        // The key equals the old colour number, which is how the sticky note of colour 10 finds
        // this last type.
        EXPECT_EQ(types.back(), QStringLiteral("10|255|140|0|255|0|0|0|255|10")) << table;
    }

    // Notes keep their keys and take the note type of their colour.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT NoteUUID, NoteTypeUUID, Title, Note, PercentageLeft, "
                                      "PercentageTop, Width, Height, FixedLayoutSortOrder "
                                      "FROM tblNote ORDER BY 1")),
              (QStringList{QStringLiteral("50|3|Idea|Twist|0.25|0.5|200|100|1"),
                           QStringLiteral("52|10|||0.0|0.0|0|0|2")}));

    // Checklist answers read as their leading integer.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT QuestionNumber, Answer, StoryUUID = '%1' FROM "
                                      "tblGreenlightChecklistQuestion ORDER BY 1")
                           .arg(story)),
              (QStringList{QStringLiteral("1|3|1"), QStringLiteral("2|0|1"),
                           QStringLiteral("5|12|1")}));

    // Attachments keep their keys; an empty thumbnail is not stored.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT AttachmentUUID, AttachmentTypeUUID, Title, Description, "
                           "ObjectType, FileName, Width, Height, FixedLayoutSortOrder, "
                           "hex(Thumbnail), hex(AttachmentObject), Thumbnail IS NULL, "
                           "AttachmentObject IS NULL FROM tblAttachment ORDER BY 1")),
              (QStringList{QStringLiteral("60|2|Map|Harbour map|1|map.png|311|148|1||01020300FF|1|0"),
                           QStringLiteral("61|5|Photo||2||0|0|2|AABB||0|1")}));

    // Three entity attachment types, made even for a kind without rows, and
    // the links of the old rows.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT Title, EntityType, SortOrder, FillColor FROM "
                                      "tblEntityAttachmentType WHERE Title IN ('%1', '%2', '%3') "
                                      "ORDER BY SortOrder")
                           .arg(localizedString(QStringLiteral("CONVERTEDCHARACTEROBJECT")),
                                localizedString(QStringLiteral("CONVERTEDLOCATIONOBJECT")),
                                localizedString(QStringLiteral("CONVERTEDSCENEOBJECT")))),
              (QStringList{QStringLiteral("%1|1|1|255|255|255|255")
                               .arg(localizedString(QStringLiteral("CONVERTEDCHARACTEROBJECT"))),
                           QStringLiteral("%1|2|2|255|255|255|255")
                               .arg(localizedString(QStringLiteral("CONVERTEDLOCATIONOBJECT"))),
                           QStringLiteral("%1|7|3|255|255|255|255")
                               .arg(localizedString(QStringLiteral("CONVERTEDSCENEOBJECT")))}));
    // Each kind of object has its own numbering that runs across its entities: the two location
    // links are 1 and 2 though they name different locations, and the scene card link starts at 1
    // again. Old location 55 does not exist, so its link is kept with no entity, and coalesce
    // prints "-" for it.
    EXPECT_ROWS(rows(db, QStringLiteral(
                           "SELECT a.EntityType, t.EntityType, a.AttachmentUUID, a.Description, "
                           "a.PrimaryImageFlag, a.SortOrder, coalesce(l.Title, c.SceneHeading, "
                           "'-') FROM tblEntityAttachment a JOIN tblEntityAttachmentType t ON "
                           "t.EntityAttachmentTypeUUID = a.EntityAttachmentTypeUUID LEFT JOIN "
                           "tblSceneLocation l ON l.SceneLocationUUID = a.EntityUUID LEFT JOIN "
                           "tblSceneCard c ON c.SceneCardUUID = a.EntityUUID ORDER BY a.rowid")),
              (QStringList{QStringLiteral("2|2|60|On the wall|1|1|Harbour"),
                           QStringLiteral("2|2|61||0|2|-"),
                           QStringLiteral("7|7|61|Evidence|0|1|EXT. ROOF")}));
}

// A window state of more than five digits uses its first six; a genre text
// that is not in upper case matches no genre; a novel's paragraphs are prose.
TEST_F(ProjectConversionTest, NovelWithLongWindowStateAndUnmatchedGenre)
{
    // Both arguments differ from the first test: the title as the master spells it, and a window
    // state of seven digits.
    buildOldFile(oldPath(), screenplay(m_genreTitle, 1234567), kOldRows);
    const ProjectConversion::Result result = ProjectConversion::convert(request(3));
    ASSERT_TRUE(result.ok) << qPrintable(result.message);
    Database db;
    ASSERT_TRUE(db.open(newPath(), Database::Mode::ReadOnly));
    // The digits 1 to 6 land in the six window columns in order and the 7 is dropped. The last
    // column is 0 because the stored genre key is not that of the title; a NULL key would have
    // printed NULL instead.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT ParentWindowState, SectionInFullView, "
                                      "TitleSectionShowing, BeatSectionShowing, "
                                      "BlotboxSectionShowing, GeneralNotesSectionShowing, "
                                      "WritingStyle, GenreUUID IN (SELECT GenreUUID FROM tblGenre "
                                      "WHERE Title = '%1') FROM tblStory")
                           .arg(m_genreTitle)),
              QStringList{QStringLiteral("1|2|3|4|5|6|2|0")});
    // A novel gets another beat sheet style than the one expected for type 1.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT BeatSheetStyleUUID FROM tblBeatSheet")),
              QStringList{QStringLiteral("6e9f73b6-0001-4a4d-855f-ee00447148d3")});
    // DISTINCT reduces the result to one row only if all paragraphs share a style, so headings and
    // dialogue alike have to become style 100 here.
    EXPECT_ROWS(rows(db, QStringLiteral("SELECT DISTINCT ParagraphStyle FROM tblScriptVersionParagraph")),
              QStringList{QStringLiteral("100")});
}

// Files that are not previous-version projects are refused, and nothing is
// made.
TEST_F(ProjectConversionTest, RefusesUnreadableOldFiles)
{
    // Pairs a name for the failure trace with a step that puts one kind of unusable file, or none,
    // at the path it is given.
    struct Case {
        const char *name;
        std::function<void(const QString &path)> make;
    };
    // The cases fail at different depths: nothing to open, a file that is no SQLite database, and
    // a database with all its tables of which one is damaged. The last differs from a table that
    // is absent, which the conversion tolerates.
    const Case cases[] = {
        {"missing", [](const QString &) {}},
        {"not a database",
         [](const QString &path) { writeFile(path, QByteArray(4096, 'x')); }},
        {"damaged table",
         [this](const QString &path) {
             buildOldFile(path, screenplay(m_genreTitle, 0), kOldRows);
             FileDamage::breakTable(path, QStringLiteral("SceneCard"));
         }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // The first case needs the path to be empty, and the last builds a database there, which
        // must not start from the previous case's bytes.
        QFile::remove(oldPath());
        each.make(oldPath());
        const ProjectConversion::Result result = ProjectConversion::convert(request());
        EXPECT_FALSE(result.ok);
        // Only the start of the message is fixed, so the text after it may differ with the cause.
        EXPECT_TRUE(result.message.startsWith(
            localizedString(QStringLiteral("PROJECT_FILE_NOT_CONVERTED"))))
            << qPrintable(result.message);
        // The check is inside the loop so that a leftover is reported for the case that made it.
        expectNothingLeft();
    }
}

// An old file that lacks a table or column converts all the rest: each step
// whose table or column is not there converts nothing of that table.
TEST_F(ProjectConversionTest, ConvertsAroundMissingTablesAndColumns)
{
    // A query on the new file that yields one value, and that value as text.
    struct Expected {
        const char *query;
        QString value;
    };
    // Each case starts from the complete old file and takes away one table or column, so a
    // difference in the result comes from that change alone.
    struct Case {
        const char *name;
        const char *change;             // made to the old file
        std::vector<Expected> expected; // on the new file
        // Null where the log is not checked for the case.
        const char *logged;             // SQLite's message, for the main tables
    };
    // Losing one column loses its whole table, and the effect spreads: without EndDateTime there
    // are no scene cards, hence no board cards or scripts, while both set-ups stay without links
    // and the three scene card characters keep an empty scene card key. Thumbnail is the
    // exception: without it the attachments are still converted and only the thumbnail is NULL.
    // Without Screenplay the title falls back to the file name and the board is 0x0, yet all three
    // cards are placed on it.
    const Case cases[] = {
        {"no sticky notes",
         "DROP TABLE StickyNote",
         {{"SELECT count(*) FROM tblNote", "0"}, {"SELECT count(*) FROM tblSceneCard", "3"}},
         nullptr},
        {"scene cards without their end time",
         "ALTER TABLE SceneCard DROP COLUMN EndDateTime",
         {{"SELECT count(*) FROM tblSceneCard", "0"},
          {"SELECT count(*) FROM tblBoardEntity", "0"},
          {"SELECT count(*) FROM tblScriptVersion", "0"},
          {"SELECT count(*) FROM tblSetup", "2"},
          {"SELECT count(*) FROM tblBoardEntitySetup", "0"},
          {"SELECT count(*) FROM tblSceneCardCharacter WHERE SceneCardUUID = ''", "3"}},
         "no such column: EndDateTime"},
        {"no screenplay",
         "DROP TABLE Screenplay",
         {{"SELECT Title FROM tblStory", "Heist"},
          {"SELECT PageCount FROM tblBeatSheet", "0"},
          {"SELECT BoardWidth || 'x' || BoardHeight FROM tblBoard", "0x0"},
          {"SELECT count(*) FROM tblBoardEntity", "3"}},
         "no such table: Screenplay"},
        {"no script elements",
         "DROP TABLE ScriptElement",
         {{"SELECT count(*) FROM tblScriptVersion", "3"},
          {"SELECT count(*) FROM tblScriptVersionParagraph", "0"}},
         nullptr},
        {"attachments without thumbnails",
         "ALTER TABLE AttachedObject DROP COLUMN Thumbnail",
         {{"SELECT group_concat(AttachmentUUID || ':' || (Thumbnail IS NULL) || ':' "
           "|| hex(AttachmentObject)) FROM (SELECT * FROM tblAttachment ORDER BY 1)",
           "60:1:01020300FF,61:1:"}},
         nullptr},
        {"no character objects",
         "DROP TABLE CharacterObject",
         {{"SELECT count(*) FROM tblEntityAttachment", "3"},
          {"SELECT Title FROM tblEntityAttachmentType WHERE EntityType = 1 ORDER BY rowid DESC "
           "LIMIT 1",
           localizedString(QStringLiteral("CONVERTEDCHARACTEROBJECT"))}},
         nullptr},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // The old file must go because its tables cannot be created twice.
        QFile::remove(oldPath());
        // The new file must go because the request does not ask for replacement, and the
        // conversion would refuse to write over the previous case's result.
        QFile::remove(newPath());
        buildOldFile(oldPath(), screenplay(m_genreTitle, 0), kOldRows);
        {
            // The inner block ends this connection's life before the conversion opens the same
            // file.
            Database old;
            ASSERT_TRUE(old.open(oldPath(), Database::Mode::ReadWrite));
            ASSERT_TRUE(old.exec(QString::fromLatin1(each.change)));
        }
        // Set up after the old file has been built and changed, just before the call whose
        // messages are to be checked.
        LogCapture log;
        const ProjectConversion::Result result = ProjectConversion::convert(request());
        ASSERT_TRUE(result.ok) << qPrintable(result.message);
        if (each.logged) {
            EXPECT_TRUE(log.contains(QString::fromLatin1(each.logged)));
        }
        Database db;
        ASSERT_TRUE(db.open(newPath(), Database::Mode::ReadOnly));
        // Checked for all cases: the Logline table is not touched by any of the changes, so its
        // two rows must come through each time.
        EXPECT_EQ(value(db, QStringLiteral("SELECT count(*) FROM tblLogline")), QStringLiteral("2"));
        for (const Expected &expected : each.expected) {
            EXPECT_EQ(value(db, QString::fromLatin1(expected.query)), expected.value)
                << expected.query;
        }
    }
}

// A file at the new path stays as it is unless the caller asks for it to be
// replaced.
TEST_F(ProjectConversionTest, ReplacesAnExistingFileOnlyWhenAsked)
{
    // A convertible old file, so that the refusal below can only come from the file at the new
    // path.
    buildOldFile(oldPath(), screenplay(m_genreTitle, 0), kOldRows);
    // The content need not be a project, since the test only compares whether these bytes survive.
    writeFile(newPath(), QByteArrayLiteral("an edited project"));

    const ProjectConversion::Result refused = ProjectConversion::convert(request());
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(
        localizedString(QStringLiteral("PROJECT_CONVERSION_TARGET_EXISTS"))));
    // Refusing is not enough by itself; the existing file has to be unchanged as well.
    EXPECT_EQ(fileBytes(newPath()), QByteArrayLiteral("an edited project"));

    // The same request with this one flag changed, which shows that the flag alone decides.
    ProjectConversion::Request replacing = request();
    replacing.replaceExisting = true;
    ASSERT_TRUE(ProjectConversion::convert(replacing).ok);
    Database db;
    ASSERT_TRUE(db.open(newPath(), Database::Mode::ReadOnly));
    // Three scene cards prove that a converted project has taken the place of the earlier bytes.
    EXPECT_EQ(value(db, QStringLiteral("SELECT count(*) FROM tblSceneCard")), QStringLiteral("3"));

    // The old file cannot be its own target.
    ProjectConversion::Request onItself = replacing;
    // Based on the request that allows replacement, so the refusal cannot be the one for an
    // existing target; it has to come from both paths being the same file.
    onItself.path = oldPath();
    EXPECT_FALSE(ProjectConversion::convert(onItself).ok);
}

// A row the new file refuses part way fails the whole conversion: nothing new
// is left, and a file at the new path is kept.
TEST_F(ProjectConversionTest, FailurePartWayLeavesNothing)
{
    // The old file is sound; the failure comes from the new database, through the trigger
    // installed below.
    buildOldFile(oldPath(), screenplay(m_genreTitle, 0), kOldRows);
    const QByteArray oldBytes = fileBytes(oldPath());
    // The pass without a file comes first, as the second one leaves a file at the new path. It
    // also relies on the first failure having left nothing behind.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing file" : "no file there");
        if (existing)
            writeFile(newPath(), QByteArrayLiteral("kept"));
        ProjectConversion::Request failing = request();
        // Set in both passes, so that the conversion gets past the check for an existing file and
        // fails at the insert instead.
        failing.replaceExisting = true;
        // The callback gets the new database once its tables exist and before the old rows go in.
        // The trigger lets set-up 40 through and aborts on 41, so the failure comes after many
        // tables, and part of this one, have been filled.
        failing.schemaCreated = [](Database &database) {
            database.exec(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON tblSetup "
                "WHEN NEW.SetupUUID = '41' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        };
        LogCapture log;
        const ProjectConversion::Result result = ProjectConversion::convert(failing);
        EXPECT_FALSE(result.ok);
        // The message for the user names the table, while SQLite's own text, "disk full" from the
        // trigger, is looked for in the log.
        EXPECT_TRUE(result.message.contains(QStringLiteral("tblSetup"))) << qPrintable(result.message);
        EXPECT_TRUE(log.contains(QStringLiteral("disk full")));
        // With no file there, the bytes read back are expected to be empty; with one, they must be
        // those written before the attempt, even though replacement was allowed.
        EXPECT_EQ(fileBytes(newPath()), existing ? QByteArrayLiteral("kept") : QByteArray());
        // Looks for an unfinished work file under a name containing ".partial", with or without a
        // further suffix, beside the target.
        EXPECT_EQ(QDir(m_folder.root()).entryList({QStringLiteral("*.partial*")}, QDir::Files),
                  QStringList());
    }
    // Compared once after both failed attempts, so neither may have altered the old file.
    EXPECT_EQ(fileBytes(oldPath()), oldBytes);
}

// Runs the conversion off the main thread and waits for it by running the event loop here. The
// callbacks write to locals of this test, so those are declared before the call and the test stays
// in the loop until the result arrives or time runs out.
TEST_F(ProjectConversionTest, RunsInTheBackgroundAndReportsOnTheMainThread)
{
    buildOldFile(oldPath(), screenplay(m_genreTitle, 0), kOldRows);
    // A QObject belongs to the thread that creates it, here the test's own, and is given to the
    // conversion as the receiver of the callbacks.
    QObject receiver;
    QStringList steps;
    // Empty until the final callback has run, which makes it the wait loop's condition as well.
    std::optional<ProjectConversion::Result> result;
    ASSERT_TRUE(ProjectConversion::convertInBackground(
        request(), &receiver,
        [&steps](const ProjectConversion::Progress &step) {
            // Checked at each step, because a progress handler that updates a window must run on
            // the application's main thread.
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            steps << step.labelKey;
        },
        [&result](const ProjectConversion::Result &done) { result = done; }));
    // Sixty seconds bound the wait, so a conversion that does not finish fails the test instead of
    // hanging it.
    const QDeadlineTimer deadline(60000);
    // Calls queued for this thread are delivered only while its events are processed; merely
    // sleeping here would leave the result empty. Each round spends about 20 milliseconds at most.
    while (!result && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Fatal, since the next line reads the value, which is undefined for an empty optional.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << qPrintable(result->message);
    // Pins the first and the last step; for the scene cards in between only their presence is
    // checked, so intermediate steps may be added or moved.
    EXPECT_EQ(steps.front(), QStringLiteral("CREATINGPROJECTFILE"));
    EXPECT_EQ(steps.back(), QStringLiteral("CONVERTINGATTACHMENTS"));
    EXPECT_TRUE(steps.contains(QStringLiteral("CONVERTINGSCENECARDS")));
}

TEST(ProjectConversionPaths, OldExtensionAndNewPath)
{
    // The mixed case shows that the extension is compared without regard to case.
    EXPECT_TRUE(ProjectConversion::isOldProjectPath(QStringLiteral("/a/Heist.QmKsF")));
    EXPECT_FALSE(ProjectConversion::isOldProjectPath(QStringLiteral("/a/Heist.qmkiv")));
    // The dot in the folder name b.c shows that only the extension of the file name is exchanged.
    // The new extension is in lower case whatever the case of the old one.
    EXPECT_EQ(ProjectConversion::newPathForOldPath(QStringLiteral("/a/b.c/Heist.QMKSF")),
              QStringLiteral("/a/b.c/Heist.qmkiv"));
}

// Where old cards land on the converted board, in board points.
TEST(ProjectConversionPlacement, CardsStayOnTheBoard)
{
    // Input is a board size and the card's old fractions; expected are the new fractions and the
    // whole points they come to on that board.
    struct Case {
        qint64 width, height;
        double horizontal, vertical;
        qint64 x, y;
        float left, top;
    };
    // On a 3000 by 1000 board a card at 0 moves to 5 points, the fractions 5/3000 and 5/1000. At
    // 0.99 it would start at 2970, and with the converted card width of 250 end at 3220, so it is
    // pulled back to 2742. With a size of 0 the fractions come back unchanged, so the 5 point
    // shift does not apply either.
    const Case cases[] = {
        {3000, 1000, 0.0, 0.0, 5, 5, float(5.0 / 3000), float(5.0 / 1000)},
        {3000, 1000, 0.99, 0.5, 2742, 500, 2742.0f / 3000.0f, 0.5f},
        {3000, 1000, 0.5, 1.2, 1500, 1200, 0.5f, 1.2f},         // below every row: kept
        {0, 0, 0.3, 0.0, 0, 0, 0.3f, 0.0f},                     // no size: nothing divides by 0
    };
    for (const Case &each : cases) {
        const ProjectConversion::CardPlace place = ProjectConversion::cardPlaceOnConvertedBoard(
            each.width, each.height, each.horizontal, each.vertical);
        // Compared as floats with a small tolerance, because the fractions are rounded to float
        // precision.
        EXPECT_FLOAT_EQ(place.left, each.left) << each.horizontal;
        EXPECT_FLOAT_EQ(place.top, each.top) << each.vertical;
        // Turning the product back into points cuts off the fraction, so a value just under 5
        // would give 4. The exact comparison makes sure that float rounding does not lose a point.
        EXPECT_EQ(qint64(float(each.width) * place.left), each.x) << each.horizontal;
        EXPECT_EQ(qint64(float(each.height) * place.top), each.y) << each.vertical;
    }
}

} // namespace
