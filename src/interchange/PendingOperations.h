#pragma once

#include <QHash>
#include <QString>
#include <QThreadPool>

#include <memory>

class XMLParsedScript;

// The background readers of one project window: a queue that runs one
// operation at a time on a worker thread, and the table of queued operations
// by key. The table is used on the main thread only.
class PendingOperations
{
public:
    static inline const QString kParseFinalDraftXML = QStringLiteral("ParseFinalDraftXML");

    PendingOperations();
    // Waits for the running operation, whose delegate may be the owner.
    ~PendingOperations();

    bool contains(const QString &key) const { return m_operationsInProgress.contains(key); }
    std::shared_ptr<XMLParsedScript> operation(const QString &key) const
    {
        return m_operationsInProgress.value(key);
    }

    // Enters the reader under key and queues it (its main() runs on the
    // worker). False, and nothing queued, when the key is taken.
    bool addOperation(const QString &key, std::shared_ptr<XMLParsedScript> operation);
    // Drops queued operations that have not started, and the key.
    void finishOperation(const QString &key);

    QThreadPool &operationQueue() { return m_operationQueue; }

private:
    QHash<QString, std::shared_ptr<XMLParsedScript>> m_operationsInProgress;
    QThreadPool m_operationQueue;
};
