#pragma once

#include "document/menus/MenuRules.h"
#include "document/menus/MenuStates.h"

#include <optional>
#include <vector>

class Story;

// What the last menu and toolbar pass computed from its inputs, so that a
// pass whose inputs did not change computes nothing again and sets the same
// states: the rules' answers for the last state, and the general-notes layout
// read for the last project stamp.
class MenuPassCache
{
public:
    // MenuRules::configure(state), worked out again only for a changed state.
    const std::vector<MenuRules::ItemState> &configured(const MenuRules::State &state);
    // The story's "QMKGeneralNotesLayout" code (0 when it has none), read
    // again only when the project was written since or another story asks.
    qint64 notesLayout(Story &project, const Story &shown);
    // Forgets everything, before the project closes.
    void clear();

private:
    std::optional<MenuRules::State> m_state;
    std::vector<MenuRules::ItemState> m_items;
    std::optional<ProjectStamp> m_layoutFrom;
    const Story *m_layoutStory = nullptr;
    qint64 m_layout = 0;
};
