#pragma once

#include "document/search/SearchWindow.h"
#include "platform/DeleteLater.h"

#include <memory>
#include <vector>

// The search windows of one project window: a new one each time Find/Replace
// is chosen, each with its own hits. A window the user closes is let go; the
// rest close with their project window (closeAll), before its project does.
class SearchWindows final
{
public:
    SearchWindows() = default;
    ~SearchWindows() { closeAll(); }
    SearchWindows(const SearchWindows &) = delete;
    SearchWindows &operator=(const SearchWindows &) = delete;

    // What a double click on a hit in any of the windows does; the windows
    // opened from now on, and those open, use it.
    void setShowHit(SearchWindow::ShowHit showHit);

    // Opens a new window on the project, beside the project window (when
    // given) and brought to the front.
    SearchWindow *open(ProjectSession &session, Story &project, Story &shown,
                       const QString &boardUUID, const QWidget *projectWindow = nullptr);
    void closeAll();

    std::vector<SearchWindow *> windows() const;

private:
    void windowClosed(SearchWindow *window);

    std::vector<std::unique_ptr<SearchWindow, DeleteLater>> m_windows;
    SearchWindow::ShowHit m_showHit;
};
