/*
 * Counts presses in a sequence by comparing each with the one before it in time and place.
 */
#include "ClickCounter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>

namespace {

qint64 monotonicMilliseconds()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

ClickCounter::ClickCounter()
    : m_clock(monotonicMilliseconds)
{
}

ClickCounter::ClickCounter(Clock clock, int intervalMs, int distance)
    : m_clock(std::move(clock))
    , m_intervalMs(intervalMs)
    , m_distance(distance)
{
}

int ClickCounter::interval() const
{
    // A negative value defers to the application's style hints; 0 is a real limit.
    return m_intervalMs >= 0 ? m_intervalMs
                             : QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

int ClickCounter::distance() const
{
    return m_distance >= 0 ? m_distance
                           : QGuiApplication::styleHints()->mouseDoubleClickDistance();
}

int ClickCounter::press(const QPoint &position)
{
    const qint64 now = m_clock();
    // The count test keeps the first press from matching the initial time and position. With an
    // interval of 400, presses at 1000, 1300 and 1800 on one spot count 1, 2, 1.
    const bool continues = m_count > 0 && now - m_lastTime <= interval()
                           && (position - m_lastPosition).manhattanLength() <= distance();
    m_count = continues ? m_count + 1 : 1;
    m_lastTime = now;
    m_lastPosition = position;
    return m_count;
}
