#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <memory>

TEST(NotificationCenter, DeliversByNameToLiveObservers)
{
    auto receiver = std::make_unique<QObject>();
    QStringList seen;
    NotificationCenter::shared().addObserver(QStringLiteral("ThingChangedNotification"),
                                             receiver.get(),
                                             [&seen](const QString &, const QString &object) {
                                                 seen << object;
                                             });
    NotificationCenter::shared().post(QStringLiteral("ThingChangedNotification"), "uuid-1");
    NotificationCenter::shared().post(QStringLiteral("OtherNotification"), "uuid-2");
    receiver.reset();
    NotificationCenter::shared().post(QStringLiteral("ThingChangedNotification"), "uuid-3");
    EXPECT_EQ(seen, QStringList{QStringLiteral("uuid-1")});
}

TEST(NotificationCenter, PostFromWorkerArrivesOnMainThread)
{
    QObject receiver;
    QThread *deliveredOn = nullptr;
    NotificationCenter::shared().addObserver(QStringLiteral("WorkerNotification"), &receiver,
                                             [&deliveredOn](const QString &, const QString &) {
                                                 deliveredOn = QThread::currentThread();
                                             });
    std::unique_ptr<QThread> worker(QThread::create(
        [] { NotificationCenter::shared().post(QStringLiteral("WorkerNotification")); }));
    worker->start();
    worker->wait();
    EXPECT_EQ(deliveredOn, nullptr);    // queued, not delivered on the worker
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}

TEST(NotificationCenter, RemovedTokenStopsDelivery)
{
    int count = 0;
    const int token = NotificationCenter::shared().addObserver(
        QStringLiteral("CountNotification"), nullptr,
        [&count](const QString &, const QString &) { ++count; });
    NotificationCenter::shared().post(QStringLiteral("CountNotification"));
    NotificationCenter::shared().removeObserver(token);
    NotificationCenter::shared().post(QStringLiteral("CountNotification"));
    EXPECT_EQ(count, 1);
}
