/*
 * Drives a script text view with key presses, input method events, clipboard shortcuts and direct
 * changes, then checks what both the view and its model hold. Each test builds an Editor, which
 * loads stored records into a model and attaches the view to it. Edits enter through the view, so
 * comparing the two texts and paragraph counts afterwards shows whether they still match.
 */
#include "viewmodels/script/ScriptElements.h"
#include "viewmodels/script/ScriptModel.h"
#include "views/script/ScriptTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace ScriptElements;

namespace {

struct Editor {
    explicit Editor(std::vector<ScriptModel::Stored> stored,
                    ScriptModel::Writing writing = ScriptModel::Writing::Screenplay)
        : model(writing)
    {
        model.load(stored);
        edit.setModel(&model, 1);
        edit.show();
        edit.setFocus();
    }
    // With no anchor this only places the caret; otherwise it selects from anchor to position. The
    // anchor must be set first, since a plain setPosition moves both ends and KeepAnchor then
    // moves just the caret. textCursor() returns a copy, so nothing changes in the view until
    // setTextCursor.
    void caretAt(int position, int anchor = -1)
    {
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(anchor < 0 ? position : anchor);
        if (anchor >= 0)
            cursor.setPosition(position, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    }
    // The text shown and the model's agree, block for record.
    void expectInStep() const
    {
        EXPECT_EQ(edit.toPlainText(), model.text());
        EXPECT_EQ(edit.document()->blockCount(), model.paragraphCount());
    }

    // Declared before the view, which holds a pointer to it, so that the view is destroyed first.
    ScriptModel model;
    ScriptTextEdit edit;
};

} // namespace

// Every way text reaches the view goes through the model's rules: a letter
// in a scene heading comes out in capitals whichever path brought it.
TEST(ScriptTextEdit, EveryEditPathGoesThroughTheModel)
{
    struct PathCase {
        const char *name;
        std::function<void(ScriptTextEdit &)> type;
    };
    const PathCase cases[] = {
        {"key", [](ScriptTextEdit &edit) { QTest::keyClick(&edit, Qt::Key_X); }},
        {"input method",
         [](ScriptTextEdit &edit) {
             QInputMethodEvent event;
             event.setCommitString(u"x"_s);
             QApplication::sendEvent(&edit, &event);
         }},
        {"the one path", [](ScriptTextEdit &edit) { edit.applyChange(0, 0, u"x"_s); }},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh editor for each path, so every case types into an empty script.
        Editor editor({});
        c.type(editor.edit);
        EXPECT_EQ(editor.edit.toPlainText(), u"X"_s);
        editor.expectInStep();
    }
}

TEST(ScriptTextEdit, CopyAndPasteKeepTheElements)
{
    Editor editor({{kCharacter, "BOB", "a"}, {kDialogue, "Hi.", "b"}, {kAction, "He goes.", "c"},
                   {kSceneHeading, "EXT. B", "d"}});
    // Selects 0 to 16, the first three paragraphs without the line break after "He goes.";
    // position 17 is the start of "EXT. B".
    editor.caretAt(16, 0);
    QTest::keyClick(&editor.edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"BOB\nHi.\nHe goes."_s);
    editor.caretAt(17);
    QTest::keyClick(&editor.edit, Qt::Key_V, Qt::ControlModifier);
    // The three pasted paragraphs stay whole ahead of the scene heading instead of merging into
    // it. The last kAction is the empty paragraph that ends the loaded script.
    EXPECT_EQ(editor.model.codes(), (std::vector<int>{kCharacter, kDialogue, kAction, kCharacter,
                                                      kDialogue, kAction, kSceneHeading, kAction}));
    editor.expectInStep();
    // The pasted paragraphs show their elements' indents.
    const QTextBlock cue = editor.edit.document()->findBlockByNumber(3);
    // At the default zoom a margin is its indent times 1.2; block 3 is the pasted "BOB".
    EXPECT_DOUBLE_EQ(cue.blockFormat().leftMargin(), 252 * 1.2);

    // Text from elsewhere arrives as action.
    QApplication::clipboard()->setText(u"one\ntwo"_s);
    editor.caretAt(0);
    QTest::keyClick(&editor.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.model.codes()[0], kAction);
    // The two pasted lines push the original cue from index 0 to 2.
    EXPECT_EQ(editor.model.codes()[2], kCharacter);
    editor.expectInStep();
}

TEST(ScriptTextEdit, CutAndBackspaceTakeTheirRecordsAlong)
{
    Editor editor({{kSceneHeading, "INT", "a"}, {kAction, "walks", "b"}, {kCharacter, "BOB", "c"}});
    editor.caretAt(10, 4);                      // "walks\n"
    QTest::keyClick(&editor.edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor.edit.toPlainText(), u"INT\nBOB\n"_s);
    EXPECT_EQ(editor.model.codes(), (std::vector<int>{kSceneHeading, kCharacter, kAction}));
    editor.expectInStep();
    editor.caretAt(4);
    QTest::keyClick(&editor.edit, Qt::Key_Backspace);
    // Backspace at 4 removes the break after "INT"; the joined paragraph keeps the scene heading's
    // element and the cue's record goes.
    EXPECT_EQ(editor.edit.toPlainText(), u"INTBOB\n"_s);
    EXPECT_EQ(editor.model.codes(), (std::vector<int>{kSceneHeading, kAction}));
    editor.expectInStep();
    // A read-only view takes no typing.
    editor.edit.setReadOnly(true);
    // Return would otherwise split a paragraph and raise the count above 2.
    QTest::keyClick(&editor.edit, Qt::Key_Return);
    editor.expectInStep();
    EXPECT_EQ(editor.model.paragraphCount(), 2);
}

TEST(ScriptTextEdit, ZoomScalesTheIndents)
{
    Editor editor({{kDialogue, "Hi.", "a"}});
    editor.edit.setZoom(1.5);
    const QTextBlockFormat format = editor.edit.document()->firstBlock().blockFormat();
    // The factor is 1.2 times the zoom of 1.5, so 180 becomes 324.
    EXPECT_DOUBLE_EQ(format.leftMargin(), 180 * 1.8);
    EXPECT_DOUBLE_EQ(format.rightMargin(), (612 - 432) * 1.8);
    EXPECT_DOUBLE_EQ(format.textIndent(), 0);
}
