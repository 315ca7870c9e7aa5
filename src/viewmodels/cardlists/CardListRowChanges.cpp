/*
 * Compares two builds of one card list and plans how the rows shown become the rows read. A caller
 * first lets touched condense a batch of record changes into a set of keys and one flag, then
 * hands that to between with both row vectors. There rows are matched by an identity text, the
 * kind is settled, and then the place lists are filled. A plan returned early keeps its default
 * kind, Reset.
 */
#include "CardListRowChanges.h"

#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "session/RecordSubscriptions.h"

#include <QHash>

#include <algorithm>

namespace {

// What a row stands for, to match the rows of two builds of one list.
QString rowIdentity(const CardListRow &row)
{
    // Divider and kind are part of the text, so one record shown as a heading and as a card makes
    // two identities, not a duplicate.
    return row.recordClass + u'|' + row.uuid + u'|' + QString::number(int(row.divider)) + u'|'
           + QString::number(int(row.kind));
}

// Whether a row read again shows other records or texts than the row shown.
bool rowChanged(const CardListRow &shown, const CardListRow &read,
                const CardListRowChanges::Touched &touched)
{
    // The record test compares pointers, so a record edited in place looks equal and is caught by
    // its key in updated.
    return touched.everyRow || read.record != shown.record || touched.updated.contains(read.uuid)
           || read.title() != shown.title();
}

} // namespace

CardListRowChanges::Touched CardListRowChanges::touched(const MatchedChanges &changes,
                                                        const QString &entityUUID,
                                                        const QString &beatSheetUUID)
{
    Touched touched;
    for (const RecordChangeRow *row : changes.rows) {
        if (row->change == RecordChange::Updated || row->appeared())
            touched.updated.insert(row->key);
        touched.everyRow = touched.everyRow || row->key == entityUUID || row->key == beatSheetUUID
                           || row->table == EntityAttachment::kTableNumber
                           || row->table == Attachment::kTableNumber;
    }
    return touched;
}

CardListRowChanges CardListRowChanges::between(const std::vector<CardListRow> &shown,
                                               const std::vector<CardListRow> &read,
                                               const Touched &touched)
{
    CardListRowChanges plan;
    QHash<QString, int> newPlace;
    for (std::size_t i = 0; i < read.size(); ++i)
        newPlace.insert(rowIdentity(read[i]), int(i));
    QHash<QString, int> oldPlace;
    std::vector<int> stayingPlaces;
    // A repeated identity overwrites its hash entry, so fewer entries than rows reveals a
    // duplicate.
    bool unique = newPlace.size() == qsizetype(read.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QString identity = rowIdentity(shown[i]);
        unique = unique && !oldPlace.contains(identity);
        oldPlace.insert(identity, int(i));
        if (const auto at = newPlace.constFind(identity); at != newPlace.constEnd())
            stayingPlaces.push_back(at.value());
    }
    // stayingPlaces holds new places in shown order. From A B C to A C D it is 0, 1: in order,
    // with 1 removed and 2 inserted. From A B to B A it is 1, 0: Moved, with from 1, 0.
    const bool inOrder = std::is_sorted(stayingPlaces.begin(), stayingPlaces.end());
    if (!unique)
        return plan;
    // A reorder mixed with arrivals or departures stays Reset. Moved therefore means every row
    // read has an old place, which old.value() below relies on.
    if (!inOrder && (stayingPlaces.size() != read.size() || read.size() != shown.size()))
        return plan;
    plan.kind = inOrder ? Kind::InPlace : Kind::Moved;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto old = oldPlace.constFind(rowIdentity(read[i]));
        if (plan.kind == Kind::Moved)
            plan.from.push_back(old.value());
        else if (old == oldPlace.constEnd())
            plan.inserted.push_back(int(i));
        // A row that came shows as read.
        const CardListRow &before = old == oldPlace.constEnd() ? read[i] : shown[std::size_t(*old)];
        if (rowChanged(before, read[i], touched))
            plan.changed.push_back(int(i));
    }
    if (plan.kind == Kind::InPlace) {
        // Counting down keeps the lower places valid while rows are taken out one by one.
        for (int i = int(shown.size()) - 1; i >= 0; --i) {
            if (!newPlace.contains(rowIdentity(shown[std::size_t(i)])))
                plan.removed.push_back(i);
        }
    }
    return plan;
}
