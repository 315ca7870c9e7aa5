#pragma once

#include "SmallMasterFile.h"

#include "projectfile/ProjectFile.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"

#include <memory>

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

// A project made by the creation code from a small master file, opened, with
// its session and one bare window.
struct SessionProject {
    SmallMasterFile master;
    std::unique_ptr<ProjectFile> file;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<BareWindow> state;
    std::unique_ptr<WindowEffects> window;

    SessionProject();
    ~SessionProject();
    Story &story() const { return file->story(); }
    QString path() const { return file->path(); }
};
