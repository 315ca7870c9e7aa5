#pragma once

#include "core/BaseDatabaseObject.h"
#include "core/ColorText.h"
#include "core/Database.h"
#include "core/RecordAccessor.h"
#include "core/RecordOwner.h"
#include "core/RecordQueries.h"

#include <QDateTime>
#include <QHash>

#include <memory>
#include <optional>

class MasterAct;
class MasterAttachmentType;
class MasterBeatBoardSection;
class MasterBeatSheetSection;
class MasterBoardLabelType;
class MasterCharacterType;
class MasterColorCode;
class MasterEntityAttachmentType;
class MasterEntityFactTopic;
class MasterEntityNoteType;
class MasterEntityTrackingType;
class MasterNoteType;
class MasterRecentlyOpenedFile;
class MasterRelationshipMemberType;
class MasterRelationshipType;
class MasterSequenceType;
class MasterSetting;
class MasterTheme;
class MasterThemeSetting;

// The store of the per-user master data file: its connection, one record cache
// and the cached statements of each master table, and the colour texts the
// built-in themes are made of. Master data keeps no change log and takes no
// part in undo or sharing.
//
// One store serves the main thread for the life of the application. A worker
// that creates a project opens a store of its own on the same file with
// openForReading(), so that no cache is shared between threads.
//
// Each master table's records are reached through the generic accessor family,
// records<MasterAct>(store).retainAll(list) and its siblings; the store adds the
// operations of its own lists below. Writes answer false (logged as "Error: %s")
// when the file did not take them. Every value is bound to its statement.
class MasterData final : public BaseDatabaseObject,
                         public RecordOwner,
                         public ColumnLookups<MasterData>
{
public:
    MasterData();
    ~MasterData() override;

    // Opens the master data file at path. Only when nothing is at the path is a
    // new file made: under a temporary name, filled in one transaction and
    // renamed into place when complete, never over a file that appeared
    // meanwhile; a temporary file left by a set-up that was stopped is removed.
    // An existing file is checked (its structure, header, version and tables),
    // then upgraded and its setting keys verified in one transaction that
    // waits for a lock another connection holds.
    //
    // nullptr, with errorMessage telling why, when the file cannot be made or
    // opened, is locked, damaged, not a master data file, of a newer version,
    // incomplete or cannot be written. A file that is there but cannot be
    // read is refused and never replaced.
    static std::unique_ptr<MasterData> open(const QString &path, QString *errorMessage = nullptr);
    // A second store on an existing file, for a worker thread: read-only, no
    // creation and no upgrade, and refused for what open() refuses a file for.
    static std::unique_ptr<MasterData> openForReading(const QString &path,
                                                      QString *errorMessage = nullptr);

    Database &database() { return m_database; }
    QString path() const { return m_database.path(); }

    void removeAllObjects() { removeAllCachedObjects(); }
    void finalizeAllMasterStatements() { finalizeAllStatements(); }

    // Never set: master data is never published.
    QString publishedDate() const { return m_publishedDate; }
    void setPublishedDate(const QString &date) { m_publishedDate = date; }
    QString publishedUTCDateTime() const { return m_publishedUTCDateTime; }
    void setPublishedUTCDateTime(const QString &date) { m_publishedUTCDateTime = date; }

    // The store's own table, tblMasterData, which has no column list: the
    // column operations (ColumnLookups) answer no names, column 0 for every
    // name, the empty text and data type 0 for every number.
    static const TableInfo &staticTableInfo();

    // RecordOwner: master changes are never logged.
    bool changesAreLogged() const override { return false; }
    bool logTableChange(const QString &, const QString &, const QString &, const QString &,
                        const QString &) override
    {
        return true;
    }

    // The colour texts of the built-in themes.
    static inline const QString whiteColor = QStringLiteral("255|255|255|255");
    static inline const QString blackColor = QStringLiteral("0|0|0|255");
    static inline const QString qmkBackgroundColor = QStringLiteral("205|133|63|255");
    static inline const QString qmkBackgroundFillColor = QStringLiteral("223|184|149|255");
    static inline const QString qmkMultiPageBeatBackgroundColor = QStringLiteral("69|69|69|255");
    static inline const QString qmkLightGrayColor = QStringLiteral("204|204|204|255");
    static inline const QString qmkDarkGrayColor = QStringLiteral("50|50|50|255");
    static inline const QString qmkSinglePageBeatBackgroundColor = QStringLiteral("65|117|139|255");
    static inline const QString qmkGreenColor = QStringLiteral("0|128|0|255");

    // Master settings, one live row per key. The look-ups take the first live
    // row of the key; the record returned is the shared one when another holder
    // retains it, else one that no cache keeps. ok, when given, tells whether
    // the rows could be read: a failed read (logged) also answers nullptr or
    // the empty text, which then say nothing of the key.
    std::shared_ptr<MasterSetting> getMasterSettingForSettingKey(const QString &key,
                                                                 bool *ok = nullptr);
    // The empty text when the key has no live row.
    QString masterSettingValueForKey(const QString &key, bool *ok = nullptr);
    // The value of every live setting by key, read at once; as in the look-ups
    // the first live row of a key counts. No value (logged) when the rows
    // could not be read: then nothing is known of any key.
    std::optional<QHash<QString, QString>> liveSettingValues();
    // Writes the value of the key's live row (nothing when it is unchanged).
    // False when the key has no live row (no row is made) or the write failed.
    bool saveMasterSettingValue(const QString &value, const QString &key);
    // Makes sure the key has a live row: an existing live row is kept as it is;
    // a soft-deleted row that holds the given UUID is brought back with the
    // default value; otherwise a row is inserted under the given UUID (a new one
    // when it is empty). False, with nothing written, when the rows could not
    // be read, and false when the row could not be written.
    bool verifyMasterSetting(const QString &key, const QString &defaultValue, const QString &uuid);

    // Colour themes. The current theme is the live theme that the setting
    // QMKCurrentMasterTheme names; when it names none, a deleted or a missing
    // theme, the first live built-in theme, and then the first live theme.
    // Empty only when no theme is live.
    QString currentThemeUUID();
    // The live settings of a theme, each retained once, in the table's order.
    // The retains of the store return whether their query ran to its end.
    bool retainMasterThemeSettingsForMasterThemeUUID(const QString &themeUUID,
                                                     RecordList<MasterThemeSetting> &items);
    // The first live setting of the theme with exactly that key, or nullptr; not
    // left retained.
    std::shared_ptr<MasterThemeSetting> getMasterThemeSetting(const QString &themeUUID,
                                                              const QString &settingKey);
    // A new theme titled after the source and the text of "COPY", with copies of
    // the source's live settings; background styles and pictures are not copied.
    // Returns its key, or the empty text when nothing was stored (all or nothing).
    QString addThemeCopiedFromMasterThemeUUID(const QString &sourceUUID);
    // Soft-deletes the theme and its live settings in one group, all or nothing,
    // and takes them out of the caches. Refused (false) for the last live theme,
    // which the application needs to colour its views. Does not change the
    // current-theme setting: pointing it elsewhere first is the caller's.
    bool deleteMasterTheme(const QString &themeUUID);
    // Text colours of the current theme; white where the theme has no setting.
    using Color = ColorText::RgbaColor;
    Color beatTextColor() { return themeColor("QMKBeatTextColor"); }
    Color characterTextColor() { return themeColor("QMKCharacterTextColor"); }
    Color sceneLocationTextColor() { return themeColor("QMKLocationTextColor"); }
    Color thingTextColor() { return themeColor("QMKThingTextColor"); }
    Color relationshipTextColor() { return themeColor("QMKRelationshipTextColor"); }
    Color setupTextColor() { return themeColor("QMKSetupTextColor"); }
    Color payoffTextColor() { return themeColor("QMKPayoffTextColor"); }
    Color sceneCardTextColor() { return themeColor("QMKSceneCardTextColor"); }

    // Recently opened files. The two lists retain the live pinned (favourites)
    // or unpinned (recent) entries whose file can be reached now, in the table's
    // order; an entry whose file cannot be reached (a disk not mounted, a share
    // offline) is left out but kept, and comes back when its file does. Entries
    // already in items are tested as well.
    bool retainMasterRecentlyOpenedFilesPinned(RecordList<MasterRecentlyOpenedFile> &items);
    bool retainMasterRecentlyOpenedFilesOther(RecordList<MasterRecentlyOpenedFile> &items);
    // Adds an unpinned entry for path opened at openedAt, titled with the file
    // name without its extension, then soft-deletes the oldest entries of the
    // recent list beyond kRecentFilesLimit. False when a write failed.
    static constexpr int kRecentFilesLimit = 10;
    bool addFileToRecentlyOpened(const QString &path,
                                 const QDateTime &openedAt = QDateTime::currentDateTimeUtc());

    // Master lists. The title checks answer whether a live row has exactly this
    // title (letter case and blanks count); a query that cannot run answers false.
    bool retainMasterActWithTitle(const QString &title, RecordList<MasterAct> &items);
    bool masterActExists(const QString &title);
    // Whether a live master board section stands in the act's band.
    bool masterActIsInUse(const QString &actUUID);
    bool retainMasterBeatSheetSectionsForStyleUUID(const QString &styleUUID,
                                                   RecordList<MasterBeatSheetSection> &items);
    bool retainMasterBeatBoardSectionsForStyleUUID(const QString &styleUUID,
                                                   RecordList<MasterBeatBoardSection> &items);
    bool masterColorCodeExists(const QString &title);
    bool masterCharacterTypeExists(const QString &title);
    bool masterRelationshipTypeExists(const QString &title);
    bool masterNoteTypeExists(const QString &title);
    bool masterAttachmentTypeExists(const QString &title);
    bool masterBoardLabelTypeExists(const QString &title);
    bool masterSequenceTypeExists(const QString &title);
    // Member types share one title space across their entity types.
    bool masterRelationshipMemberTypeExists(const QString &title);
    // The live rows of one entity type, each retained once; rows already in
    // items are not counted again.
    bool retainMasterRelationshipMemberTypesForEntityType(
        qint64 entityType, RecordList<MasterRelationshipMemberType> &items);
    bool retainMasterEntityNoteTypesForEntityType(qint64 entityType,
                                                  RecordList<MasterEntityNoteType> &items);
    bool retainMasterEntityFactTopicsForEntityType(qint64 entityType,
                                                   RecordList<MasterEntityFactTopic> &items);
    bool retainMasterEntityTrackingTypesForEntityType(qint64 entityType,
                                                      RecordList<MasterEntityTrackingType> &items);
    bool retainMasterEntityAttachmentTypesForEntityType(
        qint64 entityType, RecordList<MasterEntityAttachmentType> &items);
    // Title checks within one entity type.
    bool masterEntityNoteTypeExists(const QString &title, qint64 entityType);
    bool masterEntityFactTopicExists(const QString &title, qint64 entityType);
    bool masterEntityTrackingTypeExists(const QString &title, qint64 entityType);
    bool masterEntityAttachmentTypeExists(const QString &title, qint64 entityType);

    // The highest SortOrder among the live rows of T's table; 0 when it has
    // none or cannot be read (*ok then false). A new entry carried over from a
    // project list takes the next one.
    template <class T>
    qint64 highestSortOrder(bool *ok = nullptr)
    {
        return RecordQueries::maxSortOrder<T>(*this, ok);
    }
    // The same for a table known by its name only (a list editor's table):
    // the name picks one of the master tables, it is never put into SQL as it
    // comes. No value (logged) when no master table of that name has a
    // SortOrder column, or its rows cannot be read.
    std::optional<qint64> highestSortOrderOfTable(const QString &tableName);

    // The file's schema and content. Each returns false (logged) on a failed
    // statement; the creation sequence runs them inside one transaction.
    bool createTablesInDatabase();
    bool updateMasterDataDatabaseForCurrentVersion(int fallbackVersion);
    bool verifySettingKeys();
    bool createDefaultRecords();

private:
    // Whether a live row of T's table has the values in the columns; no when it
    // cannot be counted (logged).
    template <class T>
    bool liveRowExists(std::initializer_list<ColumnOf<T>> matched, const SqlValues &values)
    {
        return RecordQueries::liveRowExists<T>(*this, matched, values).value_or(false);
    }
    bool themeIsLive(const QString &themeUUID);
    Color themeColor(const char *settingKey);
    bool retainReachableRecentFiles(qint64 pinnedFlag, RecordList<MasterRecentlyOpenedFile> &items);
    bool trimRecentList();

    bool openConnection(const QString &path, Database::Mode mode, QString *errorMessage);
    bool checkFile(QString *errorMessage);
    bool createNewFile(const QString &path, QString *errorMessage);
    // The stored table version: the last header row's, or nothing when the
    // header table has no row; numeric tells whether that row's value is a
    // number. False (logged) when the header table cannot be read.
    bool readTableVersion(std::optional<qint64> &version, bool *numeric = nullptr);

    Database m_database;
    QString m_publishedDate;
    QString m_publishedUTCDateTime;
};
