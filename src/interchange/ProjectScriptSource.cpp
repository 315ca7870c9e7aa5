/*
 * Builds the export model of a board from the project's records. Pending editor saves run first,
 * then the story's settings and name lists are read, and the placed entities and sequences are
 * merged into reading order and turned into export objects with their column titles and scenes.
 * One success flag is passed through the script, name and link reads; a failed read clears it but
 * does not stop the build, so the caller gets a model either way and learns from the flag whether
 * it is complete.
 */
#include "interchange/ProjectScriptSource.h"

#include "interchange/PendingScriptSaves.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardObjects.h"
#include "records/board/BoardReadingOrder.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/project/StoryGroup.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"

namespace {

constexpr qint64 kOnBoard = 1;

// ok turns false when the card's script could not be read.
ExportScene sceneOfCard(Story &project, const QString &sceneCardUUID, bool &ok)
{
    ExportScene scene;
    const std::shared_ptr<SceneCard> card = records<SceneCard>(project).getForUUID(sceneCardUUID);
    if (card) {
        scene.sceneHeading = card->sceneHeading();
        scene.description = card->description();
    }
    const std::shared_ptr<ScriptVersion> version =
        ScriptVersion::getActiveScriptVersionForSceneCardUUID(project, sceneCardUUID);
    // A card without an active version still gives its heading and description, with
    // hasActiveVersion left as it was; this does not count as a failed read.
    if (!version)
        return scene;
    scene.hasActiveVersion = true;
    RecordList<ScriptVersionParagraph> paragraphs;
    // The read stands before && ok so that it runs even after an earlier failure, and a later
    // success cannot turn ok true again.
    ok = ScriptVersionParagraph::retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(
             project, version->scriptVersionUUID(), paragraphs)
         && ok;
    for (const std::shared_ptr<ScriptVersionParagraph> &paragraph : paragraphs)
        scene.paragraphs.append({int(paragraph->paragraphStyle()), paragraph->paragraphText()});
    return scene;
}

// The section, act and chapter of a board object's column.
void resolveColumn(Story &project, int storyFileType, ExportBoardObject &object)
{
    // A section that is not found leaves the titles and the act as they were, and ok is not
    // touched.
    if (auto section = records<BeatBoardSection>(project).getForUUID(object.sectionUUID)) {
        object.sectionTitle = section->title();
        object.actUUID = section->actUUID();
        if (auto act = records<Act>(project).getForUUID(object.actUUID))
            object.actTitle = act->title();
    }
    // In a novel by chapter the column's UUID is also looked up as a story group, whose title
    // becomes the chapter title.
    if (storyFileType == StoryFileKind::NovelByChapter && !object.sectionUUID.isEmpty()) {
        if (auto chapter = StoryGroup::getStoryForUUID(project, object.sectionUUID))
            object.chapterTitle = chapter->title();
    }
}

// The field is a pointer to a getter, so one template reads the character names as well as the
// location titles.
template<class T>
QStringList texts(Story &project, QString (T::*field)() const, bool &ok)
{
    // The live rows in the order the table holds them.
    using C = typename T::Col;
    // Being static in a template, the query text is built once for each record type, not on every
    // call.
    static const QString query = RecordQueries::queryText<T>(
        "SELECT %1 FROM %t WHERE %2 = 0 ORDER BY rowid", C::Key, C::DeletedFlag);
    RecordList<T> items;
    ok = records<T>(project).retainFromQuery(items, query) && ok;
    QStringList out;
    for (const std::shared_ptr<T> &item : items)
        out << (item.get()->*field)();
    return out;
}

} // namespace

ScriptExportModel ProjectScriptSource::modelForBoard(Story &project, Story &shownStory,
                                                     const RecordList<BoardEntity> &placedEntities,
                                                     const RecordList<BoardSequence> &placedSequences,
                                                     bool *complete)
{
    // This must come before any read: the scenes below are taken from stored paragraphs, so text
    // still only in an editor would be missing from the model.
    PendingScriptSaves::saveAll(project);
    bool ok = true;
    ScriptExportModel model;
    // Types, writing style and title come from the shown story, while the records are looked up in
    // the project.
    model.projectType = int(shownStory.projectType());
    model.storyFileType = int(shownStory.storyFileType());
    model.writingStyle = int(shownStory.writingStyle());
    model.title = shownStory.title();
    model.characterNames = texts<Character>(project, &Character::characterName, ok);
    model.locationTitles = texts<SceneLocation>(project, &SceneLocation::title, ok);

    // A copy of the lists, sorted here: the board's own lists keep their order.
    BoardObjectList objects;
    for (const std::shared_ptr<BoardEntity> &entity : placedEntities) {
        if (entity->onBoardFlag() == kOnBoard)
            objects.push_back(entity);
    }
    for (const std::shared_ptr<BoardSequence> &sequence : placedSequences) {
        if (sequence->onBoardFlag() == kOnBoard)
            objects.push_back(sequence);
    }
    // Entities were added before sequences; the sort brings both into one order. The last argument
    // is true for every story file type except SingleStory.
    BoardReadingOrder::sortBoardObjects(project, objects,
                                        model.storyFileType != StoryFileKind::SingleStory);

    for (const BoardObject &object : objects) {
        ExportBoardObject out;
        out.sectionUUID = BoardObjects::beatBoardSectionUUID(object);
        resolveColumn(project, model.storyFileType, out);
        if (const std::shared_ptr<BoardEntity> entity = BoardObjects::entity(object)) {
            out.boardEntityUUID = entity->boardEntityUUID();
            out.entityType = int(entity->entityType());
            out.pageNumber = entity->pageNumber();
            // Other entity types keep an empty scene and are still exported with their column,
            // type and page number.
            if (out.isSceneCard())
                out.scene = sceneOfCard(project, entity->entityUUID(), ok);
        } else if (const std::shared_ptr<BoardSequence> sequence = BoardObjects::sequence(object)) {
            out.kind = ExportBoardObject::Kind::Sequence;
            RecordList<BoardSequenceBoardSceneCard> links;
            ok = BoardSequenceBoardSceneCard::retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
                     project, sequence->boardSequenceUUID(), links)
                 && ok;
            // The links are sorted before the loop because their order becomes the order of the
            // scenes within the sequence.
            BoardSequenceBoardSceneCard::sortBySortOrder(links);
            for (const std::shared_ptr<BoardSequenceBoardSceneCard> &link : links) {
                // A link names a board entity, not the scene card itself, so the card is reached
                // in two steps: link to entity, then the entity's UUID to the card. A link whose
                // entity is not found is left out without clearing ok.
                auto card = records<BoardEntity>(project).getForUUID(link->sceneCardBoardEntityUUID());
                if (card)
                    out.sequenceScenes.append(sceneOfCard(project, card->entityUUID(), ok));
            }
        } else {
            // An object that is neither an entity nor a sequence adds nothing to the model.
            continue;
        }
        model.objects.append(std::move(out));
    }
    // A caller that does not need the result of the reads may pass null.
    if (complete)
        *complete = ok;
    return model;
}
