#include "DocumentFixture.h"
#include "TableDump.h"
#include "WindowDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/commands/ProjectCommands.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/Note.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"
#include "undo/ProjectUndoStack.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr ProjectKind kMovie{1, 1};

// The file without the view settings that windows write when they open.
QString dumpOf(const QString &path)
{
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
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    ProjectCommands &commands = *document->projectCommands();
    const QString characterType = fileValue(path, "SELECT CharacterTypeUUID FROM tblCharacterType"
                                                  " WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1");
    const QString relationshipType = fileValue(path, "SELECT RelationshipTypeUUID FROM"
                                                     " tblRelationshipType WHERE DeletedFlag = 0"
                                                     " ORDER BY SortOrder LIMIT 1");
    const struct {
        const char *alertName;
        const char *table;
        const char *key;
        std::function<QString()> add;
        const char *undoTitle;
    } kRows[] = {
        {"deleteCharacter", "tblCharacter", "CharacterUUID",
         [&] { return commands.addCharacterOfType(characterType); }, "Delete Character"},
        {"deleteLocation", "tblSceneLocation", "SceneLocationUUID",
         [&] { return commands.addLocation(); }, "Delete Location"},
        {"deleteThing", "tblThing", "ThingUUID", [&] { return commands.addThing(); }, "Delete Thing"},
        {"deleteRelationship", "tblRelationship", "RelationshipUUID",
         [&] { return commands.addRelationshipOfType(relationshipType); }, nullptr},
        {"deleteSetup", "tblSetup", "SetupUUID", [&] { return commands.addSetup(); }, nullptr},
        {"deletePayoff", "tblPayoff", "PayoffUUID", [&] { return commands.addPayoff(); }, nullptr},
    };
    QUndoStack &stack = document->session()->undoStack().stack();
    for (const auto &row : kRows) {
        SCOPED_TRACE(row.alertName);
        const QString uuid = row.add();
        ASSERT_FALSE(uuid.isEmpty());
        const QString deleted = QStringLiteral("SELECT DeletedFlag FROM %1 WHERE %2 = '%3'")
                                    .arg(QLatin1String(row.table), QLatin1String(row.key), uuid);
        const QString before = dumpOf(path);
        const int steps = stack.index();

        document->confirmationAnswered(QString::fromLatin1(row.alertName), 2, uuid);   // No
        EXPECT_EQ(stack.index(), steps);
        document->confirmationAnswered(QString::fromLatin1(row.alertName), 1, uuid);
        EXPECT_EQ(stack.index(), steps + 1);
        EXPECT_EQ(fileValue(path, deleted), "1");
        if (row.undoTitle)
            EXPECT_EQ(stack.undoText(), QString::fromLatin1(row.undoTitle));
        const QString after = dumpOf(path);

        menus.perform(MenuItem::mnuEUndo);
        EXPECT_EQ(dumpDifference(before, dumpOf(path)).toStdString(), "");
        menus.perform(MenuItem::mnuERedo);
        EXPECT_EQ(dumpDifference(after, dumpOf(path)).toStdString(), "");

        // A second answer finds the object gone and files nothing.
        document->confirmationAnswered(QString::fromLatin1(row.alertName), 1, uuid);
        EXPECT_EQ(stack.index(), steps + 1);
    }
}

// A thing deleted in an episode window reaches the series window and each
// other episode window once, its card leaving their boards; a set-up deleted
// there stays the episode's own.
TEST(ConfirmationDispatcher, ADeletionInAnEpisodeReachesEveryWindowOnce)
{
    DocumentFixture fixture;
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
    Document *two = series->openEpisodeWindow(QStringLiteral("S-2"));
    Document *three = series->openEpisodeWindow(QStringLiteral("S-3"));
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    ASSERT_TRUE(fixture.settle());
    std::map<Document *, int> told;
    for (Document *window : {series, two, three}) {
        ASSERT_NE(window->windowEffects(), nullptr);
        QObject::connect(window->windowEffects(), &WindowEffects::boardsRemovalRequested,
                         [&told, window](BoardObjectKind kind, const QString &uuid) {
                             if (kind == BoardObjectKind::Card && uuid == "BE-1")
                                 ++told[window];
                         });
    }
    two->confirmationAnswered(QStringLiteral("deleteThing"), 1, QStringLiteral("T-1"));
    EXPECT_EQ(told, (std::map<Document *, int>{{series, 1}, {two, 1}, {three, 1}}));
    EXPECT_EQ(fileValue(file, "SELECT DeletedFlag FROM tblBoardEntity WHERE BoardEntityUUID = 'BE-1'"),
              "1");

    // A set-up is the episode's own: only its window is told.
    const QString setup = two->projectCommands()->addSetup();
    BoardEntity card;                   // the set-up's card on the episode's board
    card.setBoardUUID(QStringLiteral("B-2"));
    card.setEntityType(5);
    card.setEntityUUID(setup);
    card.setOnBoardFlag(1);
    ChangeContext none;
    ASSERT_TRUE(card.insertIntoDatabase(*series->currentStory(), true, none));
    std::map<Document *, int> setupTold;
    for (Document *window : {series, two, three})
        QObject::connect(window->windowEffects(), &WindowEffects::boardsRemovalRequested,
                         [&setupTold, window, key = card.boardEntityUUID()](BoardObjectKind,
                                                                           const QString &uuid) {
                             if (uuid == key)
                                 ++setupTold[window];
                         });
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT StoryUUID FROM tblSetup WHERE SetupUUID = '%1'")
                                  .arg(setup)),
              "S-2");
    two->confirmationAnswered(QStringLiteral("deleteSetup"), 1, setup);
    EXPECT_EQ(setupTold, (std::map<Document *, int>{{two, 1}}));
}

// The trash's answers for annotations, general notes and attachments, and a
// relationship's row: each is one step undone whole; a deleted attachment is
// announced, and a relationship deleted from its row leaves the boards as a
// dropped relationship does.
TEST(ConfirmationDispatcher, TrashedRowsAreOneStepEach)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Rows"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    Story &project = *document->currentStory();
    ProjectCommands &commands = *document->projectCommands();
    const QString character = commands.addCharacterOfType(fileValue(
        path, "SELECT CharacterTypeUUID FROM tblCharacterType WHERE DeletedFlag = 0 LIMIT 1"));
    const QString relationship = commands.addRelationshipOfType(
        fileValue(path, "SELECT RelationshipTypeUUID FROM tblRelationshipType WHERE DeletedFlag = 0"
                        " LIMIT 1"),
        character, 1);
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
    const auto card = inserted<BoardEntity>(project, [&](BoardEntity &e) {
        e.setBoardUUID(fileValue(path, "SELECT BoardUUID FROM tblBoard LIMIT 1"));
        e.setEntityType(4);
        e.setEntityUUID(relationship);
        e.setOnBoardFlag(1);
    });
    ASSERT_TRUE(note && fact && generalNote && attachment && link && card);
    QStringList announced;
    QObject::connect(document->session(), &ProjectSession::attachmentDeleted,
                     [&announced](const ObjectKey &key) { announced << key.uuid; });
    QStringList removedCards;
    QObject::connect(document->windowEffects(), &WindowEffects::boardsRemovalRequested,
                     [&removedCards](BoardObjectKind, const QString &uuid) { removedCards << uuid; });

    const struct {
        const char *alertName;
        int button;
        QString info;
        const char *table;
        const char *key;
        QString deleted;            // the row that goes
    } kRows[] = {
        {"deleteEntityNote", 1, note->uuid(), "tblEntityNote", "EntityNoteUUID", note->uuid()},
        {"deleteEntityFact", 1, fact->uuid(), "tblEntityFact", "EntityFactUUID", fact->uuid()},
        {"deleteNote", 1, generalNote->uuid(), "tblNote", "NoteUUID", generalNote->uuid()},
        {"deleteAttachment", 1, attachment->uuid(), "tblAttachment", "AttachmentUUID",
         attachment->uuid()},
        // Remove: the link goes, its attachment stays.
        {"deleteEntityAttachment", 1, link->uuid(), "tblEntityAttachment", "EntityAttachmentUUID",
         link->uuid()},
        {"deleteRelationshipEntityOfType", 2,
         QStringLiteral("DeleteRelationshipEntityOfType:%1:%2:1:0").arg(relationship, character),
         "tblRelationship", "RelationshipUUID", relationship},
    };
    QUndoStack &stack = document->session()->undoStack().stack();
    MenuRegistry &menus = fixture.app().menus();
    for (const auto &row : kRows) {
        SCOPED_TRACE(row.alertName);
        const QString before = windowDump(path);
        const int steps = stack.index();
        document->confirmationAnswered(QString::fromLatin1(row.alertName), 3, row.info);
        EXPECT_EQ(stack.index(), steps);
        document->confirmationAnswered(QString::fromLatin1(row.alertName), row.button, row.info);
        ASSERT_EQ(stack.index(), steps + 1);
        EXPECT_EQ(fileValue(path, QStringLiteral("SELECT DeletedFlag FROM %1 WHERE %2 = '%3'")
                                      .arg(QLatin1String(row.table), QLatin1String(row.key),
                                           row.deleted)),
                  "1");
        menus.perform(MenuItem::mnuEUndo);
        EXPECT_EQ(dumpDifference(before, windowDump(path)).toStdString(), "");
        menus.perform(MenuItem::mnuERedo);
    }
    // Announced by the answer (and again by the redo).
    EXPECT_EQ(announced.value(0), attachment->uuid());
    EXPECT_FALSE(announced.contains(kept->uuid()));
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT DeletedFlag FROM tblAttachment WHERE"
                                             " AttachmentUUID = '%1'").arg(kept->uuid())),
              "0");
    EXPECT_TRUE(removedCards.contains(card->uuid()));
}
