#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The alerts of the preference windows: named, with the captions of their
// buttons 1 to 3, answered with the clicked button's number. The windows take
// a presenter, so that tests answer them.
namespace PreferenceAlerts {

using Presenter = std::function<void(const QString &name, const QString &title,
                                     const QString &message, const QStringList &captions,
                                     std::function<void(int button)> answered)>;

// An alert in a modal window over window, button 1 the default.
Presenter modalOver(QWidget *window);

} // namespace PreferenceAlerts
