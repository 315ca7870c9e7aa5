/*
 * Builds a flat list of tickable rows for one kind of story object and turns the ticks into a list
 * of UUIDs. Characters and relationships are grouped, a type's heading directly followed by its
 * members; the other kinds are plain rows. click relies on the type key shared by a heading and
 * its members, selectTypeIfAllInTypeSelected on their order, so both must hold. build drops
 * earlier ticks, so stored choices have to be ticked again after it, objects first and then the
 * headings.
 */
#include "viewmodels/boards/FilterCheckList.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/RelationshipType.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <algorithm>

namespace {

// The plain overload wins over the template below, so a character's row takes its text from
// characterName() instead of title().
QString titleOf(const Character &character)
{
    return character.characterName();
}

template <class T>
QString titleOf(const T &record)
{
    return record.title();
}

// Every live record of T in sort order, one row each.
template <class T>
bool appendAll(Story &story, std::vector<FilterCheckList::Row> &rows)
{
    RecordList<T> items;
    if (!records<T>(story).retainAll(items))
        return false;
    MasterOrdering::sortBySortOrder(items);
    for (const std::shared_ptr<T> &item : items)
        rows.push_back({item->uuid(), titleOf(*item), false, QString(), false, QString()});
    return true;
}

// For each type in sort order that has members: a heading row, then its
// members in sort order.
template <class Type, class Member, class Retain>
bool appendByType(Story &story, std::vector<FilterCheckList::Row> &rows, Retain retainMembers)
{
    RecordList<Type> types;
    if (!records<Type>(story).retainAll(types))
        return false;
    MasterOrdering::sortBySortOrder(types);
    const QString all = localizedString(QStringLiteral("ALL"));
    for (const std::shared_ptr<Type> &type : types) {
        RecordList<Member> members;
        // Rows of earlier types may already be in the list when this read fails; build clears
        // them.
        if (!retainMembers(story, type->uuid(), members))
            return false;
        if (members.empty())
            continue;
        MasterOrdering::sortBySortOrder(members);
        // Both texts go in through one arg call, so a percent sign and digit in a type's title are
        // not taken for a placeholder. The heading carries its own UUID as type key too, which
        // click compares with the members'.
        rows.push_back({type->uuid(), QStringLiteral("%1 %2").arg(all, type->title()), true,
                        type->uuid(), false, type->indicatorColor()});
        for (const std::shared_ptr<Member> &member : members)
            rows.push_back({member->uuid(), titleOf(*member), false, type->uuid(), false,
                            type->indicatorColor()});
    }
    return true;
}

} // namespace

bool FilterCheckList::build(Story &story, int kind)
{
    m_rows.clear();
    m_kind = kind;
    bool read = true;
    switch (kind) {
    case Characters:
        read = appendByType<CharacterType, Character>(story, m_rows,
                                                      &Character::retainCharactersOfTypeIntoItems);
        break;
    case Locations:
        read = appendAll<SceneLocation>(story, m_rows);
        break;
    case Things:
        read = appendAll<Thing>(story, m_rows);
        break;
    case Relationships:
        read = appendByType<RelationshipType, Relationship>(
            story, m_rows, &Relationship::retainRelationshipsOfTypeUUIDIntoItems);
        break;
    case Setups:
        read = appendAll<Setup>(story, m_rows);
        break;
    case Payoffs:
        read = appendAll<Payoff>(story, m_rows);
        break;
    case SceneColours:
        read = appendAll<ColorCode>(story, m_rows);
        break;
    // An unknown kind is not a failure: the list is empty, the result is true and kind() still
    // reports the number.
    default:
        break;
    }
    if (!read)
        m_rows.clear();
    return read;
}

bool FilterCheckList::isChecked(qsizetype index) const
{
    if (index < 0 || index >= qsizetype(m_rows.size()))
        return false;
    return m_rows[std::size_t(index)].checked;
}

void FilterCheckList::click(qsizetype index)
{
    if (index < 0 || index >= qsizetype(m_rows.size()))
        return;
    Row &clicked = m_rows[std::size_t(index)];
    if (!clicked.heading) {
        // A member toggled alone leaves its heading's tick as it was.
        clicked.checked = !clicked.checked;
        return;
    }
    // Taken from the heading's own tick, not from its members. With the heading unticked and two
    // of three members ticked, the first click ticks all three and the second unticks them.
    const bool state = !clicked.checked;
    for (Row &row : m_rows) {
        if (!row.heading && row.typeUUID == clicked.typeUUID)
            row.checked = state;
    }
    clicked.checked = state;
}

void FilterCheckList::selectAll()
{
    // Headings are ticked as well, so the next click on one clears its group.
    for (Row &row : m_rows)
        row.checked = true;
}

void FilterCheckList::clearAll()
{
    for (Row &row : m_rows)
        row.checked = false;
}

void FilterCheckList::selectObjectWithUUID(const QString &uuid)
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&uuid](const Row &row) {
        return !row.heading && row.uuid == uuid;
    });
    if (found != m_rows.end())
        found->checked = true;
}

void FilterCheckList::selectTypeIfAllInTypeSelected()
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_rows[i].heading)
            continue;
        // Starts true and turns false at the first unticked member. The inner loop ends at the
        // next heading, so only the group's own rows count. A heading without members would be
        // ticked at once, but build makes none.
        bool all = true;
        for (std::size_t j = i + 1; j < m_rows.size() && !m_rows[j].heading; ++j)
            all = all && m_rows[j].checked;
        if (all)
            m_rows[i].checked = true;
    }
}

QStringList FilterCheckList::selectedObjects() const
{
    QStringList uuids;
    qsizetype objects = 0;
    for (const Row &row : m_rows) {
        if (row.heading)
            continue;
        ++objects;
        if (row.checked)
            uuids << row.uuid;
    }
    // Of three objects, two ticked give their two UUIDs and none ticked gives an empty list.
    // Headings are in neither count, so their ticks do not matter.
    if (uuids.size() == objects)
        return {QStringLiteral("ALL")};
    return uuids;
}

QSizeF FilterCheckList::rowSize(qreal listWidth, qreal designedHeight, double zoom)
{
    // A zoom of zero or below counts as 1: a designed height of 24 gives 36 at zoom 1.5 and 24 at
    // zoom 0.
    const double z = zoom > 0 ? zoom : 1.0;
    return QSizeF(listWidth, designedHeight * z);
}
