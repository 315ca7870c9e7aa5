/*
 * Clicks advice buttons across the beat-sheet selector, the board toolbar and the full-view
 * windows, and checks which advice window each one brings up. The fixture writes a small set of
 * records into a project file, opens it and makes its window key. A table then pairs each button
 * with a way to reach the window or pane holding it, the label beside it and the identifier
 * expected. One loop runs the rows in order against the document's single set of advice windows,
 * which fills up as the rows go by, so each row depends on the earlier ones not having opened its
 * window.
 */
#include "DocumentFixture.h"

#include "controls/BaseView.h"
#include "document/Document.h"
#include "document/guide/DocumentGuide.h"
#include "document/guide/InfoWindows.h"
#include "document/guide/infoWindowController.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/beats/BeatSection.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardsSection.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SceneFullViewWindow.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr ProjectKind kSingleStory{1, 1};

// One record of each story-world kind and a linked set-up and pay-off.
const char *kRecords =
    "INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('key', (SELECT StoryUUID FROM tblStory LIMIT 1), 'KEY', 1, 0);"
    "INSERT INTO tblSceneLocation (SceneLocationUUID, StoryUUID, Title, SortOrder, DeletedFlag) "
    "VALUES ('yard', (SELECT StoryUUID FROM tblStory LIMIT 1), 'YARD', 1, 0);"
    "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('hero', 'Hero', 99, 0);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterTypeUUID, "
    "SortOrder, DeletedFlag) VALUES ('ann', (SELECT StoryUUID FROM tblStory LIMIT 1), 'ANN', "
    "'hero', 1, 0);"
    "INSERT INTO tblSetup (SetupUUID, StoryUUID, Title, PayoffUUID, SortOrder, DeletedFlag) "
    "VALUES ('clue', (SELECT StoryUUID FROM tblStory LIMIT 1), 'CLUE', 'reveal', 1, 0);"
    "INSERT INTO tblPayoff (PayoffUUID, StoryUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('reveal', (SELECT StoryUUID FROM tblStory LIMIT 1), 'REVEAL', 1, 0);";

// Holds one open project for the test. A failed assertion in SetUp keeps the test body from
// running, so the body can use document without checking it again.
class AdviceButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kSingleStory, QStringLiteral("Advice"));
        // The records go in before the file is opened, so the document finds them when it reads
        // the project. Their fixed UUIDs, such as 'key' and 'ann', are the ones the cases below
        // open.
        ASSERT_TRUE(executeOnFile(file, kRecords));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        ASSERT_NE(document->sections().fullViews, nullptr);
    }

    // The window of a full view, opened on the object.
    QWidget *opened(FullViewKind kind, const QString &uuid) const
    {
        // Null stands for a view that did not open; the loop's assertion on the holder then
        // reports it under the name of the case.
        if (!document->sections().fullViews->open(kind, uuid))
            return nullptr;
        // The scene card's window is reached by its own accessor, not by the lookup by kind.
        if (kind == FullViewKind::SceneCard)
            return document->sections().fullViews->sceneWindow();
        return document->sections().fullViews->window(kind);
    }

    QString firstBeat() const
    {
        // Read from the file, as the first beat not marked deleted in rowid order, so the test
        // needs no fixed UUID for it.
        return fileValue(file, QStringLiteral("SELECT BeatUUID FROM tblBeat WHERE DeletedFlag = 0 "
                                              "ORDER BY rowid LIMIT 1"));
    }
    QString firstBeatsSortOrder() const
    {
        // The number belongs to the section holding the first beat, not to the beat itself. It
        // completes the advice identifier: a section with SortOrder 3 makes the beat's button
        // answer to "IBBEAT3".
        return fileValue(file, QStringLiteral("SELECT SortOrder FROM tblBeatSheetSection WHERE "
                                              "BeatSheetSectionUUID = (SELECT BeatSheetSectionUUID "
                                              "FROM tblBeat WHERE BeatUUID = '")
                                   + firstBeat() + QStringLiteral("')"));
    }
    QString firstBoardEntity() const
    {
        // Boards, current board and cards may each be absent; the result is then an empty string
        // instead of a null access.
        Board *board = document->boards() ? document->boards()->currentBoard() : nullptr;
        return board && !board->boardEntities.empty() ? board->boardEntities[0]->uuid() : QString();
    }

    DocumentFixture fixture;
    QString file;
    // Borrowed from the fixture, which hands it out in SetUp; nothing here deletes it.
    Document *document = nullptr;
};

// Every advice button of the window's panes and full views opens the advice
// window of its own identifier; a button with a label stands in front of it,
// 4 points left of it and centred on it.
TEST_F(AdviceButtons, EachButtonOpensTheAdviceOfItsIdentifier)
{
    struct Case {
        const char *name;
        // A function and not a widget, so a full view is opened only when its case comes up in the
        // loop.
        std::function<QWidget *()> where;   // the window or pane that holds the button
        const char *button;
        const char *label;                  // nullptr: no label to stand in front of
        QString identifier;
    };
    const auto thing = [this] { return opened(FullViewKind::Thing, QStringLiteral("key")); };
    const auto location = [this] { return opened(FullViewKind::SceneLocation, QStringLiteral("yard")); };
    const auto character = [this] { return opened(FullViewKind::Character, QStringLiteral("ann")); };
    const auto scene = [this] { return opened(FullViewKind::SceneCard, firstBoardEntity()); };
    // The pane is asked for at the time of the call, and gives null when there is no selector.
    const auto selector = [this]() -> QWidget * {
        BeatSheetSelectorViewController *pane = document->sections().beatSection->selector();
        return pane ? pane->view() : nullptr;
    };
    const auto toolbar = [this]() -> QWidget * {
        BoardToolbar *bar = document->sections().boardsSection->toolbar();
        return bar ? bar->view() : nullptr;
    };
    // Identifiers must differ from row to row, though button names may repeat:
    // cmdAdviceDescription stands in the thing, location and character windows and leads to
    // different advice in each. The last identifier is put together here, while the table is
    // built, so it needs the project file that SetUp completed.
    const Case cases[] = {
        {"beat-sheet selector", selector, "cmdAdviceBeatDescription", "lblDescriptionLabel",
         "IBADVICEBEATDESCRIPTION"},
        {"board toolbar", toolbar, "cmdInfo", nullptr, "IBCURRENTBOARD"},
        {"thing description", thing, "cmdAdviceDescription", "lblDescription",
         "IBADVICETHINGDESCRIPTION"},
        {"thing purpose", thing, "cmdAdvicePurpose", "lblPurpose", "IBADVICETHINGPURPOSE"},
        {"thing features", thing, "cmdAdviceFeatures", "lblSignificantFeatures",
         "IBADVICETHINGFEATURES"},
        {"thing history", thing, "cmdAdviceHistory", "lblHistory", "IBADVICETHINGHISTORY"},
        {"location description", location, "cmdAdviceDescription", "lblDescription",
         "IBADVICELOCATIONDESCRIPTION"},
        {"location physical location", location, "cmdAdviceLocation", "lblPhysicalLocation",
         "IBADVICELOCATIONLOCATION"},
        {"location features", location, "cmdAdviceFeatures", "lblSignificantFeatures",
         "IBADVICELOCATIONFEATURES"},
        {"location history", location, "cmdAdviceHistory", "lblHistory",
         "IBADVICELOCATIONHISTORY"},
        {"character description", character, "cmdAdviceDescription", "lblDescription",
         "IBADVICECHARACTERDESCRIPTION"},
        {"character wants", character, "cmdAdviceWants", "lblWants", "IBADVICECHARACTERWANTS"},
        {"character needs", character, "cmdAdviceNeeds", "lblNeeds", "IBADVICECHARACTERNEEDS"},
        {"character needs fixing", character, "cmdAdviceSixThings", "lblNeedsFixing",
         "IBADVICECHARACTERSIXTHINGS"},
        {"scene emotional change", scene, "cmdAdviceEmotionalChange", "lblEmotionalChange",
         "IBADVICEEMOTIONALCHANGE"},
        {"scene conflict", scene, "cmdAdviceConflict", "lblConflict", "IBADVICECONFLICT"},
        {"set-up", [this] { return opened(FullViewKind::Setup, QStringLiteral("clue")); },
         "cmdAdviceMain", "lblMainTitle", "IBSETUPS"},
        {"pay-off", [this] { return opened(FullViewKind::Payoff, QStringLiteral("reveal")); },
         "cmdAdviceMain", "lblMainTitle", "IBPAYOFFS"},
        {"beat", [this] { return opened(FullViewKind::Beat, firstBeat()); }, "cmdAdviceBeat",
         nullptr, "IBBEAT" + firstBeatsSortOrder()},
    };
    const InfoWindows &windows = document->guide().infoWindows();
    for (const Case &c : cases) {
        // The assertions are shared by all rows, so the case's name is added to a failure to tell
        // which button it concerns.
        SCOPED_TRACE(c.name);
        QWidget *where = c.where();
        ASSERT_NE(where, nullptr);
        auto *button = where->findChild<QPushButton *>(QLatin1String(c.button));
        ASSERT_NE(button, nullptr);
        // Visibility is judged relative to the holder, so a button hidden within its pane fails
        // even where the pane itself is not on screen.
        EXPECT_TRUE(button->isVisibleTo(where));
        if (c.label) {
            // The search starts at the button's parent, not at the whole window, which keeps it to
            // a label in the button's own surroundings.
            auto *label = button->parentWidget()->findChild<QWidget *>(QLatin1String(c.label));
            ASSERT_NE(label, nullptr);
            const QRectF b = BaseView::frame(button);
            const QRectF l = BaseView::frame(label);
            // A button whose right edge is at 96 wants its label to start at 100; the tolerance of
            // 1 lets 99 to 101 pass.
            EXPECT_NEAR(b.right() + 4, l.left(), 1);
            EXPECT_NEAR(b.center().y(), l.center().y(), 1);
        }
        // Nothing may be registered under the identifier before the click, otherwise the window
        // found afterwards would not prove that this button opened it.
        EXPECT_EQ(windows.window(c.identifier), nullptr);
        button->click();
        infoWindowController *shown = windows.window(c.identifier);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
    }
    // Advice windows stay counted after their case, so the total equals the number of rows. A
    // click that also opened a window under some other identifier passes the checks in the loop
    // and shows up only here.
    EXPECT_EQ(windows.count(), std::size(cases));
}

} // namespace
