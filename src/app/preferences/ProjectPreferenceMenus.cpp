/*
 * Answers the project preference items and keeps their check marks in line with the story's
 * settings. The project and the story are fetched through callbacks at each use, so the object
 * holds no pointer to either between clicks. Changing a setting writes it, reports a failed write
 * through m_failed and then calls configureMenus, which reads the values again and so corrects the
 * mark of a click that was not stored.
 */
#include "ProjectPreferenceMenus.h"

#include "app/MenuRegistry.h"
#include "app/preferences/Preferences.h"
#include "core/Story.h"
#include "records/project/ProjectSettings.h"
#include "core/ChangeContext.h"

#include <QAction>

namespace {

const FlagSetting &kSync = StorySettings::QMKSyncBeatSceneCardsFlag;
const FlagSetting &kPopEdit = StorySettings::QMKPopEditWindowForBoardEntities;

} // namespace

ProjectPreferenceMenus::ProjectPreferenceMenus(MenuRegistry &menus,
                                               std::function<Story *()> project,
                                               std::function<Story *()> story,
                                               std::function<void()> failed,
                                               std::function<void(int listType)> openList,
                                               std::function<void()> openStyles)
    : m_menus(menus), m_project(std::move(project)), m_story(std::move(story)),
      m_failed(std::move(failed))
{
    // Both callbacks must yield an object for an item to be valid. The lambdas capture this, so
    // the object has to stay at its address for as long as m_answers is used.
    const MenuAnswers::Validate withStory = [this] { return m_project() && m_story(); };
    m_answers.add(MenuItem::mnuQMKPPSSyncBeatCards, withStory,
                  [this](QAction *) { toggleSetting(kSync); });
    m_answers.add(MenuItem::mnuQMKPPSPopEditWindowBoardEntities, withStory,
                  [this](QAction *) { toggleSetting(kPopEdit); });
    m_answers.add(MenuItem::mnuQMKPPSWSScreenplay, withStory,
                  [this](QAction *) { setWritingStyle(1); });
    m_answers.add(MenuItem::mnuQMKPPSWSManuscript, withStory,
                  [this](QAction *) { setWritingStyle(2); });
    // The callback is copied into the lambda because the constructor's parameter is gone by the
    // time of a click. It is tested first, as calling an empty std::function throws.
    m_answers.add(MenuItem::mnuQMKPBeatSheetStyles, withStory, [openStyles](QAction *) {
        if (openStyles)
            openStyles();
    });
    for (const MenuRegistry::ItemInfo &info : MenuRegistry::items()) {
        if (info.kind != MenuRegistry::Kind::List
            || !Preferences::isUnder(info.item, MenuItem::mnuQMKProjectPreferences))
            continue;
        const int listType = info.tag;
        m_answers.add(info.item, withStory, [openList, listType](QAction *) {
            if (openList)
                openList(listType);
        });
    }
}

void ProjectPreferenceMenus::configureMenus()
{
    Story *story = m_story();
    if (!story)
        return;
    auto check = [this](MenuItem item, bool on) {
        if (QAction *action = m_menus.action(item))
            action->setChecked(on);
    };
    // A flag that was never stored shows as off.
    check(MenuItem::mnuQMKPPSSyncBeatCards, kSync.read(*story).value_or(false));
    check(MenuItem::mnuQMKPPSPopEditWindowBoardEntities, kPopEdit.read(*story).value_or(false));
    // The two marks exclude each other because both are compared with one number; a style other
    // than 1 or 2 leaves both clear.
    check(MenuItem::mnuQMKPPSWSScreenplay, story->writingStyle() == 1);
    check(MenuItem::mnuQMKPPSWSManuscript, story->writingStyle() == 2);
}

bool ProjectPreferenceMenus::toggleSetting(const FlagSetting &setting)
{
    Story *project = m_project();
    Story *story = m_story();
    if (!project || !story)
        return false;
    bool ok = false;
    const bool on = setting.read(*story, &ok).value_or(false);
    bool written = false;
    // Only a successful read may be inverted: after a failed one the default false would be
    // written back as true over an unknown value. A flag that reads well but has no value does
    // become true. The value is read from the story and written through the project under the
    // story's UUID.
    if (ok) {
        ChangeContext none;
        written = setting.write(*project, story->storyUUID(), !on, none, true);
    }
    if (!written && m_failed)
        m_failed();
    configureMenus();                   // the marks show what is stored
    return written;
}

bool ProjectPreferenceMenus::setWritingStyle(int style)
{
    Story *story = m_story();
    if (!story)
        return false;
    story->setWritingStyle(style);
    ChangeContext none;
    const bool written = story->save(none);
    if (!written && m_failed)
        m_failed();
    configureMenus();
    // The callback runs only for a style that was saved, and after the marks are set, so whoever
    // it informs finds both up to date.
    if (written && m_styleChanged)
        m_styleChanged();
    return written;
}
