/*
 * Builds a new board out of an existing one, either as a full copy or as a blank board that keeps
 * the scene cards in the blotbox, and soft-deletes a board with what belongs to it. Copying runs
 * in two phases inside one transaction: cards are first gathered in memory through EntityCopies,
 * then cards, sequences, links and labels are written. The gathering has to end before the writing
 * starts, because links and attached cards are rewritten through the map from source UUID to copy.
 * Deletion passes one delete group UUID to the board, its sequences, links, cards, labels and
 * filters. Both report failure through the result of their transaction and touch the caller's
 * in-memory board accordingly.
 */
#include "Board.h"

#include "core/EntityType.h"
#include "core/Story.h"
#include "core/TextHelpers.h"
#include "platform/StringTable.h"
#include "records/RecordDeletion.h"
#include "records/annotations/EntityTracking.h"

#include <QHash>

namespace {

// Picks the layout a board works with: at 1 the acts are carried over and the board keeps its
// entity UUID, at other values the story groups are used.
constexpr qint64 kSingleStoryFileType = 1;
// The on-board flag has three values here: 1 files a card on the canvas, 2 in the blotbox, and 3
// marks a card that stands inside a sequence and belongs to neither list.
constexpr qint64 kInSequenceFlag = 3;
constexpr qint64 kBoardEntityTrackingType = entityCode(EntityType::BoardEntity);

// The copies of one board's cards, made before any is inserted so that links
// and attached cards can name the copies.
class EntityCopies
{
public:
    EntityCopies(const QString &boardUUID, bool blank) : m_boardUUID(boardUUID), m_blank(blank) {}

    // Calling this again for the same source returns the first copy, so a canvas card that is also
    // named by a sequence link, or a card named by two links, is still written once.
    std::shared_ptr<BoardEntity> copyOf(const BoardEntity &source)
    {
        if (const auto made = m_copies.value(source.uuid()))
            return made;
        auto copy = std::make_shared<BoardEntity>();
        copy->copyBoardEntity(source);
        // The field copy brings along the source's board and its own UUID, so the new board and a
        // fresh UUID have to be set after it. The UUID is fixed here, before the insert, so that
        // others can already refer to it.
        copy->setBoardUUID(m_boardUUID);
        copy->setUUID(TextHelpers::stringWithUUID());
        // On a blank board a card with flag 1 goes to the blotbox as 2, while a card with flag 3
        // keeps it and stays inside its sequence.
        if (m_blank && copy->onBoardFlag() != kInSequenceFlag)
            copy->setOnBoardFlag(2);
        m_copies.insert(source.uuid(), copy);
        m_order.push_back({source.uuid(), copy});
        return copy;
    }

    // The copy's UUID for a source card that was copied, else the source's.
    QString copiedUUID(const QString &sourceUUID) const
    {
        // A missing key gives a null pointer, which selects the fallback to the source UUID.
        const auto made = m_copies.value(sourceUUID);
        return made ? made->uuid() : sourceUUID;
    }

    // Inserts the copies in the order they were made, each attached card
    // pointing at the copy of its scene card where there is one.
    bool insertAll(Story &story, ChangeContext &context)
    {
        for (const auto &[sourceUUID, copy] : m_order) {
            // This works in whatever order the copies were made. If attached card B names scene
            // card A and both were copied, B's copy ends up naming A's copy even when A is
            // inserted later. An empty or uncopied reference passes through unchanged.
            copy->setSceneCardBoardEntityUUID(copiedUUID(copy->sceneCardBoardEntityUUID()));
            if (!copy->insertIntoDatabase(story, false, context))
                return false;
        }
        return true;
    }

    const std::vector<std::pair<QString, std::shared_ptr<BoardEntity>>> &made() const
    {
        return m_order;
    }

private:
    QString m_boardUUID;
    bool m_blank;
    QHash<QString, std::shared_ptr<BoardEntity>> m_copies;
    // Keeps the order of creation, which a QHash does not, and pairs each copy with its source
    // UUID so that tracking entries can be looked up afterwards.
    std::vector<std::pair<QString, std::shared_ptr<BoardEntity>>> m_order;
};

// Gives the copied card its own set of the source card's live tracking entries. The link to
// another tracking entry is carried over as it is, so source and copy point at the same one.
bool copyTrackingEntries(Story &story, const QString &sourceUUID, const QString &copyUUID,
                         ChangeContext &context)
{
    auto accessor = records<EntityTracking>(story);
    RecordList<EntityTracking> entries;
    // The result starts as that of the read, so a failed read makes the whole call fail even if
    // the inserts below succeed.
    bool copied = RecordQueries::retainLiveWhere(story, entries, {EntityTracking::Col::EntityUUID},
                                                 {sourceUUID});
    for (const auto &entry : entries) {
        EntityTracking copy;
        copy.setEntityTrackingTypeUUID(entry->entityTrackingTypeUUID());
        copy.setDescription(entry->description());
        copy.setLinkedToEntityTrackingUUID(entry->linkedToEntityTrackingUUID());
        copy.setSortOrder(entry->sortOrder());
        copy.setEntityUUID(copyUUID);
        copy.setEntityType(kBoardEntityTrackingType);
        if (!copy.insertIntoDatabase(story, true, context)) {
            copied = false;
            // Leaves the loop instead of returning, so that the retained entries are released on
            // failure as well.
            break;
        }
    }
    accessor.release(entries, false);
    return copied;
}

void copyLayoutLists(const Board &source, Board &copy, bool singleStory)
{
    // The two layouts exclude each other: a single story takes the acts, otherwise the groups and
    // their member stories are taken. Sections and the beat sheet are needed by both.
    if (singleStory) {
        copy.acts = source.acts;
        copy.actsData = source.actsData;
    } else {
        copy.storyGroups = source.storyGroups;
        copy.storyGroupStories = source.storyGroupStories;
        copy.storyGroupsData = source.storyGroupsData;
        copy.storyGroupStoriesData = source.storyGroupStoriesData;
    }
    copy.beatBoardSections = source.beatBoardSections;
    copy.beatBoardSectionsData = source.beatBoardSectionsData;
    copy.beatSheet = source.beatSheet;
}

} // namespace

namespace {

using SequenceCopies =
    std::vector<std::pair<std::shared_ptr<BoardSequence>, RecordList<BoardSequenceBoardSceneCard>>>;

// The copies of the canvas sequences, each with the source's live links; the
// cards inside them are added to entities. read turns false when the links of
// a sequence cannot be read.
SequenceCopies copySequences(Story &story, const Board &source, const QString &boardUUID,
                             bool copyAll, EntityCopies &entities, bool &read)
{
    auto cards = records<BoardEntity>(story);
    SequenceCopies sequences;
    for (const auto &sourceSequence : source.boardSequences) {
        auto sequence = std::make_shared<BoardSequence>();
        // As with cards, the board UUID must be set after the field copy, which would otherwise
        // leave its own value in place.
        sequence->copyBoardSequence(*sourceSequence);
        sequence->setBoardUUID(boardUUID);
        if (!copyAll)
            sequence->setOnBoardFlag(2);
        RecordList<BoardSequenceBoardSceneCard> links;
        // The call stands left of the && so that it runs for later sequences too, while one
        // failure keeps read false to the end.
        read = BoardSequenceBoardSceneCard::
                   retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
                       story, sourceSequence->uuid(), links)
               && read;
        for (const auto &link : links) {
            const auto card = cards.getForUUID(link->sceneCardBoardEntityUUID());
            // The link may outlast its card, so the card is looked up and taken over only if it
            // exists, is not deleted and belongs to the source board.
            if (card && card->deletedFlag() == 0 && card->boardUUID() == source.uuid())
                entities.copyOf(*card);
        }
        sequences.emplace_back(sequence, std::move(links));
    }
    return sequences;
}

// Inserts the sequence copies and their links, each link naming the copy of
// its card, and files the sequences in the board's lists.
bool insertSequences(Story &story, const SequenceCopies &sequences, const EntityCopies &entities,
                     Board &board, ChangeContext &context)
{
    for (const auto &[sequence, links] : sequences) {
        // The sequence goes in before its links, since they take their sequence UUID from it.
        if (!sequence->insertIntoDatabase(story, true, context))
            return false;
        for (const auto &sourceLink : links) {
            // Links are built anew instead of being copied field by field: both ends change, and
            // the sort order is what remains of the source link, which keeps the cards in the same
            // order within the sequence.
            auto link = std::make_shared<BoardSequenceBoardSceneCard>();
            link->setBoardSequenceUUID(sequence->uuid());
            link->setSceneCardBoardEntityUUID(
                entities.copiedUUID(sourceLink->sceneCardBoardEntityUUID()));
            link->setSortOrder(sourceLink->sortOrder());
            if (!link->insertIntoDatabase(story, true, context)
                || !records<BoardSequenceBoardSceneCard>(story).addToCache(
                    link, sequence->boardSequenceBoardSceneCards))
                return false;
        }
        // Flag 1 files the sequence on the canvas and any other value in the blotbox, so a blank
        // board's sequences, set to 2 earlier, land in the blotbox.
        if (!records<BoardSequence>(story).addToCache(
                sequence, sequence->onBoardFlag() == 1 ? board.boardSequences
                                                       : board.blotboxSequences))
            return false;
    }
    return true;
}

// Inserts the card copies with the tracking entries of a full copy's
// non-scene cards, and files them in the board's lists.
bool insertEntities(Story &story, EntityCopies &entities, bool copyAll, Board &board,
                    ChangeContext &context)
{
    if (!entities.insertAll(story, context))
        return false;
    for (const auto &[sourceUUID, copy] : entities.made()) {
        // Tracking entries are looked up by the source UUID and written under the copy's, which is
        // why both are kept as a pair. Blank boards skip this step.
        if (copyAll && copy->entityType() != BoardEntity::kSceneCardType
            && !copyTrackingEntries(story, sourceUUID, copy->uuid(), context))
            return false;
        // A card inside a sequence, with flag 3, gets no list and is reached through the
        // sequence's links instead.
        RecordList<BoardEntity> *list = copy->onBoardFlag() == 1   ? &board.boardEntities
                                        : copy->onBoardFlag() == 2 ? &board.blotboxEntities
                                                                   : nullptr;
        if (list && !records<BoardEntity>(story).addToCache(copy, *list))
            return false;
    }
    return true;
}

bool insertLabels(Story &story, const Board &source, Board &board, ChangeContext &context)
{
    for (const auto &sourceLabel : source.boardLabels) {
        auto label = std::make_shared<BoardLabel>();
        label->copyBoardLabel(*sourceLabel);
        label->setBoardUUID(board.uuid());
        if (!label->insertIntoDatabase(story, true, context)
            || !records<BoardLabel>(story).addToCache(label, board.boardLabels))
            return false;
    }
    return true;
}

} // namespace

// Returns the new, active board, or null when a step failed. On success currentBoard is left
// inactive, both in its record and in memory.
std::shared_ptr<Board> Board::addBoardByCopyingAllObjectsFromCurrentBoard(
    Story &story, bool copyAll, Board &currentBoard, Story &inStory, ChangeContext &context)
{
    // Remembered because the flag is changed on the caller's object inside the transaction, and
    // the failure path below has to put it back by hand.
    const qint64 previousActiveFlag = currentBoard.activeBoardFlag();
    auto board = std::make_shared<Board>();
    const bool added = runInOneTransaction(story, context, [&] {
        currentBoard.setActiveBoardFlag(0);
        if (!currentBoard.save(context))
            return false;
        if (copyAll) {
            board->copyFromBoard(currentBoard);
            // Both values go into a single arg call, so a title that itself contains %2 is not
            // taken for the second placeholder, as it could be with two chained calls.
            board->setTitle(QStringLiteral("%1 %2").arg(currentBoard.title(),
                                                        localizedString(QStringLiteral("COPY"))));
        } else {
            // A blank board takes over the size and view of the current one, but starts at a zoom
            // of 1 and with a standard title.
            board->setBoardWidth(currentBoard.boardWidth());
            board->setBoardHeight(currentBoard.boardHeight());
            board->setBoardView(currentBoard.boardView());
            board->setZoomPercentage(1.0f);
            board->setTitle(localizedString(QStringLiteral("NEWBOARD")));
        }
        board->setActiveBoardFlag(1);
        const bool singleStory = inStory.storyFileType() == kSingleStoryFileType;
        // In a single-story file the copy belongs to the same entity as the current board,
        // otherwise to the story passed as inStory.
        board->setEntityUUID(singleStory ? currentBoard.entityUUID() : inStory.storyUUID());
        // Comes before the steps below because they hand out the board's UUID to cards, sequences
        // and labels.
        if (!board->insertIntoDatabase(story, true, context))
            return false;
        copyLayoutLists(currentBoard, *board, singleStory);

        // Cards: every canvas card of a full copy, the canvas scene cards of
        // a blank board, and the cards inside the copied sequences.
        EntityCopies entities(board->uuid(), !copyAll);
        for (const auto &entity : currentBoard.boardEntities) {
            if (copyAll || entity->entityType() == BoardEntity::kSceneCardType)
                entities.copyOf(*entity);
        }
        bool read = true;
        // Must run before insertEntities: it adds the cards found inside sequences to entities,
        // and a card added after the insert would not be written.
        const SequenceCopies sequences =
            copySequences(story, currentBoard, board->uuid(), copyAll, entities, read);
        // The chain stops at the first failure. Cards are written before the links that name them,
        // and labels are left out of a blank board.
        const bool written = read && insertEntities(story, entities, copyAll, *board, context)
                             && insertSequences(story, sequences, entities, *board, context)
                             && (!copyAll || insertLabels(story, currentBoard, *board, context));
        return written;
    });
    if (added)
        return board;
    currentBoard.setActiveBoardFlag(previousActiveFlag);
    return nullptr;
}

namespace {

// Soft-deletes a sequence and its links without moving its scene cards, which
// the board deletion deletes next: one restore then brings them back as they
// were.
bool deleteSequenceWithBoard(Story &story, const QString &sequenceUUID,
                             const QString &deleteGroupUUID, ChangeContext &context)
{
    if (!RecordDeletion::deleteWhere<BoardSequenceBoardSceneCard>(
            story, BoardSequenceBoardSceneCard::Col::BoardSequenceUUID, sequenceUUID,
            deleteGroupUUID, context))
        return false;
    // Goes by the sequence's own UUID column, under the same group UUID as its links.
    return RecordDeletion::deleteWhere<BoardSequence>(story, BoardSequence::Col::BoardSequenceUUID,
                                                      sequenceUUID, deleteGroupUUID, context);
}

template <class T>
void releaseAndEmpty(Story &story, RecordList<T> &items)
{
    // The release needs the filled list, so clearing comes second.
    records<T>(story).release(items, true);
    items.clear();
}

} // namespace

// Soft-deletes the board and its contents under deleteGroupUUID. A false result leaves the board's
// in-memory lists as they were.
bool Board::deleteBoard(Story &story, Board &board, const QString &deleteGroupUUID,
                        ChangeContext &context)
{
    const QString uuid = board.uuid();
    const bool deleted = runInOneTransaction(story, context, [&] {
        if (!board.deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context))
            return false;
        RecordList<BoardSequence> sequences;
        bool written = BoardSequence::retainBoardSequencesForBoardUUIDIntoItems(story, uuid, sequences);
        // Stops at the first failure without returning, so the sequences retained above are
        // released either way.
        for (size_t i = 0; written && i < sequences.size(); ++i)
            written = deleteSequenceWithBoard(story, sequences[i]->uuid(), deleteGroupUUID, context);
        records<BoardSequence>(story).release(sequences, true);
        if (!written)
            return false;

        // Every live card of the board, wherever it stands, with its tracking.
        RecordList<BoardEntity> entities;
        // Asks by board alone, without the on-board flag, so cards on the canvas, in the blotbox
        // and inside sequences are all found, whether or not the lists in memory hold them.
        written = RecordQueries::retainLiveWhere(story, entities, {BoardEntity::Col::BoardUUID}, {uuid});
        for (size_t i = 0; written && i < entities.size(); ++i) {
            // This call runs its own runInOneTransaction within the one already open here, so the
            // helper has to keep working when nested.
            written = BoardEntity::deleteBoardEntityUUID(story, entities[i]->uuid(),
                                                         deleteGroupUUID, context);
        }
        records<BoardEntity>(story).release(entities, true);
        return written
               && RecordDeletion::deleteWhere<BoardLabel>(story, BoardLabel::Col::BoardUUID, uuid,
                                                          deleteGroupUUID, context)
               && RecordDeletion::deleteWhere<BoardFilterEntity>(
                   story, BoardFilterEntity::Col::BoardUUID, uuid, deleteGroupUUID, context);
    });
    if (!deleted)
        return false;
    // Reached after the transaction has succeeded, so the lists are emptied only once the records
    // behind them are deleted.
    releaseAndEmpty(story, board.boardEntities);
    releaseAndEmpty(story, board.blotboxEntities);
    releaseAndEmpty(story, board.boardLabels);
    releaseAndEmpty(story, board.boardSequences);
    releaseAndEmpty(story, board.blotboxSequences);
    releaseAndEmpty(story, board.boardFilterEntities);
    records<Board>(story).release(records<Board>(story).forUUID(uuid), true);
    return true;
}
