/*
 * Checks the reports that print scene cards: label sheets, business card labels, index cards, and
 * the summary and details lists. CardsProject adds scene cards with their places on a board, and
 * run lays out a report for that board. The label and index card tests check where each card
 * starts, how long text continues on another card, and where the rows and the colour strip end up.
 * Positions count down through all pages, so dividing by the page height gives the page. The last
 * test writes PDF files and reads them back to compare word positions and page sizes.
 */
#include "ReportFixture.h"
#include "ReportTexts.h"

#include "records/board/BoardEntity.h"
#include "records/board/BoardEntitySetup.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/picklists/ColorCode.h"
#include "records/scenes/SceneCard.h"

#include <gtest/gtest.h>

namespace {

// The UUID shared by the board entities and the report options. The two must agree, or the report
// would find no cards; no Board record is added for it here.
const QString kBoard = QStringLiteral("board-1");

// Serves the test that constructs a ReportRun itself and so does not get its board from
// CardsProject::run.
ReportOptions boardOptions()
{
    ReportOptions options;
    options.boardUUID = kBoard;
    return options;
}

struct CardsProject : ReportFixture {
    // A scene card on the board, left to right in the order added.
    QString addScene(const QString &heading, const QString &description = QString(),
                     qint64 onBoard = 1)
    {
        // The scene card comes first, because the board entity that places it stores its UUID.
        // That UUID is also what the method returns, so a caller who needs the board entity has to
        // look it up.
        const QString card = add<SceneCard>([&](SceneCard &c) {
            c.setStoryUUID(story->uuid());
            c.setSceneHeading(heading);
            c.setDescription(description);
        });
        // Each call moves 0.01 further right, which makes reading order the same as the order of
        // the calls. The same counter gives the page number, so the first scene prints "1" and the
        // second "2". Cards in the holding area use up a number too.
        const float left = 0.01f * float(++m_cards);
        add<BoardEntity>([&](BoardEntity &e) {
            e.setBoardUUID(kBoard);
            e.setEntityType(7);
            e.setEntityUUID(card);
            e.setOnBoardFlag(onBoard);
            e.setPercentageLeft(left);
            e.setPageNumber(m_cards);
        });
        return card;
    }
    // The options are taken by value, so setting the board here leaves the caller's copy alone. It
    // also replaces any board the caller had set.
    const ReportDocument &run(ReportKind kind, ReportOptions options = {},
                              const QPageLayout &layout = letter())
    {
        options.boardUUID = kBoard;
        return layOut(kind, options, layout);
    }

private:
    // Counts the scenes added so far; it is raised before use, so the first place is 0.01 and the
    // first page number 1.
    int m_cards = 0;
};

// Returns the rectangles of all text items with exactly this text, in item order. A card that
// continues repeats its heading, so the number of rectangles tells on how many cards a scene was
// printed.
std::vector<QRectF> rectsOf(const ReportDocument &report, const QString &text)
{
    std::vector<QRectF> rects;
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Text && item.text == text)
            rects.push_back(item.rect);
    }
    return rects;
}

TEST(LabelSheet3x5, ThreeCardsAPageWithTheirRowsAtTheBottom)
{
    CardsProject project;
    // Three cards fill a page, so the fourth opens the second one. The fifth scene has flag 2 and
    // must take no slot.
    for (int i = 1; i <= 4; ++i)
        project.addScene(QStringLiteral("Scene %1").arg(i));
    project.addScene(QStringLiteral("In the holding area"), QString(), 2);
    const ReportDocument &report = project.run(ReportKind::LabelSheet3x5);
    ASSERT_TRUE(project.lastRun->build());
    EXPECT_EQ(report.pageSize(), QSizeF(612, 792));
    EXPECT_EQ(report.pageCount(), 2);
    // Heading k at (k div 3) × 792 + 75 + (k mod 3) × 216 + 2.
    const float tops[] = {77, 293, 509, 869};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const QRectF heading = textRect(report, QStringLiteral("Scene %1").arg(k + 1));
        EXPECT_EQ(heading.topLeft(), QPointF(130, tops[k]));
        EXPECT_EQ(textRect(report, QString::number(k + 1)), QRectF(442, tops[k], 40, 16));
    }
    EXPECT_TRUE(textRect(report, QStringLiteral("In the holding area")).isNull());
    // With the switches off: heading, page number and the bottom rows only.
    EXPECT_EQ(textsDownThePage(report).mid(0, 4),
              QStringList({"Scene 1", "1", "+/-", "><"}));
    // Empty rows are 16 tall, anchored 10 above the card's bottom; the strip below.
    const auto changeRows = rectsOf(report, QStringLiteral("+/-"));
    ASSERT_EQ(changeRows.size(), 4u);
    // The two rows are 32 tall together and end at 281, so the first starts at 75 + 216 - 10 - 32
    // = 249.
    EXPECT_EQ(changeRows[0], QRectF(130, 75 + 216 - 10 - 32, 26, 16));
    int strips = 0;
    // Only boxes with their top at 283 are counted. That is the strip of the first card, since the
    // cards below and on the next page have theirs at other heights.
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Box && item.rect.top() == 75 + 216 - 8)
            ++strips;
    }
    EXPECT_EQ(strips, 6);
}

TEST(LabelSheet3x5, ContinuesFromTheThirdSlotOnTheNextPage)
{
    CardsProject project;
    // The two short scenes take the first two slots, so the long one starts in the last slot of
    // the page and has to continue in the first slot of the next.
    project.addScene(QStringLiteral("One"));
    project.addScene(QStringLiteral("Two"));
    // 58 characters of size 8 a line, 10 points each: 30 lines do not fit the
    // card's 216 points.
    QStringList words;
    for (int i = 0; i < 300; ++i)
        words << QStringLiteral("word");
    const QString description = words.join(u' ');
    project.addScene(QStringLiteral("Three"), description);
    const ReportDocument &report = project.run(ReportKind::LabelSheet3x5);
    const auto headings = rectsOf(report, QStringLiteral("Three"));
    ASSERT_EQ(headings.size(), 2u);
    EXPECT_EQ(headings[0].top(), 509);
    EXPECT_EQ(headings[1].top(), 869);
    EXPECT_EQ(report.pageCount(), 2);
    // The description is whole across the two cards.
    QString printed;
    // Joins the pieces in item order. The exact comparison below means that the split may neither
    // lose nor repeat a word, nor drop the space at which the text was divided.
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Text && item.text.startsWith(QStringLiteral("word")))
            printed += item.text;
    }
    EXPECT_EQ(printed, description);
}

TEST(LabelSheet3x5, ChosenListsAndColourCodes)
{
    CardsProject project;
    const QString card = project.addScene(QStringLiteral("Scene"));
    const QString red = project.add<ColorCode>([](ColorCode &c) {
        c.setFillColor(QStringLiteral("255|0|0|255"));
    });
    // The colour is set on the stored record and saved before the run. It goes into the second
    // colour code, so the second box of the strip is expected to be red, while the unset first one
    // is white.
    auto scene = records<SceneCard>(*project.story).getForUUID(card);
    scene->setColorCode2UUID(red);
    ChangeContext none;
    ASSERT_TRUE(scene->save(none));
    ReportOptions options;
    // Switching on a list prints its heading even though no character is linked to the scene.
    options.labelSheetSections.characters = true;
    const ReportDocument &report = project.run(ReportKind::LabelSheet3x5, options);
    EXPECT_TRUE(textsDownThePage(report).contains(QStringLiteral("Characters")));
    std::vector<QColor> strip;
    // Takes the fill of each box in the report, so the count of six also shows that nothing but
    // the strip draws boxes.
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Box)
            strip.push_back(item.fill);
    }
    ASSERT_EQ(strip.size(), 6u);
    EXPECT_EQ(strip[0], QColor(Qt::white));
    EXPECT_EQ(strip[1], QColor(Qt::red));
}

TEST(LabelSheet3x5, ABoardWithoutSceneCardsOnItPrintsNothing)
{
    // The only scene is in the holding area. build then returns false, and noScenes tells the
    // caller that the reason was an empty board.
    CardsProject project;
    project.addScene(QStringLiteral("Held"), QString(), 2);
    project.run(ReportKind::LabelSheet3x5);
    EXPECT_FALSE(project.lastRun->build());
    EXPECT_TRUE(project.lastRun->noScenes());
}

TEST(LabelSheet3x5, AHeadingTallerThanTheCardStillEnds)
{
    CardsProject project;
    // Bold 10 in 352 points: 58 characters a line, so a 20-line heading.
    project.addScene(QString(1160, u'h'), QStringLiteral("some description"));
    // Twenty lines of 12 make 240, more than the card's 216. As the heading is repeated on a
    // continuation, a layout that waited for it to fit would never finish. The page count is left
    // open, but the bottom rows must still be printed.
    const ReportDocument &report = project.run(ReportKind::LabelSheet3x5);
    EXPECT_GE(report.pageCount(), 1);
    EXPECT_FALSE(rectsOf(report, QStringLiteral("+/-")).empty());
}

TEST(BusinessCardLabels, LeftRightThenDown)
{
    CardsProject project;
    // Ten cards fill a page in two columns of five, so eleven are needed to reach the second page.
    for (int i = 1; i <= 11; ++i)
        project.addScene(QStringLiteral("Scene %1").arg(i));
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    const ReportDocument &report = project.run(ReportKind::BusinessCardLabels, {}, a4);
    const double Ph = report.pageHeight();
    EXPECT_NEAR(Ph, 842, 0.5);
    EXPECT_EQ(report.pageCount(), 2);
    struct Slot {
        int card;
        double x;
        double top;
    };
    // Odd cards stand at 56 and even ones at 308, and each pair lies 143.5 below the one before.
    // Card 10 is in the fifth row, at 46 + 4 × 143.5 = 620, and card 11 starts again at the top
    // left of the next page.
    const Slot places[] = {{1, 56, 46}, {2, 308, 46}, {3, 56, 46 + 143.5}, {10, 308, 46 + 4 * 143.5},
                          {11, 56, Ph + 46}};
    for (const Slot &slot : places) {
        SCOPED_TRACE(slot.card);
        const QRectF heading = textRect(report, QStringLiteral("Scene %1").arg(slot.card));
        EXPECT_EQ(heading.left(), slot.x);
        // A tolerance is used because the height of an A4 page in points need not be a whole
        // number.
        EXPECT_NEAR(heading.top(), slot.top + 2, 0.01);
        EXPECT_EQ(heading.width(), 218);
    }
}

TEST(BusinessCardLabels, TextThatJustFitsMovesTheRowsToAContinuation)
{
    CardsProject project;
    // Heading 16; 13 lines of 10 reach 146 > 141.5: 12 lines (136) fit whole,
    // and the rows (32, ending 7 above the card's bottom, over the colour
    // strip) no longer do.
    QStringList lines;
    // Line feeds fix the number of lines at 12, whatever the width of the card.
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("line");
    project.addScene(QStringLiteral("Scene"), lines.join(u'\n'));
    const ReportDocument &report = project.run(ReportKind::BusinessCardLabels);
    const auto headings = rectsOf(report, QStringLiteral("Scene"));
    ASSERT_EQ(headings.size(), 2u);
    // The continuation is the next card to the right on the same page, not one below.
    EXPECT_EQ(headings[1].left(), 308);
    const auto rows = rectsOf(report, QStringLiteral("+/-"));
    // The rows appear once, on the continuation. They start 143.5 - 7 - 32 = 104.5 below a card's
    // top, which the 136 of heading and text on the first card already cover.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].top(), 46 + 143.5 - 7 - 32);
}

TEST(IndexCards, RowsAndStripAtTheFootOfEachCard)
{
    struct CardCase {
        ReportKind kind;
        QSizeF size;
        float changeTop, conflictTop, conflictBottom, stripTop, stripBottom;
    };
    // Each case gives the paper size and the expected places measured from the top of the first
    // card. The two rows meet: on the smaller card they run from 163 to 179 and on to 195, 16
    // each, and on the larger one they are 18 each.
    const CardCase cases[] = {
        {ReportKind::IndexCards3x5, QSizeF(360, 216), 163, 179, 195, 193, 201},
        {ReportKind::IndexCards4x6, QSizeF(432, 288), 231, 249, 267, 265, 275},
    };
    for (const CardCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        // A fresh project for each size, since scenes added to a shared one would pile up and
        // change the page count.
        CardsProject project;
        project.addScene(QStringLiteral("One"));
        project.addScene(QStringLiteral("Two"));
        const ReportDocument &report = project.run(c.kind);
        EXPECT_EQ(report.pageSize(), c.size);
        EXPECT_EQ(report.pageCount(), 2);           // no blank card after the last scene
        EXPECT_EQ(textRect(report, QStringLiteral("One")).top(), 8);
        EXPECT_EQ(textRect(report, QStringLiteral("Two")).top(), c.size.height() + 8);
        const auto change = rectsOf(report, QStringLiteral("+/-"));
        const auto conflict = rectsOf(report, QStringLiteral("><"));
        ASSERT_EQ(change.size(), 2u);
        EXPECT_EQ(change[0].top(), c.changeTop);
        EXPECT_EQ(conflict[0].top(), c.conflictTop);
        EXPECT_EQ(conflict[0].bottom(), c.conflictBottom);
        std::vector<QRectF> strip;
        for (const ReportItem &item : report.items()) {
            // Cards lie below one another in one coordinate, so a top smaller than the card's
            // height keeps only the first card's strip.
            if (item.kind == ReportItem::Kind::Box && item.rect.top() < c.size.height())
                strip.push_back(item.rect);
        }
        ASSERT_EQ(strip.size(), 6u);
        EXPECT_EQ(strip[0].top(), c.stripTop);
        EXPECT_EQ(strip[0].bottom(), c.stripBottom);
    }
}

TEST(IndexCards, ALongDescriptionContinuesUnderTheRepeatedHead)
{
    CardsProject project;
    QStringList words;
    for (int i = 0; i < 200; ++i)
        words << QStringLiteral("word");
    project.addScene(QStringLiteral("Long"), words.join(u' '));
    const ReportDocument &report = project.run(ReportKind::IndexCards3x5);
    const auto heads = rectsOf(report, QStringLiteral("Long"));
    // The heading appears on both cards. The second one starts at 216, so its heading is at 224,
    // the same 8 below the edge as on the first.
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[1].top(), 216 + 8);
    const auto rows = rectsOf(report, QStringLiteral("+/-"));
    // The rows are printed once, after the end of the description, and so only on the second card.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GE(rows[0].top(), 216);
    for (const ReportItem &item : report.items()) {
        // Looks at the part of the description on the second card, which must start below the
        // repeated heading instead of running through it.
        if (item.kind == ReportItem::Kind::Text && item.text.startsWith(QStringLiteral("word"))
            && item.rect.top() > 216) {
            EXPECT_GE(item.rect.top(), heads[1].bottom());
        }
    }
}

TEST(IndexCards, RowsTallerThanTheCardStayOnIt)
{
    CardsProject project;
    const QString card = project.addScene(QStringLiteral("Rows"));
    auto scene = records<SceneCard>(*project.story).getForUUID(card);
    // A single word of 3000 characters makes this row far taller than the 216 points of a card.
    scene->setEmotionalChange(QString(3000, u'e'));
    ChangeContext none;
    ASSERT_TRUE(scene->save(none));
    const ReportDocument &report = project.run(ReportKind::IndexCards3x5);
    // The page is found from the item's top, and the item must then end on that same page.
    // Touching the edge is allowed, crossing it is not.
    for (const ReportItem &item : report.items()) {
        const qint64 page = report.pageIndexOf(float(item.rect.top()));
        EXPECT_GE(item.rect.top(), double(page) * 216);
        EXPECT_LE(item.rect.bottom(), double(page + 1) * 216);
    }
}

TEST(SceneCardSummary, CardsInReadingOrderTwoPointsApart)
{
    CardsProject project;
    project.addScene(QStringLiteral("First"), QStringLiteral("Opening"));
    // This entity lies between the two scenes, at 0.015 against 0.01 and 0.02, but is of type 1
    // where the scenes have 7. The report must pass over it without leaving a gap or a text.
    project.add<BoardEntity>([](BoardEntity &e) {
        e.setBoardUUID(kBoard);
        e.setEntityType(1);
        e.setOnBoardFlag(1);
        e.setPercentageLeft(0.015f);
    });
    project.addScene(QStringLiteral("Second"));
    const ReportDocument &report = project.run(ReportKind::SceneCardSummary);
    EXPECT_EQ(report.header()->reportTitle, QStringLiteral("Scene Cards Summary"));
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"First", "1", "Opening", "+/-", "><", "Second", "2", "+/-", "><"}));
    // Heading, description, two rows of 12, then the rule block from a line
    // and 3 up (so the rule lies 2 below the last line): 12 + 5.
    const QRectF first = textRect(report, QStringLiteral("First"));
    // Added up, 12 + 12 + 24 - 15 + 17 + 2 puts the second heading 52 below the first.
    EXPECT_EQ(textRect(report, QStringLiteral("Second")).top(),
              first.top() + 12 + 12 + 24 - 15 + 17 + 2);
    EXPECT_EQ(textRect(report, QStringLiteral("1")).top(), first.top());

    // A second project is needed, because the first already has scenes on its board. Its only
    // scene is held back with flag 2.
    CardsProject empty;
    empty.addScene(QStringLiteral("Held"), QString(), 2);
    empty.run(ReportKind::SceneCardSummary);
    EXPECT_TRUE(empty.lastRun->noScenes());
}

TEST(SceneCardDetails, EverythingTheCardHolds)
{
    CardsProject project;
    const QString card = project.addScene(QStringLiteral("INT. HALL"));
    RecordList<BoardEntity> entities;
    // addScene returns the scene card's UUID, but a set-up is linked to the board entity, so that
    // entity is looked up first. Characters are linked to the scene card directly. The size check
    // guards the use of entities[0].
    ASSERT_TRUE(BoardEntity::retainBoardEntitiesForEntityUUIDIntoItems(*project.story, card,
                                                                       entities));
    ASSERT_EQ(entities.size(), 1u);
    const QString setup = project.add<::Setup>([](::Setup &s) {
        s.setTitle(QStringLiteral("The gun"));
    });
    project.add<BoardEntitySetup>([&](BoardEntitySetup &l) {
        l.setBoardEntityUUID(entities[0]->uuid());
        l.setSetupUUID(setup);
    });
    const QString amy = project.add<Character>([](Character &c) {
        c.setCharacterName(QStringLiteral("Amy"));
        c.setDescription(QStringLiteral("Lead"));
    });
    project.add<SceneCardCharacter>([&](SceneCardCharacter &l) {
        l.setSceneCardUUID(card);
        l.setCharacterUUID(amy);
    });
    const ReportDocument &report = project.run(ReportKind::SceneCardDetails);
    EXPECT_EQ(report.header()->reportTitle, QStringLiteral("SCENE CARD DETAILS"));
    // The set-ups and characters are printed without being switched on in the options. The labels
    // for beat, location, start and end stand alone because the card has no values for them, and a
    // set-up without a pay-off says so.
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"INT. HALL", "1", "Beat:", "Location:", "Start:", "End:",
                           "+/-", "><", "Set-Ups", "The gun", "No pay-off", "Characters", "Amy",
                           "Lead"}));
    // A card in no beat column names no beat; without a description the beat
    // line follows the heading at once.
    const QRectF heading = textRect(report, QStringLiteral("INT. HALL"));
    EXPECT_EQ(textRect(report, QStringLiteral("Beat:")).top(), heading.bottom());
    // Without a location the start line follows the location label.
    EXPECT_EQ(textRect(report, QStringLiteral("Start:")).top(),
              textRect(report, QStringLiteral("Location:")).bottom());
    // The end label is indented by 210 from the left margin of 30, to 240.
    EXPECT_EQ(textRect(report, QStringLiteral("End:")).left(), 30 + 210);
    // A linked character at indent 55.
    const QRectF amyName = textRect(report, QStringLiteral("Amy"));
    EXPECT_EQ(amyName.left(), 30 + 55);
}

TEST(LabelSheetPdf, AHeadingAtItsPlace)
{
    CardsProject project;
    project.addScene(QStringLiteral("INT. HOUSE - DAY"), QStringLiteral("A description"));
    // The run is constructed directly instead of through run, so the board has to come from
    // boardOptions. build must have succeeded before writePdf is called. Keeping the run in
    // lastRun makes the project its owner.
    project.lastRun = std::make_unique<ReportRun>(
        *project.story, *project.story, ReportKind::LabelSheet3x5, ReportFixture::letter(),
        boardOptions());
    ASSERT_TRUE(project.lastRun->build());
    const QString path = project.folder.path(QStringLiteral("labels.pdf"));
    ASSERT_TRUE(project.lastRun->writePdf(path));
    const PdfContents pdf = readPdf(path);
    ASSERT_EQ(pdf.pageCount, 1);
    EXPECT_EQ(pdf.pageSizes[0], QSizeF(612, 792));
    // The heading is looked up by its first word, because the file is read back as separate words.
    const PdfWord *word = pdf.find(QStringLiteral("INT."));
    ASSERT_TRUE(word);
    // The word is expected at the heading's place in the layout, 130 across and 75 + 2 down. One
    // point of tolerance allows for the difference between the text's rectangle and the word's own
    // box.
    EXPECT_NEAR(word->box.left(), 130, 1.0);
    EXPECT_NEAR(word->box.top(), 77, 1.0);
    ASSERT_TRUE(pdf.find(QStringLiteral("description")));

    // Index cards print on paper of the card's size.
    project.lastRun = std::make_unique<ReportRun>(
        *project.story, *project.story, ReportKind::IndexCards4x6, ReportFixture::letter(),
        boardOptions());
    ASSERT_TRUE(project.lastRun->build());
    ASSERT_TRUE(project.lastRun->writePdf(path));
    const PdfContents cards = readPdf(path);
    ASSERT_EQ(cards.pageCount, 1);
    // Letter paper was passed to this run as well, yet the page has the size of the card.
    EXPECT_EQ(cards.pageSizes[0], QSizeF(432, 288));
    const PdfWord *heading = cards.find(QStringLiteral("INT."));
    ASSERT_TRUE(heading);
    EXPECT_NEAR(heading->box.left(), 8, 1.0);
    EXPECT_NEAR(heading->box.top(), 8, 1.0);
}

} // namespace
