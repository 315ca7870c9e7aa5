#pragma once

#include <QString>

// A project file of the previous major version, as the tests build it.

// The tables of such a file, with the columns the conversion reads.
extern const char *const kOldSchema;

// Builds the old file at path, closed once made: its tables, then the rows
// of each SQL text given.
void buildOldFile(const QString &path, const QString &screenplayRow, const char *rows);
