/*
 * Exercises runInBackground, which hands one callable to a thread pool and passes its result to a
 * second callable on the main thread. The tests compare thread pointers, destroy the receiver
 * while the work is still held, and record the order in which posted calls and results arrive.
 * Work is held with a gate instead of sleeps, so the order of events does not depend on timing.
 */
#include "platform/BackgroundRunner.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Holds a worker until the test lets it go.
class Gate
{
public:
    void wait()
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers an open() that came before the wait and also spurious wake-ups.
        m_changed.wait(lock, [this] { return m_open; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

} // namespace

TEST(BackgroundRunner, WorkRunsOnAWorkerAndDoneOnTheMainThreadWithItsResult)
{
    QObject receiver;
    // Atomic because the worker writes it while the main thread owns it; doneOn and answer are
    // written by the done callable, which is expected on the main thread.
    std::atomic<QThread *> workedOn = nullptr;
    QThread *doneOn = nullptr;
    int answer = 0;
    ASSERT_TRUE(runInBackground(
        &receiver,
        [&workedOn] {
            workedOn = QThread::currentThread();
            return 42;
        },
        [&](int result) {
            doneOn = QThread::currentThread();
            answer = result;
        }));
    ASSERT_TRUE(spinUntil([&] { return answer != 0; }));
    EXPECT_NE(workedOn.load(), QCoreApplication::instance()->thread());
    EXPECT_EQ(doneOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(answer, 42);
}

TEST(BackgroundRunner, AReceiverDestroyedBeforeTheWorkEndsHearsNothing)
{
    auto receiver = std::make_unique<QObject>();
    // Shared ownership keeps the gate alive for as long as the work's lambda holds its copy.
    auto gate = std::make_shared<Gate>();
    QThreadPool pool;
    bool called = false;
    ASSERT_TRUE(runInBackground(
        receiver.get(), [gate] { gate->wait(); }, [&called] { called = true; }, &pool));
    // The receiver must go before the gate opens, otherwise the work could finish while it still
    // exists.
    receiver.reset();
    gate->open();
    pool.waitForDone();
    // Gives a queued done call the chance to run and set the flag before it is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST(BackgroundRunner, PostsFromTheWorkArriveBeforeDoneAndInOrder)
{
    QObject receiver;
    QThreadPool serial;
    // With one thread, job 2 starts only after job 1 has ended, which makes the expected order
    // fixed.
    serial.setMaxThreadCount(1);
    std::vector<int> heard;
    const BackgroundRunner::MainThreadPost post(&receiver);
    for (int job = 1; job <= 2; ++job) {
        ASSERT_TRUE(runInBackground(
            &receiver,
            [post, &heard, job] {
                for (int step = 1; step <= 3; ++step)
                    post([&heard, job, step] { heard.push_back(job * 10 + step); });
                return job * 10;
            },
            [&heard](int result) { heard.push_back(result); }, &serial));
    }
    // Two jobs with three posts and one result each make 8 entries; job 2 adds 21, 22, 23 and then
    // 20.
    ASSERT_TRUE(spinUntil([&] { return heard.size() == 8; }));
    EXPECT_EQ(heard, (std::vector<int>{11, 12, 13, 10, 21, 22, 23, 20}));
}
