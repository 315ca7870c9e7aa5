#pragma once

#include "document/PleaseWaitQueue.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class PleaseWaitViewController;
class QWidget;

// The please-wait panel of one project window and the work that runs behind
// it, one at a time: the panel slides down over the window's content, 10
// points every 2 ms from just above its top edge, and the first work starts
// once it is in place; it covers the content while any work waits or runs,
// and goes at once when the last is done.
class PleaseWaitPanel final : public QObject
{
    Q_OBJECT

public:
    using Work = PleaseWaitQueue::Work;
    // perform runs one work; the work calls finished() when it is done.
    PleaseWaitPanel(QWidget &window, QWidget &content, std::function<void(Work)> perform);

    // Slides the panel in and runs the work once it is in place; asked while
    // other work waits or runs, it runs next, behind the same panel.
    void lowerThenPerform(Work work);
    // The work that ran is done: work asked for meanwhile runs next, else the
    // panel goes.
    void finished();

    PleaseWaitViewController *view() const { return m_panel; }
    const PleaseWaitQueue &queue() const { return m_queue; }
    // The number of panels built so far (the panel is built once while shown).
    int panelsBuilt() const { return m_panelsBuilt; }

    static constexpr int kSlideStep = 10;
    static constexpr int kSlideIntervalMilliseconds = 2;

    // Test-only: while on, the panels of windows made from then on settle in
    // place at their first step instead of sliding (for windows a test opens
    // only to read what they show); the work still starts from the timer,
    // behind the panel, as it does for the writer. Off (the default), every
    // panel slides.
    static void settleAtOnce(bool on);

private:
    void build(Work work);
    void slideStep();
    void performNext();

    QWidget &m_window;
    QWidget &m_content;
    std::function<void(Work)> m_perform;
    PleaseWaitQueue m_queue;
    QPointer<PleaseWaitViewController> m_panel;
    QTimer m_slide;
    int m_panelsBuilt = 0;
    bool m_slides = true;
};
