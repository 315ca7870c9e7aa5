/*
 * Gathers row changes of the followed tables and answers a burst of them with at most one
 * stylesChanged. The subscription turns a deletion into a remembered key and other changes into a
 * read request, then queues one zero-delay timer. When it fires, the gathered state is judged,
 * reset, and the rows are read again for snapshot().
 */
#include "viewmodels/beats/BeatSheetStylesFollower.h"

#include "core/Story.h"
#include "session/ProjectSession.h"

#include <QTimer>

#include <algorithm>

BeatSheetStylesFollower::BeatSheetStylesFollower(ProjectSession &session,
                                                 const std::vector<int> &tables, Shows shows,
                                                 QObject *parent)
    : QObject(parent), m_session(session), m_tables(tables), m_followed(rows()), m_shows(std::move(shows))
{
    session.subscribe(Follower::BeatSheetStyles, this, tables, [this](const MatchedChanges &changes) {
        for (const RecordChangeRow *row : changes.rows) {
            if (row->change == RecordChange::Deleted)
                m_deleted.insert(row->key);
            else
                m_read = true;
        }
        if (m_queued)
            return;
        m_queued = true;
        // Read once the change has returned: the window's own deletion has
        // let its row go by then.
        QTimer::singleShot(0, this, [this] {
            // Judged before the set is cleared: one deleted key that m_shows still claims is
            // enough for a read.
            const bool read = m_read || std::any_of(m_deleted.cbegin(), m_deleted.cend(), m_shows);
            m_queued = false;
            m_read = false;
            m_deleted.clear();
            // Refreshed even when no signal follows, so snapshot() also reflects deletions the
            // window ignores.
            m_followed = rows();
            if (read)
                emit stylesChanged();
        });
    });
}

QStringList BeatSheetStylesFollower::rows() const
{
    QStringList lines;
    for (int table : m_tables)
        lines += tableLines(m_session.project(), table);
    return lines;
}

QStringList BeatSheetStylesFollower::snapshot() const
{
    return m_followed;
}

std::unique_ptr<QObject> BeatSheetStylesFollower::buildOn(ProjectSession &session) const
{
    return std::make_unique<BeatSheetStylesFollower>(session, m_tables, [](const QString &) { return true; });
}
