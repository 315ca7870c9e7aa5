#pragma once

#include <QColor>

class QAbstractButton;

// The colour of a button's title, for views that colour their buttons' titles.
namespace ButtonText {

// Sets the colour the title is drawn in, in every state of the button; the
// title's font is kept.
void setTextColor(QAbstractButton *button, const QColor &color);

// Always an invalid colour: the title's colour is not read back.
inline QColor textColor(const QAbstractButton *) { return QColor(); }

} // namespace ButtonText
