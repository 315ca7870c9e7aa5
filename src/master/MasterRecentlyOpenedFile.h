#pragma once

#include "master/MasterRecordBases.h"
#include "core/RecordAccessor.h"

#include <QDateTime>

// A row of tblMasterRecentlyOpenedFile: a project file the user opened, created
// or saved. Pinned entries are the favourites; the others form the recent list.
// LastOpenedUTCDateTime holds "MM/dd/yyyy HH:mm:ss" with the digits of UTC.
class MasterRecentlyOpenedFile final : public MasterRecentlyOpenedFileRecord
{
public:
    // The entry's time in UTC; invalid when the text holds no time. The digits
    // are read as UTC, never through the local zone, where a time in a
    // daylight-saving gap would not exist.
    QDateTime lastOpenedUTCDateTimeDate() const;

    // -1 when this entry was opened later than other, +1 when earlier, 0 at the
    // same second. An entry without a time counts as the oldest.
    int sortMasterRecentlyOpenedFilesByDate(const MasterRecentlyOpenedFile &other) const;

    // Newest first, ties by key.
    static void sortNewestFirst(RecordList<MasterRecentlyOpenedFile> &list);
};
