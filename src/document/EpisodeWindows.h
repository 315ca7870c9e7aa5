#pragma once

#include <QPointer>
#include <QString>

#include <vector>

class Document;

// The episode windows a project window opened: a second window on one member
// story of a story group each, sharing the project window's project object
// and connection; at most one per member story.
class EpisodeWindows final
{
public:
    explicit EpisodeWindows(Document &project);

    // The member story's window, brought to the front when it is open.
    // nullptr when the project is a novel by chapter, the window is itself an
    // episode window, or the story is not one of the project's live members.
    Document *open(const QString &memberStoryUUID);
    std::vector<Document *> windows() const;
    // An episode window is closing.
    void closing(Document *episode);
    // Tears every episode's views down and closes its window.
    void closeAll();

private:
    Document &m_project;
    std::vector<QPointer<Document>> m_windows;
};
