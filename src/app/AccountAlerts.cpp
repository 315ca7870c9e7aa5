/*
 * Builds alerts with a single "Ok" button and shows them as a popover at a control or through
 * AppDelegate's modal route. Both functions return the new alert.
 */
#include "AccountAlerts.h"

#include "controls/AlertViewController.h"
#include "app/AppDelegate.h"
#include "platform/StringTable.h"

namespace AccountAlerts {

AlertViewController *showPopover(QWidget *anchor, const QString &name, const QString &titleKey,
                                 const QString &message)
{
    auto *alert = new AlertViewController(name, localizedString(titleKey), message,
                                          localizedString(QStringLiteral("Ok")), QString(),
                                          QString(), 1, 0);
    // The popover needs screen coordinates: an 80x24 button at (10, 20) in a window whose content
    // starts at (100, 200) gives the frame (110, 220), 80x24.
    const QRect frame(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    alert->presentAsPopover(anchor, frame);
    return alert;
}

AlertViewController *showModal(const QString &title, const QString &message,
                               std::function<void()> answered)
{
    // The title is used as given, while showPopover looks its titleKey up.
    auto *alert = new AlertViewController(QStringLiteral("messageOnly"), title, message,
                                          localizedString(QStringLiteral("Ok")), QString(),
                                          QString(), 1, 0);
    AppDelegate::showModalAlert(alert, [answered = std::move(answered)](int) {
        if (answered)
            answered();
    });
    return alert;
}

} // namespace AccountAlerts
