/*
 * Keeps two independent results between passes: the rules' answers, keyed by the whole state, and
 * the notes layout, keyed by the story's address and the rows' stale mark.
 */
#include "MenuPassCache.h"

#include "core/Story.h"
#include "records/project/ProjectSettings.h"
#include "viewmodels/menus/StoryMenuRows.h"

const std::vector<MenuRules::ItemState> &MenuPassCache::configured(const MenuRules::State &state)
{
    if (m_state != state) {
        m_items = MenuRules::configure(state);
        m_state = state;
    }
    return m_items;
}

qint64 MenuPassCache::notesLayout(Story &project, const Story &shown, StoryMenuRows *rows)
{
    if (rows && !rows->isStale(StoryMenuRows::List::NotesLayout) && m_layoutStory == &shown)
        return m_layout;
    m_layout = StorySettings::QMKGeneralNotesLayout.read(project, shown.storyUUID()).value_or(0);
    if (rows)
        rows->markRead(StoryMenuRows::List::NotesLayout);
    m_layoutStory = &shown;
    return m_layout;
}

void MenuPassCache::clear()
{
    m_state.reset();
    m_items.clear();
    // m_layout may keep its old value, since a null story matches no shown one and forces a read.
    m_layoutStory = nullptr;
}
