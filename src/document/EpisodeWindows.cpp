/*
 * Opens, lists and closes the windows a project shows for its member stories. open() looks for an
 * existing window before it makes one, and the list holds guarded pointers, so a document deleted
 * elsewhere turns null and is skipped by windows(). A closing episode reports itself through
 * closing(), while closeAll() empties the list itself.
 */
#include "document/EpisodeWindows.h"

#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "records/project/Setting.h"

EpisodeWindows::EpisodeWindows(Document &project) : m_project(project) {}

Document *EpisodeWindows::open(const QString &memberStoryUUID)
{
    Story *project = m_project.currentStory();
    if (!project || m_project.isEpisode() || project->storyFileType() == 4)
        return nullptr;
    // One window per member story: an open one comes forward.
    for (Document *episode : windows()) {
        if (episode->thisStory() && episode->thisStory()->storyUUID() == memberStoryUUID) {
            m_project.controller().bringToFront(episode);
            return episode;
        }
    }
    // The lookup also turns away an unknown UUID, and the test after it turns away the project's
    // own story.
    Retained<Story> member = records<Story>(*project).retainForUUID(memberStoryUUID);
    if (!member || member->storyUUID() == project->storyUUID())
        return nullptr;
    // Compares with the UUID the fetched record reports, not the string passed in, so an open
    // window the first loop did not match is still found.
    for (Document *open : windows()) {
        if (open->thisStory() && open->thisStory()->storyUUID() == member->storyUUID()) {
            if (MainWindowController *window = open->mainWindowController()) {
                window->show();
                window->raise();
                window->activateWindow();
            }
            return open;
        }
    }
    Setting::storyDatabaseVerifySettingsForStory(*project, *member, false);
    Document *episode = m_project.controller().openUntitledDocument();
    // Listed before the story is set, so windows() already includes the new document while it
    // takes its story.
    m_windows.emplace_back(episode);
    episode->setEpisodeStory(std::move(member), &m_project);
    return episode;
}

std::vector<Document *> EpisodeWindows::windows() const
{
    std::vector<Document *> episodes;
    for (const QPointer<Document> &episode : m_windows) {
        if (episode)
            episodes.push_back(episode.data());
    }
    return episodes;
}

void EpisodeWindows::closing(Document *episode)
{
    // Entries whose document has already gone are removed along with the closing one.
    std::erase_if(m_windows, [episode](const QPointer<Document> &open) {
        return !open || open.data() == episode;
    });
}

void EpisodeWindows::closeAll()
{
    // The loop walks a copy and the member list is emptied first, so nothing that happens during
    // closing can disturb the iteration.
    const std::vector<Document *> episodes = windows();
    m_windows.clear();
    for (Document *episode : episodes) {
        // The story is taken away before the window closes, while the project object it shares is
        // still there.
        episode->setEpisodeStory({});
        if (MainWindowController *window = episode->mainWindowController())
            window->closeAfterConfirmation();
    }
}
