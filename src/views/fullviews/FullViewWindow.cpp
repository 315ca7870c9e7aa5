#include "views/fullviews/FullViewWindow.h"

#include "core/Story.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/fullviews/FullViewSettings.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewHost.h"
#include "views/fullviews/WindowFramePlacement.h"

#include <QCloseEvent>
#include <QVBoxLayout>

FullViewWindow::FullViewWindow(SectionHost &host, ProjectSession &session, Story &shownStory,
                               FullViewKind kind, VisitedObjects visited)
    : m_host(host), m_viewHost(std::make_unique<FullViewHost>(host, this)), m_session(session),
      m_shownStory(shownStory), m_kind(kind)
{
    setObjectName(QStringLiteral("fullViewWindow%1").arg(int(kind)));
    auto *content = new QWidget(this);
    setCentralWidget(content);
    // The views' alerts and editors show over this window.
    m_objectView = new FullObjectViewController(*m_viewHost, session, shownStory, kind,
                                                std::move(visited), content);
    // The object view fills the window's content as the window is resized.
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_objectView->view());
    connect(m_objectView, &FullObjectViewController::titleChanged, this,
            &QWidget::setWindowTitle);
    connect(m_objectView, &FullObjectViewController::closeRequested, this, [this] {
        m_closing = true;                   // asked already, or the last object went
        close();
    });
    connect(m_objectView, &FullObjectViewController::openRequested, this,
            &FullViewWindow::openRequested);
    connect(m_objectView, &FullObjectViewController::editRequested, this,
            [this](const EditRequest &request) { emit editRequested(request, centralWidget()); });
    connect(m_objectView, &FullObjectViewController::objectAddRequested, this,
            &FullViewWindow::objectAddRequested);
    applyStoredFrame();
}

FullViewWindow::~FullViewWindow()
{
    // The views go before the host they ask.
    delete takeCentralWidget();
}

bool FullViewWindow::configure(const QString &uuid)
{
    return m_objectView && m_objectView->configure(uuid);
}

void FullViewWindow::refreshForEntityUUID(const QString &uuid)
{
    // The object shown is shown again: an undo that asks for it has stored
    // the tab to show it on.
    if (m_objectView)
        m_objectView->show(uuid);
}

void FullViewWindow::applyStoredFrame()
{
    m_applying = true;
    m_frameText = WindowFramePlacement::applyStored(this, m_session, m_shownStory, m_kind);
    m_applying = false;
}

void FullViewWindow::recordFrame()
{
    if (!m_applying && !m_finished)
        m_frameText = WindowFramePlacement::textFor(this, m_frameText);
}

void FullViewWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    recordFrame();
}

void FullViewWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    recordFrame();
}

void FullViewWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit becameKey();
    else if (event->type() == QEvent::WindowStateChange)
        recordFrame();
}

bool FullViewWindow::closeWhenAllowed()
{
    if (m_objectView && !m_objectView->validate())
        return false;
    m_closing = true;
    close();
    return true;
}

void FullViewWindow::closeNow()
{
    m_closing = true;
    close();
}

void FullViewWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing && m_objectView && !m_objectView->validate()) {
        event->ignore();
        return;
    }
    m_closing = false;
    finish();
    event->accept();
    emit closed(m_kind);
}

void FullViewWindow::finish()
{
    if (m_finished)
        return;
    if (m_objectView)
        m_objectView->cleanHouse();        // the edit in progress is stored first
    m_finished = true;
    if (m_frameText.isEmpty())
        return;
    // The frame is a view setting; a write the file refuses costs only the place.
    FullViewSettings::store(m_session.project(), m_shownStory,
                            *FullViewKinds::of(m_kind).frameKey, m_frameText);
}
