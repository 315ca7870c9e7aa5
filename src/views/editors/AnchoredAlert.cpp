/*
 * Shows an alert as a popover beside a control and builds the Yes/No alert for a type name that is
 * not in the list yet.
 */
#include "views/editors/AnchoredAlert.h"

#include "controls/AlertViewController.h"
#include "platform/StringTable.h"

#include <QWidget>

void AnchoredAlert::show(QWidget *anchor, AlertViewController *alert, QObject *receiver,
                         std::function<void(int)> answered)
{
    // The rectangle is in screen coordinates: the anchor's top left corner mapped to global, with
    // its own size.
    m_shown.hold(alert, receiver, std::move(answered))
        ->presentAsPopover(anchor, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
}

AlertViewController *newTypeAlert(const NewTypeQuestion &question, QWidget *parent)
{
    return new AlertViewController(question.name, localizedString(question.titleKey),
                                   localizedString(question.messageKey),
                                   localizedString(QStringLiteral("YES")),
                                   localizedString(QStringLiteral("NO")), QString(), 1, 0, parent);
}
