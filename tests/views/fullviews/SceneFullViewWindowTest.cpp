#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/world/SceneLocation.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/script/ScriptElements.h"
#include "views/boards/BoardsSection.h"
#include "views/boards/ScriptCommands.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/script/ScriptTextEdit.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace ScriptElements;

namespace {

constexpr ProjectKind kMovie{1, 1};

class SceneFullViewWindow_ : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture.controller().setFileOpener([this](const QString &path) {
            opened << path;
            return true;
        });
        file = fixture.completedProjectFile(kMovie, u"Scenes"_s);
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        ASSERT_NE(document->boards(), nullptr);
        Board *board = document->boards()->currentBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->boardEntities.empty());
        entity = board->boardEntities[0]->uuid();
        card = board->boardEntities[0]->entityUUID();
    }

    SceneFullView *openScene()
    {
        if (!document->fullViews()->open(FullViewKind::SceneCard, entity))
            return nullptr;
        SceneFullViewWindow *window = document->fullViews()->sceneWindow();
        return window ? window->sceneView() : nullptr;
    }
    // The card's stored paragraphs in order, "code:text" joined by "|".
    QString storedScript() const
    {
        return fileValue(file, u"SELECT group_concat(p, '|') FROM (SELECT ParagraphStyle || ':' "
                               "|| ParagraphText AS p FROM tblScriptVersionParagraph WHERE "
                               "DeletedFlag = 0 AND ScriptVersionUUID IN (SELECT "
                               "ScriptVersionUUID FROM tblScriptVersion WHERE SceneCardUUID = '"_s
                                   + card + u"' AND ActiveFlag = 1 AND DeletedFlag = 0) ORDER BY "
                                            "SortOrder)"_s);
    }
    QString heading() const
    {
        return fileValue(file, u"SELECT SceneHeading FROM tblSceneCard WHERE SceneCardUUID = '"_s
                                   + card + u"'"_s);
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QString entity;
    QString card;
    QStringList opened;
};

} // namespace

// Keys typed into the script choose the elements; the export writes what was
// typed while the window is open, and closing the window stores the rest.
TEST_F(SceneFullViewWindow_, TypedScriptIsStoredAndExported)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    ScriptTextEdit *editor = view->scriptEditor();
    ASSERT_EQ(editor->toPlainText(), QString());
    editor->setFocus();
    QTest::keyClicks(editor, u"int. house"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClicks(editor, u"bob"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, u"Hello there."_s);
    EXPECT_EQ(editor->toPlainText(), u"INT. HOUSE\nBOB\nHello there."_s);
    EXPECT_EQ(view->script().model().codes(), (std::vector<int>{kSceneHeading, kCharacter, kDialogue}));
    EXPECT_EQ(view->elementCombo()->currentIndex(), 3);
    EXPECT_TRUE(view->saveButton()->isVisibleTo(view->view()));
    EXPECT_EQ(storedScript(), QString());               // typing alone writes nothing

    const QString out = fixture.path(u"out.txt"_s);
    document->scriptCommands()->exportToTextFile(out);
    QFile exported(out);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    EXPECT_TRUE(bytes.contains("INT. HOUSE")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Hello there."));
    EXPECT_EQ(storedScript(), u"1:INT. HOUSE|3:BOB|31:Hello there."_s);

    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, u"He leaves."_s);
    document->fullViews()->sceneWindow()->close();
    EXPECT_EQ(storedScript(), u"1:INT. HOUSE|3:BOB|31:Hello there.|2:He leaves."_s);
}

// Edit > Undo with typing pending stores it as a step and undoes that step:
// the editor shows the script as it was, and Redo brings the typing back.
TEST_F(SceneFullViewWindow_, UndoWithTypingPendingStoresItFirst)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    ScriptTextEdit *editor = view->scriptEditor();
    editor->setFocus();
    QTest::keyClicks(editor, u"ext. road"_s);
    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(storedScript(), QString());
    EXPECT_EQ(editor->toPlainText(), QString());
    EXPECT_FALSE(view->script().hasPendingChanges());
    fixture.app().menus().perform(MenuItem::mnuERedo);
    EXPECT_EQ(storedScript(), u"1:EXT. ROAD"_s);
    EXPECT_EQ(editor->toPlainText(), u"EXT. ROAD\n"_s);
}

// A committed heading is one step; after Edit > Undo the field shows the old
// heading, and leaving the field later stores nothing again.
TEST_F(SceneFullViewWindow_, UndoneHeadingIsNotWrittenBack)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    const QString old = heading();
    QLineEdit *field = view->headingField();
    EXPECT_EQ(field->text(), old.toUpper());              // shown as it would be typed
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, u"int. attic"_s);
    EXPECT_EQ(field->text(), u"INT. ATTIC"_s);           // upper-cased as typed
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(heading(), u"INT. ATTIC"_s);
    EXPECT_TRUE(document->fullViews()->sceneWindow()->windowTitle().endsWith(u" - Scenes - INT. ATTIC"_s));

    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(heading(), old);
    EXPECT_EQ(field->text(), old.toUpper());
    view->scriptEditor()->setFocus();
    field->setFocus();
    view->scriptEditor()->setFocus();
    view->storePendingEdits();
    EXPECT_EQ(heading(), old);
    EXPECT_TRUE(document->session()->canRedo());        // no new step was filed
}

// A location added elsewhere is offered by the combo; the card keeps its own.
TEST_F(SceneFullViewWindow_, TheLocationComboFollowsLocationsAddedElsewhere)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    const int index = view->locationCombo()->currentIndex();
    {
        UndoableEdit edit(*document->session(), u"ADDLOCATION"_s);
        SceneLocation location;
        location.setTitle(u"ZOO"_s);
        location.setStoryUUID(document->session()->project().uuid());
        ASSERT_TRUE(location.insertIntoDatabase(document->session()->project(), true, edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    EXPECT_GE(view->locationCombo()->findText(u"ZOO"_s), 0);
    EXPECT_EQ(view->locationCombo()->currentIndex() < 0, index < 0);
}
