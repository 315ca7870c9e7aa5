#include "views/editors/AnchoredAlert.h"

#include "controls/AlertViewController.h"

#include <QWidget>

void AnchoredAlert::show(QWidget *anchor, AlertViewController *alert, QObject *receiver,
                         std::function<void(int)> answered)
{
    m_shown.hold(alert, receiver, std::move(answered))
        ->presentAsPopover(anchor, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
}
