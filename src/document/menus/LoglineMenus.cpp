/*
 * Reads the shown story's loglines, drops the current ones, sorts the rest and builds the Story
 * menu's submenu and the pop-up from that one list. A chosen entry comes back as a tag, which
 * loglineForTag resolves against the same list, so rebuild replaces list and submenu together.
 * After release, tags resolve to nullptr until a rebuild fills the list again.
 */
#include "LoglineMenus.h"

#include "document/menus/MenuStates.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "viewmodels/beats/LoglineCommands.h"
#include "platform/StringTable.h"
#include "viewmodels/menus/StoryMenuRows.h"

#include <QAction>
#include <QMenu>

LoglineMenus::LoglineMenus(MenuRegistry &menus, Chosen logline, Chosen command)
    : m_menus(menus), m_logline(std::move(logline)), m_command(std::move(command))
{
}

bool LoglineMenus::rebuild(Story *project, Story *shown, StoryMenuRows *rows)
{
    const bool story = project && shown;
    if (story && m_builtForShown == shown
        && showsCurrentList(m_menus, MenuItem::mnuSLLMyOtherLoglines, m_submenu, rows,
                            StoryMenuRows::List::Loglines))
        return true;                    // the same records: the same entries
    // Reset before the read, so that a failed read leaves no match and the next call reads again.
    m_builtForShown = nullptr;
    m_loglines.release();
    bool read = true;
    if (story) {
        RecordList<Logline> all;
        read = Logline::retainAllLoglinesForStoryUUIDIntoItems(*project, shown->storyUUID(), all);
        if (read) {
            all.releaseIf([](const std::shared_ptr<Logline> &l) { return l->currentLoglineFlag() != 0; });
            all.sort([](const std::shared_ptr<Logline> &a, const std::shared_ptr<Logline> &b) {
                return a->sortLoglinesByLogline(*b) < 0;
            });
            m_loglines = std::move(all);
        }
    }
    // Without rows nothing could report a later change, so the story is not remembered and the
    // next call reads anew.
    if (read && story && rows) {
        rows->markRead(StoryMenuRows::List::Loglines);
        m_builtForShown = shown;
    }
    // Also runs after a failed read: the list is empty by then, so the submenu offers no entry
    // whose record was released.
    hangTaggedEntries(m_menus, MenuItem::mnuSLLMyOtherLoglines, m_submenu,
                      QStringLiteral("myLoglinesSubMenu"), entryTitles(), m_logline);
    return read;
}

void LoglineMenus::release()
{
    m_builtForShown = nullptr;
    m_loglines.release();
}

Logline *LoglineMenus::loglineForTag(int tag) const
{
    // With three loglines held, tags 0 to 2 resolve, while -1 and 3 give nullptr.
    if (tag < 0 || std::size_t(tag) >= m_loglines.size())
        return nullptr;
    return m_loglines[std::size_t(tag)].get();
}

QStringList LoglineMenus::entryTitles() const
{
    QStringList titles;
    for (const std::shared_ptr<Logline> &logline : m_loglines)
        titles << LoglineCommands::entryTitle(logline->logline());
    return titles;
}

std::unique_ptr<QMenu> LoglineMenus::popUpMenu() const
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("loglinesMenu"));
    QMenu *others = menu->addMenu(localizedString(QStringLiteral("MYOTHERLOGLINES")));
    others->menuAction()->setData(0);
    addTaggedEntries(*others, entryTitles(), m_logline);
    menu->addSeparator();
    const auto command = [this, &menu](const char *key, int tag) {
        // The entry runs after this function has returned, so it holds its own copies of m_command
        // and tag.
        addTaggedEntry(*menu, localizedString(QString::fromLatin1(key)), tag,
                       [run = m_command, tag] { run(tag); });
    };
    command("NEWBLANKLOGLINE", LoglineCommands::Blank);
    command("NEWSHORTFORMLOGLINE", LoglineCommands::ShortForm);
    command("NEWLONGFORMLOGLINE", LoglineCommands::LongForm);
    command("NEWLOGLINEFROMCOPY", LoglineCommands::FromCopy);
    // The list leaves out current loglines, so a single element already means another one remains
    // after the deletion.
    if (!m_loglines.empty()) {
        menu->addSeparator();
        command("DELETECURRENTLOGLINE", kDeleteCurrent);
    }
    return menu;
}
