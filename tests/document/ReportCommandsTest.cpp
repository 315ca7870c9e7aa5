#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "document/ReportCommands.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr ProjectKind kMovie{1, 1};

class ReportCommandsTest : public ::testing::Test
{
protected:
    // Chooses the Print menu item and answers the print dialog it shows with
    // Cancel; gives the dialog's paper in points, or an empty size when no
    // dialog came.
    QSizeF printAndCancel(MenuItem item)
    {
        QSizeF paper;
        auto answer = [&paper] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            paper = dialog->printer()->pageLayout().fullRect(QPageLayout::Point).size();
            dialog->reject();
        };
        // The loglines report waits in its dialog; the others return with it open.
        QTimer::singleShot(0, answer);
        fixture.app().menus().action(item)->trigger();
        QCoreApplication::processEvents();
        answer();
        QCoreApplication::processEvents();
        return paper;
    }

    DocumentFixture fixture;
};

TEST_F(ReportCommandsTest, EachReportShowsThePrintDialogOnItsPaper)
{
    Document *document = fixture.open(fixture.completedProjectFile(kMovie, u"Reports"_s));
    ASSERT_NE(document, nullptr);

    struct Case {
        MenuItem item;
        QSizeF paper;     // empty: the document's paper
    };
    const Case cases[] = {
        {MenuItem::mnuPLoglines, {}},
        {MenuItem::mnuPCharactersList, {}},
        {MenuItem::mnuPBCurrentBeatSheet, {612, 792}},        // US Letter
        {MenuItem::mnuPSI3x5, {360, 216}},                    // the index card itself
        {MenuItem::mnuPSI4x6, {432, 288}},
        {MenuItem::mnuPSceneCardDetails, {}},
    };
    const QSizeF documentPaper =
        ReportCommands::documentPageLayout().fullRect(QPageLayout::Point).size();
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.item));
        const QSizeF paper = printAndCancel(c.item);
        ASSERT_FALSE(paper.isEmpty());
        const QSizeF expected = c.paper.isEmpty() ? documentPaper : c.paper;
        // Cards print in landscape: either orientation of the size is the paper.
        EXPECT_TRUE(paper == expected || paper == expected.transposed())
            << paper.width() << " x " << paper.height();
    }
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ReportCommandsTest, ABoardWithoutSceneCardsIsToldNotPrinted)
{
    Document *document = fixture.open(fixture.projectFile(kMovie, u"Empty"_s,
                                                          u"DELETE FROM tblBoardEntity"_s));
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(printAndCancel(MenuItem::mnuPSceneCardSummary).isEmpty());
    EXPECT_EQ(fixture.messages,
              QStringList{u"No Scene Cards: The board shown holds no scene cards to print."_s});
}

} // namespace
