/*
 * Edits the two texts of one relationship member conflict and reports what closing or dismissing
 * did. load() has to succeed first: it retains the record that the getters, close() and escape()
 * share, and without it they answer with empty texts, false or an empty outcome. close() writes
 * both texts through RecordSteps, by one of two routes depending on whether the conflict is new,
 * and escape() deletes a new conflict but leaves an existing one alone.
 */
#include "viewmodels/editors/ConflictEditing.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/project/ProjectSettings.h"
#include "records/world/RelationshipMemberConflict.h"
#include "session/ProjectSession.h"
#include "viewmodels/editors/RecordSteps.h"

class ConflictEditing::Held
{
public:
    Retained<RelationshipMemberConflict> conflict;
};

ConflictEditing::ConflictEditing(ProjectSession &session, Story &shown, const QString &uuid,
                                 bool isNew)
    : PopupEditing(session, shown, uuid, isNew, placementKind())
{
}

// Defined here, where Held is complete: the header merely declares it, and the unique_ptr cannot
// destroy an incomplete type.
ConflictEditing::~ConflictEditing() = default;

bool ConflictEditing::load()
{
    auto held = std::make_unique<Held>();
    held->conflict = records<RelationshipMemberConflict>(m_session.project()).retainForUUID(m_uuid);
    if (!held->conflict)
        return false;
    // Taken over after the check, so a load that finds no record leaves m_held as it was.
    m_held = std::move(held);
    return true;
}

QString ConflictEditing::heading() const
{
    return localizedString(m_isNew ? QStringLiteral("ADDRELATIONSHIPMEMBERCONFLICT")
                                   : QStringLiteral("EDITRELATIONSHIPMEMBERCONFLICT"));
}

QString ConflictEditing::conflict() const
{
    return m_held ? m_held->conflict->conflict() : QString();
}

QString ConflictEditing::resolution() const
{
    return m_held ? m_held->conflict->resolution() : QString();
}

bool ConflictEditing::close(const QString &conflict, const QString &resolution, Outcome &outcome)
{
    // Reset before the early return, so the caller cannot read the result of an earlier close.
    outcome = Outcome{};
    if (!m_held)
        return false;
    RelationshipMemberConflict &record = *m_held->conflict;
    record.setConflict(conflict);
    record.setResolution(resolution);
    if (m_isNew) {
        // Adding the conflict is already on the undo stack; its first texts
        // are part of that step.
        const EditOutcome written = RecordSteps::saveFirstFields(
            m_session, QStringLiteral("CHANGEDRELATIONSHIPMEMBERCONFLICT"), record);
        outcome.changed = written == EditOutcome::Changed;
        return written != EditOutcome::Failed;
    }
    const EditOutcome written =
        RecordSteps::save(m_session, QStringLiteral("CHANGEDRELATIONSHIPMEMBERCONFLICT"), record);
    // A save that is neither Changed nor Failed returns true with changed false; the return value
    // alone does not tell that something was written.
    outcome.changed = written == EditOutcome::Changed;
    return written != EditOutcome::Failed;
}

ConflictEditing::Outcome ConflictEditing::escape()
{
    Outcome outcome;
    // The tests run in this order so that the removal is tried for a loaded, new conflict alone.
    // When it fails, deletedUUID stays empty.
    if (m_held && m_isNew
        && RecordSteps::remove(m_session, QStringLiteral("DELETERELATIONSHIPMEMBERCONFLICT"),
                               *m_held->conflict))
        outcome.deletedUUID = m_uuid;
    return outcome;
}

const PopupPlacement::Kind &ConflictEditing::placementKind()
{
    // Built at the first call and kept for the whole run, so the reference given to the base class
    // stays valid.
    static const PopupPlacement::Kind kind{
        ProjectSettings::QMKLastEditRelationshipMemberConflictBoundsPercentages,
        {.1f, .1f, .4f, .4f}, {.1f, .1f, .4f, .4f}, QSizeF(360, 197)};
    return kind;
}
