/*
 * Filters the events of one widget and turns Qt's drag events into calls on its DropReceiver.
 * enter() has the contents judged by DropDecision and keeps the operation and the accepted files;
 * move() repeats that answer without asking again; drop() uses both to deliver the items. Contents
 * are read afresh at the enter and at the drop, each time limited to the types last registered.
 */
#include "DropTarget.h"

#include "platform/StringTable.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Qt::DropAction dropAction(int operation)
{
    switch (operation) {
    case DropDecision::Copy:
        return Qt::CopyAction;
    case DropDecision::Link:
        return Qt::LinkAction;
    case DropDecision::Move:
        return Qt::MoveAction;
    default:
        return Qt::IgnoreAction;
    }
}

// A frameless popup beside the anchor's right edge with the message and an OK
// button that closes it.
void showDefaultAlert(QWidget *anchor, const QString &titleKey, const QString &messageKey)
{
    // The popup belongs to the anchor's window and deletes itself on closing, so no pointer to it
    // is kept.
    auto *popup = new QFrame(anchor->window(), Qt::Tool | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(popup);
    auto *title = new QLabel(localizedString(titleKey), popup);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addWidget(new QLabel(localizedString(messageKey), popup));
    auto *ok = new QPushButton(localizedString(QStringLiteral("OK")), popup);
    QObject::connect(ok, &QPushButton::clicked, popup, &QWidget::close);
    layout->addWidget(ok);
    popup->adjustSize();
    // The anchor's top right corner in screen coordinates, which a top-level window's move()
    // expects.
    popup->move(anchor->mapToGlobal(QPoint(anchor->width(), 0)));
    popup->show();
}

DropTarget::AlertPresenter &presenter()
{
    // One presenter serves all targets. As a local static it is built on first use, so it can be
    // set before any target exists.
    static DropTarget::AlertPresenter instance = showDefaultAlert;
    return instance;
}

DragPayload::Contents contentsOf(const QDropEvent *event, unsigned types)
{
    return DragPayload::restrictedTo(DragPayload::read(event->mimeData()), types);
}

} // namespace

void DropTarget::setAlertPresenter(AlertPresenter alertPresenter)
{
    // An empty function brings the default popup back, so enter() can call the presenter without
    // testing it.
    presenter() = alertPresenter ? std::move(alertPresenter) : showDefaultAlert;
}

// The widget becomes the parent and deletes the target with itself. The receiver is not owned and
// must stay valid as long as the widget can get the events handled here.
DropTarget::DropTarget(QWidget *widget, DropReceiver *receiver, bool showsAlerts)
    : QObject(widget)
    , m_widget(widget)
    , m_receiver(receiver)
    , m_showsAlerts(showsAlerts)
{
    widget->installEventFilter(this);
}

void DropTarget::registerForDraggedTypes()
{
    // The mask is kept because enter() and drop() filter the contents by it; 0 turns drops off for
    // the widget altogether.
    m_types = m_receiver->registeredTypes();
    m_widget->setAcceptDrops(m_types != 0);
}

bool DropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        // Registration only listens in: false lets the widget handle the event too. The drag
        // events below return true, which keeps them from the widget's own handlers.
        registerForDraggedTypes();      // entering a window
        return false;
    case QEvent::DragEnter:
        enter(static_cast<QDragEnterEvent *>(event));
        return true;
    case QEvent::DragMove:
        move(static_cast<QDragMoveEvent *>(event));
        return true;
    case QEvent::DragLeave:
        m_operation = DropDecision::None;
        m_receiver->dragExited();
        return true;
    case QEvent::Drop:
        drop(static_cast<QDropEvent *>(event));
        return true;
    default:
        return false;
    }
}

void DropTarget::enter(QDragEnterEvent *event)
{
    // Cleared before the receiver is asked, so after a refusal here the following moves are
    // ignored as well.
    m_operation = DropDecision::None;
    if (!m_receiver->allowsDrop()) {
        event->ignore();
        return;
    }
    // Called before the items are judged, so the receiver also hears of drags that end up refused.
    m_receiver->dragStarted();
    const DragPayload::Contents contents = contentsOf(event, m_types);
    const DropDecision::Entering decision = DropDecision::entering(contents, *m_receiver);
    // A drag without files leaves the older list standing; dropping() reads the list only when the
    // contents have files.
    if (!contents.files.isEmpty())
        m_acceptedFiles = decision.acceptedFiles;
    m_operation = decision.operation;
    if (!decision.alertKey.isEmpty() && m_showsAlerts)
        presenter()(m_widget, QStringLiteral("FILEDROP"), decision.alertKey);
    // A drag enter event is a drag move event too, so the same code answers it.
    move(event);
}

void DropTarget::move(QDragMoveEvent *event) const
{
    if (m_operation == DropDecision::None) {
        event->ignore();
        return;
    }
    // Followed by accept(), not acceptProposedAction(), which would put the source's proposed
    // action back in place of this one.
    event->setDropAction(dropAction(m_operation));
    event->accept();
}

void DropTarget::drop(QDropEvent *event)
{
    m_receiver->dropStarted();
    const DragPayload::Contents contents = contentsOf(event, m_types);
    // Has to come before m_operation is cleared, or the source would be told that the drop was
    // ignored.
    event->setDropAction(dropAction(m_operation));
    event->accept();
    m_operation = DropDecision::None;
    // dropping() returns the finished list, so the receiver has answered for all items before it
    // receives the first one.
    for (const DropDecision::Delivery &item :
         DropDecision::dropping(contents, m_acceptedFiles, *m_receiver, event->position()))
        m_receiver->received(item, contents.image);
}
