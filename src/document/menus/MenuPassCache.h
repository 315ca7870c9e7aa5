#pragma once

#include "document/menus/MenuRules.h"

#include <optional>
#include <vector>

class Story;
class StoryMenuRows;

// What the last menu and toolbar pass computed from its inputs, so that a
// pass whose inputs did not change computes nothing again and sets the same
// states: the rules' answers for the last state, and the general-notes layout
// read while its setting stayed unchanged.
class MenuPassCache
{
public:
    // MenuRules::configure(state), worked out again only for a changed state.
    const std::vector<MenuRules::ItemState> &configured(const MenuRules::State &state);
    // The story's StorySettings::QMKGeneralNotesLayout code (0 when it has none), read
    // again only when rows saw a setting written since, another story asks,
    // or without rows.
    qint64 notesLayout(Story &project, const Story &shown, StoryMenuRows *rows);
    // Forgets everything, before the project closes.
    void clear();

private:
    std::optional<MenuRules::State> m_state;
    std::vector<MenuRules::ItemState> m_items;
    const Story *m_layoutStory = nullptr;   // when m_layout holds its layout
    qint64 m_layout = 0;
};
