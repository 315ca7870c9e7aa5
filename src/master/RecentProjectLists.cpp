/*
 * Keeps the pinned and the other recently opened files as two lists loaded from the master store.
 * recordPath looks a path up in both, then either refreshes the record it finds or has the store
 * add a row. The lists are not sorted again after a change, so a new path or time takes its place
 * at the next reload, and a path is recognised only if the last reload brought it in.
 */
#include "RecentProjectLists.h"

#include "core/DateHelpers.h"
#include "master/MasterData.h"

#include <QFileInfo>

#include <algorithm>

std::shared_ptr<MasterRecentlyOpenedFile> RecentProjectLists::pinnedAt(qsizetype index) const
{
    if (index < 0 || index >= qsizetype(m_pinnedFiles.size()))
        return nullptr;
    return m_pinnedFiles[std::size_t(index)];
}

std::shared_ptr<MasterRecentlyOpenedFile> RecentProjectLists::otherAt(qsizetype index) const
{
    if (index < 0 || index >= qsizetype(m_otherFiles.size()))
        return nullptr;
    return m_otherFiles[std::size_t(index)];
}

void RecentProjectLists::reload()
{
    release();
    m_store.retainMasterRecentlyOpenedFilesPinned(m_pinnedFiles);
    MasterRecentlyOpenedFile::sortNewestFirst(m_pinnedFiles);
    m_store.retainMasterRecentlyOpenedFilesOther(m_otherFiles);
    MasterRecentlyOpenedFile::sortNewestFirst(m_otherFiles);
}

void RecentProjectLists::release()
{
    m_pinnedFiles.release();
    m_otherFiles.release();
}

std::shared_ptr<MasterRecentlyOpenedFile>
RecentProjectLists::withPath(const RecordList<MasterRecentlyOpenedFile> &list, const QString &path)
{
    // One file under any of its names: through a link, or a path with "..".
    const QFileInfo wanted(path);
    // Equal text settles the match first; only differing texts are compared as files.
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto &file) {
        return file->filePath() == path || QFileInfo(file->filePath()) == wanted;
    });
    return found == list.end() ? nullptr : *found;
}

RecentProjectLists::Recorded RecentProjectLists::recordPath(const QString &givenPath,
                                                            const QDateTime &now)
{
    // A file is remembered by its own path, so that each one is listed once.
    const QString canonical = QFileInfo(givenPath).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist; the path is then looked up and
    // recorded as it was given.
    const QString &path = canonical.isEmpty() ? givenPath : canonical;
    auto known = withPath(m_pinnedFiles, path);
    if (!known)
        known = withPath(m_otherFiles, path);
    if (known)
        return refresh(*known, now) ? Recorded::Refreshed : Recorded::Failed;

    // The cap counts the list as it was last loaded, before the new entry.
    bool capped = false;
    if (m_otherFiles.size() >= std::size_t(MasterData::kRecentFilesLimit)) {
        // The list was sorted newest first at the last reload, so its last record is the oldest.
        // This shared pointer keeps the record alive while it leaves the list. If its deletion
        // fails, nothing is added and the list stays as it is.
        const auto oldest = m_otherFiles.back();
        if (!oldest->quickDelete())
            return Recorded::Failed;
        m_otherFiles.releaseIf([&oldest](const auto &file) { return file == oldest; }, true);
        capped = true;
    }
    const bool added = m_store.addFileToRecentlyOpened(path, now);
    // The store keeps its own limit on the file's rows; what it took out leaves
    // this list as well.
    const auto isDeleted = [](const auto &file) { return file->deletedFlag() != 0; };
    // Counted before releaseIf() takes these records out, since the count decides between Added
    // and AddedAndCapped. Both steps come before the test of added, so deleted records leave the
    // list even when the add failed.
    const auto removed = std::count_if(m_otherFiles.begin(), m_otherFiles.end(), isDeleted);
    m_otherFiles.releaseIf(isDeleted, true);
    if (!added)
        return Recorded::Failed;
    return capped || removed > 0 ? Recorded::AddedAndCapped : Recorded::Added;
}

bool RecentProjectLists::refresh(MasterRecentlyOpenedFile &file, const QDateTime &now)
{
    file.setLastOpenedUTCDateTime(DateHelpers::stringForTransportingFromUTCDate(now));
    return file.quickSave();
}

bool RecentProjectLists::setPinned(MasterRecentlyOpenedFile &file, bool pinned,
                                   const QDateTime &now)
{
    // The flag and the time go out in one save. The record stays in the list that holds it until
    // the next reload.
    file.setPinnedFlag(pinned ? 1 : 0);
    return refresh(file, now);
}

bool RecentProjectLists::clearOtherFiles()
{
    bool cleared = true;
    // quickDelete() stands left of && so that each record is tried even after one has failed; the
    // other way round, the first failure would skip the rest.
    for (const auto &file : m_otherFiles)
        cleared = file->quickDelete() && cleared;
    m_otherFiles.release(true);
    return cleared;
}
