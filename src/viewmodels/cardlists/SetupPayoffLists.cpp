/*
 * Fills the card lists of a set-up or pay-off, tells whether either can still take a partner, and
 * adds links to them. build reads records into held, sorts a copy of the pointers and turns each
 * into a row. addLink checks the type numbers and hands over to one template, with LinkKind
 * supplying what differs between the two link classes. A pairing is read from the key in the
 * set-up, so the pay-off's side of it needs a query.
 */
#include "viewmodels/cardlists/SetupPayoffLists.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"

#include <algorithm>

namespace SetupPayoffLists {

namespace {

// Sorts a copy of the pointers, so held itself is not reordered; each row shares its record with
// held. Rows are appended and never cleared, so a fresh list needs an empty vector.
template <class T>
void appendSorted(const RecordList<T> &held, CardRowKind kind, std::vector<CardListRow> &rows)
{
    std::vector<std::shared_ptr<T>> sorted = held.records();
    MasterOrdering::sortBySortOrder(sorted);
    for (const std::shared_ptr<T> &record : sorted) {
        CardListRow row;
        row.kind = kind;
        row.recordClass = T::staticTableInfo().recordClass();
        row.uuid = record->uuid();
        row.record = record;
        rows.push_back(row);
    }
}

// What the links of set-ups and of pay-offs differ in.
template <class Link>
struct LinkKind;

template <>
struct LinkKind<SetupEntity> {
    static constexpr const char *undoKey = "LINKSETUPENTITY";
    static bool ownerIsLive(Story &project, const QString &uuid)
    {
        return bool(records<Setup>(project).retainForUUID(uuid));
    }
    static bool retainLinks(Story &project, const QString &owner, RecordList<SetupEntity> &items)
    {
        return SetupEntity::retainSetupEntitiesForSetupUUIDIntoItems(project, owner, items);
    }
    static void setOwner(SetupEntity &link, const QString &owner) { link.setSetupUUID(owner); }
};

template <>
struct LinkKind<PayoffEntity> {
    static constexpr const char *undoKey = "LINKPAYOFFENTITY";
    static bool ownerIsLive(Story &project, const QString &uuid)
    {
        return bool(records<Payoff>(project).retainForUUID(uuid));
    }
    static bool retainLinks(Story &project, const QString &owner, RecordList<PayoffEntity> &items)
    {
        return PayoffEntity::retainPayoffEntitiesForPayoffUUIDIntoItems(project, owner, items);
    }
    static void setOwner(PayoffEntity &link, const QString &owner) { link.setPayoffUUID(owner); }
};

// Reads the owner's present links, takes the highest sort order and inserts a new link one above
// it in a single undo step. The links read serve only to find that number and are let go on
// return.
template <class Link>
QString addLinkOf(ProjectSession &session, const QString &ownerUUID, int entityType)
{
    using K = LinkKind<Link>;
    Story &project = session.project();
    // The owner is looked up first so that no link is written for one that is deleted.
    if (ownerUUID.isEmpty() || !K::ownerIsLive(project, ownerUUID))
        return QString();
    RecordList<Link> links;
    if (!K::retainLinks(project, ownerUUID, links))
        return QString();           // the sort order cannot be known
    // Starting at 0 gives the first link sort order 1; links at 1, 2 and 5 give 6, leaving the
    // gap.
    qint64 last = 0;
    for (const std::shared_ptr<Link> &link : links)
        last = std::max(last, link->sortOrder());
    auto link = std::make_shared<Link>();
    K::setOwner(*link, ownerUUID);
    link->setEntityType(entityType);
    link->setSortOrder(last + 1);
    const EditOutcome outcome = editAsOneStep(
        session, QString::fromLatin1(K::undoKey),
        [&](UndoableEdit &edit) { return link->insertIntoDatabase(project, true, edit.context()); });
    // Any outcome but Changed means there is no new link to name.
    if (outcome != EditOutcome::Changed)
        return QString();
    return link->uuid();
}

} // namespace

bool isSetupPayoffList(int displayType)
{
    // Works as a range only while the four constants stay consecutive, 13 to 16.
    return displayType >= kSetupLinks && displayType <= kFreePayoffs;
}

bool build(Story &project, Story &shownStory, int displayType, const QString &entityUUID,
           Held &held, std::vector<CardListRow> &rows)
{
    // No owner means an empty list, not a failure; held stays untouched too.
    if (entityUUID.isEmpty())
        return true;
    switch (displayType) {
    case kSetupLinks:
        if (!SetupEntity::retainSetupEntitiesForSetupUUIDIntoItems(project, entityUUID,
                                                                   held.setupLinks))
            return false;
        appendSorted(held.setupLinks, CardRowKind::Image, rows);
        return true;
    case kPayoffLinks:
        if (!PayoffEntity::retainPayoffEntitiesForPayoffUUIDIntoItems(project, entityUUID,
                                                                     held.payoffLinks))
            return false;
        appendSorted(held.payoffLinks, CardRowKind::Image, rows);
        return true;
    // For the two partner lists entityUUID only decides whether anything is listed; the records
    // are picked by the shown story, not by that key.
    case kFreeSetups:
        if (!Setup::retainSetupsWithNoPayoffIntoItemsInStoryUUID(project, held.setups,
                                                                 shownStory.uuid()))
            return false;
        appendSorted(held.setups, CardRowKind::BeatStyle, rows);
        return true;
    case kFreePayoffs:
        if (!Payoff::retainPayoffsWithNoSetupInStoryUUID(project, held.payoffs, shownStory.uuid()))
            return false;
        appendSorted(held.payoffs, CardRowKind::BeatStyle, rows);
        return true;
    default:
        return true;
    }
}

bool setupIsFree(Story &project, const QString &setupUUID)
{
    if (setupUUID.isEmpty())
        return false;
    const Retained<Setup> setup = records<Setup>(project).retainForUUID(setupUUID);
    if (!setup)
        return false;
    // A pay-off that was deleted leaves its key behind: the set-up is free again.
    return setup->payoffUUID().isEmpty()
           || !records<Payoff>(project).retainForUUID(setup->payoffUUID());
}

bool payoffIsFree(Story &project, const QString &payoffUUID)
{
    if (payoffUUID.isEmpty() || !records<Payoff>(project).retainForUUID(payoffUUID))
        return false;
    // The set-up holds the key, so the pay-off's own record cannot tell.
    return Payoff::setupUUIDForPayoffUUID(project, payoffUUID).isEmpty();
}

QString addLink(ProjectSession &session, int ownerEntityType, const QString &ownerUUID,
                int entityType)
{
    // Checked before any read, since addLinkOf stores the type as it is given.
    if (entityType < 1 || entityType > 4)
        return QString();
    if (ownerEntityType == 5)
        return addLinkOf<SetupEntity>(session, ownerUUID, entityType);
    if (ownerEntityType == 6)
        return addLinkOf<PayoffEntity>(session, ownerUUID, entityType);
    return QString();
}

} // namespace SetupPayoffLists
