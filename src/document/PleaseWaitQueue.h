#pragma once

#include <deque>
#include <optional>

// The work a project window does behind its please-wait panel, one at a time
// and in the order asked for. A request made while other work waits or runs is
// queued behind it, never put in its place, so that no rebuild is lost; a
// request equal to the last one still waiting adds nothing.
class PleaseWaitQueue
{
public:
    enum class Work { Layout, StartPage, NewProject, ZoomRebuild };

    // Queues the work. True when nothing ran or waited before: the caller then
    // starts the first work.
    bool request(Work work);
    // The next work to run, which now counts as running; none when none waits
    // or one runs.
    std::optional<Work> start();
    // The running work is done. True when more waits: the caller starts it.
    bool finish();

    bool isIdle() const { return !m_running && m_waiting.empty(); }
    bool isRunning() const { return m_running; }
    std::size_t waiting() const { return m_waiting.size(); }
    void clear();

private:
    std::deque<Work> m_waiting;
    bool m_running = false;
};
