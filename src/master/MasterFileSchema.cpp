#include "MasterData.h"

#include "core/DataChangeLog.h"
#include "master/MasterDataDatabaseTables.h"
#include "master/defaults/DefaultBuilders.h"
#include "platform/LogSink.h"

#include <QDateTime>
#include <QUuid>


#include <algorithm>
#include <optional>
#include <span>

namespace {

// The header row of tblMasterData: a new UUID, today's date in UTC with the time
// 00:00:00, no sharing batch and the given table version.
bool insertHeaderRow(Database &database, qint64 version)
{
    const QString today = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"))
                          + QStringLiteral(" 00:00:00");
    return database.run(QStringLiteral("INSERT INTO tblMasterData (MasterDataUUID, "
                                       "PublishedUTCDateTime, LastDataSharingBatchIDDownloaded, "
                                       "LastTableVersion) VALUES (?, ?, 0, ?)"),
                        {QUuid::createUuid().toString(QUuid::WithoutBraces), today, version});
}

// The upgrade ladder. It never changes the schema: it mends built-in rows by
// their fixed UUIDs (or setting keys), so that an upgraded file and a new one
// agree in them, and adds the sitcom style that files of versions 2 to 6 lack.

// A table and the column an update finds its rows by.
struct Target {
    const char *table;
    const char *column;
};

constexpr Target kBoardSection{"tblMasterBeatBoardSection", "MasterBeatBoardSectionUUID"};
constexpr Target kSection{"tblMasterBeatSheetSection", "MasterBeatSheetSectionUUID"};
constexpr Target kSettingByKey{"tblMasterSetting", "SettingKey"};
constexpr Target kThemeSettingByKey{"tblMasterThemeSetting", "SettingKey"};
constexpr Target kRelationshipType{"tblMasterRelationshipType", "MasterRelationshipTypeUUID"};

// A column and its new value: a text, or an integer where text is nullptr.
struct Assignment {
    const char *column = nullptr;
    const char *text = nullptr;
    qint64 number = 0;
};

constexpr Assignment text(const char *column, const char *value)
{
    return {column, value, 0};
}

constexpr Assignment number(const char *column, qint64 value)
{
    return {column, nullptr, value};
}

struct LadderUpdate {
    Target target;
    const char *match;
    Assignment first;
    Assignment second = {};
};

constexpr const char *kStartLink = "StartOfMasterBeatSheetSectionUUID";

constexpr LadderUpdate kFiveActEndings[] = {
    {kBoardSection, "36c1f50a-0002-4594-92fc-f281256579ec", number("EndingPageNumber", 22)},
    {kSection, "bb8f8726-0002-4c86-8ede-bd8a9a6d1ce3", number("EndingPageNumber", 7)},
};

constexpr LadderUpdate kBoardSizeSettings[] = {
    {kSettingByKey, "QMKDefaultBoardWidth", text("SettingValue", "7500")},
    {kSettingByKey, "QMKDefaultBoardHeight", text("SettingValue", "1000")},
};

// In every theme of the file.
constexpr LadderUpdate kPayoffButtonColors[] = {
    {kThemeSettingByKey, "QMKPayoffDetailEnabledButtonColor",
     text("SettingValue", "162|133|55|255")},
    {kThemeSettingByKey, "QMKPayoffDetailDisabledButtonColor",
     text("SettingValue", "255|255|255|255")},
};

constexpr LadderUpdate kMovieStartLinks[] = {
    {kBoardSection, "37d257ba-f7d7-4d52-9e85-656fb341b0d4",
     text(kStartLink, "bb8f8726-0048-4c86-8ede-bd8a9a6d1ce3")},
    {kBoardSection, "9a2bfea3-5d96-4975-bc1e-dcf4007edb2e", text(kStartLink, "")},
    {kBoardSection, "36c1f50a-a3ca-4594-92fc-f281256579ec",
     text(kStartLink, "0fbffe97-281d-4108-ae4e-1bd5c30dfbb5")},
    {kBoardSection, "b8c5cd97-8874-4003-a5a5-7cb229091e50", text(kStartLink, "")},
};

constexpr LadderUpdate kNovelStartLinks[] = {
    {kBoardSection, "37d257ba-0001-4d52-9e85-656fb341b0d4",
     text(kStartLink, "bb8f8726-0001-4c86-8ede-bd8a9a6d1ce3")},
    {kBoardSection, "9a2bfea3-0001-4975-bc1e-dcf4007edb2e", text(kStartLink, "")},
    {kBoardSection, "36c1f50a-0001-4594-92fc-f281256579ec",
     text(kStartLink, "0fbffe97-0001-4108-ae4e-1bd5c30dfbb5")},
    {kBoardSection, "b8c5cd97-0001-4003-a5a5-7cb229091e50", text(kStartLink, "")},
};

constexpr LadderUpdate kFiveActPages[] = {
    {kSection, "bb8f8726-0002-4c86-8ede-bd8a9a6d1ce3", number("StartingPageNumber", 3)},
    {kBoardSection, "9a2bfea3-0002-4975-bc1e-dcf4007e0001", number("EndingPageNumber", 7)},
    {kBoardSection, "83772ef0-0002-49da-8d7b-16085142018f", number("StartingPageNumber", 8),
     number("EndingPageNumber", 8)},
    {kBoardSection, "26ba7f34-0002-4417-84b1-62ef39e13f3c", number("StartingPageNumber", 9)},
    {kBoardSection, "0badae43-0002-43db-888c-76ee9b626337", number("EndingPageNumber", 46)},
    {kBoardSection, "5b948708-0002-47c1-b979-1227b6365fd9", number("StartingPageNumber", 47),
     number("EndingPageNumber", 47)},
    {kBoardSection, "93360570-0002-47df-84fb-0e1a81276195", number("StartingPageNumber", 48)},
};

constexpr LadderUpdate kFamilyColor[] = {
    {kRelationshipType, "dcaaff03-4650-433b-89d1-32a12e2391e2",
     text("IndicatorColor", "128|40|128|255")},
};

// In every theme of the file.
constexpr LadderUpdate kCorkboardKey[] = {
    {kThemeSettingByKey, "QMKCorkBoardBackgroundFillColor",
     text("SettingKey", "QMKCorkboardBackgroundFillColor")},
};

// A step runs when the version read at the start lies in [lowest, highest].
struct LadderStep {
    qint64 lowest;
    qint64 highest;
    std::span<const LadderUpdate> updates;
    bool addsSitcomStyle = false;       // after its updates
};

constexpr LadderStep kLadder[] = {
    {1, 1, kFiveActEndings},
    {1, 2, kBoardSizeSettings},
    {1, 3, kPayoffButtonColors},
    {1, 4, kMovieStartLinks},
    {1, 5, kNovelStartLinks},
    {2, 6, kFiveActPages, true},
    {1, 9, kFamilyColor},
    {1, 10, kCorkboardKey},
};

SqlValue valueOf(const Assignment &assignment)
{
    if (assignment.text)
        return QString::fromLatin1(assignment.text);
    return assignment.number;
}

bool runUpdate(Database &database, const LadderUpdate &update)
{
    QString sql = QStringLiteral("UPDATE %1 SET %2 = ?")
                      .arg(QString::fromLatin1(update.target.table),
                           QString::fromLatin1(update.first.column));
    SqlValues values{valueOf(update.first)};
    if (update.second.column) {
        sql += QStringLiteral(", %1 = ?").arg(QString::fromLatin1(update.second.column));
        values.push_back(valueOf(update.second));
    }
    sql += QStringLiteral(" WHERE %1 = ?").arg(QString::fromLatin1(update.target.column));
    values.push_back(QString::fromLatin1(update.match));
    return database.run(sql, values);
}

} // namespace

bool MasterData::readTableVersion(std::optional<qint64> &version, bool *numeric)
{
    Statement read(m_database, QStringLiteral("SELECT LastTableVersion, typeof(LastTableVersion) "
                                              "FROM tblMasterData"));
    if (!read.isValid()) {
        logLine("Error :'%s'", qPrintable(read.prepareError()));
        return false;
    }
    while (read.stepRow()) {
        version = read.columnInteger(0);
        if (numeric)
            *numeric = read.columnText(1) == QLatin1String("integer");
    }
    if (read.stepFailed()) {
        logLine("Error: %s", qPrintable(read.errorMessage()));
        return false;
    }
    return true;
}

// Creates what the file lacks of the schema: the change log with its indices, the
// header table with its row when the table is new, and each master table with
// its key index. Existing tables are left as they are.
//
// Returns false at the first failed statement (logged).
bool MasterData::createTablesInDatabase()
{
    Database &db = database();
    for (const QString &statement :
         DataChangeLog::createStatements(QStringLiteral("idxDataChangeLogTRTl"))) {
        if (!db.exec(statement))
            return false;
    }
    for (const TableInfo *table : MasterDataDatabaseTables::tableSet().creationOrder()) {
        if (table->number() == 0) {
            // Only a header table made here gets a row: an existing one keeps its own.
            if (db.tableExists(table->name()))
                continue;
            if (!db.exec(table->createTableSql(false)) || !insertHeaderRow(db, 1))
                return false;
            continue;
        }
        if (!db.exec(table->createTableSql()))
            return false;
        for (const QString &index : table->createIndexSql()) {
            if (!db.exec(index))
                return false;
        }
    }
    return true;
}

// Brings the file's default content to table version 12. Every step is guarded
// by the version read at the start (0 or below counts as 1, a header table
// without a row as fallbackVersion, and gets its row), and all of them run in
// one savepoint, so that the file is stamped 12 only when every step succeeded.
//
// Returns true for a file at 12, which is not written to. Returns false, with the
// file unchanged, when the header cannot be read, when a step fails (logged), and
// for a file of a version above 12, which this program does not know.
bool MasterData::updateMasterDataDatabaseForCurrentVersion(int fallbackVersion)
{
    Database &db = database();
    std::optional<qint64> stored;
    if (!readTableVersion(stored))
        return false;
    const qint64 read = stored.value_or(fallbackVersion);
    if (stored && read == MasterDataDatabaseTables::kCurrentVersion)
        return true;
    if (read > MasterDataDatabaseTables::kCurrentVersion) {
        logLine("Error: %s", "the master data file is of a newer version");
        return false;
    }
    const qint64 version = std::max<qint64>(read, 1);

    SavePoint savePoint(db, "qm_master_upgrade");
    if (!savePoint.isActive())
        return false;
    if (!stored && !insertHeaderRow(db, version))
        return false;
    for (const LadderStep &step : kLadder) {
        if (version < step.lowest || version > step.highest)
            continue;
        for (const LadderUpdate &update : step.updates) {
            if (!runUpdate(db, update))
                return false;
        }
        if (step.addsSitcomStyle && !master_defaults::addMasterSitcomActsAndStyle(*this))
            return false;
    }
    if (!db.run(QStringLiteral("UPDATE tblMasterData SET LastTableVersion = ?"),
                {qint64(MasterDataDatabaseTables::kCurrentVersion)}))
        return false;
    return savePoint.release();
}
