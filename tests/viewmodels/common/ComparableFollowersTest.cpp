/*
 * Puts a table of followers through one experiment: build a follower on a fresh project, let a
 * partner's batch change the file, then compare the follower with what the file holds. Each case
 * runs twice, first with its subscription working and then with it switched off. The second run
 * has to end in a mismatch, which shows that the comparison can tell a stale follower from a
 * current one. The switch is shared state, so it is set just before the follower is built and
 * cleared right after.
 */
#include "FollowerCheck.h"

#include "core/Database.h"
#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/SequenceType.h"
#include "records/picklists/NoteType.h"
#include "records/scenes/Note.h"
#include "session/RecordSubscriptions.h"
#include "viewmodels/beats/BeatSectionFollower.h"
#include "viewmodels/beats/TitleLogline.h"
#include "viewmodels/boards/BoardTypeRows.h"
#include "viewmodels/menus/StoryMenuRows.h"
#include "viewmodels/notes/NotesBoardFollower.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The first row's key of a table of the project.
template <class T>
QString firstKey(Story &story)
{
    // The list retains its records and is released by hand, so the key is copied out before the
    // release. An empty table gives an empty key, and an UPDATE built with it would match no row
    // of the table.
    RecordList<T> rows;
    records<T>(story).retainAll(rows);
    const QString key = rows.empty() ? QString() : rows.records().front()->uuid();
    rows.release();
    return key;
}

// One follower and one change it has to notice. The two functions run at different moments: make
// while the switch may be set, change only after the follower has been found equal to the file.
struct Case {
    const char *name;
    const char *site;           // the follower's subscription, as the switch names it
    // QObject is the base the otherwise different followers are handed over as; the test reaches
    // their comparable side with a dynamic_cast.
    std::function<std::unique_ptr<QObject>(SessionProject &)> make;
    // Takes the follower as well, since the Story menu case has to prepare it before the batch.
    std::function<void(SessionProject &, QObject &)> change;
};

} // namespace

// A follower's snapshot says what its view shows from the file: after a
// partner's batch the follower holds what the same follower built on the file
// opened afresh holds, and one whose subscription was switched off does not.
TEST(ComparableFollowers, SnapshotsShowAChangeTheFollowerMissed)
{
    // Each batch states its change twice: as SQL for the file, and as table number, key, kind of
    // change and, for updates, the columns. Both have to name the same row, or the case would
    // check something other than its name says.
    const Case cases[] = {
        {"the title pane, the story retitled", "TitlePane tblStory,tblGenre,tblLogline",
         [](SessionProject &project) { return std::make_unique<TitleLogline>(*project.session, project.story()); },
         [](SessionProject &project, QObject &) {
             project.partnersBatch(QStringLiteral("UPDATE tblStory SET Title = 'Partner' WHERE StoryUUID = '%1'")
                                       .arg(project.story().storyUUID()),
                                   Story::kTableNumber, project.story().storyUUID(), RecordChange::Updated,
                                   {Story::TitleColumn});
         }},
        {"the beat section, a beat sheet added", "BeatSection tblBeatSheet,tblStoryGroup,tblSetting",
         [](SessionProject &project) {
             auto follower = std::make_unique<BeatSectionFollower>(*project.session, project.story());
             // Unlike the other followers of the table, this one is read explicitly, so that it
             // holds rows by the first comparison.
             follower->read();
             return follower;
         },
         [](SessionProject &project, QObject &) {
             project.partnersBatch(QStringLiteral("INSERT INTO tblBeatSheet (BeatSheetUUID, StoryUUID, PageCount, "
                                                  "Title) VALUES ('added', '%1', 90, 'Aa Added')")
                                       .arg(project.story().storyUUID()),
                                   BeatSheet::kTableNumber, QStringLiteral("added"), RecordChange::Inserted);
         }},
        {"the window's layout, the beat section hidden", "WindowLayout tblStory",
         [](SessionProject &project) { return std::make_unique<WindowEffects>(*project.session, *project.state); },
         [](SessionProject &project, QObject &) {
             // Subtracting from 1 flips the flag whichever way the project starts, 1 to 0 or 0 to
             // 1, so the batch makes a real change in both cases.
             project.partnersBatch(QStringLiteral("UPDATE tblStory SET BeatSectionShowing = 1 - BeatSectionShowing "
                                                  "WHERE StoryUUID = '%1'")
                                       .arg(project.story().storyUUID()),
                                   Story::kTableNumber, project.story().storyUUID(), RecordChange::Updated,
                                   {Story::BeatSectionShowingColumn});
         }},
        {"the Story menu, a character type its submenu read retitled",
         "StoryMenu tblBeatSheet,tblStoryGroup,tblStory,tblCharacterType,tblRelationshipType,tblNoteType,"
         "tblAttachmentType,tblBeatSheetStyle,tblLogline,tblSetting",
         [](SessionProject &project) { return std::make_unique<StoryMenuRows>(*project.session); },
         [](SessionProject &project, QObject &follower) {
             // Marked before the batch, so that the change falls in a submenu the menu counts as
             // read. The static_cast relies on make in this same row having built a StoryMenuRows.
             static_cast<StoryMenuRows &>(follower).markRead(StoryMenuRows::List::CharacterTypes);
             // The test does not know the keys of the project's types beforehand, so it looks one
             // up in the table.
             const QString type = firstKey<CharacterType>(project.story());
             project.partnersBatch(
                 QStringLiteral("UPDATE tblCharacterType SET Title = 'Partner' WHERE CharacterTypeUUID = '%1'").arg(type),
                 CharacterType::kTableNumber, type, RecordChange::Updated, {CharacterType::TitleColumn});
         }},
        {"the board toolbar's type menus, a label type retitled", "BoardToolbarTypes tblSequenceType,tblBoardLabelType",
         [](SessionProject &project) { return std::make_unique<BoardTypeRows>(*project.session, true); },
         [](SessionProject &project, QObject &) {
             const QString type = firstKey<BoardLabelType>(project.story());
             project.partnersBatch(
                 QStringLiteral("UPDATE tblBoardLabelType SET Title = 'Partner' WHERE BoardLabelTypeUUID = '%1'").arg(type),
                 BoardLabelType::kTableNumber, type, RecordChange::Updated, {BoardLabelType::TitleColumn});
         }},
        {"the board toolbar's type menus, a sequence type deleted", "BoardToolbarTypes tblSequenceType,tblBoardLabelType",
         [](SessionProject &project) { return std::make_unique<BoardTypeRows>(*project.session, true); },
         [](SessionProject &project, QObject &) {
             // This case and the one before it share a site but change different tables of it, so
             // both halves of the subscription are tried.
             const QString type = firstKey<SequenceType>(project.story());
             // A deletion is a flag on a row that stays in the table, yet it is reported as
             // Deleted and not as an update of a column.
             project.partnersBatch(
                 QStringLiteral("UPDATE tblSequenceType SET DeletedFlag = 1 WHERE SequenceTypeUUID = '%1'").arg(type),
                 SequenceType::kTableNumber, type, RecordChange::Deleted);
         }},
        {"the notes board, a note added",
         "NotesBoard tblNote,tblAttachment,tblEntityAttachment,tblNoteType,tblAttachmentType,tblSetting",
         [](SessionProject &project) {
             return std::make_unique<NotesBoardFollower>(*project.session, project.story(),
                                                         NotesBoardFollower::CardsShowOrder());
         },
         [](SessionProject &project, QObject &) {
             // The note points to a note type the project already has, and its literal key is
             // repeated in the report of the insert.
             project.partnersBatch(QStringLiteral("INSERT INTO tblNote (NoteUUID, StoryUUID, NoteTypeUUID, Title, "
                                                  "Width, Height) VALUES ('added', '%1', '%2', 'Partner', 250, 125)")
                                       .arg(project.story().storyUUID(), firstKey<NoteType>(project.story())),
                                   Note::kTableNumber, QStringLiteral("added"), RecordChange::Inserted);
         }},
    };
    for (const Case &each : cases) {
        for (const bool switchedOff : {false, true}) {
            SCOPED_TRACE(std::string(each.name) + (switchedOff ? ", switched off" : ""));
            // Built anew for each pass, so no batch of an earlier case is in the file.
            SessionProject project;
            // Set before make, because a follower may subscribe while it is being constructed. The
            // normal pass hands over an empty name.
            RecordSubscriptions::switchOff(switchedOff ? QString::fromLatin1(each.site) : QString());
            const std::unique_ptr<QObject> follower = each.make(project);
            // Cleared before the first comparison, so that only this follower is built without its
            // subscription. It also comes before the assertion below, which leaves the test on
            // failure and would otherwise leave the switch set for later tests.
            RecordSubscriptions::switchOff(QString());
            // Even the switched-off follower must match here, so a later mismatch can only come
            // from the change.
            ASSERT_TRUE(holdsWhatTheFileHolds(project, *dynamic_cast<ComparableFollower *>(follower.get())));
            each.change(project, *follower);
            QCoreApplication::processEvents();      // a follower that reads once the change has returned
            // The expectation turns with the pass: equal when subscribed, unequal when switched
            // off. A switched-off follower that still matched would mean its snapshot leaves out
            // what changed, or that it learns of the change some other way.
            EXPECT_EQ(bool(holdsWhatTheFileHolds(project, *dynamic_cast<ComparableFollower *>(follower.get()))),
                      !switchedOff);
        }
    }
}
