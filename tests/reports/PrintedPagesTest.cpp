#include "EveryReportKind.h"
#include "ReportFixture.h"

#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/NoteType.h"
#include "records/scenes/Note.h"
#include "records/scenes/SceneCard.h"
#include "records/world/Character.h"
#include "reports/ReportDocument.h"
#include "platform/StringTable.h"
#include "reports/ReportRenderer.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace {

const QString kBoard = QStringLiteral("printed-board");


// A feature-sized project: a long title, a hundred scene cards with headings
// that fill their line, characters with long names, and notes long enough
// for their boxes to cross page breaks.
struct FeatureProject : ReportFixture {
    FeatureProject()
    {
        story->setTitle(QStringLiteral("The Extraordinarily Long and Winding Title of a Feature "
                                       "Film That Nobody Could Ever Fit On One Line"));
        story->setStoryFileType(1);
        ChangeContext none;
        EXPECT_TRUE(story->save(none));
        const QString type = add<NoteType>([](NoteType &t) {
            t.setTitle(QStringLiteral("Research"));
            t.setSortOrder(1);
            t.setFillColor(QStringLiteral("255|255|0|255"));
        });
        for (int i = 0; i < 12; ++i) {
            add<Note>([&](Note &n) {
                n.setStoryUUID(story->uuid());
                n.setTitle(QStringLiteral("Note %1").arg(i));
                n.setNote(numberedWords(90 + 40 * (i % 3), QStringLiteral("note%1w").arg(i)));
                n.setNoteTypeUUID(type);
                n.setFixedLayoutSortOrder(i);
            });
        }
        for (int i = 0; i < 8; ++i) {
            add<Character>([&](Character &c) {
                c.setCharacterName(QStringLiteral("Bartholomew Maximilian Fitzgerald-Worthington "
                                                  "the %1th of Lower Saxony")
                                       .arg(i));
                c.setDescription(numberedWords(30, QStringLiteral("trait")));
            });
        }
        add<Board>([](Board &b) { b.setUUID(kBoard); });
        for (int i = 0; i < 100; ++i) {
            const QString card = add<SceneCard>([&](SceneCard &c) {
                c.setStoryUUID(story->uuid());
                c.setSceneHeading(QStringLiteral("INT. THE VERY LONG CORRIDOR OF THE OLD HARBOUR "
                                                 "WAREHOUSE NUMBER %1 - LATE NIGHT")
                                      .arg(i));
                c.setDescription(numberedWords(i % 7 == 0 ? 120 : 25, QStringLiteral("s%1d").arg(i)));
                c.setConflict(QStringLiteral("Gets in the way"));
            });
            add<BoardEntity>([&](BoardEntity &e) {
                e.setBoardUUID(kBoard);
                e.setEntityType(7);
                e.setEntityUUID(card);
                e.setOnBoardFlag(i % 10 == 9 ? 2 : 1);
                e.setPageNumber(1 + i);
                e.setPercentageLeft(0.009f * float(i));
            });
        }
    }
};

// Two episodes of a series on one story-group board: each card's left is a
// fraction of its own episode's column, so the positions of the two
// episodes interleave.
struct SeriesProject : ReportFixture {
    QStringList episodes;
    SeriesProject()
    {
        story->setStoryFileType(2);
        ChangeContext none;
        EXPECT_TRUE(story->save(none));
        for (int e = 0; e < 2; ++e) {
            Story member;
            member.setTitle(QStringLiteral("Episode %1").arg(e + 1));
            member.setStoryGroupUUID(QStringLiteral("season"));
            member.setSortOrder(e + 1);
            EXPECT_TRUE(member.insertIntoDatabase(database, true, none));
            episodes << member.uuid();
        }
        add<Board>([](Board &b) { b.setUUID(kBoard); });
        // Episode 2's scenes are further left in their column than episode 1's;
        // each episode's columns (A left of B) read otherwise than its rows.
        const struct {
            int episode;
            const char *name;
            float left;
            float top;
        } cards[] = {{1, "A", 0.5f, 0.6f}, {0, "A", 0.2f, 0.5f}, {1, "B", 0.6f, 0.1f},
                     {0, "B", 0.6f, 0.2f}};
        for (const auto &c : cards) {
            const QString card = add<SceneCard>([&](SceneCard &s) {
                s.setStoryUUID(episodes[c.episode]);
                s.setSceneHeading(QStringLiteral("EP%1%2 AT %3")
                                      .arg(c.episode + 1)
                                      .arg(QLatin1String(c.name))
                                      .arg(c.left));
            });
            add<BoardEntity>([&](BoardEntity &b) {
                b.setBoardUUID(kBoard);
                b.setEntityType(7);
                b.setEntityUUID(card);
                b.setOnBoardFlag(1);
                b.setBeatBoardSectionUUID(episodes[c.episode]);
                b.setPercentageLeft(c.left);
                b.setPercentageTop(c.top);
            });
        }
    }
};

// What spoils a page: words on top of each other, outside the paper, under
// the header's logo; page numbers that are wrong; content painted over the
// header or the page number.
void expectCleanPages(ReportRun &run, const QString &path)
{
    const PdfContents pdf = readPdf(path);
    const ReportDocument &document = run.document();
    ASSERT_EQ(pdf.pageCount, document.pageCount());
    const QRectF paper(QPointF(), document.pageSize());
    for (const PdfWord &word : pdf.words)
        EXPECT_TRUE(paper.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box)) << qPrintable(word.text);
    EXPECT_EQ(overlappingWords(pdf), QStringList());
    if (!document.header())
        return;
    EXPECT_EQ(wrongPageNumbers(pdf), QStringList());
    ReportDocument furniture(document.pageSize());
    furniture.setHeader(*document.header());
    furniture.setPageCount(document.pageCount());
    for (qint64 page = 0; page < document.pageCount(); ++page) {
        const qreal top = document.pageRect(page).top();
        for (const ReportItem &item : document.headerItems(page)) {
            if (item.kind != ReportItem::Kind::Image)
                continue;
            const QRectF logo = item.rect.translated(0, -top);
            for (const PdfWord &word : pdf.words) {
                if (word.page == page) {
                    EXPECT_FALSE(logo.intersects(word.box)) << qPrintable(word.text);
                }
            }
        }
        // Outside the content band the page is its furniture alone.
        const QImage printed = ReportRenderer::pageImage(document, page);
        const QImage bare = ReportRenderer::pageImage(furniture, page);
        const QRectF band = document.contentBand(page).translated(0, -top);
        int differing = 0;
        for (int y = 0; y < printed.height(); ++y) {
            if (y + 1 >= band.top() && y - 1 <= band.bottom())
                continue;
            for (int x = 0; x < printed.width(); ++x)
                differing += printed.pixel(x, y) != bare.pixel(x, y);
        }
        EXPECT_EQ(differing, 0) << "page " << page + 1;
    }
}

TEST(PrintedPages, AFeatureSizedProjectPrintsEveryReportClean)
{
    FeatureProject project;
    ReportOptions options;
    options.boardUUID = kBoard;
    for (const ReportKind kind : kEveryReportKind) {
        SCOPED_TRACE(int(kind));
        ReportRun run(*project.story, *project.story, kind, ReportFixture::letter(), options);
        if (!run.build()) {
            EXPECT_TRUE(run.noScenes());
            continue;
        }
        const QString path = project.folder.path(QStringLiteral("feature%1.pdf").arg(int(kind)));
        ASSERT_TRUE(run.writePdf(path));
        expectCleanPages(run, path);
    }
}

// The headings of every card report and of the script print episode by
// episode, each episode column by column; a card of a story-group board, which lies
// on no beat-sheet page and in no beat, prints no page "0" and an empty beat
// line.
TEST(PrintedPages, ASeriesBoardPrintsEpisodeByEpisode)
{
    SeriesProject project;
    ReportOptions options;
    options.boardUUID = kBoard;
    const QStringList order = {"EP1A", "EP1B", "EP2A", "EP2B"};
    for (const ReportKind kind :
         {ReportKind::SceneCardSummary, ReportKind::SceneCardDetails, ReportKind::LabelSheet3x5,
          ReportKind::BusinessCardLabels, ReportKind::IndexCards3x5, ReportKind::IndexCards4x6,
          ReportKind::Script}) {
        SCOPED_TRACE(int(kind));
        ReportRun run(*project.story, *project.story, kind, ReportFixture::letter(), options);
        ASSERT_TRUE(run.build());
        const QString path = project.folder.path(QStringLiteral("series%1.pdf").arg(int(kind)));
        ASSERT_TRUE(run.writePdf(path));
        PdfContents pdf = readPdf(path);
        // In reading order: page by page, line by line, left to right.
        std::stable_sort(pdf.words.begin(), pdf.words.end(), [](const PdfWord &a, const PdfWord &b) {
            return std::tuple(a.page, qRound(a.box.top()), a.box.left())
                   < std::tuple(b.page, qRound(b.box.top()), b.box.left());
        });
        QStringList printed;
        for (const PdfWord &word : pdf.words) {
            if (word.text.startsWith(QStringLiteral("EP")))
                printed << word.text;
            EXPECT_NE(word.text, QStringLiteral("0"));
        }
        EXPECT_EQ(printed, order);
        if (kind == ReportKind::SceneCardDetails) {
            EXPECT_EQ(linesFilledAfter(pdf, localizedString(QStringLiteral("BEATCOLON"))),
                      QStringList());
        }
        expectCleanPages(run, path);
    }
}

} // namespace

// Each printed page shows the items that reach its band and no other: one on
// a page, one across a page break on both, and none past the last page.
TEST(PrintedPages, EachPageShowsTheItemsThatReachIt)
{
    const QSizeF letter(612, 792);
    ReportDocument document(letter);
    document.setPageCount(3);
    QFont font;
    font.setPointSize(12);
    const qreal h = letter.height();
    document.addText(QRectF(72, 100, 400, 40), QStringLiteral("alpha"), font);
    document.addText(QRectF(72, h - 20, 400, 100),
                     QStringLiteral("above\nacross\nbelow\nunder"), font);
    document.addText(QRectF(72, 2 * h + 100, 400, 40), QStringLiteral("gamma"), font);
    document.addText(QRectF(72, 3 * h + 100, 400, 40), QStringLiteral("beyond"), font);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages.pdf"));
    ASSERT_TRUE(ReportRenderer::writePdf(document, path));
    const PdfContents pdf = readPdf(path);
    ASSERT_EQ(pdf.pageCount, 3);
    EXPECT_TRUE(pdf.find(QStringLiteral("alpha"), 0));
    EXPECT_FALSE(pdf.find(QStringLiteral("alpha"), 1));
    EXPECT_TRUE(pdf.find(QStringLiteral("above"), 0));
    EXPECT_TRUE(pdf.find(QStringLiteral("under"), 1));
    EXPECT_FALSE(pdf.find(QStringLiteral("under"), 2));
    EXPECT_TRUE(pdf.find(QStringLiteral("gamma"), 2));
    EXPECT_FALSE(pdf.find(QStringLiteral("gamma"), 1));
    EXPECT_FALSE(pdf.find(QStringLiteral("beyond")));
}
