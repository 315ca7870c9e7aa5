#include "ReplaceAll.h"

#include "core/RecordAccessor.h"
#include "core/RecordQueries.h"
#include "document/search/SearchCriteria.h"
#include "document/search/SearchFieldCodes.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/board/BoardEntity.h"
#include "records/project/Logline.h"
#include "records/scenes/Note.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/UndoableEdit.h"

namespace ReplaceAll {

namespace {

enum class Result { Changed, Unchanged, PassedOver, Failed };

// The key of the record a hit's target names.
QString targetUUID(SearchFieldCodes::Target target, const SearchResultObject &hit)
{
    using T = SearchFieldCodes::Target;
    switch (target) {
    case T::Main:
        return hit.mainObject ? hit.mainObject->uuid() : QString();
    case T::Sub:
        return hit.subObject ? hit.subObject->uuid() : QString();
    case T::SceneCard: {
        const auto *card = dynamic_cast<const BoardEntity *>(hit.mainObject.get());
        return card ? card->entityUUID() : QString();
    }
    case T::None:
        break;
    }
    return QString();
}

// The live record of T with the key as the project holds it now: its cached
// object when there is one (whose row must still be live), else one read
// from its row, whose flag tells whether it is live. Null with live false
// when the row is missing or deleted; nullopt when a read failed.
template <class T>
std::optional<std::shared_ptr<T>> liveRecord(Story &project, const QString &uuid)
{
    const bool readsItsOwnWay = requires(RecordOwner &o, const QString &key) {
        T::loadForRetain(o, key);
    };
    if (readsItsOwnWay || records<T>(project).forUUID(uuid)) {
        const std::optional<bool> live =
            RecordQueries::liveRowExists<T>(project, {T::Col::Key}, {uuid});
        if (!live)
            return std::nullopt;
        if (!*live)
            return std::shared_ptr<T>();
        std::shared_ptr<T> record = records<T>(project).getForUUID(uuid);
        return record ? std::optional(record) : std::nullopt;
    }
    auto record = std::make_shared<T>();
    switch (record->loadForUUID(project, uuid)) {
    case LoadResult::Failed:
        return std::nullopt;
    case LoadResult::Missing:
        return std::shared_ptr<T>();
    case LoadResult::Found:
        break;
    }
    return record->deletedFlag() == 0 ? record : std::shared_ptr<T>();
}

// Replaces the items in one text column of the live record of T with the key,
// the record the project holds now (its cached one, else read from its row),
// and saves it in the edit.
template <class T, class Get, class Set>
Result replaceIn(UndoableEdit &edit, const QString &uuid, Get get, Set set,
                 const QStringList &items, const QString &replacement)
{
    if (uuid.isEmpty())
        return Result::PassedOver;
    const std::optional<std::shared_ptr<T>> live = liveRecord<T>(edit.project(), uuid);
    if (!live)
        return Result::Failed;
    const std::shared_ptr<T> &record = *live;
    if (!record)
        return Result::PassedOver;      // deleted since the search
    const QString text = (record.get()->*get)();
    const QString replaced = SearchCriteria::replacedText(text, items, replacement);
    if (replaced == text)
        return Result::Unchanged;
    (record.get()->*set)(replaced);
    if (!record->save(edit.context()))
        return Result::Failed;
    return Result::Changed;
}

Result replaceInHit(UndoableEdit &edit, const SearchResultObject &hit, const QStringList &items,
                    const QString &replacement)
{
    const std::optional<SearchFieldCodes::Field> field = SearchFieldCodes::fieldFor(hit.searchField);
    if (!field || field->target == SearchFieldCodes::Target::None)
        return Result::PassedOver;
    const QString uuid = targetUUID(field->target, hit);
    switch (hit.searchField) {
#define QM_SEARCH_FIELD(code, kind, family, target, Record, getter, Column)                       \
    case code:                                                                                     \
        return replaceIn<Record>(edit, uuid, &Record::getter, &Record::set##Column, items,         \
                                 replacement);
#include "document/search/searchFieldCodes.def"
    default:
        return Result::PassedOver;
    }
}

} // namespace

Outcome replaceInHits(ProjectSession &session, const SearchResults &hits, const QString &criteria,
                      const QString &replacement)
{
    Outcome outcome;
    UndoableEdit edit(session, localizedString(QStringLiteral("REPLACEALL")));
    if (!edit.isActive()) {
        outcome.ok = false;
        return outcome;
    }
    const QStringList items = SearchCriteria::replacementItems(criteria);
    for (const SearchResultObject &hit : hits) {
        switch (replaceInHit(edit, hit, items, replacement)) {
        case Result::Changed:
            ++outcome.changed;
            break;
        case Result::Unchanged:
            break;
        case Result::PassedOver:
            ++outcome.passedOver;
            break;
        case Result::Failed:
            return Outcome{false, 0, 0};    // the edit rolls every save back
        }
    }
    if (!edit.commit())
        return Outcome{false, 0, 0};
    return outcome;
}

} // namespace ReplaceAll
