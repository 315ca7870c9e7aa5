#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class AlertViewController;
class AlertViewControllerDelegate;
class QWidget;

// The one-button alerts of the account windows: messages in a popover at a control, or in a
// modal window. Titles and captions are string-table texts; messages come localised.
namespace AccountAlerts {

// A popover alert with the button "Ok" beside anchor; delegate closes it. Returns the alert.
AlertViewController *showPopover(QWidget *anchor, AlertViewControllerDelegate *delegate,
                                 const QString &name, const QString &titleKey,
                                 const QString &message);
// A modal alert with the button "Ok"; answered runs once it is dismissed.
AlertViewController *showModal(const QString &title, const QString &message,
                               std::function<void()> answered);

} // namespace AccountAlerts
