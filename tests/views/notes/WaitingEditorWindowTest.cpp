#include "DocumentFixture.h"

#include "TableDump.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/AlertViewController.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/Document.h"
#include "platform/StringTable.h"
#include "records/project/Setting.h"
#include "records/annotations/Attachment.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/NoteType.h"
#include "session/ProjectSession.h"
#include "session/RecordChanges.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/editors/EditAttachmentViewController.h"
#include "views/editors/EditNoteViewController.h"
#include "views/notes/GeneralNotesSection.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// A note and an attachment of the board, each of the first live type of its
// list, placed where the free layout shows them.
const char *const kBoardRecords = R"SQL(
INSERT INTO tblNote (NoteUUID, StoryUUID, NoteTypeUUID, Title, Note, PercentageLeft, PercentageTop,
                     Width, Height)
  VALUES ('gn', (SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1),
          (SELECT NoteTypeUUID FROM tblNoteType WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1),
          'Clues', 'The letter', 0.02, 0.02, 200, 100);
INSERT INTO tblAttachment (AttachmentUUID, StoryUUID, AttachmentTypeUUID, Title, Description,
                           PercentageLeft, PercentageTop, Width, Height)
  VALUES ('ga', (SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1),
          (SELECT AttachmentTypeUUID FROM tblAttachmentType WHERE DeletedFlag = 0
           ORDER BY SortOrder LIMIT 1),
          'Map', 'The old map', 0.02, 0.40, 311, 148);
INSERT INTO tblCharacter (CharacterUUID, CharacterName, SortOrder) VALUES ('ca', 'ANNA', 1);
)SQL";

// The project window with the board's note and attachment, its notes board
// in the free layout. A partner's batch can delete the type of one of them:
// its editor then has no type to keep and refuses to close until the writer
// chooses one.
class WaitingEditorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Waiting"));
        ASSERT_TRUE(executeOnFile(file, kBoardRecords));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        fixture.app().menus().action(MenuItem::mnuVNLSMyLayout)->trigger();
        settle();
        ASSERT_EQ(section()->layoutCode(), NotesBoardLayout::Free);
    }

    GeneralNotesSection *section() const { return document->sections().notesSection; }
    GeneralNotesBoard *board() const { return section()->board(); }
    static void settle() { QTest::qWait(5); }

    // A partner's batch deletes the type the record named.
    void partnerDeletesTypeOf(const QString &uuid)
    {
        const bool note = uuid == QStringLiteral("gn");
        const QString type = fileValue(
            file, note ? QStringLiteral("SELECT NoteTypeUUID FROM tblNote WHERE NoteUUID = 'gn'")
                       : QStringLiteral("SELECT AttachmentTypeUUID FROM tblAttachment "
                                        "WHERE AttachmentUUID = 'ga'"));
        ASSERT_FALSE(type.isEmpty());
        const QByteArray sql =
            (note ? QStringLiteral("UPDATE tblNoteType SET DeletedFlag = 1 WHERE NoteTypeUUID = '%1'")
                  : QStringLiteral("UPDATE tblAttachmentType SET DeletedFlag = 1 "
                                   "WHERE AttachmentTypeUUID = '%1'"))
                .arg(type)
                .toUtf8();
        ASSERT_TRUE(applyPartnersBatch(*document->session(), file, sql.constData(),
                                       note ? NoteType::kTableNumber : AttachmentType::kTableNumber,
                                       type, RecordChange::Deleted));
        settle();
    }

    // Opens the record's editor with a double click on its card, presses
    // Done and leaves the editor waiting for a type; nullptr when it did not.
    PopoverEditor *waitingEditorOf(const QString &uuid)
    {
        NoteViewController *card = board()->cardFor(uuid);
        if (!card || !card->view()->isVisible()) {
            ADD_FAILURE() << "no card shows " << uuid.toStdString();
            return nullptr;
        }
        QTest::mouseDClick(card->view(), Qt::LeftButton, {}, card->view()->rect().center());
        settle();
        PopoverEditor *editor = section()->popovers().editor();
        auto *done = editor ? editor->findChild<QPushButton *>(QStringLiteral("cmdDone")) : nullptr;
        if (!done) {
            ADD_FAILURE() << "no editor with a Done button opened";
            return nullptr;
        }
        QTest::mouseClick(done, Qt::LeftButton);
        settle();
        // The editor stays, asking for a type.
        auto *frame = qobject_cast<PopupEditorFrame *>(editor);
        if (section()->popovers().editor() != editor || !frame || !frame->alert()) {
            ADD_FAILURE() << "the editor did not wait for a type";
            return nullptr;
        }
        EXPECT_EQ(frame->alert()->message(), localizedString(QStringLiteral("BLANKTYPE")));
        return editor;
    }

    // The add stored nothing, registered no step, asked for no file and
    // brought the waiting editor forward with the focus in it.
    void expectNothingAdded(const char *add, const QString &before, const QString &undoText,
                            PopoverEditor *editor, qsizetype panels)
    {
        SCOPED_TRACE(add);
        settle();
        EXPECT_EQ(tableDump(file), before) << dumpDifference(before, tableDump(file)).toStdString();
        EXPECT_EQ(undo->text(), undoText);
        EXPECT_EQ(fixture.dialogs().titles.size(), panels);
        ASSERT_EQ(section()->popovers().editor(), editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->parentWidget()->children().last(), editor);
        QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == editor || editor->isAncestorOf(focus)));
    }

    // The Story menu's entry of a live type, as the writer picks it.
    QAction *storyMenuEntry(MenuItem submenu) const
    {
        QMenu *menu = fixture.app().menus().submenu(submenu);
        if (!menu)
            return nullptr;
        for (QAction *entry : menu->actions()) {
            if (!entry->isSeparator() && entry->isEnabled())
                return entry;
        }
        return nullptr;
    }

    QPushButton *plusOf(NotesBoardLayout::Kind kind) const
    {
        for (const NotesBoardLayout::Column &column : board()->columns()) {
            if (column.kind != kind)
                continue;
            for (QPushButton *button : board()->layoutAddButtons()) {
                if (button->geometry().intersects(column.addButton.toRect()))
                    return button;
            }
        }
        return nullptr;
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
};

// A note whose type a partner deleted waits in its editor for a type: while
// it waits, no add of the notes board stores a note or an attachment that no
// editor would show; each brings the waiting editor forward instead.
TEST_F(WaitingEditorWindow, NoNotesBoardAddStoresWhileAnEditorWaitsForAType)
{
    partnerDeletesTypeOf(QStringLiteral("gn"));
    PopoverEditor *editor = waitingEditorOf(QStringLiteral("gn"));
    ASSERT_NE(qobject_cast<EditNoteViewController *>(editor), nullptr);
    const QString path = fixture.path(QStringLiteral("plan.txt"));
    {
        QFile plan(path);
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write("the plan");
    }
    const QString before = tableDump(file);
    const QString undoText = undo->text();
    const qsizetype panels = fixture.dialogs().titles.size();

    QTest::mouseDClick(board()->view(), Qt::LeftButton, {}, QPoint(500, 300));
    expectNothingAdded("a double click on the board", before, undoText, editor, panels);

    QAction *note = storyMenuEntry(MenuItem::mnuSNotes);
    ASSERT_NE(note, nullptr);
    note->trigger();
    expectNothingAdded("Story > Notes", before, undoText, editor, panels);

    QAction *attachment = storyMenuEntry(MenuItem::mnuSAttachments);
    ASSERT_NE(attachment, nullptr);
    fixture.dialogs().answers << path;
    attachment->trigger();
    expectNothingAdded("Story > Attachments", before, undoText, editor, panels);
    fixture.dialogs().answers.clear();

    // The column layouts' "+" buttons, the editor still waiting over the window.
    fixture.app().menus().action(MenuItem::mnuVNLSNotesAttachments)->trigger();
    settle();
    ASSERT_EQ(section()->layoutCode(), NotesBoardLayout::NotesThenAttachments);
    const QString inColumns = tableDump(file);
    const QString columnsUndo = undo->text();
    QPushButton *notePlus = plusOf(NotesBoardLayout::Kind::Note);
    ASSERT_NE(notePlus, nullptr);
    QTest::mouseClick(notePlus, Qt::LeftButton);
    expectNothingAdded("a note column's +", inColumns, columnsUndo, editor, panels);
    QPushButton *attachmentPlus = plusOf(NotesBoardLayout::Kind::Attachment);
    ASSERT_NE(attachmentPlus, nullptr);
    fixture.dialogs().answers << path;
    QTest::mouseClick(attachmentPlus, Qt::LeftButton);
    expectNothingAdded("an attachment column's +", inColumns, columnsUndo, editor, panels);
}

// An attachment whose type a partner deleted waits in its editor the same
// way; a board label or card whose editor would open is not added meanwhile.
TEST_F(WaitingEditorWindow, NoLabelIsAddedWhileAnAttachmentEditorWaits)
{
    const auto setting = Setting::getSettingForStoryUUID(
        document->session()->project(), QStringLiteral("QMKPopEditWindowForBoardEntities"),
        document->thisStory()->storyUUID());
    ASSERT_NE(setting, nullptr);
    setting->setSettingValue(QStringLiteral("1"));
    ChangeContext none;
    ASSERT_TRUE(setting->save(none, false));
    partnerDeletesTypeOf(QStringLiteral("ga"));
    PopoverEditor *editor = waitingEditorOf(QStringLiteral("ga"));
    ASSERT_NE(qobject_cast<EditAttachmentViewController *>(editor), nullptr);
    const QString before = tableDump(file);
    const QString undoText = undo->text();

    QMenu *labels = document->sections().boardsSection->toolbar()->subMenuForBoardLabelTypes();
    ASSERT_NE(labels, nullptr);
    ASSERT_FALSE(labels->actions().isEmpty());
    labels->actions().front()->trigger();
    expectNothingAdded("the board toolbar's label", before, undoText, editor,
                       fixture.dialogs().titles.size());

    BoardViewController *canvas = document->sections().boardsSection->canvas();
    ASSERT_NE(canvas, nullptr);
    dropStrings(canvas->view(), {QStringLiteral("Character:ca")}, Qt::CopyAction | Qt::MoveAction,
                QPoint(500, 300));
    expectNothingAdded("a character dropped on the board", before, undoText, editor,
                       fixture.dialogs().titles.size());

    QTest::mouseDClick(board()->view(), Qt::LeftButton, {}, QPoint(500, 300));
    expectNothingAdded("a double click on the board", before, undoText, editor,
                       fixture.dialogs().titles.size());
}

} // namespace
