#include "viewmodels/fullviews/FullViewRecords.h"

#include "core/ChangeContext.h"
#include "core/RecordAccessor.h"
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

#include <array>
#include <functional>

namespace {

// What the records of one kind differ in: their text columns and their queries.
template <class T>
struct WorldKind {
    struct Column {
        QString (T::*get)() const;
        void (T::*set)(const QString &);
        ColumnOf<T> name;
    };
    std::array<Column, FullViewRecords::kFieldCount> columns;
    bool (*nameTaken)(Story &, const QString &, const QString &);
    bool (*remove)(Story &, const QString &, const QString &, ChangeContext &);
    int (T::*compare)(const T &) const;
};

const WorldKind<Thing> kThings{
    {{{&Thing::title, &Thing::setTitle, Thing::Col::Title},
      {&Thing::description, &Thing::setDescription, Thing::Col::Description},
      {&Thing::purpose, &Thing::setPurpose, Thing::Col::Purpose},
      {&Thing::significantFeatures, &Thing::setSignificantFeatures,
       Thing::Col::SignificantFeatures},
      {&Thing::history, &Thing::setHistory, Thing::Col::History}}},
    &Thing::thingTitleExistsExceptForThingUUID,
    &Thing::deleteThing,
    &Thing::sortThingsBySortOrder};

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
    &SceneLocation::deleteSceneLocation,
    &SceneLocation::sortSceneLocationsBySortOrder};

// The character view edits its other columns itself; the slider lists
// characters by type, then by their own order.
const WorldKind<Character> kCharacters{
    {{{&Character::characterName, &Character::setCharacterName, Character::Col::CharacterName},
      {&Character::description, &Character::setDescription, Character::Col::Description},
      {&Character::wants, &Character::setWants, Character::Col::Wants},
      {&Character::needs, &Character::setNeeds, Character::Col::Needs},
      {&Character::needsFixing1, &Character::setNeedsFixing1, Character::Col::NeedsFixing1}}},
    &Character::characterNameExistsExceptForCharacterUUID,
    &Character::deleteCharacter,
    &Character::sortCharactersByCharacterTypeThenSortOrder};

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
    &Relationship::deleteRelationship,
    &Relationship::sortRelationshipsByRelationshipTypeThenSortOrder};

template <class T>
class WorldRecords final : public HeldRecords<T>
{
    using HeldRecords<T>::m_project;
    using HeldRecords<T>::m_shown;
    using HeldRecords<T>::m_siblings;
    using HeldRecords<T>::m_bound;
    using HeldRecords<T>::kFieldCount;
    using HeldRecords<T>::boundUUID;

public:
    WorldRecords(Story &project, Story &shown, const WorldKind<T> &kind)
        : HeldRecords<T>(project, shown), m_kind(kind)
    {
    }

    bool reload() override
    {
        RecordList<T> siblings;
        // The live rows are read whole in one query; the siblings held
        // already keep their objects.
        const bool read = records<T>(m_project).retainAllLive(siblings);
        if (!read)
            siblings.release(false);
        // Ties keep a fixed order by key, so the slider does not reshuffle.
        siblings.sort([this](const std::shared_ptr<T> &a, const std::shared_ptr<T> &b) {
            const int order = std::invoke(m_kind.compare, *a, *b);
            return order != 0 ? order < 0 : a->uuid() < b->uuid();
        });
        m_siblings = std::move(siblings);   // the old counts go after the new are held
        m_typeColours.clear();
        return read;
    }

    QString titleOf(const T &record) const override
    {
        return (record.*m_kind.columns[0].get)();
    }

    QString siblingColor(int index) const override
    {
        if (index < 0 || index >= int(m_siblings.size()))
            return QString();
        const T &sibling = *m_siblings[std::size_t(index)];
        // A type is read once per reload: a few types serve every card.
        const auto colourOf = [this](const QString &typeUUID, auto *typeRecord) {
            using Type = std::remove_pointer_t<decltype(typeRecord)>;
            const auto known = m_typeColours.constFind(typeUUID);
            if (known != m_typeColours.constEnd())
                return *known;
            const auto type = records<Type>(m_project).getForUUID(typeUUID);
            return *m_typeColours.insert(typeUUID, type ? type->indicatorColor() : QString());
        };
        if constexpr (std::is_same_v<T, Character>)
            return colourOf(sibling.characterTypeUUID(), static_cast<CharacterType *>(nullptr));
        else if constexpr (std::is_same_v<T, Relationship>)
            return colourOf(sibling.relationshipTypeUUID(), static_cast<RelationshipType *>(nullptr));
        else
            return QString();
    }

    QString field(int index) const override
    {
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
        const std::string_view name = m_kind.columns[std::size_t(index)].name.name;
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }

    bool save(ChangeContext &context) override { return m_bound && m_bound->save(context); }

    bool nameTakenElsewhere(const QString &name) override
    {
        return m_kind.nameTaken(m_project, name, boundUUID());
    }

    bool exists(const QString &uuid) override
    {
        return !uuid.isEmpty() && bool(records<T>(m_project).retainForUUID(uuid));
    }

    QString boundTypeUUID() const override
    {
        if (!m_bound)
            return QString();
        if constexpr (std::is_same_v<T, Character>)
            return m_bound->characterTypeUUID();
        else if constexpr (std::is_same_v<T, Relationship>)
            return m_bound->relationshipTypeUUID();
        else
            return QString();
    }

    bool remove(const QString &uuid, const QString &deleteGroupUUID,
                ChangeContext &context) override
    {
        return m_kind.remove(m_project, uuid, deleteGroupUUID, context);
    }

private:
    const WorldKind<T> &m_kind;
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
