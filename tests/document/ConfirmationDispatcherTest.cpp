/*
 * Answers questions by calling a document's questions().answered() with a question id, a button
 * number and an info string, then checks what the answer did to the project file, the undo stack
 * and the loaded boards. The file is read back through fileValue and the dumps, the boards through
 * boardsShow, so a change that reaches only one of them is noticed. The table-driven tests run
 * idle button, acting button, undo and redo in that order on one shared stack, so the state a row
 * leaves behind is where the next row starts. The other two tests follow deletions into other open
 * windows: those of a series with its episodes, and a detail window.
 */
#include "DocumentFixture.h"
#include "TableDump.h"
#include "WindowDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/EpisodeWindows.h"
#include "document/DocumentController.h"
#include "viewmodels/storyworld/StoryWorldCommands.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/scenes/Note.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"
#include "undo/ProjectUndoStack.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardsSection.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What the window's loaded boards hold: "board X" for a card, sequence or
// label on a board, "hold X" for one in a holding area.
QStringList boardsShow(Document *window)
{
    // Reads the loaded Board objects, not the file, so it tells whether a window followed a change
    // that fileValue can only confirm on disk.
    QStringList shown;
    BoardsSection *section = window->sections().boardsSection;
    // A window without a boards section or loaded boards yields an empty list, which callers can't
    // tell apart from boards that hold nothing.
    if (!section || !section->boards())
        return shown;
    // The list runs over all loaded boards, not just the current one. The blotbox lists are the
    // holding area, and the prefix is what separates a moved object from a deleted one: E-4
    // changes from "board E-4" to "hold E-4" when moved, but has neither entry once deleted.
    for (const std::shared_ptr<Board> &board : section->boards()->boards()) {
        for (const auto &entity : board->boardEntities)
            shown << QStringLiteral("board ") + entity->uuid();
        for (const auto &sequence : board->boardSequences)
            shown << QStringLiteral("board ") + sequence->uuid();
        for (const auto &label : board->boardLabels)
            shown << QStringLiteral("board ") + label->uuid();
        for (const auto &entity : board->blotboxEntities)
            shown << QStringLiteral("hold ") + entity->uuid();
        for (const auto &sequence : board->blotboxSequences)
            shown << QStringLiteral("hold ") + sequence->uuid();
    }
    return shown;
}

} // namespace

namespace {

// Both numbers are 1, so projectFile copies the shared file kind-1-1-0.qmkiv and
// completedProjectFile copies kind-1-1-1.qmkiv.
constexpr ProjectKind kMovie{1, 1};

// The file without the view settings that windows write when they open.
QString dumpOf(const QString &path)
{
    // Assumes that tableDump puts a setting's name on the same line as its value, since whole
    // lines are dropped here. Both sides of a comparison must come through this function, or the
    // dropped lines would show up as differences.
    QStringList lines = tableDump(path).split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) {
        return line.contains("QMKLastFullViewSelected") || line.contains("QMKDetailView")
               || line.contains("QMKFullObjectViewStack");
    });
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Each confirmed deletion is one step that the Edit menu undoes and redoes,
// the file whole as it was before and after; "No" changes nothing.
TEST(ConfirmationDispatcher, EachDeletionIsOneStepUndoneAndRedoneWhole)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Deletions"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    // The Undo and Redo commands below go through the application's menus and name no document, so
    // this window has to be the key one before they are performed.
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    StoryWorldCommands &commands = *document->storyWorld();
    // The types come from the file itself, as their identifiers aren't known beforehand. SortOrder
    // makes the choice the same on each run, and an empty result would mean that the file has no
    // undeleted type.
    const QString characterType = fileValue(path, "SELECT CharacterTypeUUID FROM tblCharacterType"
                                                  " WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1");
    const QString relationshipType = fileValue(path, "SELECT RelationshipTypeUUID FROM"
                                                     " tblRelationshipType WHERE DeletedFlag = 0"
                                                     " ORDER BY SortOrder LIMIT 1");
    // The add functions run inside the loop, not while the table is built, so an object is created
    // only when its own row begins. They capture by reference and need commands and the two type
    // strings to outlive the loop. A null undoTitle means that the step's title isn't checked for
    // that row.
    const struct {
        QuestionId id;
        const char *table;
        const char *key;
        std::function<QString()> add;
        const char *undoTitle;
    } kRows[] = {
        {QuestionId::deleteCharacter, "tblCharacter", "CharacterUUID",
         [&] { return commands.addCharacterOfType(characterType); }, "Delete Character"},
        {QuestionId::deleteLocation, "tblSceneLocation", "SceneLocationUUID",
         [&] { return commands.addLocation(); }, "Delete Location"},
        {QuestionId::deleteThing, "tblThing", "ThingUUID", [&] { return commands.addThing(); }, "Delete Thing"},
        {QuestionId::deleteRelationship, "tblRelationship", "RelationshipUUID",
         [&] { return commands.addRelationshipOfType(relationshipType); }, nullptr},
        {QuestionId::deleteSetup, "tblSetup", "SetupUUID", [&] { return commands.addSetup(); }, nullptr},
        {QuestionId::deletePayoff, "tblPayoff", "PayoffUUID", [&] { return commands.addPayoff(); }, nullptr},
    };
    QUndoStack &stack = document->session()->undoStack().stack();
    for (const auto &row : kRows) {
        SCOPED_TRACE(questionName(row.id).toStdString());
        // The object is added before the dump and the step index are taken, so the step that
        // adding may file isn't counted, and undoing the deletion has to lead back to a file that
        // still holds the object.
        const QString uuid = row.add();
        ASSERT_FALSE(uuid.isEmpty());
        // For a thing this becomes SELECT DeletedFlag FROM tblThing WHERE ThingUUID = '...'.
        // Deletion is a flag on the row, so the row must still be found afterwards and read "1"; a
        // missing row would give an empty string and fail.
        const QString deleted = QStringLiteral("SELECT DeletedFlag FROM %1 WHERE %2 = '%3'")
                                    .arg(QLatin1String(row.table), QLatin1String(row.key), uuid);
        const QString before = dumpOf(path);
        // index() counts the steps currently done, not those stored, so it drops on undo and rises
        // again on redo. That lets the same number serve the checks before and after the round
        // trip.
        const int steps = stack.index();

        // No comes first, while the object still exists; after the deletion an unchanged index
        // would prove nothing about the button.
        document->questions().answered(row.id, 2, uuid);   // No
        EXPECT_EQ(stack.index(), steps);
        document->questions().answered(row.id, 1, uuid);
        EXPECT_EQ(stack.index(), steps + 1);
        EXPECT_EQ(fileValue(path, deleted), "1");
        if (row.undoTitle) {
            EXPECT_EQ(stack.undoText(), QString::fromLatin1(row.undoTitle));
        }
        // Taken before the undo, as the state that the redo must reproduce exactly.
        const QString after = dumpOf(path);

        menus.perform(MenuItem::mnuEUndo);
        EXPECT_EQ(dumpDifference(before, dumpOf(path)).toStdString(), "");
        // The redo also puts the index back at steps + 1 and the object back to deleted, which the
        // last check of the row depends on.
        menus.perform(MenuItem::mnuERedo);
        EXPECT_EQ(dumpDifference(after, dumpOf(path)).toStdString(), "");

        // A second answer finds the object gone and files nothing.
        document->questions().answered(row.id, 1, uuid);
        EXPECT_EQ(stack.index(), steps + 1);
    }
}

// A thing deleted in an episode window reaches the series window and each
// other episode window once, its card leaving their boards; a set-up deleted
// there stays the episode's own.
TEST(ConfirmationDispatcher, ADeletionInAnEpisodeReachesEveryWindowOnce)
{
    DocumentFixture fixture;
    // The file ends up with the story it came with plus S-2 and S-3. The thing T-1 is given to the
    // original story by excluding the two new ones, so it belongs to the series and not to an
    // episode. BE-1 is its card, with OnBoardFlag 1 for a place on the board.
    const QString file = fixture.projectFile(
        {3, 3}, QStringLiteral("Saga"),
        QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryGroupUUID, Title, StoryFileType,"
                       " ProjectType, WritingStyle) VALUES ('S-2', 'G-1', 'Book Two', 1, 3, 2),"
                       " ('S-3', 'G-1', 'Book Three', 1, 3, 2);"
                       "INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag)"
                       " SELECT 'T-1', StoryUUID, 'Lamp', 1, 0 FROM tblStory WHERE StoryUUID"
                       " NOT IN ('S-2', 'S-3') LIMIT 1;"
                       "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType,"
                       " EntityUUID, OnBoardFlag, DeletedFlag) VALUES ('BE-1', 'B-1', 3, 'T-1', 1, 0)"));
    Document *series = fixture.open(file);
    ASSERT_NE(series, nullptr);
    Document *two = series->episodes().open(QStringLiteral("S-2"));
    Document *three = series->episodes().open(QStringLiteral("S-3"));
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    // Opening the episodes may leave work in the windows' queues; the boards are read only after
    // all of them are idle.
    ASSERT_TRUE(fixture.settle());
    // Lists which of the three windows have the card on a loaded board, in the order series, two,
    // three. A card in a holding area doesn't count, because only the "board " prefix is looked
    // for.
    const auto holding = [&](const QString &uuid) {
        std::vector<Document *> windows;
        for (Document *window : {series, two, three}) {
            if (boardsShow(window).contains(QStringLiteral("board ") + uuid))
                windows.push_back(window);
        }
        return windows;
    };
    // The answer is given in episode two although T-1 belongs to the series story, so the change
    // has to travel from an episode to the series and across to episode three.
    two->questions().answered(QuestionId::deleteThing, 1, QStringLiteral("T-1"));
    EXPECT_TRUE(holding(QStringLiteral("BE-1")).empty());
    // The card's own row must be flagged as well. Otherwise it would vanish from the windows now
    // and come back when the boards are next loaded.
    EXPECT_EQ(fileValue(file, "SELECT DeletedFlag FROM tblBoardEntity WHERE BoardEntityUUID = 'BE-1'"),
              "1");

    // A set-up is the episode's own: its card leaves the episode's board.
    const QString setup = two->storyWorld()->addSetup();
    // The card is written straight to the database with a context of its own, without a command.
    // No window hears of it, which is why all three reload their boards before anything is
    // checked.
    BoardEntity card;                   // the set-up's card on the episode's board
    card.setBoardUUID(QStringLiteral("B-2"));
    card.setEntityType(5);
    card.setEntityUUID(setup);
    card.setOnBoardFlag(1);
    ChangeContext none;
    ASSERT_TRUE(card.insertIntoDatabase(*series->currentStory(), true, none));
    for (Document *window : {series, two, three})
        window->sections().boardsSection->reload();      // the card was written past an edit
    // The set-up was added through episode two's commands, so its row must carry that episode's
    // story S-2 and not the series story.
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT StoryUUID FROM tblSetup WHERE SetupUUID = '%1'")
                                  .arg(setup)),
              "S-2");
    // Taken before the answer, because afterwards the number of windows that had held the card
    // could no longer be found out for the failure message.
    const std::vector<Document *> shownIn = holding(card.boardEntityUUID());
    two->questions().answered(QuestionId::deleteSetup, 1, setup);
    EXPECT_TRUE(holding(card.boardEntityUUID()).empty())
        << "shown in " << shownIn.size() << " windows before";
}

// The trash's answers for annotations, general notes and attachments, and a
// relationship's row: each is one step undone whole; a deleted attachment's
// row is told, and a relationship deleted from its row leaves the boards as a
// dropped relationship does.
TEST(ConfirmationDispatcher, TrashedRowsAreOneStepEach)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Rows"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    Story &project = *document->currentStory();
    StoryWorldCommands &commands = *document->storyWorld();
    // The character is the common anchor: the relationship is made from it, and the note, the fact
    // and the attachment link point to it with entity type 1.
    const QString character = commands.addCharacterOfType(fileValue(
        path, "SELECT CharacterTypeUUID FROM tblCharacterType WHERE DeletedFlag = 0 LIMIT 1"));
    const QString relationship = commands.addRelationshipOfType(
        fileValue(path, "SELECT RelationshipTypeUUID FROM tblRelationshipType WHERE DeletedFlag = 0"
                        " LIMIT 1"),
        character, 1);
    // The relationship's identifier goes into the card and into the answer's info string, so
    // nothing after this would make sense if it were empty.
    ASSERT_FALSE(relationship.isEmpty());
    const auto note = inserted<EntityNote>(project, [&](EntityNote &n) {
        n.setEntityType(1);
        n.setEntityUUID(character);
        n.setNote(QStringLiteral("a note"));
    });
    const auto fact = inserted<EntityFact>(project, [&](EntityFact &f) {
        f.setEntityType(1);
        f.setEntityUUID(character);
        f.setFact(QStringLiteral("a fact"));
    });
    const auto generalNote = inserted<Note>(project, [&](Note &n) {
        n.setStoryUUID(project.storyUUID());
        n.setTitle(QStringLiteral("General"));
    });
    // Two attachments tell two deletions apart. This one is deleted by its own question, while the
    // next is only linked to the character and must survive when that link is removed.
    const auto attachment = inserted<Attachment>(project, [&](Attachment &a) {
        a.setStoryUUID(project.storyUUID());
        a.setTitle(QStringLiteral("Picture"));
    });
    const auto kept = inserted<Attachment>(project, [&](Attachment &a) {
        a.setStoryUUID(project.storyUUID());
        a.setTitle(QStringLiteral("Kept"));
    });
    const auto link = inserted<EntityAttachment>(project, [&](EntityAttachment &l) {
        l.setEntityType(1);
        l.setEntityUUID(character);
        l.setAttachmentUUID(kept->uuid());
    });
    // A card for the relationship, with entity type 4 and OnBoardFlag 1. It has no row of its own
    // in the table below; it has to go as a consequence of deleting the relationship.
    const auto card = inserted<BoardEntity>(project, [&](BoardEntity &e) {
        e.setBoardUUID(fileValue(path, "SELECT BoardUUID FROM tblBoard LIMIT 1"));
        e.setEntityType(4);
        e.setEntityUUID(relationship);
        e.setOnBoardFlag(1);
    });
    ASSERT_TRUE(note && fact && generalNote && attachment && link && card);
    // The attachments whose rows the answers deleted, as the views are told.
    QStringList deletedAttachments;
    // Gathers the keys of deleted attachment rows from the session's change signal, in the order
    // they are told. Other tables and other kinds of change are skipped, so undoing a deletion
    // adds no entry unless it reports a deleted attachment.
    QObject::connect(document->session(), &ProjectSession::recordsChanged,
                     [&deletedAttachments](const RecordChanges &changes) {
                         for (const RecordChangeRow &row : changes.rows())
                             if (row.table == Attachment::kTableNumber
                                 && row.change == RecordChange::Deleted)
                                 deletedAttachments << row.key;
                     });
    document->sections().boardsSection->reload();      // the card was written past an edit

    // The info and the deleted key are separate because they differ for the relationship. With
    // relationship R and character C its info reads DeleteRelationshipEntityOfType:R:C:1:0, while
    // the row that goes is R in tblRelationship. In the other rows both are the same identifier.
    const struct {
        QuestionId id;
        int button;
        QString info;
        const char *table;
        const char *key;
        QString deleted;            // the row that goes
    } kRows[] = {
        {QuestionId::deleteEntityNote, 1, note->uuid(), "tblEntityNote", "EntityNoteUUID", note->uuid()},
        {QuestionId::deleteEntityFact, 1, fact->uuid(), "tblEntityFact", "EntityFactUUID", fact->uuid()},
        {QuestionId::deleteNote, 1, generalNote->uuid(), "tblNote", "NoteUUID", generalNote->uuid()},
        {QuestionId::deleteAttachment, 1, attachment->uuid(), "tblAttachment", "AttachmentUUID",
         attachment->uuid()},
        // Remove: the link goes, its attachment stays.
        {QuestionId::deleteEntityAttachment, 1, link->uuid(), "tblEntityAttachment", "EntityAttachmentUUID",
         link->uuid()},
        {QuestionId::deleteRelationshipEntityOfType, 2,
         QStringLiteral("DeleteRelationshipEntityOfType:%1:%2:1:0").arg(relationship, character),
         "tblRelationship", "RelationshipUUID", relationship},
    };
    QUndoStack &stack = document->session()->undoStack().stack();
    MenuRegistry &menus = fixture.app().menus();
    for (const auto &row : kRows) {
        SCOPED_TRACE(questionName(row.id).toStdString());
        // Earlier rows end with a redo, so this dump already contains their deletions. Undoing
        // must take back this row's step and leave those in place.
        const QString before = windowDump(path);
        const int steps = stack.index();
        // Button 3 serves as the idle one for the whole table, since 2 is the acting button in the
        // relationship's row.
        document->questions().answered(row.id, 3, row.info);
        EXPECT_EQ(stack.index(), steps);
        document->questions().answered(row.id, row.button, row.info);
        // A fatal check, because without a new step the undo below would take back the previous
        // row's deletion and blame the wrong question.
        ASSERT_EQ(stack.index(), steps + 1);
        EXPECT_EQ(fileValue(path, QStringLiteral("SELECT DeletedFlag FROM %1 WHERE %2 = '%3'")
                                      .arg(QLatin1String(row.table), QLatin1String(row.key),
                                           row.deleted)),
                  "1");
        menus.perform(MenuItem::mnuEUndo);
        EXPECT_EQ(dumpDifference(before, windowDump(path)).toStdString(), "");
        // The redo leaves the object deleted, and the checks after the loop rely on that: the
        // relationship's card has to be missing from the boards in the final state.
        menus.perform(MenuItem::mnuERedo);
    }
    // Deleted by the answer (and again by the redo); the link's Remove keeps
    // its attachment.
    EXPECT_EQ(deletedAttachments.value(0), attachment->uuid());
    // Being told of a deletion and being flagged in the file are checked apart: the kept
    // attachment must not be announced as deleted, and its row must still read 0.
    EXPECT_FALSE(deletedAttachments.contains(kept->uuid()));
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT DeletedFlag FROM tblAttachment WHERE"
                                             " AttachmentUUID = '%1'").arg(kept->uuid())),
              "0");
    EXPECT_FALSE(boardsShow(document).contains(QStringLiteral("board ") + card->uuid()));
}

// The answers about the board's own objects from the trash and the
// holding-area items: each acting button is one step that the Edit menu
// undoes and redoes whole, and the board shows it; the other buttons change
// nothing.
TEST(ConfirmationDispatcher, BoardObjectAnswersAreOneStepEach)
{
    DocumentFixture fixture;
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("BoardObjects"));
    // Sequence Q-1 on the board holds E-1 and E-2, Q-2 in the holding area
    // holds E-3; E-4 is a scene card and L-1 a label on the board. The
    // holding area is shown (a replay would show it).
    ASSERT_TRUE(executeOnFile(path,
        "UPDATE tblStory SET BlotboxSectionShowing = 1;"
        "INSERT INTO tblSceneCard (SceneCardUUID, StoryUUID, DeletedFlag) SELECT 'S-' || n,"
        " (SELECT StoryUUID FROM tblStory LIMIT 1), 0 FROM (SELECT 1 AS n UNION SELECT 2"
        " UNION SELECT 3 UNION SELECT 4);"
        "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID,"
        " OnBoardFlag, Width, Height, PercentageLeft, PercentageTop, DeletedFlag) SELECT"
        " 'E-' || n, (SELECT BoardUUID FROM tblBoard LIMIT 1), 7, 'S-' || n,"
        " CASE n WHEN 4 THEN 1 ELSE 3 END, 250, 175, 0.1 * n, 0.1, 0 FROM (SELECT 1 AS n"
        " UNION SELECT 2 UNION SELECT 3 UNION SELECT 4);"
        "INSERT INTO tblBoardSequence (BoardSequenceUUID, BoardUUID, Title, OnBoardFlag, Width,"
        " Height, DeletedFlag) SELECT 'Q-' || n, (SELECT BoardUUID FROM tblBoard LIMIT 1),"
        " 'Sequence', n, 300, 200, 0 FROM (SELECT 1 AS n UNION SELECT 2);"
        "INSERT INTO tblBoardSequenceBoardSceneCard (BoardSequenceBoardSceneCardUUID,"
        " BoardSequenceUUID, SceneCardBoardEntityUUID, SortOrder, DeletedFlag) VALUES"
        " ('QL-1', 'Q-1', 'E-1', 1, 0), ('QL-2', 'Q-1', 'E-2', 2, 0), ('QL-3', 'Q-2', 'E-3', 1, 0);"
        "INSERT INTO tblBoardLabel (BoardLabelUUID, BoardUUID, Description, Width, Height,"
        " DeletedFlag) SELECT 'L-1', BoardUUID, 'Label', 200, 40, 0 FROM tblBoard LIMIT 1;"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();

    // Puts the state of all objects into one string. Entities and sequences show OnBoardFlag
    // followed by DeletedFlag, so E-1=30 is in a sequence and not deleted, and Q-2=21 is in the
    // holding area and deleted. Labels and sequence links have the deleted digit only. Sorting by
    // key fixes the order. Sequences and links aren't filtered by name, so the file may hold no
    // others.
    const QString flags = QStringLiteral(
        "SELECT group_concat(k || '=' || f, ' ') FROM (SELECT BoardEntityUUID AS k, OnBoardFlag"
        " || DeletedFlag AS f FROM tblBoardEntity WHERE BoardEntityUUID LIKE 'E-%' UNION ALL"
        " SELECT BoardSequenceUUID, OnBoardFlag || DeletedFlag FROM tblBoardSequence UNION ALL"
        " SELECT BoardLabelUUID, DeletedFlag FROM tblBoardLabel WHERE BoardLabelUUID = 'L-1'"
        " UNION ALL SELECT BoardSequenceBoardSceneCardUUID, DeletedFlag FROM"
        " tblBoardSequenceBoardSceneCard ORDER BY 1)");
    // The common starting point of all rows: each expected string below is this one with only the
    // answer's changes in it.
    ASSERT_EQ(fileValue(path, flags),
              "E-1=30 E-2=30 E-3=30 E-4=10 L-1=0 Q-1=10 Q-2=20 QL-1=0 QL-2=0 QL-3=0");
    // Deleting a sequence frees its cards, and the button decides where they land. With button 1
    // on Q-1, E-1 and E-2 go from 30 to 10, onto the board; with button 2 they go to 20, the
    // holding area. Either way Q-1 becomes 11, its links QL-1 and QL-2 become 1, and Q-2 with E-3
    // stays as it was. Moving Q-1 instead changes only its own flag, from 10 to 20, and its cards
    // stay inside it.
    const struct {
        QuestionId id;
        int button;
        int idleButton;             // a button that changes nothing
        const char *info;
        const char *flags;          // after the answer
        const char *undoTitle;
        const char *shown;          // what the board then holds
        const char *gone;           // and no longer
    } kRows[] = {
        {QuestionId::deleteBoardLabel, 1, 2, "L-1",
         "E-1=30 E-2=30 E-3=30 E-4=10 L-1=1 Q-1=10 Q-2=20 QL-1=0 QL-2=0 QL-3=0", "DELETELABEL",
         "board E-4", "board L-1"},
        {QuestionId::deleteBoardSequence, 1, 3, "Q-1",
         "E-1=10 E-2=10 E-3=30 E-4=10 L-1=0 Q-1=11 Q-2=20 QL-1=1 QL-2=1 QL-3=0", "DELETESEQUENCE",
         "board E-1", "board Q-1"},
        {QuestionId::deleteBoardSequence, 2, 3, "Q-1",
         "E-1=20 E-2=20 E-3=30 E-4=10 L-1=0 Q-1=11 Q-2=20 QL-1=1 QL-2=1 QL-3=0", "DELETESEQUENCE",
         "hold E-1", "board Q-1"},
        {QuestionId::deleteBoardSequenceFromBlotbox, 1, 2, "Q-2",
         "E-1=30 E-2=30 E-3=20 E-4=10 L-1=0 Q-1=10 Q-2=21 QL-1=0 QL-2=0 QL-3=1", "DELETESEQUENCE",
         "hold E-3", "hold Q-2"},
        {QuestionId::boardEntityToBlotbox, 1, 2, "E-4",
         "E-1=30 E-2=30 E-3=30 E-4=20 L-1=0 Q-1=10 Q-2=20 QL-1=0 QL-2=0 QL-3=0", "MOVETOBLOTBOX",
         "hold E-4", "board E-4"},
        {QuestionId::boardSequenceToBlotbox, 1, 2, "Q-1",
         "E-1=30 E-2=30 E-3=30 E-4=10 L-1=0 Q-1=20 Q-2=20 QL-1=0 QL-2=0 QL-3=0", "MOVETOBLOTBOX",
         "hold Q-1", "board Q-1"},
    };
    QUndoStack &stack = document->session()->undoStack().stack();
    MenuRegistry &menus = fixture.app().menus();
    for (const auto &row : kRows) {
        // The button is part of the trace because deleteBoardSequence appears twice with the same
        // sequence, and the question's name alone wouldn't tell those rows apart.
        SCOPED_TRACE(questionName(row.id).toStdString() + " " + std::to_string(row.button));
        const QuestionId alert = row.id;
        const QString info = QString::fromLatin1(row.info);
        const QString before = windowDump(path);
        const int steps = stack.index();
        // The idle button differs by question: deleteBoardSequence acts on both 1 and 2, so only 3
        // is left to change nothing there.
        document->questions().answered(alert, row.idleButton, info);
        EXPECT_EQ(stack.index(), steps);
        document->questions().answered(alert, row.button, info);
        ASSERT_EQ(stack.index(), steps + 1);
        // The row holds a key of the string table, not the text shown, so it has to be looked up
        // before it is compared with the step's title.
        EXPECT_EQ(stack.undoText(), localizedString(QString::fromLatin1(row.undoTitle)));
        EXPECT_EQ(fileValue(path, flags), QString::fromLatin1(row.flags));
        // Read without a reload, so the answer itself must have updated the loaded boards. The
        // flags just checked only prove the file.
        const QStringList shown = boardsShow(document);
        EXPECT_TRUE(shown.contains(QString::fromLatin1(row.shown))) << shown.join(", ").toStdString();
        EXPECT_FALSE(shown.contains(QString::fromLatin1(row.gone))) << shown.join(", ").toStdString();
        const QString after = windowDump(path);

        menus.perform(MenuItem::mnuEUndo);
        EXPECT_EQ(dumpDifference(before, windowDump(path)).toStdString(), "");
        menus.perform(MenuItem::mnuERedo);
        EXPECT_EQ(dumpDifference(after, windowDump(path)).toStdString(), "");
        // A second undo takes the redone step back, since Q-1 is used by three rows and E-4 by two
        // checks, and each expects the starting flags.
        menus.perform(MenuItem::mnuEUndo);
        // Waits for the windows' queued work, so that it can't slip in between the next row's
        // dumps.
        ASSERT_TRUE(fixture.settle());
    }

    // A moved card is in the shown board's holding area; a gone object files nothing.
    document->questions().answered(QuestionId::boardEntityToBlotbox, 1, QStringLiteral("E-4"));
    ASSERT_NE(document->boards(), nullptr);
    // Looks at the current board alone, whereas boardsShow searches all loaded boards and would
    // also accept a card that had moved to another one.
    Board *board = document->boards()->currentBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->blotboxEntities.containsUUID(QStringLiteral("E-4")));
    EXPECT_FALSE(board->boardEntities.containsUUID(QStringLiteral("E-4")));
    const int steps = stack.index();
    // L-9 was never inserted, so the question is answered for an object that doesn't exist, and
    // the index has to stay where the card's move left it.
    document->questions().answered(QuestionId::deleteBoardLabel, 1, QStringLiteral("L-9"));
    EXPECT_EQ(stack.index(), steps);
}

// A detail window told of a deletion keeps the object it shows, or shows the
// neighbour of the one that went; it never jumps to another object.
TEST(ConfirmationDispatcher, ADetailWindowKeepsItsPlaceAfterADeletion)
{
    DocumentFixture fixture;
    // Makes T-1 to T-4 with sort orders 1 to 4, so it is clear which thing is whose neighbour. The
    // numbers are joined with tblStory, which gives four things for a file with a single story.
    const QString path = fixture.projectFile(
        kMovie, QStringLiteral("Place"),
        QStringLiteral("INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag)"
                       " SELECT 'T-' || n, StoryUUID, 'Thing ' || n, n, 0 FROM tblStory,"
                       " (SELECT 1 AS n UNION SELECT 2 UNION SELECT 3 UNION SELECT 4)"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, QStringLiteral("T-2")));
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Thing);
    ASSERT_NE(window, nullptr);
    FullObjectViewController &view = *window->objectView();
    // The starting point: the window shows T-2, with neighbours on both sides.
    ASSERT_EQ(view.shownUUID(), QStringLiteral("T-2"));

    // T-4 isn't the thing shown, so the view stays on T-2 and only its slider shrinks, from four
    // items to three.
    document->questions().answered(QuestionId::deleteThing, 1, QStringLiteral("T-4"));
    EXPECT_EQ(view.shownUUID(), QStringLiteral("T-2"));
    EXPECT_EQ(view.sliderItems().size(), 3u);
    // Now the shown thing itself goes. T-1 and T-3 remain, and the view must move on to the
    // following one, T-3, rather than back to T-1 or to the start.
    document->questions().answered(QuestionId::deleteThing, 1, QStringLiteral("T-2"));
    EXPECT_EQ(view.shownUUID(), QStringLiteral("T-3"));
    EXPECT_EQ(view.sliderItems().size(), 2u);
    // Takes back only the latest deletion: T-2 returns and T-4 stays deleted, so the slider has
    // three items and not four.
    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(view.sliderItems().size(), 3u);
}
