/*
 * Keeps waiting work in a deque apart from the running flag.
 */
#include "PleaseWaitQueue.h"

bool PleaseWaitQueue::request(Work work)
{
    const bool wasIdle = isIdle();
    // The comparison looks at the back alone: Layout, StartPage, Layout queues three entries,
    // while Layout, Layout queues one.
    if (m_waiting.empty() || m_waiting.back() != work)
        m_waiting.push_back(work);
    return wasIdle;
}

std::optional<PleaseWaitQueue::Work> PleaseWaitQueue::start()
{
    if (m_running || m_waiting.empty())
        return std::nullopt;
    const Work next = m_waiting.front();
    m_waiting.pop_front();
    m_running = true;
    return next;
}

bool PleaseWaitQueue::finish()
{
    m_running = false;
    return !m_waiting.empty();
}

void PleaseWaitQueue::clear()
{
    m_waiting.clear();
    m_running = false;
}
