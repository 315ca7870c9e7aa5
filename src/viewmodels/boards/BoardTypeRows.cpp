#include "viewmodels/boards/BoardTypeRows.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/LogSink.h"
#include "session/ProjectSession.h"

#include <QSet>

#include <utility>

namespace {

// The live types of T in sort order in place of those held; the old records
// go after the new ones were retained, so that a type in both stays the same
// cached object.
template <class T>
void readTypes(Story &project, RecordList<T> &held, const QSet<QString> &deleted, const char *what)
{
    // A deleted type gives its count back as deleted, so that it is not
    // handed out again while its row stays deleted.
    held.releaseIf([&deleted](const std::shared_ptr<T> &type) { return deleted.contains(type->uuid()); },
                   true);
    RecordList<T> read;
    if (!records<T>(project).retainAll(read))
        logLine("Error: the %s could not be read", what);
    MasterOrdering::sortBySortOrder(read);
    std::swap(held, read);
}

template <class T>
void addLines(QStringList &lines, const char *menu, const RecordList<T> &types)
{
    lines << QLatin1String(menu);
    for (const std::shared_ptr<T> &type : types)
        lines << type->uuid() + u' ' + type->title();
}

} // namespace

BoardTypeRows::BoardTypeRows(ProjectSession &session, bool withSequences, QObject *parent)
    : QObject(parent), m_session(session), m_withSequences(withSequences)
{
    read({});
    m_subscription = session.subscribe(
        Follower::BoardToolbarTypes, this, {SequenceType::kTableNumber, BoardLabelType::kTableNumber},
        [this](const MatchedChanges &changes) {
            QSet<QString> deleted;
            for (const RecordChangeRow *row : changes.rows) {
                if (row->change == RecordChange::Deleted)
                    deleted.insert(row->key);
            }
            read(deleted);
            emit typesChanged();
        });
}

void BoardTypeRows::read(const QSet<QString> &deleted)
{
    Story &project = m_session.project();
    if (m_withSequences)
        readTypes(project, m_sequenceTypes, deleted, "sequence types");
    readTypes(project, m_labelTypes, deleted, "board label types");
    // The menus are filled from the types as read now: so are the lines.
    m_lines.clear();
    if (m_withSequences)
        addLines(m_lines, "add sequence", m_sequenceTypes);
    addLines(m_lines, "add label", m_labelTypes);
}

void BoardTypeRows::stopFollowing()
{
    if (m_subscription)
        m_session.unsubscribe(std::exchange(m_subscription, 0));
    m_sequenceTypes.release();
    m_labelTypes.release();
    m_lines.clear();
}

QStringList BoardTypeRows::snapshot() const
{
    return m_lines;
}

std::unique_ptr<QObject> BoardTypeRows::buildOn(ProjectSession &session) const
{
    return std::make_unique<BoardTypeRows>(session, m_withSequences);
}
