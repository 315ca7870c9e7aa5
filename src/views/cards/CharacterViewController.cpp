/*
 * Shows one record at a time as a picture card with a title, a description and an edit button. The
 * record may be a story-world object, a link that names one, an attachment link, a board entity or
 * a published project. Each setter first empties the card, then records its kind and keys, holds
 * or observes the records, and fills title, description and picture. Later steps (theme, layout,
 * zoom, drops and the edit signal) branch on that stored kind, the entity type and the keys.
 * Names, pictures and type colours are read back from the follower, so a change callback only has
 * to run the same reading step again.
 */
#include "views/cards/CharacterViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "controls/Geometry.h"
#include "controls/QtColor.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/RelationshipType.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "viewmodels/cards/CardTexts.h"
#include "viewmodels/cards/EntityNames.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QLabel>

#include <algorithm>

namespace {

constexpr qreal kTitleSize = 12;
constexpr qreal kDescriptionSize = 10;
// The picture spans 4 to 60 points (left 4, width 56), so text starting at 68 keeps an 8 point
// gap.
constexpr int kTextLeft = 68;

// The tool tips of the object cards and of their board cards, by entity type.
struct ObjectToolTips {
    const char *card;
    const char *edit;
    // One tip for both the card and its edit button on a board, set only when the board allows
    // editing.
    const char *boardCard;
};
// Ordered by entity type, row 0 being type 1, so a new type must be added at its own position.
const ObjectToolTips kObjectToolTips[] = {
    {"TTCHARACTERCARD", "TTEDITCHARACTER", "TTEDITBOARDENTITYCHARACTER"},
    {"TTLOCATIONCARD", "TTEDITLOCATION", "TTEDITBOARDENTITYLOCATION"},
    {"TTTHINGCARD", "TTEDITTHING", "TTEDITBOARDENTITYTHING"},
    {"TTRELATIONSHIPCARD", "TTEDITRELATIONSHIP", "TTEDITBOARDENTITYRELATIONSHIP"},
};

// Clamps instead of failing: type 0 reads row 0 and type 7 reads row 3. A board entity of an
// unlisted type therefore still gets some tip.
const ObjectToolTips &toolTipsOf(qint64 entityType)
{
    return kObjectToolTips[std::size_t(std::clamp<qint64>(entityType, 1, 4) - 1)];
}

// The description of a set-up's, pay-off's or scene card's link.
QString descriptionOfLink(const BaseDatabaseObject *link)
{
    // The generic lambda is compiled for each type named here, so another kind of link has to join
    // this list before its description can be read.
    return EntityNames::readAs<SetupEntity, PayoffEntity, SceneCardCharacter, SceneCardThing,
                               SceneCardRelationship>(
        link, [](const auto &typed) { return typed.description(); });
}

// Drags over the picture are the picture's: what it refuses does not fall
// through to the card around it.
class PictureDrags final : public QObject
{
public:
    // Becomes a child of the card's view and filters that view's events, so it lives exactly as
    // long as the view and needs no owner of its own.
    PictureDrags(QWidget *card, const QWidget *picture) : QObject(card), m_picture(picture)
    {
        card->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // These three event classes derive from QDropEvent, which makes the cast below valid.
        // QDragLeaveEvent does not, and must stay out of this list.
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto *drag = static_cast<QDropEvent *>(event);
        // The event was sent to the card, so its position and the picture's geometry are both in
        // the card's coordinates. A picture that takes no drops leaves the drag to the card.
        if (!m_picture->acceptDrops() || !m_picture->geometry().contains(drag->position().toPoint()))
            return false;
        // Ignoring tells Qt that the drag is refused at this spot; returning true then keeps the
        // card's own handlers from seeing the event and accepting it after all.
        drag->ignore();
        return true;
    }

private:
    // Not owned; the picture is a child of the same view.
    const QWidget *m_picture;
};

} // namespace

// Builds the controls once at the designed size of 300 by 65; every later binding reuses them. The
// frames given here are those the layout computes for a width of 300, for example the edit button
// at 300 - 26 = 274. Nothing is shown of a record until a setter binds one.
CharacterViewController::CharacterViewController(QWidget *parent, int layoutStyle)
    : CardViewController(parent, QSizeF(300, 65)), m_layoutStyle(layoutStyle)
{
    m_picCharacter = new CustomImageView(view());
    m_picCharacter->setObjectName(QStringLiteral("picCharacter"));
    BaseView::setFrame(m_picCharacter, QRectF(4, 4, 56, 56));
    m_picCharacter->attachTrackingArea();
    // The picture asks this object about its own drops, through the customImageView methods at the
    // end, apart from the drops on the card itself.
    m_picCharacter->setDelegate(this);
    new PictureDrags(view(), m_picCharacter);
    m_lblCharacterName = addLabel(QStringLiteral("lblCharacterName"),
                                  designedFont(kTitleSize, true), false);
    m_lblDescription = addLabel(QStringLiteral("lblDescription"),
                                designedFont(kDescriptionSize, false), true);
    m_cmdHasTracking = addButton(QStringLiteral("cmdHasTracking"), QStringLiteral("≡"),
                                 QRectF(kTextLeft, 45, 16, 16));
    BaseView::setAutoresizingMask(m_cmdHasTracking, Geometry::MaxYMargin);  // at the bottom
    m_cmdEdit = addButton(QStringLiteral("cmdEdit"), QStringLiteral("✎"), QRectF(274, 4, 22, 22));
    connect(m_cmdEdit, &QAbstractButton::clicked, this, [this] { edit(); });
}

CharacterViewController::~CharacterViewController() = default;

// Tries the record against each type a list can hold and passes it to the matching setter. A null
// record fails every cast and ends in false. Board entities and published projects are not looked
// for here: they are bound by calling their setters directly.
bool CharacterViewController::bindRow(const CardListRow &row)
{
    if (auto character = std::dynamic_pointer_cast<Character>(row.record)) {
        setCharacter(std::move(character));
        return true;
    }
    if (auto location = std::dynamic_pointer_cast<SceneLocation>(row.record)) {
        setSceneLocation(std::move(location));
        return true;
    }
    if (auto thing = std::dynamic_pointer_cast<Thing>(row.record)) {
        setThing(std::move(thing));
        return true;
    }
    if (auto relationship = std::dynamic_pointer_cast<Relationship>(row.record)) {
        setRelationship(std::move(relationship));
        return true;
    }
    if (auto link = std::dynamic_pointer_cast<SetupEntity>(row.record)) {
        setSetupEntity(std::move(link));
        return true;
    }
    if (auto link = std::dynamic_pointer_cast<PayoffEntity>(row.record)) {
        setPayoffEntity(std::move(link));
        return true;
    }
    if (auto link = std::dynamic_pointer_cast<EntityAttachment>(row.record)) {
        setEntityAttachment(std::move(link));
        return true;
    }
    if (auto link = std::dynamic_pointer_cast<SceneCardCharacter>(row.record)) {
        setSceneCardCharacter(std::move(link));
        return true;
    }
    if (auto link = std::dynamic_pointer_cast<SceneCardThing>(row.record)) {
        setSceneCardThing(std::move(link));
        return true;
    }
    if (auto link = std::dynamic_pointer_cast<SceneCardRelationship>(row.record)) {
        setSceneCardRelationship(std::move(link));
        return true;
    }
    return false;
}

// The old binding is emptied before the new one starts, because bindObject cleans nothing itself
// and may return early. Binding null thus leaves an empty card and not the previous object. The
// three setters below work the same way.
void CharacterViewController::setCharacter(std::shared_ptr<Character> character)
{
    cleanHouse();
    bindObject(Kind::Object, 1, std::move(character));
}

void CharacterViewController::setSceneLocation(std::shared_ptr<SceneLocation> location)
{
    cleanHouse();
    bindObject(Kind::Object, 2, std::move(location));
}

void CharacterViewController::setThing(std::shared_ptr<Thing> thing)
{
    cleanHouse();
    bindObject(Kind::Object, 3, std::move(thing));
}

void CharacterViewController::setRelationship(std::shared_ptr<Relationship> relationship)
{
    cleanHouse();
    bindObject(Kind::Object, 4, std::move(relationship));
}

// Binds an object without observing it or the theme, so renames and recolouring do not reach the
// card by themselves. With hasPicture false the picture lookup is skipped; with picturesGo the
// held picture gets a callback that shows it anew.
void CharacterViewController::showObjectAsIs(qint64 entityType,
                                             const std::shared_ptr<BaseDatabaseObject> &object,
                                             std::optional<bool> hasPicture, bool picturesGo)
{
    cleanHouse();
    bindObject(Kind::Object, entityType, object, {false, hasPicture, picturesGo});
}

// Looks the object up by key at each call instead of keeping a pointer, so callers get the state
// the follower holds now. Null when no object is bound.
RecordPointer CharacterViewController::shownObject() const
{
    return m_objectUUID.isEmpty() ? nullptr : observers().follower()->record(m_objectUUID);
}

void CharacterViewController::bindObject(Kind kind, qint64 entityType, RecordPointer object)
{
    bindObject(kind, entityType, std::move(object), Showing());
}

// The common path of object, scene card link and board cards. It expects a cleaned card, and
// stores kind, type and key before anything is shown, since the title, picture, theme and drop
// steps all read them.
void CharacterViewController::bindObject(Kind kind, qint64 entityType, RecordPointer object,
                                         const Showing &showing)
{
    // The key is taken before the pointer is moved away below. A null object, or one that is not
    // of the given type, yields an empty key.
    const QString uuid =
        EntityNames::isOfEntityType(object.get(), entityType) ? object->uuid() : QString();
    // Returning here leaves the kind at None, so theme changes and edit requests do nothing. A
    // board card goes on, because it still has its note to show.
    if (uuid.isEmpty() && kind != Kind::BoardEntity)
        return;                         // nothing to show
    m_kind = kind;
    // Type 0 goes with an empty key: a board card whose object is gone then gets no stripe.
    m_entityType = uuid.isEmpty() ? 0 : entityType;
    m_objectUUID = uuid;
    if (showing.follows)
        observeTheme();
    if (kind == Kind::Object) {
        const ObjectToolTips &tips = toolTipsOf(entityType);
        setToolTips(QString::fromLatin1(tips.card), QString::fromLatin1(tips.edit));
        // Style 100 leaves the edit button hidden, as the cleaning left it; dropTarget refuses
        // drops for the same style.
        if (m_layoutStyle != 100)
            m_cmdEdit->show();
    }
    if (showing.follows) {
        // Renames and new descriptions of this object, and nothing else.
        if (!uuid.isEmpty())
            observers().observeRecord(context().session, std::move(object), [this] {
                // The callback reads the object again through shownObject, so it captures no
                // record that could go stale.
                showObjectTitle();
                if (m_kind == Kind::Object)
                    m_lblDescription->setText(EntityNames::descriptionOf(shownObject().get()));
                // A changed object may name another type, and with it another stripe colour.
                if (m_kind == Kind::BoardEntity)
                    readTypeIndicatorColor();
                // A new description can wrap to another number of lines and change the card's
                // height. The width passed is the one at 100 %, since the layout starts unzoomed
                // and zooms afterwards.
                configureForWidth(int(originalSize().width()));
            });
        observePictures(entityType, uuid);
    } else {
        // The object is held and not observed, so the texts stay as they are set below until the
        // card is bound again.
        observers().hold(context().session, std::move(object));
        // Stays an empty function unless picturesGo is set.
        std::function<void()> gone;
        if (showing.picturesGo)
            gone = [this] { showPrimaryImage(std::nullopt); };
        observers().holdPrimaryImage(context().session, entityType, uuid, std::move(gone));
    }
    // Comes before any layout, because it is the layout that draws the stripe from this colour.
    if (kind == Kind::BoardEntity)
        readTypeIndicatorColor();
    // An unfitted title is enough for a card that does not follow: the layout fits the title to
    // its width anyway.
    showObjectTitle(showing.follows);
    // Board and scene card link cards describe the link instead; their setters fill this label
    // after this method returns.
    if (kind == Kind::Object)
        m_lblDescription->setText(EntityNames::descriptionOf(shownObject().get()));
    showPrimaryImage(showing.hasPicture);
    themeChanged();
    registerDrops();
}

// Takes the name from the follower and, for a character, combines it with the character's number.
void CharacterViewController::showObjectTitle(bool fitted)
{
    const RecordPointer object = shownObject();
    QString title = EntityNames::nameOf(object.get());
    // A scene card's link shows a character's name alone.
    if (const auto *character = dynamic_cast<const Character *>(object.get());
        character && m_kind != Kind::SceneCardLink)
        title = CardTexts::characterTitle(character->characterNumber(), title);
    if (fitted)
        setFittedTitle(m_lblCharacterName, title, m_cmdEdit);
    else
        m_lblCharacterName->setText(title);
}

// Shows an attachment through its link: the title and thumbnail come from the attachment, the
// description from the link. Without a link or a project the card stays empty.
void CharacterViewController::setEntityAttachment(std::shared_ptr<EntityAttachment> link)
{
    cleanHouse();
    if (!link || !context().project)
        return;
    m_kind = Kind::EntityAttachment;
    m_linkUUID = link->uuid();
    observeTheme();
    setToolTips(QStringLiteral("TTENITYTATTACHMENT"), QStringLiteral("TTEDITENTITYATTACHMENT"));
    const QString attachmentUUID = link->attachmentUUID();
    // Retained in a member so that the attachment stays available until unbind releases it.
    m_heldAttachment = records<Attachment>(*context().project).retainForUUID(attachmentUUID);
    // The link and its attachment reach the card through its list.
    observers().hold(context().session, link);
    observers().hold(context().session, m_heldAttachment.shared());
    const auto attachment = m_heldAttachment
                                ? observers().follower()->heldRecord<Attachment>(attachmentUUID)
                                : nullptr;
    // An attachment that cannot be found leaves the title empty, while the link's own description
    // still shows and the link can still be edited.
    setFittedTitle(m_lblCharacterName, attachment ? attachment->title() : QString(), m_cmdEdit);
    m_lblDescription->setText(link->description());
    if (attachment) {
        const qint64 objectType = attachment->objectType();
        // Other object types keep the empty picture that the cleaning left.
        if (objectType >= 1 && objectType <= 3)
            showPicture(m_picCharacter, attachment->getThumbnail(), QString());
    }
    m_cmdEdit->show();
    // Runs last, since it looks the link up by its key to find the type that gives the colours.
    themeChanged();
}

void CharacterViewController::setSetupEntity(std::shared_ptr<SetupEntity> link)
{
    cleanHouse();
    if (!link)
        return;
    // Set before the shared binding, which ends in themeChanged and chooses its colours by this
    // kind.
    m_kind = Kind::SetupEntity;
    setToolTips(QStringLiteral("TTEDITSETUPENTITYDOUBLECLICK"), QStringLiteral("TTEDITSETUPENTITY"));
    bindLinkedObject(link, link->entityUUID(), link->entityType());
}

void CharacterViewController::setPayoffEntity(std::shared_ptr<PayoffEntity> link)
{
    cleanHouse();
    if (!link)
        return;
    m_kind = Kind::PayoffEntity;
    setToolTips(QStringLiteral("TTEDITPAYOFFENTITYDOUBLECLICK"),
                QStringLiteral("TTEDITPAYOFFENTITY"));
    bindLinkedObject(link, link->entityUUID(), link->entityType());
}

// Shared by set-up and pay-off links. The object's key goes into m_linkedUUID and m_objectUUID
// stays empty; that tells these cards apart in themeChanged and primaryImageChangedForEntity.
void CharacterViewController::bindLinkedObject(const RecordPointer &link,
                                               const QString &entityUUID, qint64 entityType)
{
    // The link reaches the card through its list; the linked object's
    // renames and pictures through the follower, whoever wrote them.
    m_linkUUID = link->uuid();
    m_linkedUUID = entityUUID;
    observers().hold(context().session, link);
    observeTheme();
    m_entityType = entityType;
    observePictures(entityType, entityUUID);
    const RecordPointer linked =
        context().project ? EntityNames::recordOfEntity(*context().project, entityType, entityUUID)
                          : nullptr;
    // Only the title is set again. It is a single line of fixed height, so a rename cannot change
    // the card's height and needs no new layout. The key is captured by value, as the parameter is
    // gone by the time this runs.
    const auto renamed = [this, entityUUID] {
        setFittedTitle(m_lblCharacterName,
                       EntityNames::nameOf(observers().follower()->record(entityUUID).get()),
                       m_cmdEdit);
    };
    // With no record to observe, the card watches the key itself, using the same callback.
    if (linked)
        observers().observeRecord(context().session, linked, renamed);
    else
        observers().observeFieldChanges(context().session, entityUUID, renamed);
    // A link that names no object says so in its title and keeps an empty picture.
    if (entityUUID.isEmpty())
        m_lblCharacterName->setText(localizedString(QStringLiteral("NOTSELECTED")));
    else
        showLinkedObject(entityUUID, entityType);
    m_lblDescription->setText(descriptionOfLink(shownLink<BaseDatabaseObject>().get()));
    m_cmdEdit->show();
    themeChanged();
}

// The key is captured by value and handed to the common handler, which decides whether the card
// shows it as its own object or as a linked one.
void CharacterViewController::observePictures(qint64 entityType, const QString &entityUUID)
{
    observers().observePrimaryImage(context().session, entityType, entityUUID,
                                    [this, entityUUID] { primaryImageChangedForEntity(entityUUID); });
}

// Only ever hides the button: true does not bring it back. It must be called after binding,
// because the setters of editable kinds show the button again.
void CharacterViewController::setCanEdit(bool canEdit)
{
    if (!canEdit)
        m_cmdEdit->hide();
}

// An entity type outside 1 to 4, or a missing project, leaves title and picture as they are.
void CharacterViewController::showLinkedObject(const QString &entityUUID, qint64 entityType)
{
    if (!context().project || entityType < 1 || entityType > 4)
        return;
    const CardFollower &follower = *observers().follower();
    setFittedTitle(m_lblCharacterName, EntityNames::nameOf(follower.record(entityUUID).get()),
                   m_cmdEdit);
    // When the follower has no picture data, the stock picture chosen for linked objects appears,
    // which is looked up apart from the one an object's own card uses.
    showPicture(m_picCharacter, follower.primaryPictureData(entityUUID),
                CardTexts::linkedStockPictureForEntityType(entityType));
}

void CharacterViewController::setSceneCardCharacter(std::shared_ptr<SceneCardCharacter> link)
{
    cleanHouse();
    if (link)
        bindSceneCardLink(link, m_heldCharacter, link->characterUUID(), 1,
                          QStringLiteral("TTEDITSCENECARDCHARACTER"));
}

void CharacterViewController::setSceneCardThing(std::shared_ptr<SceneCardThing> link)
{
    cleanHouse();
    if (link)
        bindSceneCardLink(link, m_heldThing, link->thingUUID(), 3,
                          QStringLiteral("TTEDITSCENECARDTHING"));
}

void CharacterViewController::setSceneCardRelationship(std::shared_ptr<SceneCardRelationship> link)
{
    cleanHouse();
    if (link)
        bindSceneCardLink(link, m_heldRelationship, link->relationshipUUID(), 4,
                          QStringLiteral("EDITSCENECARDRELATIONSHIP"));
}

// Shared by the three scene card links. The retained object is stored in the caller's member, so
// it outlives this call and is released by unbind. Both texts can differ in origin: the title is
// the object's name, the description is the link's.
template <class T>
void CharacterViewController::bindSceneCardLink(const RecordPointer &link, Retained<T> &held,
                                                const QString &uuid, qint64 entityType,
                                                const QString &editToolTip)
{
    if (!context().project)
        return;
    // The link reaches the card through its list; the object it names
    // through the follower.
    m_linkUUID = link->uuid();
    // Held before the description is read at the end, which finds the link by its key.
    observers().hold(context().session, link);
    held = records<T>(*context().project).retainForUUID(uuid);
    // The empty first key leaves the view itself without a tip; only the edit button gets one.
    setToolTips(QString(), editToolTip);
    m_cmdEdit->show();
    bindObject(Kind::SceneCardLink, entityType, held.shared());
    m_lblDescription->setText(descriptionOfLink(shownLink<BaseDatabaseObject>().get()));
}

// Shows an object as placed on a board: name, picture and colours from the object, description
// from the board entity. The board and its edit permission must be set first, since the tips and
// the edit button are decided here and not revised later.
void CharacterViewController::setBoardEntity(std::shared_ptr<BoardEntity> entity)
{
    cleanHouse();
    setShownBoardEntity(std::move(entity));
    Story *project = context().project;
    if (!boardEntity() || !project)
        return;
    const qint64 type = boardEntity()->entityType();
    const QString uuid = boardEntity()->entityUUID();
    // An object deleted since the board was loaded is not handed out: the
    // card then shows its note under an empty title, without a picture.
    RecordPointer object;
    // Each type is retained in its own member, and unbind releases all of them whatever the type
    // was. An unlisted type leaves the object null and is shown like a deleted one.
    switch (type) {
    case 1:
        m_heldCharacter = records<Character>(*project).retainForUUID(uuid);
        object = m_heldCharacter.shared();
        break;
    case 2:
        m_heldLocation = records<SceneLocation>(*project).retainForUUID(uuid);
        object = m_heldLocation.shared();
        break;
    case 3:
        m_heldThing = records<Thing>(*project).retainForUUID(uuid);
        object = m_heldThing.shared();
        break;
    case 4:
        m_heldRelationship = records<Relationship>(*project).retainForUUID(uuid);
        object = m_heldRelationship.shared();
        break;
    default:
        break;
    }
    if (canEdit()) {
        const QString key = QString::fromLatin1(toolTipsOf(type).boardCard);
        setToolTips(key, key);
    }
    m_cmdEdit->setVisible(canEdit());
    // Sets the kind even for a null object, so the card still takes the board's zoom and opens its
    // board entity.
    bindObject(Kind::BoardEntity, type, std::move(object));
    // The board entity's own note, not the object's description; the rename callback leaves it
    // alone for that reason.
    m_lblDescription->setText(boardEntity()->description());
    if (shownEntityUUID().isEmpty())
        showPicture(m_picCharacter, std::nullopt, QString());
}

// Shows a published project as plain text and a stock picture. It observes nothing, and its kind
// opts out of theme colours, zoom, title fitting and the edit signal.
void CharacterViewController::setStory(std::shared_ptr<Story> story)
{
    cleanHouse();
    m_story = std::move(story);
    if (!m_story)
        return;
    m_kind = Kind::Story;
    m_lblCharacterName->setText(m_story->title());
    m_lblDescription->setText(m_story->publishedUTCDateTime());
    const QString image =
        CardTexts::publishedProjectImage(m_story->storyFileType(), m_story->projectType());
    // Without an image name the picture stays empty.
    if (!image.isEmpty())
        showPicture(m_picCharacter, std::nullopt, image);
}

// Works out the stripe colour of a character or relationship from its type. An invalid colour
// means no stripe, so it is reset first, and objects of other kinds return with it still invalid.
void CharacterViewController::readTypeIndicatorColor()
{
    m_typeIndicatorColor = QColor();
    if (!context().project || m_kind == Kind::SceneCardLink)
        return;
    // The stripe wears the type its follower holds: a type recoloured in its
    // window, by an undo or redo or a partner's batch restripes the card.
    const auto restripe = [this] {
        readTypeIndicatorColor();
        // The layout draws the stripe, so a new colour shows only after the card is laid out
        // again.
        configureForWidth(int(originalSize().width()));
    };
    // A type record that is missing reads as the empty colour text: white.
    QString colour;
    const RecordPointer object = shownObject();
    if (const auto *character = dynamic_cast<const Character *>(object.get())) {
        const auto type = followedRecord<CharacterType>(character->characterTypeUUID(), restripe);
        colour = type ? type->indicatorColor() : QString();
    } else if (const auto *relationship = dynamic_cast<const Relationship *>(object.get())) {
        const auto type =
            followedRecord<RelationshipType>(relationship->relationshipTypeUUID(), restripe);
        colour = type ? type->indicatorColor() : QString();
    } else {
        return;
    }
    // A missing type and an unset colour both arrive here as empty text and give a valid colour,
    // so the stripe is still drawn.
    m_typeIndicatorColor = QtColor::fromColorString(colour);
}

// An empty key leaves that widget's tip unchanged. Tips are set only when the context asks for
// them, so switching the setting takes effect at the next binding.
void CharacterViewController::setToolTips(const QString &viewKey, const QString &editKey)
{
    if (!context().showToolTips)
        return;
    if (!viewKey.isEmpty())
        view()->setToolTip(localizedString(viewKey));
    if (!editKey.isEmpty())
        m_cmdEdit->setToolTip(localizedString(editKey));
}

// For a picture changed outside the observers: the follower has to read its pictures again first,
// or the lookup would answer with what it held before.
void CharacterViewController::setPrimaryImage()
{
    observers().follower()->readPicturesAgain();
    showPrimaryImage(std::nullopt);
}

// An absent value means unknown and is treated as true, so the follower is asked. Only an explicit
// false skips the lookup and goes straight to the stock picture.
void CharacterViewController::showPrimaryImage(std::optional<bool> hasPicture)
{
    const QString uuid = shownEntityUUID();
    if (uuid.isEmpty() || !context().project) {
        showPicture(m_picCharacter, std::nullopt, QString());
        return;
    }
    // Known to have none: the stock picture, as a lookup finding none shows.
    const bool lookUp = hasPicture.value_or(true);
    showPicture(m_picCharacter,
                lookUp ? observers().follower()->primaryPictureData(uuid) : std::nullopt,
                CardTexts::stockPictureForEntityType(m_entityType));
}

// Linked cards and object cards store their key in different members and use different stock
// pictures, hence the two branches. A key that matches neither changes nothing.
void CharacterViewController::primaryImageChangedForEntity(const QString &entityUUID)
{
    if (entityUUID.isEmpty())
        return;
    if (!m_linkedUUID.isEmpty() && m_linkedUUID == entityUUID)
        showLinkedObject(entityUUID, m_entityType);
    else if (shownEntityUUID() == entityUUID)
        showPrimaryImage(std::nullopt);
}

// True for the board cards of characters (1) and relationships (4) whose object was found. The
// zoom step and the theme step must agree on this, so both ask here.
bool CharacterViewController::isStripedBoardCard() const
{
    return m_kind == Kind::BoardEntity && !m_objectUUID.isEmpty()
           && (m_entityType == 1 || m_entityType == 4);
}

// Places everything for 100 %. At a width of 300 the title runs from 68 to 296 (300 - 68 - 4 = 228
// wide) and passes under the edit button at 274; the fitting at the end takes that button's width
// off.
int CharacterViewController::layOutUnzoomed(int width)
{
    // Zooming changes the labels' fonts. They are restored before measuring, otherwise the wrapped
    // height below would belong to the last zoom.
    m_lblCharacterName->setFont(designedFont(kTitleSize, true));
    m_lblDescription->setFont(designedFont(kDescriptionSize, false));
    BaseView::setFrame(m_picCharacter, QRectF(4, 4, 56, 56));
    BaseView::setFrame(m_lblCharacterName, QRectF(kTextLeft, 4, width - kTextLeft - 4, 20));
    const float textWidth = CardGeometry::imageCardDescriptionWidth(width);
    const float text = textHeight(m_lblDescription, textWidth);
    BaseView::setFrame(m_lblDescription, QRectF(kTextLeft, 24, textWidth, text));
    // The board checks come first, so cards in lists never ask for tracking entries.
    const bool tracking = m_kind == Kind::BoardEntity && board() && hasTrackingEntries();
    const int height = CardGeometry::imageCardHeight(text, tracking,
                                                     !m_lblDescription->text().isEmpty());
    m_cmdHasTracking->setVisible(tracking);
    const QRectF button = BaseView::frame(m_cmdHasTracking);
    // Sits 2 points above the bottom edge: in a card 80 high, a button 16 high goes to 80 - 16 - 2
    // = 62. The height must be known first.
    BaseView::setFrame(m_cmdHasTracking, QRectF(button.x(), height - button.height() - 2,
                                                button.width(), button.height()));
    BaseView::setFrame(m_cmdEdit, QRectF(width - 26, 4, 22, 22));
    if (m_typeIndicatorColor.isValid()) {
        view()->addHorizontalIndicatorLineAtWidthColor(0, 4, m_typeIndicatorColor);
        // Remembered so that unbind knows there is a stripe to hide.
        m_decorated = true;
    }
    // Fitted again because the label has just taken a new width; a title set before this layout
    // was fitted to the old one.
    if (m_kind != Kind::Story)
        setFittedTitle(m_lblCharacterName, m_lblCharacterName->text(), m_cmdEdit);
    return height;
}

// The title is refitted because the zoomed font need not fit the zoomed width exactly.
void CharacterViewController::zoomed()
{
    refitTitleFont(m_lblCharacterName);
    // The type stripe takes the top 4 points of a character's or
    // relationship's board card.
    const QRectF edit = BaseView::frame(m_cmdEdit);
    // The button keeps its zoomed place across and its zoomed size, but its top is fixed at every
    // zoom: 4, or 6 under a stripe, which leaves 2 points below it.
    BaseView::setFrame(m_cmdEdit,
                       QRectF(edit.x(), isStripedBoardCard() ? 6 : 4, edit.width(), edit.height()));
}

CharacterViewController::WidthRule CharacterViewController::widthRule() const
{
    return m_kind == Kind::BoardEntity || m_kind == Kind::Story ? WidthRule::KeepZoomedSize
                                                                : WidthRule::ScaleByListRatio;
}

// A board card follows its board's zoom and not the list's. One without a board falls back to the
// base class.
float CharacterViewController::zoomFactor() const
{
    if (m_kind == Kind::Story)
        return 1.0f;                    // a published project is not zoomed
    if (m_kind == Kind::BoardEntity && board())
        return board()->layoutZoom();
    return CardViewController::zoomFactor();
}

// Returns every field a setter may have filled to its empty state. The setters rely on this:
// several return early or leave a label, picture or button untouched, and would otherwise show the
// last record's. A new member that belongs to a binding must be reset here too.
void CharacterViewController::unbind()
{
    m_kind = Kind::None;
    m_entityType = 0;
    m_heldCharacter.release();
    m_heldLocation.release();
    m_heldThing.release();
    m_heldRelationship.release();
    m_heldAttachment.release();
    m_objectUUID.clear();
    m_linkUUID.clear();
    m_linkedUUID.clear();
    setShownBoardEntity(nullptr);
    m_story.reset();
    // Decorations stay once added: a card bound again hides the stripe and
    // the edge lines of a board card this way. A card that added none since
    // it last hid them has nothing to hide.
    if (m_decorated) {
        // Asks the view what it really draws, so only decorations that exist are overwritten with
        // transparent ones of width 0. The left edge stands for all three lines, as they are
        // always added together.
        const DrawPlan::State drawn = view()->drawState(QRectF());
        if (drawn.drawsIndicatorLine)
            view()->addHorizontalIndicatorLineAtWidthColor(0, 0, Qt::transparent);
        if (drawn.drawsLeftEdge) {
            view()->addLeftEdgeVerticalLineWithWidthColor(0, Qt::transparent);
            view()->addRightEdgeVerticalLineWithWidthColor(0, Qt::transparent);
            view()->addBottomHorizontalLineWithWidthColor(0, Qt::transparent);
        }
        m_decorated = false;
    }
    m_typeIndicatorColor = QColor();
    m_lblCharacterName->clear();
    m_lblDescription->clear();
    // Kinds that show no picture depend on this empty image.
    m_picCharacter->setImage(QImage());
    // Each tool tip set is announced to the widget: only a tip shown is taken.
    if (!view()->toolTip().isEmpty())
        view()->setToolTip(QString());
    if (!m_cmdEdit->toolTip().isEmpty())
        m_cmdEdit->setToolTip(QString());
    // Setters show the button again for the kinds that can be edited.
    m_cmdEdit->hide();
    m_cmdHasTracking->hide();
}

// Sends the key of what the user should edit: the link for linked cards, the board entity for
// board cards, the object itself for object cards.
void CharacterViewController::edit()
{
    switch (m_kind) {
    case Kind::BoardEntity:
        emit editWanted(Target::BoardEntity, boardEntity()->uuid(), QString());
        return;
    case Kind::SceneCardLink: {
        // Indexed by entity type less one. There is no scene card link for type 2, so its slot
        // only keeps the positions right and the test below never reaches it; type 3 picks slot 2,
        // SceneCardThing.
        static const Target targets[] = {Target::SceneCardCharacter, Target::SceneCardCharacter,
                                         Target::SceneCardThing, Target::SceneCardRelationship};
        if (m_entityType == 1 || m_entityType == 3 || m_entityType == 4)
            emit editWanted(targets[m_entityType - 1], m_linkUUID, QString());
        return;
    }
    case Kind::Object: {
        static const Target targets[] = {Target::Character, Target::SceneLocation, Target::Thing,
                                         Target::Relationship};
        // The type must be 1 to 4 here, as the index is not checked. The kind becomes Object only
        // after the bound object was found to be of its entity type.
        emit editWanted(targets[m_entityType - 1], shownEntityUUID(), QString());
        return;
    }
    case Kind::EntityAttachment:
        emit editWanted(Target::EntityAttachment, m_linkUUID, QString());
        return;
    case Kind::SetupEntity:
        emit editWanted(Target::SetupEntity, m_linkUUID, QString());
        return;
    case Kind::PayoffEntity:
        emit editWanted(Target::PayoffEntity, m_linkUUID, QString());
        return;
    case Kind::Story:
    case Kind::None:
        return;
    }
}

// Types 1 to 4 give theme kinds 3 to 6; any other type gives 0, which applies no theme.
int CharacterViewController::themeKindOfEntityType(qint64 entityType) const
{
    return entityType >= 1 && entityType <= 4 ? int(entityType) + 2 : 0;
}

// Chooses colours by what is bound: the object's type, the attachment link's own type, or the
// linked object's type. A board card whose object is gone matches no branch and keeps its colours.
void CharacterViewController::themeChanged()
{
    if (m_kind == Kind::None || m_kind == Kind::Story)
        return;
    const auto entityAttachment = m_kind == Kind::EntityAttachment
                                      ? shownLink<EntityAttachment>()
                                      : nullptr;
    if (!m_objectUUID.isEmpty()) {
        // Characters take no border, relationships none on the board.
        const bool border =
            m_entityType != 1 && !(m_entityType == 4 && m_kind == Kind::BoardEntity);
        // So locations (2) and things (3) always have a border, characters (1) never, and
        // relationships (4) only off the board.
        applyThemeKind(themeKindOfEntityType(m_entityType), m_lblCharacterName, border);
    } else if (entityAttachment && context().project) {
        // The link's type as its follower holds it: recoloured, the card
        // takes its colours again.
        const auto type = followedRecord<EntityAttachmentType>(
            entityAttachment->entityAttachmentTypeUUID(), [this] { themeChanged(); });
        // A missing type gives an empty colour text, which reads as white.
        view()->setBackgroundColor(QtColor::fromColorString(type ? type->fillColor() : QString()));
        QPalette palette = m_lblCharacterName->palette();
        // A type without a text colour writes black: white would vanish on the white fill.
        const QString text = type ? type->textColor() : QString();
        palette.setColor(QPalette::WindowText,
                         text.isEmpty() ? QColor(Qt::black) : QtColor::fromColorString(text));
        m_lblCharacterName->setPalette(palette);
        m_lblDescription->setPalette(palette);
        // Kind 0 leaves the colours just set alone. It must follow the palette, because the border
        // takes the title's text colour.
        applyThemeKind(0, m_lblCharacterName, true);
    } else if (m_kind == Kind::SetupEntity || m_kind == Kind::PayoffEntity) {
        applyThemeKind(themeKindOfEntityType(m_entityType), m_lblCharacterName, true);
    }
    // Comes after the theme is applied, so that the edge lines take the title's new text colour.
    if (isStripedBoardCard()) {
        const QColor lines = m_lblCharacterName->palette().color(QPalette::WindowText);
        m_decorated = true;
        view()->addLeftEdgeVerticalLineWithWidthColor(1, lines);
        view()->addRightEdgeVerticalLineWithWidthColor(1, lines);
        view()->addBottomHorizontalLineWithWidthColor(1, lines);
    }
}

// Reached only through bindObject, so attachment, set-up, pay-off and project cards do not
// register. Registering alone accepts nothing: each drop is still judged by dropTarget.
void CharacterViewController::registerDrops()
{
    view()->registerForDraggedTypes();
    m_picCharacter->registerForDraggedTypes();
}

// A board card takes drops on its picture everywhere and on the rest of the card only on the
// canvas; an object card takes them on its picture alone. The other kinds answer an empty target,
// which refuses the drop.
ObjectCardDrops::Target CharacterViewController::dropTarget(bool picture) const
{
    // The card itself on the canvas only; the picture also in lists.
    const bool takes = m_kind == Kind::BoardEntity ? picture || isOnCanvas()
                                                   : picture && m_kind == Kind::Object;
    if (!takes || m_layoutStyle == 100)
        return {};
    return {m_entityType, shownEntityUUID()};
}

bool CharacterViewController::customImageViewShouldAllowDrop(CustomImageView *)
{
    return dropTarget(true).isValid();
}

std::optional<unsigned> CharacterViewController::customImageViewWantsToRegisterForDraggedTypes(
    CustomImageView *)
{
    return DragPayload::StringType | DragPayload::FileNamesType | DragPayload::ImageType;
}

// This and the next three answers pass true for picture, so the drop is judged by the picture's
// rules even where the card around it would refuse.
std::optional<int> CharacterViewController::customImageViewRequestsIfDroppedStringIsValid(
    CustomImageView *, const QString &string, bool)
{
    return objectDropOperation(DropDecision::Delivery::Kind::ObjectString, string, true);
}

std::optional<int> CharacterViewController::customImageViewRequestsIfDroppedTextStringIsValid(
    CustomImageView *, const QString &text, bool)
{
    return objectDropOperation(DropDecision::Delivery::Kind::TextString, text, true);
}

std::optional<int> CharacterViewController::customImageViewRequestsIfDroppedFileIsValid(
    CustomImageView *picture, const QString &path, bool entering)
{
    // One picture: of the files a drop brings, only the first it took.
    if (!entering && !picture->acceptedFiles().isEmpty() && picture->acceptedFiles().first() != path)
        return ObjectCardDrops::kNone;
    return objectDropOperation(DropDecision::Delivery::Kind::File, path, true);
}

std::optional<int> CharacterViewController::customImageViewRequestsIfTIFFIsValidWithDraggingEntered(
    CustomImageView *, bool)
{
    // The image data is not at hand during the check, so only the kind is judged; the image itself
    // arrives with the drop below.
    return objectDropOperation(DropDecision::Delivery::Kind::Image, QString(), true);
}

void CharacterViewController::customImageViewReceivedDroppedString(CustomImageView *,
                                                                   const QString &string, QPointF)
{
    receiveObjectDrop(DropDecision::Delivery::Kind::ObjectString, string, QImage(), true);
}

void CharacterViewController::customImageViewReceivedDroppedFile(CustomImageView *,
                                                                 const QString &path, QPointF)
{
    receiveObjectDrop(DropDecision::Delivery::Kind::File, path, QImage(), true);
}

void CharacterViewController::customImageViewReceivedDroppedTIFF(CustomImageView *,
                                                                 const QImage &image, QPointF)
{
    receiveObjectDrop(DropDecision::Delivery::Kind::Image, QString(), image, true);
}
