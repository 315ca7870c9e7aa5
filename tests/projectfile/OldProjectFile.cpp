/*
 * Builds a database in the old project layout for the conversion tests. The schema text goes in
 * first, then the caller's rows, then the single Screenplay row, and the connection is closed
 * before the function returns, so a test can damage, alter or convert a finished file. The tables
 * carry no foreign keys, which lets the rows point at scene cards, characters or locations that do
 * not exist. The schema must keep the column order that the INSERT statements without a column
 * list rely on.
 */
#include "OldProjectFile.h"

#include "core/Database.h"

#include <gtest/gtest.h>

// The tables of a previous-version project file, with the columns the
// conversion reads.
const char *const kOldSchema = R"(
CREATE TABLE Screenplay (ScreenplayID INTEGER PRIMARY KEY, ScreenplayTitle TEXT,
  ScreenplayGUID TEXT, PageCount INTEGER, GeneralNotes TEXT, Genre TEXT, CreateDate TEXT,
  ProgressStage INTEGER, OwnerFirstName TEXT, OwnerLastName TEXT, ReturnDestination TEXT,
  BoardWidth INTEGER, BoardHeight INTEGER, WindowState INTEGER, BoardZoomFactor INTEGER,
  LogLineSplitterDistance INTEGER, GeneralNotesSplitterDistance INTEGER,
  BeatsSplitterDistance INTEGER, BoardSplitterDistance INTEGER, ParentWindowHeight INTEGER,
  ParentWindowWidth INTEGER, GeneralNotesHeight INTEGER, GeneralNotesWidth INTEGER,
  BoardView INTEGER, BigSceneView INTEGER, BigSceneSceneCardID INTEGER,
  BoardListSortMethod INTEGER, BoardListFilterColorID INTEGER,
  BoardListFilterCharacterID INTEGER, BoardListFilterLocationID INTEGER,
  StandardFontSetting TEXT, R3X5IncludeNotes INTEGER, R3X5IncludeCharacters INTEGER,
  R4x6IncludeNotes INTEGER, R4x6IncludeCharacters INTEGER, A3x5IncludeNotes INTEGER,
  A3x5IncludeCharacters INTEGER, ABCIncludeNotes INTEGER, ABCIncludeCharacters INTEGER,
  GreenlightChecklistPercentageHorizontal REAL, GreenlightChecklistPercentageVertical REAL,
  BeatSectionShowing INTEGER, BeatSectionCharacterID INTEGER, BeatSectionLocationID INTEGER);
CREATE TABLE Logline (LoglineID INTEGER PRIMARY KEY, Logline TEXT, CurrentLoglineFlag INTEGER);
CREATE TABLE Beat (BeatID INTEGER PRIMARY KEY, BeatNumber INTEGER, Description TEXT);
CREATE TABLE Character (CharacterID INTEGER PRIMARY KEY, CharacterName TEXT, Age TEXT,
  Gender TEXT, Description TEXT, Wants TEXT, Needs TEXT, Notes TEXT,
  NeedsFixing1 TEXT, NeedsFixing1Notes TEXT, NeedsFixing2 TEXT, NeedsFixing2Notes TEXT,
  NeedsFixing3 TEXT, NeedsFixing3Notes TEXT, NeedsFixing4 TEXT, NeedsFixing4Notes TEXT,
  NeedsFixing5 TEXT, NeedsFixing5Notes TEXT, NeedsFixing6 TEXT, NeedsFixing6Notes TEXT);
CREATE TABLE SceneLocation (SceneLocationID INTEGER PRIMARY KEY, Location TEXT,
  Description TEXT, Notes TEXT);
CREATE TABLE SceneCard (SceneCardID INTEGER PRIMARY KEY, Heading TEXT, Description TEXT,
  SortOrder INTEGER, CurrentBeatSection INTEGER, ColorLegend1ID INTEGER,
  ColorLegend2ID INTEGER, ColorLegend3ID INTEGER, ColorLegend4ID INTEGER,
  ColorLegend5ID INTEGER, ColorLegend6ID INTEGER, BeatCardNumber INTEGER,
  PercentageHorizontal REAL, PercentageVertical REAL, PageNumber INTEGER, Notes TEXT,
  EmotionalChange TEXT, Conflict TEXT, PositionLeft INTEGER, PositionTop INTEGER,
  OnBoard INTEGER, ScreenplayID INTEGER, SceneLocationID INTEGER,
  EmotionalChangeType INTEGER, StartDateTime TEXT, EndDateTime TEXT, SceneNumber INTEGER,
  Script TEXT);
CREATE TABLE ScriptElement (ScriptElementID INTEGER PRIMARY KEY, ElementType TEXT);
CREATE TABLE ScriptPart (ScriptPartID INTEGER PRIMARY KEY, SceneCardID INTEGER,
  SortOrder INTEGER, ElementTypeID INTEGER, ScriptText TEXT);
CREATE TABLE SceneCardCharacter (SceneCardCharacterID INTEGER PRIMARY KEY,
  SceneCardID INTEGER, CharacterID INTEGER, Description TEXT);
CREATE TABLE ColorCode (ColorCodeID INTEGER PRIMARY KEY, Description TEXT,
  RedValue INTEGER, GreenValue INTEGER, BlueValue INTEGER, AlphaValue INTEGER);
CREATE TABLE SceneSetup (SceneSetupID INTEGER PRIMARY KEY, SceneSetup TEXT,
  ScenePayoffID INTEGER, SceneCardID INTEGER);
CREATE TABLE ScenePayoff (ScenePayoffID INTEGER PRIMARY KEY, ScenePayoff TEXT,
  SceneCardID INTEGER);
CREATE TABLE StickyNote (StickyNoteID INTEGER PRIMARY KEY, Title TEXT, Note TEXT,
  PositionLeft INTEGER, PositionTop INTEGER, PercentageHorizontal REAL,
  PercentageVertical REAL, SizeWidth INTEGER, SizeHeight INTEGER, Color INTEGER,
  TextNote TEXT);
CREATE TABLE GreenlightChecklistQuestion (GreenlightChecklistQuestionID INTEGER PRIMARY KEY,
  QuestionNumber INTEGER, Answer TEXT);
CREATE TABLE AttachedObject (AttachedObjectID INTEGER PRIMARY KEY, Title TEXT,
  Description TEXT, ObjectType INTEGER, CurrentView INTEGER, FileName TEXT,
  PositionLeft INTEGER, PositionTop INTEGER, PercentageHorizontal REAL,
  PercentageVertical REAL, SizeHeight INTEGER, SizeWidth INTEGER, Color INTEGER,
  LastFullImageWidth INTEGER, LastFullImageHeight INTEGER, TextDescription TEXT,
  MimeType TEXT, Thumbnail BLOB, AttachedObject BLOB);
CREATE TABLE CharacterObject (CharacterObjectID INTEGER PRIMARY KEY, CharacterID INTEGER,
  AttachedObjectID INTEGER, Description TEXT, PrimaryDisplayFlag INTEGER);
CREATE TABLE SceneLocationObject (SceneLocationObjectID INTEGER PRIMARY KEY,
  SceneLocationID INTEGER, AttachedObjectID INTEGER, Description TEXT,
  PrimaryDisplayFlag INTEGER);
CREATE TABLE SceneCardObject (SceneCardObjectID INTEGER PRIMARY KEY, SceneCardID INTEGER,
  AttachedObjectID INTEGER, Description TEXT, PrimaryDisplayFlag INTEGER);
)";

// Each step is an ASSERT, which in GoogleTest returns from this function only; the calling test
// goes on, though it is already marked as failed. ASSERT also needs a void return type, so success
// cannot be handed back as a value.
void buildOldFile(const QString &path, const QString &screenplayRow, const char *rows)
{
    // A local connection keeps the old file's handle out of the tests, which work from the path
    // alone.
    Database old;
    // The create mode lets the path name a file that does not exist yet, which is the usual case
    // here.
    ASSERT_TRUE(old.open(path, Database::Mode::ReadWriteCreate));
    // The CREATE TABLE statements have no IF NOT EXISTS, so a file that already holds these tables
    // fails at this step. Tests that build in a loop therefore remove the old file before each
    // pass.
    ASSERT_TRUE(old.exec(QString::fromLatin1(kOldSchema)));
    // One call runs a text of many INSERT statements. Without foreign keys their order among the
    // tables is free, but each table must exist by now.
    ASSERT_TRUE(old.exec(QString::fromLatin1(rows)));
    // The Screenplay row comes apart from the others because it differs between tests, in genre
    // and window state, while the remaining rows are shared.
    ASSERT_TRUE(old.exec(screenplayRow));
    // Closing is checked as a step of its own, since the tests go on to read the file's bytes,
    // change its tables or convert it by path.
    ASSERT_TRUE(old.close());
}
