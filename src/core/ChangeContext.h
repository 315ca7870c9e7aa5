#pragma once

#include <QString>

// The five trailing arguments of every change operation: whether to append an
// undo record and to which text, whether to append a data-sharing record and to
// which text, and the divider code of the data-sharing separators.
struct ChangeContext {
    bool undoingRedoing = false;
    QString *undoingRedoingData = nullptr;
    bool collaborating = false;
    QString *collaboratingData = nullptr;
    QString collaboratingDividerCode;

    // No texts: for seeding, list editing and other writes that are not undone.
    static ChangeContext none() { return {}; }

    static ChangeContext undoOnly(QString *undoText)
    {
        ChangeContext context;
        context.undoingRedoing = true;
        context.undoingRedoingData = undoText;
        return context;
    }

    bool wantsUndo() const { return undoingRedoing && undoingRedoingData; }
    bool wantsSharing() const { return collaborating && collaboratingData; }
};
