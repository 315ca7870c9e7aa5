/*
 * Checks the report of the objects waiting in a board's holding area, listed under their act and
 * board section. HoldingProject builds the chain the report follows, from the board to its beat
 * sheet, the sheet's style, and the sections with their act. The tests then add cards or a
 * sequence, pass the board in the options and compare texts, rules and boxes. One test leaves the
 * sections empty.
 */
#include "ReportFixture.h"
#include "ReportTexts.h"

#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "records/picklists/SequenceType.h"
#include "records/scenes/SceneCard.h"
#include "records/world/Character.h"

#include <gtest/gtest.h>

namespace {

// A board of a beat sheet whose style has one act with two board sections,
// "Setup" on page 1 and "Rise", which the sheet scales to pages 1 to 20.
struct HoldingProject : ReportFixture {
    QString board, setupSection, riseSection;

    HoldingProject()
    {
        const QString style = add<BeatSheetStyle>([](BeatSheetStyle &s) {
            s.setDefaultPageCount(20);
        });
        const QString act = add<Act>([&](Act &a) {
            a.setTitle(QStringLiteral("Act One"));
            a.setSortOrder(1);
        });
        // The act stores no link to the style. It is the sections that join the two, since each
        // holds the UUID of both.
        setupSection = addSection(style, act, QStringLiteral("Setup"), 1, 1, 1);
        riseSection = addSection(style, act, QStringLiteral("Rise"), 2, 20, 2);
        const QString sheet = add<BeatSheet>([&](BeatSheet &s) {
            s.setStoryUUID(story->uuid());
            s.setBeatSheetStyleUUID(style);
            s.setPageCount(20);
        });
        // The board refers to the beat sheet through its entity UUID, so the sheet has to be added
        // before it.
        board = add<Board>([&](Board &b) { b.setEntityUUID(sheet); });
    }
    // The report learns its board from the options, so the tests in this file pass these to
    // layOut.
    ReportOptions onBoard() const
    {
        ReportOptions options;
        options.boardUUID = board;
        return options;
    }
    QString addSection(const QString &style, const QString &act, const QString &title,
                       qint64 start, qint64 end, qint64 order)
    {
        return add<BeatBoardSection>([&](BeatBoardSection &s) {
            s.setBeatSheetStyleUUID(style);
            s.setActUUID(act);
            s.setTitle(title);
            s.setStartingPageNumber(start);
            s.setEndingPageNumber(end);
            s.setSortOrder(order);
        });
    }
    // Flag 2 puts the object in the holding area, and left decides its place among the objects of
    // its section. The description is stored on the board entity, not on the record it shows.
    void addCard(qint64 type, const QString &entityUUID, const QString &section, float left,
                 const QString &description = QString())
    {
        add<BoardEntity>([&](BoardEntity &e) {
            e.setBoardUUID(board);
            e.setEntityType(type);
            e.setEntityUUID(entityUUID);
            e.setOnBoardFlag(2);
            e.setBeatBoardSectionUUID(section);
            e.setPercentageLeft(left);
            e.setDescription(description);
        });
    }
};

TEST(HoldingAreaReport, ObjectsUnderTheirActAndSection)
{
    HoldingProject project;
    const QString amy = project.add<Character>([](Character &c) {
        c.setCharacterName(QStringLiteral("Amy"));
    });
    const QString scene = project.add<SceneCard>([](SceneCard &c) {
        c.setSceneHeading(QStringLiteral("INT. HALL"));
        c.setDescription(QStringLiteral("They meet"));
    });
    // The scene is added first but lies further right, at 0.5, so Amy at 0.2 is expected before
    // it.
    project.addCard(7, scene, project.riseSection, 0.5f);
    project.addCard(1, amy, project.riseSection, 0.2f, QStringLiteral("On the card"));
    const QString type = project.add<SequenceType>([](SequenceType &t) {
        t.setFillColor(QStringLiteral("0|255|0|255"));
    });
    // A sequence carries its own flag and section, so it needs no board entity to be placed.
    project.add<BoardSequence>([&](BoardSequence &s) {
        s.setBoardUUID(project.board);
        s.setTitle(QStringLiteral("Chase"));
        s.setSequenceTypeUUID(type);
        s.setOnBoardFlag(2);
        s.setBeatBoardSectionUUID(project.setupSection);
    });
    const ReportDocument &report = project.layOut(ReportKind::HoldingArea, project.onBoard());
    EXPECT_EQ(report.header()->reportTitle, QStringLiteral("Holding Area"));
    // The sequence falls under "Setup" and the two cards under "Rise". The "0" after the scene
    // heading is its page number, which addCard leaves unset.
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"Act One", "Setup (1)", "Chase", "Rise (1-20)", "Amy", "On the card",
                           "INT. HALL", "0", "They meet", "+/-", "><"}));
    // The entity block's rule under its picture: 36 below its start, less 12, plus 12 + 5.
    const QRectF name = textRect(report, QStringLiteral("Amy"));
    bool ruleUnderPicture = false;
    // The rule is looked for 36 - 12 + 17 = 41 below the name's top. One match is enough, because
    // the report may draw other rules.
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Rule && item.rect.top() == name.top() + 36 - 12 + 17)
            ruleUnderPicture = true;
    }
    EXPECT_TRUE(ruleUnderPicture);
    // The sequence's box lies behind its texts, in its type's fill, with black
    // text for the empty text colour.
    const QRectF chase = textRect(report, QStringLiteral("Chase"));
    bool box = false;
    // The position and fill are checked for each box met, so a box elsewhere or in another colour
    // would fail as well. Meeting a box before the title shows that it is drawn first.
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Box) {
            EXPECT_EQ(item.rect.top(), chase.top() - 1);
            EXPECT_EQ(item.fill, QColor(Qt::green));
            box = true;
        }
        if (item.text == QStringLiteral("Chase")) {
            EXPECT_TRUE(box);
        }
    }
    EXPECT_TRUE(box);
}

TEST(HoldingAreaReport, AnActWithoutObjectsStillPrintsItsTitles)
{
    HoldingProject project;
    const ReportDocument &report = project.layOut(ReportKind::HoldingArea, project.onBoard());
    // Sections print their headings even when empty. "Setup" runs from page 1 to page 1 and so
    // shows one number, where "Rise" shows a range.
    EXPECT_EQ(textsDownThePage(report), QStringList({"Act One", "Setup (1)", "Rise (1-20)"}));
    EXPECT_EQ(report.pageCount(), 1);
}

} // namespace
