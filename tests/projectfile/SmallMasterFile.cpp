/*
 * Builds a master data file with known rows and offers the table pairs and the key reader that the
 * seeding tests compare with. The constructor opens the file through MasterData, empties each
 * table in kCopiedLists and only then inserts its own rows, so nothing that opening put there
 * remains. Every row goes through insertRow, which the other helpers call with keys they derive.
 * Damage to the file comes later, over a separate connection.
 */
#include "SmallMasterFile.h"

#include "core/ChangeContext.h"
#include "master/MasterAct.h"
#include "master/MasterAttachmentType.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterData.h"
#include "master/MasterDataDatabaseTables.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterGenre.h"
#include "master/MasterNoteType.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterReportSetting.h"
#include "master/MasterSequenceType.h"
#include "master/MasterSetting.h"

#include <gtest/gtest.h>

// Listed in the order in which the seeding reports its steps: the fact topics at index 6 are step
// 7 and the genres at index 12 are step 13. The flag is false for the board sections, the sheet
// sections and the report settings, whose copies are not checked for a StoryUUID.
const CopiedList kCopiedLists[19] = {
    {"tblMasterAct", "tblAct", true},
    {"tblMasterAttachmentType", "tblAttachmentType", true},
    {"tblMasterBeatBoardSection", "tblBeatBoardSection", false},
    {"tblMasterBeatSheetSection", "tblBeatSheetSection", false},
    {"tblMasterBeatSheetStyle", "tblBeatSheetStyle", true},
    {"tblMasterBoardLabelType", "tblBoardLabelType", true},
    {"tblMasterEntityFactTopic", "tblEntityFactTopic", true},
    {"tblMasterCharacterType", "tblCharacterType", true},
    {"tblMasterColorCode", "tblColorCode", true},
    {"tblMasterEntityAttachmentType", "tblEntityAttachmentType", true},
    {"tblMasterEntityNoteType", "tblEntityNoteType", true},
    {"tblMasterEntityTrackingType", "tblEntityTrackingType", true},
    {"tblMasterGenre", "tblGenre", true},
    {"tblMasterNoteType", "tblNoteType", true},
    {"tblMasterRelationshipMemberType", "tblRelationshipMemberType", true},
    {"tblMasterRelationshipType", "tblRelationshipType", true},
    {"tblMasterReportSetting", "tblReportSetting", false},
    {"tblMasterSetting", "tblSetting", true},
    {"tblMasterSequenceType", "tblSequenceType", true},
};

namespace {

// Callers must name T, because it cannot be deduced from a lambda passed as a std::function. The
// setup runs after key and flag are set and before the insert, so it can fill in further columns.
template <class T>
void insertRow(MasterData &master, const QString &key, qint64 deleted,
               const std::function<void(T &)> &setup = {})
{
    T record;
    record.setUUID(key);
    record.setDeletedFlag(deleted);
    // Calling an empty std::function throws, so the default argument has to be skipped.
    if (setup)
        setup(record);
    ChangeContext none;
    // False keeps the key set above; the tests rely on these exact keys.
    EXPECT_TRUE(record.insertIntoDatabase(master, false, none)) << qPrintable(key);
}

template <class T>
void insertRows(MasterData &master)
{
    // The keys start with the master table's name, such as "tblMasterAct-1", and so differ from
    // one list to the next.
    const QString table = T::staticTableInfo().name();
    insertRow<T>(master, table + QStringLiteral("-1"), 0);
    insertRow<T>(master, table + QStringLiteral("-2"), 0);
    insertRow<T>(master, table + QStringLiteral("-deleted"), 1);
}

// A fold over the comma operator, which inserts the rows of each type in the order given.
template <class... T>
void insertRowsOfEach(MasterData &master)
{
    (insertRows<T>(master), ...);
}

void insertSetting(MasterData &master, const char *key, const char *value, qint64 deleted)
{
    // Setting rows are keyed by their setting key, for example "setting-QMKDefaultBoardWidth", and
    // not by table name and number.
    insertRow<MasterSetting>(master, QStringLiteral("setting-%1").arg(QLatin1String(key)), deleted,
                             [&](MasterSetting &setting) {
                                 setting.setSettingKey(QString::fromLatin1(key));
                                 setting.setSettingValue(QString::fromLatin1(value));
                             });
}

} // namespace

SmallMasterFile::SmallMasterFile()
{
    std::unique_ptr<MasterData> master = MasterData::open(path());
    if (!master) {
        // ASSERT macros return from the function and cannot be used in a constructor, so the
        // failure is added by hand and the rest is skipped.
        ADD_FAILURE() << "no master data file";
        return;
    }
    for (const CopiedList &list : kCopiedLists)
        master->database().exec(
            QStringLiteral("DELETE FROM %1").arg(QLatin1String(list.masterTable)));
    // Seventeen of the nineteen lists get plain rows. Board sections need links and settings need
    // keys and values, so those two are filled below.
    insertRowsOfEach<MasterAct, MasterAttachmentType, MasterBeatSheetSection, MasterBeatSheetStyle,
                     MasterBoardLabelType, MasterEntityFactTopic, MasterCharacterType,
                     MasterColorCode, MasterEntityAttachmentType, MasterEntityNoteType,
                     MasterEntityTrackingType, MasterGenre, MasterNoteType,
                     MasterRelationshipMemberType, MasterRelationshipType, MasterReportSetting,
                     MasterSequenceType>(*master);
    // These keys belong to rows that insertRowsOfEach has just made. Both live sections share
    // them; another key here would leave a section without a partner when the copied tables are
    // joined.
    const auto pointAtFirsts = [](MasterBeatBoardSection &section) {
        section.setMasterActUUID(QStringLiteral("tblMasterAct-1"));
        section.setMasterBeatSheetStyleUUID(QStringLiteral("tblMasterBeatSheetStyle-1"));
        section.setStartOfMasterBeatSheetSectionUUID(
            QStringLiteral("tblMasterBeatSheetSection-1"));
    };
    for (const char *suffix : {"-1", "-2"}) {
        insertRow<MasterBeatBoardSection>(
            *master, QStringLiteral("tblMasterBeatBoardSection") + QLatin1String(suffix), 0,
            pointAtFirsts);
    }
    insertRow<MasterBeatBoardSection>(*master, QStringLiteral("tblMasterBeatBoardSection-deleted"),
                                      1);
    insertSetting(*master, "QMKDefaultBoardWidth", "9000", 0);
    insertSetting(*master, "QMKDefaultZoomPercentage", "1.25", 0);
    // The two live settings above match the two live rows of the other lists, which the seeding
    // test counts on; this deleted one must not be copied.
    insertSetting(*master, "QMKNotesColumnWidth", "999", 1);
}

void SmallMasterFile::dropTable(const QString &table)
{
    // A connection of its own, so the table can also be dropped while a test holds the file open
    // through MasterData, as the seeding failure case does.
    Database database;
    ASSERT_TRUE(database.open(path(), Database::Mode::ReadWrite));
    ASSERT_TRUE(database.exec(QStringLiteral("DROP TABLE %1").arg(table)));
}

QStringList keysOf(Database &database, const QString &table, bool liveOnly)
{
    // Takes the table's first column as its key, so the table must exist and have its key in
    // front.
    const QString key = database.columnNames(table).front();
    // Sorting by the key lets the lists of two different tables be compared directly, whatever
    // order the rows were inserted in.
    Statement statement(database, QStringLiteral("SELECT %1 FROM %2%3 ORDER BY 1")
                                      .arg(key, table,
                                           liveOnly ? QStringLiteral(" WHERE DeletedFlag = 0")
                                                    : QString()));
    QStringList keys;
    while (statement.stepRow())
        keys.append(statement.columnText(0));
    return keys;
}
