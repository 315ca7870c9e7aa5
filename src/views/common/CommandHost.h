#pragma once

#include "viewmodels/common/Questions.h"

#include <QString>

#include <optional>

class MasterData;
class WindowEffects;

// What the commands of a window's sections ask of the window beyond
// SectionHost: the focus given up before a command runs, the window's typed
// questions, and what shows a change the window does not follow by its rows.
class CommandHost
{
public:
    virtual ~CommandHost() = default;

    // Ends the editing in the window's focused control; false when the control
    // keeps the focus, and then no command runs.
    virtual bool resignFocus() = 0;
    // Asks the question over the window; its answer goes to the section that
    // answers the question's row.
    virtual void ask(const AskedQuestion &question) = 0;
    // The effects of the window through which its sections show a change;
    // nullptr until it is laid out.
    virtual WindowEffects *effects() const = 0;
    // The application's master data; nullptr when it could not be read.
    virtual MasterData *masterData() const = 0;
    // The story group the window's selector edits; none without a selector.
    virtual std::optional<QString> selectorStoryGroupUUID() const = 0;
    // The beat section's tab on show, as the story remembers it.
    virtual int beatSectionTab() const = 0;
    // Sets the theme colours again for what the window shows.
    virtual void themeChanged() = 0;
};
