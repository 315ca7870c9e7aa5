/*
 * Checks that zooming text is absolute: every factor is applied to the unzoomed sizes, so going up
 * and back down returns the same numbers. TextZoom decides whether a requested factor needs
 * applying, and CustomTextView carries the zoom out on the document's default font and on sizes
 * set in the text itself. Since a zoom rewrites formats in the document, the tests also check that
 * it does not pass for an edit. The last test covers how cut and paste are shared between the view
 * and its delegate.
 */
#include "controls/CustomTextView.h"
#include "controls/TextZoom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

TEST(TextZoom, AppliesEachScaleOnceAndNeverCompounds)
{
    struct Step {
        float factor;
        // Empty means that there is nothing to rescale.
        std::optional<float> applied;
    };
    const Step steps[] = {
        {1.0f, std::nullopt},   // the first call only sets the stored factors
        {1.005f, std::nullopt}, // both within 1 per cent of 100
        {1.2f, 1.2f},
        {1.2f, std::nullopt},
        {1.44f, 1.44f},
        {1.2f, 1.2f},           // back at 120 per cent, not 1.2 x 1.44
        {-1.5f, 1.5f},
        {0.0f, std::nullopt},
        {1.0f, 1.0f},
    };
    // One object runs through all steps, so their order matters: a factor counts as new only
    // against the one before it.
    TextZoom zoom;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.factor);
        // The result is the whole factor and not the ratio to the last one: going from 1.2 to 1.44
        // gives 1.44. A negative factor loses its sign and zero is ignored.
        EXPECT_EQ(zoom.zoomTo(s.factor), s.applied);
    }
}

TEST(CustomTextView, ZoomScalesFromTheDesignedFont)
{
    CustomTextView view;
    QFont font = view.document()->defaultFont();
    font.setPointSizeF(10);
    view.document()->setDefaultFont(font);
    view.zoomTo(1.2f);
    view.zoomTo(1.44f);
    view.zoomTo(1.2f);
    // 10 x 1.2 = 12, where compounding would give 10 x 1.2 x 1.44 x 1.2, about 20.7. The tolerance
    // is there because 1.2f is not exactly 1.2.
    EXPECT_NEAR(view.document()->defaultFont().pointSizeF(), 12.0, 1e-4);
}

namespace {

QTextCharFormat formatAt(CustomTextView &view, int position)
{
    // A cursor of its own leaves the view's caret and selection where they are.
    QTextCursor cursor(view.document());
    cursor.setPosition(position);
    return cursor.charFormat();        // the format of the character before position
}

void setDefaultPointSize(CustomTextView &view, qreal size)
{
    QFont font = view.document()->defaultFont();
    font.setPointSizeF(size);
    // defaultFont() hands out a copy, so the changed font has to be set again to take effect.
    view.document()->setDefaultFont(font);
}

} // namespace

// "INT. HOUSE" in the default font, then "JOHN" at 12 points of its own.
TEST(CustomTextView, ZoomScalesTheDefaultFontAndTheTextsOwnSizes)
{
    CustomTextView view;
    setDefaultPointSize(view, 10);
    QTextCursor cursor(view.document());
    cursor.insertText(QStringLiteral("INT. HOUSE\n"));
    QTextCharFormat cue;
    cue.setFontPointSize(12);
    cursor.insertText(QStringLiteral("JOHN"), cue);
    // 10 characters, a paragraph break and 4 more: position 15, where formatAt reads the N of
    // "JOHN".
    const int cueEnd = cursor.position();
    // The inserts above marked the document as modified; with the flag cleared and the counter
    // connected only now, what shows up later comes from the zooms.
    view.document()->setModified(false);
    int changes = 0;
    QObject::connect(&view, &QTextEdit::textChanged, [&changes] { ++changes; });

    view.zoomTo(1.0f);                  // the first call scales nothing
    setDefaultPointSize(view, 11);      // a default font set after it is zoomed as well
    view.zoomTo(1.2f);
    const qreal cueAt120 = formatAt(view, cueEnd).fontPointSize();
    const qreal defaultAt120 = view.document()->defaultFont().pointSizeF();
    EXPECT_NEAR(cueAt120, 14.4, 1e-4);
    EXPECT_NEAR(defaultAt120, 13.2, 1e-4);

    view.zoomTo(1.44f);
    // 12 x 1.44 = 17.28; scaling the 14.4 already on screen would give about 20.7.
    EXPECT_NEAR(formatAt(view, cueEnd).fontPointSize(), 17.28, 1e-4);
    view.zoomTo(1.2f);                  // the same sizes as the first zoom to 1.2
    // Compared exactly: a size worked back from the zoomed one could drift by a rounding error.
    EXPECT_EQ(formatAt(view, cueEnd).fontPointSize(), cueAt120);
    EXPECT_EQ(view.document()->defaultFont().pointSizeF(), defaultAt120);
    view.zoomTo(1.0f);
    EXPECT_EQ(formatAt(view, cueEnd).fontPointSize(), 12.0);
    EXPECT_EQ(view.document()->defaultFont().pointSizeF(), 11.0);

    // A zoom is no edit of the text.
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(view.document()->isModified());
    EXPECT_EQ(view.toPlainText(), QStringLiteral("INT. HOUSE\nJOHN"));
    // If the last zoom were an undo step, this would bring the cue back to 14.4.
    view.document()->undo();
    EXPECT_EQ(formatAt(view, cueEnd).fontPointSize(), 12.0);
}

TEST(CustomTextView, TextTypedAfterAZoomReadsBackAtItsUnzoomedSize)
{
    CustomTextView view;
    setDefaultPointSize(view, 10);
    QTextCharFormat cue;
    cue.setFontPointSize(12);
    QTextCursor end = view.textCursor();
    end.insertText(QStringLiteral("JOHN"), cue);
    // textCursor() returned a copy, so the view's caret has to be moved to the end of the cue for
    // the typed letter to continue its format.
    view.setTextCursor(end);
    // A first zoom other than 1.0 does scale: the cue goes from 12 to 18, and the typed letter
    // takes the 18.
    view.zoomTo(1.5f);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("Y"));
    QApplication::sendEvent(&view, &key);  // typed at the end of the cue
    ASSERT_EQ(view.toPlainText(), QStringLiteral("JOHNY"));
    const QTextCharFormat typed = formatAt(view, 5);
    EXPECT_NEAR(typed.fontPointSize(), 18.0, 1e-4);
    EXPECT_NEAR(view.unzoomedPointSize(typed), 12.0, 1e-9);
    // A format without a size of its own falls back to the default font's unzoomed 10, not the 15
    // shown at this zoom.
    EXPECT_NEAR(view.unzoomedPointSize(QTextCharFormat()), 10.0, 1e-9);

    view.zoomTo(2.0f);
    EXPECT_NEAR(formatAt(view, 5).fontPointSize(), 24.0, 1e-4);
    view.zoomTo(1.0f);
    EXPECT_EQ(formatAt(view, 5).fontPointSize(), 12.0);
    EXPECT_EQ(view.unzoomedPointSize(formatAt(view, 5)), 12.0);
}

namespace {

struct Owner : CustomTextViewDelegate {
    // Answers all the "anything to" questions at once, so one switch moves the view between the
    // platform's handling and the owner's.
    bool anything = false;
    QStringList calls;
    bool customTextViewAnythingToCut(CustomTextView *) override { return anything; }
    void customTextViewWantsToCut(CustomTextView *) override { calls << "cut"; }
    bool customTextViewAnythingToPaste(CustomTextView *) override { return anything; }
    void customTextViewWantsToPaste(CustomTextView *) override { calls << "paste"; }
    bool customTextViewAnythingToCopy(CustomTextView *) override { return anything; }
    void customTextViewWantsToCopy(CustomTextView *) override { calls << "copy"; }
};

} // namespace

TEST(CustomTextView, CutCopyAndPasteGoThroughTheOwner)
{
    Owner owner;
    CustomTextView view;
    view.setCustomDelegate(&owner);
    view.setPlainText(QStringLiteral("INT. HOUSE"));
    view.selectAll();

    view.cut();                         // the owner has nothing: the platform's cut alone
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_TRUE(view.toPlainText().isEmpty());

    owner.anything = true;
    view.setPlainText(QStringLiteral("INT. HOUSE"));
    view.selectAll();
    view.cut();                         // told first, and the cut still runs
    EXPECT_EQ(owner.calls, QStringList{"cut"});
    EXPECT_TRUE(view.toPlainText().isEmpty());

    // Set after the cuts, which put their own text on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("EXT. GARDEN"));
    view.paste();                       // taken by the owner: nothing pasted here
    EXPECT_EQ(owner.calls, (QStringList{"cut", "paste"}));
    EXPECT_TRUE(view.toPlainText().isEmpty());

    owner.anything = false;
    view.paste();
    // The clipboard still holds the text the owner's paste left alone; with nothing on the owner's
    // side the view pastes it itself, and calls gains no entry.
    EXPECT_EQ(view.toPlainText(), QStringLiteral("EXT. GARDEN"));
}
