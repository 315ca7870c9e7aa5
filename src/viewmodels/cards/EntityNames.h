#pragma once

#include <QString>

class Story;

// The name a card shows for a story-world entity named by its type and key:
// a character's name (without its number), a scene location's, thing's or
// relationship's title. Empty for any other type, for an empty key and for a
// row that cannot be read.
namespace EntityNames {

QString nameOfEntity(Story &story, qint64 entityType, const QString &entityUUID);

} // namespace EntityNames
