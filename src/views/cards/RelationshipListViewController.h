#pragma once

#include "core/RecordAccessor.h"
#include "views/cards/CardViewController.h"

#include <memory>
#include <vector>

class CustomImageView;
class QAbstractButton;
class QLabel;
class Relationship;
class RelationshipMember;

// The card of one relationship in the list of relationships: its title in
// bold, its description, its primary image, and under them one block per
// member: the member type, the member's name and, when present, the member's
// own description. The edit button opens the relationship's full view.
//
// A list configures it with a row whose record is the Relationship. It holds
// the members' counts while bound; cleaning it gives them back, takes the
// member labels out of the view and ends its observers, so a card bound again
// never piles labels up.
class RelationshipListViewController final : public CardViewController
{
    Q_OBJECT

public:
    explicit RelationshipListViewController(QWidget *parent);
    ~RelationshipListViewController() override;

    // The designed frames of the title and the picture.
    static constexpr QRectF kPictureFrame{4, 4, 48, 48};
    static constexpr qreal kTitleTop = 4;
    static constexpr qreal kTitleHeight = 22;

    // Binds the relationship (nullptr: nothing shown). Needs the context.
    void setRelationship(std::shared_ptr<Relationship> relationship);
    const std::shared_ptr<Relationship> &relationship() const { return m_relationship; }

    // Reads the picture again: the primary image, else the stock picture.
    void setPrimaryImage();
    // A primary image changed: shows what the follower read when it is this
    // relationship's.
    void primaryImageChangedForEntity(const QString &entityUUID);

    void edit();
    void themeChanged() override;

    QLabel *titleLabel() const { return m_lblTitle; }
    CustomImageView *picture() const { return m_picRelationship; }
    const std::vector<QLabel *> &memberLabels() const { return m_relationshipControls; }
    // How many members the card shows, as its follower holds them.
    std::size_t shownMemberCount() const { return m_members.size(); }

protected:
    bool bindRow(const CardListRow &row) override;
    int layOutUnzoomed(int width) override;
    void zoomed() override;
    void unbind() override;
    WidthRule widthRule() const override { return WidthRule::KeepZoomedHeight; }

private:
    // Shows the picture the follower holds.
    void showPrimaryImage();

    CustomImageView *m_picRelationship;
    QLabel *m_lblTitle;
    QLabel *m_lblDescription;
    QLabel *m_lblRelationshipType;
    QAbstractButton *m_cmdEdit;
    std::shared_ptr<Relationship> m_relationship;
    std::vector<std::shared_ptr<RelationshipMember>> m_members;
    std::vector<QLabel *> m_relationshipControls;
};
