/*
 * Makes a flat "?" button that carries its identifier as a dynamic property. make stores it
 * through setIdentifier, and a click reads it back through identifier before handing it to the
 * callback.
 */
#include "controls/AdviceButton.h"

#include "controls/BaseView.h"

#include <QPushButton>

namespace AdviceButton {

QPushButton *make(QWidget *parent, const QString &objectName, const QString &identifier,
                  std::function<void(const QString &identifier)> pressed)
{
    auto *button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // In a dialog push buttons are auto-default, so Enter could otherwise press this one.
    button->setAutoDefault(false);
    setIdentifier(button, identifier);
    BaseView::setFrame(button, QRectF(0, 0, kSide, kSide));
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, pressed = std::move(pressed)] {
                         // An empty callback is allowed; the click then does nothing.
                         if (pressed)
                             pressed(AdviceButton::identifier(button));
                     });
    return button;
}

QString identifier(const QAbstractButton *button)
{
    // A button without the property gives an empty string.
    return button->property("identifier").toString();
}

void setIdentifier(QAbstractButton *button, const QString &identifier)
{
    button->setProperty("identifier", identifier);
}

} // namespace AdviceButton
