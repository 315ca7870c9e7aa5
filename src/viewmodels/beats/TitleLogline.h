#pragma once

#include "core/RecordAccessor.h"
#include "records/project/Genre.h"
#include "records/project/Logline.h"
#include "viewmodels/common/EditStep.h"

#include <QString>
#include <QStringList>

class ProjectSession;
class Story;

// The title and logline pane without its widgets: the title, genre and current
// logline of the story a window shows, and their edits, each one undo step
// on the session ("Change Project Title", "CHANGEGENRE", "Change Logline").
// The genres and the logline are held through the project object's caches.
class TitleLogline final
{
public:
    // shown is the story the window shows: the project itself, or a member story.
    TitleLogline(ProjectSession &session, Story &shown);
    ~TitleLogline();
    TitleLogline(const TitleLogline &) = delete;
    TitleLogline &operator=(const TitleLogline &) = delete;

    // Reads the project's genres (by title, without regard to case) and the
    // story's current logline again. False when the genres could not be read.
    bool reload();
    // Reads the current logline again (none when the story has none or it
    // could not be read).
    void reloadLogline();
    // Gives the genres and the logline back.
    void cleanHouse();

    QString title() const;
    QStringList genreTitles() const;
    // The index of the story's genre among genreTitles(); -1 for none.
    int genreIndex() const;
    bool hasLogline() const { return bool(m_logline); }
    QString logline() const;

    using Outcome = EditOutcome;
    // An empty title is refused.
    Outcome changeTitle(const QString &title);
    // The current logline's text, also an empty one; without a current
    // logline nothing is stored (Unchanged).
    Outcome changeLogline(const QString &text);
    // The genre at index of genreTitles().
    Outcome chooseGenre(int index);

private:
    ProjectSession &m_session;
    Story &m_shown;
    RecordList<Genre> m_genres;
    Retained<Logline> m_logline;
};
