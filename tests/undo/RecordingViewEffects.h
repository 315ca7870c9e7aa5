/*
 * Stands in for the window during a replay: the query methods return the public fields a test has
 * filled in, and the action methods append a line to calls through record. Only selectBeatSection
 * and activateBoard also change the answers, so a test sets the other fields itself before each
 * replay, and clears calls to compare one replay at a time.
 */
#pragma once

#include "undo/UndoViewEffects.h"

#include <QRegularExpression>

#include <functional>
#include <QStringList>

// A project window for replays: answers from the state set here and records
// every call made to it as one line, "name(arguments)", in call order.
class RecordingViewEffects final : public UndoViewEffects
{
public:
    // Oldest first: the last element is the newest visited item.
    std::vector<VisitedItem> visited;
    QString currentBoard;
    QStringList loadedBoards;
    std::optional<int> beatListType;
    std::optional<QString> selectorBeatSheet;
    std::optional<QString> selectorStoryGroup;
    bool holdingAreaList = false;
    QStringList calls;
    std::function<void(const QString &call)> onCall;    // runs inside each call, once recorded

    // The recorded calls whose line starts with prefix.
    QStringList callsStartingWith(const QString &prefix) const
    {
        // Anchored and escaped, because a prefix such as "openFullView(1" holds a parenthesis and
        // must match only at the start of a line.
        return calls.filter(
            QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)));
    }

    std::vector<VisitedItem> visitedItems() const override { return visited; }
    QString currentBoardUUID() const override { return currentBoard; }
    QStringList loadedBoardUUIDs() const override { return loadedBoards; }
    std::optional<int> beatListDisplayType() const override { return beatListType; }
    std::optional<QString> selectorBeatSheetUUID() const override { return selectorBeatSheet; }
    std::optional<QString> selectorStoryGroupUUID() const override { return selectorStoryGroup; }
    bool holdingAreaListShown() const override { return holdingAreaList; }

    // Leaves visited as it is, so later queries still report the same items.
    void closeFullObjectView() override { record("closeFullObjectView"); }
    void showSection(WindowSection section) override
    {
        record("showSection", {QString::number(int(section))});
    }
    void openFullView(FullViewKind kind, const QString &uuid, const QString &beatSheetUUID) override
    {
        record("openFullView", {QString::number(int(kind)), uuid, beatSheetUUID});
    }
    void selectFullViewTab(FullViewKind kind, int tab) override
    {
        record("selectFullViewTab", {QString::number(int(kind)), QString::number(tab)});
    }
    void selectBeatSection(int tab) override
    {
        record("selectBeatSection", {QString::number(tab)});
        // Set after recording, so onCall still sees the previous tab, while later queries get the
        // new one.
        beatListType = tab;
    }
    void makeLastSelectedBeatSheetCurrent() override { record("makeLastSelectedBeatSheetCurrent"); }
    void activateBoard(const QString &uuid) override
    {
        record("activateBoard", {uuid});
        currentBoard = uuid;
    }
    void showMessage(const QString &title, const QString &message) override
    {
        record("showMessage", {title, message});
    }

private:
    void record(const char *name, const QStringList &arguments = {})
    {
        // Empty arguments keep their comma: kind 2, uuid "ann" and no beat sheet give
        // "openFullView(2,ann,)".
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(name),
                                              arguments.join(QLatin1Char(',')));
        if (onCall)
            onCall(calls.last());
    }
};
