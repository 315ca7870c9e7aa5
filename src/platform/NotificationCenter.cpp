#include "NotificationCenter.h"

#include <QCoreApplication>

#include <algorithm>
#include <QThread>

NotificationCenter &NotificationCenter::shared()
{
    static NotificationCenter *center = new NotificationCenter;   // lives for the process
    return *center;
}

NotificationCenter::NotificationCenter() = default;

int NotificationCenter::addObserver(const QString &name, QObject *receiver, Handler handler)
{
    std::lock_guard lock(m_mutex);
    const int token = m_nextToken++;
    m_observers.push_back({token, name, receiver, receiver != nullptr, std::move(handler)});
    return token;
}

void NotificationCenter::removeObserver(int token)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_observers, [token](const Observer &o) { return o.token == token; });
}

void NotificationCenter::removeObserver(QObject *receiver)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_observers, [receiver](const Observer &o) { return o.receiver == receiver; });
}

int NotificationCenter::observerCount(const QObject *receiver)
{
    std::lock_guard lock(m_mutex);
    return int(std::count_if(m_observers.begin(), m_observers.end(),
                             [receiver](const Observer &o) { return o.receiver.data() == receiver; }));
}

void NotificationCenter::post(const QString &name, const QString &object)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(
            app, [this, name, object] { deliver(name, object); }, Qt::QueuedConnection);
        return;
    }
    deliver(name, object);
}

void NotificationCenter::deliver(const QString &name, const QString &object)
{
    // Handlers run outside the lock: they may add or remove observers.
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_observers, [](const Observer &o) { return o.bound && o.receiver.isNull(); });
        for (const Observer &o : m_observers) {
            if (o.name == name)
                handlers.push_back(o.handler);
        }
    }
    for (const Handler &handler : handlers)
        handler(name, object);
}
