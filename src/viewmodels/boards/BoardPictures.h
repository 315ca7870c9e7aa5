#pragma once

#include <QSet>
#include <QString>

#include <optional>

class Story;

namespace BoardPictures {

// The scenes of the project that have a live primary image, read in one
// query, so that the scene cards of a board look up only the pictures that
// exist. nullopt (logged) when the read fails.
std::optional<QSet<QString>> scenesWithPictures(Story &project);

} // namespace BoardPictures
