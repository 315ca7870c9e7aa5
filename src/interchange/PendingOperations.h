#pragma once

#include <QHash>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

class XMLParsedScript;

// The background readers of one project window: a queue that runs one
// operation at a time on a worker thread, through the application's
// background runner, and the table of queued operations by key. The table is
// used on the main thread only.
class PendingOperations
{
public:
    static inline const QString kParseFinalDraftXML = QStringLiteral("ParseFinalDraftXML");

    PendingOperations();
    // Waits for the running operation, whose delegate may be the owner.
    ~PendingOperations();

    bool contains(const QString &key) const
    {
        return m_operationsInProgress.contains(key) || m_importersInProgress.contains(key);
    }
    std::shared_ptr<XMLParsedScript> operation(const QString &key) const
    {
        return m_operationsInProgress.value(key);
    }

    // Enters the reader under key and queues it: its main() runs on the
    // worker, where it reports to its delegate; afterwards finished runs on the
    // main thread, unless receiver has been destroyed by then (with no
    // receiver it never runs). False, and nothing queued, when the key is
    // taken or there is no application object to run it.
    bool addOperation(const QString &key, std::shared_ptr<XMLParsedScript> operation,
                      QObject *receiver = nullptr, std::function<void()> finished = {});
    // Queues one of the other script importers (any operation with main())
    // in the same way, under a key of the same table.
    template <class Operation>
    bool addImporter(const QString &key, std::shared_ptr<Operation> operation,
                     QObject *receiver = nullptr, std::function<void()> finished = {})
    {
        if (!operation || contains(key))
            return false;
        m_importersInProgress.insert(key, operation);
        return queue(key, [operation] { operation->main(); }, receiver, std::move(finished));
    }
    // Drops queued operations that have not started, and the key.
    void finishOperation(const QString &key);

    QThreadPool &operationQueue() { return m_operationQueue; }

private:
    // Runs main on the queue; removes key again when it cannot be started.
    bool queue(const QString &key, std::function<void()> main, QObject *receiver,
               std::function<void()> finished);

    QHash<QString, std::shared_ptr<XMLParsedScript>> m_operationsInProgress;
    QHash<QString, std::shared_ptr<void>> m_importersInProgress;
    QThreadPool m_operationQueue;
};
