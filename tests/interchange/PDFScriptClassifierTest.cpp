/*
 * Places pieces of text on made-up pages and checks which scenes, parts and elements the
 * classifier makes of them. A test builds lines with a position, a scale and a skew, gives the
 * pages in order to readPage() and then calls finish(), after which the results are read. The
 * tests cover scripts with scene numbers, scripts without them and the earlier rules for both,
 * which differ in where spaces and line breaks are put. The last test covers the order of the
 * lines alone.
 */
#include "ImporterKeyWords.h"
#include "QtTextPrinting.h"

#include "interchange/PDFScriptClassifier.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// One piece of text on row r of a page (12 points a row from the top, y 720),
// at x inches.
struct Piece {
    int row;
    double inches;
    QString text;
    float scale = 1;
    bool skewed = false;
};

using Page = QList<Piece>;

// An inch is 72 points, and y falls as the row grows: row 0 lies at 720 and row 2 at 696.
QList<PDFImportLine> lines(const Page &page)
{
    QList<PDFImportLine> result;
    for (const Piece &piece : page)
        result.append({piece.text, float(piece.inches * 72), float(720 - 12 * piece.row),
                       piece.scale, piece.skewed});
    return result;
}

// The classifier fills results by reference, so they are declared first and outlive it. Pages
// count from 1, and finish() closes the reading after the last one.
PDFParsedScript classify(const QList<Page> &pages, bool sceneNumbers, bool pageHeaders = false,
                         bool earlierRules = false)
{
    PDFParsedScript results;
    PDFScriptClassifier classifier(results, importerKeyWords(),
                                   {sceneNumbers, pageHeaders, 1, earlierRules});
    for (qsizetype p = 0; p < pages.size(); ++p)
        classifier.readPage(p + 1, lines(pages[p]));
    classifier.finish();
    return results;
}

// "type:text" of every part, with "|character" for dialogue.
QStringList partTexts(const PDFParsedScript &results)
{
    QStringList texts;
    for (const ScriptImportScriptPart &part : results.scriptParts) {
        QString text = u"%1:%2"_s.arg(part.partType).arg(part.scriptText);
        if (!part.character.isEmpty())
            text += u'|' + part.character;
        texts.append(text);
    }
    return texts;
}

// Returns a reference into results, so they must outlive it; calling this on a temporary would
// leave the reference dangling. If no element has the type, a default one comes back, so a test
// fails in its comparison and not on the access.
const PDFElement &element(const PDFParsedScript &results, qint64 type)
{
    for (const PDFElement &e : results.elements) {
        if (e.elementType == type)
            return e;
    }
    static const PDFElement none;
    return none;
}

// The starting page of a numbered script: a title row (dropped) and scene 7.
Page numberedOpening()
{
    // The number stands on both sides of the heading, at 0.75 and 7.4 inches, and the heading
    // itself at 1.5 inches, which is 108 points.
    return {{0, 1.5, u"FADE IN:"_s},
            {2, 0.75, u"7"_s}, {2, 1.5, u"INT. BARN - DAY"_s}, {2, 7.4, u"7"_s}};
}

} // namespace

TEST(PDFScriptClassifierNumbered, HeadingsAndNumbers)
{
    Page first = numberedOpening();
    // A number at the left is enough for a scene: 12 is not repeated at the right, and the 21 that
    // ends its heading is cut off even so. 12A stands alone and gives a scene with an empty
    // heading part.
    first += {{4, 1.5, u"A cow chews."_s},
              {6, 0.75, u"12"_s}, {6, 1.5, u"INT. APARTMENT 21"_s},
              {8, 0.75, u"12A"_s},
              {10, 0.75, u"13"_s}, {10, 1.5, u"OMITTED"_s}, {10, 7.4, u"13"_s}};
    const PDFParsedScript results = classify({first}, true);

    ASSERT_EQ(results.scenes.size(), 4);
    const QStringList expected = {u"7"_s, u"12"_s, u"12A"_s, u"13"_s};
    for (qsizetype i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results.scenes[i].sceneNumber, expected[i]);
        EXPECT_EQ(results.scenes[i].sortOrder, i + 1);
        EXPECT_EQ(results.scenes[i].scriptPageNumber, u"1"_s);
        EXPECT_EQ(results.scenes[i].hasHeading, 1);
    }
    EXPECT_EQ(results.scenes[3].includedFlag, 0);
    EXPECT_EQ(results.scenes[3].slug, u"OMITTED"_s);
    EXPECT_EQ(partTexts(results),
              QStringList({u"1:INT. BARN - DAY"_s, u"2:A cow chews."_s, u"1:INT. APARTMENT"_s,
                           u"1:"_s, u"1:OMITTED"_s}));
    EXPECT_EQ(results.scriptParts[1].pageOrder, 2);
    EXPECT_EQ(results.scriptParts[2].pageOrder, 1);  // the order restarts with every scene
    EXPECT_EQ(element(results, 2).leftIndent, 108);  // the action margin
}

// Text set far off the page, or at no finite place, is dropped before any
// position is rounded: the pages read as they do without it.
TEST(PDFScriptClassifierNumbered, TextOffThePageIsDropped)
{
    // Reads the same two pages with or without the stray text, which is added to both, so the
    // results can be compared whole.
    auto read = [](const QList<PDFImportLine> &offPage) {
        PDFParsedScript results;
        PDFScriptClassifier classifier(results, importerKeyWords(), {true, false, 1});
        QList<PDFImportLine> first = lines(numberedOpening());
        first += offPage;
        first += PDFImportLine{u"A cow chews."_s, 108, 660, 1, false};
        classifier.readPage(1, first);
        QList<PDFImportLine> second = lines({{0, 6.5, u"2."_s}, {2, 1.5, u"It rains."_s}});
        second += offPage;
        classifier.readPage(2, second);
        classifier.finish();
        return std::pair(partTexts(results), results.scenes.size());
    };
    const auto expected = read({});
    // Guards the comparison itself: were the plain reading empty, equal results would prove
    // nothing.
    ASSERT_EQ(expected.first.first(), u"1:INT. BARN - DAY"_s);
    const float nowhere = std::numeric_limits<float>::quiet_NaN();
    // 1e19 is beyond a signed 64-bit integer, whose largest value is about 9.2e18, and converting
    // such a float is undefined in C++. NaN is false in every ordering comparison, so a check for
    // 'too far out' alone would let it by.
    const std::pair<float, float> places[] = {
        {1e19f, 672}, {-1e19f, 672}, {108, 1e19f}, {108, -3e38f}, {nowhere, 672},
        {std::numeric_limits<float>::infinity(), 672}};
    for (const auto &[x, y] : places) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_EQ(read({PDFImportLine{u"14"_s, x, y, 1, false},
                        PDFImportLine{u"EXT. FIELD"_s, x, y, 1, false}}),
                  expected);
    }
}

TEST(PDFScriptClassifierNumbered, PageHeadersContinuedAndActs)
{
    // The row with CONTINUED: repeats scene 7 and starts no new one, and the closing (CONTINUED)
    // is dropped. The page number is taken out of its row: '12.' gives 12 and 'Page 13' gives 13.
    Page second = {{0, 7.0, u"12."_s},
                   {3, 0.75, u"7"_s}, {3, 1.5, u"CONTINUED:"_s}, {3, 7.4, u"7"_s},
                   {5, 1.5, u"The cow leaves."_s},
                   {7, 3.8, u"END OF ACT ONE"_s},
                   {9, 1.5, u"Nobody."_s},
                   {52, 6.0, u"(CONTINUED)"_s}};
    Page third = {{0, 6.5, u"Page 13"_s}, {3, 3.8, u"ACT TWO"_s},
                  {5, 0.75, u"8"_s}, {5, 1.5, u"EXT. FIELD - NIGHT"_s}, {5, 7.4, u"8"_s}};
    // Without a header above it, the continued row is the page's header: page 8.
    Page fourth = {{0, 0.75, u"8"_s}, {0, 1.5, u"CONTINUED:"_s}, {0, 7.4, u"8"_s},
                   {2, 1.5, u"Still raining."_s}};
    const PDFParsedScript results =
        classify({numberedOpening(), second, third, fourth}, true);

    // Four pages are read and three counted: 12, 13 and 8 come from rows of their own pages, while
    // the opening has no such row.
    EXPECT_EQ(results.pageCount, 3);
    ASSERT_EQ(results.scenes.size(), 2);
    EXPECT_EQ(results.scenes[1].scriptPageNumber, u"13"_s);
    EXPECT_EQ(results.scenes[1].act, u"ACT TWO"_s);
    EXPECT_EQ(results.endOfActPages, QStringList({u"12"_s}));
    ASSERT_EQ(partTexts(results), QStringList({u"1:INT. BARN - DAY"_s, u"2:The cow leaves."_s,
                                               u"2:Nobody."_s, u"1:EXT. FIELD - NIGHT"_s,
                                               u"2:Still raining."_s}));
    EXPECT_EQ(results.scriptParts[1].pageNumber, u"12"_s);
    EXPECT_EQ(results.scriptParts[4].pageNumber, u"8"_s);
    // After the end line a part has no scene until the next heading on its page.
    EXPECT_EQ(results.scriptParts[2].sceneID, 0);
}

// An omitted scene leaves the parts before it on its page as they were; an
// act ends on a page once however many end lines it holds; a star at the end
// of a line is a revision mark.
TEST(PDFScriptClassifierNumbered, OmittedScenesEndLinesAndRevisionMarks)
{
    // The star after 'SHE RUNS.' stands off the text and is cut; in '*Hello*' the closing star
    // touches the word and both stay.
    Page second = {{0, 7.0, u"12."_s},
                   {2, 1.5, u"Before."_s},
                   {4, 3.8, u"END OF ACT ONE"_s},
                   {6, 1.5, u"After."_s},
                   {8, 3.8, u"END OF ACT ONE"_s},
                   {10, 1.5, u"Later."_s},
                   {12, 0.75, u"13"_s}, {12, 1.5, u"OMITTED"_s}, {12, 7.4, u"13"_s},
                   {14, 1.5, u"SHE RUNS. *"_s},
                   {16, 1.5, u"*Hello*"_s}};
    Page third = {{0, 7.0, u"13."_s},
                  {2, 0.75, u"14"_s}, {2, 1.5, u"Omitted garden"_s}, {2, 7.4, u"14"_s}};
    const PDFParsedScript results = classify({numberedOpening(), second, third}, true);

    ASSERT_EQ(results.scenes.size(), 3);
    EXPECT_EQ(results.scenes[1].includedFlag, 0);
    EXPECT_EQ(results.scenes[2].includedFlag, 1);   // only capitals begin an omitted scene
    EXPECT_EQ(results.endOfActPages, QStringList({u"12"_s}));
    EXPECT_EQ(partTexts(results),
              QStringList({u"1:INT. BARN - DAY"_s, u"2:Before."_s, u"2:After."_s, u"2:Later."_s,
                           u"1:OMITTED"_s, u"2:SHE RUNS."_s, u"2:*Hello*"_s,
                           u"1:Omitted garden"_s}));
    EXPECT_EQ(results.scriptParts[2].sceneID, 0);
    EXPECT_EQ(results.scriptParts[3].sceneID, 0);
    // Text below an omitted heading still belongs to that scene, although the scene itself is not
    // included.
    EXPECT_EQ(results.scriptParts[5].sceneID, results.scenes[1].sceneID);
}

TEST(PDFScriptClassifierNumbered, CuesDialogueAndDual)
{
    Page page = numberedOpening();
    // A name needs speech right below it to be a cue: the JOHN of row 9 has none and becomes
    // action. Two names side by side on row 11 start two columns. 'Now.' at 4.0 inches lies left
    // of 'Stay.' at 4.5 and joins John's part.
    page += {{4, 3.7, u"JOHN"_s}, {5, 2.5, u"Hello."_s}, {6, 3.1, u"(beat)"_s},
             {7, 2.5, u"Go on."_s},
             {9, 3.7, u"JOHN"_s},
             {11, 2.5, u"JOHN"_s}, {11, 5.5, u"MARY"_s},
             {12, 2.0, u"I go."_s}, {12, 4.5, u"Stay."_s},
             {13, 4.0, u"Now."_s},
             {15, 6.0, u"CUT TO:"_s}};
    const PDFParsedScript results = classify({page}, true);

    EXPECT_EQ(partTexts(results),
              QStringList({u"1:INT. BARN - DAY"_s, u"3:Hello.\n    (beat)\nGo on.|JOHN"_s,
                           u"2:JOHN"_s, u"5:I go.\nNow.|JOHN"_s, u"5:Stay.|MARY"_s,
                           u"4:CUT TO:"_s}));
    EXPECT_EQ(results.scriptParts[4].pageOrder, results.scriptParts[3].pageOrder + 1);
    // The cast matters: 3.7 times 72 is 266.4, which has no exact binary form, so a double would
    // differ from the stored float. The cue gives element 13 its margin, the parenthetical 14 and
    // the speech 3.
    EXPECT_EQ(element(results, 13).leftIndent, float(3.7 * 72));
    EXPECT_EQ(element(results, 14).leftIndent, float(3.1 * 72));
    EXPECT_EQ(element(results, 3).leftIndent, 180);
}

// Action parts widen the action element from the margin of the heading text,
// dialogue from where its speech stands.
TEST(PDFScriptClassifierNumbered, ElementsTakeTheMarginsOfTheirText)
{
    const Page page = {{0, 1.5, u"FADE IN:"_s},
                       {2, 0.75, u"7"_s}, {2, 1.7, u"INT. BARN - DAY"_s}, {2, 7.4, u"7"_s},
                       {4, 1.7, u"A cow chews."_s},
                       {6, 3.7, u"JOHN"_s}, {7, 2.6, u"Hello."_s}};
    const PDFParsedScript results = classify({page}, true);
    ASSERT_EQ(partTexts(results), QStringList({u"1:INT. BARN - DAY"_s, u"2:A cow chews."_s,
                                               u"3:Hello.|JOHN"_s}));
    EXPECT_EQ(element(results, 2).leftIndent, 122);        // 1.7 inches, rounded
    EXPECT_EQ(element(results, 2).maxRightPosition, 540);  // never widened: settled on its own
    // Here the place is kept as it stands, 2.6 inches or 187.2 points, where the action margin is
    // rounded.
    EXPECT_EQ(element(results, 3).leftIndent, float(2.6 * 72));
}

// A cue keeps its extension, whether it comes in one piece or in two.
TEST(PDFScriptClassifierNumbered, ACueKeepsItsExtension)
{
    Page page = numberedOpening();
    // JOHN at 252 points is four characters of 7.2 wide and ends at 280.8; the separate extension
    // starts at 292, so the gap becomes a space in the joined cue.
    page += {{4, 3.5, u"JOHN (CONT'D)"_s}, {5, 2.5, u"Again."_s},
             {7, 3.5, u"JOHN"_s}, {7, 3.5 + 40.0 / 72, u"(CONT'D)"_s}, {8, 2.5, u"Still."_s}};
    const PDFParsedScript results = classify({page}, true);
    EXPECT_EQ(partTexts(results), QStringList({u"1:INT. BARN - DAY"_s, u"3:Again.|JOHN (CONT'D)"_s,
                                               u"3:Still.|JOHN (CONT'D)"_s}));
}

TEST(PDFScriptClassifierNumbered, GapsRowsAndWatermark)
{
    // Lines 9 and 13 points apart belong to one paragraph, 14 apart not.
    auto at = [](double y, const QString &text) {
        return PDFImportLine{text, 108, float(y), 1, false};
    };
    PDFParsedScript results;
    PDFScriptClassifier classifier(results, importerKeyWords(), {true, false, 1});
    QList<PDFImportLine> page = lines(numberedOpening());
    // Skewed text goes to the watermark and not to the parts, and its second line adds nothing
    // more. Text of scale 0 is kept.
    page += {at(672, u"One"_s), at(663, u"two"_s), at(650, u"three"_s), at(636, u"Four"_s),
             PDFImportLine{u"DRAFT"_s, 200, 400, 1, true},
             PDFImportLine{u"DRAFT"_s, 200, 300, 1, true},
             PDFImportLine{u"Zero"_s, 108, 600, 0, false}, at(600, u"scale"_s)};
    // Moves the last piece to 144, on the row of 'Zero'. That word ends at 108 + 4 * 7.2 = 136.8,
    // so one character's width lies between them and gives a space.
    page.last().x = 108 + 5 * 7.2f;
    classifier.readPage(1, page);
    classifier.finish();

    EXPECT_EQ(partTexts(results), QStringList({u"1:INT. BARN - DAY"_s, u"2:One two three"_s,
                                               u"2:Four"_s, u"2:Zero scale"_s}));
    EXPECT_EQ(results.waterMark, u"DRAFT"_s);
}

TEST(PDFScriptClassifierNumbered, StartingPageAndSettledElements)
{
    PDFParsedScript results;
    PDFScriptClassifier classifier(results, importerKeyWords(), {true, false, 2});
    // Page 1 lies before the starting page 2, so no scene is read from it. The elements still get
    // values, in points: 108 is 1.5 inches and 252 is 3.5.
    classifier.readPage(1, lines(numberedOpening()));
    classifier.finish();
    EXPECT_TRUE(results.scenes.isEmpty());
    EXPECT_EQ(element(results, 2).leftIndent, 108);
    EXPECT_EQ(element(results, 2).maxRightPosition, 540);
    EXPECT_EQ(element(results, 2).spaceBefore, 12);
    EXPECT_EQ(element(results, 3).maxRightPosition, 432);
    EXPECT_EQ(element(results, 13).leftIndent, 252);
}

TEST(PDFScriptClassifierPlain, HeadingsAtTheMargin)
{
    // A heading spread over two rows is read as action here: 'EXT. GARDEN' and '- NIGHT' join into
    // a part of type 2, so two scenes come out and not three.
    Page page = {{0, 1.5, u"INT. KITCHEN - DAY"_s},
                 {2, 1.5, u"A kettle whistles."_s},
                 {4, 1.5, u"EXT. GARDEN"_s}, {5, 1.5, u"- NIGHT"_s},
                 {7, 3.7, u"JOHN"_s},
                 {9, 3.8, u"ACT TWO"_s},
                 {11, 1.5, u"INT. HALL - DAY"_s}};
    const PDFParsedScript results = classify({page}, false);

    ASSERT_EQ(results.scenes.size(), 2);
    EXPECT_EQ(results.scenes[0].sceneNumber, QString());
    EXPECT_EQ(results.scenes[0].hasHeading, 1);
    EXPECT_EQ(results.scenes[0].includedFlag, 1);
    EXPECT_EQ(results.scenes[1].act, u"ACT TWO"_s);
    // A cue without speech is an action part with its text, not an empty scene.
    EXPECT_EQ(partTexts(results),
              QStringList({u"1:INT. KITCHEN - DAY"_s, u"2:A kettle whistles."_s,
                           u"2:EXT. GARDEN - NIGHT"_s, u"2:JOHN"_s, u"1:INT. HALL - DAY"_s}));
    EXPECT_EQ(element(results, 2).spaceBefore, 1);
}

TEST(PDFScriptClassifierPlain, DialogueAndRowGaps)
{
    auto piece = [](float x, float y, const QString &text) {
        return PDFImportLine{text, x, y, 1, false};
    };
    PDFParsedScript results;
    PDFScriptClassifier classifier(results, importerKeyWords(), {false, false, 1});
    // The gap is measured from the end of the first word. At 150 it is 6 points and gives a space;
    // at 140 the words overlap and are joined without one. A step of 24 points down starts a new
    // part, while the 12 point steps stay within the speech.
    classifier.readPage(1, {piece(108, 720, u"INT. HALL"_s), piece(252, 696, u"JOHN"_s),
                            piece(180, 684, u"Hello."_s), piece(216, 672, u"(beat)"_s),
                            piece(180, 660, u"Go on."_s),
                            piece(108, 636, u"Hello"_s), piece(150, 636, u"there"_s),
                            piece(108, 612, u"Hello"_s), piece(140, 612, u"there"_s),
                            // 'Hello' ends at 144 in Courier 12: a gap of 5 gives a space, 4 none.
                            piece(108, 588, u"Hello"_s), piece(149, 588, u"there"_s),
                            piece(108, 564, u"Hello"_s), piece(148, 564, u"there"_s)});
    classifier.finish();

    EXPECT_EQ(partTexts(results),
              QStringList({u"1:INT. HALL"_s, u"3:Hello.\n    (beat)\nGo on.|JOHN"_s,
                           u"2:Hello there"_s, u"2:Hellothere"_s, u"2:Hello there"_s,
                           u"2:Hellothere"_s}));
    EXPECT_EQ(element(results, 13).leftIndent, 252);
    EXPECT_EQ(element(results, 13).maxRightPosition, 522);  // 280 offered, the seed settled
}

TEST(PDFScriptClassifierPlain, DrawingScaleOfTheFirstScaledText)
{
    PDFParsedScript results;
    PDFScriptClassifier classifier(results, importerKeyWords(), {false, false, 1});
    const QString line = QString(60, u'x');
    // The first text sets the scale for the script: 0.5 makes a character 3.5 points wide instead
    // of 7. With its own scale of 1 the long line would end at 108 + 60 * 7 = 528 and not at 318.
    classifier.readPage(1, {{u"Start."_s, 108, 720, 0.5f, false}, {line, 108, 696, 1, false}});
    classifier.readPage(2, {{line, 108, 720, 2, false}, {u"End."_s, 108, 696, 1, false}});
    classifier.finish();
    // 60 characters of 3.5 points from 108, on both pages.
    EXPECT_EQ(element(results, 2).maxRightPosition, 318);
    ASSERT_EQ(results.scriptParts.size(), 4);
    // Without page headers, a part takes the number given to readPage() as its page.
    EXPECT_EQ(results.scriptParts[3].pageNumber, u"2"_s);
}

TEST(PDFScriptClassifierPlain, PageHeadersAndDualColumns)
{
    Page first = {{0, 1.5, u"INT. HALL"_s},
                  {2, 2.5, u"JOHN"_s}, {2, 5.5, u"MARY"_s},
                  {3, 2.0, u"I go."_s}, {3, 4.5, u"Stay."_s},
                  {4, 4.0, u"Now."_s},
                  {6, 1.5, u"Rain."_s}};
    Page second = {{0, 7.0, u"2."_s}, {1, 1.5, u"Rain falls."_s}};
    const PDFParsedScript results = classify({first, second}, false, true);

    ASSERT_EQ(partTexts(results), QStringList({u"1:INT. HALL"_s, u"5:I go.\nNow.|JOHN"_s,
                                               u"5: Stay.|MARY"_s, u"2:Rain."_s,
                                               u"2:Rain falls."_s}));
    EXPECT_EQ(results.scriptParts[4].pageNumber, u"2"_s);
    // The header gives page 2 its number, yet the count stays at 0 in this script without scene
    // numbers.
    EXPECT_EQ(results.pageCount, 0);
}

// With page headers, a first row that begins at the left margin is kept and
// heads a scene whatever the case of its letters; one elsewhere is the header.
TEST(PDFScriptClassifierPlain, AFirstRowAtTheMarginHeadsAScene)
{
    Page first = {{0, 7.0, u"1."_s}, {2, 1.5, u"INT. HALL"_s}, {4, 1.5, u"Rain."_s}};
    Page second = {{0, 1.5, u"Int. garden"_s}, {2, 1.5, u"Wind."_s}};
    const PDFParsedScript results = classify({first, second}, false, true);

    EXPECT_EQ(partTexts(results), QStringList({u"1:INT. HALL"_s, u"2:Rain."_s,
                                               u"1:Int. garden"_s, u"2:Wind."_s}));
    EXPECT_EQ(results.scenes.size(), 2);
}

TEST(PDFScriptClassifierEarlier, MarginOfTheOnesHeadersAndCues)
{
    // 'Hello' is 36 points wide, so 42 leaves a gap of 6 and 41 one of 5. The plain rules above
    // already put a space at 5.
    Page first = {{0, 0.75, u"1"_s}, {0, 1.5, u"INT. BARN"_s}, {0, 7.4, u"1"_s},
                  {2, 3.7, u"JOHN"_s},
                  // The row rule in Courier 12: a space from a gap of 6 points.
                  {4, 1.5, u"Hello"_s}, {4, 1.5 + 42.0 / 72, u"there"_s},
                  {6, 1.5, u"Hello"_s}, {6, 1.5 + 41.0 / 72, u"there"_s}};
    // The CONTINUED: row repeats scene 1 and starts nothing, so EXT. FIELD is the second scene and
    // takes page 12 from the header above it.
    Page second = {{0, 7.0, u"12."_s},
                   {2, 0.75, u"1"_s}, {2, 1.5, u"CONTINUED:"_s}, {2, 7.4, u"1"_s},
                   {4, 0.75, u"2"_s}, {4, 1.5, u"EXT. FIELD"_s}, {4, 7.4, u"2"_s}};
    Page third = {{0, 6.5, u"Draft (2)"_s}, {2, 1.5, u"Wind."_s}};
    const PDFParsedScript results = classify({first, second, third}, true, false, true);

    ASSERT_EQ(results.scenes.size(), 2);
    EXPECT_EQ(results.scenes[0].sceneNumber, u"1"_s);
    EXPECT_EQ(results.scenes[1].sceneNumber, u"2"_s);
    EXPECT_EQ(results.scenes[1].scriptPageNumber, u"12"_s);
    // A cue without speech is an action part.
    EXPECT_EQ(partTexts(results),
              QStringList({u"1:INT. BARN"_s, u"2:JOHN"_s, u"2:Hello there"_s,
                           u"2:Hellothere"_s, u"1:EXT. FIELD"_s, u"2:Wind."_s}));
    // The last word of the header 'Draft (2)' is the page number as it stands, parentheses
    // included.
    EXPECT_EQ(results.scriptParts.last().pageNumber, u"(2)"_s);
    EXPECT_EQ(results.pageCount, 1);
}

TEST(PDFScriptClassifierEarlier, WithoutSceneNumbers)
{
    Page first = {{0, 1.5, u"INT. HALL"_s},
                  {2, 2.75, u"JOHN"_s}, {2, 5.5, u"MARY"_s},
                  {3, 2.0, u"I go."_s}, {3, 4.5, u"Stay."_s},
                  {4, 4.0, u"Now."_s},
                  {6, 1.5, u"Rain."_s},
                  {8, 3.5, u"END OF ACT ONE"_s},
                  {10, 1.5, u"Later."_s}};
    // 7 points a character: 'Hello' at 108 ends at 143; a piece beyond it is spaced.
    Page second = {{0, 7.0, u"2."_s}, {2, 1.5, u"EXT. FIELD"_s},
                   {4, 1.5, u"Hello"_s}, {4, 143.0 / 72, u"there"_s},
                   {6, 1.5, u"Hello"_s}, {6, 144.0 / 72, u"there"_s}};
    // Under these rules the rows of John's speech run together without a line break, as 'I
    // go.Now.', and the end line is dropped without its page being listed.
    const PDFParsedScript results = classify({first, second}, false, true, true);

    EXPECT_EQ(partTexts(results),
              QStringList({u"1:INT. HALL"_s, u"5:I go.Now.|JOHN"_s, u"5:Stay.|MARY"_s,
                           u"2:Rain."_s, u"2:Later."_s, u"1:EXT. FIELD"_s, u"2:Hellothere"_s,
                           u"2:Hello there"_s}));
    // The end line leaves the part after it without a scene; the heading of
    // the next page does not take it over.
    EXPECT_EQ(results.scriptParts[4].sceneID, 0);
    ASSERT_EQ(results.scenes.size(), 2);
    EXPECT_EQ(results.scenes[1].scriptPageNumber, u"2"_s);
    EXPECT_TRUE(results.endOfActPages.isEmpty());
    EXPECT_EQ(element(results, 2).spaceBefore, 1);
}

TEST(PDFImportLineOrder, BandsLeftToRightThenDown)
{
    auto order = [](QList<PDFImportLine> lines) {
        sortLines(lines);
        QStringList texts;
        for (const PDFImportLine &line : lines)
            texts.append(line.text);
        return texts;
    };
    EXPECT_EQ(order({{u"b"_s, 50, 701.5f}, {u"a"_s, 10, 700}, {u"low"_s, 0, 690}}),
              QStringList({u"a"_s, u"b"_s, u"low"_s}));
    // At 2 points apart they are two bands, so the higher text comes first although it stands
    // further right.
    EXPECT_EQ(order({{u"b"_s, 10, 700}, {u"a"_s, 50, 702}}), QStringList({u"a"_s, u"b"_s}));
}
