/*
 * Runs script readers one after another on a private thread pool and keeps each under a key. An
 * entry is made before its task is queued and stays after the task has run, so the key remains
 * taken until finishOperation removes it.
 */
#include "interchange/PendingOperations.h"

#include "interchange/XMLParsedScript.h"
#include "platform/BackgroundRunner.h"

PendingOperations::PendingOperations()
{
    m_operationQueue.setObjectName(QStringLiteral("Operation Queue"));
    m_operationQueue.setMaxThreadCount(1);
}

PendingOperations::~PendingOperations()
{
    // Clearing first leaves only the running task to wait for.
    m_operationQueue.clear();
    m_operationQueue.waitForDone();
}

bool PendingOperations::addOperation(const QString &key, std::shared_ptr<XMLParsedScript> operation,
                                     QObject *receiver, std::function<void()> finished)
{
    if (!operation || contains(key))
        return false;
    m_operationsInProgress.insert(key, operation);
    return queue(key, [operation] { operation->main(); }, receiver, std::move(finished));
}

bool PendingOperations::queue(const QString &key, std::function<void()> main, QObject *receiver,
                              std::function<void()> finished)
{
    // The task keeps the operation alive until it has run, whatever the table does.
    const bool started = runInBackground(
        receiver, std::move(main),
        [finished = std::move(finished)] {
            if (finished)
                finished();
        },
        &m_operationQueue);
    // The key stands in just one of the two tables; removing it from the other does nothing.
    if (!started) {
        m_operationsInProgress.remove(key);
        m_importersInProgress.remove(key);
    }
    return started;
}

void PendingOperations::finishOperation(const QString &key)
{
    m_operationQueue.clear();
    // A running task is not interrupted: it holds its own share of the operation.
    m_operationsInProgress.remove(key);
    m_importersInProgress.remove(key);
}
