/*
 * Exercises the shared notification centre: delivery by name, hand-over from a worker to the main
 * thread, and the ways an observer stops hearing posts. The centre is one object for the whole
 * process, so each test uses its own notification names and ends its registrations by token or by
 * destroying the receiver. Handlers capture locals by reference, which must not be called after
 * the test returns.
 */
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
    // Destroying the receiver is enough to end the registration, so uuid-3 is not recorded.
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
    // Waiting blocks the main thread without running its event loop, so the queued call stays
    // pending until processEvents below.
    worker->wait();
    EXPECT_EQ(deliveredOn, nullptr);    // queued, not delivered on the worker
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}

TEST(NotificationCenter, RemovedTokenStopsDelivery)
{
    int count = 0;
    // Without a receiver no object's lifetime ends this registration; the token is the way to
    // remove it.
    const int token = NotificationCenter::shared().addObserver(
        QStringLiteral("CountNotification"), nullptr,
        [&count](const QString &, const QString &) { ++count; });
    NotificationCenter::shared().post(QStringLiteral("CountNotification"));
    NotificationCenter::shared().removeObserver(token);
    NotificationCenter::shared().post(QStringLiteral("CountNotification"));
    EXPECT_EQ(count, 1);
}

// An observer that an earlier handler of the same post removes, by token or
// with its receiver, is not called by that post.
TEST(NotificationCenter, AnObserverRemovedDuringAPostIsNotCalled)
{
    NotificationCenter &centre = NotificationCenter::shared();
    const QString name = QStringLiteral("RemovalDuringPostNotification");
    int byToken = 0;
    int byReceiver = 0;
    auto receiver = std::make_unique<QObject>();
    // Declared ahead of the remover, which captures it by reference and reads it only when the
    // post runs; by then it holds the second observer's token.
    int token = 0;
    // Registered first so that it runs before the two observers it removes. Registered later, it
    // would find them already called and both counts at 1.
    const int remover = centre.addObserver(name, nullptr, [&](const QString &, const QString &) {
        centre.removeObserver(token);
        receiver.reset();
    });
    token = centre.addObserver(name, nullptr,
                               [&byToken](const QString &, const QString &) { ++byToken; });
    QObject *held = receiver.get();
    centre.addObserver(name, held,
                       [&byReceiver](const QString &, const QString &) { ++byReceiver; });
    centre.post(name);
    // The remover is the one registration still left, and it refers to locals of this test.
    centre.removeObserver(remover);
    EXPECT_EQ(byToken, 0);
    EXPECT_EQ(byReceiver, 0);
}
