#include "document/PleaseWaitPanel.h"

#include "controls/BaseView.h"
#include "controls/Geometry.h"
#include "controls/ProgressViewController.h"
#include "document/DiscardWidget.h"

#include <QLabel>

PleaseWaitPanel::PleaseWaitPanel(QWidget &window, QWidget &content,
                                 std::function<void(Work)> perform)
    : m_window(window), m_content(content), m_perform(std::move(perform))
{
}

void PleaseWaitPanel::lowerThenPerform(Work work)
{
    if (!m_panel)
        build(work);
    if (m_queue.request(work))
        QMetaObject::invokeMethod(this, &PleaseWaitPanel::performNext, Qt::QueuedConnection);
}

void PleaseWaitPanel::build(Work work)
{
    m_panel = new PleaseWaitViewController(&m_content);
    m_panel->setObjectName(QStringLiteral("PleaseWaitView"));
    ++m_panelsBuilt;
    m_panel->lblMessage()->clear();
    BaseView::setFrame(m_panel, QRectF(0, 0, m_content.width(), m_content.height()));
    BaseView::setAutoresizingMask(m_panel, Geometry::WidthSizable | Geometry::HeightSizable);
    // The new project's bar grows with its steps; every other bar spans the panel.
    if (work == Work::NewProject)
        m_panel->lblProgressBar()->setFixedWidth(0);
    m_panel->raise();
    m_panel->show();
    if (!m_window.isVisible())
        m_window.show();
    m_panel->repaint();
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
    discardWidget(m_panel);
}
