#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QPushButton;
class QWidget;

// The small "?" buttons that open the advice window of an identifier. The
// identifier names the advice texts in the string table (its title under
// the identifier followed by "TITLE"); it is kept on the button, so a view
// that shows another object can give the button another identifier.
namespace AdviceButton {

inline constexpr double kSide = 16;

// A flat, square button of kSide points at the origin. It takes no focus:
// a click leaves the field being edited to end its edit itself. pressed
// gets the button's identifier at the time of the click.
QPushButton *make(QWidget *parent, const QString &objectName, const QString &identifier,
                  std::function<void(const QString &identifier)> pressed);

QString identifier(const QAbstractButton *button);
void setIdentifier(QAbstractButton *button, const QString &identifier);

} // namespace AdviceButton
