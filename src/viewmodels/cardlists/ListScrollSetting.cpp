/*
 * Converts a list's scroll fraction to setting text and back. The scope decides where it is kept:
 * the master settings, or a setting of the project's own story, reached through the two story
 * functions. Both writers clamp the fraction, compare texts and write only on a difference.
 */
#include "ListScrollSetting.h"

#include "viewmodels/cardlists/ScrollFraction.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "master/MasterData.h"
#include "records/project/Setting.h"
#include "session/ProjectSession.h"

#include <algorithm>

namespace ListScrollSetting {

double stored(const PreferenceListScope &scope, const QString &key)
{
    if (scope.isMaster())
        return ScrollFraction::parse(scope.master->masterSettingValueForKey(key));
    // A scope that is not a master one must carry a session, which is dereferenced here.
    return storedForStory(*scope.session, scope.session->project().uuid(), key);
}

bool store(const PreferenceListScope &scope, const QString &key, double fraction)
{
    if (!scope.isMaster())
        return storeForStory(*scope.session, scope.session->project().uuid(), key, fraction);
    // Clamping comes before formatting, so 1.2 is stored as the text of 1.0.
    const QString text = ScrollFraction::text(std::clamp(fraction, 0.0, 1.0));
    if (ScrollFraction::text(stored(scope, key)) == text)
        return true;
    return scope.master->saveMasterSettingValue(text, key);
}

double storedForStory(ProjectSession &session, const QString &storyUUID, const QString &key)
{
    const std::shared_ptr<Setting> setting =
        Setting::getSettingForStoryUUID(session.project(), key, storyUUID);
    return setting ? ScrollFraction::parse(setting->settingValue()) : 0.0;
}

bool storeForStory(ProjectSession &session, const QString &storyUUID, const QString &key,
                   double fraction)
{
    const QString text = ScrollFraction::text(std::clamp(fraction, 0.0, 1.0));
    // The texts are compared, not the doubles, so fractions that format alike count as unchanged.
    // A missing setting reads as 0.0, so storing 0 then writes nothing.
    if (ScrollFraction::text(storedForStory(session, storyUUID, key)) == text)
        return true;
    ChangeContext context;
    context.collaborating = session.collaborating();
    context.collaboratingDividerCode = session.collaborationDivider();
    return Setting::saveSettingValueForSettingKeyStoryUUID(session.project(), text, key, storyUUID,
                                                           context, false);
}

} // namespace ListScrollSetting
