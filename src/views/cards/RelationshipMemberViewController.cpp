/*
 * Builds a member card's widgets once, fills them from a row, then places them by hand for a given
 * width. show() stores the member's UUID and texts, passes the row on to showPicture() and tints
 * the card, but moves nothing. configureForWidth() measures the description label's current text,
 * so it has to run after show() whenever the description or the width changes. The two buttons
 * report through signals that carry the stored UUID.
 */
#include "views/cards/RelationshipMemberViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"
#include "platform/TextDrawing.h"
#include "viewmodels/cards/CardTexts.h"
#include "viewmodels/editors/AnnotationGeometry.h"
#include "viewmodels/editors/AttachmentFiles.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

using namespace Geometry;

namespace {

// The picture sets the card's top and bottom margins.
const QRectF kPicture(8, 8, 64, 64);
// Right of the picture plus its margin again: 8 + 64 + 8 = 80.
constexpr qreal kTextX = 80;
constexpr qreal kButton = 20;

} // namespace

RelationshipMemberViewController::RelationshipMemberViewController(QWidget *parent)
    : QObject(nullptr)
{
    m_view = new CustomView(parent);
    m_view->setObjectName(QStringLiteral("RelationshipMemberViewController"));
    // Possible only once the view exists, hence the null parent above. Deleting the view then
    // deletes this object along with the labels and buttons.
    setParent(m_view);
    m_view->setFlipView(true);
    // Read once here, so a later change of the setting leaves an existing card as it is.
    const bool tips = ThemeAppliers::showToolTips();
    if (tips)
        m_view->setToolTip(localizedString(QStringLiteral("TTEDITRELATIONSHIPMEMBERDOUBLECLICK")));
    m_picMember = new QLabel(m_view);
    m_picMember->setObjectName(QStringLiteral("picMember"));
    m_picMember->setAlignment(Qt::AlignCenter);
    m_lblMemberName = new QLabel(m_view);
    m_lblMemberName->setObjectName(QStringLiteral("lblMemberName"));
    QFont bold = m_lblMemberName->font();
    bold.setBold(true);
    m_lblMemberName->setFont(bold);
    m_lblType = new QLabel(m_view);
    m_lblType->setObjectName(QStringLiteral("lblType"));
    m_lblDescription = new QLabel(m_view);
    m_lblDescription->setObjectName(QStringLiteral("lblDescription"));
    m_lblDescription->setWordWrap(true);
    m_lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Mouse events over the labels go to the root view beneath them, so they don't block a double
    // click on the card.
    for (QLabel *label : {m_picMember, m_lblMemberName, m_lblType, m_lblDescription})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cmdAddConflict = new QPushButton(QStringLiteral("+"), m_view);
    m_cmdAddConflict->setObjectName(QStringLiteral("cmdAddConflict"));
    m_cmdEdit = new QPushButton(QStringLiteral("\u270E"), m_view);
    m_cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    if (tips) {
        m_cmdAddConflict->setToolTip(localizedString(QStringLiteral("TTADDCONFLICT")));
        m_cmdEdit->setToolTip(localizedString(QStringLiteral("TTEDITRELATIONSHIPMEMBER")));
    }
    // The UUID is read at the click, not at the connection, so a card shown with another row
    // reports the new member.
    connect(m_cmdAddConflict, &QPushButton::clicked, this,
            [this] { emit addConflictWanted(m_memberUUID); });
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] { emit editWanted(m_memberUUID); });
}

RelationshipMemberViewController::~RelationshipMemberViewController() = default;

void RelationshipMemberViewController::show(const RelationshipMemberList::Row &member)
{
    m_memberUUID = member.uuid;
    m_lblType->setText(member.typeTitle);
    m_lblMemberName->setText(member.title.isEmpty() ? localizedString(QStringLiteral("UNIDENTIFIED"))
                                                    : member.title);
    m_lblDescription->setText(member.description);
    showPicture(member);
    // The theme's colours of the member's kind: characters 3, locations 4, things 5.
    if (member.entityType >= 1 && member.entityType <= 3)
        ThemeAppliers::setThemeColorsForCustomView(m_view, member.entityType + 2);
}

void RelationshipMemberViewController::showPicture(const RelationshipMemberList::Row &member)
{
    // Without an object there is no kind to choose a stock picture by, and a picture left from an
    // earlier row must go.
    if (member.entityUUID.isEmpty()) {
        m_picMember->clear();
        return;
    }
    QImage picture = member.picture ? AttachmentFiles::decodedPicture(*member.picture) : QImage();
    // Null both when the row has no picture and when its bytes can't be decoded.
    if (picture.isNull())
        picture = QImage(CardTexts::picturePath(CardTexts::stockPictureForEntityType(member.entityType)));
    // Fits inside the square without distortion: 200 x 100 becomes 64 x 32, which the label
    // centres.
    m_picMember->setPixmap(QPixmap::fromImage(picture.scaled(
        kPicture.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

int RelationshipMemberViewController::configureForWidth(int width)
{
    const QString text = m_lblDescription->text();
    // Measured at width - 12, the same width its frame gets below; if the two differed, lines
    // would wrap differently from the measured height.
    const int description =
        text.isEmpty()
            ? 0
            : int(std::trunc(TextDrawing::heightInWidthWithFont(text, float(width - 12),
                                                                m_lblDescription->font())));
    const int height =
        AnnotationGeometry::memberCardHeight(kPicture.y(), kPicture.height(), description);
    // Only the size changes; the position stays with whoever placed the card.
    BaseView::setFrame(m_view, QRectF(m_view->x(), m_view->y(), width, height));
    BaseView::setFrame(m_picMember, kPicture);
    // At width 300 this is 48: the texts end at 252, where the add button starts, and the edit
    // button spans 276 to 296.
    const qreal buttons = 2 * kButton + 8;
    BaseView::setFrame(m_lblMemberName, QRectF(kTextX, 10, width - kTextX - buttons, 18));
    BaseView::setFrame(m_lblType, QRectF(kTextX, 32, width - kTextX - buttons, 18));
    BaseView::setFrame(m_cmdAddConflict, QRectF(width - buttons, 8, kButton, kButton));
    BaseView::setFrame(m_cmdEdit, QRectF(width - kButton - 4, 8, kButton, kButton));
    BaseView::setFrame(m_lblDescription,
                       QRectF(6, kPicture.bottom() + kPicture.y(), width - 12, description));
    return height;
}
