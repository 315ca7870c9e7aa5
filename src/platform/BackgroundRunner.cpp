#include "platform/BackgroundRunner.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace BackgroundRunner {

void MainThreadPost::operator()(std::function<void()> call) const
{
    // Posted to the application object, which outlives every receiver, so
    // that a receiver being destroyed meanwhile is never touched here.
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;                         // the application is shutting down
    QMetaObject::invokeMethod(
        application,
        [receiver = m_receiver, call = std::move(call)] {
            if (receiver)
                call();
        },
        Qt::QueuedConnection);
}

bool start(QThreadPool *pool, std::function<void()> task)
{
    if (!QCoreApplication::instance())
        return false;
    (pool ? pool : QThreadPool::globalInstance())->start(std::move(task));
    return true;
}

} // namespace BackgroundRunner
