#include "NewMasterFile.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// The file format: every table's columns in order, written as the file format
// states them. key varchar(n) is the primary key; text(n) a varchar(n) not null
// with the empty text as default; int an integer not null with default 0;
// datetime, DateTime and blob columns are nullable without a default.
struct TableFormat {
    const char *table;
    // Empty for the first two tables, whose indices are checked on their own in the test. The name
    // is written out because it can't be derived from the table: tblMasterEntityFactTopic has
    // idxMasterCharacterFactTopicID.
    const char *keyIndex;
    // Entries are separated by "; " and must match the output of describedColumns to the letter.
    // The first word has to be the key column, because the test takes the indexed column from
    // there.
    const char *columns;
};

// The order of the entries matters: the test turns it into the expected creation order, with one
// table moved.
const TableFormat kFileFormat[] = {
    {"tblDataChangeLog", "",
     "DataChangeLogID integer primary key autoincrement; ChangeType text(1); TableName text(30); "
     "RecordUUID text(36); ColumnName text(30); DeleteGroupUUID text(36); UTFDateTime datetime"},
    {"tblMasterData", "",
     "MasterDataUUID key varchar(36); PublishedUTCDateTime datetime; "
     "LastDataSharingBatchIDDownloaded int; LastTableVersion int"},
    {"tblMasterAct", "idxMasterActID",
     "MasterActUUID key varchar(50); Title text(30); SortOrder int; "
     "LockedFlag int; DeletedFlag int"},
    {"tblMasterAttachmentType", "idxMasterAttachmentTypeID",
     "MasterAttachmentTypeUUID key varchar(50); Title text(50); FillColor text(15); "
     "TextColor text(15); SortOrder int; DeletedFlag int"},
    {"tblMasterBeatBoardSection", "idxMasterBeatBoardSectionID",
     "MasterBeatBoardSectionUUID key varchar(36); MasterBeatSheetStyleUUID text(36); "
     "Title text(50); UserDescription text(1000); MasterActUUID text(36); StartingPageNumber int; "
     "EndingPageNumber int; SortOrder int; StartOfMasterBeatSheetSectionUUID text(36); "
     "DeletedFlag int"},
    {"tblMasterBeatSheetSection", "idxMasterBeatSheetSectionID",
     "MasterBeatSheetSectionUUID key varchar(36); MasterBeatSheetStyleUUID text(36); "
     "Title text(50); UserDescription text(1000); StartingPageNumber int; EndingPageNumber int; "
     "SortOrder int; DeletedFlag int"},
    {"tblMasterBeatSheetStyle", "idxMasterBeatSheetStyleID",
     "MasterBeatSheetStyleUUID key varchar(50); Title text(50); DefaultPageCount int; "
     "LockedFlag int; DeletedFlag int"},
    {"tblMasterBoardLabelType", "idxMasterBoardLabelTypeID",
     "MasterBoardLabelTypeUUID key varchar(36); Title text(50); FillColor text(15); "
     "TextColor text(15); SortOrder int; DeletedFlag int"},
    {"tblMasterCharacterType", "idxMasterCharacterTypeID",
     "MasterCharacterTypeUUID key varchar(36); Title text(50); IndicatorColor text(15); "
     "SortOrder int; DeletedFlag int"},
    {"tblMasterColorCode", "idxMasterColorCodeID",
     "MasterColorCodeUUID key varchar(50); Title text(50); FillColor text(15); SortOrder int; "
     "DeletedFlag int"},
    {"tblMasterEntityAttachmentType", "idxMasterEntityAttachmentTypeID",
     "MasterEntityAttachmentTypeUUID key varchar(50); EntityType int; Title text(50); "
     "FillColor text(15); TextColor text(15); SortOrder int; DeletedFlag int"},
    {"tblMasterEntityFactTopic", "idxMasterCharacterFactTopicID",
     "MasterEntityFactTopicUUID key varchar(50); EntityType int; Title text(50); "
     "FillColor text(15); TextColor text(15); SortOrder int; DeletedFlag int"},
    {"tblMasterEntityNoteType", "idxMasterEntityNoteTypeID",
     "MasterEntityNoteTypeUUID key varchar(50); EntityType int; Title text(50); "
     "FillColor text(15); TextColor text(15); SortOrder int; DeletedFlag int"},
    {"tblMasterEntityTrackingType", "idxMasterEntityTrackingTypeID",
     "MasterEntityTrackingTypeUUID key varchar(50); EntityType int; Title text(50); "
     "FillColor text(15); TextColor text(15); SortOrder int; DeletedFlag int"},
    {"tblMasterGenre", "idxMasterGenreID",
     "MasterGenreUUID key varchar(50); Title text(30); UserDescription text(1000); "
     "DeletedFlag int"},
    {"tblMasterNoteType", "idxMasterNoteTypeID",
     "MasterNoteTypeUUID key varchar(50); Title text(50); FillColor text(15); TextColor text(15); "
     "SortOrder int; DeletedFlag int"},
    {"tblMasterRecentlyOpenedFile", "idxMasterRecentlyOpenedFileID",
     "MasterRecentlyOpenedFileUUID key varchar(50); Title text(50); FilePath text(100); "
     "LastOpenedUTCDateTime DateTime; PinnedFlag int; DeletedFlag int"},
    {"tblMasterRelationshipMemberType", "idxMasterRelationshipMemberTypeID",
     "MasterRelationshipMemberTypeUUID key varchar(36); EntityType int; Title text(50); "
     "SortOrder int; DeletedFlag int"},
    {"tblMasterRelationshipType", "idxMasterRelationshipTypeID",
     "MasterRelationshipTypeUUID key varchar(36); Title text(50); IndicatorColor text(15); "
     "SortOrder int; DeletedFlag int"},
    {"tblMasterReportSetting", "idxMasterReportSettingID",
     "MasterReportSettingUUID key varchar(50); SettingKey text(100); SettingValue text(100); "
     "DeletedFlag int"},
    {"tblMasterSequenceType", "idxMasterSequenceTypeID",
     "MasterSequenceTypeUUID key varchar(50); Title text(50); FillColor text(15); "
     "TextColor text(15); SortOrder int; DeletedFlag int"},
    {"tblMasterSetting", "idxMasterSettingID",
     "MasterSettingUUID key varchar(50); SettingKey text(100); SettingValue text(100); "
     "DeletedFlag int"},
    {"tblMasterTheme", "idxMasterThemeID",
     "MasterThemeUUID key varchar(50); Title text(50); BoardBackgroundStyle int; "
     "NotesBackgroundStyle int; BoardBackgroundImage blob; NotesBackgroundImage blob; "
     "DeletedFlag int"},
    {"tblMasterThemeSetting", "idxMasterThemeSettingID",
     "MasterThemeSettingUUID key varchar(50); MasterThemeUUID text(36); SettingKey text(100); "
     "SettingValue text(100); DeletedFlag int"},
};

// A table's columns as pragma table_info gives them, in the notation above.
QString describedColumns(Database &database, const QString &table)
{
    const bool autoincrement = queryText(database,
                                         QStringLiteral("SELECT sql FROM sqlite_master "
                                                        "WHERE name = ?"),
                                         {table})
                                   .contains(QStringLiteral("autoincrement"), Qt::CaseInsensitive);
    QStringList described;
    // dflt_value is the SQL text of the default, so an empty text default arrives as two quote
    // characters. Whether there is a default at all is asked as a column of its own, since a list
    // of strings has no separate value for null.
    for (const QStringList &column : queryRows(database,
                                               QStringLiteral("SELECT name, type, \"notnull\", "
                                                              "dflt_value IS NULL, dflt_value, pk "
                                                              "FROM pragma_table_info(?)"),
                                               {table})) {
        const QString &name = column[0];
        // SQLite answers the integer and blob types in capitals.
        const bool capitalised
            = column[1] == QLatin1String("INTEGER") || column[1] == QLatin1String("BLOB");
        // Other type names keep the case they were declared with. That is why the format table has
        // "DateTime" for LastOpenedUTCDateTime and "datetime" for the other date columns.
        const QString type = capitalised ? column[1].toLower() : column[1];
        const bool notNull = column[2] == QLatin1String("1");
        const bool noDefault = column[3] == QLatin1String("1");
        const QString &fallback = column[4];
        QString form;
        // The key tests come first, so a key is described by its type alone, whatever its null
        // rule and default. Otherwise varchar(30), not null, default '' becomes "text(30)";
        // integer, not null, default 0 becomes "int"; a nullable datetime without default stays
        // "datetime". A column that fits none of these gets its raw values, such as "varchar(50)
        // notnull=0 default=''", which matches no entry of the format table and shows in the
        // failure what differs.
        if (column[5] == QLatin1String("1") && type == QLatin1String("integer") && autoincrement)
            form = QStringLiteral("integer primary key autoincrement");
        else if (column[5] == QLatin1String("1"))
            form = QStringLiteral("key ") + type;
        else if (type.startsWith(QLatin1String("varchar")) && notNull
                 && fallback == QLatin1String("''"))
            form = QString(type).replace(QLatin1String("varchar"), QLatin1String("text"));
        else if (type == QLatin1String("integer") && notNull && fallback == QLatin1String("0"))
            form = QStringLiteral("int");
        else if (!notNull && noDefault)
            form = type;
        else
            form = QStringLiteral("%1 notnull=%2 default=%3").arg(type, column[2], fallback);
        described << name + QLatin1Char(' ') + form;
    }
    return described.join(QStringLiteral("; "));
}

// Every index of a table: "name(columns)", with " unique" where it is.
QStringList describedIndices(Database &database, const QString &table)
{
    // Origin 'c' keeps the indices made by CREATE INDEX and leaves out the automatic ones that
    // SQLite adds for a varchar primary key. Sorting by name gives the fixed order that the
    // expected list of the change log relies on.
    QStringList described;
    for (const QStringList &index :
         queryRows(database,
                   QStringLiteral("SELECT name, \"unique\" FROM "
                                  "pragma_index_list(?) WHERE origin = 'c' "
                                  "ORDER BY name"),
                   {table})) {
        // The columns are read by their position in the index, since the same columns in another
        // order make a different index.
        QStringList columns;
        for (const QStringList &column :
             queryRows(database,
                       QStringLiteral("SELECT name FROM pragma_index_info(?) "
                                      "ORDER BY seqno"),
                       {index[0]}))
            columns << column[0];
        described << index[0] + QLatin1Char('(') + columns.join(QStringLiteral(", "))
                         + QLatin1Char(')')
                         + (index[1] == QLatin1String("1") ? QStringLiteral(" unique") : QString());
    }
    return described;
}

} // namespace

TEST(MasterFileSchema, TablesAndIndicesAreThoseOfTheFileFormat)
{
    NewMasterFile file;
    ASSERT_TRUE(file.created());
    auto store = file.open();
    ASSERT_TRUE(store);
    Database &database = store->database();

    QStringList tables;
    for (const TableFormat &format : kFileFormat) {
        SCOPED_TRACE(format.table);
        const QString table = QString::fromLatin1(format.table);
        tables << table;
        EXPECT_EQ(describedColumns(database, table), QString::fromLatin1(format.columns));
        // A table with a key index must have exactly that one and no further index. The expected
        // text has no " unique" at its end, so the index must be a plain one.
        if (*format.keyIndex) {
            // Cuts the first word from the column notes: "MasterActUUID key varchar(50); ..."
            // gives "MasterActUUID", and the expected index is "idxMasterActID(MasterActUUID)".
            const QString keyColumn
                = QString::fromLatin1(format.columns).section(QLatin1Char(' '), 0, 0);
            EXPECT_EQ(describedIndices(database, table),
                      QStringList{QStringLiteral("%1(%2)").arg(QString::fromLatin1(format.keyIndex),
                                                               keyColumn)});
        }
    }
    // The three names stand in the order describedIndices sorts them. idxDeDup is the unique one,
    // and its four columns decide what counts as the same change.
    EXPECT_EQ(
        describedIndices(database, QStringLiteral("tblDataChangeLog")),
        (QStringList{
            QStringLiteral("idxDataChangeLogID(DataChangeLogID)"),
            QStringLiteral("idxDataChangeLogTRTl(TableName, RecordUUID, ChangeType)"),
            QStringLiteral("idxDeDup(TableName, RecordUUID, ColumnName, ChangeType) unique")}));
    EXPECT_TRUE(describedIndices(database, QStringLiteral("tblMasterData")).isEmpty());

    // Nothing else, and the tables in the order a new file creates them.
    QStringList created;
    // In a new file the rowid order of sqlite_master is the order of creation. Names starting with
    // "sqlite_" are left out because the autoincrement key makes SQLite add its own
    // sqlite_sequence table.
    for (const QStringList &row :
         queryRows(database, QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                            "type = 'table' AND name NOT LIKE "
                                            "'sqlite_%' ORDER BY rowid")))
        created << row[0];
    EXPECT_EQ(created.size(), 24);
    QStringList creationOrder = tables;
    // The format table lists the fact topics after the attachment types, but they are created just
    // before the character types. With the indices counted from 0 this is move(11, 8): the fact
    // topics land at 8 and the character types shift to 9.
    creationOrder.move(creationOrder.indexOf(QStringLiteral("tblMasterEntityFactTopic")),
                       creationOrder.indexOf(QStringLiteral("tblMasterCharacterType")));
    EXPECT_EQ(created, creationOrder);
}

TEST(MasterFileSchema, HeaderRowOfANewFile)
{
    NewMasterFile file;
    auto store = file.open();
    ASSERT_TRUE(store);
    const std::vector<QStringList> header = queryRows(
        store->database(),
        QStringLiteral("SELECT MasterDataUUID, PublishedUTCDateTime, "
                       "LastDataSharingBatchIDDownloaded, LastTableVersion FROM tblMasterData"));
    // The lines below read header[0], so the test has to stop here if the row is missing.
    ASSERT_EQ(header.size(), 1u);
    // 36 characters is a UUID with its hyphens and without braces; the next check asks for lower
    // case letters.
    EXPECT_EQ(header[0][0].size(), 36);
    EXPECT_EQ(header[0][0], header[0][0].toLower());
    // The file is dated with the day of its creation in UTC, and the time of day is set to
    // midnight.
    EXPECT_EQ(header[0][1], QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"))
                                + QStringLiteral(" 00:00:00"));
    EXPECT_EQ(header[0][2], QStringLiteral("0"));
    // 12 is also the version at which the upgrade ladder ends, so a new file has no step left to
    // run.
    EXPECT_EQ(header[0][3], QStringLiteral("12"));
}

TEST(MasterFileSchema, CreatingAgainChangesNothing)
{
    NewMasterFile file;
    // Taken while no store is open, so that the comparison at the end is between two closed files.
    const QByteArray before = file.fileHash();
    {
        // The block closes the store before the file is hashed again. The second call to
        // createTablesInDatabase has to report success on tables that already exist and must not
        // add another header row.
        auto store = file.open();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->createTablesInDatabase());
        EXPECT_EQ(
            queryCount(store->database(), QStringLiteral("SELECT count(*) FROM tblMasterData")), 1);
    }
    EXPECT_EQ(file.fileHash(), before);
}

TEST(MasterFileSchema, ChangeLogRefusesADuplicateChange)
{
    NewMasterFile file;
    auto store = file.open();
    ASSERT_TRUE(store);
    // The statement fills exactly the four columns of idxDeDup. The key comes from autoincrement
    // and differs between the two rows, so the index is what refuses the second; another
    // ChangeType or ColumnName would let it in.
    const QString insert
        = QStringLiteral("INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, "
                         "ColumnName) VALUES ('U', 'tblMasterAct', 'a', 'Title')");
    LogCapture log;
    EXPECT_TRUE(store->database().exec(insert));
    EXPECT_FALSE(store->database().exec(insert));
    EXPECT_TRUE(log.contains(QStringLiteral("UNIQUE constraint failed")));
}
