/*
 * Translates between session events and their notification names through one table, expanded from
 * sessionEvents.def.
 */
#include "SessionEvents.h"

#include <QHash>

namespace SessionEvents {

namespace {

struct Row {
    SessionEvent event;
    const char *name;
};

// Expands the same list as the SessionEvent enum, so a row's place equals its enum value;
// notificationName() indexes by it.
constexpr Row kRows[] = {
#define QM_EVENT(signal, Payload, notification) {SessionEvent::signal, notification},
#include "session/sessionEvents.def"
};

} // namespace

QString notificationName(SessionEvent event)
{
    return QString::fromLatin1(kRows[int(event)].name);
}

std::optional<SessionEvent> eventForNotification(const QString &name)
{
    // Built on the first call. If two events shared a name, the later row would win, as insert()
    // replaces.
    static const QHash<QString, SessionEvent> byName = [] {
        QHash<QString, SessionEvent> names;
        for (const Row &row : kRows)
            names.insert(QString::fromLatin1(row.name), row.event);
        return names;
    }();
    const auto found = byName.constFind(name);
    if (found == byName.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace SessionEvents
