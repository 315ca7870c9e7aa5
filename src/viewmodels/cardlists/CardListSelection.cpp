/*
 * Turns the selection of a row into an outcome for the caller: a chosen UUID, or a list of rows
 * whose ticks changed. The public select checks the list and the row index first, then answers the
 * two choosing lists from the row's record and hands the check-box list to tick. Choosing leaves
 * the rows as they are; ticking writes into the caller's vector.
 */
#include "CardListSelection.h"

#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"

namespace CardListSelection {

namespace {

constexpr int kChoosesSetup = 15;
constexpr int kChoosesPayoff = 16;
constexpr int kCheckBoxes = 36;

// The type key a row's object is of in a list of entity type 1 or 4, "" for
// any other record.
QString typeOfMember(int entityType, const CardListRow &row)
{
    // Every entity type but 1 is looked up as a relationship, so callers pass 1 or 4.
    if (entityType == 1) {
        if (auto *character = dynamic_cast<const Character *>(row.record.get()))
            return character->characterTypeUUID();
    } else if (auto *relationship = dynamic_cast<const Relationship *>(row.record.get())) {
        return relationship->relationshipTypeUUID();
    }
    return QString();
}

bool isHeading(int entityType, const CardListRow &row)
{
    return row.recordClass == QLatin1String(entityType == 1 ? "CharacterType" : "RelationshipType");
}

Outcome tick(int entityType, std::vector<CardListRow> &rows, int row)
{
    Outcome outcome;
    outcome.action = Outcome::Action::Ticked;
    // Reports real changes alone: a row that already has the wanted tick stays out of changedRows.
    const auto setTick = [&](int index, bool checked) {
        CardListRow &changed = rows[std::size_t(index)];
        if (changed.checked == checked)
            return;
        changed.checked = checked;
        outcome.changedRows.push_back(index);
    };
    CardListRow &selected = rows[std::size_t(row)];
    switch (entityType) {
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
        setTick(row, !selected.checked);
        return outcome;
    case 1:
    case 4: {
        if (!isHeading(entityType, selected)) {
            setTick(row, !selected.checked);
            return outcome;
        }
        // Taken once, before any row changes, so the whole group gets one value. With heading 0
        // and members 1 and 3 unticked and member 2 ticked, checked is true and changedRows ends
        // as 1, 3, 0.
        const bool checked = !selected.checked;
        const QString type = selected.uuid;
        for (int i = 0; i < int(rows.size()); ++i) {
            // Records of other classes yield an empty type, so without the isEmpty test a heading
            // with no UUID would match them all.
            if (i != row && !type.isEmpty() && typeOfMember(entityType, rows[std::size_t(i)]) == type)
                setTick(i, checked);
        }
        setTick(row, checked);
        return outcome;
    }
    default:
        // A new outcome, since the local one is already marked Ticked.
        return {};
    }
}

} // namespace

bool selects(int displayType, DisplayTypes::Variant variant)
{
    return variant == DisplayTypes::Variant::EntityBound
           && (displayType == kChoosesSetup || displayType == kChoosesPayoff
               || displayType == kCheckBoxes);
}

Outcome select(int displayType, DisplayTypes::Variant variant, int entityType,
               std::vector<CardListRow> &rows, int row)
{
    // tick indexes rows without a check of its own and relies on this one.
    if (!selects(displayType, variant) || row < 0 || row >= int(rows.size()))
        return {};
    const CardListRow &selected = rows[std::size_t(row)];
    if (displayType == kChoosesSetup) {
        // The cast decides, not the row's class text: a heading or an empty record gives no
        // choice.
        if (auto *setup = dynamic_cast<const Setup *>(selected.record.get()))
            return {Outcome::Action::SetupChosen, setup->uuid(), {}};
        return {};
    }
    if (displayType == kChoosesPayoff) {
        if (auto *payoff = dynamic_cast<const Payoff *>(selected.record.get()))
            return {Outcome::Action::PayoffChosen, payoff->uuid(), {}};
        return {};
    }
    return tick(entityType, rows, row);
}

} // namespace CardListSelection
