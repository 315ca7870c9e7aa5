#pragma once

#include <QPointer>
#include <QWidget>

// Takes a child widget out of its window: hidden at once, deleted once control
// is back in the event loop (it may be in one of its own calls), forgotten here.
template <class T>
void discardWidget(QPointer<T> &widget)
{
    if (widget) {
        widget->hide();
        widget->deleteLater();
    }
    widget = nullptr;
}
