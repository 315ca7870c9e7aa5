/*
 * Reads and writes single story settings by key, keeping a failed read apart from a missing row.
 */
#include "viewmodels/fullviews/FullViewSettings.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/project/Setting.h"

namespace FullViewSettings {

std::optional<QString> value(Story &project, Story &shownStory, const QString &key)
{
    bool ok = true;
    const std::shared_ptr<Setting> setting =
        Setting::getSettingForStoryUUID(project, key, shownStory.uuid(), &ok);
    if (!ok)
        return std::nullopt;
    return setting ? setting->settingValue() : QString();
}

bool store(Story &project, Story &shownStory, const QString &key, const QString &text)
{
    // A failed read never equals the text, so the write is still tried. A missing row reads as "",
    // so storing "" then writes nothing and reports success.
    if (value(project, shownStory, key) == text)
        return true;
    ChangeContext context = ChangeContext::none();
    return Setting::saveSettingValueForSettingKeyStoryUUID(project, text, key, shownStory.uuid(),
                                                           context, false);
}

} // namespace FullViewSettings
