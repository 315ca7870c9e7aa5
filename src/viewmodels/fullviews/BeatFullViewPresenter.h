#pragma once

#include "core/RecordAccessor.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/project/Logline.h"
#include "session/ComparableFollower.h"
#include "viewmodels/common/EditStep.h"

#include <QObject>
#include <QString>

#include <memory>

class MasterData;
class ProjectSession;
struct MatchedChanges;
class Story;

// The widget-free part of the full view of one beat: the beat's description,
// the story's current logline and the reminders of the beat's section, each
// stored as one undo step, and the copy of the reminders into the master
// file's section, which is not undone.
//
// The beat, its section and the current logline are held with one count
// each while bound.
//
// It is the view's follower of the beat, its section and the loglines: it
// follows them the same way for every change (an edit in any window, an undo
// or redo, a partner's batch), reads what the change touched and tells the
// view. Following the view's own edit reads the value it stored.
class BeatFullViewPresenter final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    // masterData may be null: then no reminders reach the master file.
    // Reads the story's current logline.
    BeatFullViewPresenter(ProjectSession &session, Story &shownStory, MasterData *masterData,
                          QObject *parent = nullptr);
    ~BeatFullViewPresenter() override;

    // Binds the beat (the empty UUID binds none) with its section. False
    // when no live beat has the UUID.
    bool bind(const QString &uuid);
    bool isBound() const { return bool(m_beat); }
    QString boundUUID() const { return m_beat ? m_beat->uuid() : QString(); }
    // Whether the beat's section was found among its beat sheet's sections.
    // A beat without one shows no title and takes no reminders.
    bool hasSection() const { return bool(m_section); }
    BeatSheetSection *section() const { return m_section ? &*m_section : nullptr; }

    // "TITLE (12)" for a section of one page, "TITLE (12-25)" for a range.
    QString titleText() const;
    bool isMultiPage() const;
    // "%1 - Beat Sheet - %2" with the story's title and titleText().
    QString windowTitle() const;
    // The description's placeholder key by the section's sort order (1 to
    // 15), "" for any other; and the advice identifier "IBBEAT<order>".
    static QString placeholderKey(qint64 sortOrder);
    static QString adviceIdentifier(qint64 sortOrder);

    QString description() const { return m_beat ? m_beat->description() : QString(); }
    QString reminders() const { return m_section ? m_section->userDescription() : QString(); }
    bool hasLogline() const { return bool(m_logline); }
    QString logline() const { return m_logline ? m_logline->logline() : QString(); }

    // Stores the description as one step ("BEATCHANGED"). With the project's
    // StorySettings::QMKSyncBeatSceneCardsFlag on the beat's first scene card takes the
    // same description in the same step.
    EditOutcome commitDescription(const QString &text);
    // Stores the current logline's text ("CURRENTLOGLINECHANGED"); refused
    // without a current logline.
    EditOutcome commitLogline(const QString &text);
    // Stores the section's reminders ("BEATREMINDERSUPDATE"); refused without
    // a section. Changed: the view then asks whether to copy them to the
    // master file.
    EditOutcome commitReminders(const QString &text);

    enum class MasterCopy { Copied, NoMasterSection, Failed };
    // Copies the section's reminders into the master section of the same
    // UUID, without undo.
    MasterCopy copyRemindersToMaster();

    // The beat's description was written.
    Q_SIGNAL void descriptionChanged();
    // The beat's section was written: its title or its reminders may show otherwise.
    Q_SIGNAL void sectionChanged();
    // The story's current logline was read again.
    Q_SIGNAL void loglineChanged();

    // The beat's key, title, description and reminders and the current logline.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    // Reads the story's current logline again; "" text when it has none.
    void reloadLogline();
    void follow(const MatchedChanges &changes);

    ProjectSession &m_session;
    Story &m_shown;
    std::shared_ptr<Story> m_heldStory;     // the shown story, when built on another session
    MasterData *m_master;
    Retained<Beat> m_beat;
    Retained<BeatSheetSection> m_section;
    // The section's pages scaled to the beat sheet's page count when bound.
    BeatSheet::PageRange m_pages;
    Retained<Logline> m_logline;
};
