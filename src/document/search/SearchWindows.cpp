#include "SearchWindows.h"

void SearchWindows::setShowHit(SearchWindow::ShowHit showHit)
{
    m_showHit = std::move(showHit);
    for (const auto &window : m_windows)
        window->setShowHit(m_showHit);
}

SearchWindow *SearchWindows::open(ProjectSession &session, Story &project, Story &shown,
                                  const QString &boardUUID)
{
    auto *window = new SearchWindow(session, project, shown, boardUUID);
    m_windows.emplace_back(window);
    window->setShowHit(m_showHit);
    QObject::connect(window, &SearchWindow::closed, window,
                     [this, window] { windowClosed(window); });
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void SearchWindows::closeAll()
{
    // Taken out first: closing a window reports it closed.
    std::vector<std::unique_ptr<SearchWindow, DeleteLater>> closing;
    closing.swap(m_windows);
    for (const auto &window : closing) {
        QObject::disconnect(window.get(), &SearchWindow::closed, nullptr, nullptr);
        window->closeNow();
    }
}

std::vector<SearchWindow *> SearchWindows::windows() const
{
    std::vector<SearchWindow *> open;
    for (const auto &window : m_windows)
        open.push_back(window.get());
    return open;
}

void SearchWindows::windowClosed(SearchWindow *window)
{
    std::erase_if(m_windows, [window](const auto &held) { return held.get() == window; });
}
