#include "MasterFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "master/MasterDataDatabaseTables.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// A master file as a first run makes it, made once per test program and copied
// for every test, since building one writes hundreds of default rows.
const QString &templatePath()
{
    static const TempFolder folder;
    static const QString path = [] {
        const QString file = folder.path(QStringLiteral("template.qmkma"));
        MasterData::open(file);
        return file;
    }();
    return path;
}

} // namespace

MasterFixture::MasterFixture(Content content)
{
    QFile::copy(templatePath(), path());
    store = MasterData::open(path());
    if (!store)
        return;
    // Each test's file is thrown away: no need to wait for the disk at every commit.
    store->database().exec(QStringLiteral("PRAGMA synchronous = OFF"));
    if (content == Content::Defaults)
        return;
    for (const TableInfo *table : MasterDataDatabaseTables::tableSet().creationOrder()) {
        if (table->number() != 0)
            store->database().exec(QStringLiteral("DELETE FROM %1").arg(table->name()));
    }
}

qint64 MasterFixture::count(const QString &sql, const SqlValues &values)
{
    return SqliteQueryFunctions::integerScalarFromQuery(sql, values, store->database());
}

qint64 MasterFixture::totalChanges() const
{
    return sqlite3_total_changes(store->database().handle());
}
