#include "UndoableEdit.h"

#include "core/Story.h"
#include "undo/CachedRecords.h"

UndoableEdit::UndoableEdit(ProjectSession &session, const QString &title)
    : m_session(session), m_outer(session.m_openEdit), m_title(title), m_context(&m_ownContext)
{
    if (m_outer) {
        m_context = m_outer->m_context;
    } else {
        m_ownContext.undoingRedoing = true;
        m_ownContext.undoingRedoingData = &m_undoText;
        m_ownContext.collaborating = session.collaborating();
        m_ownContext.collaboratingData = &m_sharingText;
        m_ownContext.collaboratingDividerCode = session.collaborationDivider();
    }
    if (!m_outer)
        session.project().beginHoldingInserted();
    m_undoStart = m_context->undoingRedoingData->size();
    m_eventMark = m_session.holdEvents();
    m_session.m_openEdit = this;
    // A new edit begins only while no sync run has the file.
    if (!m_outer && session.editsRefused())
        return;
    if (Database *database = session.project().connection())
        m_transaction.emplace(*database, *m_context);
}

UndoableEdit::UndoableEdit(ProjectSession &session, const QString &title,
                           const QString &joinedStepKey)
    : UndoableEdit(session, title)
{
    m_joinedStepKey = joinedStepKey;
}

UndoableEdit::~UndoableEdit()
{
    if (m_done)
        return;
    // The records this edit wrote hold what the file no longer will.
    const QString written = m_context->undoingRedoingData->mid(m_undoStart);
    m_transaction.reset();          // rolls the writes and the texts back
    // The records it inserted leave the cache as they were made, unless a list holds them.
    if (!m_outer)
        m_session.project().endHoldingInserted();
    CachedRecords::reloadRowsOfText(m_session.project(), written);
    m_session.m_openEdit = m_outer;
    m_session.dropEventsFrom(m_eventMark);
    m_session.releaseEvents();
    if (!m_outer && m_session.project().fileIsReadOnly())
        emit m_session.readOnlyWriteRefused();
}

bool UndoableEdit::commit()
{
    if (m_done || !isActive() || !m_transaction->commit())
        return false;
    m_done = true;
    m_transaction.reset();
    m_session.m_openEdit = m_outer;
    if (!m_outer) {
        if (m_joinedStepKey.isEmpty()
            || !m_session.undoStack().joinNewestStep(m_undoText, m_joinedStepKey))
            m_session.undoStack().registerUndoWithTitle(m_undoText, m_title);
        m_session.changesWritten(m_undoText, RecordChanges::Source::Edit);
    }
    m_session.releaseEvents();
    // The views have read the new rows: the records they hold are the ones inserted.
    if (!m_outer)
        m_session.project().endHoldingInserted();
    return true;
}
