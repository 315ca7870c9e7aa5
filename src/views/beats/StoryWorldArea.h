#pragma once

#include "platform/MenuAnswers.h"
#include "viewmodels/storyworld/StoryWorldCommands.h"

class CommandHost;
class ProjectSession;
class SectionHost;

// The story-world objects of a project window (characters, locations, things,
// relationships), its set-ups and its pay-offs: their Story menu items and
// type submenus, registered with the window while the area lives, run after
// the edit in progress ended, and the add buttons of the beat section's
// dividers and the full views. Each add is one undo step of the widget-free
// StoryWorldCommands; the new object opens in its full view.
class StoryWorldArea final
{
public:
    StoryWorldArea(SectionHost &host, CommandHost &window, ProjectSession &session,
                   StoryWorldCommands::Opened opened);
    ~StoryWorldArea();
    StoryWorldArea(const StoryWorldArea &) = delete;
    StoryWorldArea &operator=(const StoryWorldArea &) = delete;

    StoryWorldCommands &commands() { return m_commands; }

private:
    SectionHost &m_host;
    CommandHost &m_window;
    StoryWorldCommands m_commands;
    MenuAnswers m_answers;
};
