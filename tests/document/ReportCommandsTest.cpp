/*
 * Triggers Print menu items through the application's own menus and checks the outcome: the paper
 * the dialog offers, the PDF that gets written, or the message shown when there is nothing to
 * print. The helpers of ReportPrinting choose an item and answer its modal dialog, and the PDF
 * helpers then read the file back as words and pages. Project files are prepared with SQL before
 * they are opened, so a document loads exactly the rows a test needs. Messages gathered by the
 * fixture are compared at the end, since a report can refuse with a message instead of a dialog.
 */
#include "DocumentFixture.h"
#include "PdfPages.h"
#include "ReportPrinting.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "platform/MenuItem.h"
#include "document/Document.h"
#include "document/ReportCommands.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr ProjectKind kMovie{1, 1};

class ReportCommandsTest : public ::testing::Test
{
protected:
    // The leading :: is needed: without it the name finds this one-argument member, which hides
    // the free function, and the call does not compile.
    QSizeF printAndCancel(MenuItem item) { return ::printAndCancel(fixture, item); }
    bool printToPdf(MenuItem item, const QString &path) { return ::printToPdf(fixture, item, path); }

    // GoogleTest builds a new object of this class for each test, so messages and files of one
    // test do not reach another.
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
    // Sizes are in points, 72 to the inch: 360 by 216 is a 5 by 3 inch card, 432 by 288 is 6 by 4.
    const Case cases[] = {
        {MenuItem::mnuPLoglines, {}},
        {MenuItem::mnuPCharactersList, {}},
        {MenuItem::mnuPBCurrentBeatSheet, {612, 792}},        // US Letter
        {MenuItem::mnuPSI3x5, {360, 216}},                    // the index card itself
        {MenuItem::mnuPSI4x6, {432, 288}},
        {MenuItem::mnuPSceneCardDetails, {}},
    };
    // The full sheet, margins included, in the same unit printAndCancel reads from the dialog's
    // printer, so the two compare directly.
    const QSizeF documentPaper =
        ReportCommands::documentPageLayout().fullRect(QPageLayout::Point).size();
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.item));
        const QSizeF paper = printAndCancel(c.item);
        // An empty size means that no print dialog came; the assertion then ends the test, leaving
        // the later items untried.
        ASSERT_FALSE(paper.isEmpty());
        // A default QSizeF is -1 by -1, which isEmpty() reports as empty, so {} in the table picks
        // the document's paper.
        const QSizeF expected = c.paper.isEmpty() ? documentPaper : c.paper;
        // Cards print in landscape: either orientation of the size is the paper.
        EXPECT_TRUE(paper == expected || paper == expected.transposed())
            << paper.width() << " x " << paper.height();
    }
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Every Print item printed from its dialog to a PDF file: pages with words
// that keep apart and inside the paper, each list page numbered.
TEST_F(ReportCommandsTest, EachReportPrintsFromItsDialog)
{
    Document *document = fixture.open(fixture.completedProjectFile(kMovie, u"Printed"_s));
    ASSERT_NE(document, nullptr);
    const struct {
        MenuItem item;
        bool numbered;      // list pages carry "Page n of count"
    } cases[] = {
        {MenuItem::mnuPLoglines, true},           {MenuItem::mnuPCharactersList, true},
        {MenuItem::mnuPLocationsList, true},      {MenuItem::mnuPThingsList, true},
        {MenuItem::mnuPRelationshipsList, true},  {MenuItem::mnuPCharacterBiographies, true},
        {MenuItem::mnuPLocationDetails, true},    {MenuItem::mnuPThingDetails, true},
        {MenuItem::mnuPRelationshipDetails, true}, {MenuItem::mnuPSetups, true},
        {MenuItem::mnuPPayoffs, true},            {MenuItem::mnuPNotesByType, true},
        {MenuItem::mnuPAttachmentsByType, true},  {MenuItem::mnuPBCurrentBeatSheet, true},
        {MenuItem::mnuPBAllBeatSheets, true},     {MenuItem::mnuPBCurrentBeatSheetWithoutNotes, true},
        {MenuItem::mnuPSA3x5, false},             {MenuItem::mnuPSABusiness, false},
        {MenuItem::mnuPSI3x5, false},             {MenuItem::mnuPSI4x6, false},
        {MenuItem::mnuPHoldingArea, true},        {MenuItem::mnuPSceneCardSummary, true},
        {MenuItem::mnuPSceneCardDetails, true},   {MenuItem::mnuPScript, false},
    };
    // Gives each item a file of its own, printed0.pdf to printed23.pdf, so the existence check
    // below cannot be met by an earlier item's output.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(MenuItems::outletName(c.item));
        const QString path = fixture.path(u"printed%1.pdf"_s.arg(n++));
        // True says only that a dialog came and was accepted, hence the separate check for the
        // file.
        ASSERT_TRUE(printToPdf(c.item, path));
        ASSERT_TRUE(QFile::exists(path));
        const PdfContents pdf = readPdf(path);
        ASSERT_GE(pdf.pageCount, 1);
        // With no words the checks below would have nothing to find wrong and would pass on a
        // blank print.
        ASSERT_FALSE(pdf.words.empty());
        EXPECT_EQ(wordsOffThePaper(pdf), QStringList());
        EXPECT_EQ(overlappingWords(pdf), QStringList());
        if (c.numbered) {
            EXPECT_EQ(wrongPageNumbers(pdf), QStringList());
        }
    }
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A Print switch whose setting row is missing: choosing it stores "Y" in a
// new row, and the check mark shows what the file holds.
TEST(ReportSwitchItems, AMissingSettingRowIsAddedAndTheMarkShowsWhatIsStored)
{
    DocumentFixture fixture;
    const QString master = fixture.path(u"master.qmkma"_s);
    ASSERT_TRUE(executeOnFile(master, "DELETE FROM tblMasterSetting WHERE SettingKey = "
                                      "'QMKSC3x5IncludeThings'"));
    // group_concat joins the live rows, so a duplicate shows: one row reads "Y", two would read
    // "Y,Y".
    const QString stored = u"SELECT group_concat(SettingValue) FROM tblMasterSetting"
                           u" WHERE SettingKey = 'QMKSC3x5IncludeThings' AND DeletedFlag = 0"_s;
    ASSERT_EQ(fileValue(master, stored), QString());
    QAction *item = fixture.app().menus().action(MenuItem::mnuPSI3x5IncludeThings);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(fileValue(master, stored), u"Y"_s);
    // The second choice has to change the live row: adding another beside it would read as two
    // values, not "N".
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(fileValue(master, stored), u"N"_s);
}

TEST_F(ReportCommandsTest, ABoardWithoutSceneCardsIsToldNotPrinted)
{
    Document *document = fixture.open(fixture.projectFile(kMovie, u"Empty"_s,
                                                          u"DELETE FROM tblBoardEntity"_s));
    ASSERT_NE(document, nullptr);
    // An empty size here means that neither attempt to answer found a print dialog.
    EXPECT_TRUE(printAndCancel(MenuItem::mnuPSceneCardSummary).isEmpty());
    EXPECT_EQ(fixture.messages,
              QStringList{u"No Scene Cards: The board shown holds no scene cards to print."_s});
}

// The print dialog offers the file the last report was printed to, not a
// new file named after the program each time.
TEST_F(ReportCommandsTest, ThePrintDialogOffersTheLastOutputFile)
{
    Document *document = fixture.open(fixture.completedProjectFile(kMovie, u"Again"_s));
    ASSERT_NE(document, nullptr);
    const QString path = fixture.path(u"kept.pdf"_s);
    // One report sets the file and a different one is opened below, so the remembered name has to
    // be shared between reports.
    ASSERT_TRUE(printToPdf(MenuItem::mnuPCharactersList, path));
    QString offered;
    // Runs twice, from the timer and directly; the run that finds no dialog returns early and
    // leaves the name already read.
    auto answer = [&offered] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            offered = name->text();
        dialog->reject();
    };
    // Queued before the trigger because a dialog that blocks inside trigger() can be answered only
    // from its own event loop.
    QTimer::singleShot(0, answer);
    fixture.app().menus().action(MenuItem::mnuPLocationsList)->trigger();
    QCoreApplication::processEvents();
    // Answers a dialog that trigger() left open, if the timer has not done so already.
    answer();
    QCoreApplication::processEvents();
    EXPECT_EQ(offered, path);
}

} // namespace

// Attachments by Type, printed from its dialog: a new attachment's text (the
// path it was attached from) prints as its file's name, no folder of the
// writer's disk; the entries of one type print by title, then, for one
// title, by the file's name.
TEST_F(ReportCommandsTest, AttachmentsByTypePrintFileNamesInTitleOrder)
{
    const QString file = fixture.completedProjectFile(kMovie, u"Attached"_s);
    // The rows go in as zulu, alpha, Almanac with the same sort order, the reverse of the expected
    // print, so insertion order cannot pass for sorting. One path uses backslashes, so both
    // separators have to be cut.
    ASSERT_TRUE(executeOnFile(file, R"SQL(
DELETE FROM tblAttachment;
INSERT INTO tblAttachment (AttachmentUUID, StoryUUID, AttachmentTypeUUID, Title, Description,
                           ObjectType, FileName, FixedLayoutSortOrder, DeletedFlag)
  SELECT uuid, (SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1),
         (SELECT AttachmentTypeUUID FROM tblAttachmentType WHERE DeletedFlag = 0
          ORDER BY SortOrder LIMIT 1), title, description, 2, name, 1, 0
  FROM (SELECT 'a1' AS uuid, 'Clipping' AS title, '/home/wren/secret/zulu.txt' AS description,
               '/home/wren/secret/zulu.txt' AS name
        UNION ALL SELECT 'a2', 'Clipping', 'C:\Users\wren\Desktop\alpha.txt',
                         'C:\Users\wren\Desktop\alpha.txt'
        UNION ALL SELECT 'a3', 'Almanac', 'the town''s tides', '/home/wren/tides.txt');
)SQL"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    const QString path = fixture.path(u"attachments.pdf"_s);
    ASSERT_TRUE(printToPdf(MenuItem::mnuPAttachmentsByType, path));
    const PdfContents pdf = readPdf(path);
    ASSERT_GE(pdf.pageCount, 1);
    const QString text = pdf.pageText(0);
    EXPECT_FALSE(text.contains(u"wren"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"secret"_s)) << text.toStdString();
    const qsizetype almanac = text.indexOf(u"Almanac"_s);
    const qsizetype tides = text.indexOf(u"tides"_s);
    const qsizetype alpha = text.indexOf(u"alpha.txt"_s);
    const qsizetype zulu = text.indexOf(u"zulu.txt"_s);
    // Must come before the comparisons: a missing word gives -1, which is less than any found
    // position and would pass as printed first.
    for (const qsizetype at : {almanac, tides, alpha, zulu})
        ASSERT_GE(at, 0) << text.toStdString();
    // By file name alone alpha.txt would precede tides.txt, so Almanac coming first shows that the
    // title decides.
    EXPECT_LT(almanac, alpha) << text.toStdString();
    // Both are titled Clipping, so only the file name can put alpha.txt ahead.
    EXPECT_LT(alpha, zulu) << text.toStdString();
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();
}
