/*
 * Checks that style sections and board sections are retained by the same rules, and that acts and
 * both section types compare alike. One template inserts the rows and runs the retain checks for
 * either section type, which works because the types share setter names and the signature of the
 * retain function passed in. The comparator test needs no database and compares records held in
 * memory.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheetSection.h"

#include <gtest/gtest.h>

namespace {

template <class T>
void addSection(Story &story, const QString &uuid, const QString &styleUUID, qint64 sortOrder,
                qint64 deleted = 0, const QString &title = {})
{
    T section;
    section.setUUID(uuid);
    section.setTitle(title);
    section.setBeatSheetStyleUUID(styleUUID);
    section.setSortOrder(sortOrder);
    section.setDeletedFlag(deleted);
    ChangeContext none;
    // ASSERT_TRUE leaves only this function, so after a failed insert the caller still goes on.
    ASSERT_TRUE(section.insertIntoDatabase(story, false, none));
}

// A style's sections and its board sections are retained the same way: live
// rows of that style only, by SortOrder, each once per list.
template <class T> void checkStyleRetain(bool (*retain)(Story &, const QString &, RecordList<T> &))
{
    ProjectFixture project;
    Story &story = *project.story;
    // Keys, titles and insert order all run against the sort order.
    addSection<T>(story, QStringLiteral("a"), QStringLiteral("style"), 3, 0, QStringLiteral("A"));
    addSection<T>(story, QStringLiteral("b"), QStringLiteral("style"), 2, 0, QStringLiteral("B"));
    addSection<T>(story, QStringLiteral("c"), QStringLiteral("style"), 1, 0, QStringLiteral("C"));
    addSection<T>(story, QStringLiteral("gone"), QStringLiteral("style"), 2, 1);
    // Sort order 0 would put this row first if the style filter were missing.
    addSection<T>(story, QStringLiteral("other"), QStringLiteral("other style"), 0);

    RecordList<T> items;
    retain(story, QString(), items);
    // An empty or unknown style uuid must leave the list empty instead of matching every row.
    retain(story, QStringLiteral("no such style"), items);
    EXPECT_TRUE(items.empty());

    retain(story, QStringLiteral("style"), items);
    retain(story, QStringLiteral("style"), items);
    EXPECT_EQ(uuidsOf(items),
              QStringList({QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(items.front()->userCount(), 1);
    records<T>(story).release(items, false);
    // An empty cache shows that one release gave back the last use of each row, so the repeated
    // retain left no extra count behind.
    EXPECT_TRUE(story.cache(T::staticTableInfo()).empty());
}

} // namespace

TEST(StyleSections, RetainsTheLiveSectionsOfOneStyleInSortOrder)
{
    {
        SCOPED_TRACE("sections");
        checkStyleRetain<BeatSheetSection>(
            &BeatSheetSection::retainBeatSheetSectionsForBeatSheetStyleUUIDIntoItems);
    }
    {
        SCOPED_TRACE("board sections");
        checkStyleRetain<BeatBoardSection>(
            &BeatBoardSection::retainBeatBoardSectionsForBeatSheetStyleUUIDIntoItems);
    }
}

TEST(StyleSections, ComparatorsAnswerBySortOrderAlone)
{
    struct Orders {
        qint64 a, b;
        int expected;
    };
    // The result is a sign and not a difference: -3 against -1 gives -1, not -2.
    const Orders kOrders[] = {{1, 2, -1}, {2, 1, 1}, {4, 4, 0}, {-3, -1, -1}};
    for (const Orders &o : kOrders) {
        SCOPED_TRACE(testing::Message() << o.a << " against " << o.b);
        Act act, otherAct;
        act.setSortOrder(o.a);
        otherAct.setSortOrder(o.b);
        EXPECT_EQ(act.sortActsBySortOrder(otherAct), o.expected);
        BeatSheetSection section, otherSection;
        section.setSortOrder(o.a);
        otherSection.setSortOrder(o.b);
        EXPECT_EQ(section.sortBeatSheetSectionsBySortOrder(otherSection), o.expected);
        BeatBoardSection column, otherColumn;
        column.setSortOrder(o.a);
        column.setActUUID(QStringLiteral("act one")); // the act plays no part
        otherColumn.setSortOrder(o.b);
        otherColumn.setActUUID(QStringLiteral("act two"));
        // For the pair 4 and 4 the acts still differ, so a comparator using them as a tie-break
        // would not return 0.
        EXPECT_EQ(column.sortBeatBoardSectionsBySortOrder(otherColumn), o.expected);
    }
}
