/*
 * Shows one conflict as two captioned texts with an edit button, and reports a press on that
 * button with the conflict's uuid. The constructor builds the view and its labels, show fills in
 * the texts, and configureForWidth measures them and sets every frame. As show leaves the frames
 * alone, configureForWidth has to run after it, and again whenever the width changes.
 */
#include "views/cards/RelationshipMemberConflictViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"
#include "platform/TextDrawing.h"
#include "viewmodels/editors/AnnotationGeometry.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kX0 = 6;
constexpr qreal kCaptionY = 6;
constexpr qreal kButton = 20;
// The theme's relationship colours.
constexpr int kRelationshipColours = 6;

// The height of a label's text broken at width: what the text measures, and
// no less than the label itself needs to show it whole.
int textHeight(const QLabel *label, qreal width)
{
    // The measured height loses its fraction here, so 33.8 becomes 33; for a text that is not
    // empty, the label's own answer below can raise it again.
    const int measured = int(std::trunc(TextDrawing::heightInWidthWithFont(label->text(), float(width),
                                                                           label->font())));
    if (label->text().isEmpty())
        return measured;
    // The width is held to at least 1, since a narrow card can leave the text column no width at
    // all.
    return std::max(measured, label->heightForWidth(std::max(1, int(width))));
}

} // namespace

RelationshipMemberConflictViewController::RelationshipMemberConflictViewController(
    QWidget *parent)
    : QObject(nullptr)
{
    m_view = new CustomView(parent);
    m_view->setObjectName(QStringLiteral("RelationshipMemberConflictViewController"));
    // The view exists only from this point, so the controller starts without a parent and becomes
    // the view's child here. Deleting the view deletes the controller with it.
    setParent(m_view);
    m_view->setFlipView(true);
    // Read once: a card already built keeps its tool tips, or its lack of them, when the setting
    // changes.
    const bool tips = ThemeAppliers::showToolTips();
    if (tips)
        m_view->setToolTip(localizedString(QStringLiteral("TTEDITCONFLICTRESOLUTIONDOUBLECLICK")));
    m_lblConflictLabel = new QLabel(localizedString(QStringLiteral("CONFLICT")), m_view);
    m_lblConflictLabel->setObjectName(QStringLiteral("lblConflictLabel"));
    m_lblResolutionLabel = new QLabel(localizedString(QStringLiteral("RESOLUTION")), m_view);
    m_lblResolutionLabel->setObjectName(QStringLiteral("lblResolutionLabel"));
    m_lblConflict = new QLabel(m_view);
    m_lblConflict->setObjectName(QStringLiteral("lblConflict"));
    m_lblResolution = new QLabel(m_view);
    m_lblResolution->setObjectName(QStringLiteral("lblResolution"));
    for (QLabel *label : {m_lblConflictLabel, m_lblResolutionLabel, m_lblConflict, m_lblResolution}) {
        // Mouse events pass through the labels to the view, so a double click on a text reaches
        // the view as one beside it does.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    m_lblConflict->setWordWrap(true);
    m_lblResolution->setWordWrap(true);
    m_cmdEdit = new QPushButton(QStringLiteral("\u270E"), m_view);
    m_cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    if (tips)
        m_cmdEdit->setToolTip(localizedString(QStringLiteral("TTEDITCONFLICTRESOLUTION")));
    // The uuid is read at the press, not when connecting, so a reused card reports the conflict it
    // was last given.
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] { emit editWanted(m_conflictUUID); });
    ThemeAppliers::setThemeColorsForCustomView(m_view, kRelationshipColours);
}

RelationshipMemberConflictViewController::~RelationshipMemberConflictViewController() = default;

void RelationshipMemberConflictViewController::show(const RelationshipMemberList::Row &conflict)
{
    m_conflictUUID = conflict.uuid;
    m_lblConflict->setText(conflict.title);
    m_lblResolution->setText(conflict.description);
}

int RelationshipMemberConflictViewController::configureForWidth(int width)
{
    // The captions take their natural size first, because their widths decide where the text
    // column starts and how wide it is.
    m_lblConflictLabel->adjustSize();
    m_lblResolutionLabel->adjustSize();
    const qreal conflictCaption = m_lblConflictLabel->width();
    const qreal resolutionCaption = m_lblResolutionLabel->width();
    // The edit button takes the right edge; the texts end before it.
    const qreal cardWidth = width - kButton - 4;
    // For a width of 300 the card's text area is 300 - 20 - 4 = 276 wide, which is also the
    // button's left edge.
    const qreal textWidth = AnnotationGeometry::conflictTextWidth(cardWidth, kX0, conflictCaption,
                                                                  resolutionCaption);
    // Each text is at least as high as its caption, so that an empty one
    // still leaves its caption its line.
    const AnnotationGeometry::ConflictCard card = AnnotationGeometry::conflictCard(
        cardWidth, kX0, kCaptionY, conflictCaption, resolutionCaption,
        std::max(textHeight(m_lblConflict, textWidth), m_lblConflictLabel->height()),
        std::max(textHeight(m_lblResolution, textWidth), m_lblResolutionLabel->height()));
    // Cut to whole pixels once, for the view's frame and the answer alike, so the caller stacks
    // cards by the height the view really has.
    const int height = int(card.height);
    // The view keeps its position; only its size is set here.
    BaseView::setFrame(m_view, QRectF(m_view->x(), m_view->y(), width, height));
    BaseView::setFrame(m_lblConflictLabel, QRectF(kX0, kCaptionY, conflictCaption,
                                                  m_lblConflictLabel->height()));
    // The conflict's text ends 4 above the resolution caption: with that caption at 40, its height
    // is 40 - 4 - 6 = 30.
    BaseView::setFrame(m_lblConflict, QRectF(card.textX, kCaptionY, card.textWidth,
                                             card.resolutionCaptionY - 4 - kCaptionY));
    BaseView::setFrame(m_lblResolutionLabel, QRectF(kX0, card.resolutionCaptionY,
                                                    resolutionCaption,
                                                    m_lblResolutionLabel->height()));
    // The resolution's text leaves the top margin of 6 free at the bottom too: in a card 80 high,
    // a text starting at 40 gets 34 and ends at 74.
    BaseView::setFrame(m_lblResolution, QRectF(card.textX, card.resolutionY, card.textWidth,
                                               card.height - kCaptionY - card.resolutionY));
    BaseView::setFrame(m_cmdEdit, QRectF(width - kButton - 4, 4, kButton, kButton));
    return height;
}
