#pragma once

#include "core/WindowKinds.h"
#include "viewmodels/cards/PictureFollower.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Story;

// What the cards of a full view's slider show, widget-free: a picture (the
// object's primary image, else the kind's own picture) and the theme type of
// their colours.
namespace SliderCards {

// The entity type of the kind's primary images (1 character, 2 location,
// 3 thing, 4 relationship, 7 scene card); 0 for the kinds that have none.
qint64 pictureEntityType(FullViewKind kind);
// The kind's own picture, shown by a card whose object has no primary image.
QImage kindPicture(FullViewKind kind);

// The picture a card shows for an object's primary image bytes: decoded and
// scaled down to what a card shows; the kind's picture without bytes or for
// bytes that hold no picture.
QImage cardPicture(FullViewKind kind, const std::optional<QByteArray> &bytes);

// A card's picture and what names it: the primary image's attachment UUID
// and the picture's size; "" for the kind's own picture.
struct Picture {
    QString key;
    QImage image;
};
// The objects whose primary images the cards of the objects show, parallel to
// uuids: the scene kinds take board-entity UUIDs and show their scene cards'
// images; the kinds without primary images none (an empty key).
std::vector<PictureFollower::Object> pictured(Story &project, FullViewKind kind,
                                              const QStringList &uuids);
// The pictures of those objects as the follower holds them: each object's
// primary image where it has one, scaled down to what a card shows, else the
// kind's picture.
std::vector<Picture> pictures(const PictureFollower &follower, FullViewKind kind,
                              const std::vector<PictureFollower::Object> &objects);

// The theme type of the kind's cards (4 location, 5 thing, 7 set-up,
// 8 pay-off, 9 scene); 0 for characters and relationships, whose cards take
// their type's colour, and for beats, whose type follows their section
// (beatThemeTypes).
int themeType(FullViewKind kind);
// The theme type of each beat (10 within one page, 11 spanning pages, by its
// section in its beat sheet as the project scales it), parallel to uuids.
std::vector<int> beatThemeTypes(Story &project, const QStringList &uuids);

} // namespace SliderCards
