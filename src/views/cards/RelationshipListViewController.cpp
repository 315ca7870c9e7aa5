/*
 * Fills a list card from one relationship and stacks its title, description and member labels
 * beside and below the picture. Binding cleans the card, registers its observers, reads the
 * members from the held rows and creates their labels; a layout pass then measures and places
 * those labels for a width. Each member label carries a role, from which binding and layout choose
 * the same font. Unbinding drops the members and labels, so each bind builds them afresh.
 */
#include "views/cards/RelationshipListViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "core/EntityType.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "viewmodels/cards/CardTexts.h"
#include "viewmodels/cards/EntityNames.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

constexpr qreal kTitleSize = 12;
constexpr qreal kDescriptionSize = 11;
constexpr qreal kTypeSize = 10;
constexpr qreal kMemberDescriptionSize = 10;
constexpr qreal kLabelLeft = 8;

// Given to each member label when it is created and read back through labelRole, so that layout
// can choose the label's font again without the member.
enum Role { MemberType = 0, MemberName = 1, MemberDescription = 2 };

} // namespace

RelationshipListViewController::RelationshipListViewController(QWidget *parent)
    : CardViewController(parent, QSizeF(300, 80))
{
    m_picRelationship = new CustomImageView(view());
    m_picRelationship->setObjectName(QStringLiteral("picRelationship"));
    BaseView::setFrame(m_picRelationship, kPictureFrame);
    m_lblTitle = addLabel(QStringLiteral("lblTitle"), designedFont(kTitleSize, true), false);
    m_lblDescription = addLabel(QStringLiteral("lblDescription"),
                                designedFont(kDescriptionSize, false), true);
    // This label stays hidden and shows no text of its own: it supplies the font of the member
    // type labels.
    m_lblRelationshipType = addLabel(QStringLiteral("lblRelationshipType"),
                                     designedFont(kTypeSize, true), false);
    m_lblRelationshipType->hide();
    m_cmdEdit = addButton(QStringLiteral("cmdEdit"), QStringLiteral("✎"), QRectF(274, 4, 22, 22));
    m_cmdEdit->show();
    connect(m_cmdEdit, &QAbstractButton::clicked, this, [this] { edit(); });
}

RelationshipListViewController::~RelationshipListViewController() = default;

bool RelationshipListViewController::bindRow(const CardListRow &row)
{
    auto relationship = std::dynamic_pointer_cast<Relationship>(row.record);
    // A row with no record, or with a record of another type, is refused here before anything is
    // cleaned, so the card keeps what it showed.
    if (!relationship)
        return false;
    setRelationship(std::move(relationship));
    return true;
}

void RelationshipListViewController::setRelationship(std::shared_ptr<Relationship> relationship)
{
    // Cleaning comes before the new relationship is stored, since unbind resets m_relationship
    // along with the old members and labels.
    cleanHouse();
    m_relationship = std::move(relationship);
    Story *project = context().project;
    // With no relationship or no project the card stays empty, and no observer is registered.
    if (!m_relationship || !project)
        return;
    if (context().showToolTips) {
        view()->setToolTip(localizedString(QStringLiteral("TTENTITYRELATIONSHIP")));
        m_cmdEdit->setToolTip(localizedString(QStringLiteral("TTEDITRELATIONSHIP")));
    }
    // The relationship's row and its members reach the card through its
    // list, which binds the row again; the card follows its picture alone.
    // It draws the rows and the picture its follower holds.
    observeTheme();
    const QString uuid = m_relationship->uuid();
    // The uuid is captured by value, so a call names the relationship it was registered for;
    // primaryImageChangedForEntity compares it with the one bound now.
    observers().observePrimaryImage(context().session, entityCode(EntityType::Relationship), uuid,
                                    [this, uuid] { primaryImageChangedForEntity(uuid); });
    // The texts come from what holdShown answers, while m_relationship goes on supplying the uuid.
    const auto shown = holdShown(m_relationship);
    m_lblTitle->setText(shown->title());
    m_lblDescription->setText(shown->description());
    showPrimaryImage();

    // The members as the follower holds them, each with its type and the
    // object it names. They are held from the first ask: the full view's
    // relationships tab that lists the card reads its list again, and binds
    // the card again, on every change of a member, a member type or a
    // member's object (FullViewFollower).
    for (const QString &key : heldRowsNaming<RelationshipMember>(RelationshipMember::RelationshipUUIDColumn, uuid)) {
        // A key without a held record is skipped, so shownMemberCount can be lower than the number
        // of keys.
        if (auto member = heldRecord<RelationshipMember>(key))
            m_members.push_back(std::move(member));
    }
    // Sorted before the groups are built, because the labels are created, and later stacked, in
    // the order of the groups.
    MasterOrdering::sortBySortOrder(m_members);
    std::vector<CardGeometry::LabelGroup> groups;
    for (const std::shared_ptr<RelationshipMember> &member : m_members) {
        const auto type = heldRecord<RelationshipMemberType>(member->relationshipMemberTypeUUID());
        // Members name characters, scene locations and things only.
        const qint64 named = member->entityType();
        // Any other entity type, such as 0 or 4, gives an empty name without a lookup, just as a
        // missing member type gives an empty title.
        const QString name = named >= 1 && named <= 3 ? heldEntityName(named, member->entityUUID()) : QString();
        groups.push_back({{{type ? type->title() : QString(), MemberType}, {name, MemberName}},
                          {member->description(), MemberDescription}});
    }
    // The fonts chosen here must match those in layOutUnzoomed, which sets them again by role on
    // each layout.
    m_relationshipControls = addNumberedLabels(
        CardGeometry::numberedLabels(groups), [this](int role) {
            if (role == MemberType)
                return m_lblRelationshipType->font();
            if (role == MemberName)
                return m_lblDescription->font();
            return designedFont(kMemberDescriptionSize, false);
        });
    themeChanged();
}

void RelationshipListViewController::setPrimaryImage()
{
    // The follower has to read first: showPrimaryImage draws only what it already holds.
    // primaryImageChangedForEntity skips this step and shows the held data as it is.
    observers().follower()->readPicturesAgain();
    showPrimaryImage();
}

void RelationshipListViewController::showPrimaryImage()
{
    if (!m_relationship || !context().project)
        return;
    showPicture(m_picRelationship,
                observers().follower()->primaryPictureData(m_relationship->uuid()),
                CardTexts::relationshipListStockPicture());
}

void RelationshipListViewController::primaryImageChangedForEntity(const QString &entityUUID)
{
    if (m_relationship && entityUUID == m_relationship->uuid())
        showPrimaryImage();
}

// Lays the card out at 100 % for width and answers the height it needs. Fonts are set back to
// their designed sizes first, as the heights are measured with them and a zoom may have left other
// sizes behind.
int RelationshipListViewController::layOutUnzoomed(int width)
{
    m_lblTitle->setFont(designedFont(kTitleSize, true));
    m_lblDescription->setFont(designedFont(kDescriptionSize, false));
    m_lblRelationshipType->setFont(designedFont(kTypeSize, true));
    // Member labels borrow the fonts of the type and description labels, so those two must be
    // reset before this loop.
    for (QLabel *label : m_relationshipControls) {
        const int role = labelRole(label);
        label->setFont(role == MemberType   ? m_lblRelationshipType->font()
                       : role == MemberName ? m_lblDescription->font()
                                            : designedFont(kMemberDescriptionSize, false));
    }
    // At width 300 the button lands at x 274, where the constructor put it. The title's frame then
    // runs from 56 to 296, past the button's left edge, and setFittedTitle is given the button as
    // well as the text.
    BaseView::setFrame(m_cmdEdit, QRectF(width - 26, 4, 22, 22));
    BaseView::setFrame(m_picRelationship, kPictureFrame);
    BaseView::setFrame(m_lblTitle, QRectF(56, kTitleTop, width - 60, kTitleHeight));
    BaseView::setFrame(m_lblRelationshipType, QRectF(kLabelLeft, 56, width - 12, 16));
    setFittedTitle(m_lblTitle, m_lblTitle->text(), m_cmdEdit);
    m_lblRelationshipType->hide();

    // Read back after the title is fitted, so that stacking starts from the frames as they stand;
    // the picture ends at 4 + 48 = 52.
    const QRectF title = BaseView::frame(m_lblTitle);
    const QRectF picture = BaseView::frame(m_picRelationship);
    const float labelWidth = CardGeometry::relationshipLabelWidth(width);
    std::vector<float> heights;
    // One height per label, in the order of m_relationshipControls; placeLabels takes the same
    // list with the resulting layout, so the two must stay in step.
    for (const QLabel *label : m_relationshipControls)
        heights.push_back(textHeight(label, labelWidth));
    const CardGeometry::StackedLayout layout = CardGeometry::relationshipListLayout(
        float(title.y() + title.height()), float(picture.y() + picture.height()),
        textHeight(m_lblDescription, CardGeometry::relationshipDescriptionWidth(width)), heights);
    BaseView::setFrame(m_lblDescription,
                       QRectF(title.x(), layout.descriptionTop,
                              CardGeometry::relationshipDescriptionWidth(width),
                              layout.descriptionHeight));
    placeLabels(m_relationshipControls, layout, kLabelLeft, labelWidth);
    return layout.height;
}

void RelationshipListViewController::zoomed()
{
    refitTitleFont(m_lblTitle);
    const QRectF edit = BaseView::frame(m_cmdEdit);
    // Only the top is put back to 4 unzoomed pixels; the button keeps its zoomed x, width and
    // height.
    BaseView::setFrame(m_cmdEdit, QRectF(edit.x(), 4, edit.width(), edit.height()));
}

void RelationshipListViewController::unbind()
{
    m_members.clear();
    removeLabels(m_relationshipControls);
    m_relationship.reset();
    m_lblTitle->clear();
    m_lblDescription->clear();
    m_picRelationship->setImage(QImage());
    view()->setToolTip(QString());
    m_cmdEdit->setToolTip(QString());
}

void RelationshipListViewController::edit()
{
    // The button stays in place on an unbound card, where a press does nothing.
    if (m_relationship)
        emit editWanted(Target::Relationship, m_relationship->uuid(), QString());
}

void RelationshipListViewController::themeChanged()
{
    applyThemeKind(6, m_lblTitle, false);
}
