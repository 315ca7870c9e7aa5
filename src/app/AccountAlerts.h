#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class AlertViewController;
class QWidget;

// The one-button alerts of the account windows: messages in a popover at a control, or in a
// modal window. Titles and captions are string-table texts; messages come localised.
namespace AccountAlerts {

// A popover alert with the button "Ok" beside anchor, closed by its button; connect its
// answered for what follows. Returns the alert.
AlertViewController *showPopover(QWidget *anchor, const QString &name, const QString &titleKey,
                                 const QString &message);
// A modal alert with the button "Ok"; answered runs once it is dismissed.
AlertViewController *showModal(const QString &title, const QString &message,
                               std::function<void()> answered);

} // namespace AccountAlerts
