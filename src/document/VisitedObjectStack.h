#pragma once

#include "records/project/ProjectSettings.h"

#include <QString>

#include <optional>
#include <vector>

class Story;

// The objects the writer has shown in the full object view, per story, as one
// text: entries oldest first, each "^", the full-view type, "|" and the UUID.
// The same object is never stored twice in a row. The text is capped: past
// kMaximumEntries the oldest entries are dropped, so the setting cannot grow
// without bound.
namespace VisitedObjectStack {

inline constexpr int kMaximumEntries = 100;
inline const QString kSettingKey = ProjectSettings::QMKFullObjectViewStack;

struct Entry {
    int objectType = 0;         // 1 beat ... 9 sequence
    QString objectUUID;
    bool operator==(const Entry &) const = default;
};

// Every entry of a stack text, oldest first.
std::vector<Entry> entries(const QString &stack);
// The newest entry of a stack text; none for the empty text.
std::optional<Entry> last(const QString &stack);
// The text with the entry appended, unless it equals the newest.
QString pushed(const QString &stack, int objectType, const QString &objectUUID);
// The text without its newest entry; a text without "^" is kept as it is.
QString popped(const QString &stack);

// The same on the story setting of story (read and written through project,
// without undo text and without change log). The writes answer whether the
// setting was saved.
std::optional<Entry> lastItem(Story &project, Story &story);
std::vector<Entry> items(Story &project, Story &story);
bool addEntity(Story &project, Story &story, int objectType, const QString &objectUUID);
bool removeLastItem(Story &project, Story &story);

} // namespace VisitedObjectStack
