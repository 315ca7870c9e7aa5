#include "document/PleaseWaitPanel.h"

#include "controls/BaseView.h"
#include "controls/Geometry.h"
#include "controls/ProgressViewController.h"
#include "document/DiscardWidget.h"

#include <QLabel>

namespace {

bool &settlingAtOnce()
{
    static bool atOnce = false;
    return atOnce;
}

} // namespace

void PleaseWaitPanel::settleAtOnce(bool on)
{
    settlingAtOnce() = on;
}

PleaseWaitPanel::PleaseWaitPanel(QWidget &window, QWidget &content,
                                 std::function<void(Work)> perform)
    : m_window(window), m_content(content), m_perform(std::move(perform)),
      m_slides(!settlingAtOnce())
{
    m_slide.setInterval(kSlideIntervalMilliseconds);
    m_slide.setTimerType(Qt::PreciseTimer);
    connect(&m_slide, &QTimer::timeout, this, &PleaseWaitPanel::slideStep);
}

void PleaseWaitPanel::lowerThenPerform(Work work)
{
    if (!m_panel)
        build(work);
    if (m_queue.request(work))
        m_slide.start();
}

void PleaseWaitPanel::build(Work work)
{
    m_panel = new PleaseWaitViewController(&m_content);
    m_panel->setObjectName(QStringLiteral("PleaseWaitView"));
    ++m_panelsBuilt;
    m_panel->lblMessage()->clear();
    // As large as the window, just above the content's top edge, out of sight.
    const QSizeF size = m_window.size();
    BaseView::setFrame(m_panel, QRectF(QPointF(0, -size.height()), size));
    BaseView::setAutoresizingMask(m_panel, Geometry::WidthSizable | Geometry::HeightSizable);
    // A new project's bar grows with its copy steps from where the panel
    // keeps it; every other bar spans the panel.
    if (work != Work::NewProject)
        m_panel->spanProgressBar();
    m_panel->raise();
    m_panel->show();
    if (!m_window.isVisible())
        m_window.show();
    m_panel->repaint();
}

void PleaseWaitPanel::slideStep()
{
    const QRectF frame = m_panel ? BaseView::frame(m_panel) : QRectF();
    if (m_panel && m_slides && frame.y() < -kSlideStep) {
        BaseView::setFrame(m_panel, frame.translated(0, kSlideStep));
        m_panel->update();
        return;
    }
    // Within a step of its place: the panel settles there, is drawn at once,
    // and the work starts behind it.
    m_slide.stop();
    if (m_panel) {
        BaseView::setFrame(m_panel, QRectF(QPointF(0, 0), frame.size()));
        m_panel->repaint();
    }
    performNext();
}

void PleaseWaitPanel::performNext()
{
    if (const std::optional<Work> work = m_queue.start())
        m_perform(*work);
}

void PleaseWaitPanel::finished()
{
    if (m_queue.finish()) {
        // Work asked for meanwhile runs next, behind the same panel.
        QMetaObject::invokeMethod(this, &PleaseWaitPanel::performNext, Qt::QueuedConnection);
        return;
    }
    m_slide.stop();
    discardWidget(m_panel);
}
