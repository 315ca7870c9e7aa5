#pragma once

#include "core/ChangeContext.h"
#include "core/ChangeTransaction.h"
#include "session/ProjectSession.h"

#include <QString>

#include <optional>

class Story;

// One user edit, one undo step. Opens one ChangeTransaction on the project
// and gives the change context every write of the edit passes. commit() keeps
// the writes, registers the undo text under the edit's title on the session's
// undo stack and then sends the events the edit posted. Destroyed without a
// successful commit(), it rolls every write back, registers nothing and sends
// nothing; the cached records it wrote are read back from the file.
//
// An edit opened while another is open on the same session joins it: its
// writes and texts are the outer edit's, its commit keeps them for the outer
// edit to register, and its roll-back takes back only its own part.
//
//     UndoableEdit edit(session, localizedString("CHANGEDSCENE"));
//     if (!edit.isActive())
//         return false;
//     card->setTitle(title);
//     if (!card->save(edit.context()))
//         return false;                       // rolled back, nothing registered
//     return edit.commit();                   // the views are told of the rows
//
// What the edit wrote reaches the views as rows (RecordChanges); an event is
// only for a fact that is no row.
class UndoableEdit
{
public:
    UndoableEdit(ProjectSession &session, const QString &title);
    // An edit of the row the newest step added (its key): its undo text joins
    // that step when the step is still on top, else it is a step of its own
    // under title. Either way the views are told as after every edit.
    UndoableEdit(ProjectSession &session, const QString &title, const QString &joinedStepKey);
    ~UndoableEdit();
    UndoableEdit(const UndoableEdit &) = delete;
    UndoableEdit &operator=(const UndoableEdit &) = delete;

    // False when the transaction could not begin, or a sync run refuses edits
    // (ProjectSession::refuseEdits): then nothing may be written.
    bool isActive() const { return m_transaction && m_transaction->isActive(); }
    ChangeContext &context() { return *m_context; }
    Story &project() const { return m_session.project(); }
    ProjectSession &session() const { return m_session; }
    // The undo text written so far (the outer edit's when joined).
    const QString &undoText() const { return *m_context->undoingRedoingData; }

    template <SessionEvent E>
    void post(const typename EventPayload<E>::type &payload)
    {
        m_session.post<E>(payload);
    }

    // Keeps the writes; the outermost edit then registers its undo text (when
    // it holds any) and sends the held events. False when the transaction
    // could not be committed: everything is rolled back as on destruction.
    bool commit();

private:
    ProjectSession &m_session;
    UndoableEdit *m_outer;
    QString m_title;
    QString m_joinedStepKey;
    QString m_undoText;
    QString m_sharingText;
    ChangeContext m_ownContext;
    ChangeContext *m_context;
    std::optional<ChangeTransaction> m_transaction;
    qsizetype m_undoStart;
    qsizetype m_eventMark;
    bool m_done = false;
};
