/*
 * Holds a copy of the story's title and genre identifier beside retained genre and logline
 * records, and refreshes them when the session reports changed rows. Edits change the record in
 * memory, save it inside one undo step and leave the signals to the subscription callback, so the
 * pane's own edit and an edit from elsewhere arrive by the same path. After cleanHouse() the
 * callback does nothing.
 */
#include "viewmodels/beats/TitleLogline.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "undo/CachedRecords.h"

TitleLogline::TitleLogline(ProjectSession &session, Story &shown, QObject *parent)
    : StoryFollower(session, shown, parent)
{
    // The first values are read directly and without a signal; later ones come through the
    // subscription below.
    readStory();
    reload();
    session.subscribe(Follower::TitlePane, this, {Story::kTableNumber, Genre::kTableNumber, Logline::kTableNumber},
                      [this](const MatchedChanges &changes) {
                          // A change reported after cleanHouse() would otherwise fill the released
                          // lists again.
                          if (!m_following)
                              return;
                          const bool genres = changes.any([](const RecordChangeRow &row) {
                              return row.table == Genre::kTableNumber;
                          });
                          const bool story = changes.any([this](const RecordChangeRow &row) {
                              return row.table == Story::kTableNumber
                                     && row.key == m_shown.storyUUID();
                          });
                          // Any logline row counts, whichever story it belongs to, because the
                          // current logline is looked up afresh by story.
                          const bool logline = changes.any([](const RecordChangeRow &row) {
                              return row.table == Logline::kTableNumber;
                          });
                          // reload() reads the logline as well, so a batch touching both tables
                          // needs just the one call.
                          if (genres)
                              reload();
                          else if (logline)
                              reloadLogline();
                          // All reading comes before the signals, so a slot that asks for the
                          // title or the genres gets the new values.
                          if (story)
                              readStory();
                          if (genres || story)
                              emit storedValuesChanged();
                          if (logline)
                              emit loglineChanged();
                      });
}

TitleLogline::~TitleLogline()
{
    cleanHouse();
}

bool TitleLogline::reload()
{
    m_genres.release();
    // A failed read is reported to the caller, but the list is still sorted and the logline still
    // read.
    const bool read = records<Genre>(m_session.project()).retainAll(m_genres);
    MasterOrdering::sortByTitle(m_genres);
    reloadLogline();
    return read;
}

void TitleLogline::readStory()
{
    m_title = m_shown.title();
    m_genreUUID = m_shown.genreUUID();
}

void TitleLogline::reloadLogline()
{
    m_logline.release();
    m_logline = Logline::retainCurrentLoglineForStoryUUID(m_session.project(), m_shown.storyUUID());
}

void TitleLogline::cleanHouse()
{
    m_following = false;
    m_genres.release();
    m_logline.release();
}

QString TitleLogline::title() const
{
    return m_title;
}

QStringList TitleLogline::genreTitles() const
{
    QStringList titles;
    for (const std::shared_ptr<Genre> &genre : m_genres)
        titles << genre->title();
    return titles;
}

int TitleLogline::genreIndex() const
{
    int index = 0;
    for (const std::shared_ptr<Genre> &genre : m_genres) {
        // Compares with the identifier last read by readStory(). With three genres and the second
        // one matching, the answer is 1.
        if (genre->genreUUID() == m_genreUUID)
            return index;
        ++index;
    }
    return -1;
}

QString TitleLogline::logline() const
{
    // The result is empty both without a logline and for an empty one; hasLogline() tells them
    // apart.
    return m_logline ? m_logline->logline() : QString();
}

TitleLogline::Outcome TitleLogline::changeTitle(const QString &title)
{
    // Turned away before a step is opened, so no undo entry arises.
    if (title.isEmpty())
        return Outcome::Refused;
    const Outcome outcome =
        editAsOneStep(m_session, QStringLiteral("Change Project Title"), [&](UndoableEdit &edit) {
            // The title is set in memory before the save, which is why a failure has to be undone
            // by the reload below.
            m_shown.setTitle(title);
            return m_shown.save(edit.context());
        });
    // The story set in memory holds what the file has again.
    if (outcome == Outcome::Failed) {
        // The order matters: readStory() copies from the story in memory, so it has to follow the
        // reload.
        CachedRecords::reload(m_session.project(), Story::kTableNumber, m_shown.storyUUID());
        readStory();
    }
    return outcome;
}

TitleLogline::Outcome TitleLogline::changeLogline(const QString &text)
{
    if (!m_logline)
        return Outcome::Unchanged;
    const Outcome outcome =
        editAsOneStep(m_session, QStringLiteral("Change Logline"), [&](UndoableEdit &edit) {
            m_logline->setLogline(text);
            return m_logline->save(edit.context());
        });
    if (outcome == Outcome::Failed)     // the logline holds what the file has again
        CachedRecords::reload(m_session.project(), Logline::kTableNumber, m_logline->uuid());
    return outcome;
}

TitleLogline::Outcome TitleLogline::chooseGenre(int index)
{
    if (index < 0 || index >= int(m_genres.size()))
        return Outcome::Refused;
    // Held as a local copy, so the value stored does not depend on the genre list while the step
    // runs.
    const QString genreUUID = m_genres[std::size_t(index)]->genreUUID();
    return editAsOneStep(m_session, QStringLiteral("CHANGEGENRE"), [&](UndoableEdit &edit) {
        m_shown.setGenreUUID(genreUUID);
        return m_shown.save(edit.context());
    });
}

QStringList TitleLogline::snapshot() const
{
    // Four lines, for example "title Dawn", "genres Comedy|Drama", "genre 1" and "no logline".
    return {QStringLiteral("title ") + title(), QStringLiteral("genres ") + genreTitles().join(u'|'),
            QStringLiteral("genre %1").arg(genreIndex()),
            hasLogline() ? QStringLiteral("logline ") + logline() : QStringLiteral("no logline")};
}

std::unique_ptr<QObject> TitleLogline::buildOn(ProjectSession &session) const
{
    // The story is found by its identifier in the given session, and the new follower is bound to
    // that Story, not to m_shown.
    return HeldFollower::ofStory(session, m_shown.storyUUID(), [&session](Story &shown) {
        return std::make_unique<TitleLogline>(session, shown);
    });
}
