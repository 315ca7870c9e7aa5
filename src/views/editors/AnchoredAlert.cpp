#include "views/editors/AnchoredAlert.h"

#include "controls/AlertViewController.h"

void AnchoredAlert::show(QWidget *anchor, AlertViewController *alert,
                         AlertViewControllerDelegate *delegate)
{
    dismiss();
    m_alert = alert;
    alert->setDelegate(delegate);
    alert->presentAsPopover(anchor, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
}

void AnchoredAlert::dismiss()
{
    if (!m_alert)
        return;
    AlertViewController *alert = m_alert;
    m_alert = nullptr;
    alert->setDelegate(nullptr);
    alert->dismiss();
    alert->deleteLater();
}
