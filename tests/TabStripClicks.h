#pragma once

#include "controls/CustomView.h"
#include "views/common/BeatSectionTabViewController.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

// A writer's click on the tab of a strip that carries the tab id: a press
// and a release of the left button in the middle of its button. False when
// no visible button of the strip carries it.
inline bool clickTab(BeatSectionTabViewController *strip, qint64 id)
{
    QPushButton *button = strip ? strip->buttonForTab(id) : nullptr;
    if (!button || button->isHidden())
        return false;
    const QPointF point = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    return true;
}
