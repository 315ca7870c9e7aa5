/*
 * Carries out the scene window's changes to a project: deleting a scene, taking it out of a
 * sequence and moving it within one. Each change runs through editAsOneStep, so all its writes
 * belong to one undoable step, and its EditOutcome tells the caller what came of it. Scenes are
 * addressed by the UUID of their board placement, not of the scene card itself. The sequence edits
 * first read the sequence's links through linksOf, and report Failed when that read fails.
 */
#include "viewmodels/fullviews/SceneWindowEdits.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/scenes/SceneCard.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <QUuid>

namespace SceneWindowEdits {

namespace {

// One fresh group per deletion, handed to the delete calls within that step.
QString newGroup()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The sequence's live links by their order; false when they could not be read.
bool linksOf(Story &project, const QString &boardSequenceUUID,
             RecordList<BoardSequenceBoardSceneCard> &links)
{
    if (!BoardSequenceBoardSceneCard::retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
            project, boardSequenceUUID, links))
        return false;
    BoardSequenceBoardSceneCard::sortBySortOrder(links);
    return true;
}

} // namespace

QString deleteMessage(const QString &heading, bool inSequence)
{
    // The heading plays no part here, since the question is about the sequence only.
    if (inSequence)
        return localizedString(QStringLiteral("SCENECARDREMOVEFROMSEQUENCE"));
    const QString question = localizedString(QStringLiteral("AREYOUSUREYOUWANTTODELETE"));
    // A heading of nothing but spaces counts as none, but a usable heading is shown untrimmed.
    if (heading.trimmed().isEmpty())
        return question + u' ' + localizedString(QStringLiteral("THISSCENE")) + u'?';
    return question + u' ' + heading + u'?';
}

EditOutcome deleteScene(ProjectSession &session, const QString &boardEntityUUID)
{
    Story &project = session.project();
    QString scene;
    // Goes from the placement to the scene it stands for. A missing placement and one of another
    // entity type both leave scene empty, so one check below refuses both.
    if (Retained<BoardEntity> card = records<BoardEntity>(project).retainForUUID(boardEntityUUID);
        card && card->entityType() == BoardEntity::kSceneCardType)
        scene = card->entityUUID();
    if (scene.isEmpty())
        return EditOutcome::Refused;
    const QString group = newGroup();
    return editAsOneStep(
        session, QStringLiteral("DELETEOBJECT"),
        [&](UndoableEdit &edit) {
            return SceneCard::deleteSceneCard(project, scene, group, edit.context());
        });
}

EditOutcome removeFromSequence(ProjectSession &session, const QString &boardSequenceUUID,
                               const QString &boardEntityUUID)
{
    Story &project = session.project();
    // Only the link's UUID leaves the block; the list is gone before the link is retained on its
    // own for deletion.
    QString linkUUID;
    {
        RecordList<BoardSequenceBoardSceneCard> links;
        if (!linksOf(project, boardSequenceUUID, links))
            return EditOutcome::Failed;
        for (const std::shared_ptr<BoardSequenceBoardSceneCard> &each : links) {
            if (each->sceneCardBoardEntityUUID() == boardEntityUUID) {
                linkUUID = each->uuid();
                break;
            }
        }
    }
    Retained<BoardSequenceBoardSceneCard> link =
        records<BoardSequenceBoardSceneCard>(project).retainForUUID(linkUUID);
    Retained<BoardEntity> card = records<BoardEntity>(project).retainForUUID(boardEntityUUID);
    // A placement without a link in the sequence leaves linkUUID empty and ends here, before
    // anything has been altered.
    if (linkUUID.isEmpty() || !link || !card)
        return EditOutcome::Refused;
    // Kept because the step sets the flag on the card in memory before the save is known to
    // succeed.
    const qint64 flag = card->onBoardFlag();
    const QString group = newGroup();
    const EditOutcome outcome = editAsOneStep(
        session, QStringLiteral("DELETEOBJECT"),
        [&](UndoableEdit &edit) {
            card->setOnBoardFlag(1);
            // The link goes first; if that fails, the card is not saved and the step reports
            // failure.
            return link->deleteFromDatabaseWithGroupUUID(group, edit.context())
                   && card->save(edit.context());
        });
    if (outcome != EditOutcome::Changed)
        card->setOnBoardFlag(flag);         // the cached card as the file keeps it
    link.release(outcome == EditOutcome::Changed);
    return outcome;
}

// Works on a copy and returns the input order unchanged when there is nothing to move, which lets
// moveInSequence detect that by comparing the lists.
QStringList reordered(const QStringList &order, const QString &dragged, const QString &target)
{
    const qsizetype from = order.indexOf(dragged);
    const qsizetype to = order.indexOf(target);
    if (from < 0 || to < 0 || from == to)
        return order;
    QStringList moved = order;
    moved.removeAt(from);
    // The target is looked up again since the removal may have shifted it. In A B C D, dragging A
    // onto C leaves B C D with C at 1, and inserting at 2 gives B C A D. Dragging D onto B inserts
    // at 1 and gives A D B C.
    const qsizetype at = moved.indexOf(target);
    moved.insert(from < to ? at + 1 : at, dragged);
    return moved;
}

EditOutcome moveInSequence(ProjectSession &session, const QString &boardSequenceUUID,
                           const QString &dragged, const QString &target)
{
    Story &project = session.project();
    RecordList<BoardSequenceBoardSceneCard> links;
    if (!linksOf(project, boardSequenceUUID, links))
        return EditOutcome::Failed;
    QStringList order;
    for (const std::shared_ptr<BoardSequenceBoardSceneCard> &link : links)
        order << link->sceneCardBoardEntityUUID();
    const QStringList moved = reordered(order, dragged, target);
    bool changes = false;
    // Compares each link's stored number with its place counted from 1 in the new order.
    for (const std::shared_ptr<BoardSequenceBoardSceneCard> &link : links)
        changes = changes || link->sortOrder() != moved.indexOf(link->sceneCardBoardEntityUUID()) + 1;
    EditOutcome outcome = EditOutcome::Unchanged;
    // Both tests are needed: links numbered 10, 20, 30 would count as changes even when the card
    // is dropped on itself, and the order test keeps that from writing a step.
    if (changes && moved != order) {
        outcome = editAsOneStep(
            session, QStringLiteral("REARRANGESCENESINSEQUENCE"),
            [&](UndoableEdit &edit) {
                for (const std::shared_ptr<BoardSequenceBoardSceneCard> &link : links) {
                    // Every link is renumbered, not just the dragged one, so the numbers run on
                    // from 1 without gaps.
                    link->setSortOrder(moved.indexOf(link->sceneCardBoardEntityUUID()) + 1);
                    if (!link->save(edit.context()))
                        return false;
                }
                return true;
            });
    }
    return outcome;
}

} // namespace SceneWindowEdits
