#pragma once

#include <QString>

#include <optional>

class Story;

// The story settings the full views keep (the object last shown, the tab, the
// window frames): view settings, written without undo text, data-sharing text
// or change-log row.
namespace FullViewSettings {

// The value of shownStory's row of key, read through the project object;
// none when the rows could not be read, "" when there is no row.
std::optional<QString> value(Story &project, Story &shownStory, const QString &key);
// Saves the value into shownStory's existing row of key; a value stored
// already is not written again. False when the write failed.
bool store(Story &project, Story &shownStory, const QString &key, const QString &value);

} // namespace FullViewSettings
