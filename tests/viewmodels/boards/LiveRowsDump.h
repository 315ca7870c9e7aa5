#pragma once

#include <QString>

// The live content of a project file as text: every table in name order with
// its rows sorted as text, leaving out rows whose DeletedFlag is 1. An undo
// takes an inserted row back by deleting it softly, so the file after undo
// matches the file before the edit in its live rows, not in every row.
// Gives "<unreadable>" when the file cannot be read.
QString liveRowsDump(const QString &path);
