#include "MenuPassCache.h"

#include "core/Story.h"
#include "records/project/Setting.h"

const std::vector<MenuRules::ItemState> &MenuPassCache::configured(const MenuRules::State &state)
{
    if (m_state != state) {
        m_items = MenuRules::configure(state);
        m_state = state;
    }
    return m_items;
}

qint64 MenuPassCache::notesLayout(Story &project, const Story &shown)
{
    const ProjectStamp stamp = projectStamp(&project);
    if (m_layoutFrom == stamp && m_layoutStory == &shown)
        return m_layout;
    const std::shared_ptr<Setting> layout = Setting::getSettingForStoryUUID(
        project, QStringLiteral("QMKGeneralNotesLayout"), shown.storyUUID());
    m_layout = layout ? layout->settingValue().toLongLong() : 0;
    m_layoutFrom = stamp;
    m_layoutStory = &shown;
    return m_layout;
}

void MenuPassCache::clear()
{
    m_state.reset();
    m_items.clear();
    m_layoutFrom.reset();
    m_layoutStory = nullptr;
}
