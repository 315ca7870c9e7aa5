#include "DocumentFixture.h"

#include "document/Document.h"
#include "document/guide/DocumentGuide.h"
#include "document/DocumentController.h"
#include "document/guide/InfoWindows.h"
#include "document/guide/infoViewController.h"
#include "document/guide/infoWindowController.h"
#include "platform/StringTable.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kSingleStory{1, 1};

} // namespace

TEST(InfoWindows, OneWindowPerIdentifierTitledFromTheStringTable)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.completedProjectFile(kSingleStory, QStringLiteral("Advice")));
    ASSERT_NE(document, nullptr);
    const InfoWindows &windows = document->guide().infoWindows();

    // The pane's advice button asks the document; asked twice, one window.
    QPushButton *advice = document->sections().titlePaneSection->pane()->cmdAdviceTitle();
    advice->click();
    infoWindowController *title = windows.window(QStringLiteral("IBADVICESTORYTITLE"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->windowTitle(),
              QStringLiteral("Advice From the Quill! - ") + localizedString(QStringLiteral("IBADVICESTORYTITLETITLE")));
    EXPECT_EQ(title->contentViewController()->lblDescription()->text(),
              localizedString(QStringLiteral("IBADVICESTORYTITLE")));
    advice->click();
    EXPECT_EQ(windows.count(), 1u);
    EXPECT_EQ(windows.window(QStringLiteral("IBADVICESTORYTITLE")), title);

    // A key the table lacks reads as the key.
    document->guide().showInfo(QStringLiteral("IBNOSUCHADVICE"));
    infoWindowController *missing = windows.window(QStringLiteral("IBNOSUCHADVICE"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(windows.count(), 2u);
    EXPECT_EQ(missing->contentViewController()->lblTitle()->text(), QStringLiteral("IBNOSUCHADVICETITLE"));
    EXPECT_EQ(missing->contentViewController()->lblDescription()->text(), QStringLiteral("IBNOSUCHADVICE"));
    EXPECT_EQ(missing->windowTitle(), QStringLiteral("Advice From the Quill! - IBNOSUCHADVICETITLE"));
    StringTable::takeMissedKeys();      // the key without a text is the point of this case
    // Out of sight (still open) before the window check looks at it again, as
    // the next project window takes its time to slide its panel in.
    missing->hide();

    // The close button goes through the document; asking again opens a new window.
    QPointer<infoWindowController> closed = title;
    title->close();
    EXPECT_FALSE(closed->isVisible());
    EXPECT_EQ(windows.window(QStringLiteral("IBADVICESTORYTITLE")), nullptr);
    EXPECT_EQ(windows.count(), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    advice->click();
    infoWindowController *again = windows.window(QStringLiteral("IBADVICESTORYTITLE"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());

    // Another project window keeps its own set.
    Document *other = fixture.open(fixture.completedProjectFile(kSingleStory, QStringLiteral("Other")));
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, document);
    other->guide().showInfo(QStringLiteral("IBADVICESTORYTITLE"));
    EXPECT_EQ(other->guide().infoWindows().count(), 1u);
    EXPECT_NE(other->guide().infoWindows().window(QStringLiteral("IBADVICESTORYTITLE")), again);
    EXPECT_EQ(windows.count(), 2u);

    // The document closes what its close asks; an identifier not open changes nothing.
    document->guide().infoWindowWantsToClose(QStringLiteral("IBNOTOPEN"));
    EXPECT_EQ(windows.count(), 2u);
    document->guide().infoWindowWantsToClose(QStringLiteral("IBNOSUCHADVICE"));
    EXPECT_EQ(windows.count(), 1u);
}
