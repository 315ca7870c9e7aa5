/*
 * Builds one project with many kinds of records, then prints each report kind to PDF twice and
 * reads the files back. The constructor fills the database and saves the story, so the test body
 * only has to choose options and run reports. Each PDF is held against the document it was written
 * from: page count, page sizes and the position of its words. The texts of the two runs are then
 * compared with each other.
 */
#include "EveryReportKind.h"
#include "ReportFixture.h"

#include "records/annotations/EntityNote.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/CharacterType.h"
#include "records/project/Logline.h"
#include "records/scenes/Note.h"
#include "records/scenes/SceneCard.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <gtest/gtest.h>

namespace {

const QString kBoard = QStringLiteral("pdf-board");

// A little of everything, with texts long enough to cross pages.
struct EverythingProject : ReportFixture {
    // Records that refer to others come after them, because add returns the key the later ones
    // need: type before Amy, Amy before her note, each card before its board entity.
    EverythingProject()
    {
        QStringList words;
        // Numbered words make lost or repeated text visible. "word0" to "word699" joined by spaces
        // come to 5489 characters.
        for (int i = 0; i < 700; ++i)
            words << QStringLiteral("word%1").arg(i);
        const QString longText = words.join(u' ');
        add<Logline>([&](Logline &l) {
            l.setStoryUUID(story->uuid());
            l.setLogline(QStringLiteral("The current logline"));
            l.setCurrentLoglineFlag(1);
        });
        // A second logline without the current flag, so the project holds both a flagged and an
        // unflagged one.
        add<Logline>([&](Logline &l) {
            l.setStoryUUID(story->uuid());
            l.setLogline(longText);
        });
        const QString type = add<CharacterType>([](CharacterType &t) {
            t.setTitle(QStringLiteral("Major"));
        });
        const QString amy = add<Character>([&](Character &c) {
            c.setCharacterName(QStringLiteral("Amy"));
            c.setCharacterTypeUUID(type);
            c.setDescription(longText);
        });
        add<EntityNote>([&](EntityNote &n) {
            n.setEntityUUID(amy);
            n.setNote(QStringLiteral("A note on Amy"));
        });
        add<SceneLocation>([&](SceneLocation &l) {
            l.setTitle(QStringLiteral("Harbour"));
            l.setHistory(longText);
        });
        add<Thing>([](Thing &t) { t.setTitle(QStringLiteral("Key")); });
        // The leading :: selects the Setup at global scope, whatever the enclosing scopes call by
        // that name.
        add<::Setup>([&](::Setup &s) {
            s.setStoryUUID(story->uuid());
            s.setTitle(QStringLiteral("The gun"));
        });
        add<Note>([&](Note &n) {
            n.setStoryUUID(story->uuid());
            n.setTitle(QStringLiteral("General note"));
            n.setNote(longText);
        });
        // The key is fixed rather than generated, so the test can name this board in its options.
        add<Board>([](Board &b) { b.setUUID(kBoard); });
        for (int i = 0; i < 5; ++i) {
            const QString card = add<SceneCard>([&](SceneCard &c) {
                c.setStoryUUID(story->uuid());
                c.setSceneHeading(QStringLiteral("INT. ROOM %1 - DAY").arg(i));
                // Only the third card, "INT. ROOM 2 - DAY", is long, which puts it between short
                // neighbours.
                c.setDescription(i == 2 ? longText : QStringLiteral("Short"));
            });
            add<BoardEntity>([&](BoardEntity &e) {
                e.setBoardUUID(kBoard);
                e.setEntityType(7);
                e.setEntityUUID(card);
                // Cards 0 to 3 get flag 1 and the last one 2, so both values occur on the board.
                e.setOnBoardFlag(i == 4 ? 2 : 1);
                // Gives 0, 0.1, 0.2, 0.3 and 0.4, a different left position for each card.
                e.setPercentageLeft(0.1f * float(i));
            });
        }
        story->setStoryFileType(1);
        ChangeContext none;
        // EXPECT is used because googletest's fatal ASSERT macros return from the function and do
        // not compile in a constructor.
        EXPECT_TRUE(story->save(none));
    }
};

TEST(AllReportsPdf, EveryReportPrintsItsPagesInsideThePaper)
{
    EverythingProject project;
    ReportOptions options;
    // Must equal the key the project gave its board.
    options.boardUUID = kBoard;
    options.labelSheetSections = {true, true, true};
    options.indexCard3x5Sections = {true, true, true};
    // QPageLayout takes margins in points by default, so these are 20 points on each side.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20));
    for (const ReportKind kind : kEveryReportKind) {
        // Adds the kind's number to any failure message inside the loop, as the checks themselves
        // don't show it.
        SCOPED_TRACE(int(kind));
        QStringList texts;
        // A new ReportRun each time, so the second text comes from a full rebuild and not from the
        // first document.
        for (int runNumber = 0; runNumber < 2; ++runNumber) {
            ReportRun run(*project.story, *project.story, kind, a4, options);
            ASSERT_TRUE(run.build());
            // The two file names are reused for each kind, so every file is read back before the
            // next kind writes over it.
            const QString path = project.folder.path(QStringLiteral("report%1.pdf").arg(runNumber));
            ASSERT_TRUE(run.writePdf(path));
            const PdfContents pdf = readPdf(path);
            const QSizeF size = run.document().pageSize();
            // A failed ASSERT leaves the whole test, so the comparison after this loop is reached
            // only with both texts present.
            ASSERT_EQ(pdf.pageCount, run.document().pageCount());
            for (const QSizeF &pageSize : pdf.pageSizes) {
                EXPECT_NEAR(pageSize.width(), size.width(), 0.5);
                EXPECT_NEAR(pageSize.height(), size.height(), 0.5);
            }
            // Words are held to the paper's edges, not the margins, with half a unit for rounding:
            // on a page 595 wide, a right edge of 595.4 passes and 595.6 fails.
            for (const PdfWord &word : pdf.words) {
                EXPECT_GE(word.box.left(), -0.5) << qPrintable(word.text);
                EXPECT_GE(word.box.top(), -0.5) << qPrintable(word.text);
                EXPECT_LE(word.box.right(), size.width() + 0.5) << qPrintable(word.text);
                EXPECT_LE(word.box.bottom(), size.height() + 0.5) << qPrintable(word.text);
            }
            QString all;
            for (int page = 0; page < pdf.pageCount; ++page)
                all += pdf.pageText(page) + u'\n';
            texts << all;
        }
        // Equal texts alone would also hold for two blank reports, hence the second check that
        // something was printed.
        EXPECT_EQ(texts[0], texts[1]);
        EXPECT_FALSE(texts[0].trimmed().isEmpty());
    }
}

} // namespace
