/*
 * Checks how a beat sheet is configured from its style, how it is cleaned up, and how the beat
 * sheets of a story are listed. Configuring loads the style with its sections and board sections,
 * scales their pages to the sheet's page count, and builds acts from the board sections. The
 * loaded records are shared through the story's cache and counted by user, so several tests look
 * at user counts and at what stays cached after cleanHouse. Most tests start from one fixture
 * whose page numbers make the scaled results easy to work out by hand.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "master/MasterOrdering.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"

#include <gtest/gtest.h>

namespace {

using PageRange = BeatSheetPageMaths::PageRange;

// One row of test data for either kind of section. The last two members have defaults, so a beat
// sheet section needs only three values.
struct Row {
    const char *uuid;
    qint64 start;
    qint64 end;
    const char *act = "";       // board sections only
    const char *startsWith = "";
};

// A style on a page scale ending at 110 with six sections and four board
// sections in three acts (A, B, B, C), and beat sheets of it.
struct StyleFixture {
    // Must stay above story: members are initialised in the order they are declared, and story
    // refers to an object that project owns.
    ProjectFixture project;
    Story &story = *project.story;
    ChangeContext none;

    // A test may pass its own board sections to get other acts; the acts, the style and its six
    // sections are the same for every test.
    explicit StyleFixture(std::initializer_list<Row> boardSections = {
                              {"bs1", 1, 25, "A", "s1"},
                              {"bs2", 25, 55, "B", "s3"},
                              {"bs3", 55, 85, "B", "s4"},
                              {"bs4", 85, 110, "C", "s5"}})
    {
        qint64 order = 0;
        // The acts' own sort order is C, A, B, while the tests expect A, B, C. The order of a beat
        // sheet's acts must therefore come from its board sections.
        for (const char *uuid : {"C", "A", "B"}) {
            Act act;
            act.setUUID(QString::fromLatin1(uuid));
            act.setTitle(QStringLiteral("Act %1").arg(QLatin1String(uuid)));
            act.setSortOrder(++order);
            EXPECT_TRUE(act.insertIntoDatabase(story, false, none));
        }
        BeatSheetStyle style;
        style.setUUID(QStringLiteral("style"));
        EXPECT_TRUE(style.insertIntoDatabase(story, false, none));
        // Inserted last first, so that configuring must sort them.
        const Row sections[] = {{"s1", 1, 1},   {"s2", 2, 12},   {"s3", 25, 55},
                                {"s4", 55, 55}, {"s5", 75, 109}, {"s6", 110, 110}};
        for (qint64 index = 5; index >= 0; --index) {
            const Row &row = sections[index];
            BeatSheetSection section;
            section.setUUID(QString::fromLatin1(row.uuid));
            section.setBeatSheetStyleUUID(QStringLiteral("style"));
            section.setStartingPageNumber(row.start);
            section.setEndingPageNumber(row.end);
            section.setSortOrder(index + 1);
            EXPECT_TRUE(section.insertIntoDatabase(story, false, none));
        }
        // The counter was used for the acts and has to start again, so that the first board
        // section gets sort order 1.
        order = 0;
        for (const Row &row : boardSections) {
            BeatBoardSection section;
            section.setUUID(QString::fromLatin1(row.uuid));
            section.setBeatSheetStyleUUID(QStringLiteral("style"));
            section.setActUUID(QString::fromLatin1(row.act));
            section.setStartOfBeatSheetSectionUUID(QString::fromLatin1(row.startsWith));
            section.setStartingPageNumber(row.start);
            section.setEndingPageNumber(row.end);
            section.setSortOrder(++order);
            EXPECT_TRUE(section.insertIntoDatabase(story, false, none));
        }
    }

    // Style and page count are set before configuring, because the scaled pages depend on both.
    // The result holds shared records until cleanHouse is called on it.
    std::shared_ptr<BeatSheet> configured(qint64 pageCount)
    {
        auto beatSheet = std::make_shared<BeatSheet>();
        beatSheet->setBeatSheetStyleUUID(QStringLiteral("style"));
        beatSheet->setPageCount(pageCount);
        EXPECT_TRUE(beatSheet->insertIntoDatabase(story, true, none));
        beatSheet->configureBeatSheet();
        return beatSheet;
    }
};

// An act reduced to its UUID and two page ranges: on the style's scale and on the beat sheet's.
// The defaulted comparison lets whole vectors be checked at once.
struct ActPages {
    QString uuid;
    PageRange style;
    PageRange adjusted;
    bool operator==(const ActPages &) const = default;
};

std::vector<ActPages> actPagesOf(const BeatSheet &beatSheet)
{
    std::vector<ActPages> pages;
    for (const std::shared_ptr<Act> &act : beatSheet.acts())
        pages.push_back({act->actUUID(),
                         {act->startingPageNumber(), act->endingPageNumber()},
                         {act->adjustedStartingPageNumber(), act->adjustedEndingPageNumber()}});
    return pages;
}

// GoogleTest finds this through the namespace of ActPages, so a failed check shows "B 25-85 20-69"
// rather than raw bytes.
void PrintTo(const ActPages &act, std::ostream *out)
{
    *out << act.uuid.toStdString() << " " << act.style.start << "-" << act.style.end << " "
         << act.adjusted.start << "-" << act.adjusted.end;
}

} // namespace

TEST(BeatSheet, ConfiguringScalesTheStyleAndDerivesTheActs)
{
    StyleFixture fixture;
    const std::shared_ptr<BeatSheet> at90 = fixture.configured(90);
    ASSERT_TRUE(at90->beatSheetStyle());
    EXPECT_EQ(uuidsOf(at90->beatSheetSections()),
              QStringList({"s1", "s2", "s3", "s4", "s5", "s6"}));
    // Pages are multiplied by 90/110 and cut to whole numbers: 75 gives 61.4 and so 61, and 109
    // gives 89.2 and so 89.
    EXPECT_EQ(at90->beatSheetSections()[4]->adjustedStartingPageNumber(), 61);
    EXPECT_EQ(at90->beatSheetSections()[4]->adjustedEndingPageNumber(), 89);
    EXPECT_EQ(at90->beatBoardSections()[2]->adjustedStartingPageNumber(), 45);
    EXPECT_EQ(at90->beatBoardSections()[2]->adjustedEndingPageNumber(), 69);
    // An act runs from the start of its first board section to the highest end among them. B joins
    // 25-55 and 55-85 into 25-85, and in scaled pages 20-45 and 45-69 into 20-69.
    EXPECT_EQ(actPagesOf(*at90), (std::vector<ActPages>{{"A", {1, 25}, {1, 20}},
                                                       {"B", {25, 85}, {20, 69}},
                                                       {"C", {85, 110}, {69, 90}}}));
    EXPECT_EQ(at90->acts()[1]->title(), QStringLiteral("Act B"));

    // Page 20 lies in both A and B: the earlier act wins.
    const struct {
        // Tests both sides of each border. Pages 0 and 91 lie outside the 90 pages and have no
        // act; page 69 ends B and starts C, and goes to B.
        qint64 page;
        const char *act;
    } pages[] = {{0, ""}, {1, "A"}, {20, "A"}, {21, "B"}, {69, "B"}, {70, "C"}, {90, "C"}, {91, ""}};
    for (const auto &page : pages) {
        const std::shared_ptr<Act> act = at90->actForPageNumber(page.page);
        EXPECT_EQ(act ? act->actUUID() : QString(), QString::fromLatin1(page.act)) << page.page;
    }
    // These answer in pages of the style, not of the beat sheet: 25 and not the scaled 20. An
    // unknown act gives 0.
    EXPECT_EQ(at90->startingPageNumberForActUUID(QStringLiteral("B")), 25);
    EXPECT_EQ(at90->endingPageNumberForActUUID(QStringLiteral("B")), 85);
    EXPECT_EQ(at90->startingPageNumberForActUUID(QStringLiteral("none")), 0);
    EXPECT_EQ(at90->beatBoardSectionForBeatSheetSectionUUID(QStringLiteral("s3"))->uuid(),
              QStringLiteral("bs2"));
    // No board section starts with s2, so there is nothing to find; a section that merely lies
    // within a column's pages does not count.
    EXPECT_FALSE(at90->beatBoardSectionForBeatSheetSectionUUID(QStringLiteral("s2")));
    EXPECT_EQ(at90->beatBoardSectionForSortOrder(4)->uuid(), QStringLiteral("bs4"));
    EXPECT_FALSE(at90->beatBoardSectionForSortOrder(5));

    // A second beat sheet of the style shares the section records, whose pages
    // are then its own; each beat sheet still answers its own pages and acts.
    const std::shared_ptr<BeatSheet> at400 = fixture.configured(400);
    // Comparing shared pointers compares addresses, so this shows that both sheets hold the very
    // same record.
    EXPECT_EQ(at90->beatSheetSections()[4], at400->beatSheetSections()[4]);
    // 75 × 400/110 is 272.7, cut to 272. Configuring the second sheet overwrote the 61 that was
    // read from this record above.
    EXPECT_EQ(at90->beatSheetSections()[4]->adjustedStartingPageNumber(), 272);
    // Use this lookup, not the section record, when several beat sheets of one style are open: it
    // still gives the pages for 90.
    EXPECT_EQ(at90->adjustedPagesForUUID(QStringLiteral("s5")), (PageRange{61, 89}));
    EXPECT_EQ(at400->adjustedPagesForUUID(QStringLiteral("bs3")), (PageRange{200, 309}));
    EXPECT_EQ(actPagesOf(*at400), (std::vector<ActPages>{{"A", {1, 25}, {1, 90}},
                                                        {"B", {25, 85}, {90, 309}},
                                                        {"C", {85, 110}, {309, 400}}}));
    // The acts are not shared in that way, so the last one still ends on page 90 and not on 400.
    EXPECT_EQ(at90->acts()[2]->adjustedEndingPageNumber(), 90);

    at90->cleanHouse();
    at400->cleanHouse();
}

TEST(BeatSheet, CleanHouseGivesEverythingBackAndLeavesTheActsAlone)
{
    StyleFixture fixture;
    // The test takes its own count on the stored acts before anything is configured. Any count
    // above 1 below would have to come from the beat sheet.
    RecordList<Act> held;
    records<Act>(fixture.story).retainAll(held);
    const std::shared_ptr<BeatSheet> beatSheet = fixture.configured(90);
    // Configuring twice takes no second count on anything.
    beatSheet->configureBeatSheet();
    for (const std::shared_ptr<Act> &act : held)
        EXPECT_EQ(act->userCount(), 1) << qPrintable(act->uuid());
    EXPECT_EQ(beatSheet->beatSheetSections().front()->userCount(), 1);

    // Cleaning a sheet that was not configured is allowed and does not mark it as configured.
    BeatSheet neverConfigured;
    neverConfigured.cleanHouse();
    EXPECT_FALSE(neverConfigured.isConfigured());

    beatSheet->cleanHouse();
    // Still true after cleaning, although the style and the lists are gone. The flag alone does
    // not tell whether there is anything to read.
    EXPECT_TRUE(beatSheet->isConfigured());
    EXPECT_FALSE(beatSheet->beatSheetStyle());
    EXPECT_TRUE(beatSheet->beatSheetSections().empty());
    EXPECT_TRUE(beatSheet->acts().empty());
    // The sheet held the last count on its sections and style, so giving them back empties both
    // caches. The three acts stay because the test still holds them.
    EXPECT_TRUE(fixture.story.cache(BeatSheetSection::staticTableInfo()).empty());
    EXPECT_TRUE(fixture.story.cache(BeatSheetStyle::staticTableInfo()).empty());
    EXPECT_EQ(records<Act>(fixture.story).cachedRecords().size(), 3u);
    for (const std::shared_ptr<Act> &act : held)
        EXPECT_EQ(act->userCount(), 1);
    records<Act>(fixture.story).release(held, false);
    EXPECT_TRUE(fixture.story.cache(Act::staticTableInfo()).empty());
}

TEST(BeatSheet, AnActNamedAgainLaterKeepsItsFirstStartAndItsHighestEnd)
{
    // A comes back in bs3 after B, so its range grows from 1-40 to 1-80 and encloses B's 41-60.
    // The acts keep the order in which they are first named. At 110 pages the scale is 1, so both
    // ranges of an act are equal.
    StyleFixture fixture({{"bs1", 1, 40, "A", "s1"},
                          {"bs2", 41, 60, "B", "s3"},
                          {"bs3", 61, 80, "A", ""},
                          {"bs4", 81, 110, "gone", ""}});
    const std::shared_ptr<BeatSheet> beatSheet = fixture.configured(110);
    // The board section of a missing act adds none.
    EXPECT_EQ(actPagesOf(*beatSheet), (std::vector<ActPages>{{"A", {1, 80}, {1, 80}},
                                                            {"B", {41, 60}, {41, 60}}}));
    beatSheet->cleanHouse();
}

TEST(BeatSheet, AStyleWithoutSectionsOrRowsConfiguresEmpty)
{
    // The fixture's own style and sections are in the database, but the sheet names another style
    // and must pick up none of them.
    StyleFixture fixture;
    auto beatSheet = std::make_shared<BeatSheet>();
    beatSheet->setBeatSheetStyleUUID(QStringLiteral("no such style"));
    beatSheet->setPageCount(90);
    ASSERT_TRUE(beatSheet->insertIntoDatabase(fixture.story, true, fixture.none));
    beatSheet->configureBeatSheet();
    EXPECT_FALSE(beatSheet->beatSheetStyle());
    EXPECT_TRUE(beatSheet->beatBoardSections().empty());
    EXPECT_TRUE(beatSheet->acts().empty());
    EXPECT_FALSE(beatSheet->actForPageNumber(1));
}

TEST(BeatSheet, ListsAStorysLiveBeatSheetsByTitle)
{
    ProjectFixture project;
    Story &story = *project.story;
    ChangeContext none;
    // Only the first two rows belong in the list: "cherry" is deleted, "date" is in another story,
    // and "gone" is the only sheet of its story and deleted.
    const struct {
        const char *title;
        const char *story;
        qint64 deleted;
    } rows[] = {{"apple", "story", 0}, {"Banana", "story", 0}, {"cherry", "story", 1},
                {"date", "other", 0}, {"gone", "deleted only", 1}};
    for (const auto &row : rows) {
        BeatSheet beatSheet;
        beatSheet.setTitle(QString::fromLatin1(row.title));
        beatSheet.setStoryUUID(QString::fromLatin1(row.story));
        beatSheet.setDeletedFlag(row.deleted);
        ASSERT_TRUE(beatSheet.insertIntoDatabase(story, true, none));
    }
    RecordList<BeatSheet> sheets;
    BeatSheet::retainBeatSheetsForStoryUUIDIntoItems(story, QStringLiteral("story"), sheets);
    // The second call on the same list must neither add the sheets again nor take another count on
    // them, as the size of 2 and the count of 1 show.
    BeatSheet::retainBeatSheetsForStoryUUIDIntoItems(story, QStringLiteral("story"), sheets);
    ASSERT_EQ(sheets.size(), 2u);
    // By character code a capital B comes before a small a, so Banana leads until sortByTitle,
    // which ignores case, puts apple first.
    EXPECT_EQ(sheets[0]->title(), QStringLiteral("Banana"));
    EXPECT_EQ(sheets[0]->userCount(), 1);
    MasterOrdering::sortByTitle(sheets);
    EXPECT_EQ(sheets[0]->title(), QStringLiteral("apple"));
    EXPECT_EQ(sheets[0]->sortBeatSheetsByTitle(*sheets[1]), -1);
    records<BeatSheet>(story).release(sheets, false);

    EXPECT_TRUE(BeatSheet::anyBeatSheetsForStoryUUID(story, QStringLiteral("story")));
    // A story whose only sheet is deleted has none, and neither does an empty story UUID.
    EXPECT_FALSE(BeatSheet::anyBeatSheetsForStoryUUID(story, QStringLiteral("deleted only")));
    EXPECT_FALSE(BeatSheet::anyBeatSheetsForStoryUUID(story, QString()));
}
