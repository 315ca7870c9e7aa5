#pragma once

#include <QString>
#include <QStringList>

class Story;
struct MatchedChanges;

// Whether a change may alter the picture an object shows, widget-free, for
// the followers that show primary images.
namespace PictureChanges {

// Whether the changes wrote a link of pictures of the object (or one that
// cannot be read, which may be its), or an attachment that a live link gives
// to it.
bool mayChangePrimaryImage(Story &project, const MatchedChanges &changes, const QString &entityUUID);
// Whether the changes wrote an attachment (deleted, restored or changed it)
// that a live link gives to one of the objects.
bool mayChangePictureOf(Story &project, const MatchedChanges &changes, const QStringList &entityUUIDs);

} // namespace PictureChanges
