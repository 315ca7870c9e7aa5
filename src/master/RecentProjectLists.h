#pragma once

#include "core/RecordAccessor.h"
#include "master/MasterRecentlyOpenedFile.h"

#include <QDateTime>

class MasterData;

// The favourite (pinned) and the other recent projects as one holder shows
// them: each list newest first, the index of a record in its list being the
// number its menu item or row carries. The File menu and the start page each
// keep one holder; both fill and change their lists by the same rules.
//
// The lists change only when reloaded, except that recording a new path may
// soft-delete the oldest recent project (the cap) and take it out of
// otherFiles. Entries whose file cannot be reached now are left out of both
// lists but stay in the master data file. Write failures are logged by the
// records and answered false; the lists keep what they held.
class RecentProjectLists
{
public:
    explicit RecentProjectLists(MasterData &store) : m_store(store) {}
    ~RecentProjectLists() { release(); }
    RecentProjectLists(const RecentProjectLists &) = delete;
    RecentProjectLists &operator=(const RecentProjectLists &) = delete;

    const RecordList<MasterRecentlyOpenedFile> &pinnedFiles() const { return m_pinnedFiles; }
    const RecordList<MasterRecentlyOpenedFile> &otherFiles() const { return m_otherFiles; }
    // The record at index of each list; nullptr for an index outside it (a stale
    // menu item or row).
    std::shared_ptr<MasterRecentlyOpenedFile> pinnedAt(qsizetype index) const;
    std::shared_ptr<MasterRecentlyOpenedFile> otherAt(qsizetype index) const;

    // Gives back both lists' records and fills them again from the file.
    void reload();
    // Gives back both lists' records and empties the lists.
    void release();

    enum class Recorded { Refreshed, Added, AddedAndCapped, Failed };
    // Remembers that path was opened at now: a favourite with that path, else
    // another recent project with it, gets the time; otherwise a new recent
    // project is added, and when otherFiles held ten or more the last of them is
    // soft-deleted and taken out of the list (AddedAndCapped). A file is known and
    // recorded by its canonical path, whatever name path gives it.
    Recorded recordPath(const QString &path,
                        const QDateTime &now = QDateTime::currentDateTimeUtc());

    // Gives the record the time now and saves it.
    static bool refresh(MasterRecentlyOpenedFile &file,
                        const QDateTime &now = QDateTime::currentDateTimeUtc());
    // Makes the record a favourite or another recent project, with the time now.
    static bool setPinned(MasterRecentlyOpenedFile &file, bool pinned,
                          const QDateTime &now = QDateTime::currentDateTimeUtc());
    // Soft-deletes every other recent project and empties otherFiles;
    // favourites stay.
    bool clearOtherFiles();

private:
    static std::shared_ptr<MasterRecentlyOpenedFile>
    withPath(const RecordList<MasterRecentlyOpenedFile> &list, const QString &path);

    MasterData &m_store;
    RecordList<MasterRecentlyOpenedFile> m_pinnedFiles;
    RecordList<MasterRecentlyOpenedFile> m_otherFiles;
};
