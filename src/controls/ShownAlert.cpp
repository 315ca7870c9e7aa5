#include "ShownAlert.h"

#include "controls/AlertViewController.h"

AlertViewController *ShownAlert::hold(AlertViewController *alert, QObject *receiver,
                                      std::function<void(int)> answered)
{
    dismiss();
    m_alert = alert;
    // Connected first, so that it runs before the answer.
    QObject::connect(alert, &AlertViewController::answered, alert, [this, alert] {
        if (m_alert == alert)
            m_alert = nullptr;
    });
    if (answered && receiver)
        QObject::connect(alert, &AlertViewController::answered, receiver, std::move(answered));
    return alert;
}

void ShownAlert::dismiss()
{
    if (!m_alert)
        return;
    AlertViewController *alert = m_alert;
    m_alert = nullptr;
    alert->dismiss();
    // An alert never presented has no window to take it along.
    alert->deleteLater();
}
