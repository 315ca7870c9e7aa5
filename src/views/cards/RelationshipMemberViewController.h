#pragma once

#include "viewmodels/cardlists/RelationshipMemberList.h"

#include <QObject>
#include <QString>

class CustomView;
class QLabel;
class QPushButton;
class QWidget;

// The card of one relationship member: the primary picture of its character,
// location or thing (else the kind's stock picture), its name, its member
// type and its description, with the add-conflict and edit buttons, tinted in
// the colours of its kind. Its height at a width is its picture with the
// margin above and below it, the description, then 10 points. It draws the
// member's row as the members list's follower holds it. The card owns its
// root view, whose child it is.
class RelationshipMemberViewController final : public QObject
{
    Q_OBJECT

public:
    explicit RelationshipMemberViewController(QWidget *parent);
    ~RelationshipMemberViewController() override;

    CustomView *view() const { return m_view; }
    // Shows the member's row.
    void show(const RelationshipMemberList::Row &member);
    // Shows the picture the member's row holds: its object's, else its
    // kind's stock picture; none without an object.
    void showPicture(const RelationshipMemberList::Row &member);
    // Lays the card out at width and answers its height.
    int configureForWidth(int width);

    QString memberUUID() const { return m_memberUUID; }
    QLabel *nameLabel() const { return m_lblMemberName; }
    QLabel *typeLabel() const { return m_lblType; }
    QLabel *descriptionLabel() const { return m_lblDescription; }
    QLabel *pictureView() const { return m_picMember; }

    Q_SIGNAL void addConflictWanted(const QString &memberUUID);
    Q_SIGNAL void editWanted(const QString &memberUUID);

private:
    CustomView *m_view = nullptr;
    QLabel *m_picMember = nullptr;
    QLabel *m_lblMemberName = nullptr;
    QLabel *m_lblType = nullptr;
    QLabel *m_lblDescription = nullptr;
    QPushButton *m_cmdAddConflict = nullptr;
    QPushButton *m_cmdEdit = nullptr;
    QString m_memberUUID;
};
