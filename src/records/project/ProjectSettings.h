#pragma once

#include <QString>

// The keys of the project settings (projectSettings.def), one constant each:
// Setting::settingValueForKey(story, ProjectSettings::QMKSyncBeatSceneCardsFlag).
struct ProjectSettings {
#define QM_PROJECT_SETTING(key, defaultValue, scope) static inline const QString key = QStringLiteral(#key);
#include "records/project/projectSettings.def"
};
