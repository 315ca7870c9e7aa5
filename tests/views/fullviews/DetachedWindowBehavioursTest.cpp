#include "DocumentFixture.h"

#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

const char *kThings =
    "INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag) "
    "SELECT 'thing-' || n, (SELECT StoryUUID FROM tblStory LIMIT 1), 'T' || n, n, 0 FROM "
    "(SELECT 1 AS n UNION SELECT 2);";

} // namespace

// A detached window that the writer closes with its close button stays closed
// when the project is opened again; one left open comes back.
TEST(DetachedWindows, AWindowClosedByItsCloseButtonDoesNotComeBack)
{
    for (bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst ? "closed first" : "left open");
        DocumentFixture fixture;
        const QString file = fixture.projectFile(kMovie, QStringLiteral("Detached"), QString::fromLatin1(kThings));
        Document *document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, QStringLiteral("thing-2")));
        FullViewWindow *things = document->sections().fullViews->window(FullViewKind::Thing);
        ASSERT_NE(things, nullptr);
        fixture.settle();
        if (closedFirst) {
            things->close();
            fixture.settle();
            ASSERT_EQ(document->sections().fullViews->window(FullViewKind::Thing), nullptr);
        }

        // File > Close, answered by the project's window going to the start page.
        document->mainWindowController()->closeCurrentProject();
        fixture.settle();
        ASSERT_FALSE(document->hasProject());
        Document *again = fixture.open(file);
        ASSERT_NE(again, nullptr);
        fixture.settle();
        FullViewWindow *reopened = again->sections().fullViews->window(FullViewKind::Thing);
        EXPECT_EQ(reopened != nullptr, !closedFirst);
        if (reopened)
            EXPECT_EQ(reopened->objectView()->shownUUID(), QStringLiteral("thing-2"));
    }
}

// A sequence window open when the project last closed does not come back once
// its sequence holds no scene: no window opens and the story forgets it.
TEST(DetachedWindows, ASequenceWithoutScenesIsNotReopened)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(
        kMovie, QStringLiteral("Empty sequence"),
        QStringLiteral(
            "INSERT INTO tblBoardSequence (BoardSequenceUUID, BoardUUID, Title, OnBoardFlag, "
            "DeletedFlag) VALUES ('sequence-1', 'board-1', 'Chase', 1, 0);"
            "UPDATE tblSetting SET SettingValue = '1' WHERE SettingKey = 'QMKFullViewSequenceShowing';"
            "UPDATE tblSetting SET SettingValue = 'sequence-1' "
            "WHERE SettingKey = 'QMKLastFullViewSelectedBoardSequence';"));
    ASSERT_EQ(fileValue(file, QStringLiteral("SELECT SettingValue FROM tblSetting "
                                             "WHERE SettingKey = 'QMKFullViewSequenceShowing'")),
              QStringLiteral("1"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    fixture.settle();
    EXPECT_EQ(document->sections().fullViews->sequenceWindow(), nullptr);
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT SettingValue FROM tblSetting "
                                             "WHERE SettingKey = 'QMKFullViewSequenceShowing'")),
              QStringLiteral("0"));
}
