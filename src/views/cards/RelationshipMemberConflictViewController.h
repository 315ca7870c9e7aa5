#pragma once

#include "viewmodels/cardlists/RelationshipMemberList.h"

#include <QObject>
#include <QString>

class CustomView;
class QLabel;
class QPushButton;
class QWidget;

// The card of one conflict of a relationship member: the conflict and its
// resolution beside their captions (the wider caption sets the column), the
// resolution 4 points under the conflict, with an edit button, in the
// relationship colours. It draws the conflict's row as the members list's
// follower holds it. The card owns its root view, whose child it is.
class RelationshipMemberConflictViewController final : public QObject
{
    Q_OBJECT

public:
    explicit RelationshipMemberConflictViewController(QWidget *parent);
    ~RelationshipMemberConflictViewController() override;

    CustomView *view() const { return m_view; }
    // Shows the conflict's row.
    void show(const RelationshipMemberList::Row &conflict);
    // Lays the card out at width and answers its height.
    int configureForWidth(int width);

    QString conflictUUID() const { return m_conflictUUID; }
    QLabel *conflictLabel() const { return m_lblConflict; }
    QLabel *resolutionLabel() const { return m_lblResolution; }

    Q_SIGNAL void editWanted(const QString &conflictUUID);

private:
    CustomView *m_view = nullptr;
    QLabel *m_lblConflictLabel = nullptr;
    QLabel *m_lblConflict = nullptr;
    QLabel *m_lblResolutionLabel = nullptr;
    QLabel *m_lblResolution = nullptr;
    QPushButton *m_cmdEdit = nullptr;
    QString m_conflictUUID;
};
