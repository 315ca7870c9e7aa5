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
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/board/BoardEntity.h"
#include "records/project/Logline.h"
#include "records/scenes/Note.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <algorithm>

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

int compareSubObjects(const SearchResultObject &a, const SearchResultObject &b)
{
    const std::optional<SearchFieldCodes::Field> field = SearchFieldCodes::fieldFor(a.searchField);
    if (!field || !a.subObject || !b.subObject)
        return 0;
    const auto compareAs = [&]<class T>(auto compare) {
        const T *x = as<T>(a.subObject);
        const T *y = as<T>(b.subObject);
        return x && y ? bothWays(*x, *y, compare) : 0;
    };
    using F = SearchFieldCodes::Family;
    switch (field->family) {
    case F::Notes:
        return compareAs.operator()<EntityNote>([](const EntityNote &x, const EntityNote &y) {
            return x.sortEntityNotesByEntityNoteTypeSortOrder(y);
        });
    case F::Facts:
        return compareAs.operator()<EntityFact>([](const EntityFact &x, const EntityFact &y) {
            return x.sortEntityFactsBySortOrder(y);
        });
    case F::Tracking:
    case F::BoardCardTracking:
        return compareAs.operator()<EntityTracking>(
            [](const EntityTracking &x, const EntityTracking &y) {
                return x.sortEntityTrackingByTrackingTypeThenSortOrder(y);
            });
    case F::BoardCardNote: {
        const bool singleStory = a.story && a.story->storyFileType() == 1;
        return compareAs.operator()<BoardEntity>([singleStory](const BoardEntity &x,
                                                               const BoardEntity &y) {
            return singleStory ? x.sortBoardEntitiesByNormalLayoutBoardPosition(y)
                               : x.sortBoardEntitiesByStoryGroupsLayoutBoardPosition(y);
        });
    }
    case F::Attachments:
        return compareAs.operator()<EntityAttachment>(
            [](const EntityAttachment &x, const EntityAttachment &y) {
                return x.sortEntityAttachmentsByTypeThenSortOrder(y);
            });
    default:
        return 0;
    }
}

// For hits the kind order does not tell apart: the lower code first, and
// hits of one code by their sub objects.
int fieldTieBreak(const SearchResultObject &a, const SearchResultObject &b)
{
    if (a.searchField != b.searchField)
        return a.searchField < b.searchField ? -1 : 1;
    return compareSubObjects(a, b);
}

template <class T, class Compare>
int byObjectThenField(const SearchResultObject &a, const SearchResultObject &b, Compare compare)
{
    const std::shared_ptr<T> x = objectOf<T>(a);
    const std::shared_ptr<T> y = objectOf<T>(b);
    const int byObject = x && y ? bothWays(*x, *y, compare) : 0;
    return byObject != 0 ? byObject : fieldTieBreak(a, b);
}

template <class T, class Compare>
int byMainObject(const SearchResultObject &a, const SearchResultObject &b, Compare compare)
{
    const T *x = as<T>(a.mainObject);
    const T *y = as<T>(b.mainObject);
    return x && y ? bothWays(*x, *y, compare) : 0;
}

QString beatSheetTitle(const Beat &beat)
{
    if (!beat.owner())
        return QString();
    const auto sheet = records<BeatSheet>(*beat.owner()).getForUUID(beat.beatSheetUUID());
    return sheet ? sheet->title() : QString();
}

qint64 sectionSortOrder(const Beat &beat)
{
    if (!beat.owner())
        return 0;
    const auto section =
        records<BeatSheetSection>(*beat.owner()).getForUUID(beat.beatSheetSectionUUID());
    return section ? section->sortOrder() : 0;
}

int compareBeats(const SearchResultObject &a, const SearchResultObject &b)
{
    const Beat *x = as<Beat>(a.mainObject);
    const Beat *y = as<Beat>(b.mainObject);
    if (!x || !y)
        return 0;
    const int byTitle = QString::compare(beatSheetTitle(*x), beatSheetTitle(*y), Qt::CaseInsensitive);
    if (byTitle != 0)
        return byTitle < 0 ? -1 : 1;
    const qint64 sectionA = sectionSortOrder(*x);
    const qint64 sectionB = sectionSortOrder(*y);
    if (sectionA != sectionB)
        return sectionA < sectionB ? -1 : 1;
    // Beats have no sub object, so hits in one section compare the same.
    return a.subObject ? fieldTieBreak(a, b) : 0;
}

} // namespace

int compare(Group group, const SearchResultObject &a, const SearchResultObject &b)
{
    switch (group) {
    case Group::Loglines:
        return byMainObject<Logline>(a, b, [](const Logline &x, const Logline &y) {
            return x.sortLoglinesByCurrentThenLogline(y);
        });
    case Group::Beats:
        return compareBeats(a, b);
    case Group::Characters:
        return byObjectThenField<Character>(a, b, [](const Character &x, const Character &y) {
            return x.sortCharactersByCharacterTypeThenSortOrder(y);
        });
    case Group::Locations:
        return byObjectThenField<SceneLocation>(
            a, b, [](const SceneLocation &x, const SceneLocation &y) {
                return x.sortSceneLocationsBySortOrder(y);
            });
    case Group::Things:
        return byObjectThenField<Thing>(
            a, b, [](const Thing &x, const Thing &y) { return x.sortThingsBySortOrder(y); });
    case Group::Relationships:
        return byObjectThenField<Relationship>(a, b, [](const Relationship &x,
                                                        const Relationship &y) {
            return x.sortRelationshipsByRelationshipTypeThenSortOrder(y);
        });
    case Group::SceneCards: {
        const int byCard = byMainObject<BoardEntity>(a, b, [](const BoardEntity &x,
                                                              const BoardEntity &y) {
            return x.sortBoardEntitiesByNormalLayoutBoardPosition(y);
        });
        return byCard != 0 ? byCard : fieldTieBreak(a, b);
    }
    case Group::Setups:
        return byObjectThenField<Setup>(
            a, b, [](const Setup &x, const Setup &y) { return x.sortSetupsBySortOrder(y); });
    case Group::Payoffs:
        return byObjectThenField<Payoff>(
            a, b, [](const Payoff &x, const Payoff &y) { return x.sortPayoffsBySortOrder(y); });
    case Group::GeneralNotes:
        return byMainObject<Note>(a, b, [](const Note &x, const Note &y) {
            return x.sortNotesByNormalLayoutBoardPosition(y);
        });
    case Group::GeneralAttachments:
        return byMainObject<Attachment>(a, b, [](const Attachment &x, const Attachment &y) {
            return x.sortAttachmentsByNormalLayoutBoardPosition(y);
        });
    }
    return 0;
}

void sort(Group group, SearchResults &hits)
{
    std::stable_sort(hits.begin(), hits.end(),
                     [group](const SearchResultObject &a, const SearchResultObject &b) {
                         return compare(group, a, b) < 0;
                     });
}

} // namespace SearchHitOrder
