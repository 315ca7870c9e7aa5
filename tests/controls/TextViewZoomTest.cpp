#include "controls/CustomTextView.h"
#include "controls/TextZoom.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

TEST(TextZoom, AppliesEachScaleOnceAndNeverCompounds)
{
    struct Step {
        float factor;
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
    TextZoom zoom;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.factor);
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
    EXPECT_NEAR(view.document()->defaultFont().pointSizeF(), 12.0, 1e-4);
}

namespace {

struct Owner : CustomTextViewDelegate {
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

    QApplication::clipboard()->setText(QStringLiteral("EXT. GARDEN"));
    view.paste();                       // taken by the owner: nothing pasted here
    EXPECT_EQ(owner.calls, (QStringList{"cut", "paste"}));
    EXPECT_TRUE(view.toPlainText().isEmpty());

    owner.anything = false;
    view.paste();
    EXPECT_EQ(view.toPlainText(), QStringLiteral("EXT. GARDEN"));
}
