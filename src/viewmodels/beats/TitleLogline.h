#pragma once

#include "core/RecordAccessor.h"
#include "records/project/Genre.h"
#include "records/project/Logline.h"
#include "session/ComparableFollower.h"
#include "viewmodels/common/EditStep.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The title and logline pane without its widgets: the title, genre and current
// logline of the story a window shows, and their edits, each one undo step
// on the session ("Change Project Title", "CHANGEGENRE", "Change Logline").
// The genres and the logline are held through the project object's caches.
//
// It follows the story's row, the genres and the loglines the same way for
// every change (an edit in any window, an undo or redo, a partner's batch):
// it reads again what the change touched and tells the pane. Following the
// pane's own edit reads the value it stored. No widgets.
class TitleLogline final : public StoryFollower
{
    Q_OBJECT

public:
    // shown is the story the window shows: the project itself, or a member
    // story. Reads the genres and the current logline.
    TitleLogline(ProjectSession &session, Story &shown, QObject *parent = nullptr);
    ~TitleLogline() override;

    // Gives the genres and the logline back; they are followed no more.
    void cleanHouse();

    // The title, the genres or the story's genre may show otherwise.
    Q_SIGNAL void storedValuesChanged();
    // The current logline may show otherwise.
    Q_SIGNAL void loglineChanged();

    QString title() const;
    QStringList genreTitles() const;
    // The index of the story's genre among genreTitles(); -1 for none.
    int genreIndex() const;
    bool hasLogline() const { return bool(m_logline); }
    QString logline() const;

    using Outcome = EditOutcome;
    // A change the file does not take (Failed) leaves the model with what
    // the file holds. An empty title is refused.
    Outcome changeTitle(const QString &title);
    // The current logline's text, also an empty one; without a current
    // logline nothing is stored (Unchanged).
    Outcome changeLogline(const QString &text);
    // The genre at index of genreTitles().
    Outcome chooseGenre(int index);

    // The title, the genres with the one chosen, and the logline.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    // Reads the project's genres (by title, without regard to case) and the
    // story's current logline again. False when the genres could not be read.
    bool reload();
    // Reads the current logline again (none when the story has none or it
    // could not be read).
    void reloadLogline();
    // Reads the story's title and genre from its row again.
    void readStory();

    RecordList<Genre> m_genres;
    Retained<Logline> m_logline;
    QString m_title;            // as the story's row held them when last read
    QString m_genreUUID;
    bool m_following = true;
};
