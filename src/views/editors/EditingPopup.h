#pragma once

#include "views/editors/PopupEditorFrame.h"

#include <memory>

// A popup editor run by one editing viewmodel (the note, the relationship
// member, the set-up or pay-off link): it holds the editing and its last
// outcome, and ends the same way for all of them. Escape (and Cancel) drops
// a new record and ends with nothing changed; a close the editing accepted
// stores the popup's place, keeps the outcome and tells the owner.
template <class Editing>
class EditingPopup : public PopupEditorFrame
{
public:
    using Outcome = typename Editing::Outcome;

    Editing &editing() const { return *m_editing; }
    // The last end of editing, for the owner's refresh and for tests.
    const Outcome &outcome() const { return m_outcome; }

    void escape() override
    {
        if (isFinished())
            return;
        m_outcome = m_editing->escape();
        finishDismissed(m_outcome.deletedUUID);
    }

protected:
    // designed: the size the subclass builds its controls for. The editing is
    // taken by reference, so a subclass may read it for its other arguments.
    EditingPopup(QWidget *parent, std::unique_ptr<Editing> &&editing, float zoom,
                 const QSizeF &designed = QSizeF(284, 197))
        : PopupEditorFrame(parent, editing->placementKind(), zoom, designed),
          m_editing(std::move(editing))
    {
    }

    // The end of a close the editing accepted; typeChanged tells the owner
    // that the record's type (or chosen object) changed. Nothing may follow.
    void finishClosed(const Outcome &outcome, bool typeChanged)
    {
        m_editing->storePlacement(presentFractions());
        m_outcome = outcome;
        finish(outcome.changed, typeChanged);
    }

    const std::unique_ptr<Editing> m_editing;

private:
    Outcome m_outcome;
};
