#pragma once

#include "controls/CustomImageView.h"
#include "core/RecordAccessor.h"
#include "views/cards/CardViewController.h"

#include <memory>

class Attachment;
class Board;
class BoardEntity;
class Character;
class CustomImageView;
class EntityAttachment;
class PayoffEntity;
class QAbstractButton;
class QLabel;
class Relationship;
class SceneCardCharacter;
class SceneCardRelationship;
class SceneCardThing;
class SceneLocation;
class SetupEntity;
class Story;
class Thing;

// The image card: a picture, a bold title line, a multi-line description, an
// edit button and, on the board, a tracking button. One class serves the
// characters, locations, things and relationships of the story world, an
// entity attachment, a set-up's or pay-off's link to a story-world object, a
// scene card's link to a character, thing or relationship, a board card of a
// story-world object and a published project; the binding setter chosen
// after creation decides the kind.
//
// Lists configure it with a row whose record is a Character, SceneLocation,
// Thing or Relationship. The board binds its cards with setBoard and then
// setBoardEntity. A board card or a scene card's link holds its object's
// count while bound, an entity-attachment card its attachment's; cleaning
// gives them back. The card draws what its follower holds: the object shown
// or linked, as read again on each of its changes, its primary picture, and
// the row a list bound it with (which the list follows).
//
// On the canvas a card of a story-world object takes dropped text (a note of
// the object), files, images and attachment cards (attachments of it); its
// picture takes images, image files and image attachments as the object's
// primary image, in lists too.
class CharacterViewController final : public CardViewController, protected CustomImageDelegate
{
    Q_OBJECT

public:
    // Layout style 100 is the hover preview of the full view's slider: the
    // edit button of an object card keeps its state.
    explicit CharacterViewController(QWidget *parent, int layoutStyle = 0);
    ~CharacterViewController() override;

    // Bindings (nullptr: nothing shown). They need the context first.
    void setCharacter(std::shared_ptr<Character> character);
    void setSceneLocation(std::shared_ptr<SceneLocation> location);
    void setThing(std::shared_ptr<Thing> thing);
    void setRelationship(std::shared_ptr<Relationship> relationship);
    void setEntityAttachment(std::shared_ptr<EntityAttachment> link);
    void setSetupEntity(std::shared_ptr<SetupEntity> link);
    void setPayoffEntity(std::shared_ptr<PayoffEntity> link);
    void setSceneCardCharacter(std::shared_ptr<SceneCardCharacter> link);
    void setSceneCardThing(std::shared_ptr<SceneCardThing> link);
    void setSceneCardRelationship(std::shared_ptr<SceneCardRelationship> link);
    // Shows the object of entity type 1 to 4 (nothing for another type, or an
    // object not of that type's class) as it is now, for an owner that puts
    // its own texts and colours over the card's: the card follows none of the
    // object's edits or pictures nor the theme, and its title is fitted when
    // it is laid out. hasPicture: whether the object has a primary image,
    // where the owner read that for several cards at once; none looks it up.
    // picturesGo: a picture whose attachment or link is deleted is shown no
    // more (the owner shows the object's picture).
    void showObjectAsIs(qint64 entityType, const std::shared_ptr<BaseDatabaseObject> &object,
                        std::optional<bool> hasPicture, bool picturesGo = false);
    // A board card of entity type 1 to 4, after setBoard.
    void setBoardEntity(std::shared_ptr<BoardEntity> entity);
    // A published project of the signed-in user: its title, its publication
    // time and the picture of its kind; no theme, no zoom.
    void setStory(std::shared_ptr<Story> story);

    // The story-world object shown (1 character, 2 location, 3 thing,
    // 4 relationship) and its key; 0 and "" for other kinds.
    qint64 shownEntityType() const { return m_entityType; }
    QString shownEntityUUID() const { return m_objectUUID; }

    // Reads the picture of the object shown again and shows it.
    void setPrimaryImage();
    // A primary image changed (a picture deleted too): shows the picture
    // the follower read, only when it is the shown or linked object's.
    void primaryImageChangedForEntity(const QString &entityUUID);

    // No hides the edit button (a card that only shows); yes leaves it as
    // the binding left it. Neither changes canEdit().
    void setCanEdit(bool canEdit);

    void edit();
    void themeChanged() override;

    QLabel *titleLabel() const { return m_lblCharacterName; }
    QLabel *descriptionLabel() const { return m_lblDescription; }
    CustomImageView *picture() const { return m_picCharacter; }
    QAbstractButton *editButton() const { return m_cmdEdit; }
    QAbstractButton *trackingButton() const { return m_cmdHasTracking; }

protected:
    bool bindRow(const CardListRow &row) override;
    int layOutUnzoomed(int width) override;
    void zoomed() override;
    void unbind() override;
    WidthRule widthRule() const override;
    float zoomFactor() const override;

    ObjectCardDrops::Target dropTarget(bool picture) const override;
    bool customImageViewShouldAllowDrop(CustomImageView *) override;
    std::optional<unsigned> customImageViewWantsToRegisterForDraggedTypes(CustomImageView *) override;
    std::optional<int> customImageViewRequestsIfDroppedStringIsValid(CustomImageView *,
                                                                     const QString &string,
                                                                     bool entering) override;
    std::optional<int> customImageViewRequestsIfDroppedTextStringIsValid(CustomImageView *,
                                                                         const QString &text,
                                                                         bool entering) override;
    std::optional<int> customImageViewRequestsIfDroppedFileIsValid(CustomImageView *,
                                                                   const QString &path,
                                                                   bool entering) override;
    std::optional<int> customImageViewRequestsIfTIFFIsValidWithDraggingEntered(CustomImageView *,
                                                                               bool entering) override;
    void customImageViewReceivedDroppedString(CustomImageView *, const QString &string,
                                              QPointF) override;
    void customImageViewReceivedDroppedFile(CustomImageView *, const QString &path,
                                            QPointF) override;
    void customImageViewReceivedDroppedTIFF(CustomImageView *, const QImage &image,
                                            QPointF) override;

private:
    // The card and its picture ask again which drags they take.
    void registerDrops();
    enum class Kind {
        None,
        Object,             // a character, location, thing or relationship card
        EntityAttachment,
        SetupEntity,
        PayoffEntity,
        SceneCardLink,
        BoardEntity,
        Story,
    };

    // How a binding shows its object: following it (its edits, pictures and
    // the theme), or as it is now with its picture known or looked up, a
    // deleted picture going or kept.
    struct Showing {
        bool follows = true;
        std::optional<bool> hasPicture;
        bool picturesGo = false;
    };
    // Shows the story-world object (entity type 1 to 4; none for an object
    // not of that type's class), following it or as it is.
    void bindObject(Kind kind, qint64 entityType, RecordPointer object);
    void bindObject(Kind kind, qint64 entityType, RecordPointer object, const Showing &showing);
    void showObjectTitle(bool fitted = true);
    void showPrimaryImage(std::optional<bool> hasPicture);
    // What the follower holds: the object shown, the link a link card
    // shows.
    RecordPointer shownObject() const;
    template <class T>
    std::shared_ptr<T> shownLink() const
    {
        return observers().follower()->heldRecord<T>(m_linkUUID);
    }
    // A set-up's or pay-off's link: the linked object's name and picture.
    void showLinkedObject(const QString &entityUUID, qint64 entityType);
    // Reloads the picture when the primary image of the object shown changes
    // and when an attachment or an attachment link is deleted.
    void observePictures(qint64 entityType, const QString &entityUUID);
    // The board card's stripe: its character's or relationship's type's
    // indicator colour, the type followed from then on.
    void readTypeIndicatorColor();
    void bindLinkedObject(const RecordPointer &link, const QString &entityUUID,
                          qint64 entityType);
    // Holds and shows the object a scene card's link names.
    template <class T>
    void bindSceneCardLink(const RecordPointer &link, Retained<T> &held, const QString &uuid,
                           qint64 entityType, const QString &editToolTip);
    void setToolTips(const QString &viewKey, const QString &editKey);
    bool isStripedBoardCard() const;
    int themeKindOfEntityType(qint64 entityType) const;

    int m_layoutStyle;
    Kind m_kind = Kind::None;
    qint64 m_entityType = 0;
    CustomImageView *m_picCharacter;
    QLabel *m_lblCharacterName;
    QLabel *m_lblDescription;
    QAbstractButton *m_cmdHasTracking;
    QAbstractButton *m_cmdEdit;

    // The key of the story-world object shown (a list's, a board card's or a
    // scene card's link's), of the link a link card shows and of the object a
    // set-up's or pay-off's link names.
    QString m_objectUUID;
    QString m_linkUUID;
    QString m_linkedUUID;
    // The counts a board card or a scene card's link holds on its object.
    Retained<Character> m_heldCharacter;
    Retained<SceneLocation> m_heldLocation;
    Retained<Thing> m_heldThing;
    Retained<Relationship> m_heldRelationship;
    Retained<Attachment> m_heldAttachment;
    std::shared_ptr<Story> m_story;
    QColor m_typeIndicatorColor;
    // A stripe or edge lines were added since unbind last hid them.
    bool m_decorated = false;
};
