#pragma once

#include "controls/AlertViewController.h"
#include "controls/DragPayload.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

// What the window tests do as the writer does it with the mouse: drags of our
// object strings dropped on a widget, and the answers to the alerts they raise.

// Drags the strings over the target and drops them at point (the target's
// centre when none is given), as a drag of one of the views does; whether the
// target took the drag. The events of the drop are handled before it returns.
inline bool dropStrings(QWidget *target, const QStringList &strings,
                        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction,
                        std::optional<QPoint> at = std::nullopt)
{
    if (!target)
        return false;
    const std::unique_ptr<QMimeData> mime(DragPayload::mimeDataForStrings(strings));
    const QPoint point = at.value_or(target->rect().center());
    QDragEnterEvent enter(point, actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(point, actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(QPointF(point), actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// Drops the files on the target as a file manager's drag does.
inline void dropFiles(QWidget *target, const QStringList &paths)
{
    QMimeData files;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    files.setUrls(urls);
    const QPoint point = target->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    QDragEnterEvent enter(point, actions, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point, actions, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(QPointF(point), actions, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    QApplication::processEvents();
}

// The alert shown in a window of its own (modal, sheet or popover); nullptr for none.
inline AlertViewController *shownAlert()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (auto *alert = window->findChild<AlertViewController *>())
            return alert;
    }
    return nullptr;
}

// Clicks the alert's visible button of the caption; false when it has none.
inline bool clickAlertButton(AlertViewController *alert, const QString &caption)
{
    if (!alert)
        return false;
    for (QPushButton *button : alert->findChildren<QPushButton *>()) {
        if (button->isVisibleTo(alert) && button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        }
    }
    return false;
}

// Clicks the alert's button of the place (1 to 3); false when it is not shown.
inline bool clickAlertButton(AlertViewController *alert, int place)
{
    return alert && alert->buttonIsShown(place)
           && clickAlertButton(alert, alert->buttonCaption(place));
}
