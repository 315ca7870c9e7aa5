/*
 * Answers whether a dragged object string may be dropped on the board's canvas or on a scene card,
 * and carries out the drop as one undoable edit. The two operation functions just look records up
 * and leave the verdict to BoardDropRules; the two drop functions ask them again before opening an
 * edit. A write that fails returns before the commit, and the board's lists in memory are changed
 * after it. New cards and cards from the holding area get their position through the same place().
 */
#include "viewmodels/boards/BoardCanvasDrops.h"

#include "viewmodels/boards/BoardCardDrag.h"
#include "viewmodels/boards/BoardDropRules.h"
#include "viewmodels/boards/ObjectCardDrops.h"
#include "viewmodels/cardlists/CardListDrag.h"

#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/board/BoardSequence.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <cmath>

namespace BoardCanvasDrops {

namespace {

// An object is live when the project can hand out its record. The hold on the record ends with the
// check.
template <class T>
bool isLive(Story &project, const QString &uuid)
{
    return bool(records<T>(project).retainForUUID(uuid));
}

bool worldObjectIsLive(Story &project, const QString &kind, const QString &uuid)
{
    // The case numbers have to agree with the entity types BoardDropRules gives. A kind without
    // one becomes 0 and counts as not live.
    switch (BoardDropRules::entityTypeOfKind(kind).value_or(0)) {
    case 1: return isLive<Character>(project, uuid);
    case 2: return isLive<SceneLocation>(project, uuid);
    case 3: return isLive<Thing>(project, uuid);
    case 4: return isLive<Relationship>(project, uuid);
    case 5: return isLive<Setup>(project, uuid);
    case 6: return isLive<Payoff>(project, uuid);
    default: return false;
    }
}

// An empty result means there is no such record, which is different from a record whose flag is 0.
template <class T>
std::optional<qint64> liveFlag(Story &project, const QString &uuid)
{
    const Retained<T> record = records<T>(project).retainForUUID(uuid);
    return record ? std::optional<qint64>(record->onBoardFlag()) : std::nullopt;
}

std::optional<CardListDrag::ObjectString> parsed(const QString &string)
{
    std::optional<CardListDrag::ObjectString> object = CardListDrag::parse(string);
    // A string that names a kind but no record is treated like one that cannot be parsed, so no
    // lookup runs with an empty identifier.
    if (object && object->uuid.isEmpty())
        return std::nullopt;
    return object;
}

} // namespace

int canvasOperation(Story &project, const QString &string)
{
    const auto object = parsed(string);
    if (!object)
        return BoardDropRules::kNone;
    // Filled in for cards and sequences that already exist; other kinds pass it on empty.
    std::optional<qint64> flag;
    if (object->kind == QLatin1String("BoardEntity"))
        flag = liveFlag<BoardEntity>(project, object->uuid);
    else if (object->kind == QLatin1String("BoardSequence"))
        flag = liveFlag<BoardSequence>(project, object->uuid);
    const bool live = worldObjectIsLive(project, object->kind, object->uuid);
    return BoardDropRules::canvasOperation(object->kind, live, flag);
}

// Sets the position fields in memory and stores nothing; the caller has to insert or save the
// record afterwards. On a story-group board the point selects a story, on an act board a section
// and a page.
template <class Record>
void place(Record &record, const Board &board, bool storyGroupBoard, const QPointF &point)
{
    // The board's lookups take whole points, cut toward zero (120.9 becomes 120), while the
    // fractions are worked out from the exact point.
    const qint64 x = qint64(std::trunc(point.x()));
    const qint64 y = qint64(std::trunc(point.y()));
    if (storyGroupBoard) {
        const QString story = board.storyGroupStoryUUIDForPositionInNormalLayout(x, y);
        // A point over no story leaves the record as it was.
        if (story.isEmpty())
            return;
        // On a story-group board the section field carries the story's identifier.
        record.setBeatBoardSectionUUID(story);
        // When no fractions can be given, the record keeps its old ones but still changes its
        // story.
        if (const auto fractions = BoardCardDrag::releaseFractions(board, true, story, point)) {
            record.setPercentageLeft(float(fractions->x()));
            record.setPercentageTop(float(fractions->y()));
        }
        return;
    }
    if (const auto fractions = BoardCardDrag::releaseFractions(board, false, QString(), point)) {
        record.setPercentageLeft(float(fractions->x()));
        record.setPercentageTop(float(fractions->y()));
    }
    // Act boards enforce a smallest size of 250 by 175: a width of 249 becomes 250, one of 400
    // stays. The story-group branch has returned by now and leaves the size alone.
    if (record.width() <= 249)
        record.setWidth(250);
    if (record.height() <= 174)
        record.setHeight(175);
    const QString answer = board.boardBeatAndPageNumberForPositionInNormalLayout(x, y);
    if (answer.isEmpty())
        return;                         // under no section: section and page stay
    // The answer holds section and page with a bar between them: "abc|12" gives section "abc" and
    // page 12. A page part that is not a number is stored as 0.
    record.setBeatBoardSectionUUID(answer.section(u'|', 0, 0));
    record.setPageNumber(answer.section(u'|', 1).toLongLong());
}

// The template's body is in this source file, so callers elsewhere link against these two
// instances. Another record type needs its own line here.
template void place<BoardEntity>(BoardEntity &, const Board &, bool, const QPointF &);
template void place<BoardSequence>(BoardSequence &, const Board &, bool, const QPointF &);

namespace {

// A new card of the object, with copies of its tracking entries; the new
// record, or nullptr when a write failed.
std::shared_ptr<BoardEntity> newCard(UndoableEdit &edit, Board &board, bool storyGroupBoard,
                                     int entityType, const QString &entityUUID,
                                     const QPointF &point)
{
    Story &project = edit.project();
    auto entity = std::make_shared<BoardEntity>();
    entity->setOnBoardFlag(1);
    entity->setBoardUUID(board.boardUUID());
    entity->setEntityUUID(entityUUID);
    entity->setEntityType(entityType);
    // Set here because place() does not touch the size on a story-group board.
    entity->setWidth(250);
    entity->setHeight(175);
    place(*entity, board, storyGroupBoard, point);
    // The card goes in ahead of its tracking copies, which carry its identifier.
    if (!entity->insertIntoDatabase(project, true, edit.context()))
        return nullptr;
    RecordList<EntityTracking> entries;
    if (!EntityTracking::retainEntityTrackingForEntityUUIDIntoItems(project, entityUUID, entries))
        return nullptr;
    // The copies are inserted in the order of tracking type, then sort order.
    entries.sort([](const auto &a, const auto &b) {
        return a->sortEntityTrackingByTrackingTypeThenSortOrder(*b) < 0;
    });
    for (const std::shared_ptr<EntityTracking> &entry : entries) {
        EntityTracking copy;
        copy.copyFromEntityTracking(*entry);
        // Each copy starts with the contents of the source entry, is then turned over to the new
        // card, and keeps a link back to the entry it came from.
        copy.setEntityUUID(entity->boardEntityUUID());
        copy.setEntityType(10);
        copy.setLinkedToEntityTrackingUUID(entry->entityTrackingUUID());
        // One failed copy gives up the whole card, since the caller returns without committing.
        if (!copy.insertIntoDatabase(project, true, edit.context()))
            return nullptr;
    }
    return entity;
}

// A holding-area card or sequence put on the board at point; the board's
// lists follow once the step is kept.
template <class Record>
std::optional<Dropped> putOnBoard(UndoableEdit &edit, Board &board, RecordList<Record> &holding,
                                  RecordList<Record> &onBoard, bool storyGroupBoard,
                                  const QString &uuid, const QPointF &point)
{
    Story &project = edit.project();
    Retained<Record> record = records<Record>(project).retainForUUID(uuid);
    // The record can be gone even though the drag began with it.
    if (!record)
        return std::nullopt;
    record->setOnBoardFlag(1);
    place(*record, board, storyGroupBoard, point);
    if (!record->save(edit.context()))
        return std::nullopt;
    // The lists below are touched after the commit, so a step that was not kept leaves the card in
    // the holding area on screen as well.
    if (!edit.commit())
        return std::nullopt;
    holding.releaseIf([&uuid](const auto &held) { return held->uuid() == uuid; });
    // The list may hold the record already; the test keeps it from being added twice.
    if (!onBoard.containsUUID(uuid))
        records<Record>(project).retainFromQuery(onBoard, RecordAccessor<Record>::uuidQuery(), {uuid});
    // True marks a record that existed before the drop; a newly made card is returned with false.
    return Dropped{record.shared(), true};
}

} // namespace

std::optional<Dropped> dropOnCanvas(ProjectSession &session, Board &board, bool storyGroupBoard,
                                    const QString &string, const QPointF &point)
{
    Story &project = session.project();
    const auto object = parsed(string);
    // Checked again at the moment of the drop, since the object may have changed or gone since the
    // drag was last judged.
    if (!object || canvasOperation(project, string) == BoardDropRules::kNone)
        return std::nullopt;
    UndoableEdit edit(session, localizedString(QStringLiteral("ADDBOARDENTITY")));
    if (!edit.isActive())
        return std::nullopt;
    // A kind with an entity type is a world object and gets a new card; the others are existing
    // records that move onto the board.
    if (const auto type = BoardDropRules::entityTypeOfKind(object->kind)) {
        const std::shared_ptr<BoardEntity> entity =
            newCard(edit, board, storyGroupBoard, *type, object->uuid, point);
        if (!entity || !edit.commit())
            return std::nullopt;
        // Registers the new card with the cache and the board's list, after the commit so that
        // neither holds a card the file lacks.
        records<BoardEntity>(project).addToCache(entity, board.boardEntities);
        return Dropped{entity, false};
    }
    if (object->kind == QLatin1String("BoardEntity"))
        return putOnBoard<BoardEntity>(
            edit, board, board.blotboxEntities, board.boardEntities, storyGroupBoard, object->uuid,
            point);
    // Whatever is left is looked up as a BoardSequence, so this relies on canvasOperation()
    // refusing other kinds.
    return putOnBoard<BoardSequence>(
        edit, board, board.blotboxSequences, board.boardSequences, storyGroupBoard, object->uuid,
        point);
}

namespace {

// Whether the object of the string is linked to the scene (or its card).
bool isLinked(Story &project, const SceneCard &scene, const QString &boardEntityUUID,
              const QString &kind, const QString &uuid)
{
    // Characters, things, relationships and attachments are looked up by the scene's identifier,
    // setups and payoffs by that of the board entity. The same split applies when
    // dropOnSceneCard() writes the links.
    if (kind == QLatin1String("Character"))
        return SceneCardCharacter::characterIsInScene(project, uuid, scene.uuid());
    if (kind == QLatin1String("Thing"))
        return SceneCardThing::thingIsInScene(project, uuid, scene.uuid());
    if (kind == QLatin1String("Relationship"))
        return SceneCardRelationship::relationshipIsInScene(project, uuid, scene.uuid());
    if (kind == QLatin1String("Setup"))
        return BoardEntitySetup::setupIsLinkedToBoardEntity(project, uuid, boardEntityUUID);
    if (kind == QLatin1String("Payoff"))
        return BoardEntityPayoff::payoffIsLinkedToBoardEntity(project, uuid, boardEntityUUID);
    if (kind == QLatin1String("Attachment"))
        return EntityAttachment::attachmentIsInEntityAttachmentForEntity(project, uuid,
                                                                          scene.uuid());
    // A SceneLocation ends here: it is a field of the scene, not a link record, so it is not
    // reported as linked.
    return false;
}

bool linkableIsLive(Story &project, const QString &kind, const QString &uuid)
{
    // Attachments have no case in worldObjectIsLive(), so they are looked up on their own.
    if (kind == QLatin1String("Attachment"))
        return isLive<Attachment>(project, uuid);
    return worldObjectIsLive(project, kind, uuid);
}

} // namespace

int sceneCardOperation(Story &project, const SceneCard &scene, const QString &boardEntityUUID,
                       const QString &string)
{
    const auto object = parsed(string);
    if (!object)
        return BoardDropRules::kNone;
    // The link tables are asked just for a live object; for a missing one the && stops before
    // isLinked().
    const bool live = linkableIsLive(project, object->kind, object->uuid);
    return BoardDropRules::sceneCardOperation(
        object->kind, live, live && isLinked(project, scene, boardEntityUUID, object->kind,
                                             object->uuid));
}

namespace {

// Makes one link record, lets the caller fill in both ends, then inserts it as part of the open
// edit. Callers name Link explicitly, because it cannot be deduced from a lambda through
// std::function.
template <class Link>
bool insertLink(UndoableEdit &edit, const std::function<void(Link &)> &set)
{
    Link link;
    set(link);
    return link.insertIntoDatabase(edit.project(), true, edit.context());
}

// Ties a dragged kind to its texts: undoTitle is a string-table key looked up when the edit opens,
// alertTitle is handed back to the caller as it stands.
struct LinkKind {
    const char *kind;
    const char *undoTitle;
    const char *alertTitle;
};

// The order is part of the logic: dropOnSceneCard() switches on a row's index. A row put in the
// middle shifts the cases after it, and one added at the end would be handled as an attachment
// until it gets its own case.
constexpr LinkKind kLinkKinds[] = {
    {"Character", "ADDCHARACTERTOSCENE", "Character Linked"},
    {"SceneLocation", "SETSCENELOCATION", "SCENELOCATIONSET"},
    {"Thing", "ADDTHINGTOSCENE", "THINGLINKED"},
    {"Relationship", "ADDRELATIONSHIPTOSCENE", "RELATIONSHIPLINKED"},
    {"Setup", "ADDSETUPTOSCENE", "SETUPLINKED"},
    {"Payoff", "ADDPAYOFFTOSCENE", "PAYOFFLINKED"},
    {"Attachment", "ADDATTACHMENTTOSCENE", "ATTACHMENTLINKED"},
};

template <class T>
QString titleOf(Story &project, const QString &uuid)
{
    const auto record = records<T>(project).getForUUID(uuid);
    // A record that cannot be found gives an empty name, which does not stop the link.
    if (!record)
        return QString();
    // Chosen at compile time, so each record type needs just the accessor used for it.
    if constexpr (std::is_same_v<T, Character>)
        return record->characterName();
    else
        return record->title();
}

} // namespace

std::optional<Linked> dropOnSceneCard(ProjectSession &session, SceneCard &scene,
                                      const QString &boardEntityUUID, const QString &string)
{
    Story &project = session.project();
    const auto object = parsed(string);
    if (!object || sceneCardOperation(project, scene, boardEntityUUID, string) == BoardDropRules::kNone)
        return std::nullopt;
    const LinkKind *kind = nullptr;
    for (const LinkKind &candidate : kLinkKinds) {
        if (object->kind == QLatin1String(candidate.kind))
            kind = &candidate;
    }
    // A kind the rules accept but the table lacks stops here, before an edit is opened.
    if (!kind)
        return std::nullopt;
    UndoableEdit edit(session, localizedString(QString::fromLatin1(kind->undoTitle)));
    if (!edit.isActive())
        return std::nullopt;
    const QString &uuid = object->uuid;
    const QString sceneUUID = scene.uuid();
    bool written = false;
    QString name;
    // The row's distance from the start of the table picks the case: "Thing" is the third row and
    // gives 2.
    switch (int(kind - kLinkKinds)) {
    case 0:
        written = insertLink<SceneCardCharacter>(edit, [&](SceneCardCharacter &link) {
            link.setSceneCardUUID(sceneUUID);
            link.setCharacterUUID(uuid);
        });
        name = titleOf<Character>(project, uuid);
        break;
    case 1:
        // A scene has one location, so this replaces the former one in the scene's own row instead
        // of adding a link record.
        scene.setSceneLocationUUID(uuid);
        written = scene.save(edit.context());
        name = titleOf<SceneLocation>(project, uuid);
        break;
    case 2:
        written = insertLink<SceneCardThing>(edit, [&](SceneCardThing &link) {
            link.setSceneCardUUID(sceneUUID);
            link.setThingUUID(uuid);
        });
        name = titleOf<Thing>(project, uuid);
        break;
    case 3:
        written = insertLink<SceneCardRelationship>(edit, [&](SceneCardRelationship &link) {
            link.setSceneCardUUID(sceneUUID);
            link.setRelationshipUUID(uuid);
        });
        name = titleOf<Relationship>(project, uuid);
        break;
    case 4:
        written = insertLink<BoardEntitySetup>(edit, [&](BoardEntitySetup &link) {
            // Setups and payoffs hang on the scene's card on the board, hence boardEntityUUID and
            // not sceneUUID.
            link.setBoardEntityUUID(boardEntityUUID);
            link.setSetupUUID(uuid);
        });
        name = titleOf<Setup>(project, uuid);
        break;
    case 5:
        written = insertLink<BoardEntityPayoff>(edit, [&](BoardEntityPayoff &link) {
            link.setBoardEntityUUID(boardEntityUUID);
            link.setPayoffUUID(uuid);
        });
        name = titleOf<Payoff>(project, uuid);
        break;
    default:
        // The last row, attachments. This is the insertLink() shared with object cards, not the
        // template above, and it is told that the owner is a scene card.
        written = ObjectCardDrops::insertLink(edit, BoardEntity::kSceneCardType, sceneUUID, uuid,
                                              false);
        name = titleOf<Attachment>(project, uuid);
        break;
    }
    // A failed write skips the commit, and the caller gets no result to announce.
    if (!written || !edit.commit())
        return std::nullopt;
    return Linked{QString::fromLatin1(kind->alertTitle), name};
}

} // namespace BoardCanvasDrops
