#pragma once

#include "core/RecordAccessor.h"
#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardOrdering.h"
#include "records/board/BoardRecordBase.h"

// The set-up and pay-off links of a scene card's board entity are twins that
// differ only in the linked table: one template serves both.
//
// A link counts only while both its ends are live: one whose set-up (or
// pay-off) or board entity is deleted is neither listed nor found linked, and
// comes back with its end's restore. Deleting a scene card leaves the links of
// its board entities in place, so the queries ask the board entity too.
template <class Link, class Linked>
struct BoardEntityLinks {
    // "SetupUUID" or "PayoffUUID": the link's column and the linked table's key.
    static QString linkedColumn() { return Linked::staticTableInfo().keyColumn(); }

    static QString liveLinkCondition()
    {
        const TableInfo &link = Link::staticTableInfo();
        const TableInfo &linked = Linked::staticTableInfo();
        const TableInfo &entity = BoardEntity::staticTableInfo();
        return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.%2 = %3.%2 "
                              "AND %1.DeletedFlag = 0) "
                              "AND EXISTS (SELECT 1 FROM %4 WHERE %4.%5 = %3.BoardEntityUUID "
                              "AND %4.DeletedFlag = 0)")
            .arg(linked.name(), linkedColumn(), link.name(), entity.name(), entity.keyColumn());
    }

    // The board entity's live links to live set-ups, in the file's row order;
    // none while the board entity is deleted. False when the rows cannot be
    // read.
    static bool retainForBoardEntityUUID(Story &story, const QString &boardEntityUUID,
                                         RecordList<Link> &items)
    {
        using C = typename Link::Col;
        return records<Link>(story).retainFromQuery(
            items,
            RecordQueries::queryText<Link>("SELECT %1 FROM %t WHERE %2 = ? AND %3 = 0 AND ", C::Key,
                                           C::BoardEntityUUID, C::DeletedFlag)
                + liveLinkCondition(),
            {boardEntityUUID});
    }

    // Whether a live link ties the live set-up to the live board entity
    // (set-up first). No when the count cannot be read.
    static bool isLinked(Story &story, const QString &linkedUUID, const QString &boardEntityUUID)
    {
        if (!story.connection() || linkedUUID.isEmpty())
            return false;
        const TableInfo &link = Link::staticTableInfo();
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND BoardEntityUUID = ? "
                           "AND DeletedFlag = 0 AND ")
                .arg(link.name(), linkedColumn())
            + liveLinkCondition();
        return SqliteQueryFunctions::integerScalarFromQuery(sql, {linkedUUID, boardEntityUUID},
                                                            *story.connection())
               > 0;
    }

    // -1, 0 or 1 as the SortOrder of a's linked set-up compares with b's; a
    // missing one counts as 0.
    static int compareBySortOrder(const QString &a, const QString &b, RecordOwner *owner)
    {
        const qint64 mine = linkedSortOrder(owner, a);
        const qint64 theirs = linkedSortOrder(owner, b);
        if (mine == theirs)
            return 0;
        return mine > theirs ? 1 : -1;
    }

    static qint64 linkedSortOrder(RecordOwner *owner, const QString &linkedUUID)
    {
        if (!owner)
            return 0;
        const auto linked = records<Linked>(*owner).getForUUID(linkedUUID);
        return linked ? linked->sortOrder() : 0;
    }

    // Ascending linked SortOrder; equal orders keep their list order.
    static void sortBySortOrder(Story &story, RecordList<Link> &items,
                                QString (Link::*linkedUUID)() const)
    {
        BoardOrdering::stableSortByKey(items, [&story, linkedUUID](const std::shared_ptr<Link> &l) {
            return linkedSortOrder(&story, ((*l).*linkedUUID)());
        });
    }
};
