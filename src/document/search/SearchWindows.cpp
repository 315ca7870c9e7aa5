#include "SearchWindows.h"

#include <QScreen>

namespace {

// A new window's top left: to the right of the project window, else to its
// left, else over its right edge; always inside the screen's free area and
// below its menu bar. frame is the new window's size with its frame; move()
// places that frame's top left.
QPoint besideWindow(const QWidget *projectWindow, const QSize &frame)
{
    const QRect beside = projectWindow->frameGeometry();
    const QScreen *screen = projectWindow->screen();
    const QRect free = screen ? screen->availableGeometry() : beside;
    constexpr int kGap = 8;
    int x = beside.right() + 1 + kGap;
    if (x + frame.width() > free.right() + 1)
        x = beside.left() - kGap - frame.width();
    if (x < free.left())
        x = free.right() + 1 - frame.width();
    x = qMax(x, free.left());
    const int y = qBound(free.top(), beside.top(), qMax(free.top(), free.bottom() + 1 - frame.height()));
    return {x, y};
}

} // namespace

void SearchWindows::setShowHit(SearchWindow::ShowHit showHit)
{
    m_showHit = std::move(showHit);
    for (const auto &window : m_windows)
        window->setShowHit(m_showHit);
}

SearchWindow *SearchWindows::open(ProjectSession &session, Story &project, Story &shown,
                                  const QString &boardUUID, const QWidget *projectWindow)
{
    auto *window = new SearchWindow(session, project, shown, boardUUID);
    if (projectWindow) {
        // A window of its own with the desktop's frame, not one at the screen's corner.
        const QMargins margins = projectWindow->frameGeometry().size() != projectWindow->size()
            ? QMargins(projectWindow->geometry().left() - projectWindow->frameGeometry().left(),
                       projectWindow->geometry().top() - projectWindow->frameGeometry().top(),
                       projectWindow->frameGeometry().right() - projectWindow->geometry().right(),
                       projectWindow->frameGeometry().bottom() - projectWindow->geometry().bottom())
            : QMargins();
        const QSize frame = window->size().grownBy(margins);
        window->move(besideWindow(projectWindow, frame));
    }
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
