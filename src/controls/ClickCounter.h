#pragma once

#include <QPoint>

#include <functional>

// Counts the clicks of one widget as the platform's event click count does: a
// press within the double-click interval of the previous one, and within the
// double-click distance of it, is the next click of the same sequence (2, 3, ...);
// any other press starts again at 1. The interval and distance are the
// application's, read at each press; tests give a clock and an interval of
// their own.
class ClickCounter
{
public:
    // Milliseconds from any fixed start.
    using Clock = std::function<qint64()>;

    ClickCounter();
    ClickCounter(Clock clock, int intervalMs, int distance);

    // The count of a press at position (global coordinates).
    int press(const QPoint &position);
    int count() const { return m_count; }

private:
    int interval() const;
    int distance() const;

    Clock m_clock;
    int m_intervalMs = -1;      // -1: the application's
    int m_distance = -1;        // -1: the application's
    qint64 m_lastTime = 0;
    QPoint m_lastPosition;
    int m_count = 0;
};
