#pragma once

#include "DropDecision.h"

#include <QImage>
#include <QObject>
#include <QStringList>

#include <functional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QWidget;

// What a drop target's owner answers, as the shared drop handling asks it. Each
// drop target adapts its own delegate to this.
class DropReceiver : public DropDecision::Validator
{
public:
    // Whether drags are taken at all; asked when the widget enters a window and
    // again when a drag enters.
    virtual bool allowsDrop() { return false; }
    // The kinds taken (DragPayload::Type bits), asked with allowsDrop().
    virtual unsigned draggedTypes() { return 0; }
    // The kinds the widget registers for when it enters a window.
    virtual unsigned registeredTypes() { return allowsDrop() ? draggedTypes() : 0; }
    // An allowed drag starts hovering; it leaves; it is dropped.
    virtual void dragStarted() {}
    virtual void dragExited() {}
    virtual void dropStarted() {}
    // One accepted item of a drop; image is the drag's image for an image item.
    virtual void received(const DropDecision::Delivery &item, const QImage &image) = 0;
};

// The drop handling shared by every widget that takes drops. It watches the
// widget's events: registration when the widget enters a window or is shown,
// and the drag events, answered through the decision and the receiver. It
// keeps the files accepted while a drag hovers for the drop.
class DropTarget final : public QObject
{
    Q_OBJECT

public:
    // Shows a drop message (the title key's and the message key's texts)
    // anchored on a widget. The application points it at its alert popover; the
    // default is a small popup of our own.
    using AlertPresenter = std::function<void(QWidget *anchor, const QString &titleKey,
                                              const QString &messageKey)>;
    static void setAlertPresenter(AlertPresenter presenter);

    // Handles the drops of widget for receiver. Messages are shown on the widget
    // when showsAlerts is set.
    DropTarget(QWidget *widget, DropReceiver *receiver, bool showsAlerts);

    // Asks the receiver again which drags the widget takes.
    void registerForDraggedTypes();
    int operation() const { return m_operation; }
    const QStringList &acceptedFiles() const { return m_acceptedFiles; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter(QDragEnterEvent *event);
    void move(QDragMoveEvent *event) const;
    void drop(QDropEvent *event);

    QWidget *m_widget;
    DropReceiver *m_receiver;
    bool m_showsAlerts;
    unsigned m_types = 0;
    int m_operation = DropDecision::None;
    QStringList m_acceptedFiles;
};
