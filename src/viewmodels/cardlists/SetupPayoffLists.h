#pragma once

#include "core/RecordAccessor.h"
#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "viewmodels/cardlists/CardListRow.h"

#include <QString>

#include <vector>

class ProjectSession;
class Story;

// The card lists of a set-up's or pay-off's full view, widget-free: the
// story-world objects it is linked to, and the partners it may be linked to.
// The list's entityUUID is the set-up or pay-off shown; an empty one lists
// nothing.
namespace SetupPayoffLists {

inline constexpr int kSetupLinks = 13;      // a set-up's links, by SortOrder
inline constexpr int kPayoffLinks = 14;     // a pay-off's links, by SortOrder
inline constexpr int kFreeSetups = 15;      // the story's set-ups without a pay-off
inline constexpr int kFreePayoffs = 16;     // the story's pay-offs no live set-up names

// The records the rows show, one retained count each.
struct Held {
    RecordList<SetupEntity> setupLinks;
    RecordList<PayoffEntity> payoffLinks;
    RecordList<Setup> setups;
    RecordList<Payoff> payoffs;
};

// Whether the display type is one of the four lists above.
bool isSetupPayoffList(int displayType);

// Builds the rows of one of the four lists into rows, holding their records
// in held. The partners are those of shownStory, by SortOrder (ties by key).
// False when the records could not be read (rows then stay empty).
bool build(Story &project, Story &shownStory, int displayType, const QString &entityUUID,
           Held &held, std::vector<CardListRow> &rows);

// Whether the set-up may take a pay-off: it is live and names no live pay-off.
bool setupIsFree(Story &project, const QString &setupUUID);
// Whether the pay-off may take a set-up: it is live and no live set-up names it.
bool payoffIsFree(Story &project, const QString &payoffUUID);

// Adds a link of the set-up (ownerEntityType 5) or pay-off (6) to an object
// of entityType (1 character ... 4 relationship) whose object is chosen
// later, after the owner's last link, as one undo step ("LINKSETUPENTITY",
// "LINKPAYOFFENTITY"). The new link's UUID; "" when the owner is not live,
// a type is out of range or the write failed.
QString addLink(ProjectSession &session, int ownerEntityType, const QString &ownerUUID,
                int entityType);

} // namespace SetupPayoffLists
