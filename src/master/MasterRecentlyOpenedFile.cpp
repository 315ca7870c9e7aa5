#include "MasterRecentlyOpenedFile.h"

#include "core/DateHelpers.h"

#include <QTimeZone>

#include <algorithm>

QDateTime MasterRecentlyOpenedFile::lastOpenedUTCDateTimeDate() const
{
    const QString text = lastOpenedUTCDateTime();
    const qsizetype dateLength = DateHelpers::kHeldDateFormat.size();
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
    using Entry = std::pair<QDateTime, std::shared_ptr<MasterRecentlyOpenedFile>>;
    std::vector<Entry> entries;
    entries.reserve(list.size());
    for (const auto &file : list)
        entries.emplace_back(file->lastOpenedUTCDateTimeDate(), file);
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int order = compareNewestFirst(a.first, b.first);
        if (order != 0)
            return order < 0;
        return a.second->uuid() < b.second->uuid();
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        list[i] = entries[i].second;
}
