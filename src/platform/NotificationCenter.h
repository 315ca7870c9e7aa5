#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <mutex>
#include <vector>

// Broadcast of named notifications with a text object (a record's UUID, or
// "UUID|FieldName"). Observers are called on the main thread: a post from the
// main thread delivers at once, a post from another thread is queued to it.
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
    };

    std::mutex m_mutex;
    std::vector<Observer> m_observers;
    int m_nextToken = 1;
};
