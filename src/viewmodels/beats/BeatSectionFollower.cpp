/*
 * Keeps a BeatSheetSelection in step with the project's record changes. The session hands changes
 * of three tables to the subscribed callback, which filters them through changesSelection(), reads
 * the list again and then tells listeners whether the selected UUID became another one. A single
 * story left without a selection falls back to its first beat sheet, which read() stores through
 * choose().
 */
#include "viewmodels/beats/BeatSectionFollower.h"

#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "session/ProjectSession.h"

BeatSectionFollower::BeatSectionFollower(ProjectSession &session, Story &shown, QObject *parent)
    : StoryFollower(session, shown, parent), m_selection(session, shown)
{
    m_selection.reload();
    session.subscribe(Follower::BeatSection, this,
                      {BeatSheet::kTableNumber, StoryGroup::kTableNumber, Setting::kTableNumber},
                      [this](const MatchedChanges &changes) {
                          if (!changesSelection(changes, m_shown))
                              return;
                          // Taken before read() replaces the selection. The signal goes out after
                          // each matching change, with false when the same record stays selected.
                          const QString before = m_selection.selectedUUID();
                          read();
                          emit selectionChanged(m_selection.selectedUUID() != before);
                      });
}

bool BeatSectionFollower::read()
{
    const bool read = m_selection.reload();
    // On an empty list choose(0) is out of range, so nothing is selected or written.
    if (m_selection.isSingleStory() && !m_selection.hasSelection())
        m_selection.choose(0);
    return read;
}

bool BeatSectionFollower::changesSelection(const MatchedChanges &changes, Story &shown)
{
    if (changes.any([](const RecordChangeRow &row) {
            return row.table == BeatSheet::kTableNumber || row.table == StoryGroup::kTableNumber;
        }))
        return true;
    // The setting is looked up only once some setting row has changed; the rows of other settings
    // are then ruled out by key.
    if (!changes.any([](const RecordChangeRow &row) { return row.table == Setting::kTableNumber; }))
        return false;
    const std::shared_ptr<Setting> remembered = Setting::getSettingForStoryUUID(
        shown, BeatSheetSelection::rememberedKey(shown), shown.storyUUID());
    return remembered && changes.any([&remembered](const RecordChangeRow &row) {
               return row.table == Setting::kTableNumber && row.key == remembered->uuid();
           });
}

QStringList BeatSectionFollower::snapshot() const
{
    return {QStringLiteral("list ") + m_selection.titles().join(u'|'),
            QStringLiteral("selected %1 %2").arg(m_selection.selectedIndex()).arg(m_selection.selectedUUID()),
            QStringLiteral("count %1").arg(m_selection.count()),
            QStringLiteral("description ") + m_selection.description()};
}

std::unique_ptr<QObject> BeatSectionFollower::buildOn(ProjectSession &session) const
{
    return HeldFollower::ofStory(session, m_shown.storyUUID(), [&session](Story &shown) {
        auto follower = std::make_unique<BeatSectionFollower>(session, shown);
        // The constructor only reloads; read() also applies the first-sheet fallback, as the
        // callback does after a change.
        follower->read();
        return follower;
    });
}
