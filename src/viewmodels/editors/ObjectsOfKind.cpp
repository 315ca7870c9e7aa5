/*
 * Reads the objects of one entity type, sorts them and lays out their keys and titles as two
 * parallel lists. load() turns the type number into a record class and read() does the work for
 * that class. The lists are appended to, so a second load() on the same object would add to the
 * first one's entries.
 */
#include "viewmodels/editors/ObjectsOfKind.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"

#include <type_traits>

template <class T>
bool ObjectsOfKind::read(Story &project, RecordList<T> &held)
{
    if (!records<T>(project).retainAll(held))
        return false;
    if constexpr (std::is_same_v<T, Character>)
        Character::sortByCharacterTypeThenSortOrder(held);
    else
        MasterOrdering::sortBySortOrder(held);
    // Runs after the sort: position i must name the same object in both lists, in the order
    // offered.
    for (const auto &object : held.records()) {
        uuids << object->uuid();
        if constexpr (std::is_same_v<T, Character>)
            titles << object->characterName();
        else
            titles << object->title();
    }
    return true;
}

bool ObjectsOfKind::load(Story &project, qint64 entityType)
{
    switch (entityType) {
    case 1: return read(project, m_characters);
    case 2: return read(project, m_locations);
    case 3: return read(project, m_things);
    case 4: return read(project, m_relationships);
    default: return true;
    }
}

QString ObjectsOfKind::mustSelectKey(qint64 entityType)
{
    switch (entityType) {
    case 1: return QStringLiteral("MUSTSELECTCHARACTER");
    case 2: return QStringLiteral("MUSTSELECTLOCATION");
    case 3: return QStringLiteral("MUSTSELECTTHING");
    case 4: return QStringLiteral("MUSTSELECTRELATIONSHIP");
    default: return QString();
    }
}
