#pragma once

#include "DropDecision.h"

#include <QStringList>

#include <functional>
#include <vector>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QWidget;

// The Qt side of a drop target, shared by every widget that takes drops: reads
// the drag, runs the decision, answers Qt's drag events and keeps the files
// accepted while the drag hovers for the drop.
class DropTarget
{
public:
    // Shows a drop message ("FILEDROP" with the message key's text) anchored on
    // a widget. The application points it at its alert popover; the default is
    // a small popup of our own.
    using AlertPresenter = std::function<void(QWidget *anchor, const QString &titleKey,
                                              const QString &messageKey)>;
    static void setAlertPresenter(AlertPresenter presenter);

    // Accepts or refuses a hovering drag of the kinds in types (DragPayload::Type
    // bits). Returns the operation shown; a refusal with a message shows it on
    // anchor.
    int enter(QDragEnterEvent *event, unsigned types, DropDecision::Validator &validator,
              QWidget *anchor);
    // Keeps answering a moving drag as it was answered on entering.
    void move(QDragMoveEvent *event) const;
    // Decides the drop; the caller delivers the items. The event is accepted
    // even when nothing is delivered, as the drop has been handled.
    std::vector<DropDecision::Delivery> drop(QDropEvent *event, unsigned types,
                                             DropDecision::Validator &validator);
    void leave() { m_operation = DropDecision::None; }

    int operation() const { return m_operation; }
    const QStringList &acceptedFiles() const { return m_acceptedFiles; }

private:
    int m_operation = DropDecision::None;
    QStringList m_acceptedFiles;
};
