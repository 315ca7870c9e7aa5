#include "SearchHitOrder.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/search/SearchFieldCodes.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardPlacement.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/RelationshipType.h"
#include "records/project/Logline.h"
#include "records/scenes/Note.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace SearchHitOrder {

namespace {

// The record comparators answer -1, 0 or 1, and some answer 1 for records
// they do not tell apart (in both directions). Asked both ways, they give an
// answer that is antisymmetric: 0 unless exactly one of the two sorts first.
template <class T, class Compare>
int bothWays(const T &a, const T &b, Compare compare)
{
    const bool aFirst = compare(a, b) < 0;
    const bool bFirst = compare(b, a) < 0;
    if (aFirst == bFirst)
        return 0;
    return aFirst ? -1 : 1;
}

template <class T>
const T *as(const std::shared_ptr<BaseDatabaseObject> &record)
{
    return dynamic_cast<const T *>(record.get());
}

template <class T, class Compare>
int byMainObject(const SearchResultObject &a, const SearchResultObject &b, Compare compare)
{
    const T *x = as<T>(a.mainObject);
    const T *y = as<T>(b.mainObject);
    return x && y ? bothWays(*x, *y, compare) : 0;
}

// The groups whose records compare by their own columns alone.
int compareByRecords(Group group, const SearchResultObject &a, const SearchResultObject &b)
{
    switch (group) {
    case Group::Loglines:
        return byMainObject<Logline>(a, b, [](const Logline &x, const Logline &y) {
            return x.sortLoglinesByCurrentThenLogline(y);
        });
    case Group::GeneralNotes:
        return byMainObject<Note>(a, b, [](const Note &x, const Note &y) {
            return x.sortNotesByNormalLayoutBoardPosition(y);
        });
    case Group::GeneralAttachments:
        return byMainObject<Attachment>(a, b, [](const Attachment &x, const Attachment &y) {
            return x.sortAttachmentsByNormalLayoutBoardPosition(y);
        });
    default:
        return 0;
    }
}

bool comparesByRecords(Group group)
{
    return group == Group::Loglines || group == Group::GeneralNotes
        || group == Group::GeneralAttachments;
}

// One part of a sort key: a number, a board position (NaN after every
// number) or a title compared without regard to case.
struct Part {
    qint64 number = 0;
    BoardOrdering::PositionKey position{false, 0.0f};
    QString title;
};

Part number(qint64 value)
{
    return {value, {false, 0.0f}, QString()};
}

Part position(float value)
{
    return {0, BoardOrdering::positionKey(value), QString()};
}

Part title(const QString &text)
{
    return {0, {false, 0.0f}, text};
}

using Parts = std::vector<Part>;

int compareParts(const Parts &a, const Parts &b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i].number != b[i].number)
            return a[i].number < b[i].number ? -1 : 1;
        if (a[i].position != b[i].position)
            return a[i].position < b[i].position ? -1 : 1;
        const int byTitle = QString::compare(a[i].title, b[i].title, Qt::CaseInsensitive);
        if (byTitle != 0)
            return byTitle < 0 ? -1 : 1;
    }
    return 0;
}

// What a hit sorts by, computed once per hit: the object it stands for, then
// its code, then its annotation. Objects are compared only when both hits
// have one, annotations only when both have one.
struct HitKey {
    std::optional<Parts> object;
    int code = 0;
    std::optional<Parts> sub;
};

int compareKeys(const HitKey &a, const HitKey &b)
{
    if (a.object && b.object) {
        if (const int byObject = compareParts(*a.object, *b.object); byObject != 0)
            return byObject;
    }
    if (a.code != b.code)
        return a.code < b.code ? -1 : 1;
    return a.sub && b.sub ? compareParts(*a.sub, *b.sub) : 0;
}

// The records the keys of one sort read, each read once: the sort orders of
// types and board sections, the story-group places and the beat-sheet titles.
class Lookups
{
public:
    // The SortOrder of the record of Type with the key, read through owner;
    // 0 for no owner, an empty key or one that names no row.
    template <class Type>
    qint64 sortOrder(RecordOwner *owner, const QString &uuid)
    {
        if (!owner || uuid.isEmpty())
            return 0;
        const QString key = Type::staticTableInfo().name() + QLatin1Char('|') + uuid;
        if (const auto found = m_sortOrders.constFind(key); found != m_sortOrders.constEnd())
            return *found;
        const std::shared_ptr<Type> record = records<Type>(*owner).getForUUID(uuid);
        const qint64 order = record ? record->sortOrder() : 0;
        m_sortOrders.insert(key, order);
        return order;
    }

    std::pair<qint64, qint64> groupAndStory(RecordOwner *owner, const QString &storyUUID)
    {
        if (const auto found = m_places.constFind(storyUUID); found != m_places.constEnd())
            return *found;
        const auto place = BoardPlacement::groupAndStorySortOrders(owner, storyUUID);
        m_places.insert(storyUUID, place);
        return place;
    }

    QString beatSheetTitle(const Beat &beat)
    {
        if (!beat.owner())
            return QString();
        const QString uuid = beat.beatSheetUUID();
        if (const auto found = m_titles.constFind(uuid); found != m_titles.constEnd())
            return *found;
        const auto sheet = records<BeatSheet>(*beat.owner()).getForUUID(uuid);
        const QString text = sheet ? sheet->title() : QString();
        m_titles.insert(uuid, text);
        return text;
    }

private:
    QHash<QString, qint64> m_sortOrders;
    QHash<QString, std::pair<qint64, qint64>> m_places;
    QHash<QString, QString> m_titles;
};

// The object of kind T a hit stands for: its main object, or for a board
// card, the record of T the card shows (looked up in the card's project).
template <class T>
std::shared_ptr<T> objectOf(const SearchResultObject &hit)
{
    if (auto object = std::dynamic_pointer_cast<T>(hit.mainObject))
        return object;
    const auto *card = as<BoardEntity>(hit.mainObject);
    if (!card || !card->owner())
        return nullptr;
    return records<T>(*card->owner()).getForUUID(card->entityUUID());
}

// A board card in the beat-sheet board's reading order: section, left, top,
// other kinds by type before scene cards.
Parts normalLayoutParts(Lookups &lookups, const BoardEntity &card)
{
    const qint64 kind = card.entityType() == BoardEntity::kSceneCardType ? 1000 : card.entityType();
    return {number(lookups.sortOrder<BeatBoardSection>(card.owner(), card.beatBoardSectionUUID())),
            position(card.percentageLeft()), position(card.percentageTop()), number(kind)};
}

// The same in the story groups' layout: group, member story, top, left.
Parts storyGroupsLayoutParts(Lookups &lookups, const BoardEntity &card)
{
    const auto place = lookups.groupAndStory(card.owner(), card.beatBoardSectionUUID());
    return {number(place.first), number(place.second), position(card.percentageTop()),
            position(card.percentageLeft())};
}

// A record by its type's SortOrder, then its own.
template <class Type, class T>
Parts typedParts(Lookups &lookups, const T &record, const QString &typeUUID)
{
    return {number(lookups.sortOrder<Type>(record.owner(), typeUUID)), number(record.sortOrder())};
}

template <class T, class Key>
std::optional<Parts> partsOf(const std::shared_ptr<BaseDatabaseObject> &record, Key key)
{
    const T *typed = as<T>(record);
    return typed ? std::optional<Parts>(key(*typed)) : std::nullopt;
}

std::optional<Parts> subParts(Lookups &lookups, const SearchResultObject &hit)
{
    const std::optional<SearchFieldCodes::Field> field = SearchFieldCodes::fieldFor(hit.searchField);
    if (!field || !hit.subObject)
        return std::nullopt;
    using F = SearchFieldCodes::Family;
    switch (field->family) {
    case F::Notes:
        return partsOf<EntityNote>(hit.subObject, [&](const EntityNote &note) {
            return typedParts<EntityNoteType>(lookups, note, note.entityNoteTypeUUID());
        });
    case F::Facts:
        return partsOf<EntityFact>(hit.subObject,
                                   [](const EntityFact &fact) { return Parts{number(fact.sortOrder())}; });
    case F::Tracking:
    case F::BoardCardTracking:
        return partsOf<EntityTracking>(hit.subObject, [&](const EntityTracking &entry) {
            return typedParts<EntityTrackingType>(lookups, entry, entry.entityTrackingTypeUUID());
        });
    case F::BoardCardNote: {
        const bool singleStory = hit.story && hit.story->storyFileType() == 1;
        return partsOf<BoardEntity>(hit.subObject, [&](const BoardEntity &card) {
            return singleStory ? normalLayoutParts(lookups, card)
                               : storyGroupsLayoutParts(lookups, card);
        });
    }
    case F::Attachments:
        return partsOf<EntityAttachment>(hit.subObject, [&](const EntityAttachment &link) {
            return typedParts<EntityAttachmentType>(lookups, link,
                                                    link.entityAttachmentTypeUUID());
        });
    default:
        return std::nullopt;
    }
}

template <class T, class Key>
std::optional<Parts> objectParts(const SearchResultObject &hit, Key key)
{
    const std::shared_ptr<T> object = objectOf<T>(hit);
    return object ? std::optional<Parts>(key(*object)) : std::nullopt;
}

std::optional<Parts> objectParts(Lookups &lookups, Group group, const SearchResultObject &hit)
{
    switch (group) {
    case Group::Beats:
        return partsOf<Beat>(hit.mainObject, [&](const Beat &beat) {
            return Parts{title(lookups.beatSheetTitle(beat)),
                         number(lookups.sortOrder<BeatSheetSection>(
                             beat.owner(), beat.beatSheetSectionUUID()))};
        });
    case Group::Characters:
        return objectParts<Character>(hit, [&](const Character &character) {
            return typedParts<CharacterType>(lookups, character, character.characterTypeUUID());
        });
    case Group::Locations:
        return objectParts<SceneLocation>(
            hit, [](const SceneLocation &location) { return Parts{number(location.sortOrder())}; });
    case Group::Things:
        return objectParts<Thing>(hit,
                                  [](const Thing &thing) { return Parts{number(thing.sortOrder())}; });
    case Group::Relationships:
        return objectParts<Relationship>(hit, [&](const Relationship &relationship) {
            return typedParts<RelationshipType>(lookups, relationship,
                                                relationship.relationshipTypeUUID());
        });
    case Group::SceneCards:
        return partsOf<BoardEntity>(hit.mainObject, [&](const BoardEntity &card) {
            return normalLayoutParts(lookups, card);
        });
    case Group::Setups:
        return objectParts<Setup>(hit,
                                  [](const Setup &setup) { return Parts{number(setup.sortOrder())}; });
    case Group::Payoffs:
        return objectParts<Payoff>(
            hit, [](const Payoff &payoff) { return Parts{number(payoff.sortOrder())}; });
    default:
        return std::nullopt;
    }
}

HitKey keyOf(Lookups &lookups, Group group, const SearchResultObject &hit)
{
    HitKey key;
    key.object = objectParts(lookups, group, hit);
    // A beat found without its object answers no further order.
    if (group == Group::Beats && !key.object)
        return key;
    key.code = hit.searchField;
    key.sub = subParts(lookups, hit);
    return key;
}

} // namespace

int compare(Group group, const SearchResultObject &a, const SearchResultObject &b)
{
    if (comparesByRecords(group))
        return compareByRecords(group, a, b);
    Lookups lookups;
    return compareKeys(keyOf(lookups, group, a), keyOf(lookups, group, b));
}

void sort(Group group, SearchResults &hits)
{
    if (comparesByRecords(group)) {
        std::stable_sort(hits.begin(), hits.end(),
                         [group](const SearchResultObject &a, const SearchResultObject &b) {
                             return compareByRecords(group, a, b) < 0;
                         });
        return;
    }
    // Each hit's key is computed once, and each record it needs is read once.
    Lookups lookups;
    std::vector<std::pair<HitKey, std::size_t>> keyed;
    keyed.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
        keyed.emplace_back(keyOf(lookups, group, hits[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        return compareKeys(a.first, b.first) < 0;
    });
    SearchResults sorted;
    sorted.reserve(hits.size());
    for (const auto &entry : keyed)
        sorted.push_back(std::move(hits[entry.second]));
    hits = std::move(sorted);
}

} // namespace SearchHitOrder
