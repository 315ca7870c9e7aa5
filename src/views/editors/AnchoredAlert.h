#pragma once

#include <QPointer>

class AlertViewController;
class AlertViewControllerDelegate;
class QWidget;

// The one alert an editor shows at a time, in a popover beside a control:
// showing another first dismisses the one shown, and dismissing lets it go
// with the event loop (it may be answering when it is dismissed).
class AnchoredAlert
{
public:
    ~AnchoredAlert() { dismiss(); }

    void show(QWidget *anchor, AlertViewController *alert, AlertViewControllerDelegate *delegate);
    void dismiss();
    AlertViewController *current() const { return m_alert; }

private:
    QPointer<AlertViewController> m_alert;
};
