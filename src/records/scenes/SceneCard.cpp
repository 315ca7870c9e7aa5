/*
 * Looks up scene cards, describes in text what is linked to them, copies them and deletes them
 * with their dependants. The three descriptions share one template, which loads the link rows of a
 * card, sorts them and asks a small function for the name and description of each. Deletion hands
 * a chain of steps to a shared helper; each step runs only if the one before succeeded, and all
 * carry the same delete group key and change context.
 */
#include "SceneCard.h"

#include "records/RecordDeletion.h"
#include "core/RecordQueries.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityNote.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/Thing.h"
#include "records/world/WorldQueries.h"

namespace {

// Sorts the scene's links of one kind by the order of their linked records,
// ties by key, and writes one line per link.
template <class Link, class Compare, class Line>
QString describeScene(Story &story, const QString &sceneCardUUID, Compare compare, Line line)
{
    // The list holds link rows, not characters or things; the linked records are looked up by
    // compare and line.
    RecordList<Link> items;
    RecordQueries::retainWhere<Link>(story, items, Link::Col::SceneCardUUID, sceneCardUUID);
    WorldQueries::sortByComparator(items, compare);
    QString text;
    for (const std::shared_ptr<Link> &link : items) {
        // Two links giving ("Anna", "arrives late") and ("Ben", "") become "Anna: arrives late"
        // and "Ben", each on its own line; the colon appears only with a description.
        const auto [name, description] = line(*link);
        text += name;
        if (!description.isEmpty())
            text += QStringLiteral(": ") + description;
        text += u'\n';
    }
    // Trimming drops the newline after the last line, and also any white space at the start or end
    // of the whole text. With no links the text is empty.
    return text.trimmed();
}

using NameAndDescription = std::pair<QString, QString>;

// Serves the kinds whose text comes wholly from the linked record. T needs title() and
// description(); when no record is found both parts are empty, so the link adds just a newline to
// the text.
template <class T>
NameAndDescription titleAndDescription(Story &story, const QString &uuid)
{
    const std::shared_ptr<T> record = records<T>(story).getForUUID(uuid);
    return record ? NameAndDescription{record->title(), record->description()}
                  : NameAndDescription{};
}

// The card's board entities with their attachments and sequence links.
bool deleteBoardEntitiesOf(Story &story, const QString &sceneCardUUID,
                           const QString &deleteGroupUUID, ChangeContext &context,
                           WorldQueries::SavedRecords &saved)
{
    // Board entities point to what they show through EntityUUID, so the card's key finds each
    // place where it stands on a board.
    RecordList<BoardEntity> shown;
    bool deleted =
        RecordQueries::retainWhere<BoardEntity>(story, shown, BoardEntity::Col::EntityUUID,
                                                sceneCardUUID);
    for (const std::shared_ptr<BoardEntity> &entity : shown) {
        // Stops at the first failure, including a failed read above, so that the result stays
        // false and no later entity is touched.
        if (!deleted)
            break;
        // For each entity three steps run in order: delete it, clear the reference in the board
        // entities attached to it, then delete its sequence links. The attached entities stay
        // live, and without the second step they would still name a deleted one. The last two
        // steps find their rows by the entity's own key, not by the card's.
        deleted =
            entity->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context)
            && WorldQueries::changeAndSaveWhere<BoardEntity>(
                story, BoardEntity::Col::SceneCardBoardEntityUUID, entity->uuid(),
                [](BoardEntity &attached) { attached.setSceneCardBoardEntityUUID(QString()); },
                context, saved)
            && RecordDeletion::deleteWhere<BoardSequenceBoardSceneCard>(
                story, BoardSequenceBoardSceneCard::Col::SceneCardBoardEntityUUID, entity->uuid(),
                deleteGroupUUID, context);
    }
    shown.release(true);
    return deleted;
}

} // namespace

void SceneCard::copyFromSceneCard(const SceneCard &source)
{
    // Notes the direct source only: if B is a copy of A with a key of its own, a copy of B notes
    // B's key, not A's.
    m_copiedFromSceneCardUUID = source.uuid();
    copySameNamedColumns(source);
}

std::shared_ptr<SceneCard> SceneCard::getSceneCardForBeatUUID(Story &story, const QString &beatUUID,
                                                              bool *ok)
{
    // Columns and values are parallel lists: the first value belongs to the first column.
    return RecordQueries::firstLiveWhere<SceneCard>(story, {Col::BeatUUID}, {beatUUID}, ok);
}

bool SceneCard::retainSceneCardsForSceneLocationUUIDIntoItems(Story &story,
                                                              const QString &sceneLocationUUID,
                                                              RecordList<SceneCard> &items)
{
    return RecordQueries::retainWhere<SceneCard>(story, items, Col::SceneLocationUUID,
                                                 sceneLocationUUID);
}

bool SceneCard::retainSceneCardsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                      RecordList<SceneCard> &items)
{
    // The story argument is where the rows are read; storyUUID is the value they must carry.
    return RecordQueries::retainWhere<SceneCard>(story, items, Col::StoryUUID, storyUUID);
}

QString SceneCard::charactersDescriptionForScene(Story &story, const QString &sceneCardUUID)
{
    return describeScene<SceneCardCharacter>(
        story, sceneCardUUID,
        [](const SceneCardCharacter &a, const SceneCardCharacter &b) {
            // Compares the linked characters, not the links, so two links can rank equal here.
            return a.sortSceneCardCharactersByCharacterSortOrder(b);
        },
        [&story](const SceneCardCharacter &link) {
            // The name comes from the character but the description from the link, as it tells of
            // the part in this scene. If the character is not found, the name is empty and the
            // description still appears after ": ".
            const std::shared_ptr<Character> character =
                records<Character>(story).getForUUID(link.characterUUID());
            return NameAndDescription{character ? character->characterName() : QString(),
                                      link.description()};
        });
}

QString SceneCard::thingsDescriptionForScene(Story &story, const QString &sceneCardUUID)
{
    return describeScene<SceneCardThing>(
        story, sceneCardUUID,
        [](const SceneCardThing &a, const SceneCardThing &b) {
            return a.sortSceneCardThingsByThingSortOrder(b);
        },
        [&story](const SceneCardThing &link) {
            // Unlike for characters, the description is the thing's own; a description on the link
            // does not show here.
            return titleAndDescription<Thing>(story, link.thingUUID());
        });
}

QString SceneCard::relationshipsDescriptionForScene(Story &story, const QString &sceneCardUUID)
{
    return describeScene<SceneCardRelationship>(
        story, sceneCardUUID,
        [](const SceneCardRelationship &a, const SceneCardRelationship &b) {
            return a.sortSceneCardRelationshipsByRelationshipSortOrder(b);
        },
        [&story](const SceneCardRelationship &link) {
            // As with things, both parts come from the linked relationship.
            return titleAndDescription<Relationship>(story, link.relationshipUUID());
        });
}

bool SceneCard::deleteSceneCard(Story &story, const QString &sceneCardUUID,
                                const QString &deleteGroupUUID, ChangeContext &context)
{
    using RecordDeletion::deleteWhere;
    // The lambda deletes only what depends on the card. Its answer is the success of the whole
    // chain, so a new dependant table belongs in this chain, joined with &&.
    return WorldQueries::deleteWithDependants<SceneCard>(
        story, sceneCardUUID, deleteGroupUUID, context, [&](WorldQueries::SavedRecords &saved) {
            // Board entities need their own function because they have dependants themselves; the
            // tables below are cleared by a single column match each.
            return deleteBoardEntitiesOf(story, sceneCardUUID, deleteGroupUUID, context, saved)
                   && deleteWhere<SceneCardCharacter>(story, SceneCardCharacter::Col::SceneCardUUID,
                                                      sceneCardUUID, deleteGroupUUID, context)
                   && deleteWhere<SceneCardThing>(story, SceneCardThing::Col::SceneCardUUID,
                                                  sceneCardUUID, deleteGroupUUID, context)
                   && deleteWhere<SceneCardRelationship>(
                       story, SceneCardRelationship::Col::SceneCardUUID, sceneCardUUID,
                       deleteGroupUUID, context)
                   && deleteWhere<EntityNote>(story, EntityNote::Col::EntityUUID, sceneCardUUID,
                                              deleteGroupUUID, context)
                   && deleteWhere<EntityAttachment>(story, EntityAttachment::Col::EntityUUID,
                                                    sceneCardUUID, deleteGroupUUID, context);
        });
}
