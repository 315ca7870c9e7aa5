#include "ClickSequence.h"

ClickSequence::Press ClickSequence::press(int clickCount, bool hasSingleAction,
                                          bool hasDoubleAction)
{
    Press result;
    if (clickCount == 2 && hasDoubleAction) {
        m_cancelled = true;
        result.runDoubleAction = true;
        return result;
    }
    if (clickCount == 1 && hasSingleAction && !m_timerPending) {
        // A new sequence: a double click that came while no single click was
        // waiting must not swallow this one.
        m_cancelled = false;
        m_timerPending = true;
        result.startTimer = true;
    }
    return result;
}

bool ClickSequence::timerFired()
{
    const bool run = m_timerPending && !m_cancelled;
    m_cancelled = false;
    m_timerPending = false;
    return run;
}
