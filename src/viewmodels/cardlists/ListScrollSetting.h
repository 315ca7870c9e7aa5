#pragma once

#include "viewmodels/cardlists/PreferenceListScope.h"

#include <QString>

class ProjectSession;

// The place a list of the preference and style windows keeps: a master
// setting for a master-file list, a setting of the project's own story for a
// project list. A view setting: no undo text and no change-log row.
namespace ListScrollSetting {

// The stored fraction, 0 when there is none.
double stored(const PreferenceListScope &scope, const QString &key);
// False when the write failed (logged); an unchanged place is not written.
bool store(const PreferenceListScope &scope, const QString &key, double fraction);

// The same for a list of one story of a project: the story setting of the key.
double storedForStory(ProjectSession &session, const QString &storyUUID, const QString &key);
bool storeForStory(ProjectSession &session, const QString &storyUUID, const QString &key,
                   double fraction);

} // namespace ListScrollSetting
