#pragma once

#include "viewmodels/cardlists/CardListRow.h"

#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

// A row's record as its own class, for code that reads or writes it by its
// row's record class.
namespace CardListRecordClass {

// Runs f on the record as its own class: the story-world objects, set-ups
// and pay-offs. False for a row without one of them (f not called).
template <class F>
bool withRecordClass(const CardListRow &row, F f)
{
    BaseDatabaseObject *record = row.record.get();
    if (!record)
        return false;
    const QString &kind = row.recordClass;
    if (kind == QLatin1String("Character"))
        return f(static_cast<Character &>(*record));
    if (kind == QLatin1String("SceneLocation"))
        return f(static_cast<SceneLocation &>(*record));
    if (kind == QLatin1String("Thing"))
        return f(static_cast<Thing &>(*record));
    if (kind == QLatin1String("Relationship"))
        return f(static_cast<Relationship &>(*record));
    if (kind == QLatin1String("Setup"))
        return f(static_cast<Setup &>(*record));
    if (kind == QLatin1String("Payoff"))
        return f(static_cast<Payoff &>(*record));
    return false;
}

// The same for the classes a list reorders: those, an object's annotations
// and a set-up's or pay-off's links.
template <class F>
bool withReorderedClass(const CardListRow &row, F f)
{
    BaseDatabaseObject *record = row.record.get();
    if (!record)
        return false;
    const QString &kind = row.recordClass;
    if (kind == QLatin1String("EntityNote"))
        return f(static_cast<EntityNote &>(*record));
    if (kind == QLatin1String("EntityAttachment"))
        return f(static_cast<EntityAttachment &>(*record));
    if (kind == QLatin1String("EntityFact"))
        return f(static_cast<EntityFact &>(*record));
    if (kind == QLatin1String("EntityTracking"))
        return f(static_cast<EntityTracking &>(*record));
    if (kind == QLatin1String("SetupEntity"))
        return f(static_cast<SetupEntity &>(*record));
    if (kind == QLatin1String("PayoffEntity"))
        return f(static_cast<PayoffEntity &>(*record));
    return withRecordClass(row, f);
}

} // namespace CardListRecordClass
