/*
 * Answers who owns a project and who its writing partners are by running small SQL conditions
 * against the live tblWriter rows. The public lookups supply only a condition; the helpers in the
 * unnamed namespace add the live-row filter, then retain the matches, take the first or count
 * them. Partner status is never stored: it is worked out from the invited and accepted dates on
 * every call. Deleting partners and inserting the owner bypass those helpers and write to the
 * table.
 */
#include "Writer.h"

#include "core/DateHelpers.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

#include <QDateTime>

namespace {

using C = Writer::Col;

// The condition that a date column reads as a date.
QString hasDate(ColumnOf<Writer> column)
{
    // All three tests use the same column, since %1 is filled once for every place it appears. The
    // outer parentheses let noDate() negate the whole test.
    return QStringLiteral("(%1 IS NOT NULL AND %1 <> '' AND %1 <> '%2')")
        .arg(RecordQueries::sqlName(column), DateHelpers::kEmptyStoredDate);
}

QString noDate(ColumnOf<Writer> column)
{
    // Also true for NULL: IS NOT NULL gives 0, 0 AND anything stays 0, and NOT turns it into 1. A
    // bare comparison with NULL would drop such rows.
    return QStringLiteral("NOT ") + hasDate(column);
}

// The live rows that meet condition (values bound to its "?" in order).
QString liveRowsWhere(const char *select, const QString &condition)
{
    // The condition is appended without parentheses, so one with a top-level OR must bring its
    // own, or it would let deleted rows through.
    return QStringLiteral("%1 FROM tblWriter WHERE DeletedFlag = 0 AND %2")
        .arg(QLatin1String(select), condition);
}

bool retainWhere(Story &story, RecordList<Writer> &items, const QString &condition,
                 const SqlValues &values = {})
{
    return records<Writer>(story).retainFromQuery(
        items, liveRowsWhere("SELECT WriterUUID", condition), values);
}

std::shared_ptr<Writer> firstWhere(Story &story, const QString &condition,
                                   const SqlValues &values = {})
{
    RecordList<Writer> items;
    // A failed read gives nullptr even if some rows had already been added to items.
    if (!retainWhere(story, items, condition, values) || items.empty())
        return nullptr;
    return items.front();
}

bool anyWhere(Story &story, const QString &condition, const SqlValues &values = {})
{
    const std::optional<qint64> count =
        RecordQueries::integerValue(story, liveRowsWhere("SELECT COUNT(*)", condition), values);
    // A failed count has no value and so reads as 0, which callers see as "no".
    return count.value_or(0) > 0;
}

QString acceptedPartners()
{
    return QStringLiteral("FileOwnerFlag = 0 AND %1 AND %2")
        .arg(hasDate(C::InvitedUTCDateTime), hasDate(C::AcceptedUTCDateTime));
}

} // namespace

int Writer::sortWriterByUsername(const Writer &other) const
{
    const int comparison = QString::compare(username(), other.username(), Qt::CaseInsensitive);
    // QString::compare() promises only the sign of its result, so it is reduced to -1, 0 or 1.
    return comparison < 0 ? -1 : comparison > 0 ? 1 : 0;
}

std::shared_ptr<Writer> Writer::getWriterForUUID(Story &story, const QString &uuid)
{
    if (std::shared_ptr<Writer> cached = records<Writer>(story).forUUID(uuid))
        return cached;
    return firstWhere(story, QStringLiteral("WriterUUID = ?"), {uuid});
}

bool Writer::retainNonOwnerWritingPartners(Story &story, RecordList<Writer> &items)
{
    return retainWhere(story, items, acceptedPartners());
}

bool Writer::retainUnacceptedWritingPartners(Story &story, RecordList<Writer> &items)
{
    // A row without an invitation date falls in neither this list nor the accepted ones.
    return retainWhere(story, items,
                       QStringLiteral("FileOwnerFlag = 0 AND %1 AND %2")
                           .arg(hasDate(C::InvitedUTCDateTime), noDate(C::AcceptedUTCDateTime)));
}

bool Writer::retainAllAcceptedWritingPartners(Story &story, RecordList<Writer> &items)
{
    return retainWhere(story, items,
                       QStringLiteral("%1 AND %2").arg(hasDate(C::InvitedUTCDateTime),
                                                       hasDate(C::AcceptedUTCDateTime)));
}

std::shared_ptr<Writer> Writer::getOwnerWritingPartner(Story &story)
{
    return firstWhere(story, QStringLiteral("FileOwnerFlag = 1"));
}

std::shared_ptr<Writer> Writer::getWriterForMemberUUID(Story &story, const QString &memberUUID)
{
    return firstWhere(story, QStringLiteral("MemberUUID = ?"), {memberUUID});
}

bool Writer::userIsFileOwner(Story &story, const QString &memberUUID)
{
    return anyWhere(story, QStringLiteral("MemberUUID = ? AND FileOwnerFlag = 1"), {memberUUID});
}

bool Writer::userIsMember(Story &story, const QString &memberUUID)
{
    // Dates are not tested, so the owner and partners who have yet to accept count too.
    return anyWhere(story, QStringLiteral("MemberUUID = ?"), {memberUUID});
}

bool Writer::anyNonOwnerWritingPartners(Story &story)
{
    return anyWhere(story, acceptedPartners());
}

std::optional<bool> Writer::anyLiveWriter(Story &story)
{
    return RecordQueries::liveRowExists<Writer>(story, {}, {});
}

bool Writer::deleteNonOwnerWritingPartners(Story &story)
{
    Database *database = story.connection();
    if (!database || !database->run(QStringLiteral("DELETE FROM tblWriter WHERE FileOwnerFlag = 0")))
        return false;
    // Cached partner records would name rows that are gone.
    records<Writer>(story).flushUnretained();
    return true;
}

bool Writer::insertOwnerRow(Story &project, const QString &memberUUID, const QString &firstName,
                            const QString &lastName, ChangeContext &context)
{
    const QString now = DateHelpers::stringForTransportingFromUTCDate(QDateTime::currentDateTimeUtc());
    Writer owner;
    owner.setStoryUUID(project.storyUUID());
    owner.setMemberUUID(memberUUID);
    owner.setFileOwnerFlag(1);
    owner.setFirstName(firstName);
    owner.setLastName(lastName);
    owner.setInvitedUTCDateTime(now);
    // Sharing one timestamp makes both dates equal, and having both puts the owner in
    // retainAllAcceptedWritingPartners().
    owner.setAcceptedUTCDateTime(now);
    return owner.insertIntoDatabase(project, true, context);
}
