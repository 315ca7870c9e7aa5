/*
 * Reads each entry's stored text as a UTC time and orders entries by it. The pairwise comparison
 * and the list sort both go through compareNewestFirst, so they agree on where entries without a
 * time stand. Only the list sort adds the key as a last step.
 */
#include "MasterRecentlyOpenedFile.h"

#include "core/DateHelpers.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>

QDateTime MasterRecentlyOpenedFile::lastOpenedUTCDateTimeDate() const
{
    const QString text = lastOpenedUTCDateTime();
    const qsizetype dateLength = DateHelpers::kHeldDateFormat.size();
    // The length is checked before text[dateLength] is read, so empty or short text ends here and
    // is never indexed out of range. With "MM/dd/yyyy HH:mm:ss" that means 19 characters and a
    // space at index 10.
    if (text.size() != DateHelpers::kHeldDateTimeFormat.size() || text[dateLength] != u' ')
        return QDateTime();
    const QDate date = QDate::fromString(text.left(dateLength), DateHelpers::kHeldDateFormat);
    const QTime time = QTime::fromString(text.mid(dateLength + 1), DateHelpers::kHeldTimeFormat);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, QTimeZone::utc());
}

namespace {

int compareNewestFirst(const QDateTime &a, const QDateTime &b)
{
    // Past this test both times are valid or both are invalid; two invalid ones then compare equal
    // below.
    if (a.isValid() != b.isValid())
        return a.isValid() ? -1 : 1;
    if (a == b)
        return 0;
    return a > b ? -1 : 1;
}

} // namespace

int MasterRecentlyOpenedFile::sortMasterRecentlyOpenedFilesByDate(
    const MasterRecentlyOpenedFile &other) const
{
    return compareNewestFirst(lastOpenedUTCDateTimeDate(), other.lastOpenedUTCDateTimeDate());
}

void MasterRecentlyOpenedFile::sortNewestFirst(RecordList<MasterRecentlyOpenedFile> &list)
{
    // Each entry's time is read once, not at every comparison.
    QHash<const MasterRecentlyOpenedFile *, QDateTime> times;
    for (const auto &file : list)
        times.insert(file.get(), file->lastOpenedUTCDateTimeDate());
    // The raw pointers stay good as hash keys, because sorting moves the shared pointers and not
    // the records.
    list.sort([&times](const auto &a, const auto &b) {
        const int order = compareNewestFirst(times.value(a.get()), times.value(b.get()));
        if (order != 0)
            return order < 0;
        return a->uuid() < b->uuid();
    });
}
