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
    if (story && rows && !rows->isStale(StoryMenuRows::List::Loglines) && m_builtForShown == shown
        && m_submenu && m_menus.submenu(MenuItem::mnuSLLMyOtherLoglines) == m_submenu)
        return true;                    // the same records: the same entries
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
    QStringList titles;
    for (const std::shared_ptr<Logline> &logline : m_loglines)
        titles << LoglineCommands::entryTitle(logline->logline());
    if (read && story && rows) {
        rows->markRead(StoryMenuRows::List::Loglines);
        m_builtForShown = shown;
    }
    if (showsEntries(m_menus, MenuItem::mnuSLLMyOtherLoglines, m_submenu, titles))
        return read;                    // the same entries: the submenu stays
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("myLoglinesSubMenu"));
    addLoglineEntries(*menu);
    m_submenu = menu.get();
    m_menus.replaceSubmenu(MenuItem::mnuSLLMyOtherLoglines, std::move(menu));
    return read;
}

void LoglineMenus::release()
{
    m_builtForShown = nullptr;
    m_loglines.release();
}

Logline *LoglineMenus::loglineForTag(int tag) const
{
    if (tag < 0 || std::size_t(tag) >= m_loglines.size())
        return nullptr;
    return m_loglines[std::size_t(tag)].get();
}

void LoglineMenus::addLoglineEntries(QMenu &menu) const
{
    for (std::size_t i = 0; i < m_loglines.size(); ++i) {
        const int tag = int(i);
        QAction *entry = menu.addAction(LoglineCommands::entryTitle(m_loglines[i]->logline()));
        entry->setData(tag);
        QObject::connect(entry, &QAction::triggered, entry, [chosen = m_logline, tag] { chosen(tag); });
    }
}

std::unique_ptr<QMenu> LoglineMenus::popUpMenu() const
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("loglinesMenu"));
    QMenu *others = menu->addMenu(localizedString(QStringLiteral("MYOTHERLOGLINES")));
    others->menuAction()->setData(0);
    addLoglineEntries(*others);
    menu->addSeparator();
    const auto command = [this, &menu](const char *key, int tag) {
        QAction *entry = menu->addAction(localizedString(QString::fromLatin1(key)));
        entry->setData(tag);
        QObject::connect(entry, &QAction::triggered, entry, [run = m_command, tag] { run(tag); });
    };
    command("NEWBLANKLOGLINE", LoglineCommands::Blank);
    command("NEWSHORTFORMLOGLINE", LoglineCommands::ShortForm);
    command("NEWLONGFORMLOGLINE", LoglineCommands::LongForm);
    command("NEWLOGLINEFROMCOPY", LoglineCommands::FromCopy);
    if (!m_loglines.empty()) {
        menu->addSeparator();
        command("DELETECURRENTLOGLINE", kDeleteCurrent);
    }
    return menu;
}
