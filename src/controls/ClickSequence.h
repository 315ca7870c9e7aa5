#pragma once

// The single and double click of a label that runs one action on a single click
// and another on a double click: the single action waits for a short delay and
// is dropped when a double click comes first. The widget owns the timer; this
// decides.
class ClickSequence
{
public:
    // How long a single click waits for a second one.
    static constexpr int kSingleClickDelayMs = 500;

    struct Press {
        bool runDoubleAction = false;
        bool startTimer = false;
    };

    // A press with the given click count; each flag says whether the owner has
    // that action.
    Press press(int clickCount, bool hasSingleAction, bool hasDoubleAction);
    // The delay has passed: whether the single action runs now.
    bool timerFired();

    bool timerPending() const { return m_timerPending; }

private:
    bool m_timerPending = false;
    bool m_cancelled = false;
};
