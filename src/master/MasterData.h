#pragma once

#include "core/BaseDatabaseObject.h"
#include "core/Database.h"
#include "core/RecordOwner.h"

#include <memory>

// The store of the per-user master data file: its connection, one record cache
// and the cached statements of each master table, and the colour texts the
// built-in themes are made of. Master data keeps no change log and takes no
// part in undo or sharing.
//
// One store serves the main thread for the life of the application. A worker
// that creates a project opens a store of its own on the same file with
// openForReading(), so that no cache is shared between threads.
class MasterData final : public BaseDatabaseObject, public RecordOwner
{
public:
    MasterData();
    ~MasterData() override;

    // Opens the master data file at path. A missing file is made first under a
    // temporary name, filled in one transaction and renamed into place only when
    // complete; an existing one is upgraded and its setting keys verified.
    // nullptr when the file cannot be opened or made (errorMessage tells why).
    static std::unique_ptr<MasterData> open(const QString &path, QString *errorMessage = nullptr);
    // A second store on an existing file, for a worker thread: no creation, no upgrade.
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

    // The file's schema and content. Each returns false (logged) on a failed
    // statement; the creation sequence runs them inside one transaction.
    bool createTablesInDatabase();
    bool updateMasterDataDatabaseForCurrentVersion(int fallbackVersion);
    bool verifySettingKeys();
    bool createDefaultRecords();

private:
    bool openConnection(const QString &path, Database::Mode mode, QString *errorMessage);
    bool createNewFile(const QString &path, QString *errorMessage);

    Database m_database;
    QString m_publishedDate;
    QString m_publishedUTCDateTime;
};
