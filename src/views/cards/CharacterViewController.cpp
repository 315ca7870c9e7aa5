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
constexpr int kTextLeft = 68;

// The tool tips of the object cards and of their board cards, by entity type.
struct ObjectToolTips {
    const char *card;
    const char *edit;
    const char *boardCard;
};
const ObjectToolTips kObjectToolTips[] = {
    {"TTCHARACTERCARD", "TTEDITCHARACTER", "TTEDITBOARDENTITYCHARACTER"},
    {"TTLOCATIONCARD", "TTEDITLOCATION", "TTEDITBOARDENTITYLOCATION"},
    {"TTTHINGCARD", "TTEDITTHING", "TTEDITBOARDENTITYTHING"},
    {"TTRELATIONSHIPCARD", "TTEDITRELATIONSHIP", "TTEDITBOARDENTITYRELATIONSHIP"},
};

const ObjectToolTips &toolTipsOf(qint64 entityType)
{
    return kObjectToolTips[std::size_t(std::clamp<qint64>(entityType, 1, 4) - 1)];
}

// Drags over the picture are the picture's: what it refuses does not fall
// through to the card around it.
class PictureDrags final : public QObject
{
public:
    PictureDrags(QWidget *card, const QWidget *picture) : QObject(card), m_picture(picture)
    {
        card->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto *drag = static_cast<QDropEvent *>(event);
        if (!m_picture->acceptDrops() || !m_picture->geometry().contains(drag->position().toPoint()))
            return false;
        drag->ignore();
        return true;
    }

private:
    const QWidget *m_picture;
};

} // namespace

CharacterViewController::CharacterViewController(QWidget *parent, int layoutStyle)
    : CardViewController(parent, QSizeF(300, 65)), m_layoutStyle(layoutStyle)
{
    m_picCharacter = new CustomImageView(view());
    m_picCharacter->setObjectName(QStringLiteral("picCharacter"));
    BaseView::setFrame(m_picCharacter, QRectF(4, 4, 56, 56));
    m_picCharacter->attachTrackingArea();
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

void CharacterViewController::setCharacter(std::shared_ptr<Character> character)
{
    cleanHouse();
    m_character = std::move(character);
    bindObject(Kind::Object, 1);
}

void CharacterViewController::setSceneLocation(std::shared_ptr<SceneLocation> location)
{
    cleanHouse();
    m_sceneLocation = std::move(location);
    bindObject(Kind::Object, 2);
}

void CharacterViewController::setThing(std::shared_ptr<Thing> thing)
{
    cleanHouse();
    m_thing = std::move(thing);
    bindObject(Kind::Object, 3);
}

void CharacterViewController::setRelationship(std::shared_ptr<Relationship> relationship)
{
    cleanHouse();
    m_relationship = std::move(relationship);
    bindObject(Kind::Object, 4);
}

void CharacterViewController::showObjectAsIs(qint64 entityType,
                                             const std::shared_ptr<BaseDatabaseObject> &object,
                                             std::optional<bool> hasPicture)
{
    cleanHouse();
    switch (entityType) {
    case 1: m_character = std::dynamic_pointer_cast<Character>(object); break;
    case 2: m_sceneLocation = std::dynamic_pointer_cast<SceneLocation>(object); break;
    case 3: m_thing = std::dynamic_pointer_cast<Thing>(object); break;
    case 4: m_relationship = std::dynamic_pointer_cast<Relationship>(object); break;
    default: return;
    }
    bindObject(Kind::Object, entityType, {false, hasPicture});
}

QString CharacterViewController::shownEntityUUID() const
{
    if (m_character)
        return m_character->uuid();
    if (m_sceneLocation)
        return m_sceneLocation->uuid();
    if (m_thing)
        return m_thing->uuid();
    if (m_relationship)
        return m_relationship->uuid();
    return QString();
}

QString CharacterViewController::objectDescription() const
{
    if (m_character)
        return m_character->description();
    if (m_sceneLocation)
        return m_sceneLocation->description();
    if (m_thing)
        return m_thing->description();
    if (m_relationship)
        return m_relationship->description();
    return QString();
}

void CharacterViewController::bindObject(Kind kind, qint64 entityType)
{
    bindObject(kind, entityType, Showing());
}

void CharacterViewController::bindObject(Kind kind, qint64 entityType, const Showing &showing)
{
    const QString uuid = shownEntityUUID();
    if (uuid.isEmpty() && kind != Kind::BoardEntity)
        return;                         // nothing to show
    m_kind = kind;
    m_entityType = uuid.isEmpty() ? 0 : entityType;
    if (showing.follows)
        observeTheme();
    if (kind == Kind::Object) {
        const ObjectToolTips &tips = toolTipsOf(entityType);
        setToolTips(QString::fromLatin1(tips.card), QString::fromLatin1(tips.edit));
        if (m_layoutStyle != 100)
            m_cmdEdit->show();
    }
    if (showing.follows) {
        // Renames and new descriptions of this object, and nothing else.
        observers().observeFieldChanges(context().session, uuid, [this] {
            showObjectTitle();
            if (m_kind == Kind::Object)
                m_lblDescription->setText(objectDescription());
            if (m_kind == Kind::BoardEntity)
                readTypeIndicatorColor();
            configureForWidth(int(originalSize().width()));
        });
        observePictures(entityType, uuid);
    }
    showObjectTitle(showing.follows);
    if (kind == Kind::Object)
        m_lblDescription->setText(objectDescription());
    showPrimaryImage(showing.hasPicture);
    themeChanged();
    registerDrops();
}

void CharacterViewController::showObjectTitle(bool fitted)
{
    QString title;
    if (m_character)                    // a scene card's link shows the name alone
        title = m_kind == Kind::SceneCardLink
                    ? m_character->characterName()
                    : CardTexts::characterTitle(m_character->characterNumber(),
                                                m_character->characterName());
    else if (m_sceneLocation)
        title = m_sceneLocation->title();
    else if (m_thing)
        title = m_thing->title();
    else if (m_relationship)
        title = m_relationship->title();
    if (fitted)
        setFittedTitle(m_lblCharacterName, title, m_cmdEdit);
    else
        m_lblCharacterName->setText(title);
}

void CharacterViewController::setEntityAttachment(std::shared_ptr<EntityAttachment> link)
{
    cleanHouse();
    m_entityAttachment = std::move(link);
    if (!m_entityAttachment || !context().project)
        return;
    m_kind = Kind::EntityAttachment;
    observeTheme();
    setToolTips(QStringLiteral("TTENITYTATTACHMENT"), QStringLiteral("TTEDITENTITYATTACHMENT"));
    m_heldAttachment =
        records<Attachment>(*context().project).retainForUUID(m_entityAttachment->attachmentUUID());
    m_attachmentShown = m_heldAttachment.shared();
    setFittedTitle(m_lblCharacterName, m_attachmentShown ? m_attachmentShown->title() : QString(),
                   m_cmdEdit);
    m_lblDescription->setText(m_entityAttachment->description());
    if (m_attachmentShown) {
        const qint64 objectType = m_attachmentShown->objectType();
        if (objectType >= 1 && objectType <= 3)
            showPicture(m_picCharacter, m_attachmentShown->getThumbnail(), QString());
    }
    m_cmdEdit->show();
    themeChanged();
}

void CharacterViewController::setSetupEntity(std::shared_ptr<SetupEntity> link)
{
    cleanHouse();
    m_setupEntity = std::move(link);
    if (!m_setupEntity)
        return;
    m_kind = Kind::SetupEntity;
    setToolTips(QStringLiteral("TTEDITSETUPENTITYDOUBLECLICK"), QStringLiteral("TTEDITSETUPENTITY"));
    showLinkedObject(m_setupEntity->entityUUID(), m_setupEntity->entityType());
    m_lblDescription->setText(m_setupEntity->description());
}

void CharacterViewController::setPayoffEntity(std::shared_ptr<PayoffEntity> link)
{
    cleanHouse();
    m_payoffEntity = std::move(link);
    if (!m_payoffEntity)
        return;
    m_kind = Kind::PayoffEntity;
    setToolTips(QStringLiteral("TTEDITPAYOFFENTITYDOUBLECLICK"),
                QStringLiteral("TTEDITPAYOFFENTITY"));
    showLinkedObject(m_payoffEntity->entityUUID(), m_payoffEntity->entityType());
    m_lblDescription->setText(m_payoffEntity->description());
}

void CharacterViewController::showLinkedObject(const QString &entityUUID, qint64 entityType)
{
    observeTheme();
    m_entityType = entityType;
    observePictures(entityType, entityUUID);
    // The linked object's renames, whoever wrote them.
    observers().observeFieldChanges(context().session, entityUUID, [this, entityUUID, entityType] {
        if (context().project)
            setFittedTitle(m_lblCharacterName, EntityNames::nameOfEntity(*context().project, entityType, entityUUID),
                           m_cmdEdit);
    });
    if (entityUUID.isEmpty())
        m_lblCharacterName->setText(localizedString(QStringLiteral("NOTSELECTED")));
    else
        setImageForEntityUUIDOfType(entityUUID, entityType);
    m_cmdEdit->show();
    themeChanged();
}

void CharacterViewController::observePictures(qint64 entityType, const QString &entityUUID)
{
    observers().observePrimaryImage(context().session, entityType, entityUUID,
                                    [this, entityUUID] { primaryImageChangedForEntity(entityUUID); });
    observers().observeAttachmentDeletions(context().session, [this] { attachmentDeleted(); });
}

void CharacterViewController::setCanEdit(bool canEdit)
{
    if (!canEdit)
        m_cmdEdit->hide();
}

void CharacterViewController::setImageForEntityUUIDOfType(const QString &entityUUID,
                                                          qint64 entityType)
{
    Story *project = context().project;
    if (!project || entityType < 1 || entityType > 4)
        return;
    setFittedTitle(m_lblCharacterName,
                   EntityNames::nameOfEntity(*project, entityType, entityUUID), m_cmdEdit);
    showPicture(m_picCharacter,
                Attachment::getPrimaryImageForEntityUUIDOfEntityType(*project, entityUUID,
                                                                    entityType),
                CardTexts::linkedStockPictureForEntityType(entityType));
}

void CharacterViewController::setSceneCardCharacter(std::shared_ptr<SceneCardCharacter> link)
{
    cleanHouse();
    m_sceneCardCharacter = std::move(link);
    if (m_sceneCardCharacter)
        bindSceneCardLink(m_heldCharacter, m_character, m_sceneCardCharacter->characterUUID(), 1,
                          QStringLiteral("TTEDITSCENECARDCHARACTER"),
                          m_sceneCardCharacter->description());
}

void CharacterViewController::setSceneCardThing(std::shared_ptr<SceneCardThing> link)
{
    cleanHouse();
    m_sceneCardThing = std::move(link);
    if (m_sceneCardThing)
        bindSceneCardLink(m_heldThing, m_thing, m_sceneCardThing->thingUUID(), 3,
                          QStringLiteral("TTEDITSCENECARDTHING"), m_sceneCardThing->description());
}

void CharacterViewController::setSceneCardRelationship(std::shared_ptr<SceneCardRelationship> link)
{
    cleanHouse();
    m_sceneCardRelationship = std::move(link);
    if (m_sceneCardRelationship)
        bindSceneCardLink(m_heldRelationship, m_relationship,
                          m_sceneCardRelationship->relationshipUUID(), 4,
                          QStringLiteral("EDITSCENECARDRELATIONSHIP"),
                          m_sceneCardRelationship->description());
}

template <class T>
void CharacterViewController::bindSceneCardLink(Retained<T> &held, std::shared_ptr<T> &shown,
                                                const QString &uuid, qint64 entityType,
                                                const QString &editToolTip,
                                                const QString &description)
{
    if (!context().project)
        return;
    held = records<T>(*context().project).retainForUUID(uuid);
    shown = held.shared();
    setToolTips(QString(), editToolTip);
    m_cmdEdit->show();
    bindObject(Kind::SceneCardLink, entityType);
    m_lblDescription->setText(description);
}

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
    switch (type) {
    case 1:
        m_heldCharacter = records<Character>(*project).retainForUUID(uuid);
        m_character = m_heldCharacter.shared();
        break;
    case 2:
        m_heldLocation = records<SceneLocation>(*project).retainForUUID(uuid);
        m_sceneLocation = m_heldLocation.shared();
        break;
    case 3:
        m_heldThing = records<Thing>(*project).retainForUUID(uuid);
        m_thing = m_heldThing.shared();
        break;
    case 4:
        m_heldRelationship = records<Relationship>(*project).retainForUUID(uuid);
        m_relationship = m_heldRelationship.shared();
        break;
    default:
        break;
    }
    if (canEdit()) {
        const QString key = QString::fromLatin1(toolTipsOf(type).boardCard);
        setToolTips(key, key);
    }
    m_cmdEdit->setVisible(canEdit());
    readTypeIndicatorColor();
    bindObject(Kind::BoardEntity, type);
    m_lblDescription->setText(boardEntity()->description());
    if (shownEntityUUID().isEmpty())
        showPicture(m_picCharacter, std::nullopt, QString());
}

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
    if (!image.isEmpty())
        showPicture(m_picCharacter, std::nullopt, image);
}

void CharacterViewController::readTypeIndicatorColor()
{
    m_typeIndicatorColor = QColor();
    Story *project = context().project;
    if (!project)
        return;
    // A type record that is missing reads as the empty colour text: white.
    if (m_character && m_kind != Kind::SceneCardLink) {
        const auto type =
            records<CharacterType>(*project).getForUUID(m_character->characterTypeUUID());
        m_typeIndicatorColor = QtColor::fromColorString(type ? type->indicatorColor() : QString());
    } else if (m_relationship && m_kind != Kind::SceneCardLink) {
        const auto type =
            records<RelationshipType>(*project).getForUUID(m_relationship->relationshipTypeUUID());
        m_typeIndicatorColor = QtColor::fromColorString(type ? type->indicatorColor() : QString());
    }
}

void CharacterViewController::setToolTips(const QString &viewKey, const QString &editKey)
{
    if (!context().showToolTips)
        return;
    if (!viewKey.isEmpty())
        view()->setToolTip(localizedString(viewKey));
    if (!editKey.isEmpty())
        m_cmdEdit->setToolTip(localizedString(editKey));
}

void CharacterViewController::setPrimaryImage()
{
    showPrimaryImage(std::nullopt);
}

void CharacterViewController::showPrimaryImage(std::optional<bool> hasPicture)
{
    const QString uuid = shownEntityUUID();
    if (uuid.isEmpty() || !context().project) {
        showPicture(m_picCharacter, std::nullopt, QString());
        return;
    }
    const qint64 type = m_character ? 1 : m_sceneLocation ? 2 : m_thing ? 3 : 4;
    // Known to have none: the stock picture, as a lookup finding none shows.
    const bool lookUp = hasPicture.value_or(true);
    showPicture(m_picCharacter,
                lookUp ? Attachment::getPrimaryImageForEntityUUIDOfEntityType(*context().project,
                                                                             uuid, type)
                       : std::nullopt,
                CardTexts::stockPictureForEntityType(type));
}

void CharacterViewController::primaryImageChangedForEntity(const QString &entityUUID)
{
    if (entityUUID.isEmpty())
        return;
    if (m_setupEntity && m_setupEntity->entityUUID() == entityUUID)
        setImageForEntityUUIDOfType(entityUUID, m_setupEntity->entityType());
    else if (m_payoffEntity && m_payoffEntity->entityUUID() == entityUUID)
        setImageForEntityUUIDOfType(entityUUID, m_payoffEntity->entityType());
    else if (shownEntityUUID() == entityUUID)
        setPrimaryImage();
}

void CharacterViewController::attachmentDeleted()
{
    if (m_setupEntity && !m_setupEntity->entityUUID().isEmpty())
        setImageForEntityUUIDOfType(m_setupEntity->entityUUID(), m_setupEntity->entityType());
    else if (m_payoffEntity && !m_payoffEntity->entityUUID().isEmpty())
        setImageForEntityUUIDOfType(m_payoffEntity->entityUUID(), m_payoffEntity->entityType());
    else if (!shownEntityUUID().isEmpty())
        setPrimaryImage();
}

bool CharacterViewController::isStripedBoardCard() const
{
    return m_kind == Kind::BoardEntity && (m_character || m_relationship);
}

int CharacterViewController::layOutUnzoomed(int width)
{
    m_lblCharacterName->setFont(designedFont(kTitleSize, true));
    m_lblDescription->setFont(designedFont(kDescriptionSize, false));
    BaseView::setFrame(m_picCharacter, QRectF(4, 4, 56, 56));
    BaseView::setFrame(m_lblCharacterName, QRectF(kTextLeft, 4, width - kTextLeft - 4, 20));
    const float textWidth = CardGeometry::imageCardDescriptionWidth(width);
    const float text = textHeight(m_lblDescription, textWidth);
    BaseView::setFrame(m_lblDescription, QRectF(kTextLeft, 24, textWidth, text));
    const bool tracking = m_kind == Kind::BoardEntity && board() && context().project
                          && EntityTracking::anyTrackingItemsForEntityUUID(*context().project,
                                                                           boardEntity()->uuid());
    const int height = CardGeometry::imageCardHeight(text, tracking,
                                                     !m_lblDescription->text().isEmpty());
    m_cmdHasTracking->setVisible(tracking);
    const QRectF button = BaseView::frame(m_cmdHasTracking);
    BaseView::setFrame(m_cmdHasTracking, QRectF(button.x(), height - button.height() - 2,
                                                button.width(), button.height()));
    BaseView::setFrame(m_cmdEdit, QRectF(width - 26, 4, 22, 22));
    if (m_typeIndicatorColor.isValid()) {
        view()->addHorizontalIndicatorLineAtWidthColor(0, 4, m_typeIndicatorColor);
        m_decorated = true;
    }
    if (m_kind != Kind::Story)
        setFittedTitle(m_lblCharacterName, m_lblCharacterName->text(), m_cmdEdit);
    return height;
}

void CharacterViewController::zoomed()
{
    refitTitleFont(m_lblCharacterName);
    // The type stripe takes the top 4 points of a character's or
    // relationship's board card.
    const QRectF edit = BaseView::frame(m_cmdEdit);
    BaseView::setFrame(m_cmdEdit,
                       QRectF(edit.x(), isStripedBoardCard() ? 6 : 4, edit.width(), edit.height()));
}

CharacterViewController::WidthRule CharacterViewController::widthRule() const
{
    return m_kind == Kind::BoardEntity || m_kind == Kind::Story ? WidthRule::KeepZoomedSize
                                                                : WidthRule::ScaleByListRatio;
}

float CharacterViewController::zoomFactor() const
{
    if (m_kind == Kind::Story)
        return 1.0f;                    // a published project is not zoomed
    if (m_kind == Kind::BoardEntity && board())
        return board()->layoutZoom();
    return CardViewController::zoomFactor();
}

void CharacterViewController::unbind()
{
    m_kind = Kind::None;
    m_entityType = 0;
    m_heldCharacter.release();
    m_heldLocation.release();
    m_heldThing.release();
    m_heldRelationship.release();
    m_heldAttachment.release();
    m_character.reset();
    m_sceneLocation.reset();
    m_thing.reset();
    m_relationship.reset();
    m_attachmentShown.reset();
    m_entityAttachment.reset();
    m_setupEntity.reset();
    m_payoffEntity.reset();
    m_sceneCardCharacter.reset();
    m_sceneCardThing.reset();
    m_sceneCardRelationship.reset();
    setShownBoardEntity(nullptr);
    m_story.reset();
    // Decorations stay once added: a card bound again hides the stripe and
    // the edge lines of a board card this way. A card that added none since
    // it last hid them has nothing to hide.
    if (m_decorated) {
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
    m_picCharacter->setImage(QImage());
    // Each tool tip set is announced to the widget: only a tip shown is taken.
    if (!view()->toolTip().isEmpty())
        view()->setToolTip(QString());
    if (!m_cmdEdit->toolTip().isEmpty())
        m_cmdEdit->setToolTip(QString());
    m_cmdEdit->hide();
    m_cmdHasTracking->hide();
}

void CharacterViewController::edit()
{
    switch (m_kind) {
    case Kind::BoardEntity:
        emit editWanted(Target::BoardEntity, boardEntity()->uuid(), QString());
        return;
    case Kind::SceneCardLink:
        if (m_sceneCardCharacter)
            emit editWanted(Target::SceneCardCharacter, m_sceneCardCharacter->uuid(), QString());
        else if (m_sceneCardThing)
            emit editWanted(Target::SceneCardThing, m_sceneCardThing->uuid(), QString());
        else if (m_sceneCardRelationship)
            emit editWanted(Target::SceneCardRelationship, m_sceneCardRelationship->uuid(),
                            QString());
        return;
    case Kind::Object: {
        static const Target targets[] = {Target::Character, Target::SceneLocation, Target::Thing,
                                         Target::Relationship};
        emit editWanted(targets[m_entityType - 1], shownEntityUUID(), QString());
        return;
    }
    case Kind::EntityAttachment:
        emit editWanted(Target::EntityAttachment, m_entityAttachment->uuid(), QString());
        return;
    case Kind::SetupEntity:
        emit editWanted(Target::SetupEntity, m_setupEntity->uuid(), QString());
        return;
    case Kind::PayoffEntity:
        emit editWanted(Target::PayoffEntity, m_payoffEntity->uuid(), QString());
        return;
    case Kind::Story:
    case Kind::None:
        return;
    }
}

int CharacterViewController::themeKindOfEntityType(qint64 entityType) const
{
    return entityType >= 1 && entityType <= 4 ? int(entityType) + 2 : 0;
}

void CharacterViewController::themeChanged()
{
    if (m_kind == Kind::None || m_kind == Kind::Story)
        return;
    if (m_character) {
        applyThemeKind(3, m_lblCharacterName, false);
    } else if (m_sceneLocation) {
        applyThemeKind(4, m_lblCharacterName, true);
    } else if (m_thing) {
        applyThemeKind(5, m_lblCharacterName, true);
    } else if (m_relationship) {
        applyThemeKind(6, m_lblCharacterName, m_kind != Kind::BoardEntity);
    } else if (m_entityAttachment && context().project) {
        const auto type = records<EntityAttachmentType>(*context().project)
                              .getForUUID(m_entityAttachment->entityAttachmentTypeUUID());
        view()->setBackgroundColor(QtColor::fromColorString(type ? type->fillColor() : QString()));
        QPalette palette = m_lblCharacterName->palette();
        // A type without a text colour writes black: white would vanish on the white fill.
        const QString text = type ? type->textColor() : QString();
        palette.setColor(QPalette::WindowText,
                         text.isEmpty() ? QColor(Qt::black) : QtColor::fromColorString(text));
        m_lblCharacterName->setPalette(palette);
        m_lblDescription->setPalette(palette);
        applyThemeKind(0, m_lblCharacterName, true);
    } else if (m_setupEntity || m_payoffEntity) {
        applyThemeKind(themeKindOfEntityType(m_entityType), m_lblCharacterName, true);
    }
    if (isStripedBoardCard()) {
        const QColor lines = m_lblCharacterName->palette().color(QPalette::WindowText);
        m_decorated = true;
        view()->addLeftEdgeVerticalLineWithWidthColor(1, lines);
        view()->addRightEdgeVerticalLineWithWidthColor(1, lines);
        view()->addBottomHorizontalLineWithWidthColor(1, lines);
    }
}

void CharacterViewController::registerDrops()
{
    view()->registerForDraggedTypes();
    m_picCharacter->registerForDraggedTypes();
}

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
