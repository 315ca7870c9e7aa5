#include "DropTarget.h"

#include "platform/StringTable.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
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
    popup->move(anchor->mapToGlobal(QPoint(anchor->width(), 0)));
    popup->show();
}

DropTarget::AlertPresenter &presenter()
{
    static DropTarget::AlertPresenter instance = showDefaultAlert;
    return instance;
}

} // namespace

void DropTarget::setAlertPresenter(AlertPresenter alertPresenter)
{
    presenter() = alertPresenter ? std::move(alertPresenter) : showDefaultAlert;
}

int DropTarget::enter(QDragEnterEvent *event, unsigned types, DropDecision::Validator &validator,
                      QWidget *anchor)
{
    const DragPayload::Contents contents =
        DragPayload::restrictedTo(DragPayload::read(event->mimeData()), types);
    const DropDecision::Entering decision = DropDecision::entering(contents, validator);
    if (!contents.files.isEmpty())
        m_acceptedFiles = decision.acceptedFiles;
    m_operation = decision.operation;
    if (!decision.alertKey.isEmpty() && anchor)
        presenter()(anchor, QStringLiteral("FILEDROP"), decision.alertKey);
    if (m_operation == DropDecision::None) {
        event->ignore();
        return m_operation;
    }
    event->setDropAction(dropAction(m_operation));
    event->accept();
    return m_operation;
}

void DropTarget::move(QDragMoveEvent *event) const
{
    if (m_operation == DropDecision::None) {
        event->ignore();
        return;
    }
    event->setDropAction(dropAction(m_operation));
    event->accept();
}

std::vector<DropDecision::Delivery> DropTarget::drop(QDropEvent *event, unsigned types,
                                                     DropDecision::Validator &validator)
{
    const DragPayload::Contents contents =
        DragPayload::restrictedTo(DragPayload::read(event->mimeData()), types);
    const int operation = m_operation;
    m_operation = DropDecision::None;
    event->setDropAction(dropAction(operation));
    event->accept();
    return DropDecision::dropping(contents, m_acceptedFiles, validator, event->position());
}
