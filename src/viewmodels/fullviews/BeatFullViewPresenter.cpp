/*
 * Serves the full view of one beat: its description, the reminders of its beat sheet section and
 * the story's current logline. bind chooses the beat and finds its section and pages, while the
 * logline is read apart from it and stays when the beat changes. The commit methods write through
 * undo steps, and follow turns the session's record changes into signals for the view. snapshot
 * puts the state into text lines, and buildOn makes a second presenter for the same story and beat
 * on another session.
 */
#include "viewmodels/fullviews/BeatFullViewPresenter.h"

#include "core/Story.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterData.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/cards/CardTexts.h"
#include "viewmodels/cards/SceneBeatText.h"

BeatFullViewPresenter::BeatFullViewPresenter(ProjectSession &session, Story &shownStory,
                                             MasterData *masterData, QObject *parent)
    : QObject(parent), m_session(session), m_shown(shownStory), m_master(masterData)
{
    reloadLogline();
    // The three tables listed are the ones follow tells apart; a further one needs an entry here
    // and a branch there.
    session.subscribe(Follower::BeatView, this,
                      {Beat::kTableNumber, BeatSheetSection::kTableNumber, Logline::kTableNumber},
                      [this](const MatchedChanges &changes) { follow(changes); });
}

BeatFullViewPresenter::~BeatFullViewPresenter() = default;

// Gathers flags over all rows first, so a batch with several matching rows emits each signal once
// at most.
void BeatFullViewPresenter::follow(const MatchedChanges &changes)
{
    const QString beat = boundUUID();
    const QString section = m_section ? m_section->uuid() : QString();
    bool description = false;
    bool sectionWritten = false;
    bool logline = false;
    for (const RecordChangeRow *row : changes.rows) {
        // Any logline row counts, whatever its key, because the change may have made another
        // logline the current one.
        if (row->table == Logline::kTableNumber)
            logline = true;
        else if (row->table == Beat::kTableNumber && !beat.isEmpty() && row->key == beat
                 && row->touches(Beat::DescriptionColumn))
            description = true;
        else if (row->table == BeatSheetSection::kTableNumber && !section.isEmpty()
                 && row->key == section)
            sectionWritten = true;
    }
    if (description)
        emit descriptionChanged();
    if (sectionWritten)
        emit sectionChanged();
    if (!logline)
        return;
    // Read again before the signal, so that its receivers find the new logline.
    reloadLogline();
    emit loglineChanged();
}

// Lets go of the earlier beat, section and pages before reading, so a failed bind leaves the
// presenter unbound. It returns false for an empty key or a beat that cannot be read; a beat
// without a section is still bound and returns true.
bool BeatFullViewPresenter::bind(const QString &uuid)
{
    m_beat.release(false);
    m_section.release(false);
    m_pages = {};
    if (uuid.isEmpty())
        return false;
    Story &project = m_session.project();
    m_beat = records<Beat>(project).retainForUUID(uuid);
    if (!m_beat)
        return false;
    // The section comes from the beat's own beat sheet, whose configuration
    // scales its pages; a beat whose section is not among them shows none.
    const Retained<BeatSheet> sheet = records<BeatSheet>(project).retainForUUID(m_beat->beatSheetUUID());
    if (!sheet || !sheet->configureBeatSheet())
        return true;
    for (const std::shared_ptr<BeatSheetSection> &section : sheet->beatSheetSections()) {
        if (section->uuid() != m_beat->beatSheetSectionUUID())
            continue;
        // Retained on its own account, because the sheet is held only until this function returns.
        m_section = records<BeatSheetSection>(project).retainForUUID(section->uuid());
        m_pages = sheet->adjustedPagesForUUID(section->uuid());
        break;
    }
    return true;
}

QString BeatFullViewPresenter::titleText() const
{
    if (!m_section)
        return QString();
    // A section on one page shows as "Title (12)", one over several as "Title (12-15)". Without a
    // section the text is empty.
    if (!isMultiPage())
        return QStringLiteral("%1 (%2)").arg(m_section->title()).arg(m_pages.start);
    return QStringLiteral("%1 (%2-%3)").arg(m_section->title()).arg(m_pages.start).arg(m_pages.end);
}

bool BeatFullViewPresenter::isMultiPage() const
{
    return m_pages.start != m_pages.end;
}

QString BeatFullViewPresenter::windowTitle() const
{
    // Both places are filled in one pass, so a %2 in the story's title stays as typed.
    return QStringLiteral("%1 - Beat Sheet - %2").arg(m_shown.title(), titleText());
}

QString BeatFullViewPresenter::placeholderKey(qint64 sortOrder)
{
    return CardTexts::beatPlaceholderKey(sortOrder);
}

QString BeatFullViewPresenter::adviceIdentifier(qint64 sortOrder)
{
    return CardTexts::beatAdviceIdentifier(sortOrder);
}

// Also called by follow, so the held record is given back before the current one is taken. There
// may be none, which commitLogline answers with Refused.
void BeatFullViewPresenter::reloadLogline()
{
    m_logline.release(false);
    m_logline = Logline::retainCurrentLoglineForStoryUUID(m_session.project(), m_shown.storyUUID());
}

EditOutcome BeatFullViewPresenter::commitDescription(const QString &text)
{
    if (!m_beat)
        return EditOutcome::Refused;
    return SceneBeatText::changeBeat(m_session, *m_beat, text);
}

EditOutcome BeatFullViewPresenter::commitLogline(const QString &text)
{
    if (!m_logline)
        return EditOutcome::Refused;
    return editAsOneStep(m_session, QStringLiteral("CURRENTLOGLINECHANGED"),
                         [&](UndoableEdit &edit) {
                             // The text is set inside the step, and the result of save tells
                             // editAsOneStep whether the write succeeded.
                             m_logline->setLogline(text);
                             return m_logline->save(edit.context());
                         });
}

EditOutcome BeatFullViewPresenter::commitReminders(const QString &text)
{
    if (!m_section)
        return EditOutcome::Refused;
    // Equal text returns before a step is opened, so leaving the field untouched adds nothing to
    // the undo list.
    if (text == m_section->userDescription())
        return EditOutcome::Unchanged;
    return editAsOneStep(m_session, QStringLiteral("BEATREMINDERSUPDATE"),
                         [&](UndoableEdit &edit) {
                             m_section->setUserDescription(text);
                             return m_section->save(edit.context());
                         });
}

// Copies the reminders held by the section, not text still being typed, so commitReminders has to
// run first for a new text to be included.
BeatFullViewPresenter::MasterCopy BeatFullViewPresenter::copyRemindersToMaster()
{
    if (!m_section || !m_master)
        return MasterCopy::NoMasterSection;
    // A live row only: a section of a style made in the project has no master copy.
    const Retained<MasterBeatSheetSection> master =
        records<MasterBeatSheetSection>(*m_master).retainForUUID(m_section->uuid());
    if (!master)
        return MasterCopy::NoMasterSection;
    master->setUserDescription(m_section->userDescription());
    // A fresh context is used instead of an undo step's, so the project's undo does not cover this
    // write.
    ChangeContext none;
    return master->save(none) ? MasterCopy::Copied : MasterCopy::Failed;
}

QStringList BeatFullViewPresenter::snapshot() const
{
    // Unbound, the result is two lines, "beat none" and the logline's; bound, the title,
    // description and reminders come between them.
    QStringList lines{QStringLiteral("beat ") + (isBound() ? boundUUID() : QStringLiteral("none"))};
    if (isBound())
        lines << QStringLiteral("title ") + titleText()
              << QStringLiteral("description ") + description()
              << QStringLiteral("reminders ") + reminders();
    lines << (hasLogline() ? QStringLiteral("logline ") + logline()
                           : QStringLiteral("no logline"));
    return lines;
}

std::unique_ptr<QObject> BeatFullViewPresenter::buildOn(ProjectSession &session) const
{
    std::shared_ptr<Story> story = ComparableFollower::storyOn(session, m_shown.uuid());
    if (!story)
        return nullptr;
    auto built = std::make_unique<BeatFullViewPresenter>(session, *story, m_master);
    // The new presenter keeps only a reference to the story, so it must also hold the story itself
    // to keep it alive after this function returns.
    built->m_heldStory = std::move(story);
    // An unbound presenter gives an unbound copy; a bound one gives nullptr when the other session
    // cannot read the beat.
    if (isBound() && !built->bind(boundUUID()))
        return nullptr;
    return built;
}
