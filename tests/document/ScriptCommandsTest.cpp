/*
 * Drives the script import and export commands of an open project, mostly through the menus, and
 * checks the outcome in the project file, the live board, the messages and the paths handed to the
 * file opener. Tests that import build a three-scene script in memory, save it under the fixture's
 * path and queue that path as the file dialog's answer before the command runs. An import goes on
 * after the command returns, so a helper spins the event loop until the reading has ended and the
 * progress window is gone. Question alerts are answered from a member that the test sets
 * beforehand.
 */
#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/AlertViewController.h"
#include "controls/ProgressViewController.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "document/Document.h"
#include "views/boards/BoardsSection.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "views/boards/ScriptCommands.h"
#include "interchange/FinalDraftWriter.h"
#include "records/beatsheets/BeatSheet.h"
#include "session/ProjectSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr ProjectKind kMovie{1, 1};

// A script of three scenes on pages 1, 5 and 12, as the Final Draft export
// writes it (scene page numbers, no locked pages).
QByteArray threeScenes()
{
    // Headings and pages are paired by index, so both lists need an entry for each of the three
    // rounds. The last page, 12, is the page count that the import tests expect to find on the
    // beat sheet afterwards.
    ScriptExportModel model;
    const QStringList headings{u"INT. KITCHEN - DAY"_s, u"EXT. ROAD - NIGHT"_s,
                               u"INT. KITCHEN - LATER"_s};
    const QList<qint64> pages{1, 5, 12};
    for (int s = 0; s < 3; ++s) {
        ExportBoardObject object;
        object.entityType = kSceneCardEntityType;
        object.pageNumber = pages[s];
        object.scene.hasActiveVersion = true;
        object.scene.sceneHeading = headings[s];
        object.scene.paragraphs = {{ScriptStyle::kSceneHeading, headings[s]},
                                   {ScriptStyle::kAction, u"Rain on the window."_s},
                                   {ScriptStyle::kCharacter, u"ANNA"_s},
                                   {ScriptStyle::kDialogue, u"Not again."_s}};
        model.objects.append(object);
    }
    return FinalDraftWriter::documentBytes(model);
}

// The same script marked as exported from another story.
QByteArray foreignScript()
{
    QByteArray bytes = threeScenes();
    // The marker goes directly in front of the script's content element. This relies on the writer
    // producing "<Content"; without it indexOf gives -1 and there is no place to insert.
    const qsizetype content = bytes.indexOf("<Content");
    bytes.insert(content, "<Quillmark4 StoryUUID=\"11111111-2222-3333-4444-555555555555\"/>\n");
    return bytes;
}

class ScriptCommandsTest : public ::testing::Test
{
protected:
    // The opener and the question presenter are set before the project is opened, so they are in
    // place for every command a test runs. The assertions at the end let the tests use the
    // document, its board and its boards section without null checks, because a fatal failure in
    // SetUp keeps the test body from running.
    void SetUp() override
    {
        fixture.controller().setFileOpener([this](const QString &path) {
            opened << path;
            return true;
        });
        fixture.controller().setQuestionPresenter(
            [this](const QString &, const QString &message, QWidget *,
                   DocumentController::Answered answered) {
                questions << message;
                // The callback is called at once, inside the presenter, with the value the member
                // holds at that moment. A test therefore has to set it before it starts the
                // import.
                answered(answer);
            });
        file = fixture.completedProjectFile(kMovie, u"Script"_s);
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->boards(), nullptr);
        ASSERT_NE(document->boards()->currentBoard(), nullptr);
        ASSERT_NE(document->sections().boardsSection, nullptr);
    }

    // Returns a value, so it can only use EXPECT here: a fatal assertion needs a void function.
    // The file is closed when it goes out of scope, which flushes the bytes before the caller
    // hands the path on.
    QString writeScript(const QString &name, const QByteArray &bytes)
    {
        const QString path = fixture.path(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // Runs the menu command on the answered path and waits until the import
    // has ended (its progress window closed) and the boards were reloaded.
    void importThroughMenu(const QString &path)
    {
        // The answer has to be queued before the command, since the command asks for its file
        // while perform runs.
        fixture.dialogs().answers << path;
        fixture.app().menus().perform(MenuItem::mnuSImportFinalDraft);
        ScriptCommands &commands = document->sections().boardsSection->scriptCommands();
        // Both conditions are needed, as the end of the reading and the disappearance of the
        // window are separate states. A timeout here only leaves this helper; the calling test
        // carries on and fails at its own checks.
        ASSERT_TRUE(spinUntil([&] { return !commands.isReading() && !commands.progressWindow(); },
                              kWaitMilliseconds));
        QCoreApplication::processEvents();      // the queued reload of the boards
    }

    // Asks the project file and not the objects in memory, so it counts what was really stored.
    // The count comes back as text: equal counts compare directly, sums go through toInt.
    QString sceneCardCount()
    {
        return fileValue(file, u"SELECT COUNT(*) FROM tblSceneCard WHERE DeletedFlag = 0"_s);
    }

    // Counts in the live board, the counterpart to the count from the file. The current board is
    // fetched on each call, because an import reloads the boards.
    qsizetype placedCards() const
    {
        return qsizetype(document->boards()->currentBoard()->boardEntities.size());
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QStringList opened;
    QStringList questions;
    // The code passed to a question's callback: 2 lets the import go on, 1 and 0 both stop it.
    int answer = 1;             // No
};

TEST_F(ScriptCommandsTest, ImportPlacesTheScenesOnTheBoardAndTheExportsWriteThem)
{
    // The count is taken first and compared with an offset, so the test does not depend on how
    // many scene cards a new project starts with.
    const QString before = sceneCardCount();
    int pageCountChanges = 0;
    int imported = 0;
    // Context object of both connections. It is declared after the counters and so destroyed
    // before them, which cuts the connections while the counters captured by reference still
    // exist.
    QObject receiver;
    QObject::connect(document->session(), &ProjectSession::recordsChanged, &receiver,
                     [&](const RecordChanges &changes) {
                         // The condition adds 0 or 1 for each changed row, so the total of 1
                         // expected below means that one beat sheet row reported a new page count
                         // once, over all the signals of the import.
                         for (const RecordChangeRow &row : changes.rows())
                             pageCountChanges += row.table == BeatSheet::kTableNumber
                                                 && row.touches(BeatSheet::PageCountColumn);
                     });
    QObject::connect(document->session(), &ProjectSession::scriptImported, &receiver,
                     [&] { ++imported; });

    importThroughMenu(writeScript(u"in.fdx"_s, threeScenes()));
    EXPECT_EQ(fixture.dialogs().extensions.last(), u"fdx"_s);
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();
    EXPECT_EQ(sceneCardCount().toInt(), before.toInt() + 3);
    // A file that names no story moves the board's cards to the holding area
    // and sets the page count to its own.
    EXPECT_EQ(placedCards(), 3);
    // 12 is the page of the last scene in the imported script.
    EXPECT_EQ(fileValue(file, u"SELECT PageCount FROM tblBeatSheet WHERE DeletedFlag = 0"_s), u"12"_s);
    EXPECT_EQ(pageCountChanges, 1);
    EXPECT_EQ(imported, 1);
    // Every new card stands in a column of the board.
    EXPECT_EQ(fileValue(file, u"SELECT COUNT(*) FROM tblBoardEntity WHERE OnBoardFlag = 1 AND "
                              "DeletedFlag = 0 AND BeatBoardSectionUUID = ''"_s),
              u"0"_s);

    struct Export {
        MenuItem menuItem;
        QString name;
        QString expectedMessage;    // "" for none
    };
    // The Word row expects no message at all. The text row answers with a name that has no
    // extension, which the check after the loop needs.
    const std::vector<Export> exports{
        {MenuItem::mnuSEFinalDraft, u"out.fdx"_s, u"Export to Final Draft: The script was exported to Final Draft."_s},
        {MenuItem::mnuSEWord, u"out.doc"_s, u""_s},
        {MenuItem::mnuSEText, u"out"_s, u"Export to Text: The script was exported successfully."_s},
    };
    for (const Export &e : exports) {
        SCOPED_TRACE(MenuItems::outletName(e.menuItem));
        // Messages and opened paths are emptied for each row, so the checks below see the results
        // of one export only.
        fixture.messages.clear();
        opened.clear();
        fixture.dialogs().answers << fixture.path(e.name);
        fixture.app().menus().perform(e.menuItem);
        const QString written = fixture.dialogs().proposedNames.last();
        EXPECT_TRUE(written.startsWith(document->thisStory()->title())) << written.toStdString();
        // Fatal, because the next line takes the first element and the list must not be empty
        // then.
        ASSERT_EQ(opened.size(), 1);
        // Reads the path given to the opener and not the one answered in the dialog: for the text
        // export the two differ, "out" against "out.txt".
        QFile out(opened.first());
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        const QByteArray bytes = out.readAll();
        EXPECT_TRUE(bytes.contains("EXT. ROAD - NIGHT"));
        EXPECT_TRUE(bytes.contains("Not again."));
        EXPECT_EQ(fixture.messages, e.expectedMessage.isEmpty() ? QStringList()
                                                                : QStringList{e.expectedMessage});
    }
    // Looks at the path left by the last round of the loop, so the text export has to stay the
    // last row of the table.
    EXPECT_TRUE(opened.first().endsWith(u"out.txt"_s));   // the extension is added
}

TEST_F(ScriptCommandsTest, AnExportThatCannotBeWrittenIsReportedAndNotOpened)
{
    // The dialog returns a path, but its folder does not exist, so the failure comes from writing
    // the file and not from choosing it.
    fixture.dialogs().answers << fixture.path(u"missing-folder/out.fdx"_s);
    fixture.app().menus().perform(MenuItem::mnuSEFinalDraft);
    EXPECT_EQ(fixture.messages,
              QStringList{u"Export to Final Draft: The Final Draft file could not be written."_s});
    fixture.messages.clear();
    fixture.dialogs().answers << fixture.path(u"missing-folder/out.txt"_s);
    fixture.app().menus().perform(MenuItem::mnuSEText);
    EXPECT_EQ(fixture.messages, QStringList{u"Export to Text: The text file could not be written."_s});
    EXPECT_TRUE(opened.isEmpty());

    // A cancelled panel does nothing.
    fixture.messages.clear();
    // Both queued answers are used up by now, so this dialog has no path to give back.
    fixture.app().menus().perform(MenuItem::mnuSEWord);
    EXPECT_TRUE(fixture.messages.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

// The export's result is an alert of its own over the project window, framed
// and modal, never a frameless panel at the edge of the screen.
TEST_F(ScriptCommandsTest, AnExportsResultIsAnAlertOverTheWindow)
{
    // An empty presenter takes away the fixture's recording of messages, so the command shows its
    // real alert window.
    fixture.controller().setMessagePresenter({});
    fixture.dialogs().answers << fixture.path(u"missing-folder/out.txt"_s);
    fixture.app().menus().perform(MenuItem::mnuSEText);
    AlertViewController *alert = nullptr;
    // The alert appears as a top-level window of its own, so all visible ones are searched until
    // one holds the alert's controller. Hidden windows are passed over and do not count as shown.
    ASSERT_TRUE(spinUntil([&alert] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (auto *found = top->findChild<AlertViewController *>())
                alert = found;
        }
        return alert != nullptr;
    }));
    EXPECT_EQ(alert->message(), u"The text file could not be written."_s);
    QWidget *shown = alert->window();
    EXPECT_EQ(shown->windowType(), Qt::Dialog);
    EXPECT_FALSE(shown->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(shown->isModal());
    EXPECT_EQ(shown->parentWidget(), document->mainWindowController());
    // Becomes null when the window is destroyed, so the wait after the click can ask for it
    // without touching a deleted widget.
    const QPointer<QWidget> gone = shown;
    QList<QPushButton *> buttons = alert->findChildren<QPushButton *>();
    // Hidden buttons are dropped first, so the count is about the buttons the user can see.
    buttons.removeIf([](QPushButton *button) { return !button->isVisible(); });
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&gone] {
        // Processing events in a nested loop may leave deleteLater requests waiting, so they are
        // delivered explicitly. Either a destroyed or a merely hidden window ends the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return gone.isNull() || !gone->isVisible();
    }));
}

TEST_F(ScriptCommandsTest, AScriptThatCannotBeReadIsNotExported)
{
    // The import comes first so that the project has script paragraphs, and the table is taken
    // away only afterwards.
    importThroughMenu(writeScript(u"in.fdx"_s, threeScenes()));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    // With the table renamed over a second connection, reading the paragraphs fails as an SQL
    // error instead of giving an empty result. The export has to report that and not write a
    // script without text.
    EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE tblScriptVersionParagraph RENAME TO tblGone", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    fixture.dialogs().answers << fixture.path(u"out.fdx"_s);
    fixture.app().menus().perform(MenuItem::mnuSEFinalDraft);
    // The messages were not cleared after the import, so this comparison also shows that the
    // import itself reported nothing.
    EXPECT_EQ(fixture.messages,
              QStringList{u"Export to Final Draft: The Final Draft file could not be written."_s});
    EXPECT_FALSE(QFile::exists(fixture.path(u"out.fdx"_s)));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ScriptCommandsTest, AScriptOfAnotherStoryIsWrittenOnlyAfterYes)
{
    const QString before = sceneCardCount();
    const QString path = writeScript(u"foreign.fdx"_s, foreignScript());

    answer = 1;             // No
    importThroughMenu(path);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().startsWith(u"This script was exported from another story."_s));
    EXPECT_EQ(sceneCardCount(), before);
    EXPECT_TRUE(fixture.messages.isEmpty());

    answer = 0;             // the alert closed another way: still no
    importThroughMenu(path);
    EXPECT_EQ(sceneCardCount(), before);

    answer = 2;             // Yes
    importThroughMenu(path);
    // One question for each of the three attempts: an earlier answer is not remembered for the
    // same file.
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(sceneCardCount().toInt(), before.toInt() + 3);
    EXPECT_EQ(placedCards(), 3);
}

TEST_F(ScriptCommandsTest, FilesThatAreNoScriptsAreRefusedWithNothingWritten)
{
    const QString before = sceneCardCount();
    struct Case {
        QString name;
        QByteArray bytes;           // empty: no file there
        QString message;
    };
    // The cases fail in different ways: no file at all, well-formed XML with another root element,
    // and a script cut off after 400 bytes. The sample script has to be longer than that, since
    // left returns the whole array when it is shorter.
    const std::vector<Case> cases{
        {u"missing.fdx"_s, {}, u"Import Final Draft: The file could not be read as a Final Draft script."_s},
        {u"notes.fdx"_s, "<?xml version=\"1.0\"?><Notes><Note>hi</Note></Notes>",
         u"Import Final Draft: The file could not be read as a Final Draft script."_s},
        {u"truncated.fdx"_s, threeScenes().left(400),
         u"Import Final Draft: The file could not be read as a Final Draft script."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        fixture.messages.clear();
        importThroughMenu(c.bytes.isEmpty() ? fixture.path(c.name) : writeScript(c.name, c.bytes));
        EXPECT_EQ(fixture.messages, QStringList{c.message});
        EXPECT_EQ(sceneCardCount(), before);
    }
}

TEST_F(ScriptCommandsTest, ASecondImportWhileOneIsReadIsIgnored)
{
    const QString before = sceneCardCount();
    const QString path = writeScript(u"in.fdx"_s, threeScenes());
    ScriptCommands &commands = document->sections().boardsSection->scriptCommands();
    // Called directly and not through the menu helper, which would wait for the end. The test
    // needs importFile to return while the reading is still under way.
    commands.importFile(path);
    ASSERT_TRUE(commands.isReading());
    ASSERT_NE(commands.progressWindow(), nullptr);
    EXPECT_TRUE(commands.progressWindow()->isVisible());
    commands.importFile(path);
    ASSERT_TRUE(spinUntil([&] { return !commands.isReading() && !commands.progressWindow(); },
                          kWaitMilliseconds));
    // A second import that was carried out would add its own three cards and give six more than
    // before.
    EXPECT_EQ(sceneCardCount().toInt(), before.toInt() + 3);
}

TEST_F(ScriptCommandsTest, ClosingTheProjectWhileTheFileIsReadDropsTheImport)
{
    const QString before = sceneCardCount();
    document->sections().boardsSection->scriptCommands().importFile(writeScript(u"in.fdx"_s, threeScenes()));
    // The project is closed with no turn of the event loop since the import began, so no result
    // can have been delivered through the loop yet.
    document->closeCurrentProject();
    ASSERT_TRUE(fixture.settle());
    // Further rounds give a late result of the reading the chance to arrive. From here on only the
    // file is looked at, which needs no open document.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(sceneCardCount(), before);
}

} // namespace

namespace {

// A new page count keeps every placed card where it stands and gives it the
// section and page under it on the board laid out for the new count.
TEST_F(ScriptCommandsTest, ANewPageCountGivesPlacedCardsThePageUnderThem)
{
    importThroughMenu(writeScript(u"in.fdx"_s, threeScenes()));
    CurrentBoards &boards = *document->boards();
    ASSERT_NE(boards.currentBeatSheet(), nullptr);
    // The inner query sorts by horizontal place, so the text lists the pages from left to right
    // and also reveals a changed order.
    const QString pages = u"SELECT group_concat(PageNumber) FROM (SELECT PageNumber FROM "
                          "tblBoardEntity WHERE OnBoardFlag = 1 AND DeletedFlag = 0 "
                          "ORDER BY PercentageLeft)"_s;
    const QString places = u"SELECT group_concat(PercentageLeft) FROM tblBoardEntity WHERE "
                           "OnBoardFlag = 1 AND DeletedFlag = 0"_s;
    ASSERT_EQ(fileValue(file, pages), u"1,5,12"_s);
    const QString before = fileValue(file, places);

    BeatSheet &beatSheet = *boards.currentBeatSheet();
    // Twice the 12 pages that the import has set, so the same places on the board now stand for
    // later pages.
    beatSheet.setPageCount(24);
    ChangeContext none;
    // Saving stores the beat sheet's new count; the cards get their pages from the separate
    // applyPageCount call, so both have to succeed before the file is read again.
    ASSERT_TRUE(beatSheet.save(none));
    ASSERT_TRUE(boards.applyPageCount(beatSheet, none));
    const QStringList after = fileValue(file, pages).split(u',');
    ASSERT_EQ(after.size(), 3);
    // The columns now run over twice the pages: the cards keep their order
    // and the last one lies beyond the old count.
    EXPECT_LE(after[0].toInt(), after[1].toInt());
    EXPECT_LE(after[1].toInt(), after[2].toInt());
    // The last card stood on page 12 of 12. Unmoved on a board of 24 pages, it must now have a
    // page above 12.
    EXPECT_GT(after[2].toInt(), 12);
    EXPECT_EQ(fileValue(file, places), before);
    EXPECT_EQ(fileValue(file, u"SELECT COUNT(*) FROM tblBoardEntity WHERE OnBoardFlag = 1 AND "
                              "DeletedFlag = 0 AND BeatBoardSectionUUID = ''"_s),
              u"0"_s);
}

} // namespace

// A board whose cards cannot be read is not kept as loaded, and the reload
// says so.
TEST_F(ScriptCommandsTest, ABoardWhoseCardsCannotBeReadIsNotLoaded)
{
    CurrentBoards &boards = *document->boards();
    ASSERT_NE(boards.currentBeatSheet(), nullptr);
    // Copied out beforehand, because the failing reload leaves no current board and the beat sheet
    // should not be relied on after it.
    const QString beatSheetUUID = boards.currentBeatSheet()->uuid();
    // The damage is done after the project was opened, so the first load succeeded and the reload
    // is the one that meets it. The log capture has to exist before that reload.
    FileDamage::breakTable(file, u"tblBoardLabel"_s);
    LogCapture log;
    EXPECT_FALSE(boards.reload(beatSheetUUID));
    EXPECT_TRUE(boards.boards().empty());
    EXPECT_EQ(boards.currentBoard(), nullptr);
    EXPECT_TRUE(log.contains(u"could not be read"_s));
}

// The import's records are not undone; its page-count change is one step of
// the Edit menu, which gives back the beat sheet's count and the cards' pages.
TEST_F(ScriptCommandsTest, TheImportsPageCountChangeIsOneUndoStep)
{
    document->windowBecameKey();
    const QString pageCount = u"SELECT PageCount FROM tblBeatSheet WHERE DeletedFlag = 0"_s;
    const QString before = fileValue(file, pageCount);
    // Guards the test's premise: if a new project already had 12 pages, the import would change no
    // count and there would be no step to undo.
    ASSERT_NE(before, u"12"_s);
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    EXPECT_FALSE(undo->isEnabled());

    importThroughMenu(writeScript(u"in.fdx"_s, threeScenes()));
    ASSERT_EQ(fileValue(file, pageCount), u"12"_s);
    // Taken after the import, so it includes the new scenes and shows below that the undo leaves
    // them alone.
    const QString cards = sceneCardCount();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), u"Undo Change Page Count"_s);

    undo->trigger();
    EXPECT_EQ(fileValue(file, pageCount), before);
    EXPECT_EQ(sceneCardCount(), cards);                 // the imported scenes stay
    EXPECT_FALSE(undo->isEnabled());                    // the only step
}
