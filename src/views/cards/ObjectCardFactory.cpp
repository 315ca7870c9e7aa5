/*
 * Creates the widget for a card row and estimates its height before any card exists, both by a
 * switch on the row's kind. Kinds without a card here pass through to the wrapped factory, for the
 * widget as for the height. The two switches don't split the kinds alike: set-up/pay-off lists and
 * annotations get their own card, yet take their first height from the wrapped factory. Handlers
 * are read when a row is created, so they have to be set before the rows that need them.
 */
#include "views/cards/ObjectCardFactory.h"

#include "platform/TextDrawing.h"
#include "viewmodels/cards/CardGeometry.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/RelationshipListViewController.h"
#include "views/cards/SetupPayoffListViewController.h"
#include "views/cards/StoryGroupStoryViewController.h"

#include <QFontDatabase>

namespace {

// The height of one line of the system font at a designed size.
float oneLine(qreal pointSize, float width)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(pointSize);
    return TextDrawing::heightInWidthWithFont(QStringLiteral("X"), width, font);
}

} // namespace

// Replaces both handlers at once; an empty one leaves its signal unconnected on later cards. Cards
// already made keep the copy that their connection took.
void ObjectCardFactory::setHandlers(EditHandler edit, AdviceHandler advice)
{
    m_edit = std::move(edit);
    m_advice = std::move(advice);
}

CardRowWidget *ObjectCardFactory::createRow(CardRowKind kind, QWidget *parent)
{
    CardViewController *card = nullptr;
    switch (kind) {
    case CardRowKind::BeatStyle: {
        auto *beat = new BeatViewController(parent);
        // An empty std::function throws when called, so it is never connected. The card itself is
        // the context object, which ends the connection when the card is destroyed.
        if (m_advice)
            QObject::connect(beat, &BeatViewController::adviceWanted, beat, m_advice);
        card = beat;
        break;
    }
    case CardRowKind::Image:
        card = new CharacterViewController(parent);
        break;
    case CardRowKind::RelationshipList:
        card = new RelationshipListViewController(parent);
        break;
    case CardRowKind::StoryGroupStory:
        card = new StoryGroupStoryViewController(parent);
        break;
    case CardRowKind::SetupPayoffList:
        card = new SetupPayoffListViewController(parent);
        break;
    case CardRowKind::Annotation:
        card = new EntityNoteViewController(parent);
        break;
    case CardRowKind::Divider:
    case CardRowKind::BoardObject:
    case CardRowKind::ColorCode:
        break;
    }
    // Rows from the wrapped factory return here, before the edit connection: they don't get the
    // edit handler.
    if (!card)
        return m_others.createRow(kind, parent);
    if (m_edit)
        QObject::connect(card, &CardViewController::editWanted, card, m_edit);
    return card;
}

qreal ObjectCardFactory::rowHeight(CardRowKind kind, int variant, qreal width, qreal zoom) const
{
    // The cases below scale by this adjusted zoom, while the wrapped factory gets the caller's own
    // zoom and untruncated width.
    const float z = CardGeometry::effectiveZoom(zoom);
    const int w = int(width);
    switch (kind) {
    case CardRowKind::BeatStyle:
        return CardGeometry::beatCardHeight(
                   oneLine(BeatViewController::kTextSize, CardGeometry::beatCardTextWidth(w)),
                   false)
               * z * z;
    // With z at 1.5, a height of 100 becomes 225 here, but 150 in the cases that multiply by z
    // once.
    case CardRowKind::Image:
        return CardGeometry::imageCardHeight(0, false, false) * z * z;
    case CardRowKind::RelationshipList:
        return CardGeometry::relationshipListLayout(
                   float(RelationshipListViewController::kTitleTop
                         + RelationshipListViewController::kTitleHeight),
                   float(RelationshipListViewController::kPictureFrame.bottom()), 0, {})
                   .height
               * z;
    case CardRowKind::StoryGroupStory:
        return CardGeometry::storyCardHeight(
                   oneLine(StoryGroupStoryViewController::kSubtitleSize,
                           CardGeometry::storyCardSubtitleWidth(w)))
               * z;
    case CardRowKind::SetupPayoffList:     // lays itself out to its labels
    case CardRowKind::ColorCode:
    case CardRowKind::Divider:
    case CardRowKind::BoardObject:
    case CardRowKind::Annotation:          // as tall as its text; the plain card's height until measured
        break;
    }
    return m_others.rowHeight(kind, variant, width, zoom);
}
