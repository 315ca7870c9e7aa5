#pragma once

#include "online/ServiceScrambler.h"

#include <QString>

class Database;

namespace SyncTest {

// A scrambler that leaves texts as they are, so that batch texts can be read in a test.
const ServiceScrambler &identity();

// The column number of a column of a project table.
int column(const QString &table, const QString &name);
int tableNumber(const QString &table);

// One change-log row at a fixed time, "2026-03-04 05:06:07".
void logRow(Database &database, const QString &type, const QString &table, const QString &uuid,
            const QString &column = QString(), const QString &deleteGroup = QString());

// The whole text of one scalar query, "" for NULL.
QString scalar(Database &database, const QString &sql);

} // namespace SyncTest
