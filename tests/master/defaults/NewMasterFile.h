#pragma once

#include "TestSupport.h"

#include "core/Database.h"
#include "master/MasterData.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <ostream>
#include <vector>

// Lets test failures show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A master data file made by the store in a temporary folder, and closed again,
// so that a test can rewrite it as an older version left it and open it anew.
class NewMasterFile
{
public:
    NewMasterFile();
    QString path() const { return m_folder.path(QStringLiteral("master.qmkma")); }
    bool created() const { return m_created; }

    std::unique_ptr<MasterData> open() const { return MasterData::open(path()); }
    // Runs statements on a connection of its own, closed again before it returns.
    bool exec(const QString &sql) const;
    QByteArray fileHash() const;
    // Every row of every table, as text: what a rolled-back change must leave alike.
    QStringList fileContent() const;

private:
    TempFolder m_folder;
    bool m_created = false;
};

// The rows of a query, each a list of its columns' texts.
std::vector<QStringList> queryRows(Database &database, const QString &sql,
                                   const SqlValues &values = {});
// The first column of the first row, or "" when there is none.
QString queryText(Database &database, const QString &sql, const SqlValues &values = {});
qint64 queryCount(Database &database, const QString &sql, const SqlValues &values = {});

// A golden listing: one row a line, fields separated by blanks, "-" for the empty text.
std::vector<QStringList> parseListing(const char *listing);
// Expects the query's rows to be the listed ones, in order. The field titleField
// (none when -1) holds a title key and is compared as the string table's text.
void expectRows(Database &database, const QString &sql, const SqlValues &values,
                const std::vector<QStringList> &expected, int titleField);

// While it lives, every SQLite connection opened from then on refuses to prepare
// one kind of statement (an insert into or an update of one table): a failure
// injected part way through the store's work.
class RefusedStatement
{
public:
    enum Kind { Insert, Update };
    RefusedStatement(Kind kind, const char *table);
    ~RefusedStatement();
};
