#include "viewmodels/cardlists/CardListRowChanges.h"

#include "records/world/Thing.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

using Kind = CardListRowChanges::Kind;

// Things named by one letter each ("abc": three rows), each with its own
// record, kept across the two reads as a list keeps the cached records.
struct Things {
    std::map<char, std::shared_ptr<Thing>> records;

    std::vector<CardListRow> rows(const std::string &letters)
    {
        std::vector<CardListRow> rows;
        for (const char letter : letters) {
            std::shared_ptr<Thing> &record = records[letter];
            if (!record) {
                record = std::make_shared<Thing>();
                record->setTitle(QString(QChar::fromLatin1(letter)));
            }
            CardListRow row;
            row.kind = CardRowKind::Image;
            row.recordClass = QStringLiteral("Thing");
            row.uuid = QString(QChar::fromLatin1(letter));
            row.record = record;
            rows.push_back(row);
        }
        return rows;
    }
};

struct Case {
    const char *name;
    const char *shown;
    const char *read;
    Kind kind;
    std::vector<int> from;          // Moved
    std::vector<int> removed;       // InPlace, last first
    std::vector<int> inserted;      // InPlace, first first
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class CardListRowPlan : public ::testing::TestWithParam<Case> {};

} // namespace

// The rows that stay keep their order and the others leave or arrive in
// place; the same rows in another order move; what cannot be matched in
// order is shown anew.
TEST_P(CardListRowPlan, MatchesTheRowsShownWithTheRowsRead)
{
    const Case &c = GetParam();
    Things things;
    const std::vector<CardListRow> shown = things.rows(c.shown);
    const CardListRowChanges plan =
        CardListRowChanges::between(shown, things.rows(c.read), {});
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.from, c.from);
    EXPECT_EQ(plan.removed, c.removed);
    EXPECT_EQ(plan.inserted, c.inserted);
    EXPECT_TRUE(plan.changed.empty());      // the same records, the same titles
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardListRowPlan,
    ::testing::Values(
        Case{"unchanged", "abc", "abc", Kind::InPlace, {}, {}, {}},
        Case{"oneWentOneCame", "abcd", "acde", Kind::InPlace, {}, {1}, {3}},
        Case{"allWent", "abc", "", Kind::InPlace, {}, {2, 1, 0}, {}},
        Case{"firstRowsCame", "c", "abc", Kind::InPlace, {}, {}, {0, 1}},
        Case{"reordered", "abc", "cab", Kind::Moved, {2, 0, 1}, {}, {}},
        Case{"reorderedAndOneCame", "abc", "cabd", Kind::Reset, {}, {}, {}},
        Case{"reorderedAndOneWent", "abcd", "cab", Kind::Reset, {}, {}, {}},
        Case{"twiceShown", "aab", "ab", Kind::Reset, {}, {}, {}},
        Case{"twiceRead", "ab", "abb", Kind::Reset, {}, {}, {}}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// The rows that show the change again: those whose key the change wrote or
// brought, those read as another record than the row shown, or every row
// when what every row is drawn with changed.
TEST(CardListRowChanges, ShowsAgainTheRowsAChangeTouched)
{
    Things things;
    const std::vector<CardListRow> shown = things.rows("abc");

    CardListRowChanges::Touched updated;
    updated.updated = {QStringLiteral("b"), QStringLiteral("d")};
    EXPECT_EQ(CardListRowChanges::between(shown, things.rows("abcd"), updated).changed,
              (std::vector<int>{1, 3}));
    EXPECT_EQ(CardListRowChanges::between(shown, things.rows("cab"), updated).changed,
              (std::vector<int>{2}));

    CardListRowChanges::Touched everyRow;
    everyRow.everyRow = true;
    EXPECT_EQ(CardListRowChanges::between(shown, things.rows("ac"), everyRow).changed,
              (std::vector<int>{0, 1}));

    // Read again as another record: the cache had given the old one back.
    std::vector<CardListRow> read = things.rows("abc");
    read[2].record = std::make_shared<Thing>();
    EXPECT_EQ(CardListRowChanges::between(shown, read, {}).changed, (std::vector<int>{2}));
}
