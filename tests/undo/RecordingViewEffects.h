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
    std::vector<VisitedItem> visited;
    QString currentBoard;
    QStringList loadedBoards;
    std::optional<int> beatListType;
    std::optional<QString> selectorBeatSheet;
    std::optional<QString> selectorStoryGroup;
    bool holdingAreaList = false;
    QStringList calls;
    std::function<void()> onReloadBeatList;    // runs inside reloadBeatList()

    // The recorded calls whose line starts with prefix.
    QStringList callsStartingWith(const QString &prefix) const
    {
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

    void post(const QString &notification, const QString &object) override
    {
        record("post", {notification, object});
    }
    void closeFullObjectView() override { record("closeFullObjectView"); }
    void setFullViewForSection(int section) override
    {
        record("setFullViewForSection", {QString::number(section)});
    }
    void configureSplitters() override { record("configureSplitters"); }
    void relayoutWindow() override { record("relayoutWindow"); }
    void showSection(WindowSection section) override
    {
        record("showSection", {QString::number(int(section))});
    }
    void configureTitleLogline() override { record("configureTitleLogline"); }
    void configureBeatsTabControl() override { record("configureBeatsTabControl"); }
    void configureBoardSection() override { record("configureBoardSection"); }
    void configureBeatsMenu() override { record("configureBeatsMenu"); }
    void configureStoryGroupsMenu() override { record("configureStoryGroupsMenu"); }
    void configureNotesMenus() override { record("configureNotesMenus"); }
    void configureLoglinesMenu() override { record("configureLoglinesMenu"); }
    void openFullView(FullViewKind kind, const QString &uuid, const QString &beatSheetUUID) override
    {
        record("openFullView", {QString::number(int(kind)), uuid, beatSheetUUID});
    }
    void showCurrentLogline() override { record("showCurrentLogline"); }
    void selectBeatSection(int tab) override
    {
        record("selectBeatSection", {QString::number(tab)});
        beatListType = tab;
    }
    void reloadBeatList() override
    {
        record("reloadBeatList");
        if (onReloadBeatList)
            onReloadBeatList();
    }
    void makeLastSelectedBeatSheetCurrent() override { record("makeLastSelectedBeatSheetCurrent"); }
    void refreshBeatSheetSelector() override { record("refreshBeatSheetSelector"); }
    void refreshBeatSheetsCombo(const QString &uuid) override
    {
        record("refreshBeatSheetsCombo", {uuid});
    }
    void beatSheetDeleted(const QString &uuid) override { record("beatSheetDeleted", {uuid}); }
    void beatSheetAdded(const QString &uuid) override { record("beatSheetAdded", {uuid}); }
    void storyGroupAdded(const QString &uuid) override { record("storyGroupAdded", {uuid}); }
    void storyGroupDeleted(const QString &uuid) override { record("storyGroupDeleted", {uuid}); }
    void storyGroupTitleChanged(const QString &uuid) override
    {
        record("storyGroupTitleChanged", {uuid});
    }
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
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(name),
                                              arguments.join(QLatin1Char(',')));
    }
};
