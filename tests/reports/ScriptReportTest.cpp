#include "FakeTextMeasurer.h"
#include "ReportFixture.h"
#include "ReportTexts.h"

#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QString kBoard = QStringLiteral("script-board");

struct ScriptProject : ReportFixture {
    ScriptProject()
    {
        story->setStoryFileType(1);
        ChangeContext none;
        EXPECT_TRUE(story->save(none));
    }
    ReportOptions onBoard() const
    {
        ReportOptions options;
        options.boardUUID = kBoard;
        return options;
    }
    QString addScene(const QString &heading,
                     const std::vector<std::pair<qint64, QString>> &paragraphs = {})
    {
        const QString card = add<SceneCard>([&](SceneCard &c) { c.setSceneHeading(heading); });
        const float left = 0.01f * float(++m_scenes);
        add<BoardEntity>([&](BoardEntity &e) {
            e.setBoardUUID(kBoard);
            e.setEntityType(7);
            e.setEntityUUID(card);
            e.setOnBoardFlag(1);
            e.setPercentageLeft(left);
        });
        if (paragraphs.empty())
            return card;
        const QString version = add<ScriptVersion>([&](ScriptVersion &v) {
            v.setSceneCardUUID(card);
            v.setActiveFlag(1);
        });
        qint64 order = 0;
        for (const auto &[style, text] : paragraphs) {
            add<ScriptVersionParagraph>([&](ScriptVersionParagraph &p) {
                p.setScriptVersionUUID(version);
                p.setParagraphStyle(style);
                p.setParagraphText(text);
                p.setSortOrder(++order);
            });
        }
        return card;
    }

    // Makes the project a novel by chapter with these chapters of one group, in order; their keys.
    QStringList novelByChapter(std::initializer_list<const char *> titles)
    {
        story->setStoryFileType(4);
        ChangeContext none;
        EXPECT_TRUE(story->save(none));
        QStringList chapters;
        for (const char *title : titles) {
            Story member;
            member.setTitle(QString::fromLatin1(title));
            member.setStoryGroupUUID(QStringLiteral("group"));
            member.setSortOrder(chapters.size() + 1);
            EXPECT_TRUE(member.insertIntoDatabase(database, true, none));
            chapters << member.uuid();
        }
        return chapters;
    }
    // A scene without script in a chapter's column of the board.
    void addChapterScene(const QString &heading, const QString &chapter, float left, float top)
    {
        const QString card = add<SceneCard>([&](SceneCard &c) { c.setSceneHeading(heading); });
        add<BoardEntity>([&](BoardEntity &e) {
            e.setBoardUUID(kBoard);
            e.setEntityType(7);
            e.setEntityUUID(card);
            e.setOnBoardFlag(1);
            e.setBeatBoardSectionUUID(chapter);
            e.setPercentageLeft(left);
            e.setPercentageTop(top);
        });
    }

private:
    int m_scenes = 0;
};

TEST(ScriptReport, ParagraphGeometryByStyle)
{
    ScriptProject project;
    project.addScene(QStringLiteral("INT. ATTIC"));
    project.addScene(QStringLiteral("EXT. ROAD"),
                     {{1, "EXT. ROAD - NIGHT"}, {2, "Rain."}, {3, "ANN"}, {32, "(quietly)"},
                      {31, "Go."}, {100, "Years later, she wrote it down."}, {1, "INT. HOUSE"},
                      {2, ""}});
    const ReportDocument &report = project.layOut(ReportKind::Script, project.onBoard());
    ASSERT_TRUE(report.header());
    EXPECT_TRUE(report.header()->reportTitle.isEmpty());
    EXPECT_FALSE(report.header()->logline.has_value());
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"INT. ATTIC (Not Written)", "EXT. ROAD - NIGHT", "Rain.", "ANN",
                           "(quietly)", "Go.", "Years later, she wrote it down.", "INT. HOUSE"}));
    // The first block gets no space above it; each paragraph at its left edge.
    const float top = 30 + 64;
    const QRectF notWritten = textRect(report, QStringLiteral("INT. ATTIC (Not Written)"));
    EXPECT_EQ(notWritten.topLeft(), QPointF(108, top));
    struct Place {
        const char *text;
        double left;
        double gap;         // below the block before
    };
    // Courier 12: lines of 14.
    const Place places[] = {{"EXT. ROAD - NIGHT", 108, 24}, {"Rain.", 108, 12}, {"ANN", 252, 12},
                            {"(quietly)", 216, 0}, {"Go.", 180, 0}};
    double previousBottom = notWritten.bottom();
    for (const Place &place : places) {
        SCOPED_TRACE(place.text);
        const QRectF rect = textRect(report, QString::fromLatin1(place.text));
        EXPECT_EQ(rect.left(), place.left);
        EXPECT_EQ(rect.top(), previousBottom + place.gap);
        previousBottom = rect.bottom();
    }
    // Prose gets its spacing and indent; the next scene heading does not keep them.
    for (const ReportItem &item : report.items()) {
        if (item.text == QStringLiteral("Years later, she wrote it down.")) {
            EXPECT_EQ(item.rect.left(), 72);
            EXPECT_EQ(item.lineSpacing, 12);
            EXPECT_EQ(item.firstLineIndent, 54 - 30);
        }
        if (item.text == QStringLiteral("INT. HOUSE")) {
            EXPECT_EQ(item.lineSpacing, 0);
            EXPECT_EQ(item.firstLineIndent, 0);
        }
    }
}

// A novel by chapter: each member story's scenes under its centred title, every
// chapter but the first from a new page.
TEST(ScriptReport, ChaptersStartNewPages)
{
    ScriptProject project;
    const QStringList chapters = project.novelByChapter({"Chapter One", "Chapter Two"});
    // Two scenes of the first chapter and one of the second, in the story-group order.
    for (const auto &[heading, chapter] :
         {std::pair{"INT. ONE", 0}, std::pair{"INT. TWO", 0}, std::pair{"INT. THREE", 1}})
        project.addChapterScene(QString::fromLatin1(heading), chapters[chapter], 0.0f,
                                float(chapter) * 0.5f + 0.01f * float(std::strlen(heading)));
    const ReportDocument &report = project.layOut(ReportKind::Script, project.onBoard());
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"Chapter One", "INT. ONE (Not Written)", "INT. TWO (Not Written)",
                           "Chapter Two", "INT. THREE (Not Written)"}));
    const QRectF first = textRect(report, QStringLiteral("Chapter One"));
    EXPECT_EQ(first.top(), 30 + 64);
    EXPECT_EQ(first.left(), 108);
    EXPECT_EQ(textRect(report, QStringLiteral("Chapter Two")).top(), 792 + 30 + 64);
    EXPECT_EQ(report.pageCount(), 2);
}

// A novel by chapter's board reads in one order in the Script and the card reports: chapter
// by chapter, and in a chapter column by column, left then top. In the first chapter the card
// at the right stands highest, so that reading row by row would put it first.
TEST(ScriptReport, ANovelByChapterBoardReadsInOneOrderInEveryReport)
{
    ScriptProject project;
    const QStringList chapters = project.novelByChapter({"Chapter One", "Chapter Two"});
    project.addChapterScene(QStringLiteral("INT. LAST"), chapters[1], 0.1f, 0.0f);
    project.addChapterScene(QStringLiteral("INT. RIGHT"), chapters[0], 0.6f, 0.05f);
    project.addChapterScene(QStringLiteral("INT. LOWER"), chapters[0], 0.1f, 0.4f);
    project.addChapterScene(QStringLiteral("INT. UPPER"), chapters[0], 0.1f, 0.1f);
    const QStringList order = {"INT. UPPER", "INT. LOWER", "INT. RIGHT", "INT. LAST"};
    for (const ReportKind kind :
         {ReportKind::Script, ReportKind::SceneCardSummary, ReportKind::SceneCardDetails}) {
        SCOPED_TRACE(int(kind));
        QStringList headings;
        for (QString text : textsDownThePage(project.layOut(kind, project.onBoard()))) {
            text.remove(QStringLiteral(" (Not Written)"));
            if (order.contains(text))
                headings << text;
        }
        EXPECT_EQ(headings.join(u'|'), order.join(u'|'));
    }
}

} // namespace
