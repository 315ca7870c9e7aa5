#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>
#include <utility>

class QThreadPool;

// The one way work leaves the main thread: runInBackground() below, and the
// post to the main thread that it is built on.
namespace BackgroundRunner {

// Posts calls from any thread to the main thread's event loop, where each runs
// unless the receiver the post was made for has been destroyed by then. Calls
// run in the order they were posted, from whatever thread.
//
// Assumes it is made on the main thread: the receiver is looked at there only.
// A null receiver, or no application object, runs nothing.
class MainThreadPost
{
public:
    explicit MainThreadPost(QObject *receiver) : m_receiver(receiver) {}
    void operator()(std::function<void()> call) const;

private:
    QPointer<QObject> m_receiver;
};

// Starts task on pool, or on the application's shared pool when pool is null.
// False, with nothing started, when there is no application object: nothing
// the task posts could ever be delivered.
bool start(QThreadPool *pool, std::function<void()> task);

} // namespace BackgroundRunner

// Runs work() on a worker thread, then done(result) on the main thread with
// what work returned (done() when work returns nothing), only while receiver,
// an object of the main thread, lives: once it is destroyed, done is never
// called. Work on a pool of one thread runs in the order started.
//
// Work and done must be copyable. done is moved to the main thread before it
// runs and is destroyed there. Returns false, with nothing started and done
// never called, when there is no application object.
template <class Work, class Done>
bool runInBackground(QObject *receiver, Work work, Done done, QThreadPool *pool = nullptr)
{
    const BackgroundRunner::MainThreadPost post(receiver);
    return BackgroundRunner::start(
        pool, [post, work = std::move(work), done = std::move(done)]() mutable {
            if constexpr (std::is_void_v<std::invoke_result_t<Work &>>) {
                work();
                post([done = std::move(done)]() mutable { done(); });
            } else {
                auto result = work();
                post([done = std::move(done), result = std::move(result)]() mutable {
                    done(std::move(result));
                });
            }
        });
}
