/*
 * Checks when a beat sheet style counts as in use, how styles and genres sort by title, and what a
 * copy of a style contains. The use and copy tests write rows into a project database and then ask
 * the record classes about them, while the sorting test works on records in memory only. The copy
 * test is the longest: it builds a source style with live and deleted children, copies it, and
 * follows the links between the new rows. It ends by counting rows to show that the source was
 * left alone.
 */
#include "ProjectFixture.h"

#include "master/MasterOrdering.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/project/Genre.h"

#include <gtest/gtest.h>

namespace {

// Passes false to the insert, as the tests here do wherever they have set the UUID themselves. It
// returns void because ASSERT_TRUE needs that; a failed insert ends this helper but not the test
// that called it.
void addBeatSheet(Story &story, const QString &uuid, const QString &styleUUID, qint64 deleted)
{
    BeatSheet beatSheet;
    beatSheet.setUUID(uuid);
    beatSheet.setBeatSheetStyleUUID(styleUUID);
    beatSheet.setDeletedFlag(deleted);
    ChangeContext none;
    ASSERT_TRUE(beatSheet.insertIntoDatabase(story, false, none));
}

// Makes records in memory, in the order given, for any type with a UUID and a title.
template <class T> std::vector<std::shared_ptr<T>> titled(const QStringList &titles)
{
    std::vector<std::shared_ptr<T>> list;
    for (const QString &title : titles) {
        auto record = std::make_shared<T>();
        // The position keeps the UUIDs apart when titles differ only in case: "Hero" and "hero"
        // give hero0 and hero1.
        record->setUUID(title.toLower() + QString::number(list.size()));
        record->setTitle(title);
        list.push_back(record);
    }
    return list;
}

// Reduces a list to its titles, so that one comparison checks both order and content.
template <class T> QStringList titlesOf(const std::vector<std::shared_ptr<T>> &list)
{
    QStringList titles;
    for (const auto &record : list)
        titles << record->title();
    return titles;
}

} // namespace

TEST(BeatSheetStyle, InUseOnlyThroughLiveBeatSheets)
{
    ProjectFixture project;
    Story &story = *project.story;
    // The deleted sheet goes in first and alone. If deleted rows counted, the style would already
    // be in use here, before the live sheet is added.
    addBeatSheet(story, QStringLiteral("gone"), QStringLiteral("style"), 1);
    EXPECT_FALSE(BeatSheetStyle::beatSheetStyleIsInUse(story, QStringLiteral("style")));
    addBeatSheet(story, QStringLiteral("live"), QStringLiteral("style"), 0);
    EXPECT_TRUE(BeatSheetStyle::beatSheetStyleIsInUse(story, QStringLiteral("style")));
}

// Styles and genres are listed by title without regard to letter case.
TEST(BeatSheetStyle, StylesAndGenresSortByTitleWithoutCase)
{
    const QStringList titles = {QStringLiteral("Western"), QStringLiteral("action"),
                                QStringLiteral("Drama")};
    // By character code the capitals would come first, giving Drama, Western, action. Only a
    // comparison that ignores case gives this order.
    const QStringList sorted = {QStringLiteral("action"), QStringLiteral("Drama"),
                                QStringLiteral("Western")};
    auto styles = titled<BeatSheetStyle>(titles);
    MasterOrdering::sortByTitle(styles);
    EXPECT_EQ(titlesOf(styles), sorted);
    auto genres = titled<Genre>(titles);
    MasterOrdering::sortByTitle(genres);
    EXPECT_EQ(titlesOf(genres), sorted);

    auto pair = titled<BeatSheetStyle>(
        {QStringLiteral("Hero"), QStringLiteral("hero"), QStringLiteral("Ideas")});
    // The comparison gives exactly -1, 0 or 1. Titles that differ only in case are equal, so such
    // a pair has no order of its own.
    EXPECT_EQ(pair[0]->sortBeatSheetStylesByTitle(*pair[1]), 0);
    EXPECT_EQ(pair[0]->sortBeatSheetStylesByTitle(*pair[2]), -1);
    EXPECT_EQ(pair[2]->sortBeatSheetStylesByTitle(*pair[0]), 1);
    auto genrePair = titled<Genre>({QStringLiteral("Drama"), QStringLiteral("DRAMA")});
    EXPECT_EQ(genrePair[0]->sortGenresByTitle(*genrePair[1]), 0);
}

// The copy gets new UUIDs for itself and its sections, so the board sections' references have to
// be translated from old section to new one. Titles are kept, which is how the checks below
// recognise the copied rows.
TEST(BeatSheetStyle, ACopyHasItsOwnSectionsAndBoardSectionsLinkedToThem)
{
    ProjectFixture project;
    Story &story = *project.story;
    ChangeContext none;
    BeatSheetStyle source;
    source.setUUID(QStringLiteral("source"));
    source.setStoryUUID(story.storyUUID());
    source.setTitle(QStringLiteral("Locked"));
    source.setDefaultPageCount(110);
    // Locked on purpose: the copy must come out unlocked, which could not be seen if the source
    // were unlocked too.
    source.setLockedFlag(1);
    ASSERT_TRUE(source.insertIntoDatabase(story, false, none));
    const struct {
        const char *uuid;
        qint64 sortOrder;
        qint64 deleted;
    } sections[] = {{"s1", 1, 0}, {"s2", 2, 0}, {"s gone", 3, 1}};
    for (const auto &row : sections) {
        BeatSheetSection section;
        section.setUUID(QString::fromLatin1(row.uuid));
        section.setBeatSheetStyleUUID(QStringLiteral("source"));
        section.setTitle(QString::fromLatin1(row.uuid));
        section.setSortOrder(row.sortOrder);
        section.setDeletedFlag(row.deleted);
        ASSERT_TRUE(section.insertIntoDatabase(story, false, none));
    }
    // Two columns start with s1; one with none; one with a deleted section.
    const struct {
        const char *uuid;
        const char *startsWith;
        qint64 sortOrder;
        qint64 deleted;
    } columns[] = {{"b1", "s1", 1, 0}, {"b2", "s1", 2, 0}, {"b3", "", 3, 0},
                   {"b4", "s gone", 4, 0}, {"b gone", "s2", 5, 1}};
    for (const auto &row : columns) {
        BeatBoardSection column;
        column.setUUID(QString::fromLatin1(row.uuid));
        column.setBeatSheetStyleUUID(QStringLiteral("source"));
        column.setTitle(QString::fromLatin1(row.uuid));
        column.setActUUID(QStringLiteral("act"));
        column.setStartOfBeatSheetSectionUUID(QString::fromLatin1(row.startsWith));
        column.setSortOrder(row.sortOrder);
        column.setDeletedFlag(row.deleted);
        ASSERT_TRUE(column.insertIntoDatabase(story, false, none));
    }

    const std::shared_ptr<BeatSheetStyle> copy = BeatSheetStyle::addBeatSheetStyleFromStyle(story, source);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->uuid(), source.uuid());
    EXPECT_EQ(copy->title(), QStringLiteral("Locked"));
    EXPECT_EQ(copy->defaultPageCount(), 110);
    EXPECT_EQ(copy->lockedFlag(), 0);
    EXPECT_EQ(copy->storyUUID(), story.storyUUID());
    // Copying leaves no style in the story's cache, though the returned copy can still be read
    // through its own pointer.
    EXPECT_TRUE(story.cache(BeatSheetStyle::staticTableInfo()).empty());

    RecordList<BeatSheetSection> copiedSections;
    BeatSheetSection::retainBeatSheetSectionsForBeatSheetStyleUUIDIntoItems(story, copy->uuid(),
                                                                           copiedSections);
    // Three sections went in, but "s gone" is deleted and has no counterpart in the copy.
    ASSERT_EQ(copiedSections.size(), 2u);
    EXPECT_EQ(copiedSections[0]->title(), QStringLiteral("s1"));
    EXPECT_NE(copiedSections[0]->uuid(), QStringLiteral("s1"));
    RecordList<BeatBoardSection> copiedColumns;
    BeatBoardSection::retainBeatBoardSectionsForBeatSheetStyleUUIDIntoItems(story, copy->uuid(),
                                                                           copiedColumns);
    // Four of the five columns: "b gone" is left out because it is deleted itself, while b4 stays
    // although the section it starts with is deleted.
    ASSERT_EQ(copiedColumns.size(), 4u);
    // Every start points into the copy, never back at the source's sections.
    const QString s1Copy = copiedSections[0]->uuid();
    // b1 and b2 both started with s1, so the same old section has to lead to the same new one more
    // than once.
    EXPECT_EQ(copiedColumns[0]->startOfBeatSheetSectionUUID(), s1Copy);
    EXPECT_EQ(copiedColumns[1]->startOfBeatSheetSectionUUID(), s1Copy);
    // b3 had no start to translate, and b4's start has no copy. Both end up empty.
    EXPECT_EQ(copiedColumns[2]->startOfBeatSheetSectionUUID(), QString());
    EXPECT_EQ(copiedColumns[3]->startOfBeatSheetSectionUUID(), QString());
    // Losing its start costs b4 nothing else. The act is not copied with the style, so its UUID is
    // carried over as it is.
    EXPECT_EQ(copiedColumns[3]->actUUID(), QStringLiteral("act"));
    EXPECT_EQ(copiedColumns[3]->title(), QStringLiteral("b4"));
    records<BeatSheetSection>(story).release(copiedSections, false);
    records<BeatBoardSection>(story).release(copiedColumns, false);

    // The source's own rows are as they were.
    EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblBeatBoardSection WHERE "
                                           "BeatSheetStyleUUID = 'source' AND StartOfBeatSheetSectionUUID = 's1'")),
              2);
    // The three source rows, with the deleted one still among them, plus the two copies.
    EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblBeatSheetSection")), 5);
}
