#pragma once

#include "core/WindowKinds.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One entry of the visited-object stack: its full-view type and the UUID of
// the object it shows (for a scene card, the board entity's UUID).
struct VisitedItem {
    int objectType = 0;
    QString objectUUID;
};

// What a replay reads of the window it runs in, at the moment it asks.
class UndoWindowReads
{
public:
    virtual ~UndoWindowReads();

    // The visited-object stack, oldest first.
    virtual std::vector<VisitedItem> visitedItems() const = 0;
    // The board shown and the loaded boards in their order; empty when none.
    virtual QString currentBoardUUID() const = 0;
    virtual QStringList loadedBoardUUIDs() const = 0;
    // The display type of the beat section's card list (0 beats, 1 to 6 the
    // story-world kinds, set-ups and pay-offs); none when there is no list.
    virtual std::optional<int> beatListDisplayType() const = 0;
    // The beat sheet and story group the beat-sheet selector edits; none when
    // there is no selector.
    virtual std::optional<QString> selectorBeatSheetUUID() const = 0;
    virtual std::optional<QString> selectorStoryGroupUUID() const = 0;
    // Whether the holding area's card list exists (the holding area is shown).
    virtual bool holdingAreaListShown() const = 0;
};

// What an undo or redo replay reads of the project window and asks of it.
// The replay writes the database itself; the views show its rows by
// themselves, as they show every change's. What it brings forward (a full
// view, a section, a tab, a board, a message) goes through one call here, so
// that the replay runs without a window. Every call is
// synchronous and made on the main thread, in the order of the change records.
//
// No call may register an undo step: the section, board and setting changes a
// replay asks for are made without undo (a replay's own writes land in its
// inverse text only).
class UndoViewEffects : public UndoWindowReads
{
public:
    // Window layout. A section shown full size stays so: the project window's
    // request to leave it changes nothing.
    virtual void closeFullObjectView() = 0;
    virtual void showSection(WindowSection section) = 0;

    // Detached full views: the object's window, opened or brought forward.
    // beatSheetUUID is given for beats only.
    virtual void openFullView(FullViewKind kind, const QString &uuid,
                              const QString &beatSheetUUID = QString()) = 0;
    // The full view of the kind that shows the object already turns to a tab.
    virtual void selectFullViewTab(FullViewKind kind, int tab) = 0;

    // The beat section: the tab to show, and the beat sheet the story
    // remembers made the one on show.
    virtual void selectBeatSection(int tab) = 0;
    virtual void makeLastSelectedBeatSheetCurrent() = 0;

    // Boards: the board brought up, made the active one of its beat sheet or
    // story without an undo step.
    virtual void activateBoard(const QString &boardUUID) = 0;

    // A message with one OK button; returns once the user closed it.
    virtual void showMessage(const QString &title, const QString &message) = 0;
};
