#pragma once

#include "core/ChangeContext.h"
#include "core/Database.h"

#include <QString>

// One edit that writes several rows (a cascade of deletes, adding a beat sheet,
// a copy): a savepoint over every row it writes, and the lengths of the
// context's undo and data-sharing texts at its start. Unless commit() succeeds,
// the destructor rolls the rows back and cuts the texts back to those lengths,
// so a failure part way leaves the file and the texts as they were.
//
// Nests: inside another transaction it commits into the outer one.
class ChangeTransaction
{
public:
    ChangeTransaction(Database &database, ChangeContext &context)
        : m_savePoint(database, "qm_edit"), m_context(context),
          m_undoLength(context.undoingRedoingData ? context.undoingRedoingData->size() : 0),
          m_sharingLength(context.collaboratingData ? context.collaboratingData->size() : 0)
    {
    }

    ~ChangeTransaction()
    {
        if (m_committed)
            return;
        m_savePoint.rollback();
        if (m_context.undoingRedoingData)
            m_context.undoingRedoingData->truncate(m_undoLength);
        if (m_context.collaboratingData)
            m_context.collaboratingData->truncate(m_sharingLength);
    }

    ChangeTransaction(const ChangeTransaction &) = delete;
    ChangeTransaction &operator=(const ChangeTransaction &) = delete;

    // False when the savepoint could not begin: then nothing may be written.
    bool isActive() const { return m_savePoint.isActive(); }

    // Keeps what was written. False (and everything rolled back on destruction)
    // when the savepoint could not be released.
    bool commit()
    {
        m_committed = m_savePoint.release();
        return m_committed;
    }

private:
    SavePoint m_savePoint;
    ChangeContext &m_context;
    qsizetype m_undoLength;
    qsizetype m_sharingLength;
    bool m_committed = false;
};
