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
    Story &project = scope.session->project();
    const std::shared_ptr<Setting> setting =
        Setting::getSettingForStoryUUID(project, key, project.uuid());
    return setting ? ScrollFraction::parse(setting->settingValue()) : 0.0;
}

bool store(const PreferenceListScope &scope, const QString &key, double fraction)
{
    const QString text = ScrollFraction::text(std::clamp(fraction, 0.0, 1.0));
    if (ScrollFraction::text(stored(scope, key)) == text)
        return true;
    if (scope.isMaster())
        return scope.master->saveMasterSettingValue(text, key);
    Story &project = scope.session->project();
    ChangeContext context;
    context.collaborating = scope.session->collaborating();
    context.collaboratingDividerCode = scope.session->collaborationDivider();
    return Setting::saveSettingValueForSettingKeyStoryUUID(project, text, key, project.uuid(),
                                                           context, false);
}

} // namespace ListScrollSetting
