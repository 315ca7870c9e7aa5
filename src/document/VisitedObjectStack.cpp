/*
 * Keeps a story's visited objects as one text and edits that text. The functions entries, last,
 * pushed and popped work on the text alone; items, lastItem, addEntity and removeLastItem read it
 * from the story's setting, run it through them and, for the two writes, store a changed result.
 * The text "^1|a^4|b" reads as type 1 with UUID a, then type 4 with UUID b.
 */
#include "VisitedObjectStack.h"

#include "core/Story.h"
#include "records/project/Setting.h"

namespace VisitedObjectStack {

namespace {

// One entry's text: the type, "|" and the UUID. A text without a "|" after
// its first character names nothing: type 0, no UUID. The type is read from
// its leading digits (with a sign), 0 when there are none.
Entry entryOfText(const QString &info)
{
    const qsizetype bar = info.indexOf(QLatin1Char('|'));
    if (bar <= 0)
        return Entry{0, QString()};
    const QString type = info.left(bar).trimmed();
    qsizetype digits = type.startsWith(QLatin1Char('-')) || type.startsWith(QLatin1Char('+')) ? 1 : 0;
    while (digits < type.size() && type[digits].isDigit())
        ++digits;
    return Entry{type.left(digits).toInt(), info.mid(bar + 1)};
}

} // namespace

std::vector<Entry> entries(const QString &stack)
{
    std::vector<Entry> found;
    for (const QString &info : stack.split(QLatin1Char('^'), Qt::SkipEmptyParts))
        found.push_back(entryOfText(info));
    return found;
}

std::optional<Entry> last(const QString &stack)
{
    if (stack.isEmpty())
        return std::nullopt;
    // Without a caret lastIndexOf gives -1, and adding 1 makes mid take the whole text as one
    // entry.
    return entryOfText(stack.mid(stack.lastIndexOf(QLatin1Char('^')) + 1));
}

QString pushed(const QString &stack, int objectType, const QString &objectUUID)
{
    // An empty stack has no last entry, which equals no Entry value, so a first push goes through.
    if (last(stack) == Entry{objectType, objectUUID})
        return stack;
    QString text = stack + QStringLiteral("^%1|%2").arg(objectType).arg(objectUUID);
    // Past the cap the oldest entries go, whole.
    qsizetype entries = text.count(QLatin1Char('^'));
    // With 101 carets after a push the loop runs once: the search starts at 1, past the leading
    // caret, finds the second entry's caret, and the text is cut there, leaving 100 entries.
    qsizetype cut = 0;
    while (entries > kMaximumEntries) {
        cut = text.indexOf(QLatin1Char('^'), cut + 1);
        --entries;
    }
    return cut > 0 ? text.mid(cut) : text;
}

QString popped(const QString &stack)
{
    const qsizetype caret = stack.lastIndexOf(QLatin1Char('^'));
    // A single entry "^1|a" has its caret at 0 and leaves the empty text.
    return caret < 0 ? stack : stack.left(caret);
}

namespace {

QString storedStack(Story &project, Story &story)
{
    const std::shared_ptr<Setting> setting =
        Setting::getSettingForStoryUUID(project, kSettingKey, story.storyUUID());
    return setting ? setting->settingValue() : QString();
}

bool store(Story &project, Story &story, const QString &text)
{
    ChangeContext none;
    return Setting::saveSettingValueForSettingKeyStoryUUID(project, text, kSettingKey,
                                                           story.storyUUID(), none, false);
}

} // namespace

std::vector<Entry> items(Story &project, Story &story)
{
    return entries(storedStack(project, story));
}

std::optional<Entry> lastItem(Story &project, Story &story)
{
    return last(storedStack(project, story));
}

bool addEntity(Story &project, Story &story, int objectType, const QString &objectUUID)
{
    const QString before = storedStack(project, story);
    const QString after = pushed(before, objectType, objectUUID);
    // An unchanged text counts as success without a write.
    return after == before || store(project, story, after);
}

bool removeLastItem(Story &project, Story &story)
{
    const QString before = storedStack(project, story);
    const QString after = popped(before);
    return after == before || store(project, story, after);
}

} // namespace VisitedObjectStack
