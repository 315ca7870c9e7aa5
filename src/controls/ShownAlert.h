#pragma once

#include <QPointer>

#include <functional>

class AlertViewController;
class QObject;

// The one alert a view shows at a time. Holding another first dismisses the
// one held; a click forgets the alert before its answer runs, so that the
// answer may show the next one. Destroyed, it dismisses the alert it holds:
// an alert never outlives the view that answers it.
class ShownAlert
{
public:
    ShownAlert() = default;
    ShownAlert(const ShownAlert &) = delete;
    ShownAlert &operator=(const ShownAlert &) = delete;
    ~ShownAlert() { dismiss(); }

    // Holds alert; answered, when given, runs with the clicked button's number
    // once the alert has closed, while receiver lives. The caller presents the
    // alert it gets back.
    AlertViewController *hold(AlertViewController *alert, QObject *receiver = nullptr,
                              std::function<void(int button)> answered = {});
    // Closes the alert held, which then answers nothing.
    void dismiss();
    AlertViewController *current() const { return m_alert; }

private:
    QPointer<AlertViewController> m_alert;
};
