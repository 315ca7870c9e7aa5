#pragma once

#include "core/WindowKinds.h"
#include "viewmodels/fullviews/SliderCards.h"
#include "views/cards/CardViewController.h"

#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;
class Story;
struct CardRowContext;

// What the cards of a full view's slider show besides their titles: a picture
// (the object's primary image, else the kind's own picture), the theme colours
// of the kinds without a type of their own, and the read-only card of the
// object that stands above a slider card while the mouse is over it.
namespace FullViewSliderLook {

// The kind's own picture (SliderCards), as the scene window's slider shows it.
inline QImage kindPicture(FullViewKind kind)
{
    return SliderCards::kindPicture(kind);
}
// The picture a card shows for an object's primary image bytes.
inline QImage cardPicture(FullViewKind kind, const std::optional<QByteArray> &bytes)
{
    return SliderCards::cardPicture(kind, bytes);
}

// The theme colours a slider card of an untyped kind is painted in (the
// custom-view colours of theme type: 4 location, 5 thing, 7 set-up,
// 8 pay-off, 9 scene, 10 single-page and 11 multi-page beat); invalid colours
// while no theme is installed.
struct Colours {
    QColor fill;
    QColor text;
    QColor line;    // the edge lines': the kind's label colour (themeColours leaves it invalid)
};
Colours themeColours(int themeType);
inline int themeType(FullViewKind kind)
{
    return SliderCards::themeType(kind);
}

// The read-only card of the object, made in parent and laid out at its
// width (350 for beats, set-ups, pay-offs and the story-world kinds; a
// scene card at its own size): nullptr for an object that is not found.
// boardUUID: the board of a scene of a board ("" for a sequence's scenes).
CardViewController *makeHoverCard(FullViewKind kind, const QString &uuid,
                                  const CardRowContext &context, const QString &boardUUID,
                                  QWidget *parent);
// Where a hover card of size stands: its bottom 4 above the item's top,
// centred on the item as far as the parent's width allows.
QRect hoverFrame(const QRect &item, const QSize &card, int parentWidth);

// The hover card of one slider: the card of one object at a time, above its
// slider card, made by make and gone again on hide().
class Hover
{
public:
    using Maker = std::function<CardViewController *(const QString &uuid, QWidget *parent)>;
    Maker make;

    Hover() = default;
    Hover(const Hover &) = delete;
    Hover &operator=(const Hover &) = delete;
    ~Hover() { hide(); }

    // Shows the object's card above item (a rectangle in parent); the card
    // shown already stays when it is the object's.
    void show(const QString &uuid, const QRect &item, QWidget *parent);
    void hide();
    CardViewController *card() const;

private:
    QPointer<CardViewController> m_card;
    QString m_uuid;
};

} // namespace FullViewSliderLook
