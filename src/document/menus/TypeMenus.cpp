/*
 * Keeps one list of type records per family and a submenu whose tags index that list. A rebuild
 * reads and sorts the list, makes the titles from it and hangs the entries; choosing one reports
 * its family and tag, which the caller can turn into a key while the list is held. The read flags,
 * together with the stale marks of the rows, let a rebuild skip the read when nothing has changed.
 */
#include "TypeMenus.h"

#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "document/menus/MenuStates.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "viewmodels/menus/StoryMenuRows.h"

#include <QAction>
#include <QMenu>

#include <memory>

MenuItem TypeMenus::storyMenuItem(Family family)
{
    switch (family) {
    case TypeMenus::Family::Characters:
        return MenuItem::mnuSCharacters;
    case TypeMenus::Family::Relationships:
        return MenuItem::mnuSRelationships;
    case TypeMenus::Family::Notes:
        return MenuItem::mnuSNotes;
    case TypeMenus::Family::Attachments:
        break;
    }
    return MenuItem::mnuSAttachments;
}

namespace {

// Reads the live types in sort order; false (and an empty list) when they
// could not be read.
template <class T>
bool readTypes(Story *project, RecordList<T> &list)
{
    // The list is emptied first, so no project gives an empty list and still counts as success.
    // After a failed read it is emptied again, so no partial list stays.
    list.release();
    if (!project)
        return true;
    if (!records<T>(*project).retainAll(list)) {
        list.release();
        return false;
    }
    MasterOrdering::sortBySortOrder(list);
    return true;
}

template <class T>
QString liveUUIDAt(const RecordList<T> &list, int tag)
{
    if (tag < 0 || std::size_t(tag) >= list.size())
        return QString();
    const std::shared_ptr<T> &type = list[std::size_t(tag)];
    // The flag is read at the time of the call. A type deleted since the build keeps its place in
    // the list, so the tags of the others still fit.
    return type->deletedFlag() == 0 ? type->uuid() : QString();
}

} // namespace

// Self may be const or not, so one switch serves both the rebuild and the look-up. use must return
// the same type for each of the four lists.
template <class Self, class Use>
auto TypeMenus::withList(Self &self, Family family, Use use)
{
    switch (family) {
    case Family::Characters:
        return use(self.m_characterTypes);
    case Family::Relationships:
        return use(self.m_relationshipTypes);
    case Family::Notes:
        return use(self.m_noteTypes);
    case Family::Attachments:
        break;
    }
    return use(self.m_attachmentTypes);
}

TypeMenus::TypeMenus(MenuRegistry &menus, Chosen chosen)
    : m_menus(menus), m_chosen(std::move(chosen))
{
}

bool TypeMenus::rebuild(Family family, Story *project, StoryMenuRows *rows)
{
    // The families and their lists of rows go in the same order.
    static_assert(int(StoryMenuRows::List::AttachmentTypes) == int(Family::Attachments));
    const auto list = StoryMenuRows::List(int(family));
    bool &read = m_read[int(family)];
    if (read && project
        && showsCurrentList(m_menus, storyMenuItem(family), m_submenus[int(family)], rows, list))
        return true;                    // the same records: the same entries
    // Cleared before the read, so that a failure, or a call without project or rows, makes the
    // next call read again.
    read = false;
    QStringList titles;
    const bool done = withList(*this, family, [&](auto &types) {
        const bool readAll = readTypes(project, types);
        for (const auto &type : types)
            titles << type->title();
        return readAll;
    });
    const QString add = localizedString(QStringLiteral("ADD"));
    for (QString &title : titles)
        title = QStringLiteral("%1 %2").arg(add, title);
    if (done && project && rows) {
        rows->markRead(list);
        read = true;
    }
    // If the titles are unchanged the old submenu stays, and its tags then index the list just
    // read. The entries call back through this, so the object must outlive them.
    hangTaggedEntries(m_menus, storyMenuItem(family), m_submenus[int(family)],
                      QString::fromLatin1(MenuItems::outletName(storyMenuItem(family))), titles,
                      [this, family](int tag) { m_chosen(family, tag); });
    return done;
}

void TypeMenus::releaseTypes()
{
    m_characterTypes.release();
    m_relationshipTypes.release();
    m_noteTypes.release();
    m_attachmentTypes.release();
    for (bool &read : m_read)
        read = false;                   // the entries name no type now
}

QString TypeMenus::typeUUIDForTag(Family family, int tag) const
{
    return withList(*this, family, [tag](const auto &list) { return liveUUIDAt(list, tag); });
}

QMenu *TypeMenus::submenu(Family family) const
{
    return m_submenus[int(family)];
}
