/*
 * Checks the store's lookups for acts, beat sheet sections, beat board sections and styles, and
 * the order in which their lists are sorted. Rows go in through the add helpers, which return the
 * generated key, and keysOf() turns a list into keys that can be compared. The retain calls add to
 * the list they are given, and no order is expected of them, so a list with several records is
 * sorted through MasterOrdering before its sequence is checked.
 */
#include "MasterFixture.h"

#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"

#include <gtest/gtest.h>

namespace {

const QString kStyle = QStringLiteral("style-1");
const QString kOtherStyle = QStringLiteral("style-2");

// A deleted act is inserted with its flag already set, so these tests do not depend on the code
// that deletes records.
QString addAct(MasterFixture &master, const QString &title, qint64 sortOrder = 0,
               bool deleted = false)
{
    return master.insert<MasterAct>(QString(), [&](MasterAct &act) {
        act.setTitle(title);
        act.setSortOrder(sortOrder);
    }, deleted);
}

// The style and act keys are stored as given and need no rows of their own, which lets tests pass
// a plain "act".
QString addBoardSection(MasterFixture &master, const QString &style, const QString &act,
                        qint64 sortOrder, bool deleted = false)
{
    return master.insert<MasterBeatBoardSection>(QString(), [&](MasterBeatBoardSection &section) {
        section.setMasterBeatSheetStyleUUID(style);
        section.setMasterActUUID(act);
        section.setSortOrder(sortOrder);
    }, deleted);
}

QString addSection(MasterFixture &master, const QString &style, qint64 sortOrder,
                   bool deleted = false)
{
    return master.insert<MasterBeatSheetSection>(QString(), [&](MasterBeatSheetSection &section) {
        section.setMasterBeatSheetStyleUUID(style);
        section.setSortOrder(sortOrder);
    }, deleted);
}

template <class T>
QStringList keysOf(const RecordList<T> &list)
{
    QStringList keys;
    for (const auto &record : list)
        keys << record->uuid();
    return keys;
}

} // namespace

TEST(MasterBeatSheetLists, ActTitleChecksAreExactAndLiveOnly)
{
    MasterFixture master;
    const QString opening = addAct(master, QStringLiteral("Opening"));
    // No live act has this title, so a match on "Tag" could come from the deleted row alone.
    addAct(master, QStringLiteral("Tag"), 0, true);

    EXPECT_TRUE(master.store->masterActExists(QStringLiteral("Opening")));
    EXPECT_FALSE(master.store->masterActExists(QStringLiteral("opening")));
    EXPECT_FALSE(master.store->masterActExists(QStringLiteral("Tag")));

    RecordList<MasterAct> found;
    // Both searches fill the same list: the first adds the opening act, the second must add
    // nothing.
    master.store->retainMasterActWithTitle(QStringLiteral("Opening"), found);
    master.store->retainMasterActWithTitle(QStringLiteral("Tag"), found);
    EXPECT_EQ(keysOf(found), QStringList{opening});
}

TEST(MasterBeatSheetLists, ActIsInUseWhileALiveBoardSectionNamesIt)
{
    MasterFixture master;
    const QString used = addAct(master, QStringLiteral("Used"));
    const QString formerlyUsed = addAct(master, QStringLiteral("Formerly used"));
    addBoardSection(master, kStyle, used, 1);
    // The section that names this act is deleted, so the act counts as free although the row still
    // holds its key.
    addBoardSection(master, kStyle, formerlyUsed, 2, true);

    EXPECT_TRUE(master.store->masterActIsInUse(used));
    EXPECT_FALSE(master.store->masterActIsInUse(formerlyUsed));
    EXPECT_FALSE(master.store->masterActIsInUse(QString()));
}

TEST(MasterBeatSheetLists, SectionsOfAStyleAreItsLiveOnes)
{
    MasterFixture master;
    // The style itself has no row: only the sections' own flags count.
    const QString second = addSection(master, kStyle, 2);
    // Inserted after the section with order 2, so that the insertion order differs from the
    // expected one.
    const QString first = addSection(master, kStyle, 1);
    addSection(master, kStyle, 3, true);
    addSection(master, kOtherStyle, 1);
    const QString board = addBoardSection(master, kStyle, QStringLiteral("act"), 1);
    addBoardSection(master, kStyle, QStringLiteral("act"), 2, true);
    addBoardSection(master, kOtherStyle, QStringLiteral("act"), 1);

    RecordList<MasterBeatSheetSection> sections;
    master.store->retainMasterBeatSheetSectionsForStyleUUID(kStyle, sections);
    MasterOrdering::sortBySortOrder(sections);
    EXPECT_EQ(keysOf(sections), QStringList({first, second}));

    RecordList<MasterBeatBoardSection> boardSections;
    master.store->retainMasterBeatBoardSectionsForStyleUUID(kStyle, boardSections);
    EXPECT_EQ(keysOf(boardSections), QStringList{board});
    // A style without sections leaves the list as it was: the board section found before is
    // neither dropped nor added again.
    master.store->retainMasterBeatBoardSectionsForStyleUUID(QStringLiteral("no-such-style"),
                                                            boardSections);
    EXPECT_EQ(keysOf(boardSections), QStringList{board});
}

TEST(MasterBeatSheetLists, OrderComparatorsNeverAnswerSameButSortingIsFixed)
{
    MasterFixture master;
    const QString a = addAct(master, QStringLiteral("A"), 2);
    const QString b = addAct(master, QStringLiteral("B"), 2);
    const QString first = addAct(master, QStringLiteral("First"), 1);
    auto acts = records<MasterAct>(*master.store);
    const auto actA = acts.getForUUID(a);
    const auto actB = acts.getForUUID(b);
    // With equal sort orders the comparator says 1 both ways round, so it cannot settle a tie by
    // itself.
    EXPECT_EQ(actA->sortMasterActsBySortOrder(*actB), 1);
    EXPECT_EQ(actB->sortMasterActsBySortOrder(*actA), 1);
    EXPECT_EQ(acts.getForUUID(first)->sortMasterActsBySortOrder(*actA), -1);

    RecordList<MasterAct> all;
    acts.retainAll(all);
    MasterOrdering::sortBySortOrder(all);
    // sortBySortOrder() breaks the tie by key. The keys are generated, so the expected order of A
    // and B has to be worked out at run time, after the act with sort order 1.
    const QStringList tied = a < b ? QStringList{a, b} : QStringList{b, a};
    EXPECT_EQ(keysOf(all), QStringList{first} + tied);

    const QString s1 = addSection(master, kStyle, 5);
    const QString s2 = addSection(master, kStyle, 5);
    auto sections = records<MasterBeatSheetSection>(*master.store);
    // Sections of both kinds answer a tie in the same way as acts; here the pairs share sort order
    // 5.
    EXPECT_EQ(
        sections.getForUUID(s1)->sortMasterBeatSheetSectionsBySortOrder(*sections.getForUUID(s2)),
        1);
    const QString b1 = addBoardSection(master, kStyle, a, 5);
    const QString b2 = addBoardSection(master, kStyle, a, 5);
    auto boards = records<MasterBeatBoardSection>(*master.store);
    EXPECT_EQ(boards.getForUUID(b2)->sortMasterBeatBoardSectionsBySortOrder(*boards.getForUUID(b1)),
              1);
}

TEST(MasterBeatSheetLists, StylesSortByTitleIgnoringCase)
{
    MasterFixture master;
    const auto addStyle = [&](const QString &title) {
        return master.insert<MasterBeatSheetStyle>(QString(), [&](MasterBeatSheetStyle &style) {
            style.setTitle(title);
        });
    };
    const QString zebra = addStyle(QStringLiteral("Zebra"));
    const QString upper = addStyle(QStringLiteral("ALPHA"));
    const QString lower = addStyle(QStringLiteral("alpha"));
    const QString beta = addStyle(QStringLiteral("beta"));

    auto styles = records<MasterBeatSheetStyle>(*master.store);
    // Titles that differ in case alone compare as 0, unlike the sort order comparators, which
    // answer 1 on a tie.
    EXPECT_EQ(styles.getForUUID(upper)->sortMasterBeatSheetStylesByTitle(*styles.getForUUID(lower)),
              0);
    // -1 puts beta before Zebra; a comparison that minded case would put the capital Z first.
    EXPECT_EQ(styles.getForUUID(beta)->sortMasterBeatSheetStylesByTitle(*styles.getForUUID(zebra)),
              -1);

    RecordList<MasterBeatSheetStyle> all;
    styles.retainAll(all);
    MasterOrdering::sortByTitle(all);
    // The tie between ALPHA and alpha is settled by key, as with equal sort orders.
    const QStringList alphas =
        upper < lower ? QStringList{upper, lower} : QStringList{lower, upper};
    EXPECT_EQ(keysOf(all), alphas + QStringList({beta, zebra}));
}
