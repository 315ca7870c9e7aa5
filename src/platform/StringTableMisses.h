#pragma once

#include <QString>

namespace StringTableMisses {

// Whether key was asked of the string table without a text while its misses
// were recorded, at any time of the run (the misses a test takes are kept
// here): a text on screen that was such a miss is a key shown bare.
bool wasMissed(const QString &key);

} // namespace StringTableMisses
