#pragma once

#include <QString>

#include <optional>

// The values the change events of a project carry. Each has a text form, the
// "object" of the notification it stands for (a tab number), so that an
// event posted by name reaches the same signal.
struct NoPayload {
    static NoPayload fromText(const QString &) { return {}; }
    QString text() const { return QString(); }
    bool operator==(const NoPayload &) const = default;
};

// A tab of a full view, by number.
struct TabNumber {
    int tab = 0;
    static TabNumber fromText(const QString &text) { return {text.toInt()}; }
    QString text() const { return QString::number(tab); }
    bool operator==(const TabNumber &) const = default;
};

// moc reads a file once per header: these expansions are left to the
// compiler, so that ProjectSession.h's signal list is moc's first reading.
#ifndef Q_MOC_RUN
enum class SessionEvent : int {
#define QM_EVENT(signal, Payload, notification) signal,
#include "session/sessionEvents.def"
};

// The payload type of each event, so that a post is checked at compile time.
template <SessionEvent E>
struct EventPayload;
#define QM_EVENT(signal, Payload, notification)                                                    \
    template <>                                                                                    \
    struct EventPayload<SessionEvent::signal> {                                                    \
        using type = Payload;                                                                      \
    };
#include "session/sessionEvents.def"
#endif

namespace SessionEvents {

// The notification name of an event, and the event of a name (none for a
// name that is no project event).
QString notificationName(SessionEvent event);
std::optional<SessionEvent> eventForNotification(const QString &name);

} // namespace SessionEvents
