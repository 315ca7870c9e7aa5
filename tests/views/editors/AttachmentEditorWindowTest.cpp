/*
 * Drives the attachment editor through real documents opened from seeded project files and checks
 * the outcome in the widgets, the Undo menu text and the stored rows. The cases built on the
 * shared fixture open the popup through the notes section's popovers, change it, close or dismiss
 * it, let the event loop run, and then compare what the popover callbacks reported with what the
 * file holds. Rows have to be written before the document opens. The last test builds a new
 * document for each way of attaching a picture and follows that picture from the drop or the add
 * button to the window, the card and the printed report.
 */
#include "DocumentFixture.h"
#include "TabStripClicks.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/CustomView.h"
#include "controls/ZYLComboBox.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "platform/StringTable.h"
#include "viewmodels/editors/AttachmentFiles.h"
#include "reports/ReportImages.h"
#include "reports/ReportRun.h"
#include "views/beats/BeatSection.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/DividerRowWidget.h"
#include "views/cards/AttachmentViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/editors/EditAttachmentViewController.h"
#include "views/notes/GeneralNotesBoard.h"
#include "views/notes/GeneralNotesSection.h"

#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>


namespace {

constexpr ProjectKind kMovie{1, 1};
using Kind = EditRequest::Kind;

// Attachments of the main story and links of a character to them, with two
// link types of characters of known colours. 'an' came in with the new link
// 'ln'; 'as' is linked by two characters.
const char *const kRecords = R"SQL(
INSERT INTO tblEntityAttachmentType (EntityAttachmentTypeUUID, EntityType, Title, FillColor,
                                     TextColor, SortOrder)
  VALUES ('lt1', 1, 'Photo', '10|20|30|255', '200|210|220|255', 901),
         ('lt2', 1, 'Scan', '40|50|60|255', '90|90|90|255', 902);
INSERT INTO tblAttachment (AttachmentUUID, StoryUUID, AttachmentTypeUUID, Title, Description,
                           ObjectType, FileName, Width, Height, AttachmentObject)
  SELECT uuid, (SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1),
         (SELECT AttachmentTypeUUID FROM tblAttachmentType WHERE DeletedFlag = 0
          ORDER BY SortOrder LIMIT 1), title, 'old', kind, name, 311, 148, CAST(body AS BLOB)
  FROM (SELECT 'at' AS uuid, 'Map' AS title, 2 AS kind, 'C:\maps\town.txt' AS name,
               'the town' AS body
        UNION ALL SELECT 'an', 'New', 2, 'new.txt', 'new'
        UNION ALL SELECT 'as', 'Shared', 2, 'shared.txt', 'shared'
        UNION ALL SELECT 'ax', 'Tool', 2, 'tools\run.sh', 'echo hi');
INSERT INTO tblAttachment (AttachmentUUID, StoryUUID, AttachmentTypeUUID, Title, ObjectType)
  SELECT 'ae', StoryUUID, '', 'Untyped', 2 FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1;
INSERT INTO tblEntityAttachment (EntityAttachmentUUID, EntityType, EntityUUID, AttachmentUUID,
                                 EntityAttachmentTypeUUID, Description, SortOrder)
  VALUES ('lk', 1, 'c1', 'at', 'lt1', 'old link', 1), ('lk2', 1, 'c1', 'as', 'lt2', '', 5),
         ('ln', 1, 'c1', 'an', 'lt1', '', 6), ('ls', 1, 'c2', 'as', 'lt1', '', 1),
         ('le', 1, 'c2', 'ae', '', '', 2);
)SQL";

// gtest makes a new object of this class for each case, so the counters and lists below start
// fresh and the seeded keys ('lk', 'at' and so on) are back in their first state. Within one case,
// looped rows share a single document and have to leave it as they found it.
class AttachmentEditorWindow : public ::testing::Test
{
protected:
    // A failed ASSERT in here makes gtest skip the body of the case, so the cases use document
    // without testing it again.
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Attachments"));
        // The rows go in by SQL before the open below, so the document already finds them when it
        // loads; none of them passes through the session or files an undo step.
        ASSERT_TRUE(executeOnFile(file, kRecords));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        // These are the same popovers that open() uses, so the two callbacks hear about the
        // editors the cases bring up that way. They write into members because the report arrives
        // while the editor closes, outside the case's own calls.
        EditPopovers &popovers = document->sections().notesSection->popovers();
        // The flags keep the values of the latest close, while the counter tells whether a close
        // got through at all: a refused close leaves it where it was.
        popovers.finished = [this](const EditRequest &, bool changed, bool typeChanged) {
            ++finishedCalls;
            lastChanged = changed;
            lastTypeChanged = typeChanged;
        };
        popovers.deleted = [this](const EditRequest &, const QString &uuid) { deleted << uuid; };
    }
    void TearDown() override
    {
        // Both lists hold copies written to disk while attachments were opened: those handed to
        // the file opener, and those a case found although nothing opened them. Paths that are
        // already gone do no harm, as the result of the removal is ignored.
        for (const QStringList *paths : {&opened, &written}) {
            for (const QString &path : *paths)
                QFile::remove(path);
        }
        // The record of exported paths is reached without going through a document, so it is
        // cleared by hand here; otherwise exportedPath() could answer with a file that was just
        // removed.
        AttachmentFiles::forgetExports();
    }

    // The key decides what is edited: with a link's key such as 'lk' the editor works in entity
    // mode, with an attachment's key such as 'at' in project mode, though the request kind is the
    // same. The result is null when the popovers return nothing or another kind of editor, so
    // callers check it first.
    EditAttachmentViewController *open(const QString &uuid, bool isNew)
    {
        EditRequest request;
        request.kind = Kind::Attachment;
        request.uuid = uuid;
        request.isNew = isNew;
        return qobject_cast<EditAttachmentViewController *>(
            document->sections().notesSection->popovers().open(request));
    }
    // Reads by the path of the project file, so an expectation built on it tests what was stored
    // and not what an editor or the board still shows.
    QString value(const QString &sql) const { return fileValue(file, sql); }
    QString undoTitle(const char *key) const
    {
        return QStringLiteral("Undo ") + localizedString(QLatin1String(key));
    }
    // Runs the event loop for 5 ms. Widgets dropped with deleteLater go away during such a wait,
    // which the checks for a null QPointer depend on.
    static void settle() { QTest::qWait(5); }
    GeneralNotesBoard *board() const { return document->sections().notesSection->board(); }

    DocumentFixture fixture;
    QString file;
    // The document and the undo action are handed out by the fixture and are not deleted here.
    Document *document = nullptr;
    QAction *undo = nullptr;
    int finishedCalls = 0;
    bool lastChanged = false;
    bool lastTypeChanged = false;
    QStringList deleted;
    QStringList opened;
    QStringList written;
};

// A link's editor: closing with one change at a time reports what changed;
// a new link type sends the link after the object's other links; nothing
// changed files no step but stores the place.
TEST_F(AttachmentEditorWindow, EntityModeClosesAsOneStep)
{
    // The first three flags say what the case touches, the last two what the finished callback has
    // to report.
    struct Case {
        const char *name;
        bool changeAttachmentType;
        bool changeLinkType;
        bool changeText;
        bool changed;
        bool typeChanged;
    };
    // The second and third rows differ on purpose: in entity mode a new attachment type counts as
    // a change but not as a type change, which is kept for the link's type. The project mode case
    // further down expects the opposite for the attachment's type.
    const Case cases[] = {
        {"nothing", false, false, false, false, false},
        {"the attachment's type only", true, false, false, true, false},
        {"the link's type", false, true, false, true, true},
        {"the texts", false, false, true, true, false},
    };
    const QString sortOrder =
        QStringLiteral("SELECT SortOrder FROM tblEntityAttachment WHERE EntityAttachmentUUID = 'lk'");
    const QString linkType = QStringLiteral(
        "SELECT EntityAttachmentTypeUUID FROM tblEntityAttachment WHERE EntityAttachmentUUID = 'lk'");
    const QString attachmentRow = QStringLiteral(
        "SELECT Title || '|' || Description || '|' || AttachmentTypeUUID FROM tblAttachment "
        "WHERE AttachmentUUID = 'at'");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString undoBefore = undo->text();
        const QString orderBefore = value(sortOrder);
        // Read anew for each row, before the editor opens. The links of 'c1' start with the orders
        // 1, 5 and 6, so the highest is 6 and a changed link type has to move 'lk' from 1 to 7.
        const QString highest = value(QStringLiteral(
            "SELECT MAX(SortOrder) FROM tblEntityAttachment WHERE EntityUUID = 'c1' AND DeletedFlag = 0"));
        const QString rowBefore = value(attachmentRow);
        EditAttachmentViewController *editor = open(QStringLiteral("lk"), false);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->editing().isEntityMode());
        EXPECT_FALSE(editor->entityCaption()->isHidden());
        if (c.changeAttachmentType) {
            ZYLComboBox *types = editor->attachmentTypeCombo();
            ASSERT_GT(types->items().size(), 1);
            // Steps to the next type and wraps round at the end: with three types, index 2 gives
            // (2 + 1) % 3 = 0. The result differs from the current index only if there are at
            // least two types, hence the assertion before it.
            types->setSelectedIndex((types->selectedIndex() + 1) % int(types->items().size()));
        }
        if (c.changeLinkType) {
            ZYLComboBox *types = editor->linkTypeCombo();
            // Picks whichever of the two seeded types is not selected, so the change is real
            // whatever the link holds now. 'lk' starts as Photo and therefore goes to Scan.
            types->setSelectedIndex(int(types->items().indexOf(
                types->selectedIndex() == types->items().indexOf(QStringLiteral("Photo"))
                    ? QStringLiteral("Scan")
                    : QStringLiteral("Photo"))));
        }
        // The title belongs to the attachment's row and this description to the link's row, so one
        // close has to write to two tables.
        if (c.changeText) {
            editor->titleField()->setText(QStringLiteral("Town map"));
            editor->linkDescriptionField()->setPlainText(QStringLiteral("new link text"));
        }
        // QPointer turns null when the editor is destroyed, so the check after the wait proves
        // that Done ended the popup and did not merely hide it.
        QPointer<EditAttachmentViewController> guarded = editor;
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                          Qt::LeftButton);
        settle();
        EXPECT_EQ(guarded, nullptr);
        EXPECT_EQ(lastChanged, c.changed);
        EXPECT_EQ(lastTypeChanged, c.typeChanged);
        // With no change the menu text has to be the one from before the popup opened, which shows
        // that no empty step was filed.
        EXPECT_EQ(undo->text(), c.changed ? undoTitle("CHANGEDATTACHMENT") : undoBefore);
        EXPECT_EQ(value(sortOrder),
                  c.changeLinkType ? QString::number(highest.toInt() + 1) : orderBefore);
        // Checked for all four rows, the unchanged one included, since the place is stored apart
        // from the undo step. Only the start of the value is compared.
        EXPECT_TRUE(value(QStringLiteral("SELECT SettingValue FROM tblSetting WHERE SettingKey = "
                                         "'QMKLastEditAttachmentBoundsPercentages' AND StoryUUID = "
                                         "(SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '')"))
                        .startsWith(QLatin1String("0.1")));
        // Undo is left alone when nothing changed, because there is then no step of this close to
        // take back. For the other rows it also restores the link's type and order, so the next
        // row starts from the same data.
        if (c.changed) {
            // One undo takes back the link and the attachment together.
            const QString typeAfter = value(linkType);
            undo->trigger();
            settle();
            EXPECT_EQ(value(attachmentRow), rowBefore);
            EXPECT_EQ(value(sortOrder), orderBefore);
            // Only this row changed the link's type; in the others the type before and after the
            // undo is the same, and a check for a difference would fail.
            if (c.changeLinkType) {
                EXPECT_NE(value(linkType), typeAfter);
            }
        }
    }
}

// The link's type colours the popup; choosing an attachment type then
// colours nothing, choosing a link type does.
TEST_F(AttachmentEditorWindow, LinkTypeDecidesTheColours)
{
    EditAttachmentViewController *editor = open(QStringLiteral("lk"), false);
    ASSERT_NE(editor, nullptr);
    // This is the fill colour seeded for 'Photo', the type of 'lk'. Comparing with rgb() leaves
    // the alpha out, as that call returns an opaque value.
    const QColor photo(10, 20, 30);
    EXPECT_EQ(editor->rootView()->backgroundColor().rgb(), photo.rgb());
    ZYLComboBox *types = editor->attachmentTypeCombo();
    ASSERT_GT(types->items().size(), 1);
    const int other = (types->selectedIndex() + 1) % int(types->items().size());
    types->setSelectedIndex(other);
    // The handler is called by hand after the index is set, in the same order as a choice in the
    // list: the editor is told once the combo box already shows the new row.
    editor->zylComboBoxSelectedItemAtIndex(types, other);
    EXPECT_EQ(editor->rootView()->backgroundColor().rgb(), photo.rgb());
    const int scan = int(editor->linkTypeCombo()->items().indexOf(QStringLiteral("Scan")));
    editor->linkTypeCombo()->setSelectedIndex(scan);
    editor->zylComboBoxSelectedItemAtIndex(editor->linkTypeCombo(), scan);
    EXPECT_EQ(editor->rootView()->backgroundColor().rgb(), QColor(40, 50, 60).rgb());
    editor->escape();
    settle();
}

// Both combo boxes empty: the first close asks beside the attachment type,
// the next, once it is chosen, beside the link type; nothing is saved.
TEST_F(AttachmentEditorWindow, BlankTypesAreAskedForInOrder)
{
    EditAttachmentViewController *editor = open(QStringLiteral("le"), false);
    ASSERT_NE(editor, nullptr);
    // An index of -1 means that no row is selected, which is the state the close has to refuse.
    EXPECT_EQ(editor->attachmentTypeCombo()->selectedIndex(), -1);
    EXPECT_EQ(editor->linkTypeCombo()->selectedIndex(), -1);
    // The title serves as a marker: had a refused close saved anything, the row would read
    // 'changed' instead of 'Untyped'.
    editor->titleField()->setText(QStringLiteral("changed"));
    editor->close();
    ASSERT_NE(editor->alert(), nullptr);
    EXPECT_EQ(editor->alert()->alertName(), QStringLiteral("messageOnly"));
    editor->attachmentTypeCombo()->setSelectedIndex(0);
    editor->zylComboBoxSelectedItemAtIndex(editor->attachmentTypeCombo(), 0);
    editor->close();
    ASSERT_NE(editor->alert(), nullptr);
    // Two closes have been tried by now, and neither may have reached the finished callback or the
    // file.
    EXPECT_EQ(finishedCalls, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM tblAttachment WHERE AttachmentUUID = 'ae'")),
              QStringLiteral("Untyped"));
    // With both types chosen the third close goes through, so the counter ends at exactly 1 and
    // the marker title is stored.
    editor->linkTypeCombo()->setSelectedIndex(0);
    editor->zylComboBoxSelectedItemAtIndex(editor->linkTypeCombo(), 0);
    editor->close();
    settle();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM tblAttachment WHERE AttachmentUUID = 'ae'")),
              QStringLiteral("changed"));
}

// Escape on a new link removes it and the attachment it brought in, in one
// step; an attachment another object links stays; an old link stays.
TEST_F(AttachmentEditorWindow, EscapeOnANewLinkRemovesWhatItBroughtIn)
{
    struct Case {
        const char *name;
        const char *link;
        bool isNew;
        const char *attachment;
        bool attachmentGoes;
    };
    // 'an' is linked by 'ln' alone, while 'as' is also linked by 'ls' of another character and has
    // to survive. Whether a link counts as new comes from the request and not from the row: 'lk2'
    // was seeded just like 'lk', but is opened as new.
    const Case cases[] = {
        {"new link, its own attachment", "ln", true, "an", true},
        {"new link, a shared attachment", "lk2", true, "as", false},
        {"old link", "lk", false, "at", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString linkFlag =
            QStringLiteral("SELECT DeletedFlag FROM tblEntityAttachment WHERE EntityAttachmentUUID = '%1'")
                .arg(QLatin1String(c.link));
        const QString attachmentFlag =
            QStringLiteral("SELECT DeletedFlag FROM tblAttachment WHERE AttachmentUUID = '%1'")
                .arg(QLatin1String(c.attachment));
        const QString undoBefore = undo->text();
        deleted.clear();
        EditAttachmentViewController *editor = open(QLatin1String(c.link), c.isNew);
        ASSERT_NE(editor, nullptr);
        // The key goes to the text field and not to the editor itself, so the case also proves
        // that a field with the focus does not swallow Escape.
        QTest::keyClick(editor->linkDescriptionField(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(lastChanged);
        EXPECT_EQ(value(linkFlag), c.isNew ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(value(attachmentFlag), c.attachmentGoes ? QStringLiteral("1") : QStringLiteral("0"));
        // Nothing was removed for the old link, so there is no step to undo; triggering undo here
        // would test something else.
        if (!c.isNew) {
            EXPECT_TRUE(deleted.isEmpty());
            EXPECT_EQ(undo->text(), undoBefore);
            continue;
        }
        // The callback names the link the editor was opened for, even when its attachment went
        // with it.
        EXPECT_EQ(deleted, QStringList{QLatin1String(c.link)});
        EXPECT_EQ(undo->text(), undoTitle("DELETEENTITYATTACHMENT"));
        // A single undo has to bring back both rows, which is what makes the removal one step.
        undo->trigger();
        settle();
        EXPECT_EQ(value(linkFlag), QStringLiteral("0"));
        EXPECT_EQ(value(attachmentFlag), QStringLiteral("0"));
    }
}

// The notes board's attachment: a new one dismissed is deleted and its tile
// leaves the board; an edit of title and type is one step.
TEST_F(AttachmentEditorWindow, ProjectModeEditsAndDismissesTheBoardsAttachment)
{
    ASSERT_NE(board(), nullptr);
    board()->refreshView();
    ASSERT_NE(board()->cardFor(QStringLiteral("an")), nullptr);
    // A file tile in a column is exactly its texts plus 85: icon, gaps and margins.
    auto *tile = qobject_cast<AttachmentViewController *>(board()->cardFor(QStringLiteral("at")));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isFile());
    EXPECT_EQ(tile->view()->height(),
              tile->titleLabel()->height() + tile->textLabel()->height() + 85);
    // The icon is centred: x is half the tile's width less half of its own 60 points, so a tile
    // 200 wide puts it at 70. The tolerance of 1 takes up rounding for odd widths.
    const QRect icon = tile->pictureView()->geometry();
    EXPECT_EQ(icon.size(), QSize(60, 60));
    EXPECT_EQ(icon.y(), 8);
    EXPECT_NEAR(icon.x(), tile->view()->width() * 0.5 - 30, 1.0);

    EditAttachmentViewController *editor = open(QStringLiteral("an"), true);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->editing().isEntityMode());
    EXPECT_TRUE(editor->linkDescriptionField()->isHidden());
    // In project mode there is no link, so the combo box for its type is not made at all, while
    // the link's description field exists but stays hidden.
    EXPECT_EQ(editor->linkTypeCombo(), nullptr);
    // The description reaches down to 14 points above the popup's bottom edge.
    EXPECT_NEAR(editor->descriptionField()->geometry().bottom() + 1,
                editor->rootView()->height() - 14 * document->thisStory()->zoomPercentage(), 1.0);
    editor->escape();
    settle();
    QTest::qWait(20);
    EXPECT_EQ(deleted, QStringList{QStringLiteral("an")});
    EXPECT_EQ(undo->text(), undoTitle("DELETEATTACHMENT"));
    EXPECT_EQ(value(QStringLiteral("SELECT DeletedFlag FROM tblAttachment WHERE AttachmentUUID = 'an'")),
              QStringLiteral("1"));
    EXPECT_EQ(board()->cardFor(QStringLiteral("an")), nullptr);

    editor = open(QStringLiteral("at"), false);
    ASSERT_NE(editor, nullptr);
    editor->titleField()->setText(QStringLiteral("Town"));
    ZYLComboBox *types = editor->attachmentTypeCombo();
    ASSERT_GT(types->items().size(), 1);
    const int other = (types->selectedIndex() + 1) % int(types->items().size());
    types->setSelectedIndex(other);
    editor->zylComboBoxSelectedItemAtIndex(types, other);
    editor->close();
    settle();
    EXPECT_TRUE(lastChanged);
    // Here the attachment's own type is the one that counts, so changing it is reported as a type
    // change, unlike in entity mode.
    EXPECT_TRUE(lastTypeChanged);
    EXPECT_EQ(undo->text(), undoTitle("CHANGEDATTACHMENT"));
}

// A new attachment type typed into the combo box is asked for and stored
// last in one step of its own; a link type compares titles ignoring case.
TEST_F(AttachmentEditorWindow, NewTypesAreAskedForAndAddedLast)
{
    EditAttachmentViewController *editor = open(QStringLiteral("lk"), false);
    ASSERT_NE(editor, nullptr);
    // 'SCAN' matches the seeded 'Scan' when case is ignored, so no question may appear. 'Sketch'
    // matches nothing and has to be asked about.
    editor->zylComboBoxNewItemEntered(editor->linkTypeCombo(), QStringLiteral("SCAN"));
    EXPECT_EQ(editor->alert(), nullptr);
    editor->zylComboBoxNewItemEntered(editor->linkTypeCombo(), QStringLiteral("Sketch"));
    ASSERT_NE(editor->alert(), nullptr);
    EXPECT_EQ(editor->alert()->alertName(), QStringLiteral("newEntityAttachmentType"));
    ASSERT_TRUE(clickAlertButton(editor->alert(), 1));
    EXPECT_EQ(undo->text(), undoTitle("ADDENTITYATTACHMENTTYPE"));
    EXPECT_EQ(editor->linkTypeCombo()->items().value(editor->linkTypeCombo()->selectedIndex()),
              QStringLiteral("Sketch"));
    // The seeded link types end at 902, so a type added last gets 902 + 1 = 903.
    EXPECT_EQ(value(QStringLiteral("SELECT SortOrder FROM tblEntityAttachmentType WHERE Title = 'Sketch'")),
              QStringLiteral("903"));

    const int before = int(editor->attachmentTypeCombo()->items().size());
    editor->zylComboBoxNewItemEntered(editor->attachmentTypeCombo(), QStringLiteral("Blueprints"));
    ASSERT_NE(editor->alert(), nullptr);
    EXPECT_EQ(editor->alert()->alertName(), QStringLiteral("newAttachmentType"));
    // Button 2 declines, where button 1 above agreed: the list keeps its length and the text field
    // can be used again.
    ASSERT_TRUE(clickAlertButton(editor->alert(), 2));
    EXPECT_EQ(int(editor->attachmentTypeCombo()->items().size()), before);
    EXPECT_TRUE(editor->attachmentTypeCombo()->textField()->isEnabled());
    editor->escape();
    settle();
}

// A double click on a tile's picture writes a private copy and opens it; a
// script is opened only after Yes; a failed open is told.
TEST_F(AttachmentEditorWindow, TilesOpenTheirAttachmentOnTheDesktop)
{
    QStringList questions;
    // Here 1 stands for No and 2 for Yes, the other way round from the alert buttons of the
    // editor. The presenter captures the variable by reference, so a later assignment changes the
    // next answer.
    int answer = 1;
    fixture.controller().setQuestionPresenter(
        [&](const QString &, const QString &message, QWidget *, DocumentController::Answered done) {
            questions << message;
            done(answer);
        });
    bool opens = true;
    // The path is noted before the result is returned, so a copy whose opening is made to fail is
    // still removed in TearDown.
    fixture.controller().setFileOpener([&](const QString &path) {
        opened << path;
        return opens;
    });
    ASSERT_NE(board(), nullptr);
    board()->refreshView();
    // An ASSERT inside the lambda leaves only the lambda, not the test, so the counts checked
    // after each call also show whether the click took place.
    const auto doubleClickPicture = [&](const char *uuid) {
        auto *tile = qobject_cast<AttachmentViewController *>(board()->cardFor(QLatin1String(uuid)));
        ASSERT_NE(tile, nullptr);
        QTest::mouseDClick(tile->view(), Qt::LeftButton, {},
                           tile->pictureView()->geometry().center());
    };

    doubleClickPicture("at");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(questions.isEmpty());
    // The stored name is a whole path with backslashes, and the copy may use only its last part.
    // Comparing the start leaves room for something added to make the name unique.
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith(QLatin1String("town")));
    EXPECT_FALSE(QFileInfo(opened[0]).isExecutable());
    QFile copy(opened[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("the town"));
    EXPECT_EQ(value(QStringLiteral("SELECT FileName FROM tblAttachment WHERE AttachmentUUID = 'at'")),
              QStringLiteral("C:\\maps\\town.txt"));   // the local path is not stored
    EXPECT_EQ(AttachmentFiles::exportedPath(QStringLiteral("at")), opened[0]);

    doubleClickPicture("ax");
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(opened.size(), 1);                        // No: not opened
    // The copy is written before the question is answered, so it exists even after No. The opener
    // never saw it, which is why its path is fetched here and noted for removal.
    const QString declined = AttachmentFiles::exportedPath(QStringLiteral("ax"));
    ASSERT_FALSE(declined.isEmpty());
    written << declined;
    EXPECT_FALSE(QFileInfo(declined).isExecutable());
    // Now the question is answered with Yes but the opener reports failure: the path is still
    // handed over, making two, and exactly one message has to tell the writer.
    answer = 2;
    opens = false;
    fixture.messages.clear();
    doubleClickPicture("ax");
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(fixture.messages.size(), 1);
    // Each open writes a copy of its own, never over the last one.
    EXPECT_NE(opened[1], declined);
    EXPECT_EQ(AttachmentFiles::exportedPath(QStringLiteral("ax")), opened[1]);
}

} // namespace

namespace {

// The shown attachment editor of a window, if any.
EditAttachmentViewController *shownAttachmentEditor(QWidget *window)
{
    // The search goes through the whole tree of children, and an editor counts only while it is
    // really on screen, so one that is hidden but not yet destroyed is passed over.
    for (auto *editor : window->findChildren<EditAttachmentViewController *>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// The colour at the middle of a picture; invalid for a null one.
QColor middleOf(const QImage &image)
{
    // For the 24 by 24 test picture this is the pixel at (12, 12). The middle is still red after
    // scaling, whatever a frame does at the edges.
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// A picture the writer drops on a character's picture, in its window (then kept with Done in
// the attachment editor that opens) or on its card in the characters list, is the
// character's picture everywhere it is shown: in that window, on the card, and beside its
// name in Character Biographies. One attached with the attachments tab's add button is an
// attachment only: the character keeps the kind's picture.
TEST(AttachmentEditorWindows, APictureDroppedOnTheCharactersPictureShowsOnItsCardsAndBiography)
{
    enum class Way { WindowPicture, AddButton, CardPicture };
    // The fixture is made inside the loop, so a picture attached in one way cannot show up in the
    // next.
    for (const Way way : {Way::WindowPicture, Way::AddButton, Way::CardPicture}) {
        SCOPED_TRACE(way == Way::WindowPicture ? "dropped on the window's picture"
                     : way == Way::AddButton   ? "added with the add button"
                                               : "dropped on the card's picture");
        // This is the expected answer for all later checks: true for the two drops, false for the
        // add button.
        const bool onPicture = way != Way::AddButton;
        DocumentFixture fixture;
        const QString file = fixture.projectFile(
            kMovie, QStringLiteral("Pictures"),
            QStringLiteral(
                "DELETE FROM tblCharacterType;"
                "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder) "
                "VALUES ('hero', 'Hero', 1);"
                "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, "
                "CharacterTypeUUID, SortOrder) SELECT 'ann', StoryUUID, 'ANN', 'hero', 1 "
                "FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1;"));
        Document *document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        BeatSection &section = *document->sections().beatSection;
        QTest::mouseClick(section.tabStrip()->button(2), Qt::LeftButton);   // the characters
        // The card is looked up again on each call and not kept, because the list may build new
        // row widgets once the character changes. It gives null when there is no list, no such row
        // or a widget of another class.
        const auto card = [&section] {
            CardListView *list = section.list();
            const int row = list ? list->model()->indexOf(QStringLiteral("Character"),
                                                          QStringLiteral("ann"))
                                 : -1;
            return row >= 0 ? dynamic_cast<CharacterViewController *>(list->rowWidget(row))
                            : nullptr;
        };
        const auto cardPicture = [&card] {
            return card() ? card()->picture()->image() : QImage();
        };
        // Taken before anything is attached, as the picture to compare with later. It must not be
        // null, or the later comparison would say nothing.
        const QImage stockCard = cardPicture();
        ASSERT_FALSE(stockCard.isNull());

        ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character,
                                                         QStringLiteral("ann")));
        FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Character);
        ASSERT_NE(window, nullptr);
        FullViewFrame &frame = *window->objectView()->fullView();
        const QImage stockInWindow = frame.picture()->image();
        QImage red(24, 24, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString picture = fixture.path(QStringLiteral("portrait.png"));
        ASSERT_TRUE(red.save(picture));
        if (way == Way::WindowPicture) {
            dropFiles(frame.picture(), {picture});
        } else if (way == Way::CardPicture) {
            ASSERT_NE(card(), nullptr);
            dropFiles(card()->picture(), {picture});
        } else {
            ASSERT_TRUE(clickTab(frame.tabStrip(), 1));   // the attachments
            CardListView *list = window->findChild<CardListView *>();
            ASSERT_NE(list, nullptr);
            // Keeps the add button of the first visible divider that has one; the test for null
            // stops later dividers from replacing it.
            QPushButton *add = nullptr;
            for (auto *divider : list->findChildren<DividerRowWidget *>()) {
                if (!add && divider->isVisible())
                    add = divider->findChild<QPushButton *>(QStringLiteral("cmdAdd"));
            }
            ASSERT_NE(add, nullptr);
            ASSERT_TRUE(add->isVisible());
            // The file dialog's answer is queued before the click, since the click is what asks
            // for it.
            fixture.dialogs().answers << picture;
            QTest::mouseClick(add, Qt::LeftButton);
        }
        QApplication::processEvents();
        // The two ways that start in the window leave an attachment editor open, which is checked
        // and then closed with Done. The drop on the card goes straight on to the stored rows.
        if (way != Way::CardPicture) {
            EditAttachmentViewController *editor = shownAttachmentEditor(window);
            ASSERT_NE(editor, nullptr);
            // The attachment's own type and the link's type are two lists: the
            // captions tell them apart, each read whole, and each tells what
            // its list is for.
            auto *own = editor->findChild<QLabel *>(QStringLiteral("lblAttachmentType"));
            auto *link = editor->findChild<QLabel *>(QStringLiteral("lblEntityAttachmentType"));
            ASSERT_NE(own, nullptr);
            ASSERT_NE(link, nullptr);
            EXPECT_NE(own->text(), localizedString(QStringLiteral("TYPE")));
            EXPECT_NE(own->text(), link->text());
            for (QLabel *caption : {own, link}) {
                SCOPED_TRACE(caption->text().toStdString());
                EXPECT_TRUE(caption->isVisible());
                EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()),
                          caption->contentsRect().width());
                EXPECT_FALSE(caption->toolTip().isEmpty());
            }
            EXPECT_NE(own->toolTip(), link->toolTip());
            QPointer<EditAttachmentViewController> guarded = editor;
            QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                              Qt::LeftButton);
            QTest::qWait(5);
            EXPECT_EQ(guarded, nullptr);
        }
        // group_concat joins the flags of the character's live links, so a plain '1' or '0' also
        // proves there is exactly one link; two would read like '1,0'.
        EXPECT_EQ(fileValue(file, QStringLiteral("SELECT group_concat(PrimaryImageFlag) FROM "
                                                 "tblEntityAttachment WHERE EntityUUID = 'ann' "
                                                 "AND DeletedFlag = 0")),
                  onPicture ? QStringLiteral("1") : QStringLiteral("0"));

        // Comparing each result with the expected flag tests both directions at once: after a drop
        // the picture has to differ from the stock one, after the add button it has to be the
        // same.
        EXPECT_EQ(frame.picture()->image() != stockInWindow, onPicture);
        EXPECT_EQ(middleOf(frame.picture()->image()) == QColor(Qt::red), onPicture);
        EXPECT_EQ(cardPicture() != stockCard, onPicture);
        EXPECT_EQ(middleOf(cardPicture()) == QColor(Qt::red), onPicture);

        ReportRun run(*document->currentStory(), *document->currentStory(),
                      ReportKind::CharacterBiographies,
                      QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        ASSERT_TRUE(run.build());
        // The picture beside the name, at the left margin; the attachments section prints
        // its thumbnails 5 points further in.
        std::vector<QImage> pictures;
        std::optional<qreal> margin;
        for (const ReportItem &item : run.document().items()) {
            if (item.kind != ReportItem::Kind::Image)
                continue;
            // An image further left than the margin so far starts the list again, and one further
            // right is ignored. With left edges 41, 36 and 41, the first is kept, then dropped for
            // the second, and the third is passed over, leaving one picture.
            if (!margin || item.rect.left() < *margin) {
                margin = item.rect.left();
                pictures.clear();
            }
            if (item.rect.left() == *margin)
                pictures.push_back(item.image);
        }
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(middleOf(pictures[0]) == QColor(Qt::red), onPicture);
        // QImage compares by content, so this shows that the report falls back to the stock
        // picture exactly when the character was given none.
        EXPECT_EQ(pictures[0] == ReportImages::stockImage(1), !onPicture);
    }
}
