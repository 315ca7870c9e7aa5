#pragma once

#include "core/RecordAccessor.h"
#include "platform/MenuItem.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/NoteType.h"
#include "records/picklists/RelationshipType.h"

#include <QPointer>
#include <QString>

#include <functional>

class MenuRegistry;
class QMenu;
class Story;
class StoryMenuRows;

// The Story menu's type submenus of characters, relationships, general notes
// and attachments: one add entry per live type of the project, in sort order, whose tag is the index
// of its type in the list kept here. The same submenu pops up under the
// toolbar item. The lists hold their type records until the next rebuild.
class TypeMenus
{
public:
    enum class Family { Characters, Relationships, Notes, Attachments };
    // An entry was chosen: its family and tag.
    using Chosen = std::function<void(Family family, int tag)>;

    TypeMenus(MenuRegistry &menus, Chosen chosen);

    // The Story menu item whose submenu lists the family's types; a section
    // answers its entries (MenuAnswers::addEntries) by the type's key.
    static MenuItem storyMenuItem(Family family);

    // Gives the family's records back, reads the live types anew and hangs a
    // new submenu on its Story menu item. project nullptr: an empty submenu.
    // False when the types could not be read (the submenu is then empty).
    // Nothing is read while the submenu hangs there and rows, which follow
    // the project's rows, hold the family's types unchanged since its read.
    bool rebuild(Family family, Story *project, StoryMenuRows *rows);
    // Gives every record back, before the project closes; the submenus stay
    // and their entries then name no type.
    void releaseTypes();
    // The type behind a tag: "" when the tag is outside the list, or the type
    // was deleted after the menu was built.
    QString typeUUIDForTag(Family family, int tag) const;
    // The submenu on the Story menu item; nullptr before the first rebuild.
    QMenu *submenu(Family family) const;

private:
    // Calls use with the family's list (of self, const or not).
    template <class Self, class Use>
    static auto withList(Self &self, Family family, Use use);

    MenuRegistry &m_menus;
    Chosen m_chosen;
    RecordList<CharacterType> m_characterTypes;
    RecordList<RelationshipType> m_relationshipTypes;
    RecordList<NoteType> m_noteTypes;
    RecordList<AttachmentType> m_attachmentTypes;
    QPointer<QMenu> m_submenus[4];
    bool m_read[4] = {};     // of the submenus whose read of a project succeeded
};
