/*
 * Connects the set-up and pay-off link classes to the BoardEntityLinks template, so both follow
 * the same rules for live links and ordering. Each method picks its instantiation and forwards its
 * arguments; a change of behaviour belongs in the template, where it reaches both classes.
 */
#include "BoardEntityLinks.h"
#include "BoardEntityPayoff.h"
#include "BoardEntitySetup.h"

#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"

namespace {
using SetupLinks = BoardEntityLinks<BoardEntitySetup, Setup>;
using PayoffLinks = BoardEntityLinks<BoardEntityPayoff, Payoff>;
} // namespace

int BoardEntitySetup::sortBoardEntitySetupsBySetupSortOrder(const BoardEntitySetup &other) const
{
    // The linked records are looked up through this link's owner, for the other link's key as
    // well.
    return SetupLinks::compareBySortOrder(setupUUID(), other.setupUUID(), owner());
}

void BoardEntitySetup::sortBySetupSortOrder(Story &story, RecordList<BoardEntitySetup> &items)
{
    // The member pointer tells the template which key of a link leads to the record holding the
    // SortOrder.
    SetupLinks::sortBySortOrder(story, items, &BoardEntitySetup::setupUUID);
}

bool BoardEntitySetup::retainBoardEntitySetupsForBoardEntityUUIDIntoItems(
    Story &story, const QString &boardEntityUUID, RecordList<BoardEntitySetup> &items)
{
    return SetupLinks::retainForBoardEntityUUID(story, boardEntityUUID, items);
}

bool BoardEntitySetup::setupIsLinkedToBoardEntity(Story &story, const QString &setupUUID,
                                                  const QString &boardEntityUUID)
{
    // Both keys are plain strings, so swapping them would compile and simply find no link; the
    // linked record's key goes first.
    return SetupLinks::isLinked(story, setupUUID, boardEntityUUID);
}

int BoardEntityPayoff::sortBoardEntityPayoffsByPayoffSortOrder(const BoardEntityPayoff &other) const
{
    return PayoffLinks::compareBySortOrder(payoffUUID(), other.payoffUUID(), owner());
}

void BoardEntityPayoff::sortByPayoffSortOrder(Story &story, RecordList<BoardEntityPayoff> &items)
{
    // Pay-offs with orders 3 and 1 and one that cannot be found come out as missing (0), 1, 3.
    PayoffLinks::sortBySortOrder(story, items, &BoardEntityPayoff::payoffUUID);
}

bool BoardEntityPayoff::retainBoardEntityPayoffsForBoardEntityUUIDIntoItems(
    Story &story, const QString &boardEntityUUID, RecordList<BoardEntityPayoff> &items)
{
    return PayoffLinks::retainForBoardEntityUUID(story, boardEntityUUID, items);
}

bool BoardEntityPayoff::payoffIsLinkedToBoardEntity(Story &story, const QString &payoffUUID,
                                                    const QString &boardEntityUUID)
{
    return PayoffLinks::isLinked(story, payoffUUID, boardEntityUUID);
}
