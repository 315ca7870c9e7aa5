/*
 * Lays out the beat sheet reports of one small project and compares the printed texts and their
 * positions with expected values. The tests construct BeatSheetProject, which fills the story,
 * then call layOut with a report kind and read the returned document through textsDownThePage and
 * textRect. Vertical positions run on from page to page in one coordinate, so with pages 792 high
 * the second page starts at 792. The three sheets share one style and its section records, so what
 * a section shows depends on the sheet configured last.
 */
#include "ReportFixture.h"
#include "ReportTexts.h"

#include "records/annotations/EntityNote.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/project/Setting.h"

#include <gtest/gtest.h>

namespace {

// One style of two sections, "Opening" on pages 1 to 1 and "Finale" on 50 to
// 110, and three beat sheets of it: "A" of 110 pages, "b" of 220 and the
// current "c" of 110, each with a beat per section.
struct BeatSheetProject : ReportFixture {
    QString sheetA, sheetB, sheetC;
    QString openingOfC;

    // The records are added from the style outwards, because the later ones store the UUIDs that
    // add returned for the earlier ones: sections and sheets need the style, and a beat needs both
    // a sheet and a section.
    BeatSheetProject()
    {
        const QString style = add<BeatSheetStyle>([](BeatSheetStyle &s) {
            s.setTitle(QStringLiteral("Style"));
            s.setDefaultPageCount(110);
        });
        const QString opening = addSection(style, QStringLiteral("Opening"), 1, 1, 1);
        const QString finale = addSection(style, QStringLiteral("Finale"), 50, 110, 2);
        sheetA = addSheet(style, QStringLiteral("A"), 110);
        sheetB = addSheet(style, QStringLiteral("b"), 220);
        sheetC = addSheet(style, QStringLiteral("c"), 110);
        for (const QString &sheet : {sheetA, sheetB, sheetC}) {
            const QString beat = addBeat(sheet, opening, QStringLiteral("Begin"));
            addBeat(sheet, finale, QStringLiteral("End"));
            // Only the opening beat of c is kept, as the owner of the note that one test attaches.
            if (sheet == sheetC)
                openingOfC = beat;
        }
        // This setting names c by its UUID as the selected sheet. The tests rely on it when they
        // expect c at the head of the report of all sheets and alone in the report of the current
        // one.
        add<Setting>([&](Setting &s) {
            s.setStoryUUID(story->uuid());
            s.setSettingKey(QStringLiteral("QMKLastSelectedBeatSheetUUID"));
            s.setSettingValue(sheetC);
        });
    }
    // The page range is given in the style's own pages. A sheet whose page count differs from the
    // style's 110 shows it scaled, as b does with 220.
    QString addSection(const QString &style, const QString &title, qint64 start, qint64 end,
                       qint64 order)
    {
        return add<BeatSheetSection>([&](BeatSheetSection &s) {
            s.setBeatSheetStyleUUID(style);
            s.setTitle(title);
            s.setStartingPageNumber(start);
            s.setEndingPageNumber(end);
            s.setSortOrder(order);
        });
    }
    QString addSheet(const QString &style, const QString &title, qint64 pages)
    {
        return add<BeatSheet>([&](BeatSheet &s) {
            s.setStoryUUID(story->uuid());
            s.setBeatSheetStyleUUID(style);
            s.setTitle(title);
            s.setPageCount(pages);
        });
    }
    QString addBeat(const QString &sheet, const QString &section, const QString &text)
    {
        return add<Beat>([&](Beat &b) {
            b.setBeatSheetUUID(sheet);
            b.setBeatSheetSectionUUID(section);
            b.setDescription(text);
        });
    }

};

// Collects copies of the items whose text equals the given one exactly. The result is empty when
// nothing matches, which is how a test shows that a note was left out.
std::vector<ReportItem> itemsWithText(const ReportDocument &report, const QString &text)
{
    std::vector<ReportItem> found;
    for (const ReportItem &item : report.items()) {
        if (item.text == text)
            found.push_back(item);
    }
    return found;
}

TEST(BeatSheetReport, AllSheetsCurrentFirstEachFromANewPage)
{
    BeatSheetProject project;
    const ReportDocument &report = project.layOut(ReportKind::BeatSheetAll);
    const QStringList texts = textsDownThePage(report);
    // Each sheet prints five texts, its title, two section headings and two beats, so three sheets
    // give 15 and the titles stand at 0, 5 and 10. The assertion ends the test before a shorter
    // list could be indexed.
    ASSERT_EQ(texts.size(), 15);
    EXPECT_EQ(texts[0], QStringLiteral("c"));
    EXPECT_EQ(texts[5], QStringLiteral("A"));
    EXPECT_EQ(texts[10], QStringLiteral("b"));
    EXPECT_EQ(report.pageCount(), 3);
    // The content top of pages 1 and 2 (header 74 without a current logline).
    EXPECT_EQ(textRect(report, QStringLiteral("A")).top(), 792 + 30 + 74);
    // Sheet b opens the third page: 2 × 792 + 30 + 74 = 1688.
    EXPECT_EQ(textRect(report, QStringLiteral("b")).top(), 2 * 792 + 30 + 74);

    // Each sheet's headings show its own pages: c and A alike, b twice as far.
    QStringList finales;
    // The prefix ends at the bracket because the page numbers after it differ from sheet to sheet.
    for (const QString &text : texts) {
        if (text.startsWith(QStringLiteral("Finale (")))
            finales << text;
    }
    ASSERT_EQ(finales.size(), 3);
    EXPECT_EQ(finales[0], finales[1]);
    EXPECT_NE(finales[0], finales[2]);
    EXPECT_TRUE(texts.contains(QStringLiteral("Opening (1)")));

    // A second run gives the same pages.
    const ReportDocument &again = project.layOut(ReportKind::BeatSheetAll);
    EXPECT_EQ(textsDownThePage(again), texts);
    EXPECT_EQ(again.pageCount(), 3);
}

// The window holds the current sheet configured; its style's shared section
// records must show its pages again after a run that configured the others.
TEST(BeatSheetReport, LeavesTheCurrentSheetConfigured)
{
    BeatSheetProject project;
    Retained<BeatSheet> current = records<BeatSheet>(*project.story).retainForUUID(project.sheetC);
    ASSERT_TRUE(current && current->configureBeatSheet());
    // Reads the section through the retained sheet on each call, so the second call sees whatever
    // the run left in the shared records. The result -1 means that no section is titled "Finale".
    auto finaleEnd = [&] {
        for (const auto &section : current->beatSheetSections()) {
            if (section->title() == QStringLiteral("Finale"))
                return section->adjustedEndingPageNumber();
        }
        return qint64(-1);
    };
    const qint64 before = finaleEnd();
    // Sheet b comes last in this run and has twice the pages, so its numbers left behind in the
    // shared sections would change the value compared below.
    project.layOut(ReportKind::BeatSheetAll);
    EXPECT_EQ(finaleEnd(), before);
}

TEST(BeatSheetReport, TheCurrentSheetWithItsNotes)
{
    BeatSheetProject project;
    project.add<EntityNote>([&](EntityNote &n) {
        // The note hangs on the beat's own UUID, not on that of its section or sheet.
        n.setEntityUUID(project.openingOfC);
        n.setNote(QStringLiteral("A note on the opening"));
    });
    const ReportDocument &plain = project.layOut(ReportKind::BeatSheetCurrent);
    // The title, two headings and two beats: with the option off, the note adds no text.
    EXPECT_EQ(textsDownThePage(plain).size(), 5);
    // The position is taken out as a number before the next layOut, so the comparison does not
    // depend on the earlier document.
    const float endWithout = float(textRect(plain, QStringLiteral("End")).top());

    ReportOptions withNotes;
    withNotes.beatSheetIncludeNotes = true;
    const ReportDocument &noted = project.layOut(ReportKind::BeatSheetCurrent, withNotes);
    const QStringList texts = textsDownThePage(noted);
    ASSERT_TRUE(texts.contains(QStringLiteral("A note on the opening")));
    EXPECT_EQ(textsDownThePage(noted).first(), QStringLiteral("c"));
    // The notes start 10 up inside the beat block, and 5 follow them.
    const QRectF beatText = textRect(noted, QStringLiteral("Begin"));
    EXPECT_GT(textRect(noted, QStringLiteral("End")).top(), endWithout);
    EXPECT_GT(textRect(noted, QStringLiteral("Notes")).top(), beatText.top());

    // The all-sheets switch decides for the report of all sheets.
    const ReportDocument &all = project.layOut(ReportKind::BeatSheetAll, withNotes);
    EXPECT_TRUE(itemsWithText(all, QStringLiteral("A note on the opening")).empty());
}

TEST(BeatSheetReport, ABeatWithoutNotesMovesTheNextUpFivePoints)
{
    BeatSheetProject project;
    // This project has no notes, so the difference measured here comes from the report kind and
    // its option, not from any note text.
    const ReportDocument &plain = project.layOut(ReportKind::BeatSheetWithoutNotes);
    const float without = float(textRect(plain, QStringLiteral("End")).top());
    ReportOptions withNotes;
    withNotes.beatSheetIncludeNotes = true;
    const ReportDocument &noted = project.layOut(ReportKind::BeatSheetCurrent, withNotes);
    EXPECT_EQ(float(textRect(noted, QStringLiteral("End")).top()), without - 5);
}

} // namespace
