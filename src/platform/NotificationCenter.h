#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// Broadcast of the application's named notifications (recent list, themes,
// preferences, the main screen's cover) with a text object. A project's own
// change events are its session's. Observers are called on the main thread:
// a post from the main thread delivers at once, a post from another thread is
// queued to it. An observer removed while a post is delivered (by an earlier
// handler of the same post, or with its receiver) is not called.
// The notices observers follow by a typed name; each is posted under its
// system name (name()).
enum class Notice {
    ThemeChanged,       // a theme colour, the theme chosen or a background changed
};

class NotificationCenter final : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const QString &name, const QString &object)>;

    static NotificationCenter &shared();

    // Observes name until the receiver is destroyed or removeObserver is called.
    // Returns a token for removeObserver.
    int addObserver(const QString &name, QObject *receiver, Handler handler);
    void removeObserver(int token);
    void removeObserver(QObject *receiver);

    void post(const QString &name, const QString &object = QString());
    int addObserver(Notice notice, QObject *receiver, Handler handler)
    {
        return addObserver(name(notice), receiver, std::move(handler));
    }
    void post(Notice notice, const QString &object = QString()) { post(name(notice), object); }
    // The name a notice is posted under: "ThemeChangedNotification".
    static QString name(Notice notice);

    // The observations that receiver holds now.
    int observerCount(const QObject *receiver);

private:
    NotificationCenter();
    void deliver(const QString &name, const QString &object);

    struct Observer {
        int token;
        QString name;
        QPointer<QObject> receiver;
        bool bound;                     // false: observes until removed by token
        Handler handler;
        bool removed = false;           // read and written under the mutex
        bool live() const { return !removed && (!bound || receiver); }
    };
    void removeWhere(const std::function<bool(const Observer &)> &matches);

    std::mutex m_mutex;
    std::vector<std::shared_ptr<Observer>> m_observers;
    int m_nextToken = 1;
};
