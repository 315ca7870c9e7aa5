#pragma once

#include "document/PleaseWaitQueue.h"

#include <QObject>
#include <QPointer>

#include <functional>

class PleaseWaitViewController;
class QWidget;

// The please-wait panel of one project window and the work that runs behind
// it, one at a time: the panel covers the window's content while any work
// waits or runs, and goes when the last is done.
class PleaseWaitPanel final : public QObject
{
    Q_OBJECT

public:
    using Work = PleaseWaitQueue::Work;
    // perform runs one work; the work calls finished() when it is done.
    PleaseWaitPanel(QWidget &window, QWidget &content, std::function<void(Work)> perform);

    // Raises the panel and runs the work once control is back in the event
    // loop; asked while other work waits or runs, it runs next, behind the
    // same panel.
    void lowerThenPerform(Work work);
    // The work that ran is done: work asked for meanwhile runs next, else the
    // panel goes.
    void finished();

    PleaseWaitViewController *view() const { return m_panel; }
    const PleaseWaitQueue &queue() const { return m_queue; }
    // The number of panels built so far (the panel is built once while shown).
    int panelsBuilt() const { return m_panelsBuilt; }

private:
    void build(Work work);
    void performNext();

    QWidget &m_window;
    QWidget &m_content;
    std::function<void(Work)> m_perform;
    PleaseWaitQueue m_queue;
    QPointer<PleaseWaitViewController> m_panel;
    int m_panelsBuilt = 0;
};
