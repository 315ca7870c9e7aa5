/*
 * Moves the current flag between a story's loglines, with the writes of a command inside one
 * editAsOneStep call whose lambda returns false as soon as a write fails. Switching and adding
 * both go through clearCurrent first, so the old and the new flag change in the same step.
 * Deletion hands the flag to the first remaining logline by text order, or empties the text when
 * no other is left.
 */
#include "LoglineCommands.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/project/Logline.h"
#include "session/UndoableEdit.h"

#include <QUuid>

namespace LoglineCommands {

namespace {

constexpr qsizetype kEntryLength = 50;

// Clears the flag of the story's current logline; true when there is none.
bool clearCurrent(Story &project, Story &shown, ChangeContext &context, QString *text = nullptr)
{
    Retained<Logline> current = Logline::retainCurrentLoglineForStoryUUID(project, shown.storyUUID());
    if (!current)
        return true;
    // Left untouched when the story has no current logline, so a FromCopy entry then starts empty.
    if (text)
        *text = current->logline();
    current->setCurrentLoglineFlag(0);
    return current->save(context);
}

} // namespace

QString entryTitle(const QString &text)
{
    if (text.isEmpty())
        return localizedString(QStringLiteral("BLANKLOGLINEMESSAGE"));
    // Exactly 50 characters stay whole; 51 are cut to 50 and shown with the dots, 53 in all.
    if (text.size() > kEntryLength)
        return text.left(kEntryLength) + QStringLiteral("...");
    return text;
}

QString textForKind(int kind, const QString &currentText)
{
    switch (kind) {
    case ShortForm: return localizedString(QStringLiteral("SHORTFORMLOGLINE"));
    case LongForm: return localizedString(QStringLiteral("LONGFORMLOGLINE"));
    case FromCopy: return currentText;
    default: return QString();
    }
}

EditOutcome makeCurrent(ProjectSession &session, Story &shown, Logline &chosen)
{
    if (chosen.deletedFlag() != 0 || chosen.storyUUID() != shown.storyUUID())
        return EditOutcome::Refused;
    // A record held by a menu keeps its flag when its row is deleted (an
    // undo, a partner's change): the file tells whether it is still live.
    using C = Logline::Col;
    const std::optional<bool> live =
        RecordQueries::liveRowExists<Logline>(session.project(), {C::Key}, {chosen.loglineUUID()});
    // An empty optional means the query itself failed, which is kept apart from a row that is
    // gone.
    if (!live)
        return EditOutcome::Failed;
    if (!*live)
        return EditOutcome::Refused;
    return editAsOneStep(
        session, QStringLiteral("Change Current Logline"),
        [&](UndoableEdit &edit) {
            // Must come before the new flag is saved: clearCurrent finds its record by the flag
            // and could otherwise pick the chosen one.
            if (!clearCurrent(session.project(), shown, edit.context()))
                return false;
            chosen.setCurrentLoglineFlag(1);
            return chosen.save(edit.context());
        });
}

EditOutcome add(ProjectSession &session, Story &shown, int kind)
{
    Story &project = session.project();
    return editAsOneStep(
        session, QStringLiteral("Add Logline"),
        [&](UndoableEdit &edit) {
            QString currentText;
            if (!clearCurrent(project, shown, edit.context(), &currentText))
                return false;
            auto logline = std::make_shared<Logline>();
            logline->setStoryUUID(shown.storyUUID());
            logline->setLogline(textForKind(kind, currentText));
            logline->setCurrentLoglineFlag(1);
            return logline->insertIntoDatabase(project, true, edit.context());
        });
}

EditOutcome deleteCurrent(ProjectSession &session, Story &shown)
{
    Story &project = session.project();
    Retained<Logline> current = Logline::retainCurrentLoglineForStoryUUID(project, shown.storyUUID());
    RecordList<Logline> others;
    if (!Logline::retainAllLoglinesForStoryUUIDIntoItems(project, shown.storyUUID(), others))
        return EditOutcome::Failed;
    // The list read above includes the current logline. It is taken out by object identity, so
    // both reads have to hand out the same instance for one row.
    others.releaseIf([&](const std::shared_ptr<Logline> &l) { return l.get() == current.get(); });
    others.sort([](const std::shared_ptr<Logline> &a, const std::shared_ptr<Logline> &b) {
        return a->sortLoglinesByLogline(*b) < 0;
    });
    // Past this point others[0] exists whenever there is no current logline, which the first
    // branch of the step relies on.
    if (!current && others.empty())
        return EditOutcome::Unchanged;
    const EditOutcome outcome = editAsOneStep(
        session, QStringLiteral("Delete Current Logline"),
        [&](UndoableEdit &edit) {
            // With none current, nothing is deleted: the first in text order
            // becomes the current one.
            if (!current) {
                others[0]->setCurrentLoglineFlag(1);
                return others[0]->save(edit.context());
            }
            if (others.empty()) {
                // The row keeps its current flag and loses just its text.
                current->setLogline(QString());
                return current->save(edit.context());
            }
            const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
            if (!current->deleteFromDatabaseWithGroupUUID(group, edit.context()))
                return false;
            others[0]->setCurrentLoglineFlag(1);
            return others[0]->save(edit.context());
        });
    // An emptied logline is still live and does not get here.
    if (outcome == EditOutcome::Changed && current && current->deletedFlag() != 0)
        current.release(true);
    return outcome;
}

} // namespace LoglineCommands
