/*
 * Opens or creates the master data file, then answers look-ups and makes changes in its tables.
 * Opening probes the path, builds a missing file elsewhere and moves it in, and then sends new and
 * existing files alike through the same checks and upgrade. After that, queries run over the one
 * connection held by the store, mostly through the RecordQueries templates, which take typed
 * columns and bound values. Operations that write several dependent rows use a transaction or save
 * point, and the record caches are adjusted after the database has accepted the change.
 */
#include "MasterData.h"

#include "core/DatabaseFiles.h"
#include "core/DateHelpers.h"
#include "core/SqliteQueryFunctions.h"
#include "core/SchemaCheck.h"
#include "core/TextHelpers.h"
#include "master/MasterAct.h"
#include "master/MasterAttachmentType.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterDataDatabaseTables.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterGenre.h"
#include "master/MasterNoteType.h"
#include "master/MasterRecentlyOpenedFile.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterReportSetting.h"
#include "master/MasterSequenceType.h"
#include "master/MasterSetting.h"
#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"
#include "master/defaults/DefaultThemes.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"

#include <QFileInfo>

// The base class gets no connection here because bases are constructed before members, so
// m_database does not exist yet; the body hands it over once it does. staticTableInfo() can be
// called this early because it is static and touches no member.
MasterData::MasterData()
    : BaseDatabaseObject(staticTableInfo(), nullptr),
      RecordOwner(MasterDataDatabaseTables::tableSet())
{
    setConnection(&m_database);
}

MasterData::~MasterData()
{
    // The order matters: cached records go first, then the prepared statements, then the
    // connection, as SQLite does not fully close a connection that still has statements. It is
    // done here because m_database, a member, is destroyed before the base classes that keep
    // caches and statements.
    removeAllObjects();
    finalizeAllMasterStatements();
    m_database.close();
}

namespace {

// Logs and hands the caller the message for the user; false for the caller to return.
bool refuse(QString *errorMessage, const QString &message)
{
    // The reason is logged even when the caller passed no errorMessage, so a refusal always leaves
    // a trace.
    logLine("Error: %s", qPrintable(QStringLiteral("master data file refused: %1").arg(message)));
    if (errorMessage)
        *errorMessage = message;
    return false;
}

// Puts the general sentence before the particular cause, parted by one blank; cause must already
// be text meant for the user.
QString notOpened(const QString &cause)
{
    return localizedString(QStringLiteral("MASTER_FILE_NOT_OPENED")) + QLatin1Char(' ') + cause;
}

QString foreignFile()
{
    return localizedString(QStringLiteral("MASTER_FILE_IS_FOREIGN"));
}

} // namespace

// SQLite's own failure text is passed on except when the file is no database at all, which gets
// the same message as a database of some other program.
bool MasterData::openConnection(const QString &path, Database::Mode mode, QString *errorMessage)
{
    if (m_database.open(path, mode))
        return true;
    return refuse(errorMessage, m_database.failure() == DatabaseFailure::NotADatabase
                                    ? foreignFile()
                                    : notOpened(m_database.failureText()));
}

// Refuses a file that cannot serve as the master data file: one that fails its
// quick check, has no header table (SQLite opens any file, and the header
// table tells a master data file from others), whose version is no number or
// newer than this program's, or that lacks a table or column the store uses.
bool MasterData::checkFile(QString *errorMessage)
{
    // The checks run from the general to the particular, and each relies on the one before: the
    // version can be read only once the header table is known to exist.
    const DatabaseFailure check = m_database.quickCheck();
    if (check == DatabaseFailure::NotADatabase)
        return refuse(errorMessage, foreignFile());
    if (check != DatabaseFailure::None)
        return refuse(errorMessage, notOpened(localizedString(Database::messageKey(check))));
    bool hasHeader = false;
    // The return value tells whether the question could be asked, hasHeader what the answer was. A
    // failed query is therefore reported as a file that could not be opened, not as a foreign one.
    if (!m_database.tableExists(QStringLiteral("tblMasterData"), &hasHeader))
        return refuse(errorMessage, notOpened(m_database.failureText()));
    if (!hasHeader)
        return refuse(errorMessage, foreignFile());

    std::optional<qint64> version;
    bool numeric = true;
    if (!readTableVersion(version, &numeric))
        return refuse(errorMessage, notOpened(m_database.failureText()));
    if (!numeric)
        return refuse(errorMessage, localizedString(QStringLiteral("MASTER_FILE_VERSION_UNKNOWN")));
    // A header table without a row leaves version empty, which counts as 0 and passes. A stored
    // version equal to kCurrentVersion passes too, and one higher is refused, because this program
    // cannot know what a later layout means.
    if (version.value_or(0) > MasterDataDatabaseTables::kCurrentVersion)
        return refuse(errorMessage, localizedString(QStringLiteral("MASTER_FILE_TOO_NEW")));

    // The list tells two failures apart: names in it mean that the schema was read and found
    // lacking, while an empty list after a false answer means that the schema could not be read.
    QStringList missing;
    if (SchemaCheck::holdsTables(m_database, MasterDataDatabaseTables::tableSet(), &missing))
        return true;
    return refuse(errorMessage, missing.isEmpty()
                                    ? notOpened(m_database.failureText())
                                    : localizedString(QStringLiteral("MASTER_FILE_INCOMPLETE")));
}

// Builds the whole file under a temporary name, so that a first run stopped
// part way never leaves a file that later opens as complete with lists missing.
bool MasterData::createNewFile(const QString &path, QString *errorMessage)
{
    // Declared before the transaction and kept to the end of the method, since it owns the
    // temporary path from the first write to the final move.
    DatabaseFiles::TemporaryFile partial(path);
    if (!m_database.open(partial.path(), Database::Mode::ReadWriteCreate))
        return refuse(errorMessage, localizedString(QStringLiteral("MASTER_FILE_NOT_CREATED"))
                                        + QLatin1Char(' ') + m_database.failureText());
    // The message is put together while the connection is still open and reported only after the
    // clean-up, so that the failure text is taken before close() and the steps below run on
    // success and failure alike.
    QString problem;
    {
        // The inner block makes the transaction end before the connection is closed further down.
        Transaction transaction(m_database);
        // The chain stops at the first step that fails, so commit() is reached only when the
        // tables, the upgrade, the setting keys and the default records have all succeeded. The
        // tables have to come first because the later steps write into them.
        const bool complete = transaction.isActive() && createTablesInDatabase()
                              && updateMasterDataDatabaseForCurrentVersion(1)
                              && verifySettingKeys() && createDefaultRecords()
                              && transaction.commit();
        if (!complete)
            problem = localizedString(QStringLiteral("MASTER_FILE_NOT_CREATED")) + QLatin1Char(' ')
                      + m_database.failureText();
    }
    // Records and statements left from filling the file belong to this connection and must go
    // before it closes. The store itself lives on: open() uses the same object to connect to the
    // finished file.
    removeAllObjects();
    finalizeAllMasterStatements();
    // The connection is closed before the move, so that nothing holds the file under its temporary
    // name; Windows, for one, normally refuses to rename a file that SQLite has open.
    m_database.close();
    // An empty problem stands for success. This holds because a failure text contains at least the
    // joining blank, even if both of its parts were empty.
    if (!problem.isEmpty())
        return refuse(errorMessage, problem);
    QString moveError;
    // The detailed cause of a failed move goes to the log, while the user gets the general message
    // that the file was not saved.
    if (!partial.moveIntoPlace(DatabaseFiles::TemporaryFile::Replace::Never, &moveError)) {
        logLine("Error: %s", qPrintable(moveError));
        return refuse(errorMessage, localizedString(QStringLiteral("MASTER_FILE_NOT_SAVED")));
    }
    return true;
}

std::unique_ptr<MasterData> MasterData::open(const QString &path, QString *errorMessage)
{
    auto store = std::make_unique<MasterData>();
    // Only a file that is not there is made anew; one that is there but cannot
    // be reached, read or written is refused, never replaced.
    const DatabaseFiles::Probe onDisk = DatabaseFiles::probe(path);
    // After a successful creation control falls through to the steps below, so a new file is
    // opened, checked and verified just like one that was there before.
    if (onDisk.failure == DatabaseFailure::NotFound) {
        if (!store->createNewFile(path, errorMessage))
            return nullptr;
    } else if (onDisk.failure != DatabaseFailure::None) {
        refuse(errorMessage, notOpened(localizedString(Database::messageKey(onDisk.failure))));
        return nullptr;
    }
    // Tested beforehand because SQLite, asked to open a write-protected file for reading and
    // writing, may quietly open it for reading only, and the trouble would then show up at a later
    // write.
    if (!DatabaseFiles::isWritable(path)) {
        refuse(errorMessage,
               notOpened(localizedString(Database::messageKey(DatabaseFailure::ReadOnly))));
        return nullptr;
    }
    if (!store->openConnection(path, Database::Mode::ReadWrite, errorMessage))
        return nullptr;
    Database &database = store->m_database;
    // Declared after store, so on an early return it is destroyed first, while the database it
    // refers to still exists. Keep this order.
    Transaction transaction(database);
    if (!transaction.isActive()) {
        refuse(errorMessage, notOpened(database.failureText()));
        return nullptr;
    }
    // The check runs inside the transaction, so the upgrade works on the same state of the file
    // that has just been checked. checkFile() has already logged and filled errorMessage, hence
    // the bare return.
    if (!store->checkFile(errorMessage))
        return nullptr;
    // Nothing of the upgrade or the setting keys counts until commit() succeeds; a failed commit
    // is refused like a failed step.
    if (!store->updateMasterDataDatabaseForCurrentVersion(1) || !store->verifySettingKeys()
        || !transaction.commit()) {
        refuse(errorMessage, notOpened(database.failureText()));
        return nullptr;
    }
    return store;
}

// Unlike open(), this starts no transaction and does not ask whether the file is writable, so a
// write-protected file can serve here. A file of an older version is taken as it is, provided it
// has the tables and columns the check asks for.
std::unique_ptr<MasterData> MasterData::openForReading(const QString &path, QString *errorMessage)
{
    auto store = std::make_unique<MasterData>();
    const DatabaseFiles::Probe onDisk = DatabaseFiles::probe(path);
    if (onDisk.failure == DatabaseFailure::NotFound) {
        refuse(errorMessage, localizedString(QStringLiteral("MASTER_FILE_NOT_FOUND")));
        return nullptr;
    }
    if (onDisk.failure != DatabaseFailure::None) {
        refuse(errorMessage, notOpened(localizedString(Database::messageKey(onDisk.failure))));
        return nullptr;
    }
    // The check is skipped when the connection fails. Whichever of the two refuses has already set
    // the message.
    if (!store->openConnection(path, Database::Mode::ReadOnly, errorMessage)
        || !store->checkFile(errorMessage))
        return nullptr;
    return store;
}

const TableInfo &MasterData::staticTableInfo()
{
    // Number 0 is the header table. The result is dereferenced directly, so the table set must
    // always contain that number.
    return *MasterDataDatabaseTables::tableSet().tableForNumber(0);
}

// Master settings.

std::shared_ptr<MasterSetting> MasterData::getMasterSettingForSettingKey(const QString &key,
                                                                         bool *ok)
{
    return RecordQueries::firstLiveWhere<MasterSetting>(*this, {MasterSetting::Col::SettingKey},
                                                        {key}, ok);
}

QString MasterData::masterSettingValueForKey(const QString &key, bool *ok)
{
    const auto setting = getMasterSettingForSettingKey(key, ok);
    // A live setting with an empty value and a key without a row give the same answer here; a
    // caller that must tell them apart needs getMasterSettingForSettingKey().
    return setting ? setting->settingValue() : QString();
}

// One query replaces a look-up per key, which suits callers that need many settings together.
std::optional<QHash<QString, QString>> MasterData::liveSettingValues()
{
    using C = MasterSetting::Col;
    QHash<QString, QString> values;
    const bool read = RecordQueries::forEachRow(
        *this,
        RecordQueries::queryText<MasterSetting>("SELECT %1, %2 FROM %t WHERE %3 = 0",
                                                C::SettingKey, C::SettingValue, C::DeletedFlag),
        {}, [&values](const Statement &row) {
            const QString key = row.columnText(0);
            // QHash::insert() would overwrite an earlier value, so the test keeps the first. With
            // rows A=1 and A=2 in that order, the result holds A=1, as the single look-up would
            // give.
            if (!values.contains(key))
                values.insert(key, row.columnText(1));
        });
    if (!read)
        return std::nullopt;
    return values;
}

bool MasterData::saveMasterSettingValue(const QString &value, const QString &key)
{
    const auto setting = getMasterSettingForSettingKey(key);
    // A read that failed also ends here, since ok is not asked for; either way nothing is written.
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
    // Needed because a null record alone could mean a missing key or a failed read, and only a
    // missing key may lead to an insert.
    bool read = false;
    if (getMasterSettingForSettingKey(key, &read))
        return true;
    if (!read)
        return false;               // a row that could not be read may well be there
    // A soft-deleted row under the fixed key would refuse the insert on every
    // start and leave the setting unusable: bring it back instead.
    bool deletedRowHoldsKey = false;
    // Without a fixed UUID there is no row to collide with, so the search is skipped and the
    // insert below makes a new key.
    if (!uuid.isEmpty()) {
        Statement deleted(m_database, QStringLiteral("SELECT 1 FROM tblMasterSetting "
                                                     "WHERE MasterSettingUUID = ? AND DeletedFlag = 1"));
        deleted.bind(1, uuid);
        deletedRowHoldsKey = deleted.stepRow();
        // stepRow() answers false both when no row matches and when the statement fails. Without
        // this test a failure would pass for an absent row and lead to the insert.
        if (deleted.stepFailed()) {
            logLine("Error: %s", qPrintable(deleted.errorMessage()));
            return false;
        }
    }
    if (deletedRowHoldsKey) {
        const auto setting = records<MasterSetting>(*this).getForUUID(uuid);
        if (!setting)
            return false;               // the row cannot be read (logged)
        setting->setDeletedFlag(0);
        // The row was found by its UUID alone and may carry another key or an old value, so both
        // are set again along with the flag.
        setting->setSettingKey(key);
        setting->setSettingValue(defaultValue);
        return setting->quickSave();
    }
    MasterSetting setting;
    setting.setSettingKey(key);
    setting.setSettingValue(defaultValue);
    setting.setMasterSettingUUID(uuid);
    ChangeContext none;
    // The second argument asks for a newly made UUID, which is wanted only when the caller gave
    // none; otherwise the fixed one set above is stored.
    return setting.insertIntoDatabase(*this, uuid.isEmpty(), none);
}

// Colour themes.

bool MasterData::themeIsLive(const QString &themeUUID)
{
    // The empty text, which the setting look-up gives for a missing key, is turned away without a
    // query.
    return !themeUUID.isEmpty()
           && liveRowExists<MasterTheme>({MasterTheme::Col::MasterThemeUUID}, {themeUUID});
}

// Each candidate must be live to be chosen. If the setting names a deleted theme and the first
// built-in theme is deleted too, the second built-in theme is returned if it is live.
QString MasterData::currentThemeUUID()
{
    const QString named = masterSettingValueForKey(QStringLiteral("QMKCurrentMasterTheme"));
    if (themeIsLive(named))
        return named;
    // The order of kBuiltInThemes is the order of preference.
    for (const master_defaults::ThemeRow &builtIn : master_defaults::kBuiltInThemes) {
        const QString uuid = QString::fromLatin1(builtIn.uuid);
        if (themeIsLive(uuid))
            return uuid;
    }
    using C = MasterTheme::Col;
    // Reached when neither the named theme nor a built-in one is live, for example when only
    // themes copied by the user remain. Ordering by rowid keeps the choice the same from call to
    // call.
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

// The current theme is determined anew at each call, so a changed setting shows at the next call,
// at the price of several queries per colour.
MasterData::Color MasterData::themeColor(const char *settingKey)
{
    const QString theme = currentThemeUUID();
    const auto setting =
        theme.isEmpty() ? nullptr : getMasterThemeSetting(theme, QString::fromLatin1(settingKey));
    // A missing theme and a missing setting both become the empty text, for which the colour
    // parser supplies the fallback.
    return ColorText::colorFromColorString(setting ? setting->settingValue() : QString());
}

QString MasterData::addThemeCopiedFromMasterThemeUUID(const QString &sourceUUID)
{
    const auto source = records<MasterTheme>(*this).getForUUID(sourceUUID);
    if (!source)
        return QString();
    // A save point, unlike a plain SQLite transaction, can be nested in a transaction that is
    // already open. Returns before release() give up the whole copy.
    SavePoint copying(m_database, "qm_copy_theme");
    if (!copying.isActive())
        return QString();
    ChangeContext none;
    MasterTheme copy;
    copy.setTitle(
        QStringLiteral("%1 %2").arg(source->title(), localizedString(QStringLiteral("COPY"))));
    // The theme goes in before its settings, because its new UUID is made by this insert and every
    // copied setting has to refer to it.
    if (!copy.insertIntoDatabase(*this, true, none))
        return QString();

    RecordList<MasterThemeSetting> settings;
    // The list may hold some rows even when the query broke off. The flag is therefore tested
    // before each insert, so that a partly read theme is not copied.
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
    // The theme to be deleted is left out of the count. With two live themes the count is 1 and
    // the deletion goes on; with one it is 0 and is refused.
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
    // The theme and its settings are deleted under the same group UUID, which marks them as one
    // deletion.
    const QString group = TextHelpers::stringWithUUID();
    ChangeContext none;
    if (!theme->deleteFromDatabaseWithGroupUUID(group, none))
        return false;

    RecordList<MasterThemeSetting> settings;
    // No setting is deleted unless the whole list could be read, and all_of stops at the first
    // deletion that fails.
    const bool deleted =
        retainMasterThemeSettingsForMasterThemeUUID(themeUUID, settings)
        && std::all_of(settings.begin(), settings.end(), [&](const auto &setting) {
               return setting->deleteFromDatabaseWithGroupUUID(group, none);
           });
    if (!deleted || !deleting.release())
        return false;                   // the list gives its counts back as it goes
    // The caches are changed only after the save point has been released, so a deletion that was
    // undone does not remove records that are still live.
    themeSettings.release(settings, true);
    themes.release(theme, true);
    return true;
}

// Recently opened files.

bool MasterData::retainReachableRecentFiles(qint64 pinnedFlag,
                                            RecordList<MasterRecentlyOpenedFile> &items)
{
    // The result speaks only of the query. Entries dropped below for an unreachable file do not
    // make it false.
    const bool complete = RecordQueries::retainWhere(
        *this, items, MasterRecentlyOpenedFile::Col::PinnedFlag, pinnedFlag);
    // Releasing an entry only takes it out of this list; its row is not touched.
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
    // Only the last extension is cut off: pilot.v2.txt gives the title pilot.v2.
    entry.setTitle(QFileInfo(path).completeBaseName());
    entry.setLastOpenedUTCDateTime(DateHelpers::stringForTransportingFromUTCDate(openedAt));
    ChangeContext none;
    if (!entry.insertIntoDatabase(*this, true, none))
        return false;
    // The insert and the trimming are separate writes, so false can also mean that the entry was
    // stored and only the trimming failed.
    return trimRecentList();
}

// Soft-deletes the oldest entries of the recent list beyond its limit.
bool MasterData::trimRecentList()
{
    RecordList<MasterRecentlyOpenedFile> recent;
    // This list leaves out entries whose file cannot be reached, so they neither count towards the
    // limit nor get deleted here.
    if (!retainMasterRecentlyOpenedFilesOther(recent))
        return false;
    // The list arrives in the table's order, and the loop below relies on the newest entries
    // standing first.
    MasterRecentlyOpenedFile::sortNewestFirst(recent);
    bool trimmed = true;
    // With 12 entries and a limit of 10, those at index 10 and 11 are deleted; with 10 or fewer
    // the loop does not run. The first failure ends it.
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

// Title and entity type must match in the same row, so a title used under one entity type stays
// free under another.
template <class T>
bool liveTitleOfEntityType(MasterData &store, const QString &title, qint64 entityType)
{
    return RecordQueries::liveRowExists<T>(store, {T::Col::Title, T::Col::EntityType},
                                           {title, entityType})
        .value_or(false);
}

// T is deduced from the list passed in, so the callers below name no table; it works for record
// classes whose columns include EntityType.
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
    // Only live sections count, so an act whose sections have all been soft-deleted is reported as
    // not in use.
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

namespace {

// Tests at compile time whether a table's column list has a SortOrder, so the table list below can
// be walked without naming the exceptions by hand.
template <class Columns>
constexpr bool kHasSortOrder = requires { Columns::SortOrder; };

// The highest SortOrder of one master table; nullptr for a table without one.
using HighestSortOrder = std::optional<qint64> (*)(MasterData &store);

template <class Columns, class T>
constexpr HighestSortOrder highestSortOrderOf()
{
    // In a template the branch not taken is not instantiated, so the query is never built for a
    // table that lacks the column.
    if constexpr (kHasSortOrder<Columns>) {
        // A lambda without captures converts to a plain function pointer, which is why the store
        // has to come in as a parameter.
        return [](MasterData &store) -> std::optional<qint64> {
            bool ok = false;
            const qint64 highest = store.highestSortOrder<T>(&ok);
            // highestSortOrder() answers 0 both for an empty table and for a failed read. Here the
            // first stays 0 and the second becomes no value.
            return ok ? std::optional<qint64>(highest) : std::nullopt;
        };
    } else {
        return nullptr;
    }
}

struct TableSortOrder {
    const char *table;
    HighestSortOrder highest;
};

// The included list is expanded with this QM_TABLE, giving one entry per table at compile time. A
// line with the record class MasterAct yields the table name as text and a function for
// MasterActColumns and MasterAct. A table added to the list is thus found here without further
// work.
constexpr TableSortOrder kTableSortOrders[] = {
#define QM_TABLE(number, table, recordClass, keyColumn) \
    {#table, highestSortOrderOf<recordClass##Columns, recordClass>()},
#include "master/masterTables.def"
};

} // namespace

std::optional<qint64> MasterData::highestSortOrderOfTable(const QString &tableName)
{
    for (const TableSortOrder &entry : kTableSortOrders) {
        // The name must match exactly, including case. A table without a SortOrder has a null
        // function and is passed over, so it ends in the same logged error as an unknown name.
        if (entry.highest && tableName == QLatin1String(entry.table))
            return entry.highest(*this);
    }
    logLine("Error: %s",
            qUtf8Printable(QStringLiteral("no sorted master table named %1").arg(tableName)));
    return std::nullopt;
}
