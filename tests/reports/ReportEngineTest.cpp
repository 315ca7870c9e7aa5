/*
 * Checks the layout engine of the reports from the bottom up: cutting a text, the page header, the
 * page count, then text blocks, cells and beat blocks that build on these. Heights come from a
 * fake measurer with fixed character and line sizes, so each expected rectangle can be worked out
 * by hand; the last test compares the Qt measurer with itself. Positions lie on one continuous
 * strip where page n, counted from 0, starts at n * 792. Content that moves to the second page
 * therefore starts at 792 + 94 = 886, a number that recurs below. Each test builds its own
 * document, so their order does not matter.
 */
#include "FakeTextMeasurer.h"
#include "ReportTexts.h"

#include "reports/PageHeader.h"
#include "reports/QtTextMeasurer.h"
#include "reports/ReportDocument.h"
#include "reports/ReportFonts.h"
#include "reports/TextBlock.h"
#include "reports/TextSplitting.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

const QSizeF kLetter(612, 792);

// Size 10: characters 6 points wide, lines 12 tall.
QFont font10()
{
    return ReportFonts::system(10);
}

// The report record as a page header without logline leaves it: content from
// 94 to 752 on every page of 792.
ReportInfo headerlessInfo()
{
    // The heights are set by hand instead of through setUpPageHeader, so a fault in the header
    // code cannot fail the block tests. The content top 94 is 30 + 64; the bottom 752 is 792 less
    // the footer's 20 and another 20.
    ReportInfo info;
    info.includeLoglineInHeader = false;
    info.reportHeaderHeight = 64;
    info.reportFooterHeight = 20;
    return info;
}

// Returns copies in the order the items were added, which need not be the order on the pages: a
// block adds its continuation before its first part. Rules and empty texts are dropped, so tests
// that need those read items() directly.
std::vector<ReportItem> textItems(const ReportDocument &document)
{
    std::vector<ReportItem> texts;
    for (const ReportItem &item : document.items()) {
        if (item.kind == ReportItem::Kind::Text && !item.text.isEmpty())
            texts.push_back(item);
    }
    return texts;
}

// Joins in the order of the items, not of the pages, so comparing the result with a source text
// that spans pages works when the text repeats one character; a varied text would have to be
// sorted by position first.
QString joinedText(const ReportDocument &document)
{
    QString all;
    for (const ReportItem &item : textItems(document))
        all += item.text;
    return all;
}

// The expected length counts UTF-16 units from the start of the text; it is the position of the
// cut, with the character at that index opening the remainder.
struct SplitCase {
    const char *name;
    QString text;
    float height;
    float width;
    qsizetype length;
};

// A space stays with the part before the cut: "abcde fghi " is exactly 11 characters. A bracket
// goes to the part after it: of "abcd efg(hi" the first 8 stay, which is a later break than the
// space at 5. A word without a break is cut where the box is full, 2 lines * 11 = 22. A positive
// height below one line still yields one grapheme, so a caller that cuts repeatedly always moves
// forward, while a height of 0 or less yields nothing.
TEST(TextSplitting, CutsAtTheLastBreakThatFits)
{
    const FakeTextMeasurer measurer;
    // 66 points hold 11 characters of size 10 on a line.
    const SplitCase cases[] = {
        {"words of 5, 4 and 5 letters", QStringLiteral("abcde fghi jklmn"), 12, 66, 11},
        {"before an opening bracket", QStringLiteral("abcd efg(hij) kl"), 12, 66, 8},
        {"before a line feed", QStringLiteral("abcdefg\nhij klm"), 12, 66, 7},
        {"the whole text when it fits", QStringLiteral("abc def"), 12, 66, 7},
        {"nothing for a height of 0", QStringLiteral("abcde fghi jklmn"), 0, 66, 0},
        {"nothing for a negative height", QStringLiteral("abcde fghi jklmn"), -5, 66, 0},
        {"one long word: the fitting prefix", QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 24, 66,
         22},
        {"one long word taller than one grapheme fits", QStringLiteral("abcdefghijkl"), 5, 66, 1},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextSplitting::splitLength(measurer, c.text, c.height, c.width, font10(), 0),
                  c.length);
    }
}

TEST(TextSplitting, NeverCutsInsideASurrogatePair)
{
    const FakeTextMeasurer measurer;
    QString emoji;
    for (int i = 0; i < 20; ++i)
        emoji += QString::fromUtf8("\xF0\x9F\x98\x80");         // two UTF-16 units each
    // 33 points hold 5 units: the cut must fall after two whole pairs.
    const qsizetype cut = TextSplitting::splitLength(measurer, emoji, 12, 33, font10(), 0);
    // A cut at 5, the number of units that fit, would leave half of the third pair on each side,
    // and neither half is a valid character.
    EXPECT_EQ(cut, 4);
}

// Line feeds at the cut are dropped because the cut already ends the line; kept, they would open
// the next part with blank lines. The second case shows that removal stops at the first other
// character: the line feed after the brackets stays.
TEST(TextSplitting, TheRemainderLosesLeadingLineFeedsOnly)
{
    EXPECT_EQ(TextSplitting::remainderAfterCut(QStringLiteral("ab\n\n(c"), 2),
              QStringLiteral("(c"));
    EXPECT_EQ(TextSplitting::remainderAfterCut(QStringLiteral("ab((\nc"), 2),
              QStringLiteral("((\nc"));
}

// The heights add up as 64 without a logline, 64 + 10 = 74 with an absent one, and 74 + 2 * 12 =
// 98 with two lines. The first case also passes a logline while the switch is off, which must not
// add to the height.
TEST(PageHeader, HeightDependsOnTheLogline)
{
    const FakeTextMeasurer measurer;
    struct HeaderCase {
        const char *name;
        bool includeLogline;
        std::optional<QString> logline;
        qint64 height;
    };
    // 552 points hold 92 characters of size 10: 100 characters take two lines of 12.
    const HeaderCase cases[] = {
        {"without logline", false, QStringLiteral("ignored"), 64},
        {"no current logline", true, std::nullopt, 74},
        {"two lines of logline", true, QString(100, u'x'), 98},
    };
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        ReportDocument document(kLetter);
        ReportInfo info;
        info.includeLoglineInHeader = c.includeLogline;
        PageHeaderTexts texts;
        texts.currentLogline = c.logline;
        setUpPageHeader(document, measurer, info, texts);
        // setUpPageHeader writes both heights into the info it is given, and the blocks placed
        // later take their content band from there. The footer stays at 20 whatever the logline
        // does.
        EXPECT_EQ(info.reportHeaderHeight, c.height);
        EXPECT_EQ(info.reportFooterHeight, 20);
    }
}

TEST(PageHeader, EachPageHasItsOwnHeaderAndNumber)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    ReportInfo info;
    info.includeLoglineInHeader = false;
    info.reportTitle = QStringLiteral("Report");
    PageHeaderTexts texts;
    texts.projectTitle = QStringLiteral("Project");
    texts.dateText = QStringLiteral("01/02/2026");
    setUpPageHeader(document, measurer, info, texts);
    // The count is set after the header, yet the items below read "of 3": the page text is made
    // when headerItems is called, so the header can be set up before the layout knows its length.
    document.setPageCount(3);

    EXPECT_EQ(document.pageRect(0), QRectF(0, 0, 612, 792));
    EXPECT_EQ(document.pageRect(1).top(), 792);
    EXPECT_EQ(document.pageRect(2).top(), 1584);
    EXPECT_EQ(document.pageIndexOf(800), 1);

    const auto items = document.headerItems(2);
    // A text that is not found gives an empty rectangle, which differs from each expected one, so
    // a missing item fails the comparison instead of passing unnoticed.
    auto find = [&](const QString &text) {
        for (const ReportItem &item : items) {
            if (item.text == text)
                return item.rect;
        }
        return QRectF();
    };
    // Page index 2 starts at 1584, so the number stands 754 below the page top, 2 under the
    // content bottom of 752.
    EXPECT_EQ(find(QStringLiteral("Page 3 of 3")), QRectF(30, 2338, 552, 18));
    // The title stands between the logo and the date, 114 points in from each margin.
    EXPECT_EQ(find(QStringLiteral("Project")), QRectF(144, 1614, 324, 20));
    // The date's place is measured from the left margin.
    EXPECT_EQ(find(QStringLiteral("Date:")), QRectF(612 - 30 - 110, 1614 + 25, 40, 20));
    // The rule 91 below the page top; no second rule without logline.
    int rules = 0;
    for (const ReportItem &item : items) {
        if (item.kind == ReportItem::Kind::Rule) {
            ++rules;
            EXPECT_EQ(item.rect.top(), 1584 + 91);
        }
    }
    EXPECT_EQ(rules, 1);
}

TEST(PageCount, HasNoTrailingEmptyPage)
{
    ReportDocument document(kLetter);
    // A bottom exactly on a page edge still belongs to the page above: 792 gives 1 page and 793
    // gives 2. An empty document with bottom 0 keeps one page.
    const std::pair<float, qint64> cases[] = {{0, 1}, {94, 1}, {792, 1}, {793, 2}, {1584, 2}};
    for (const auto &[bottom, pages] : cases) {
        SCOPED_TRACE(bottom);
        document.setPageCountForContentBottom(bottom);
        EXPECT_EQ(document.pageCount(), pages);
    }
}

TEST(TextBlock, FitsWithItsRuleAndGap)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    const ReportInfo info = headerlessInfo();
    // An empty text takes one line, plus 5 with a rule.
    const QRectF empty = placeTextBlock(document, measurer, info, QString(), font10(), 100, true);
    EXPECT_EQ(empty, QRectF(0, 100, 612, 17));
    const QRectF bare = placeTextBlock(document, measurer, info, QString(), font10(), 200, false);
    EXPECT_EQ(bare.height(), 12);

    // Text indented by the left indent; the rule at the bottom, from margin to margin.
    const ReportItem &text = document.items()[0];
    // Read from items() because textItems leaves out empty texts. The width 537 is 612 less 45 on
    // the left and 30 on the right.
    EXPECT_EQ(text.rect, QRectF(45, 100, 537, 12));
    const ReportItem &rule = document.items()[1];
    EXPECT_EQ(rule.kind, ReportItem::Kind::Rule);
    EXPECT_EQ(rule.rect, QRectF(30, 117, 552, 0));
}

// 738 + 12 = 750 fits above 752, but 5 more for the rule would reach 755. The block then gives up
// its rule and stays, rather than moving to the next page for it, and its frame shrinks to the 12
// of the text.
TEST(TextBlock, DropsTheRuleThatAloneDoesNotFit)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    const QRectF frame = placeTextBlock(document, measurer, headerlessInfo(),
                                        QStringLiteral("one"), font10(), 738, true);
    EXPECT_EQ(frame, QRectF(0, 738, 612, 12));
    for (const ReportItem &item : document.items())
        EXPECT_NE(item.kind, ReportItem::Kind::Rule);
}

TEST(TextBlock, FlowsOntoTheNextPageBelowItsHeader)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    // Size 8: lines of 10; three lines of 30 points in 537 (111 characters a line).
    const QFont font = ReportFonts::system(8);
    const QString text = QString(100, u'a') + u' ' + QString(100, u'b') + u' ' + QString(100, u'c');
    // Guards the arithmetic below: if the text no longer took three lines, the expected split of
    // one line here and two on the next page would mean nothing. From 740 there are 12 points
    // left, enough for one line of 10.
    ASSERT_EQ(measurer.heightForText(text, 537, font, 0), 30);
    const QRectF frame = placeTextBlock(document, measurer, headerlessInfo(), text, font, 740,
                                        false);

    const auto texts = textItems(document);
    ASSERT_EQ(texts.size(), 2u);
    // The continuation first (added while laying out), then the first part.
    EXPECT_EQ(texts[0].rect, QRectF(45, 886, 537, 20));
    EXPECT_EQ(texts[1].rect.top(), 740);
    EXPECT_EQ(texts[1].text, QString(100, u'a') + u' ');
    EXPECT_EQ(frame.top(), 740);
    EXPECT_EQ(frame.bottom(), 906);             // 146 inside the block, then the 20 points
}

// The space asked for depends on minLineSpace and not on the text, which has a single line in both
// calls. From 722, three lines would end at 758, past 752, so the block moves; two end at 746, so
// it stays.
TEST(TextBlock, KeepsMinimumLinesTogether)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    ReportInfo info = headerlessInfo();
    info.minLineSpace = 3;                      // 36 points needed, 30 left
    const QRectF moved = placeTextBlock(document, measurer, info, QStringLiteral("name"),
                                        font10(), 722, false);
    EXPECT_EQ(moved.top(), 886);
    info.minLineSpace = 2;                      // 24 points needed: stays
    const QRectF stays = placeTextBlock(document, measurer, info, QStringLiteral("name"),
                                        font10(), 722, false);
    EXPECT_EQ(stays.top(), 722);
}

// From 745 only 7 points are left, less than a line of 12. The text must arrive on the next page
// unsplit, with no empty first part left behind and its opening bracket kept, and the rule goes
// with it.
TEST(TextBlock, MovesWholeWhenNotOneLineFits)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    const QRectF frame = placeTextBlock(document, measurer, headerlessInfo(),
                                        QStringLiteral("(starts with a bracket)"), font10(), 745,
                                        true);
    const auto texts = textItems(document);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect.top(), 886);
    EXPECT_EQ(texts[0].text, QStringLiteral("(starts with a bracket)"));
    EXPECT_EQ(frame.bottom(), 886 + 12 + 5);
}

TEST(TextBlock, AnUnbreakableTextFlowsOverPagesAndEnds)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    // 89 characters a line, 54 lines a page: 10,000 characters without a break
    // fill three pages.
    const QString text(10000, u'w');
    // Each full page takes 54 * 89 = 4806 characters, so two pages hold 9612 and the remaining 388
    // need 5 lines on the third. The block starts at the content top, 94, so the first page is
    // full too.
    const QRectF frame = placeTextBlock(document, measurer, headerlessInfo(), text, font10(), 94,
                                        false);
    EXPECT_EQ(joinedText(document), text);
    EXPECT_GT(frame.bottom(), 2 * 792);
    EXPECT_LT(frame.bottom(), 3 * 792);
    for (const ReportItem &item : textItems(document)) {
        const qint64 page = document.pageIndexOf(float(item.rect.top()));
        // Each part must end at or above the content bottom of the page it starts on, 40 points
        // above the page's lower edge.
        EXPECT_LE(item.rect.bottom(), double(page + 1) * 792 - 40);
    }
}

TEST(TextBlock, AColourReachesTheContinuations)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    // 161 characters wrap to two lines, 24 points, while 730 leaves 22, so the block has to split
    // and a continuation exists to check.
    const QString text = QString(80, u'a') + u' ' + QString(80, u'b');
    placeTextBlock(document, measurer, headerlessInfo(), text, font10(), 730, false,
                   QColor(Qt::red));
    const auto texts = textItems(document);
    ASSERT_EQ(texts.size(), 2u);
    for (const ReportItem &item : texts)
        EXPECT_EQ(item.color, QColor(Qt::red));
}

TEST(TextCell, DrawsItsRuleTwoAboveItsBottom)
{
    ReportDocument document(kLetter);
    placeTextCell(document, QRectF(10, 100, 200, 30), QStringLiteral("cell"), font10(),
                  Qt::black, 0, true);
    ASSERT_EQ(document.items().size(), 2u);
    EXPECT_EQ(document.items()[1].rect, QRectF(10, 128, 200, 0));
}

} // namespace

namespace {

// The heading row takes 16 points and the remaining 26 are reserved even though the description is
// empty, which keeps short beats equally tall.
TEST(BeatBlock, TakesAtLeast42Points)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    const QRectF frame = placeBeatBlock(document, measurer, headerlessInfo(),
                                        QStringLiteral("Opening (1)"), QString(), 100);
    EXPECT_EQ(frame, QRectF(0, 100, 612, 42));
    EXPECT_EQ(textRect(document, QStringLiteral("Opening (1)")), QRectF(30, 100, 552, 16));
}

TEST(BeatBlock, MovesTheDescriptionWhenLittleIsLeft)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    // 40 points above the content bottom: 14 available, too little for a line
    // of the description, so the heading starts the next page with it.
    const QString description = QStringLiteral("(A beat that begins with a bracket)");
    const QRectF frame = placeBeatBlock(document, measurer, headerlessInfo(),
                                        QStringLiteral("Heading"), description, 712);
    // The description sits directly under the 16-point heading row, 886 + 16 = 902, and takes the
    // 26 points that fill the block up to its least height of 42.
    const QRectF continuation = textRect(document, description);
    EXPECT_EQ(continuation, QRectF(30, 902, 552, 26));
    EXPECT_EQ(frame.bottom(), 902 + 26);
    EXPECT_EQ(textRect(document, QStringLiteral("Heading")).top(), 886);
}

TEST(BeatBlock, CutsALongDescriptionAcrossPages)
{
    const FakeTextMeasurer measurer;
    ReportDocument document(kLetter);
    // 18 words a line; 8 lines of description from 640: 86 left after the
    // heading row and the gap, so 7 lines stay and one continues.
    QStringList words;
    // Eighteen words with their spaces make 90 characters, and the width of 552 holds 92, so a
    // nineteenth word wraps.
    for (int i = 0; i < 8 * 18; ++i)
        words << QStringLiteral("word");
    const QString description = words.join(u' ');
    const QRectF frame = placeBeatBlock(document, measurer, headerlessInfo(),
                                        QStringLiteral("Heading"), description, 640);
    auto texts = textItems(document);
    // Sorting by top gives heading, first part, continuation, whatever order the layout added them
    // in; the indices below rely on it.
    std::stable_sort(texts.begin(), texts.end(), [](const ReportItem &a, const ReportItem &b) {
        return a.rect.top() < b.rect.top();
    });
    ASSERT_EQ(texts.size(), 3u);
    // The two parts joined give back the whole description, so the cut loses no word and no space.
    EXPECT_EQ(texts[1].text + texts[2].text, description);
    EXPECT_EQ(texts[2].rect.top(), 886);
    EXPECT_EQ(frame.bottom(), 886 + 12 + 10);
}

} // namespace

// The Qt measurer keeps its measures: each answer equals that of a measurer
// that measures the text for the first time, whichever single setting differs
// from a measure it already holds.
TEST(QtTextMeasurer, AKeptMeasureAnswersOnlyTheSameMeasure)
{
    const QString text = QStringLiteral("a text long enough to wrap onto several lines when the "
                                        "box is narrow, and onto one when it is wide");
    struct Measure {
        const char *name;
        QString text;
        float width;
        QFont font;
        quint64 alignment;
        float lineSpacing;
        float firstLineIndent;
    };
    const Measure base{"base", text, 120, ReportFonts::system(10), ReportAlignment::Left, 0, 0};
    // Copies the base and alters the copy, so each case differs from it in the settings its lambda
    // touches and nothing else.
    auto changed = [&](const char *name, auto change) {
        Measure measure = base;
        measure.name = name;
        change(measure);
        return measure;
    };
    // The base comes back at the end to ask for a measure already held, after the others have been
    // added.
    const Measure measures[] = {
        base,
        changed("wider", [](Measure &m) { m.width = 600; }),
        changed("larger font", [](Measure &m) { m.font = ReportFonts::system(20); }),
        changed("one line", [](Measure &m) { m.alignment = ReportAlignment::Center; }),
        changed("line spacing", [](Measure &m) { m.lineSpacing = 6; }),
        changed("first-line indent", [](Measure &m) { m.firstLineIndent = 100; }),
        changed("shorter text", [](Measure &m) { m.text = QStringLiteral("a text"); }),
        base,
    };
    // A new measurer for each call holds nothing yet, so its answer is a true measurement.
    const auto freshHeight = [](const Measure &m) {
        return QtTextMeasurer().heightForText(m.text, m.width, m.font, m.alignment,
                                              m.lineSpacing, m.firstLineIndent);
    };
    const float baseHeight = freshHeight(base);
    const QtTextMeasurer kept;
    for (const Measure &m : measures) {
        SCOPED_TRACE(m.name);
        const float fresh = freshHeight(m);
        EXPECT_GT(fresh, 0.0f);
        // The names are compared as text, since == on two char pointers would compare addresses.
        // Without the inequality below, a measurer that ignored a setting and returned the base's
        // height could still pass.
        if (std::string_view(m.name) != "base") {
            EXPECT_NE(fresh, baseHeight);       // each setting alone changes the height
        }
        EXPECT_FLOAT_EQ(kept.heightForText(m.text, m.width, m.font, m.alignment, m.lineSpacing,
                                           m.firstLineIndent),
                        fresh);
    }
    EXPECT_EQ(kept.heightForText(QString(), 120, base.font, ReportAlignment::Left), 0.0f);
}
