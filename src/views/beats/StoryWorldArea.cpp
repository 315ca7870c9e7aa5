/*
 * Turns picks from the Story menu into calls on one StoryWorldCommands, through a table of answers
 * that the host holds from construction to destruction.
 */
#include "StoryWorldArea.h"

#include "views/common/CommandHost.h"
#include "views/common/SectionHost.h"

#include <utility>

// The story is looked up through the host at each call, so host.thisStory() must not be null when
// a command asks for it.
StoryWorldArea::StoryWorldArea(SectionHost &host, CommandHost &window, ProjectSession &session,
                               StoryWorldCommands::Opened opened)
    : m_host(host),
      m_window(window),
      m_commands(session, [&host]() -> Story & { return *host.thisStory(); }, std::move(opened))
{
    const struct {
        MenuItem item;
        QString (StoryWorldCommands::*add)();
    } kAdds[] = {
        {MenuItem::mnuSLAddLocation, &StoryWorldCommands::addLocation},
        {MenuItem::mnuSTAddThing, &StoryWorldCommands::addThing},
        {MenuItem::mnuSSAddSetup, &StoryWorldCommands::addSetup},
        {MenuItem::mnuSPAddPayoff, &StoryWorldCommands::addPayoff},
    };
    for (const auto &row : kAdds) {
        // The member pointer is copied into the handler because kAdds ends with the constructor;
        // if resignFocus() returns false, nothing is added.
        m_answers.add(row.item, {}, [this, add = row.add](QAction *) {
            if (m_window.resignFocus())
                (m_commands.*add)();
        });
    }
    // The type submenus' entries: the window ends the edit in progress first.
    m_answers.addEntries(MenuItem::mnuSCharacters,
                         [this](const QString &type) { m_commands.addCharacterOfType(type); });
    m_answers.addEntries(MenuItem::mnuSRelationships,
                         [this](const QString &type) { m_commands.addRelationshipOfType(type); });
    m_host.addMenuSection(nullptr, &m_answers);
}

StoryWorldArea::~StoryWorldArea()
{
    // The host was given the address of m_answers, whose handlers capture this, so it must let go
    // before the members are destroyed.
    m_host.removeMenuSection(&m_answers);
}
