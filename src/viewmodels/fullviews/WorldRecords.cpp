/*
 * Supplies the full views of things, locations, characters and relationships with their object
 * list and their editable fields. One class template does the work for the four kinds; a constant
 * table per kind gives it the accessors, columns and queries that differ. reload() builds the
 * sorted slider rows, and the sibling methods then answer by index into them, while the field
 * methods, save() and boundTypeUUID() work on the object currently bound in the base class.
 * recordsOfKind() picks the implementation for a kind, those for set-ups, pay-offs and beats
 * included.
 */
#include "viewmodels/fullviews/FullViewRecords.h"

#include "core/ChangeContext.h"
#include "core/RecordAccessor.h"
#include "core/RecordQueries.h"
#include "core/Story.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "viewmodels/fullviews/HeldRecords.h"
#include "viewmodels/fullviews/SetupPayoffRecords.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <tuple>
#include <type_traits>
#include <vector>

namespace {

// What the records of one kind differ in: their text columns and their queries.
template <class T>
struct WorldKind {
    // One editable field: the accessors used on the bound object and the database column behind
    // them. The three must belong together, since the view edits through the accessors and learns
    // the column's name from the third.
    struct Column {
        QString (T::*get)() const;
        void (T::*set)(const QString &);
        ColumnOf<T> name;
    };
    // The position is the field index the view passes in. Entry 0 must be the title or name,
    // because titleOf() and the slider's query both take it from there.
    std::array<Column, FullViewRecords::kFieldCount> columns;
    // Arguments are the project, the name looked for and the UUID of the object left out of the
    // search.
    bool (*nameTaken)(Story &, const QString &, const QString &);
    // Arguments are the project, the object's UUID, the delete group's UUID and the change
    // context.
    bool (*remove)(Story &, const QString &, const QString &, ChangeContext &);
};

const WorldKind<Thing> kThings{
    {{{&Thing::title, &Thing::setTitle, Thing::Col::Title},
      {&Thing::description, &Thing::setDescription, Thing::Col::Description},
      {&Thing::purpose, &Thing::setPurpose, Thing::Col::Purpose},
      {&Thing::significantFeatures, &Thing::setSignificantFeatures,
       Thing::Col::SignificantFeatures},
      {&Thing::history, &Thing::setHistory, Thing::Col::History}}},
    &Thing::thingTitleExistsExceptForThingUUID,
    &Thing::deleteThing};

const WorldKind<SceneLocation> kLocations{
    {{{&SceneLocation::title, &SceneLocation::setTitle, SceneLocation::Col::Title},
      {&SceneLocation::description, &SceneLocation::setDescription,
       SceneLocation::Col::Description},
      {&SceneLocation::physicalLocation, &SceneLocation::setPhysicalLocation,
       SceneLocation::Col::PhysicalLocation},
      {&SceneLocation::significantFeatures, &SceneLocation::setSignificantFeatures,
       SceneLocation::Col::SignificantFeatures},
      {&SceneLocation::history, &SceneLocation::setHistory, SceneLocation::Col::History}}},
    &SceneLocation::sceneLocationTitleExistsExceptForSceneLocationUUID,
    &SceneLocation::deleteSceneLocation};

// The character view edits its other columns itself.
const WorldKind<Character> kCharacters{
    {{{&Character::characterName, &Character::setCharacterName, Character::Col::CharacterName},
      {&Character::description, &Character::setDescription, Character::Col::Description},
      {&Character::wants, &Character::setWants, Character::Col::Wants},
      {&Character::needs, &Character::setNeeds, Character::Col::Needs},
      {&Character::needsFixing1, &Character::setNeedsFixing1, Character::Col::NeedsFixing1}}},
    &Character::characterNameExistsExceptForCharacterUUID,
    &Character::deleteCharacter};

// The relationship view edits the title and the description; the frame's
// other three fields stand for the description and are never committed.
const WorldKind<Relationship> kRelationships{
    {{{&Relationship::title, &Relationship::setTitle, Relationship::Col::Title},
      {&Relationship::description, &Relationship::setDescription, Relationship::Col::Description},
      {&Relationship::description, &Relationship::setDescription, Relationship::Col::Description},
      {&Relationship::description, &Relationship::setDescription, Relationship::Col::Description},
      {&Relationship::description, &Relationship::setDescription,
       Relationship::Col::Description}}},
    &Relationship::relationshipTitleExistsExceptForRelationshipUUID,
    &Relationship::deleteRelationship};

template <class T>
class WorldRecords final : public HeldRecords<T>
{
    using HeldRecords<T>::m_project;
    using HeldRecords<T>::m_shown;
    using HeldRecords<T>::m_bound;
    using HeldRecords<T>::kFieldCount;
    using HeldRecords<T>::boundUUID;

public:
    // The kind's table is kept by reference, so it must outlive the object; the tables above have
    // static storage.
    WorldRecords(Story &project, Story &shown, const WorldKind<T> &kind)
        : HeldRecords<T>(project, shown), m_kind(kind)
    {
    }

    // The slider's rows are read in one query of the columns it shows and
    // sorts by: the objects' records are not made for it. An object held in
    // memory shows its own values, its edits not yet saved included.
    bool reload() override
    {
        // Rows are gathered here and replace m_rows only once they are sorted, so the old list
        // stays whole during the read.
        std::vector<Sibling> rows;
        const bool read = RecordQueries::forEachLiveRow<T>(m_project, siblingColumns(),
                                                           [&](const Statement &row) {
            // The indexes follow the query's order: key, title, sort order, type. Column 3 is
            // asked for only with typed kinds, so it must not be read for the others.
            Sibling sibling{row.columnText(0), row.columnText(1), row.columnInteger(2),
                            kTyped ? row.columnText(3) : QString()};
            if (const std::shared_ptr<T> held = records<T>(m_project).forUUID(sibling.uuid)) {
                if (held->deletedFlag() != 0)
                    return;                 // deleted in memory
                sibling.title = titleOf(*held);
                sibling.sortOrder = held->sortOrder();
                sibling.typeUUID = typeOf(*held);
            }
            rows.push_back(std::move(sibling));
        });
        // A read that broke off leaves an empty list, not a part of one; the caller learns of it
        // from the return value.
        if (!read)
            rows.clear();
        // Colours are looked up again after a reload, so a type recoloured since then shows its
        // new colour.
        m_typeColours.clear();
        // By type (characters and relationships: their type's order), then by
        // the objects' own order; ties keep a fixed order by key, so the
        // slider does not reshuffle.
        QHash<QString, qint64> typeOrders;
        const auto typeOrder = [&](const QString &typeUUID) -> qint64 {
            // TypeOf names RelationshipType for things and locations too, so this test must come
            // before the lookup. Their type order is 0 throughout, which leaves their own order to
            // decide.
            if (!kTyped || typeUUID.isEmpty())
                return 0;
            const auto known = typeOrders.constFind(typeUUID);
            if (known != typeOrders.constEnd())
                return *known;
            const auto type = records<TypeOf>(m_project).getForUUID(typeUUID);
            // A type that is not found sorts as 0, and that result is remembered as well, so it is
            // looked up once per reload.
            return *typeOrders.insert(typeUUID, type ? type->sortOrder() : 0);
        };
        // The orders are filled in before sorting, so the comparison needs no lookups, and after
        // the read, so no type is fetched while the rows are being stepped through.
        for (Sibling &sibling : rows)
            sibling.typeOrder = typeOrder(sibling.typeUUID);
        // Compared as (type order, own order, key): (1, 5, "b") comes before (2, 1, "a"), and (1,
        // 5, "a") before (1, 5, "b").
        std::sort(rows.begin(), rows.end(), [](const Sibling &a, const Sibling &b) {
            return std::tie(a.typeOrder, a.sortOrder, a.uuid)
                   < std::tie(b.typeOrder, b.sortOrder, b.uuid);
        });
        m_rows = std::move(rows);
        return read;
    }

    // The position in this list is the index that siblingTitle() and siblingColor() take, until
    // the next reload() or dropSibling().
    QStringList siblingUUIDs() const override
    {
        QStringList uuids;
        uuids.reserve(qsizetype(m_rows.size()));
        for (const Sibling &sibling : m_rows)
            uuids.append(sibling.uuid);
        return uuids;
    }

    QString siblingTitle(int index) const override
    {
        if (index < 0 || index >= int(m_rows.size()))
            return QString();
        // A name stored or typed since the read shows at once.
        const Sibling &sibling = m_rows[std::size_t(index)];
        const std::shared_ptr<T> held = records<T>(m_project).forUUID(sibling.uuid);
        return held ? titleOf(*held) : sibling.title;
    }

    void dropSibling(const QString &uuid) override
    {
        // The bound object is let go first, so that this view no longer holds the deleted record
        // when the accessor is told to release it.
        if (m_bound && m_bound->uuid() == uuid)
            m_bound.release(true);
        // Held elsewhere, it is handed out no more while its row stays deleted.
        if (const std::shared_ptr<T> held = records<T>(m_project).forUUID(uuid))
            records<T>(m_project).release(held, true);
        // The other rows keep their order without a new read, but the indexes after the removed
        // one move down by one.
        std::erase_if(m_rows, [&uuid](const Sibling &sibling) { return sibling.uuid == uuid; });
    }

    QString titleOf(const T &record) const override
    {
        return (record.*m_kind.columns[0].get)();
    }

    QString siblingColor(int index) const override
    {
        // Decided at compile time: kinds without types have no colour to look up.
        if constexpr (!kTyped) {
            Q_UNUSED(index);
            return QString();
        } else {
            if (index < 0 || index >= int(m_rows.size()))
                return QString();
            const Sibling &sibling = m_rows[std::size_t(index)];
            const std::shared_ptr<T> held = records<T>(m_project).forUUID(sibling.uuid);
            // A held object's present type gives the colour, though the card keeps its place until
            // the next reload sorts it under that type.
            const QString typeUUID = held ? typeOf(*held) : sibling.typeUUID;
            // A type is read once per reload: a few types serve every card.
            const auto known = m_typeColours.constFind(typeUUID);
            if (known != m_typeColours.constEnd())
                return *known;
            const auto type = records<TypeOf>(m_project).getForUUID(typeUUID);
            // A missing type gives an empty colour text, which is kept like a real one to spare
            // further lookups.
            return *m_typeColours.insert(typeUUID, type ? type->indicatorColor() : QString());
        }
    }

    QString field(int index) const override
    {
        // Nothing bound and an index out of range both read as empty text; setField() ignores the
        // same cases.
        if (!m_bound || index < 0 || index >= kFieldCount)
            return QString();
        return ((*m_bound).*m_kind.columns[std::size_t(index)].get)();
    }

    void setField(int index, const QString &text) override
    {
        if (!m_bound || index < 0 || index >= kFieldCount)
            return;
        ((*m_bound).*m_kind.columns[std::size_t(index)].set)(text);
    }

    QString columnName(int index) const override
    {
        if (index < 0 || index >= kFieldCount)
            return QString();
        // The length is passed along because a string_view need not end in a null character.
        const std::string_view name = m_kind.columns[std::size_t(index)].name.name;
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }

    // With nothing bound there is nothing to write, and the result is false.
    bool save(ChangeContext &context) override { return m_bound && m_bound->save(context); }

    bool nameTakenElsewhere(const QString &name) override
    {
        // The bound object is left out, so keeping its own name does not count as a clash.
        return m_kind.nameTaken(m_project, name, boundUUID());
    }

    bool exists(const QString &uuid) override
    {
        return !uuid.isEmpty() && bool(records<T>(m_project).retainForUUID(uuid));
    }

    QString boundTypeUUID() const override { return m_bound ? typeOf(*m_bound) : QString(); }

    bool remove(const QString &uuid, const QString &deleteGroupUUID,
                ChangeContext &context) override
    {
        // Only the record is deleted here: the slider's row and the binding stay until
        // dropSibling() or a reload.
        return m_kind.remove(m_project, uuid, deleteGroupUUID, context);
    }

private:
    // Characters and relationships have types, which order and colour their cards.
    static constexpr bool kTyped = std::is_same_v<T, Character> || std::is_same_v<T, Relationship>;
    using TypeOf = std::conditional_t<std::is_same_v<T, Character>, CharacterType, RelationshipType>;

    // A slider card: its object's key, title, order and type.
    struct Sibling {
        QString uuid;
        QString title;
        qint64 sortOrder = 0;
        QString typeUUID;
        // Not a column of the query: reload() works it out from typeUUID once the rows are read.
        qint64 typeOrder = 0;
    };

    // The branches are chosen at compile time, since each accessor exists on its own record class
    // only.
    static QString typeOf(const T &record)
    {
        if constexpr (std::is_same_v<T, Character>)
            return record.characterTypeUUID();
        else if constexpr (std::is_same_v<T, Relationship>)
            return record.relationshipTypeUUID();
        else
            return QString();
    }

    // The columns the slider reads after the key: title, order and, when typed, type.
    std::vector<ColumnOf<T>> siblingColumns() const
    {
        using C = typename T::Col;
        // reload() reads these by position, so a column added or moved here must be matched there.
        std::vector<ColumnOf<T>> columns{m_kind.columns[0].name, C::SortOrder};
        if constexpr (std::is_same_v<T, Character>)
            columns.push_back(C::CharacterTypeUUID);
        else if constexpr (std::is_same_v<T, Relationship>)
            columns.push_back(C::RelationshipTypeUUID);
        return columns;
    }

    const WorldKind<T> &m_kind;
    std::vector<Sibling> m_rows;                       // in slider order
    // Mutable because siblingColor() is const and fills it on first use.
    mutable QHash<QString, QString> m_typeColours;     // type UUID: its indicator colour text
};

} // namespace

std::unique_ptr<FullViewRecords> thingRecords(Story &project, Story &shownStory)
{
    return std::make_unique<WorldRecords<Thing>>(project, shownStory, kThings);
}

std::unique_ptr<FullViewRecords> sceneLocationRecords(Story &project, Story &shownStory)
{
    return std::make_unique<WorldRecords<SceneLocation>>(project, shownStory, kLocations);
}

std::unique_ptr<FullViewRecords> recordsOfKind(FullViewKind kind, Story &project, Story &shownStory)
{
    // The kind may be cast from a stored number, as VisitedTargets does, so a value without a case
    // is possible and gives null. Callers must test for it.
    switch (kind) {
    case FullViewKind::Thing: return thingRecords(project, shownStory);
    case FullViewKind::SceneLocation: return sceneLocationRecords(project, shownStory);
    case FullViewKind::Setup: return setupRecords(project, shownStory);
    case FullViewKind::Payoff: return payoffRecords(project, shownStory);
    case FullViewKind::Beat: return beatRecords(project, shownStory);
    case FullViewKind::Character:
        return std::make_unique<WorldRecords<Character>>(project, shownStory, kCharacters);
    case FullViewKind::Relationship:
        return std::make_unique<WorldRecords<Relationship>>(project, shownStory, kRelationships);
    default: return nullptr;
    }
}
