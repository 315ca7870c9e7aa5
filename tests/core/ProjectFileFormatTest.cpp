/*
 * Compares the schema of a newly made project file with a written list of its tables, columns and
 * indexes. Each line of the list is cut into a table name, columns and indexes;
 * expectedDeclaration() turns a listed column into the text that storedColumns() builds from
 * SQLite's own description, and storedIndex() does the same for an index. A last query makes sure
 * that the file holds no further table. Since everything is compared as text, the helpers must
 * agree on word order, letter case and spacing.
 */
#include "ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

// Every table of a new project file, column by column in declared order, and
// every index the file must hold, as the file format lays them down. A column
// is its name and its declared type: "key" is the varchar(36) primary key,
// "serial" the change log's autoincrement key; an index marked "!" is UNIQUE.
namespace {

// A line reads as table name, colon, columns split by commas, then an optional bar and indexes
// split by spaces. The test cuts it at exactly these characters, so a column type must not contain
// a comma, and an index must not contain a space:
// idxDeDup!(TableName,RecordUUID,ColumnName,ChangeType) is one piece. The order of columns within
// a table counts, and so does the order within an index. The order of the lines does not, because
// the table names are sorted before they are compared.
const char *const kFileFormat[] = {
    "tblDataChangeLog: DataChangeLogID serial, ChangeType varchar(1), TableName varchar(30), RecordUUID varchar(36), ColumnName varchar(30), DeleteGroupUUID varchar(36), UTFDateTime datetime | idxDataChangeLogID(DataChangeLogID) idxDeDup!(TableName,RecordUUID,ColumnName,ChangeType) idxDataChangeLogTRT(TableName,RecordUUID,ChangeType)",
    "tblStory: StoryUUID key, StoryFileType integer, Title varchar(100), Subtitle varchar(100), GenreUUID varchar(36), CreatedUTCDateTime datetime, PublishedUTCDateTime datetime, LastDataSharingBatchIDDownloaded integer, CreatorSerialNumber varchar(25), ParentWindowState integer, TitleSectionShowing integer, BeatSectionShowing integer, BlotboxSectionShowing integer, GeneralNotesSectionShowing integer, ParentWindowWidth integer, ParentWindowHeight integer, LoglineSplitterPercentage real, GeneralNotesSplitterPercentage real, BeatsSplitterPercentage real, BoardSplitterPercentage real, SectionInFullView integer, GeneralNotesWidth integer, GeneralNotesHeight integer, GreenlightPercentageLeft real, GreenlightPercentageTop real, DatabaseVersion integer, ZoomPercentage real, StoryGroupUUID varchar(36), StoryNumber integer, SortOrder integer, WritingStyle integer, ProjectType integer, DeletedFlag integer, ProjectLevel int",
    "tblStoryGroup: StoryGroupUUID key, StoryUUID varchar(36), Title varchar(50), Description varchar(1000), StoryCount integer, SortOrder integer, DeletedFlag integer | idxStoryGroupID(StoryGroupUUID)",
    "tblLogline: LoglineUUID key, StoryUUID varchar(36), Logline varchar(1000), CurrentLoglineFlag integer, DeletedFlag integer | idxLoglineID(LoglineUUID)",
    "tblLoglineReview: LoglineReviewUUID key, LoglineUUID varchar(36), SubmittedDate datetime, ReviewerName varchar(50), ReviewedDate datetime, ReviewerComments varchar(1000), DeletedFlag integer | idxLoglineReviewID(LoglineReviewUUID)",
    "tblGenre: GenreUUID key, StoryUUID varchar(36), Title varchar(30), UserDescription varchar(1000), DeletedFlag integer | idxGenreID(GenreUUID)",
    "tblGreenlightChecklistQuestion: GreenlightChecklistQuestionUUID key, StoryUUID varchar(36), QuestionNumber integer, Answer integer, DeletedFlag integer | idxGreenlightChecklistQuestionID(GreenlightChecklistQuestionUUID)",
    "tblWriter: WriterUUID key, StoryUUID varchar(36), MemberUUID integer, FileOwnerFlag integer, Username varchar(30), FirstName varchar(30), LastName varchar(30), EmailAddress varchar(100), InvitedUTCDateTime datetime, AcceptedUTCDateTime datetime, DeletedFlag integer | idxWriterID(WriterUUID)",
    "tblSetting: SettingUUID key, StoryUUID varchar(36), SettingKey varchar(100), SettingValue varchar(100), DeletedFlag integer | idxSettingID(SettingUUID)",
    "tblReportSetting: ReportSettingUUID key, SettingKey varchar(100), SettingValue varchar(36), DeletedFlag integer | idxReportSettingID(ReportSettingUUID)",
    "tblSavedSearch: SavedSearchUUID key, Title varchar(100), SearchCriteria varchar(1000), MatchingMethod integer, LoglinesFlag integer, BeatsFlag integer, ScenesFlag integer, CharactersFlag integer, LocationsFlag integer, RelationshipsFlag integer, SetupsFlag integer, PayoffsFlag integer, EntityNameTitleFlag integer, EntityDetailsFlag integer, EntityFactsFlag integer, EntityTrackingFlag integer, EntityNotesFlag integer, OnBoardSceneCardsFlag integer, BlotboxSceneCardsFlag integer, ScriptFlag integer, AttachmentsFlag integer, NotesFlag integer, DeletedFlag integer | idxSavedSearchID(SavedSearchUUID)",
    "tblAct: ActUUID key, StoryUUID varchar(36), Title varchar(30), SortOrder integer, LockedFlag integer, DeletedFlag integer | idxActID(ActUUID)",
    "tblBeatSheetStyle: BeatSheetStyleUUID key, StoryUUID varchar(36), Title varchar(50), DefaultPageCount integer, LockedFlag integer, DeletedFlag integer | idxBeatSheetStyleID(BeatSheetStyleUUID)",
    "tblBeatSheetSection: BeatSheetSectionUUID key, BeatSheetStyleUUID varchar(36), Title varchar(50), UserDescription varchar(1000), StartingPageNumber integer, EndingPageNumber integer, SortOrder integer, DeletedFlag integer | idxBeatSheetSectionID(BeatSheetSectionUUID)",
    "tblBeatBoardSection: BeatBoardSectionUUID key, BeatSheetStyleUUID varchar(36), Title varchar(50), UserDescription varchar(1000), ActUUID varchar(36), StartingPageNumber integer, EndingPageNumber integer, SortOrder integer, StartOfBeatSheetSectionUUID varchar(36), DeletedFlag integer | idxBeatBoardSectionID(BeatBoardSectionUUID)",
    "tblBeatSheet: BeatSheetUUID key, StoryUUID varchar(36), BeatSheetStyleUUID varchar(36), PageCount integer, Title varchar(50), Description varchar(1000), DeletedFlag integer | idxBeatSheetID(BeatSheetUUID)",
    "tblBeat: BeatUUID key, BeatSheetUUID varchar(36), BeatSheetSectionUUID varchar(36), Description varchar(1000), Comments varchar(1000), DeletedFlag integer | idxBeatID(BeatUUID)",
    "tblBeatSheetReview: BeatSheetReviewUUID key, BeatSheetUUID varchar(36), SubmittedDate datetime, ReviewerName varchar(50), ReviewedDate datetime, ReviewerComments varchar(1000), DeletedFlag integer | idxBeatSheetReviewID(BeatSheetReviewUUID)",
    "tblBeatSheetReviewBeat: BeatSheetReviewBeatUUID key, BeatSheetReviewUUID varchar(36), BeatSheetSectionUUID varchar(36), ReviewerComments varchar(1000), DeletedFlag integer | idxBeatSheetReviewBeatID(BeatSheetReviewBeatUUID)",
    "tblBoard: BoardUUID key, EntityUUID varchar(36), Title varchar(50), BoardView integer, BoardWidth integer, BoardHeight integer, FocusRectangle varchar(15), ActiveBoardFlag integer, ShowCharactersFlag integer, ShowLocationsFlag integer, ShowThingsFlag integer, ShowRelationshipsFlag integer, ShowSetupsFlag integer, ShowPayoffsFlag integer, ShowSceneCardsFlag integer, ShowLabelsFlag integer, LastHorizontalScrollPercentage real, LastVerticalScrollPercentage real, LastListScrollPercentage real, DeletedFlag integer, ZoomPercentage real | idxBoardID(BoardUUID)",
    "tblBoardEntity: BoardEntityUUID key, BoardUUID varchar(36), EntityType integer, EntityUUID varchar(36), PercentageLeft real, PercentageTop real, Width integer, Height integer, Description varchar(1000), BeatBoardSectionUUID varchar(36), PageNumber integer, OnBoardFlag integer, SceneCardBoardEntityUUID varchar(36), TrackingVisibleFlag integer, DeletedFlag integer | idxBoardEntityID(BoardEntityUUID)",
    "tblBoardEntitySetup: BoardEntitySetupUUID key, BoardEntityUUID varchar(36), SetupUUID varchar(36), DeletedFlag integer | idxBoardEntitySetupBoardEntitySetupUUID(BoardEntitySetupUUID,DeletedFlag)",
    "tblBoardEntityPayoff: BoardEntityPayoffUUID key, BoardEntityUUID varchar(36), PayoffUUID varchar(36), DeletedFlag integer | idxBoardEntityPayoffBoardEntityPayoffUUID(BoardEntityPayoffUUID,DeletedFlag)",
    "tblBoardFilterEntity: BoardFilterEntityUUID key, BoardUUID varchar(36), EntityType integer, EntityUUID varchar(36), DeletedFlag integer | idxBoardFilterEntityBoardFilterEntityUUID(BoardFilterEntityUUID,DeletedFlag)",
    "tblBoardLabel: BoardLabelUUID key, BoardUUID varchar(36), BoardLabelTypeUUID varchar(36), Description varchar(100), PercentageLeft real, PercentageTop real, Width integer, Height integer, BeatBoardSectionUUID varchar(36), PageNumber integer, DeletedFlag integer | idxBoardLabelID(BoardLabelUUID)",
    "tblBoardSequence: BoardSequenceUUID key, BoardUUID varchar(36), Title varchar(50), Description varchar(1000), SequenceTypeUUID varchar(36), BeatBoardSectionUUID varchar(36), PageNumber integer, OnBoardFlag integer, PercentageLeft real, PercentageTop real, Width integer, Height integer, DeletedFlag integer | idxBoardSequenceID(BoardSequenceUUID)",
    "tblBoardSequenceBoardSceneCard: BoardSequenceBoardSceneCardUUID key, BoardSequenceUUID varchar(36), SceneCardBoardEntityUUID varchar(36), SortOrder integer, DeletedFlag integer | idxBoardSequenceBoardSceneCardID(BoardSequenceBoardSceneCardUUID)",
    "tblSceneCard: SceneCardUUID key, StoryUUID varchar(36), BeatUUID varchar(36), SceneHeading varchar(100), SceneLocationUUID varchar(36), Description varchar(1000), Notes varchar(1000), EmotionalChangeType integer, EmotionalChange varchar(100), Conflict varchar(100), StartDateTime datetime, EndDateTime datetime, ColorCode1UUID varchar(36), ColorCode2UUID varchar(36), ColorCode3UUID varchar(36), ColorCode4UUID varchar(36), ColorCode5UUID varchar(36), ColorCode6UUID varchar(36), DeletedFlag integer | idxSceneCardID(SceneCardUUID)",
    "tblSceneCardCharacter: SceneCardCharacterUUID key, SceneCardUUID varchar(36), CharacterUUID varchar(36), Description varchar(1000), DeletedFlag integer | idxSceneCardCharacterID(SceneCardCharacterUUID)",
    "tblSceneCardThing: SceneCardThingUUID key, SceneCardUUID varchar(36), ThingUUID varchar(36), Description varchar(1000), DeletedFlag integer | idxSceneCardThingID(SceneCardThingUUID)",
    "tblSceneCardRelationship: SceneCardRelationshipUUID key, SceneCardUUID varchar(36), RelationshipUUID varchar(36), Description varchar(1000), DeletedFlag integer | idxSceneCardRelationshipID(SceneCardRelationshipUUID)",
    "tblScriptVersion: ScriptVersionUUID key, SceneCardUUID varchar(36), ActiveFlag integer, Title varchar(50), XMLString varchar(100000), DeletedFlag integer | idxScriptVersionScriptVersionUUID(ScriptVersionUUID,DeletedFlag)",
    "tblScriptVersionParagraph: ScriptVersionParagraphUUID key, ScriptVersionUUID varchar(36), ParagraphStyle integer, ParagraphText varchar(1000), SortOrder integer, DeletedFlag integer | idxScriptVersionParagraphID(ScriptVersionParagraphUUID) idxScriptVersionID(ScriptVersionUUID)",
    "tblNote: NoteUUID key, StoryUUID varchar(36), NoteTypeUUID varchar(36), Title varchar(50), Note varchar(1000), PercentageLeft real, PercentageTop real, Width integer, Height integer, FixedLayoutSortOrder integer, DeletedFlag integer | idxNoteID(NoteUUID)",
    "tblCharacter: CharacterUUID key, StoryUUID varchar(36), CharacterNumber varchar(10), CharacterName varchar(30), ActorName varchar(30), SortOrder integer, CharacterTypeUUID varchar(36), Age varchar(20), Gender varchar(1), Description varchar(1000), Wants varchar(1000), Needs varchar(1000), NeedsFixing1 varchar(1000), NeedsFixing2 varchar(1000), NeedsFixing3 varchar(1000), NeedsFixing4 varchar(1000), NeedsFixing5 varchar(1000), NeedsFixing6 varchar(1000), DeletedFlag integer | idxCharacterID(CharacterUUID)",
    "tblSceneLocation: SceneLocationUUID key, StoryUUID varchar(36), Title varchar(100), Description varchar(1000), PhysicalLocation varchar(1000), SignificantFeatures varchar(1000), History varchar(1000), SortOrder integer, DeletedFlag integer | idxSceneLocationID(SceneLocationUUID)",
    "tblThing: ThingUUID key, StoryUUID varchar(36), Title varchar(100), Description varchar(1000), Purpose varchar(1000), SignificantFeatures varchar(1000), History varchar(1000), SortOrder integer, DeletedFlag integer | idxThingID(ThingUUID)",
    "tblRelationship: RelationshipUUID key, StoryUUID varchar(36), RelationshipTypeUUID varchar(36), Title varchar(50), Description varchar(1000), SortOrder integer, DeletedFlag integer | idxRelationshipID(RelationshipUUID)",
    "tblRelationshipMember: RelationshipMemberUUID key, RelationshipUUID varchar(36), EntityType integer, EntityUUID varchar(36), RelationshipMemberTypeUUID varchar(36), Description varchar(1000), SortOrder integer, DeletedFlag integer | idxRelationshipMemberID(RelationshipMemberUUID)",
    "tblRelationshipMemberConflict: RelationshipMemberConflictUUID key, RelationshipMemberUUID varchar(36), Conflict varchar(1000), Resolution varchar(1000), SortOrder integer, DeletedFlag integer | idxRelationshipMemberConflictID(RelationshipMemberConflictUUID)",
    "tblSetup: SetupUUID key, StoryUUID varchar(36), Title varchar(100), Description varchar(1000), PayoffUUID varchar(36), SortOrder integer, DeletedFlag integer | idxSetupID(SetupUUID)",
    "tblSetupEntity: SetupEntityUUID key, SetupUUID varchar(36), EntityUUID varchar(36), EntityType integer, Description varchar(1000), SortOrder integer, DeletedFlag integer | idxSetupEntityID(SetupEntityUUID)",
    "tblPayoff: PayoffUUID key, StoryUUID varchar(36), Title varchar(100), Description varchar(1000), SortOrder integer, DeletedFlag integer | idxPayoffID(PayoffUUID)",
    "tblPayoffEntity: PayoffEntityUUID key, PayoffUUID varchar(36), EntityUUID varchar(36), EntityType integer, Description varchar(1000), SortOrder integer, DeletedFlag integer | idxPayoffEntityID(PayoffEntityUUID)",
    "tblEntityFact: EntityFactUUID key, EntityType integer, EntityUUID varchar(36), StoryGroupStoryUUID varchar(36), EntityFactTopicUUID varchar(36), Fact varchar(1000), SortOrder integer, DeletedFlag integer | idxEntityFactID(EntityFactUUID)",
    "tblEntityNote: EntityNoteUUID key, EntityType integer, EntityUUID varchar(36), EntityNoteTypeUUID varchar(36), Note varchar(1000), SortOrder integer, DeletedFlag integer | idxEntityNoteID(EntityNoteUUID)",
    "tblEntityTracking: EntityTrackingUUID key, EntityType integer, EntityUUID varchar(36), EntityTrackingTypeUUID varchar(36), Description varchar(1000), LinkedToEntityTrackingUUID varchar(36), SortOrder integer, DeletedFlag integer | idxEntityTrackingID(EntityTrackingUUID)",
    "tblEntityAttachment: EntityAttachmentUUID key, EntityAttachmentTypeUUID varchar(36), EntityType integer, EntityUUID varchar(36), AttachmentUUID varchar(36), Description varchar(1000), PrimaryImageFlag integer, SortOrder integer, DeletedFlag integer | idxEntityAttachmentID(EntityAttachmentUUID)",
    "tblAttachment: AttachmentUUID key, StoryUUID varchar(36), AttachmentTypeUUID varchar(36), Title varchar(50), Description varchar(1000), ObjectType integer, FileName varchar(100), PercentageLeft real, PercentageTop real, Width integer, Height integer, FixedLayoutSortOrder integer, AttachmentObject blob, Thumbnail blob, DeletedFlag integer | idxAttachmentID(AttachmentUUID)",
    "tblCharacterType: CharacterTypeUUID key, StoryUUID varchar(36), Title varchar(30), IndicatorColor varchar(15), SortOrder integer, DeletedFlag integer | idxCharacterTypeID(CharacterTypeUUID)",
    "tblRelationshipType: RelationshipTypeUUID key, StoryUUID varchar(36), Title varchar(50), IndicatorColor varchar(15), SortOrder integer, DeletedFlag integer | idxRelationshipTypeID(RelationshipTypeUUID)",
    "tblRelationshipMemberType: RelationshipMemberTypeUUID key, StoryUUID varchar(36), EntityType integer, Title varchar(50), SortOrder integer, DeletedFlag integer | idxRelationshipMemberTypeID(RelationshipMemberTypeUUID)",
    "tblNoteType: NoteTypeUUID key, StoryUUID varchar(36), Title varchar(50), FillColor varchar(15), TextColor varchar(15), SortOrder integer, DeletedFlag integer | idxNoteTypeID(NoteTypeUUID)",
    "tblBoardLabelType: BoardLabelTypeUUID key, StoryUUID varchar(36), Title varchar(50), FillColor varchar(15), TextColor varchar(15), SortOrder integer, DeletedFlag integer | idxBoardLabelTypeID(BoardLabelTypeUUID)",
    "tblSequenceType: SequenceTypeUUID key, StoryUUID varchar(36), Title varchar(50), FillColor varchar(15), TextColor varchar(15), SortOrder integer, DeletedFlag integer | idxSequenceTypeID(SequenceTypeUUID)",
    "tblColorCode: ColorCodeUUID key, StoryUUID varchar(36), Title varchar(30), FillColor varchar(15), SortOrder integer, DeletedFlag integer | idxColorCodeID(ColorCodeUUID)",
    "tblEntityNoteType: EntityNoteTypeUUID key, StoryUUID varchar(36), EntityType integer, Title varchar(50), FillColor varchar(15), TextColor varchar(15), SortOrder integer, DeletedFlag integer | idxEntityNoteTypeID(EntityNoteTypeUUID)",
    "tblEntityFactTopic: EntityFactTopicUUID key, StoryUUID varchar(36), EntityType integer, Title varchar(30), FillColor varchar(15), TextColor varchar(15), SortOrder integer, DeletedFlag integer | idxEntityFactTopicID(EntityFactTopicUUID)",
    "tblEntityTrackingType: EntityTrackingTypeUUID key, StoryUUID varchar(36), EntityType integer, Title varchar(30), FillColor varchar(15), TextColor varchar(15), SortOrder integer, DeletedFlag integer | idxEntityTrackingTypeID(EntityTrackingTypeUUID)",
    "tblEntityAttachmentType: EntityAttachmentTypeUUID key, StoryUUID varchar(36), EntityType integer, Title varchar(50), FillColor varchar(15), TextColor varchar(15), SortOrder integer, DeletedFlag integer | idxEntityAttachmentTypeID(EntityAttachmentTypeUUID)",
    "tblAttachmentType: AttachmentTypeUUID key, StoryUUID varchar(36), Title varchar(50), FillColor varchar(15), TextColor varchar(15), SortOrder integer, DeletedFlag integer | idxAttachmentTypeID(AttachmentTypeUUID)",
};

// How a column of the file format reads in SQLite's table_info: the declared
// type, then whether it is the key, not null, and its default.
QString expectedDeclaration(const QString &table, const QString &column, const QString &type)
{
    // A key is expected without "not null" and without a default, since SQLite reports those two
    // only where they are declared. "StoryUUID key" thus becomes "StoryUUID varchar(36) key".
    if (type == QLatin1String("key"))
        return QStringLiteral("varchar(36) key");
    // table_info has no field for AUTOINCREMENT, so the serial column reads like any integer
    // primary key.
    if (type == QLatin1String("serial"))
        return QStringLiteral("integer key");
    // Has to come before the last return, which would otherwise demand "not null 0" of dates and
    // blobs.
    if (type == QLatin1String("datetime") || type == QLatin1String("blob"))
        return type;                                   // nullable, no default
    // Both names are needed: tblStory has a ZoomPercentage as well, and that one defaults to 0
    // like the other real columns. The default is compared as the text of its declaration, so
    // "1.0" and "1" would differ.
    if (table == QLatin1String("tblBoard") && column == QLatin1String("ZoomPercentage"))
        return QStringLiteral("real not null 1.0");
    // The default is reported as SQL text, quotes included, so an empty string reads as two quote
    // characters: "Title varchar(100)" becomes "Title varchar(100) not null ''". Primary keys do
    // not get this far, as the list calls them "key".
    if (type.startsWith(QLatin1String("varchar")))
        return type + QStringLiteral(" not null ''");
    // What remains are the integer and real columns, and the "int" of ProjectLevel, which keeps
    // that spelling. A real column also has the default "0", not "0.0".
    return type + QStringLiteral(" not null 0");
}

QStringList storedColumns(Database &database, const QString &table)
{
    Statement info(database, QStringLiteral("SELECT name, type, pk, \"notnull\", dflt_value "
                                            "FROM pragma_table_info(?)"));
    // Parameters count from 1, while the result columns read below count from 0.
    info.bind(1, table);
    QStringList columns;
    while (info.stepRow()) {
        // The type is lowered because SQLite keeps it as it was typed in the CREATE statement. The
        // column name is left alone, so a change in its letter case is found.
        QString declaration = info.columnText(0) + QLatin1Char(' ') + info.columnText(1).toLower();
        // pk is the column's place in the primary key, counted from 1, and 0 for a column outside
        // it. This word has to come first, then "not null", then the default, or the texts would
        // not match.
        if (info.columnInteger(2))
            declaration += QStringLiteral(" key");
        if (info.columnInteger(3))
            declaration += QStringLiteral(" not null");
        // A column without a default gives SQL NULL, while a default of '' gives a text of two
        // quotes. Testing for NULL, not for an empty text, keeps the two apart.
        if (!info.columnIsNull(4))
            declaration += QLatin1Char(' ') + info.columnText(4);
        columns << declaration;
    }
    return columns;
}

QString storedIndex(Database &database, const QString &index)
{
    // sqlite_master keeps the text of the CREATE statement, so its beginning tells whether the
    // index is unique. LIKE ignores the case of ASCII letters and yields 1 or 0, which is read as
    // an integer below.
    Statement list(database, QStringLiteral("SELECT tbl_name, sql LIKE 'CREATE UNIQUE%' FROM "
                                            "sqlite_master WHERE type = 'index' AND name = ?"));
    list.bind(1, index);
    // "missing" has no parenthesis, so it cannot equal any listed shape, and the failure message
    // says plainly what is wrong.
    if (!list.stepRow())
        return QStringLiteral("missing");
    QString shape = list.columnInteger(1) ? QStringLiteral("!(") : QStringLiteral("(");
    // Sorted by place in the index because that order decides which lookups it can serve:
    // (TableName,RecordUUID,ChangeType) helps a search by table name alone, but not one by change
    // type alone.
    Statement columns(database, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    columns.bind(1, index);
    QStringList names;
    while (columns.stepRow())
        names << columns.columnText(0);
    // Joined with commas and no spaces, just as in the list; a space here would make every index
    // of several columns fail.
    return shape + names.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

TEST(ProjectFileFormat, NewFileHasEveryColumnOfEveryTableAsDeclared)
{
    ProjectFixture project;
    // Collects the listed names for the comparison with sqlite_master at the end.
    QStringList tables;
    for (const char *entry : kFileFormat) {
        const QString line = QString::fromLatin1(entry);
        const QString table = line.section(QLatin1Char(':'), 0, 0);
        tables << table;
        // The first cut keeps what follows the colon and the second drops the bar and the indexes
        // behind it. A line without a bar, such as tblStory's, passes the second cut whole.
        const QString columnsPart = line.section(QLatin1Char(':'), 1).section(QLatin1Char('|'), 0, 0);
        QStringList expected;
        for (const QString &column : columnsPart.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Pieces still carry the space that followed the comma, so they are trimmed first;
            // otherwise the first section would be empty. " Title varchar(100)" gives the name
            // "Title" here and the type "varchar(100)" below.
            const QString name = column.trimmed().section(QLatin1Char(' '), 0, 0);
            const QString type = column.trimmed().section(QLatin1Char(' '), 1);
            expected << name + QLatin1Char(' ') + expectedDeclaration(table, name, type);
        }
        // Joined into one text with a line per column, so a single comparison covers names, types,
        // order and number of columns, and GoogleTest can show the lines that differ. Being an
        // EXPECT, it lets the loop go on to the remaining tables after a mismatch.
        EXPECT_EQ(storedColumns(project.database, table).join(QLatin1Char('\n')).toStdString(),
                  expected.join(QLatin1Char('\n')).toStdString())
            << qPrintable(table);

        // Without a bar there is no second section, so the text is empty, and SkipEmptyParts
        // leaves the loop with nothing to do.
        const QString indexPart = line.section(QLatin1Char('|'), 1).trimmed();
        for (const QString &index : indexPart.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Finds where the name ends, at "!" or "(" whichever comes first.
            // idxDeDup!(TableName,...) splits into "idxDeDup" and "!(TableName,...)", while
            // idxActID(ActUUID) splits into "idxActID" and "(ActUUID)". The second half must equal
            // what storedIndex() returns for the first.
            const qsizetype open = index.indexOf(QRegularExpression(QStringLiteral("[!(]")));
            EXPECT_EQ(storedIndex(project.database, index.left(open)).toStdString(),
                      index.mid(open).toStdString())
                << qPrintable(table) << " " << qPrintable(index.left(open));
        }
    }
    // No table beyond these, but SQLite's own sequence table.
    Statement all(project.database, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                   "'table' AND name <> 'sqlite_sequence' ORDER BY name"));
    // SQLite creates sqlite_sequence by itself as soon as a table uses AUTOINCREMENT, as the
    // change log does, which is why the query leaves it out.
    QStringList stored;
    while (all.stepRow())
        stored << all.columnText(0);
    // The list starts with tblDataChangeLog, which belongs behind tblAct by name, so it is sorted
    // to match the query's ORDER BY. Both sorts compare character codes and agree for these plain
    // ASCII names.
    tables.sort();
    // Works in both directions: a table in the file but not in the list fails here, and so does a
    // listed table that the file lacks. A table listed twice would fail too, since sqlite_master
    // names it once.
    EXPECT_EQ(stored, tables);
}
