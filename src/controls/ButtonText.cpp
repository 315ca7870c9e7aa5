/*
 * Colours a button's title through its palette.
 */
#include "ButtonText.h"

#include <QAbstractButton>
#include <QPalette>

namespace ButtonText {

void setTextColor(QAbstractButton *button, const QColor &color)
{
    QPalette palette = button->palette();
    // Each group holds its own colours, so leaving one out would keep the old colour in that
    // state.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::ButtonText, color);
        palette.setColor(group, QPalette::WindowText, color);
    }
    button->setPalette(palette);
}

} // namespace ButtonText
