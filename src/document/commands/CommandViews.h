#pragma once

#include "undo/UndoViewEffects.h"

#include <QString>

// What the project commands ask of the window they run in: the one way from
// the widget-free command layer to the views.
class CommandViews
{
public:
    virtual ~CommandViews() = default;

    // A modal message with one OK button.
    virtual void showCommandMessage(const QString &titleKey, const QString &messageKey) = 0;
    // Lays the window out again from the shown story's section fields, behind
    // the please-wait panel, and sets the menus for it.
    virtual void relayoutSections() = 0;
    // Shows the object in this window's full-view window of its kind (opened
    // when there is none, else brought forward on the object).
    virtual void openFullView(FullViewKind kind, const QString &uuid) = 0;
};
