/*
 * Runs the beat queries against a project database filled with rows that match and rows that must
 * be left out. BeatFixture inserts sections, sheets and beats, and its search helper turns the
 * hits into a sorted list of uuids for comparison. The listing and search tests each build a
 * fixture of their own, so no rows pass from one test to the other; the column test works on a
 * lone Beat in memory.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Two stories' beat sheets with beats of one style's sections; section "s2"
// and beat sheet "sheet gone" are deleted.
struct BeatFixture {
    ProjectFixture project;
    // Members are initialised in declaration order, so project has to stay above this reference.
    Story &story = *project.story;
    ChangeContext none;

    BeatFixture()
    {
        // "s1" is inserted first but sorts after "s3", so a listing in insert or uuid order would
        // fail. "s2" shares sort order 1 with "s3" and would show up early if its deleted flag
        // were ignored.
        const struct {
            const char *uuid;
            const char *title;
            qint64 sortOrder;
            qint64 deleted;
        } sections[] = {{"s1", "Opening", 2, 0}, {"s2", "Gone", 1, 1}, {"s3", "Finale", 1, 0}};
        for (const auto &row : sections) {
            BeatSheetSection section;
            section.setUUID(QString::fromLatin1(row.uuid));
            section.setTitle(QString::fromLatin1(row.title));
            section.setSortOrder(row.sortOrder);
            section.setDeletedFlag(row.deleted);
            EXPECT_TRUE(section.insertIntoDatabase(story, false, none));
        }
        const struct {
            const char *uuid;
            const char *story;
            qint64 deleted;
        } sheets[] = {{"sheet", "story", 0}, {"sheet gone", "story", 1}, {"other", "other", 0}};
        for (const auto &row : sheets) {
            BeatSheet sheet;
            sheet.setUUID(QString::fromLatin1(row.uuid));
            sheet.setStoryUUID(QString::fromLatin1(row.story));
            sheet.setDeletedFlag(row.deleted);
            EXPECT_TRUE(sheet.insertIntoDatabase(story, false, none));
        }
        // Each odd row tests one filter alone: "b2" sits in a deleted section, "b4" is deleted
        // itself, "b5" hangs on a deleted sheet and "b6" on another story's sheet. The last three
        // contain "red", so a search that missed a filter would return them.
        const struct {
            const char *uuid;
            const char *sheet;
            const char *section;
            const char *description;
            qint64 deleted;
        } beats[] = {
            {"b1", "sheet", "s1", "The Red car", 0},
            {"b2", "sheet", "s2", "red door", 0},
            {"b3", "sheet", "s3", "a blue car", 0},
            {"b4", "sheet", "s3", "red, deleted", 1},
            {"b5", "sheet gone", "s1", "red car of a deleted sheet", 0},
            {"b6", "other", "s1", "red car of another story", 0},
            {"b7", "sheet", "s1", "green\tfield", 0},
        };
        for (const auto &row : beats) {
            Beat beat;
            beat.setUUID(QString::fromLatin1(row.uuid));
            beat.setBeatSheetUUID(QString::fromLatin1(row.sheet));
            beat.setBeatSheetSectionUUID(QString::fromLatin1(row.section));
            beat.setDescription(QString::fromLatin1(row.description));
            beat.setDeletedFlag(row.deleted);
            EXPECT_TRUE(beat.insertIntoDatabase(story, false, none));
        }
    }

    // Sorting the uuids keeps the tests independent of hit order. ok is checked after the loop and
    // has to be true even for criteria that find nothing.
    QStringList search(const QString &criteria)
    {
        QStringList found;
        bool ok = false;
        for (const SearchResultObject &hit :
             Beat::searchBeatsForStoryUUID(story, QStringLiteral("story"), criteria, 200, false,
                                           &story, &ok)) {
            EXPECT_EQ(hit.story, &story);
            EXPECT_EQ(hit.searchField, 2);
            EXPECT_FALSE(hit.subObject);
            found << hit.mainObject->uuid();
        }
        EXPECT_TRUE(ok) << qPrintable(criteria);
        found.sort();
        return found;
    }
};

} // namespace

TEST(Beat, ListsTheBeatsOfLiveSectionsInSectionOrder)
{
    BeatFixture fixture;
    RecordList<Beat> beats;
    EXPECT_TRUE(Beat::retainBeatsForBeatSheetUUIDIntoItems(fixture.story, QStringLiteral("sheet"), beats));
    // Retaining into the same list again must add neither duplicate rows nor a second use, which
    // the three uuids and the user count of 1 confirm.
    EXPECT_TRUE(Beat::retainBeatsForBeatSheetUUIDIntoItems(fixture.story, QStringLiteral("sheet"), beats));
    // "b3" leads because its section has sort order 1 and that of "b1" and "b7" has 2.
    EXPECT_EQ(uuidsOf(beats), QStringList({"b3", "b1", "b7"}));
    EXPECT_EQ(beats.front()->userCount(), 1);
    records<Beat>(fixture.story).release(beats, false);

    EXPECT_EQ(Beat::beatSheetSectionTitleForBeatUUID(fixture.story, QStringLiteral("b1")),
              QStringLiteral("Opening"));
    // A beat in a deleted section gets the same empty title as an unknown beat.
    EXPECT_EQ(Beat::beatSheetSectionTitleForBeatUUID(fixture.story, QStringLiteral("b2")), QString());
    EXPECT_EQ(Beat::beatSheetSectionTitleForBeatUUID(fixture.story, QStringLiteral("none")),
              QString());
}

TEST(Beat, SearchesTheDescriptionsOfTheStorysLiveBeats)
{
    BeatFixture fixture;
    // Blanks separate alternatives while "+" demands both terms: "red blue" finds three beats, but
    // "red+car" drops "b2", which has no "car". "b2" is found although its section is deleted,
    // unlike in the listing.
    const struct {
        const char *criteria;
        QStringList found;
    } cases[] = {
        {"RED", {"b1", "b2"}},
        {"red blue", {"b1", "b2", "b3"}},
        {"red+car", {"b1"}},
        {"\tgreen\t", {"b7"}},
        {"g_een", {}},        // "_" matches itself, not any letter
        // Blanks next to each other or at the ends make no term that matches everything.
        {"blue  door", {"b2", "b3"}},
        {" blue", {"b3"}},
        {"", {}},
        {"   ", {}},
        {"+", {}},
        {"purple", {}},
    };
    for (const auto &test : cases)
        EXPECT_EQ(fixture.search(QString::fromLatin1(test.criteria)), test.found) << test.criteria;
}

TEST(Beat, SetsAColumnFromItsUndoText)
{
    Beat beat;
    beat.setUUID(QStringLiteral("beat"));
    beat.updateColumnNumberWithValue(4, QStringLiteral("text"));
    EXPECT_EQ(beat.description(), QStringLiteral("text"));
    EXPECT_TRUE(beat.columnIsDirty(Beat::DescriptionColumn));
    // The trailing blank must not spoil the number: "1 " still sets the flag to 1.
    beat.updateColumnNumberWithValue(1, QStringLiteral("1 "));
    EXPECT_EQ(beat.deletedFlag(), 1);
    // Numbers outside the columns are ignored; the checks below would catch a 7 written to the
    // uuid, flag or description.
    for (qint64 column : {6, -1})
        beat.updateColumnNumberWithValue(column, QStringLiteral("7"));
    EXPECT_EQ(beat.uuid(), QStringLiteral("beat"));
    EXPECT_EQ(beat.deletedFlag(), 1);
    EXPECT_EQ(beat.description(), QStringLiteral("text"));
}
