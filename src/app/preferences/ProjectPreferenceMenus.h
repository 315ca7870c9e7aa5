#pragma once

#include "platform/MenuAnswers.h"
#include "records/project/ProjectSettings.h"

#include <QString>

#include <functional>

class MenuRegistry;
class Story;

// The project preference items of one project window: the project's beat and
// scene-card sync and pop-up editing toggles (story settings of the story the
// window shows) and its writing style (the story row). The menus are shared,
// so the window sets their check marks whenever it becomes key. The changes are
// not undone; a published project's change log gets the settings' changes.
class ProjectPreferenceMenus
{
public:
    // project answers the project object, story the story the window shows
    // (an episode's own story in an episode window); either may answer null
    // while the window holds no project. failed is told of a write the file
    // refused; openList opens the project's list of a list type (the project
    // menu's list items), openStyles the style editor of the project's styles.
    ProjectPreferenceMenus(MenuRegistry &menus, std::function<Story *()> project,
                           std::function<Story *()> story, std::function<void()> failed,
                           std::function<void(int listType)> openList,
                           std::function<void()> openStyles = {});

    const MenuAnswers &answers() const { return m_answers; }

    // The four items' check marks from the story.
    void configureMenus();
    // Toggles the story setting of the item ("1" / "0"); false when nothing was
    // written.
    bool toggleSetting(const FlagSetting &setting);
    // 1 screenplay, 2 manuscript; false when nothing was written.
    bool setWritingStyle(int style);
    // Told after the writing style was stored, for the menus that follow it.
    void setWritingStyleChanged(std::function<void()> changed) { m_styleChanged = std::move(changed); }

private:
    MenuRegistry &m_menus;
    std::function<Story *()> m_project;
    std::function<Story *()> m_story;
    std::function<void()> m_failed;
    std::function<void()> m_styleChanged;
    MenuAnswers m_answers;
};
