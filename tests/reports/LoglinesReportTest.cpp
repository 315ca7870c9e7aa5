/*
 * Lays out the logline report and checks it at three points: the laid-out items, a PDF written by
 * the fixture, and a PDF printed through a QPrinter. Each test fills a fresh project, runs the
 * report and compares texts and rectangles with expected values. The PDF tests read the file back
 * as words with boxes and hold them against the layout of the same run, so both sides must agree
 * in points from the page's top left.
 */
#include "ReportFixture.h"

#include "records/project/Logline.h"

#include <QPrinter>

#include <gtest/gtest.h>

namespace {

struct LoglinesProject : ReportFixture {
    // The flag decides where the text ends up: the current logline is expected in the header, the
    // others in the content. Tests leave it off for the rows they want to see listed.
    QString addLogline(const QString &text, bool current = false)
    {
        return add<Logline>([&](Logline &l) {
            l.setStoryUUID(story->uuid());
            l.setLogline(text);
            l.setCurrentLoglineFlag(current ? 1 : 0);
        });
    }
};

TEST(LoglinesReport, PrintsTheOtherLoglinesInOrder)
{
    LoglinesProject project;
    project.addLogline(QStringLiteral("The current one"), true);
    // Inserted out of order, so that the expected list can't come from insertion order. The null
    // text added last is expected first, as "(blank)".
    project.addLogline(QStringLiteral("b second"));
    project.addLogline(QStringLiteral("A first"));
    project.addLogline(QStringLiteral("c third"));
    project.addLogline(QString());
    const ReportDocument &report = project.layOut(ReportKind::Loglines);

    EXPECT_EQ(contentTexts(report),
              QStringList({QStringLiteral("(blank)"), QStringLiteral("A first"),
                           QStringLiteral("b second"), QStringLiteral("c third")}));
    // The header carries the current logline: 64 + one line of 12 + 10.
    ASSERT_TRUE(report.header());
    EXPECT_EQ(report.header()->logline, QStringLiteral("The current one"));
    // The 86-point header starts 30 points down, so the first row is expected at 116 and the next,
    // 17 lower, at 133.
    const float top = 30 + 86;
    EXPECT_EQ(textRect(report, QStringLiteral("(blank)")).top(), top);
    EXPECT_EQ(textRect(report, QStringLiteral("A first")).top(), top + 17);
    int rules = 0;
    for (const ReportItem &item : report.items())
        rules += item.kind == ReportItem::Kind::Rule;
    EXPECT_EQ(rules, 4);
    EXPECT_EQ(report.pageCount(), 1);
}

TEST(LoglinesReport, OnlyTheCurrentLoglineGivesOneHeaderPage)
{
    LoglinesProject project;
    project.addLogline(QStringLiteral("The current one"), true);
    const ReportDocument &report = project.layOut(ReportKind::Loglines);
    // The current logline isn't repeated among the rows, yet a report without rows still has its
    // one page.
    EXPECT_TRUE(contentTexts(report).isEmpty());
    EXPECT_EQ(report.pageCount(), 1);
}

TEST(LoglinesReport, PdfShowsThePagesAsLaidOut)
{
    LoglinesProject project;
    project.addLogline(QStringLiteral("Current logline"), true);
    // Enough loglines for a second page.
    for (int i = 0; i < 60; ++i)
        project.addLogline(QStringLiteral("Logline number %1").arg(i, 2, 10, QChar(u'0')));
    const QString path = project.writePdf(ReportKind::Loglines, QStringLiteral("loglines.pdf"));
    // This document belongs to the run that wrote the first PDF. It is read only before the second
    // writePdf call below.
    const ReportDocument &report = project.lastRun->document();
    ASSERT_GE(report.pageCount(), 2);

    const PdfContents pdf = readPdf(path);
    ASSERT_EQ(pdf.pageCount, report.pageCount());
    for (const QSizeF &size : pdf.pageSizes)
        EXPECT_EQ(size, QSizeF(612, 792));
    // Every page has its header and its page number.
    for (int page = 0; page < pdf.pageCount; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pdf.pageText(page).contains(QStringLiteral("Loglines")));
        EXPECT_TRUE(pdf.pageText(page).contains(
            QStringLiteral("Page %1 of %2").arg(page + 1).arg(pdf.pageCount)));
        EXPECT_TRUE(pdf.pageText(page).contains(QStringLiteral("Current logline")));
    }
    // The first logline's words where the layout put them.
    const QRectF first = textRect(report, QStringLiteral("Logline number 00"));
    const PdfWord *word = pdf.find(QStringLiteral("00"), 0);
    // Positions are compared through the row's first word, whose left edge is the row's own; "00"
    // only has to be present.
    const PdfWord *start = pdf.find(QStringLiteral("Logline"), 0);
    ASSERT_TRUE(word && start);
    EXPECT_NEAR(start->box.left(), first.left(), 1.0);
    EXPECT_NEAR(start->box.top(), first.top(), 1.0);
    // No text outside its page.
    for (const PdfWord &w : pdf.words) {
        EXPECT_GE(w.box.top(), 0);
        EXPECT_LE(w.box.bottom(), 792);
        EXPECT_GE(w.box.left(), 0);
        EXPECT_LE(w.box.right(), 612);
    }
    // The same text in a second run.
    const QString again = project.writePdf(ReportKind::Loglines, QStringLiteral("again.pdf"));
    // The runs are compared by page text, not by the files' bytes.
    const PdfContents second = readPdf(again);
    ASSERT_EQ(second.pageCount, pdf.pageCount);
    for (int page = 0; page < pdf.pageCount; ++page)
        EXPECT_EQ(second.pageText(page), pdf.pageText(page));
}

} // namespace

namespace {

// The print dialog's path: the run printed on a printer in PDF mode at its
// own resolution.
TEST(LoglinesReport, PrintsThroughAPrinterInPdfMode)
{
    LoglinesProject project;
    project.addLogline(QStringLiteral("Current logline"), true);
    project.addLogline(QStringLiteral("Another logline"));
    ReportRun run(*project.story, *project.story, ReportKind::Loglines, ReportFixture::letter());
    ASSERT_TRUE(run.build());
    // High resolution means 1200 dots per inch for PDF output, so one point is about 16.7 device
    // units. The one-point tolerance below holds only if printing scales the layout by that.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = project.folder.path(QStringLiteral("printed.pdf"));
    // Format and file name must be set before print() starts painting, as an active printer
    // doesn't accept changes to them.
    printer.setOutputFileName(path);
    ASSERT_TRUE(run.print(printer));

    const PdfContents pdf = readPdf(path);
    ASSERT_EQ(pdf.pageCount, 1);
    EXPECT_EQ(pdf.pageSizes[0], QSizeF(612, 792));
    const QRectF laidOut = textRect(run.document(), QStringLiteral("Another logline"));
    const PdfWord *word = pdf.find(QStringLiteral("Another"));
    ASSERT_TRUE(word);
    EXPECT_NEAR(word->box.left(), laidOut.left(), 1.0);
    EXPECT_NEAR(word->box.top(), laidOut.top(), 1.0);
}

} // namespace
