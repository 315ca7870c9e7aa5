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

QString NotificationCenter::name(Notice notice)
{
    switch (notice) {
    case Notice::ThemeChanged:
        break;
    }
    return QStringLiteral("ThemeChangedNotification");
}

int NotificationCenter::addObserver(const QString &name, QObject *receiver, Handler handler)
{
    std::lock_guard lock(m_mutex);
    const int token = m_nextToken++;
    m_observers.push_back(std::make_shared<Observer>(
        Observer{token, name, receiver, receiver != nullptr, std::move(handler)}));
    return token;
}

void NotificationCenter::removeWhere(const std::function<bool(const Observer &)> &matches)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_observers, [&matches](const std::shared_ptr<Observer> &o) {
        if (!matches(*o))
            return false;
        o->removed = true;              // a delivery holding it skips it
        return true;
    });
}

void NotificationCenter::removeObserver(int token)
{
    removeWhere([token](const Observer &o) { return o.token == token; });
}

void NotificationCenter::removeObserver(QObject *receiver)
{
    removeWhere([receiver](const Observer &o) { return o.receiver == receiver; });
}

int NotificationCenter::observerCount(const QObject *receiver)
{
    std::lock_guard lock(m_mutex);
    return int(std::count_if(m_observers.begin(), m_observers.end(),
                             [receiver](const std::shared_ptr<Observer> &o) {
                                 return o->receiver.data() == receiver;
                             }));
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
    // Handlers run outside the lock, since they may add or remove observers;
    // each is asked again just before its call whether it still observes.
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_observers,
                      [](const std::shared_ptr<Observer> &o) { return o->bound && !o->receiver; });
        for (const std::shared_ptr<Observer> &o : m_observers) {
            if (o->name == name)
                matching.push_back(o);
        }
    }
    for (const std::shared_ptr<Observer> &observer : matching) {
        Handler handler;
        {
            std::lock_guard lock(m_mutex);
            if (!observer->live())
                continue;
            handler = observer->handler;
        }
        handler(name, object);
    }
}
