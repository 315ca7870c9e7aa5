/*
 * Builds a presenter that shows a modal alert over a window watched through a QPointer, so a call
 * made after the window has been deleted passes a null parent and not a dangling pointer.
 */
#include "PreferenceAlerts.h"

#include "controls/AlertViewController.h"

#include <QPointer>

namespace PreferenceAlerts {

Presenter modalOver(QWidget *window)
{
    QPointer<QWidget> over(window);
    return [over](const QString &name, const QString &title, const QString &message,
                  const QStringList &captions, std::function<void(int)> answered) {
        auto *alert = new AlertViewController(name, title, message, captions.value(0),
                                              captions.value(1), captions.value(2), 1, 0);
        alert->setIsModal(true);
        alert->presentModally(std::move(answered), over.data());
    };
}

} // namespace PreferenceAlerts
