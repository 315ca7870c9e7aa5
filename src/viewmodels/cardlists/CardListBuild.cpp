/*
 * Reads the records behind one card list and turns them into its rows. CardListBuild::build()
 * wraps a Builder, which branches on the source: a board list first, then a list bound to one
 * object, then a plain list by its display type code. Records read here are kept in the
 * CardListHeld the caller passes, while the rows share pointers to them. Helper templates cover
 * the recurring shapes: one heading over all objects, a divider per type with its objects, and
 * annotations read at once and grouped afterwards. A failed read returns false, possibly with some
 * rows already added; a list that has nothing to build returns true with no rows added.
 */
#include "CardListBuild.h"

#include "viewmodels/boards/BoardListItems.h"
#include "viewmodels/boards/BoardListRows.h"
#include "viewmodels/cardlists/CardListHeld.h"
#include "viewmodels/cardlists/DividerForm.h"

#include "core/EntityType.h"
#include "master/MasterOrdering.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/board/BoardSequence.h"
#include "records/project/StoryGroup.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/SetupEntity.h"

namespace {

// A scene card's lists: its set-ups and pay-offs are those of its board cards.
constexpr int kSceneCardEntityType = int(entityCode(EntityType::SceneCard));

// Takes the class name from the record's table info, so a row carries the same string that other
// code compares, such as the class table behind a double click.
template <class T>
QString classOf()
{
    return T::staticTableInfo().recordClass();
}

// Records by ascending SortOrder, ties by key, as plain references.
template <class T>
std::vector<std::shared_ptr<T>> sortedBySortOrder(const std::vector<std::shared_ptr<T>> &records)
{
    // Sorts a copy of the pointers, so the retained list keeps its own order while the records
    // stay shared.
    std::vector<std::shared_ptr<T>> sorted = records;
    MasterOrdering::sortBySortOrder(sorted);
    return sorted;
}

// Makes a row from a record. A divider made this way carries its type's UUID, which is how
// CardListAdds finds the group a new annotation belongs to.
template <class T>
CardListRow objectRow(const std::shared_ptr<T> &record, CardRowKind kind)
{
    CardListRow row;
    row.kind = kind;
    row.recordClass = classOf<T>();
    row.uuid = record->uuid();
    row.record = record;
    return row;
}

// A heading with no record behind it, so its uuid and record stay unset. It offers adding by
// default; headingRow() is the form that does not.
CardListRow headerRow(DividerKind kind)
{
    CardListRow row;
    row.kind = CardRowKind::Divider;
    row.divider = kind;
    row.recordClass = QStringLiteral("HEADER");
    row.canAdd = true;
    return row;
}

// The header lists: one heading, then every object by SortOrder.
template <class T>
void appendHeaderList(DividerKind heading, CardRowKind kind, const RecordList<T> &objects,
                      std::vector<CardListRow> &rows)
{
    rows.push_back(headerRow(heading));
    for (const std::shared_ptr<T> &record : sortedBySortOrder(objects.records()))
        rows.push_back(objectRow(record, kind));
}

// The grouped lists: each type by SortOrder with its divider, then its
// objects by SortOrder; a type without objects keeps its divider.
template <class Type, class Object, class RetainTypes, class RetainOfType>
bool appendGroupedList(RetainTypes retainTypes, RecordList<Type> &types,
                       RecordList<Object> &objects, DividerKind dividerKind,
                       CardRowKind objectKind, bool canAdd, RetainOfType retainOfType,
                       std::vector<CardListRow> &rows)
{
    // Types are read before any row is added, so a failure here leaves the rows untouched, unlike
    // one inside the loop.
    if (!retainTypes(types))
        return false;
    for (const std::shared_ptr<Type> &type : sortedBySortOrder(types.records())) {
        CardListRow divider = objectRow(type, CardRowKind::Divider);
        divider.divider = dividerKind;
        divider.canAdd = canAdd;
        rows.push_back(divider);
        // All types share one objects list, so the size before the read marks where this type's
        // records begin. If it holds 3 records and the read adds 2, the slice is entries 3 and 4,
        // sorted among themselves. This needs retainOfType to append and to leave the earlier
        // entries in place.
        const std::size_t first = objects.size();
        if (!retainOfType(type->uuid(), objects))
            return false;
        std::vector<std::shared_ptr<Object>> ofType(objects.records().begin() + qsizetype(first),
                                                    objects.records().end());
        for (const std::shared_ptr<Object> &record : sortedBySortOrder(ofType))
            rows.push_back(objectRow(record, objectKind));
    }
    return true;
}

// Retains every live record of the class.
template <class T>
auto allOf(Story &project)
{
    return [&project](RecordList<T> &items) { return records<T>(project).retainAll(items); };
}

// The annotation lists: like the grouped lists, but the object's annotations
// are read in one query and grouped by typeOf here; those of a type not
// listed are given back.
template <class Type, class Object, class RetainTypes, class RetainAll, class TypeOf>
bool appendAnnotationList(RetainTypes retainTypes, RecordList<Type> &types,
                          RecordList<Object> &objects, DividerKind dividerKind,
                          CardRowKind objectKind, RetainAll retainAll, TypeOf typeOf,
                          std::vector<CardListRow> &rows)
{
    // Both reads finish before the first row is added, so a failure leaves the rows as they were.
    if (!retainTypes(types) || !retainAll(objects))
        return false;
    // Groups by the key typeOf gives, so the object's annotations need one query however many
    // types there are. A type without annotations finds no entry, gets an empty list and still
    // shows its divider.
    QHash<QString, std::vector<std::shared_ptr<Object>>> byType;
    for (const std::shared_ptr<Object> &record : objects)
        byType[typeOf(*record)].push_back(record);
    QSet<QString> listed;
    for (const std::shared_ptr<Type> &type : sortedBySortOrder(types.records())) {
        CardListRow divider = objectRow(type, CardRowKind::Divider);
        divider.divider = dividerKind;
        divider.canAdd = true;
        rows.push_back(divider);
        listed.insert(type->uuid());
        for (const std::shared_ptr<Object> &record : sortedBySortOrder(byType.value(type->uuid())))
            rows.push_back(objectRow(record, objectKind));
    }
    // Runs after the loop because the set of listed types is complete only then. The records given
    // back were never turned into rows, so no row loses its record.
    objects.releaseIf([&](const std::shared_ptr<Object> &record) {
        return !listed.contains(typeOf(*record));
    });
    return true;
}

// Runs f on the record as its own class: the story-world objects, set-ups


// Whether a card of the board concerns the object of a board-cards list (29
// character, 30 location, 31 thing, 32 relationship): a scene card the
// object is in, a set-up or pay-off card naming it, or its own card.
bool cardConcerns(Story &story, int code, const QString &uuid, const BoardEntity &card)
{
    // The key of whatever the card stands for: the scene of a scene card, the set-up or pay-off of
    // such a card, otherwise the object itself.
    const QString entity = card.entityUUID();
    // A set-up's (33) or pay-off's (34) own cards, and the scene cards linked to it.
    if (code == 33 || code == 34) {
        if (card.entityType() != BoardEntity::kSceneCardType)
            return entity == uuid;
        // Looked up under the board card's UUID, not the scene's, so a scene placed on two boards
        // can concern the set-up on one and not on the other.
        return code == 33 ? BoardEntitySetup::setupIsLinkedToBoardEntity(story, uuid, card.uuid())
                          : BoardEntityPayoff::payoffIsLinkedToBoardEntity(story, uuid, card.uuid());
    }
    // From here the code is 29 to 32, and the card's entity type decides how the object can be
    // involved. For code 29, a scene card asks whether the character is in the scene, a set-up or
    // pay-off card whether it names the character, and any other card must be the character's own.
    switch (card.entityType()) {
    case BoardEntity::kSceneCardType:
        switch (code) {
        case 29: return SceneCardCharacter::characterIsInScene(story, uuid, entity);
        case 30: {
            // A scene that cannot be found counts as not concerning the location.
            const std::shared_ptr<SceneCard> scene = records<SceneCard>(story).getForUUID(entity);
            return scene && scene->sceneLocationUUID() == uuid;
        }
        case 31: return SceneCardThing::thingIsInScene(story, uuid, entity);
        default: return SceneCardRelationship::relationshipIsInScene(story, uuid, entity);
        }
    case 5:
        return SetupEntity::entityIsSetupEntityInSetup(story, uuid, entity);
    case 6:
        return PayoffEntity::entityIsPayoffEntityInPayoff(story, uuid, entity);
    default:
        return entity == uuid;
    }
}

// Whether one of the sequence's scene cards holds the object.
bool sequenceConcerns(Story &story, int code, const QString &uuid, BoardSequence &sequence)
{
    const QString key = sequence.boardSequenceUUID();
    switch (code) {
    case 29: return BoardSequence::characterIsInSequence(story, uuid, key);
    case 30: return BoardSequence::sceneLocationIsInSequence(story, uuid, key);
    case 31: return BoardSequence::thingIsInSequence(story, uuid, key);
    case 33: return BoardSequence::setupIsInSequence(story, uuid, key);
    case 34: return BoardSequence::payoffIsInSequence(story, uuid, key);
    default: break;
    }
    // Code 32 has no sequence query above, so relationships are checked by hand, going from each
    // link to its board card and on to the card's scene. Links whose card is not found are
    // skipped, and the first scene that holds the relationship settles it.
    for (const auto &link : sequence.boardSequenceBoardSceneCards) {
        const std::shared_ptr<BoardEntity> card =
            records<BoardEntity>(story).getForUUID(link->sceneCardBoardEntityUUID());
        if (card && SceneCardRelationship::relationshipIsInScene(story, uuid, card->entityUUID()))
            return true;
    }
    return false;
}

// For lists whose headings only separate groups, with adding switched off again after headerRow()
// turns it on.
CardListRow headingRow(DividerKind kind)
{
    CardListRow row = headerRow(kind);
    row.canAdd = false;
    return row;
}


// The rows of one list's source, read from the project for the shown story.
class Builder
{
public:
    // Keeps references only, so it must not outlive its arguments; build() below uses it as a
    // temporary within one call.
    Builder(Story &project, Story &shown, const CardListSource &source)
        : m_project(project), m_shown(shown), m_source(source)
    {
    }

    // Appends to rows in most branches but replaces them for board and scene link lists, so
    // callers should pass an empty vector.
    bool build(CardListHeld &held, std::vector<CardListRow> &rows) const;

private:
    // The lists bound to one object: its annotations, its set-ups and
    // pay-offs, the cards of a board that concern it.
    bool objectList(CardListHeld &held, std::vector<CardListRow> &rows) const;
    // A scene card's set-ups and pay-offs, by the boards it lies on.
    bool sceneSetupsPayoffs(CardListHeld &held, std::vector<CardListRow> &rows) const;

    // Records are read from the project; the shown story supplies its UUID and file type where a
    // list depends on the story on screen.
    Story &m_project;
    Story &m_shown;
    const CardListSource &m_source;
};

// Serves the entity-bound lists that build() does not handle itself. Codes 9, 10, 19 and 20 differ
// only in their record classes and queries and go through appendAnnotationList(); unknown codes
// succeed without rows.
bool Builder::objectList(CardListHeld &held, std::vector<CardListRow> &rows) const
{
    Story &story = m_project;
    const qint64 type = m_source.entityType;
    const QString &uuid = m_source.entityUUID;
    switch (m_source.displayType) {
    case 9:
        return appendAnnotationList(
            [&](RecordList<EntityNoteType> &types) {
                return EntityNoteType::retainEntityNoteTypesForEntityTypeIntoItems(story, type,
                                                                                  types);
            },
            held.noteTypes, held.notes, DividerKind::EntityNoteType, CardRowKind::Annotation,
            [&](RecordList<EntityNote> &items) {
                return EntityNote::retainEntityNotesForEntityIntoItems(story, uuid, items);
            },
            [](const EntityNote &note) { return note.entityNoteTypeUUID(); }, rows);
    case 10:
        // Links of the key under another entity type are not this object's.
        return appendAnnotationList(
            [&](RecordList<EntityAttachmentType> &types) {
                return EntityAttachmentType::retainEntityAttachmentTypesForEntityTypeIntoItems(
                    story, type, types);
            },
            held.attachmentTypes, held.attachments, DividerKind::EntityAttachmentType,
            CardRowKind::Image,
            [&](RecordList<EntityAttachment> &items) {
                return EntityAttachment::retainEntityAttachmentsForEntityIntoItems(story, uuid,
                                                                                  items);
            },
            [type](const EntityAttachment &link) {
                // The query goes by UUID alone, so it can return links of another entity type.
                // Those get a null key, fall outside the listed types' groups, and are released by
                // appendAnnotationList().
                return link.entityType() == type ? link.entityAttachmentTypeUUID() : QString();
            },
            rows);
    case 19:
        return appendAnnotationList(
            [&](RecordList<EntityFactTopic> &types) {
                return EntityFactTopic::retainEntityFactTopicsForEntityTypeIntoItems(story, type,
                                                                                    types);
            },
            held.factTopics, held.facts, DividerKind::EntityFactTopic, CardRowKind::Annotation,
            [&](RecordList<EntityFact> &items) {
                return EntityFact::retainEntityFactsForEntityIntoItems(story, uuid, items);
            },
            [](const EntityFact &fact) { return fact.entityFactTopicUUID(); }, rows);
    case 20:
        return appendAnnotationList(
            [&](RecordList<EntityTrackingType> &types) {
                return EntityTrackingType::retainEntityTrackingTypesForEntityTypeIntoItems(
                    story, type, types);
            },
            held.trackingTypes, held.trackings, DividerKind::EntityTrackingType,
            CardRowKind::Annotation,
            [&](RecordList<EntityTracking> &items) {
                return EntityTracking::retainEntityTrackingForEntityUUIDIntoItems(story, uuid,
                                                                                 items);
            },
            [](const EntityTracking &entry) { return entry.entityTrackingTypeUUID(); }, rows);
    case 21:
    case 22:
    case 23:
        // The link lists build and keep their own records inside held, and their finished rows
        // replace whatever rows contained.
        if (!held.sceneLinks.build(story, m_source.displayType, uuid))
            return false;
        rows = held.sceneLinks.rows();
        return true;
    case 28:
        if (type == kSceneCardEntityType)
            return sceneSetupsPayoffs(held, rows);
        // The set-ups and then the pay-offs that name the object.
        if (!Setup::retainSetupsForSetupEntityUUIDIntoItems(story, uuid, held.setups)
            || !Payoff::retainPayoffsForPayoffEntityUUIDIntoItems(story, uuid, held.payoffs))
            return false;
        // Both headings appear even when the object has no set-ups or pay-offs. The two reads came
        // first, so a failure adds neither.
        rows.push_back(headingRow(DividerKind::SetupsHeader));
        for (const std::shared_ptr<Setup> &setup : sortedBySortOrder(held.setups.records()))
            rows.push_back(objectRow(setup, CardRowKind::SetupPayoffList));
        rows.push_back(headingRow(DividerKind::PayoffsHeader));
        for (const std::shared_ptr<Payoff> &payoff : sortedBySortOrder(held.payoffs.records()))
            rows.push_back(objectRow(payoff, CardRowKind::SetupPayoffList));
        return true;
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34: {
        if (!m_source.board)
            return true;                    // no board picked yet
        // Gathers matching cards, then matching sequences, and leaves turning them into rows to
        // the board list code. Every card and sequence on the board is tested, and some tests
        // query the project.
        BoardObjectList objects;
        for (const std::shared_ptr<BoardEntity> &card : m_source.board->boardEntities) {
            if (cardConcerns(story, m_source.displayType, uuid, *card))
                objects.emplace_back(card);
        }
        for (const std::shared_ptr<BoardSequence> &sequence : m_source.board->boardSequences) {
            if (sequenceConcerns(story, m_source.displayType, uuid, *sequence))
                objects.emplace_back(sequence);
        }
        // The board holds the records it lists.
        rows = BoardListRows::rowsOf(BoardListItems::itemsOfObjects(
            story, *m_source.board, std::move(objects), m_source.storyGroupBoard));
        return true;
    }
    default:
        return true;                        // built by the lists of other views
    }
}

// Builds one block per board for a scene card: the board's divider, a set-ups heading with its
// rows, then a pay-offs heading with its rows. The links hang on the board card rather than the
// scene, so each block may differ.
bool Builder::sceneSetupsPayoffs(CardListHeld &held, std::vector<CardListRow> &rows) const
{
    Story &story = m_project;
    // Each board that holds the scene once, on the board itself: its heading,
    // then the card's set-ups and pay-offs under their headings.
    if (!Board::retainBoardsForEntityUUIDIntoItems(story, m_source.entityUUID, held.boards))
        return false;
    // Sorted in place before the loop, since the order of held.boards is the order of the blocks.
    Board::sortByBeatSheetActiveBoard(story, held.boards);
    for (const std::shared_ptr<Board> &board : held.boards) {
        RecordList<BoardEntity> cards;
        if (!BoardEntity::retainOnBoardEntitiesForBoardEntityUUIDIntoItems(
                story, board->boardUUID(), m_source.entityUUID, cards))
            return false;
        // The check stands before the divider is added, so a skipped board leaves no empty block.
        // If the scene has one card on board A, none on B and two on C, only A is shown.
        if (cards.size() != 1)
            continue;
        const std::shared_ptr<BoardEntity> card = cards.front();
        CardListRow heading = objectRow(board, CardRowKind::Divider);
        heading.divider = DividerKind::Board;
        // The height has to be settled before the divider is copied into rows; changing it
        // afterwards would not reach the list.
        if (DividerForm::of(heading, &story, m_shown.storyFileType()).twoLines)
            heading.heightVariant = DividerForm::kTwoLineVariant;
        rows.push_back(heading);

        RecordList<BoardEntitySetup> setups;
        if (!BoardEntitySetup::retainBoardEntitySetupsForBoardEntityUUIDIntoItems(
                story, card->uuid(), setups))
            return false;
        BoardEntitySetup::sortBySetupSortOrder(story, setups);
        rows.push_back(headingRow(DividerKind::SetupsHeader));
        // A link whose set-up can no longer be retained gives no row, and the heading above stays.
        for (const std::shared_ptr<BoardEntitySetup> &link : setups) {
            Retained<Setup> setup = records<Setup>(story).retainForUUID(link->setupUUID());
            if (!setup)
                continue;
            // The row takes its shared pointer before the set-up is moved into held; after the
            // move the local variable must not be used.
            rows.push_back(objectRow(setup.shared(), CardRowKind::SetupPayoffList));
            held.linkedSetups.push_back(std::move(setup));
        }
        // The list is local to this pass of the loop, so it is moved into held to keep the link
        // records retained once the pass ends.
        held.cardSetups.push_back(std::move(setups));

        RecordList<BoardEntityPayoff> payoffs;
        if (!BoardEntityPayoff::retainBoardEntityPayoffsForBoardEntityUUIDIntoItems(
                story, card->uuid(), payoffs))
            return false;
        BoardEntityPayoff::sortByPayoffSortOrder(story, payoffs);
        rows.push_back(headingRow(DividerKind::PayoffsHeader));
        for (const std::shared_ptr<BoardEntityPayoff> &link : payoffs) {
            Retained<Payoff> payoff = records<Payoff>(story).retainForUUID(link->payoffUUID());
            if (!payoff)
                continue;
            rows.push_back(objectRow(payoff.shared(), CardRowKind::SetupPayoffList));
            held.linkedPayoffs.push_back(std::move(payoff));
        }
        held.cardPayoffs.push_back(std::move(payoffs));
        // Moved last because the pay-off query above still needs the card. The local `card`
        // pointer is a copy and is not affected by the move.
        held.boardCards.push_back(std::move(cards));
    }
    return true;
}

// Picks the way to build the list, narrowing from board lists to bound lists to plain ones. The
// order matters because codes overlap: 4 lists one object's relationships when bound and the
// project's when plain.
bool Builder::build(CardListHeld &held, std::vector<CardListRow> &rows) const
{
    Story &story = m_project;
    // Comes before the variant is looked at, so a board list with its board present never reaches
    // the hasBuild() test.
    if (m_source.board && BoardListRows::isBoardList(m_source.displayType)) {
        rows = BoardListRows::rowsFor(story, *m_source.board, m_source.displayType, m_source.storyGroupBoard);
        return true;                        // the board holds the records it lists
    }
    const DisplayTypes::Variant variant = m_source.variant();
    if (!DisplayTypes::hasBuild(m_source.displayType, variant))
        return true;
    if (variant == DisplayTypes::Variant::EntityBound) {
        if (SetupPayoffLists::isSetupPayoffList(m_source.displayType))
            return SetupPayoffLists::build(story, m_shown, m_source.displayType, m_source.entityUUID,
                                           held.setupPayoff, rows);
        // Code 4 is the one bound list built here. It uses the same types and dividers as the
        // plain relationship list, but keeps just the relationships of this object, draws them as
        // RelationshipList rows and offers no adding on the dividers.
        if (m_source.displayType != 4)
            return objectList(held, rows);
        return appendGroupedList(
            allOf<RelationshipType>(story), held.relationshipTypes, held.relationships,
            DividerKind::RelationshipType, CardRowKind::RelationshipList, false,
            [&](const QString &type, RecordList<Relationship> &items) {
                return Relationship::retainRelationshipsOfTypeForEntityUUIDIntoItems(
                    story, type, m_source.entityUUID, items);
            },
            rows);
    }
    switch (m_source.displayType) {
    case 0: {
        // A sheet that is not found is no failure: its beats are still read by UUID and listed,
        // only without sections. A sheet that is found must be configured before its sections are
        // read below.
        held.beatSheet = records<BeatSheet>(story).retainForUUID(m_source.beatSheetUUID);
        if (held.beatSheet && !held.beatSheet->configureBeatSheet())
            return false;
        if (!Beat::retainBeatsForBeatSheetUUIDIntoItems(story, m_source.beatSheetUUID, held.beats))
            return false;
        // Beats stay in the order the query returned them; unlike the other record lists they are
        // not sorted here.
        for (const std::shared_ptr<Beat> &beat : held.beats) {
            CardListRow row = objectRow(beat, CardRowKind::BeatStyle);
            if (held.beatSheet) {
                // Finds the beat's section by UUID and stops at the first match. A beat whose
                // section is not in the sheet keeps row.section unset.
                for (const std::shared_ptr<BeatSheetSection> &section :
                     held.beatSheet->beatSheetSections()) {
                    if (section->uuid() == beat->beatSheetSectionUUID()) {
                        row.section = section;
                        break;
                    }
                }
            }
            rows.push_back(row);
        }
        return true;
    }
    case 1:
        return appendGroupedList(
            allOf<CharacterType>(story), held.characterTypes, held.characters,
            DividerKind::CharacterType, CardRowKind::Image, true,
            [&story](const QString &type, RecordList<Character> &items) {
                return Character::retainCharactersOfTypeIntoItems(story, type, items);
            },
            rows);
    case 2:
        if (!records<SceneLocation>(story).retainAll(held.locations))
            return false;
        appendHeaderList(DividerKind::LocationsHeader, CardRowKind::Image, held.locations, rows);
        return true;
    case 3:
        if (!records<Thing>(story).retainAll(held.things))
            return false;
        appendHeaderList(DividerKind::ThingsHeader, CardRowKind::Image, held.things, rows);
        return true;
    case 4:
        return appendGroupedList(
            allOf<RelationshipType>(story), held.relationshipTypes, held.relationships,
            DividerKind::RelationshipType, CardRowKind::Image, true,
            [&story](const QString &type, RecordList<Relationship> &items) {
                return Relationship::retainRelationshipsOfTypeUUIDIntoItems(story, type, items);
            },
            rows);
    case 5:
        // Set-ups, like the pay-offs of the next case, are limited to the shown story, whereas
        // characters, locations, things and relationships come from the whole project.
        if (!Setup::retainSetupsForStoryUUIDIntoItems(story, m_shown.uuid(), held.setups))
            return false;
        appendHeaderList(DividerKind::SetupsHeader, CardRowKind::BeatStyle, held.setups, rows);
        return true;
    case 6:
        if (!Payoff::retainPayoffsForStoryUUIDIntoItems(story, m_shown.uuid(), held.payoffs))
            return false;
        appendHeaderList(DividerKind::PayoffsHeader, CardRowKind::BeatStyle, held.payoffs, rows);
        return true;
    case 17:
        // The project's scene colour codes in sort order; a list of one
        // object's has none.
        if (!m_source.entityUUID.isEmpty())
            return true;
        if (!records<ColorCode>(story).retainAll(held.colorCodes))
            return false;
        // Sorts the held list itself instead of a copy, so held.colorCodes and the rows end up in
        // the same order.
        MasterOrdering::sortBySortOrder(held.colorCodes);
        for (const std::shared_ptr<ColorCode> &code : held.colorCodes)
            rows.push_back(objectRow(code, CardRowKind::ColorCode));
        return true;
    case 8:
        if (m_source.storyGroupUUID.isEmpty())
            return true;
        // Without a story group the list is simply empty, as checked above. Members appear in the
        // order this call returns them.
        if (!StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(story, m_source.storyGroupUUID,
                                                                 held.stories))
            return false;
        for (const std::shared_ptr<Story> &member : held.stories)
            rows.push_back(objectRow(member, CardRowKind::StoryGroupStory));
        return true;
    default:
        return true;                        // built by the lists of other views
    }
}


} // namespace

namespace CardListBuild {

// The entry point for callers. The rows do not retain the records themselves, so held should live
// as long as the rows are in use.
bool build(Story &project, Story &shown, const CardListSource &source, CardListHeld &held,
           std::vector<CardListRow> &rows)
{
    return Builder(project, shown, source).build(held, rows);
}

} // namespace CardListBuild
