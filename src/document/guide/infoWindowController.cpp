#include "document/guide/infoWindowController.h"

#include "document/guide/infoViewController.h"

#include <QCloseEvent>

infoWindowController::infoWindowController(const QString &identifier)
    : QWidget(nullptr, Qt::Window), m_identifier(identifier)
{
    setObjectName(QStringLiteral("infoWindow"));
    m_content = new infoViewController(identifier, this);
}

void infoWindowController::closeWindow()
{
    // Hidden rather than closed: the owner may be answering this window's own
    // close event, inside which a close would be refused.
    m_closing = true;
    hide();
}

void infoWindowController::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    m_content->windowWantsToClose();
}
