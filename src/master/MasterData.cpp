#include "MasterData.h"

#include "core/DateHelpers.h"
#include "core/SqliteQueryFunctions.h"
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
    : BaseDatabaseObject(staticTableInfo(), nullptr),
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

const TableInfo &MasterData::staticTableInfo()
{
    return *MasterDataDatabaseTables::tableSet().tableForNumber(0);
}

// Master settings.

std::shared_ptr<MasterSetting> MasterData::getMasterSettingForSettingKey(const QString &key)
{
    return RecordQueries::firstLiveWhere<MasterSetting>(*this, {MasterSetting::Col::SettingKey},
                                                        {key});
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
        if (!setting)
            return false;               // the row cannot be read (logged)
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
           && liveRowExists<MasterTheme>({MasterTheme::Col::MasterThemeUUID}, {themeUUID});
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
    using C = MasterTheme::Col;
    return RecordQueries::textValue(
               *this, RecordQueries::queryText<MasterTheme>(
                          "SELECT %1 FROM %t WHERE %2 = 0 ORDER BY rowid LIMIT 1", C::Key,
                          C::DeletedFlag))
        .value_or(QString());
}

bool MasterData::retainMasterThemeSettingsForMasterThemeUUID(const QString &themeUUID,
                                                             RecordList<MasterThemeSetting> &items)
{
    return RecordQueries::retainWhere(*this, items, MasterThemeSetting::Col::MasterThemeUUID,
                                      themeUUID);
}

std::shared_ptr<MasterThemeSetting> MasterData::getMasterThemeSetting(const QString &themeUUID,
                                                                      const QString &settingKey)
{
    using C = MasterThemeSetting::Col;
    return RecordQueries::firstLiveWhere<MasterThemeSetting>(
        *this, {C::MasterThemeUUID, C::SettingKey}, {themeUUID, settingKey});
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
    bool copied = retainMasterThemeSettingsForMasterThemeUUID(sourceUUID, settings);
    for (const auto &setting : settings) {
        MasterThemeSetting settingCopy;
        settingCopy.setMasterThemeUUID(copy.uuid());
        settingCopy.setSettingKey(setting->settingKey());
        settingCopy.setSettingValue(setting->settingValue());
        if (!copied || !settingCopy.insertIntoDatabase(*this, true, none)) {
            copied = false;
            break;
        }
    }
    if (!copied || !copying.release())
        return QString();
    return copy.uuid();
}

bool MasterData::deleteMasterTheme(const QString &themeUUID)
{
    using C = MasterTheme::Col;
    const std::optional<qint64> others = RecordQueries::integerValue(
        *this,
        RecordQueries::queryText<MasterTheme>("SELECT COUNT(*) FROM %t WHERE %1 <> ? AND %2 = 0",
                                              C::MasterThemeUUID, C::DeletedFlag),
        {themeUUID});
    if (others.value_or(0) == 0)
        return false;                   // the last live theme, or the themes cannot be counted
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
    const bool deleted =
        retainMasterThemeSettingsForMasterThemeUUID(themeUUID, settings)
        && std::all_of(settings.begin(), settings.end(), [&](const auto &setting) {
               return setting->deleteFromDatabaseWithGroupUUID(group, none);
           });
    if (!deleted || !deleting.release())
        return false;                   // the list gives its counts back as it goes
    themeSettings.release(settings, true);
    themes.release(theme, true);
    return true;
}

// Recently opened files.

bool MasterData::retainReachableRecentFiles(qint64 pinnedFlag,
                                            RecordList<MasterRecentlyOpenedFile> &items)
{
    const bool complete = RecordQueries::retainWhere(
        *this, items, MasterRecentlyOpenedFile::Col::PinnedFlag, pinnedFlag);
    items.releaseIf([](const auto &entry) { return !QFileInfo::exists(entry->filePath()); });
    return complete;
}

bool MasterData::retainMasterRecentlyOpenedFilesPinned(RecordList<MasterRecentlyOpenedFile> &items)
{
    return retainReachableRecentFiles(1, items);
}

bool MasterData::retainMasterRecentlyOpenedFilesOther(RecordList<MasterRecentlyOpenedFile> &items)
{
    return retainReachableRecentFiles(0, items);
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
    if (!retainMasterRecentlyOpenedFilesOther(recent))
        return false;
    MasterRecentlyOpenedFile::sortNewestFirst(recent);
    bool trimmed = true;
    for (std::size_t i = kRecentFilesLimit; i < recent.size() && trimmed; ++i)
        trimmed = recent[i]->quickDelete();
    return trimmed;
}

// Master lists.

namespace {

// The title checks and entity-type lists of the master lists, by their typed
// columns.
template <class T>
bool liveTitle(MasterData &store, const QString &title)
{
    return RecordQueries::liveRowExists<T>(store, {T::Col::Title}, {title}).value_or(false);
}

template <class T>
bool liveTitleOfEntityType(MasterData &store, const QString &title, qint64 entityType)
{
    return RecordQueries::liveRowExists<T>(store, {T::Col::Title, T::Col::EntityType},
                                           {title, entityType})
        .value_or(false);
}

template <class T>
bool retainOfEntityType(MasterData &store, qint64 entityType, RecordList<T> &items)
{
    return RecordQueries::retainWhere(store, items, T::Col::EntityType, entityType);
}

} // namespace

bool MasterData::retainMasterActWithTitle(const QString &title, RecordList<MasterAct> &items)
{
    return RecordQueries::retainWhere(*this, items, MasterAct::Col::Title, title);
}

bool MasterData::masterActExists(const QString &title)
{
    return liveTitle<MasterAct>(*this, title);
}

bool MasterData::masterActIsInUse(const QString &actUUID)
{
    return liveRowExists<MasterBeatBoardSection>({MasterBeatBoardSection::Col::MasterActUUID},
                                                 {actUUID});
}

bool MasterData::retainMasterBeatSheetSectionsForStyleUUID(
    const QString &styleUUID, RecordList<MasterBeatSheetSection> &items)
{
    return RecordQueries::retainWhere(*this, items,
                                      MasterBeatSheetSection::Col::MasterBeatSheetStyleUUID,
                                      styleUUID);
}

bool MasterData::retainMasterBeatBoardSectionsForStyleUUID(
    const QString &styleUUID, RecordList<MasterBeatBoardSection> &items)
{
    return RecordQueries::retainWhere(*this, items,
                                      MasterBeatBoardSection::Col::MasterBeatSheetStyleUUID,
                                      styleUUID);
}

bool MasterData::masterColorCodeExists(const QString &title)
{
    return liveTitle<MasterColorCode>(*this, title);
}

bool MasterData::masterCharacterTypeExists(const QString &title)
{
    return liveTitle<MasterCharacterType>(*this, title);
}

bool MasterData::masterRelationshipTypeExists(const QString &title)
{
    return liveTitle<MasterRelationshipType>(*this, title);
}

bool MasterData::masterNoteTypeExists(const QString &title)
{
    return liveTitle<MasterNoteType>(*this, title);
}

bool MasterData::masterAttachmentTypeExists(const QString &title)
{
    return liveTitle<MasterAttachmentType>(*this, title);
}

bool MasterData::masterBoardLabelTypeExists(const QString &title)
{
    return liveTitle<MasterBoardLabelType>(*this, title);
}

bool MasterData::masterSequenceTypeExists(const QString &title)
{
    return liveTitle<MasterSequenceType>(*this, title);
}

bool MasterData::masterRelationshipMemberTypeExists(const QString &title)
{
    return liveTitle<MasterRelationshipMemberType>(*this, title);
}

bool MasterData::retainMasterRelationshipMemberTypesForEntityType(
    qint64 entityType, RecordList<MasterRelationshipMemberType> &items)
{
    return retainOfEntityType(*this, entityType, items);
}

bool MasterData::retainMasterEntityNoteTypesForEntityType(qint64 entityType,
                                                          RecordList<MasterEntityNoteType> &items)
{
    return retainOfEntityType(*this, entityType, items);
}

bool MasterData::retainMasterEntityFactTopicsForEntityType(qint64 entityType,
                                                           RecordList<MasterEntityFactTopic> &items)
{
    return retainOfEntityType(*this, entityType, items);
}

bool MasterData::retainMasterEntityTrackingTypesForEntityType(
    qint64 entityType, RecordList<MasterEntityTrackingType> &items)
{
    return retainOfEntityType(*this, entityType, items);
}

bool MasterData::retainMasterEntityAttachmentTypesForEntityType(
    qint64 entityType, RecordList<MasterEntityAttachmentType> &items)
{
    return retainOfEntityType(*this, entityType, items);
}

bool MasterData::masterEntityNoteTypeExists(const QString &title, qint64 entityType)
{
    return liveTitleOfEntityType<MasterEntityNoteType>(*this, title, entityType);
}

bool MasterData::masterEntityFactTopicExists(const QString &title, qint64 entityType)
{
    return liveTitleOfEntityType<MasterEntityFactTopic>(*this, title, entityType);
}

bool MasterData::masterEntityTrackingTypeExists(const QString &title, qint64 entityType)
{
    return liveTitleOfEntityType<MasterEntityTrackingType>(*this, title, entityType);
}

bool MasterData::masterEntityAttachmentTypeExists(const QString &title, qint64 entityType)
{
    return liveTitleOfEntityType<MasterEntityAttachmentType>(*this, title, entityType);
}
