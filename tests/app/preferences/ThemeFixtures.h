#pragma once

#include <QStringList>

class MasterData;

// Leaves the store with exactly the themes titled as given, copies of its
// current theme, and makes the first of them current. Their UUIDs in the
// order of the titles; empty when a write failed.
QStringList keepOnlyThemes(MasterData &store, const QStringList &titles);
