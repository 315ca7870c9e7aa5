#pragma once

#include "views/common/PopoverEditor.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <vector>

// The popup editors shown in any window, as the writer sees them.
inline std::vector<PopoverEditor *> shownEditors()
{
    std::vector<PopoverEditor *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (PopoverEditor *editor : window->findChildren<PopoverEditor *>()) {
            if (editor->isVisible())
                shown.push_back(editor);
        }
    }
    return shown;
}

// A click as the writer's hand makes it: the press, what the press set going
// handled, and a moment later the release, on the widget while it is there,
// else where it was in its window.
inline void clickAsTheWriterDoes(QWidget *widget)
{
    QWidget *window = widget->window();
    const QPoint at = widget->mapTo(window, widget->rect().center());
    const QPointer<QWidget> pressed = widget;
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::qWait(60);
    if (pressed)
        QTest::mouseRelease(pressed, Qt::LeftButton);
    else
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QTest::qWait(5);
}
