#include "MasterData.h"

#include "master/MasterDataDatabaseTables.h"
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
    if (errorMessage)
        *errorMessage = m_database.errorMessage();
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
    if (!store->openConnection(path, Database::Mode::ReadWrite, errorMessage))
        return nullptr;
    if (existed && !(store->updateMasterDataDatabaseForCurrentVersion(1) && store->verifySettingKeys())) {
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
    if (!store->openConnection(path, Database::Mode::ReadOnly, errorMessage))
        return nullptr;
    return store;
}
