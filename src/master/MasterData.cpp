#include "MasterData.h"

#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "master/MasterAct.h"
#include "master/MasterAttachmentType.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterDataDatabaseTables.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterNoteType.h"
#include "master/MasterRecentlyOpenedFile.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterSequenceType.h"
#include "master/MasterSetting.h"
#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"
#include "master/defaults/DefaultThemes.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"

#include <QFile>
#include <QFileInfo>

MasterData::MasterData()
    : BaseDatabaseObject(*MasterDataDatabaseTables::tableSet().tableForNumber(0)),
      RecordOwner(MasterDataDatabaseTables::tableSet())
{
    setConnection(&m_database);
}

MasterData::~MasterData()
{
    removeAllObjects();
    finalizeAllMasterStatements();
    m_database.close();
}

bool MasterData::openConnection(const QString &path, Database::Mode mode, QString *errorMessage)
{
    if (m_database.open(path, mode))
        return true;
    logLine("Error: %s", qPrintable(m_database.errorMessage()));
    if (errorMessage)
        *errorMessage = m_database.errorMessage();
    return false;
}

// SQLite opens any file without complaint and fails only at its first
// statement; the header table tells a master data file from any other file.
bool MasterData::holdsMasterFile(QString *errorMessage)
{
    if (m_database.tableExists(QStringLiteral("tblMasterData")))
        return true;
    logLine("Error: %s", qPrintable(QStringLiteral("%1 is not a master data file").arg(path())));
    if (errorMessage)
        *errorMessage = localizedString(QStringLiteral("MASTER_FILE_NOT_OPENED"));
    return false;
}

// Builds the whole file under a temporary name, so that a first run stopped
// part way never leaves a file that later opens as complete with lists missing.
bool MasterData::createNewFile(const QString &path, QString *errorMessage)
{
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!openConnection(partial, Database::Mode::ReadWriteCreate, errorMessage))
        return false;
    bool complete = m_database.exec(QStringLiteral("BEGIN"));
    complete = complete && createTablesInDatabase()
               && updateMasterDataDatabaseForCurrentVersion(1) && verifySettingKeys()
               && createDefaultRecords() && m_database.exec(QStringLiteral("COMMIT"));
    if (!complete && errorMessage)
        *errorMessage = m_database.errorMessage();
    removeAllObjects();
    finalizeAllMasterStatements();
    m_database.close();
    if (!complete) {
        QFile::remove(partial);
        return false;
    }
    if (!QFile::rename(partial, path)) {
        if (errorMessage)
            *errorMessage = localizedString(QStringLiteral("MASTER_FILE_NOT_SAVED"));
        QFile::remove(partial);
        return false;
    }
    return true;
}

std::unique_ptr<MasterData> MasterData::open(const QString &path, QString *errorMessage)
{
    auto store = std::make_unique<MasterData>();
    const bool existed = QFileInfo::exists(path);
    if (!existed && !store->createNewFile(path, errorMessage)) {
        logLine("Error: %s", "the master data file could not be created");
        return nullptr;
    }
    if (!store->openConnection(path, Database::Mode::ReadWrite, errorMessage)
        || !store->holdsMasterFile(errorMessage))
        return nullptr;
    if (existed
        && !(store->updateMasterDataDatabaseForCurrentVersion(1) && store->verifySettingKeys())) {
        if (errorMessage && errorMessage->isEmpty())
            *errorMessage = localizedString(QStringLiteral("MASTER_FILE_NOT_OPENED"));
        return nullptr;
    }
    return store;
}

std::unique_ptr<MasterData> MasterData::openForReading(const QString &path, QString *errorMessage)
{
    auto store = std::make_unique<MasterData>();
    if (!QFileInfo::exists(path)) {
        if (errorMessage)
            *errorMessage = localizedString(QStringLiteral("MASTER_FILE_NOT_OPENED"));
        return nullptr;
    }
    if (!store->openConnection(path, Database::Mode::ReadOnly, errorMessage)
        || !store->holdsMasterFile(errorMessage))
        return nullptr;
    return store;
}

// Queries of one table's live rows. Table and key names come from the table's
// descriptor; every value travels as a bound parameter.

template <class T>
void MasterData::retainLiveWhere(const QString &condition, const SqlValues &values,
                                 RecordList<T> &items)
{
    const TableInfo &table = T::staticTableInfo();
    records<T>(*this).retainFromQuery(
        items,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND DeletedFlag = 0")
            .arg(table.keyColumn(), table.name(), condition),
        values);
}

// The first live row of the query, handed back at once: the caller holds the
// only count unless another holder retains the same record.
template <class T>
std::shared_ptr<T> MasterData::firstLiveWhere(const QString &condition, const SqlValues &values)
{
    RecordList<T> items;
    retainLiveWhere(condition, values, items);
    records<T>(*this).release(items, false);
    return items.empty() ? nullptr : items.front();
}

template <class T>
bool MasterData::liveRowExists(const QString &condition, const SqlValues &values)
{
    const TableInfo &table = T::staticTableInfo();
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %3 AND DeletedFlag = 0")
            .arg(table.keyColumn(), table.name(), condition),
        values, m_database);
}

// Master settings.

std::shared_ptr<MasterSetting> MasterData::getMasterSettingForSettingKey(const QString &key)
{
    return firstLiveWhere<MasterSetting>(QStringLiteral("SettingKey = ?"), {key});
}

QString MasterData::masterSettingValueForKey(const QString &key)
{
    const auto setting = getMasterSettingForSettingKey(key);
    return setting ? setting->settingValue() : QString();
}

bool MasterData::saveMasterSettingValue(const QString &value, const QString &key)
{
    const auto setting = getMasterSettingForSettingKey(key);
    if (!setting) {
        logLine("Error: %s", qPrintable(QStringLiteral("no master setting %1").arg(key)));
        return false;
    }
    setting->setSettingValue(value);
    return setting->quickSave();
}

bool MasterData::verifyMasterSetting(const QString &key, const QString &defaultValue,
                                     const QString &uuid)
{
    if (getMasterSettingForSettingKey(key))
        return true;
    // A soft-deleted row under the fixed key would refuse the insert on every
    // start and leave the setting unusable: bring it back instead.
    const bool deletedRowHoldsKey =
        !uuid.isEmpty()
        && SqliteQueryFunctions::boolFromQuery(
            QStringLiteral("SELECT COUNT(MasterSettingUUID) FROM tblMasterSetting "
                           "WHERE MasterSettingUUID = ? AND DeletedFlag = 1"),
            {uuid}, m_database);
    if (deletedRowHoldsKey) {
        const auto setting = records<MasterSetting>(*this).getForUUID(uuid);
        setting->setDeletedFlag(0);
        setting->setSettingKey(key);
        setting->setSettingValue(defaultValue);
        return setting->quickSave();
    }
    MasterSetting setting;
    setting.setSettingKey(key);
    setting.setSettingValue(defaultValue);
    setting.setMasterSettingUUID(uuid);
    ChangeContext none;
    return setting.insertIntoDatabase(*this, uuid.isEmpty(), none);
}

// Colour themes.

bool MasterData::themeIsLive(const QString &themeUUID)
{
    return !themeUUID.isEmpty()
           && liveRowExists<MasterTheme>(QStringLiteral("MasterThemeUUID = ?"), {themeUUID});
}

QString MasterData::currentThemeUUID()
{
    const QString named = masterSettingValueForKey(QStringLiteral("QMKCurrentMasterTheme"));
    if (themeIsLive(named))
        return named;
    for (const master_defaults::ThemeRow &builtIn : master_defaults::kBuiltInThemes) {
        const QString uuid = QString::fromLatin1(builtIn.uuid);
        if (themeIsLive(uuid))
            return uuid;
    }
    return SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT MasterThemeUUID FROM tblMasterTheme WHERE DeletedFlag = 0 "
                       "ORDER BY rowid LIMIT 1"),
        {}, m_database);
}

void MasterData::retainMasterThemeSettingsForMasterThemeUUID(const QString &themeUUID,
                                                             RecordList<MasterThemeSetting> &items)
{
    retainLiveWhere(QStringLiteral("MasterThemeUUID = ?"), {themeUUID}, items);
}

std::shared_ptr<MasterThemeSetting> MasterData::getMasterThemeSetting(const QString &themeUUID,
                                                                      const QString &settingKey)
{
    return firstLiveWhere<MasterThemeSetting>(
        QStringLiteral("MasterThemeUUID = ? AND SettingKey = ?"), {themeUUID, settingKey});
}

MasterData::Color MasterData::themeColor(const char *settingKey)
{
    const QString theme = currentThemeUUID();
    const auto setting =
        theme.isEmpty() ? nullptr : getMasterThemeSetting(theme, QString::fromLatin1(settingKey));
    return ColorText::colorFromColorString(setting ? setting->settingValue() : QString());
}

QString MasterData::addThemeCopiedFromMasterThemeUUID(const QString &sourceUUID)
{
    const auto source = records<MasterTheme>(*this).getForUUID(sourceUUID);
    if (!source)
        return QString();
    SavePoint copying(m_database, "qm_copy_theme");
    if (!copying.isActive())
        return QString();
    ChangeContext none;
    MasterTheme copy;
    copy.setTitle(
        QStringLiteral("%1 %2").arg(source->title(), localizedString(QStringLiteral("COPY"))));
    if (!copy.insertIntoDatabase(*this, true, none))
        return QString();

    RecordList<MasterThemeSetting> settings;
    retainMasterThemeSettingsForMasterThemeUUID(sourceUUID, settings);
    bool copied = true;
    for (const auto &setting : settings) {
        MasterThemeSetting settingCopy;
        settingCopy.setMasterThemeUUID(copy.uuid());
        settingCopy.setSettingKey(setting->settingKey());
        settingCopy.setSettingValue(setting->settingValue());
        if (!settingCopy.insertIntoDatabase(*this, true, none)) {
            copied = false;
            break;
        }
    }
    records<MasterThemeSetting>(*this).release(settings, false);
    if (!copied || !copying.release())
        return QString();
    return copy.uuid();
}

bool MasterData::deleteMasterTheme(const QString &themeUUID)
{
    if (!liveRowExists<MasterTheme>(QStringLiteral("MasterThemeUUID <> ?"), {themeUUID}))
        return false;
    auto themes = records<MasterTheme>(*this);
    auto themeSettings = records<MasterThemeSetting>(*this);
    const auto theme = themes.getForUUID(themeUUID);
    if (!theme)
        return false;
    SavePoint deleting(m_database, "qm_delete_theme");
    if (!deleting.isActive())
        return false;
    const QString group = TextHelpers::stringWithUUID();
    ChangeContext none;
    if (!theme->deleteFromDatabaseWithGroupUUID(group, none))
        return false;

    RecordList<MasterThemeSetting> settings;
    retainMasterThemeSettingsForMasterThemeUUID(themeUUID, settings);
    const bool deleted = std::all_of(settings.begin(), settings.end(), [&](const auto &setting) {
        return setting->deleteFromDatabaseWithGroupUUID(group, none);
    });
    if (!deleted || !deleting.release()) {
        themeSettings.release(settings, false);
        return false;
    }
    themeSettings.release(settings, true);
    themes.release(theme, true);
    return true;
}

// Recently opened files.

void MasterData::retainReachableRecentFiles(qint64 pinnedFlag,
                                            RecordList<MasterRecentlyOpenedFile> &items)
{
    retainLiveWhere(QStringLiteral("PinnedFlag = ?"), {pinnedFlag}, items);
    auto files = records<MasterRecentlyOpenedFile>(*this);
    for (auto entry = items.begin(); entry != items.end();) {
        if (QFileInfo::exists((*entry)->filePath())) {
            ++entry;
            continue;
        }
        files.release(*entry, false);
        entry = items.erase(entry);
    }
}

void MasterData::retainMasterRecentlyOpenedFilesPinned(RecordList<MasterRecentlyOpenedFile> &items)
{
    retainReachableRecentFiles(1, items);
}

void MasterData::retainMasterRecentlyOpenedFilesOther(RecordList<MasterRecentlyOpenedFile> &items)
{
    retainReachableRecentFiles(0, items);
}

bool MasterData::addFileToRecentlyOpened(const QString &path, const QDateTime &openedAt)
{
    MasterRecentlyOpenedFile entry;
    entry.setFilePath(path);
    entry.setTitle(QFileInfo(path).completeBaseName());
    entry.setLastOpenedUTCDateTime(DateHelpers::stringForTransportingFromUTCDate(openedAt));
    ChangeContext none;
    if (!entry.insertIntoDatabase(*this, true, none))
        return false;
    return trimRecentList();
}

// Soft-deletes the oldest entries of the recent list beyond its limit.
bool MasterData::trimRecentList()
{
    RecordList<MasterRecentlyOpenedFile> recent;
    retainMasterRecentlyOpenedFilesOther(recent);
    MasterRecentlyOpenedFile::sortNewestFirst(recent);
    bool trimmed = true;
    while (recent.size() > std::size_t(kRecentFilesLimit) && trimmed) {
        trimmed = recent.back()->quickDelete();
        recent.pop_back();
    }
    records<MasterRecentlyOpenedFile>(*this).release(recent, false);
    return trimmed;
}

// Master lists.

void MasterData::retainMasterActWithTitle(const QString &title, RecordList<MasterAct> &items)
{
    retainLiveWhere(QStringLiteral("Title = ?"), {title}, items);
}

bool MasterData::masterActExists(const QString &title)
{
    return liveRowExists<MasterAct>(QStringLiteral("Title = ?"), {title});
}

bool MasterData::masterActIsInUse(const QString &actUUID)
{
    return liveRowExists<MasterBeatBoardSection>(QStringLiteral("MasterActUUID = ?"), {actUUID});
}

void MasterData::retainMasterBeatSheetSectionsForStyleUUID(
    const QString &styleUUID, RecordList<MasterBeatSheetSection> &items)
{
    retainLiveWhere(QStringLiteral("MasterBeatSheetStyleUUID = ?"), {styleUUID}, items);
}

void MasterData::retainMasterBeatBoardSectionsForStyleUUID(
    const QString &styleUUID, RecordList<MasterBeatBoardSection> &items)
{
    retainLiveWhere(QStringLiteral("MasterBeatSheetStyleUUID = ?"), {styleUUID}, items);
}

namespace {

const QString kTitleIs = QStringLiteral("Title = ?");
const QString kEntityTypeIs = QStringLiteral("EntityType = ?");
const QString kTitleAndEntityTypeAre = QStringLiteral("Title = ? AND EntityType = ?");

} // namespace

bool MasterData::masterColorCodeExists(const QString &title)
{
    return liveRowExists<MasterColorCode>(kTitleIs, {title});
}

bool MasterData::masterCharacterTypeExists(const QString &title)
{
    return liveRowExists<MasterCharacterType>(kTitleIs, {title});
}

bool MasterData::masterRelationshipTypeExists(const QString &title)
{
    return liveRowExists<MasterRelationshipType>(kTitleIs, {title});
}

bool MasterData::masterNoteTypeExists(const QString &title)
{
    return liveRowExists<MasterNoteType>(kTitleIs, {title});
}

bool MasterData::masterAttachmentTypeExists(const QString &title)
{
    return liveRowExists<MasterAttachmentType>(kTitleIs, {title});
}

bool MasterData::masterBoardLabelTypeExists(const QString &title)
{
    return liveRowExists<MasterBoardLabelType>(kTitleIs, {title});
}

bool MasterData::masterSequenceTypeExists(const QString &title)
{
    return liveRowExists<MasterSequenceType>(kTitleIs, {title});
}

bool MasterData::masterRelationshipMemberTypeExists(const QString &title)
{
    return liveRowExists<MasterRelationshipMemberType>(kTitleIs, {title});
}

void MasterData::retainMasterRelationshipMemberTypesForEntityType(
    qint64 entityType, RecordList<MasterRelationshipMemberType> &items)
{
    retainLiveWhere(kEntityTypeIs, {entityType}, items);
}

void MasterData::retainMasterEntityNoteTypesForEntityType(qint64 entityType,
                                                          RecordList<MasterEntityNoteType> &items)
{
    retainLiveWhere(kEntityTypeIs, {entityType}, items);
}

void MasterData::retainMasterEntityFactTopicsForEntityType(qint64 entityType,
                                                           RecordList<MasterEntityFactTopic> &items)
{
    retainLiveWhere(kEntityTypeIs, {entityType}, items);
}

void MasterData::retainMasterEntityTrackingTypesForEntityType(
    qint64 entityType, RecordList<MasterEntityTrackingType> &items)
{
    retainLiveWhere(kEntityTypeIs, {entityType}, items);
}

void MasterData::retainMasterEntityAttachmentTypesForEntityType(
    qint64 entityType, RecordList<MasterEntityAttachmentType> &items)
{
    retainLiveWhere(kEntityTypeIs, {entityType}, items);
}

bool MasterData::masterEntityNoteTypeExists(const QString &title, qint64 entityType)
{
    return liveRowExists<MasterEntityNoteType>(kTitleAndEntityTypeAre, {title, entityType});
}

bool MasterData::masterEntityFactTopicExists(const QString &title, qint64 entityType)
{
    return liveRowExists<MasterEntityFactTopic>(kTitleAndEntityTypeAre, {title, entityType});
}

bool MasterData::masterEntityTrackingTypeExists(const QString &title, qint64 entityType)
{
    return liveRowExists<MasterEntityTrackingType>(kTitleAndEntityTypeAre, {title, entityType});
}

bool MasterData::masterEntityAttachmentTypeExists(const QString &title, qint64 entityType)
{
    return liveRowExists<MasterEntityAttachmentType>(kTitleAndEntityTypeAre, {title, entityType});
}
