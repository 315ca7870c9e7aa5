/*
 * Checks how a click on a card list row either ticks filter boxes or reports a chosen set-up or
 * pay-off. The helpers build rows in memory, without a story behind them, and
 * CardListSelection::select gets the display type, the variant, the entity type, the rows and the
 * clicked index. It writes ticks into the rows it is given and returns an outcome with the action,
 * a key and the changed rows, so the tests compare both the rows and the outcome.
 */
#include "viewmodels/cardlists/CardListSelection.h"

#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/Thing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Action = CardListSelection::Outcome::Action;
constexpr auto kBound = DisplayTypes::Variant::EntityBound;

CardListRow rowOf(std::shared_ptr<BaseDatabaseObject> record, const QString &recordClass,
                  const QString &uuid)
{
    CardListRow row;
    row.kind = CardRowKind::Image;
    row.recordClass = recordClass;
    row.uuid = uuid;
    row.record = std::move(record);
    return row;
}

// The type key goes on the row, and the CharacterType record is given none here. A heading
// therefore finds its members by comparing its row's uuid with the type key each member's record
// holds.
CardListRow heading(const QString &type)
{
    return rowOf(std::make_shared<CharacterType>(), QStringLiteral("CharacterType"), type);
}

CardListRow character(const QString &uuid, const QString &type)
{
    auto made = std::make_shared<Character>();
    made->setCharacterTypeUUID(type);
    return rowOf(made, QStringLiteral("Character"), uuid);
}

// The filter check boxes of characters: two types, each heading its own.
std::vector<CardListRow> characterBoxes()
{
    return {heading("heroes"), character("ann", "heroes"), character("bob", "heroes"),
            heading("villains"), character("cyd", "villains")};
}

// The rows' ticks, one mark a row: "+" ticked, "." not.
std::string ticks(const std::vector<CardListRow> &rows)
{
    std::string shown;
    for (const CardListRow &row : rows)
        shown += row.checked ? '+' : '.';
    return shown;
}

// Clicks on the character boxes in turn, with the ticks after each and the
// rows each click changed.
TEST(CardListSelection, CharacterHeadingsTickTheirType)
{
    struct Click {
        const char *name;
        int row;
        const char *ticks;
        std::vector<int> changed;
    };
    // Changed rows list the members before their heading, and only rows whose tick flipped.
    // Unticking bob alone leaves the heading ticked, so the third click unticks: ann changes, bob
    // is already clear and is left out, which gives {1, 0}.
    const Click clicks[] = {
        {"a heading ticks its members", 0, "+++..", {1, 2, 0}},
        {"a member alone", 2, "++...", {2}},
        {"a ticked heading unticks them all", 0, ".....", {1, 0}},
        {"and ticks them all again", 0, "+++..", {1, 2, 0}},
        {"another type's heading", 3, "+++++", {4, 3}},
    };
    // Built once, outside the loop, because each click starts from the ticks the click before it
    // left.
    std::vector<CardListRow> rows = characterBoxes();
    for (const Click &click : clicks) {
        SCOPED_TRACE(click.name);
        const CardListSelection::Outcome outcome = CardListSelection::select(36, kBound, 1, rows,
                                                                             click.row);
        EXPECT_EQ(outcome.action, Action::Ticked);
        EXPECT_EQ(outcome.changedRows, click.changed);
        EXPECT_EQ(ticks(rows), click.ticks);
    }
}

TEST(CardListSelection, ListsAndEntityTypes)
{
    // The leading :: is needed because testing::Test declares a member named Setup, which would
    // hide the record class inside a test body.
    auto setup = std::make_shared<::Setup>();
    setup->setSetupUUID(QStringLiteral("a set-up"));
    auto payoff = std::make_shared<Payoff>();
    payoff->setPayoffUUID(QStringLiteral("a pay-off"));
    auto relationshipType = std::make_shared<RelationshipType>();
    auto rivals = std::make_shared<Relationship>();
    rivals->setRelationshipTypeUUID(QStringLiteral("feuds"));
    struct Case {
        const char *name;
        int displayType;
        DisplayTypes::Variant variant;
        int entityType;
        std::vector<CardListRow> rows;
        int row;
        CardListSelection::Outcome outcome;
        const char *ticks;
    };
    // An empty outcome means the click did nothing: the record is of another class than the list
    // selects, the variant or display type does not select, the index is past the last row, or the
    // entity type has no boxes. In the last case ann holds the type key "feuds" too, yet stays
    // clear, because a relationship type heading ticks relationships and not characters.
    const Case cases[] = {
        {"a set-up is chosen", 15, kBound, 0, {rowOf(setup, "Setup", "a set-up")}, 0,
         {Action::SetupChosen, "a set-up", {}}, "."},
        {"a pay-off is chosen", 16, kBound, 0, {rowOf(payoff, "Payoff", "a pay-off")}, 0,
         {Action::PayoffChosen, "a pay-off", {}}, "."},
        {"no set-up in the row", 15, kBound, 0, {rowOf(payoff, "Payoff", "a pay-off")}, 0, {},
         "."},
        {"the plain list does not select", 15, DisplayTypes::Variant::Plain, 0,
         {rowOf(setup, "Setup", "a set-up")}, 0, {}, "."},
        {"another list does not select", 5, kBound, 0, {rowOf(setup, "Setup", "a set-up")}, 0,
         {}, "."},
        {"outside the rows", 36, kBound, 3, {rowOf(setup, "Thing", "t")}, 1, {}, "."},
        {"a thing's box", 36, kBound, 3, {rowOf(std::make_shared<Thing>(), "Thing", "t")}, 0,
         {Action::Ticked, "", {0}}, "+"},
        {"an entity type without boxes", 36, kBound, 8,
         {rowOf(std::make_shared<Thing>(), "Thing", "t")}, 0, {}, "."},
        {"a relationship type heading", 36, kBound, 4,
         {rowOf(relationshipType, "RelationshipType", "feuds"),
          rowOf(rivals, "Relationship", "rivals"), character("ann", "feuds")},
         0, {Action::Ticked, "", {1, 0}}, "++."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // select ticks the rows in place, so it works on a copy of the constant case.
        std::vector<CardListRow> rows = c.rows;
        EXPECT_EQ(CardListSelection::select(c.displayType, c.variant, c.entityType, rows, c.row),
                  c.outcome);
        EXPECT_EQ(ticks(rows), c.ticks);
    }
}

} // namespace
