#pragma once

#include "viewmodels/editors/ConflictEditing.h"
#include "views/editors/PopupEditorFrame.h"

#include <memory>

class QLabel;
class QPlainTextEdit;

// The popup that edits one conflict of a relationship member: the conflict
// and its resolution, sharing the height under the heading, in the shared
// popup frame. Nothing is validated.
class EditRelationshipMemberConflictViewController final : public PopupEditorFrame
{
    Q_OBJECT

public:
    EditRelationshipMemberConflictViewController(QWidget *parent,
                                                 std::unique_ptr<ConflictEditing> editing,
                                                 float zoom);
    ~EditRelationshipMemberConflictViewController() override;

    void close() override;
    void escape() override;

    QPlainTextEdit *conflictField() const { return m_txtConflict; }
    QPlainTextEdit *resolutionField() const { return m_txtResolution; }

protected:
    void zoomed() override { layoutControls(); }

private:
    // Places the captions and fields for the present size.
    void layoutControls();

    std::unique_ptr<ConflictEditing> m_editing;
    QLabel *m_lblTitle;
    QLabel *m_lblConflict;
    QLabel *m_lblResolution;
    QPlainTextEdit *m_txtConflict;
    QPlainTextEdit *m_txtResolution;
};
