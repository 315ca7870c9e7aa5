#include "views/fullviews/SceneFullViewWindow.h"

#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/fullviews/WindowFrameText.h"
#include "views/fullviews/SceneFullView.h"

#include <QCloseEvent>
#include <QVBoxLayout>

SceneFullViewWindow::SceneFullViewWindow(ProjectSession &session, Story &shownStory)
{
    setObjectName(QStringLiteral("fullViewWindow%1").arg(int(FullViewKind::SceneCard)));
    auto *content = new QWidget(this);
    setCentralWidget(content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new SceneFullView(session, shownStory, content);
    layout->addWidget(m_view->view());
    connect(m_view, &SceneFullView::titleChanged, this, &QWidget::setWindowTitle);
    const std::optional<WindowFrameText> frame = WindowFrameText::parse(
        QString::fromLatin1(FullViewKinds::of(FullViewKind::SceneCard).defaultFrame));
    if (frame)
        resize(frame->frame.size().toSize());
}

SceneFullViewWindow::~SceneFullViewWindow() = default;

void SceneFullViewWindow::showEntity(const QString &boardEntityUUID)
{
    if (m_view)
        m_view->bind(boardEntityUUID);
}

void SceneFullViewWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit becameKey();
}

void SceneFullViewWindow::closeEvent(QCloseEvent *event)
{
    if (!m_finished && m_view) {
        m_view->cleanHouse();
        m_finished = true;
    }
    event->accept();
    emit closed();
}
