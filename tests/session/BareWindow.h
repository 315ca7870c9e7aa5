#pragma once

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/world/Thing.h"
#include "session/WindowEffects.h"

// A window that shows the project and holds nothing of its own: what a replay
// reads of it is empty.
class BareWindow final : public WindowState
{
public:
    explicit BareWindow(Story &story) : m_story(story) {}
    Story &shownStory() override { return m_story; }
    std::vector<VisitedItem> visitedItems() const override { return {}; }
    QString currentBoardUUID() const override { return {}; }
    QStringList loadedBoardUUIDs() const override { return {}; }
    std::optional<int> beatListDisplayType() const override { return std::nullopt; }
    std::optional<QString> selectorBeatSheetUUID() const override { return std::nullopt; }
    std::optional<QString> selectorStoryGroupUUID() const override { return std::nullopt; }
    bool holdingAreaListShown() const override { return false; }

private:
    Story &m_story;
};

// A thing written without undo, as a project holds it before an edit; its
// key, or "" when it could not be written.
inline QString storedThing(Story &story, const QString &title)
{
    Thing thing;
    thing.setTitle(title);
    ChangeContext none;
    return thing.insertIntoDatabase(story, true, none) ? thing.uuid() : QString();
}
