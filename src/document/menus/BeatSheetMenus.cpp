/*
 * Turns the project's beat-sheet styles into menu entries, and chosen entries back into styles. A
 * rebuild sorts the styles and hangs a submenu whose tags are indexes into that list, so the list
 * must not be reordered or refilled without hanging the entries anew. The pop-up builders return
 * new menus that the caller owns, and their entries run the commands given at construction.
 */
#include "BeatSheetMenus.h"

#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "viewmodels/beats/StoryGroupCommands.h"
#include "document/menus/MenuStates.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "viewmodels/menus/StoryMenuRows.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace {

QString text(const char *key)
{
    return localizedString(QLatin1String(key));
}

} // namespace

BeatSheetMenus::BeatSheetMenus(MenuRegistry &menus, Commands commands)
    : m_menus(menus), m_commands(std::move(commands))
{
}

bool BeatSheetMenus::rebuild(Story *project, StoryMenuRows *rows)
{
    if (m_read && project
        && showsCurrentList(m_menus, MenuItem::mnuSBSBlankBeatSheet, m_submenu, rows,
                            StoryMenuRows::List::BeatSheetStyles))
        return true;                    // the same records: the same entries
    // Set again only after a successful read with both a project and rows, so a failed read is not
    // taken for a current list by the next rebuild.
    m_read = false;
    m_styles.release();
    bool read = true;
    if (project && !records<BeatSheetStyle>(*project).retainAll(m_styles)) {
        // Whatever was read before the failure is dropped, so the submenu comes out empty instead
        // of listing some of the styles.
        m_styles.release();
        read = false;
    }
    // Sorting comes before the titles are taken, so that title i and style i stay a pair.
    MasterOrdering::sortByTitle(m_styles);
    QStringList titles;
    for (const std::shared_ptr<BeatSheetStyle> &style : m_styles)
        titles << style->title();
    if (read && project && rows) {
        rows->markRead(StoryMenuRows::List::BeatSheetStyles);
        m_read = true;
    }
    hangTaggedEntries(m_menus, MenuItem::mnuSBSBlankBeatSheet, m_submenu,
                      QString::fromLatin1(MenuItems::outletName(MenuItem::mnuSBSBlankBeatSheet)),
                      titles, [this](int tag) {
                          if (m_commands.addBlank)
                              m_commands.addBlank(tag);
                      });
    return read;
}

QString BeatSheetMenus::styleUUIDForTag(int tag) const
{
    // With three styles, tags 0 to 2 pass while 3 and -1 give an empty string.
    if (tag < 0 || std::size_t(tag) >= m_styles.size())
        return QString();
    const std::shared_ptr<BeatSheetStyle> &style = m_styles[std::size_t(tag)];
    // The list keeps the record after its deletion, so the flag has to be read at the time of the
    // choice.
    return style->deletedFlag() == 0 ? style->uuid() : QString();
}

std::optional<QString> BeatSheetMenus::styleForTag(int tag) const
{
    // Tested before the lookup, which would reject -1 as outside the list.
    if (tag == kCurrentStyle)
        return QString();
    const QString style = styleUUIDForTag(tag);
    return style.isEmpty() ? std::nullopt : std::optional<QString>(style);
}

std::unique_ptr<QMenu> BeatSheetMenus::beatsPopUp(bool copyShown, bool deleteShown) const
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("beatsPopUpMenu"));
    // The entry captures this object, so the menu must not be used after it is gone.
    addTaggedEntry(*menu, text("NEWBLANKBEATSHEET"), kCurrentStyle, [this] {
        if (m_commands.addBlank)
            m_commands.addBlank(kCurrentStyle);
    });
    if (copyShown) {
        menu->addSeparator();
        addTaggedEntry(*menu, text("NEWBEATSHEETFROMCOPY"), 1, m_commands.copy);
    }
    if (deleteShown) {
        menu->addSeparator();
        addTaggedEntry(*menu, text("DELETECURRENTBEATSHEET"), 2, m_commands.deleteCurrent);
    }
    return menu;
}

std::unique_ptr<QMenu> BeatSheetMenus::seriesPopUp(qint64 storyFileType, bool deleteShown) const
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("seriesPopUpMenu"));
    const StoryGroupCommands::Keys *keys = StoryGroupCommands::keysFor(storyFileType);
    // An unknown file type gives an empty menu, not null; DocumentMenus::popUp() doesn't show it.
    if (!keys)
        return menu;
    addTaggedEntry(*menu, text(keys->addGroup), 1, m_commands.addGroup);
    addTaggedEntry(*menu, text(keys->addStory), 2, m_commands.addStory);
    if (deleteShown) {
        menu->addSeparator();
        addTaggedEntry(*menu, text(keys->deleteGroup), 3, m_commands.deleteGroup);
    }
    return menu;
}
