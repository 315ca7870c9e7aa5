#pragma once

#include <QSet>
#include <QString>

#include <optional>

class Story;
struct MatchedChanges;

// Which objects a change may have given another picture, widget-free: the
// one rule of the followers of primary images (PictureFollower).
namespace PictureChanges {

// The keys of the objects whose links of pictures the changes wrote, or
// whose linked attachments they wrote (deleted, restored or changed); none
// (std::nullopt) when a written link, or the links of a written attachment,
// cannot be read: then any object's picture may have changed.
std::optional<QSet<QString>> objectsTouched(Story &project, const MatchedChanges &changes);

} // namespace PictureChanges
