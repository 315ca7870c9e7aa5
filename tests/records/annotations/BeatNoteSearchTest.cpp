/*
 * Builds sheets, beats and notes in one project, soft-deletes some of them and runs a single
 * EntityNote::searchEntityNotes over the result. Six of the seven notes contain "twist", but four
 * of those are ruled out by their own deletion, their beat, their sheet or the story. The records
 * hang together by UUID, from note to beat to sheet to story, so each owner must be added before
 * what points to it.
 */
#include "AddRecord.h"

#include "records/annotations/EntityNote.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"

#include <gtest/gtest.h>

namespace {

void softDelete(BaseDatabaseObject &record)
{
    // A fatal assertion needs a function returning void, and it ends only this helper: the calling
    // test runs on with the failure recorded.
    ChangeContext none;
    ASSERT_TRUE(record.deleteFromDatabaseWithGroupUUID(QStringLiteral("earlier"), none));
}

} // namespace

// The search of beat notes finds the live notes of the live beats of the
// story's live beat sheets, each hit opening its beat.
TEST(BeatNoteSearch, FindsOnlyLiveNotesOfLiveBeatsOfTheStorysLiveSheets)
{
    ProjectFixture project;
    Story &story = *project.story;
    const auto sheet = [&](const QString &storyUUID) {
        return addRecord<BeatSheet>(project, [&](BeatSheet &s) { s.setStoryUUID(storyUUID); });
    };
    const auto beat = [&](const std::shared_ptr<BeatSheet> &onSheet) {
        return addRecord<Beat>(project, [&](Beat &b) { b.setBeatSheetUUID(onSheet->uuid()); });
    };
    const auto note = [&](const std::shared_ptr<Beat> &of, const char *text) {
        return addRecord<EntityNote>(project, [&](EntityNote &n) {
            n.setEntityType(8);
            n.setEntityUUID(of->uuid());
            n.setNote(QString::fromLatin1(text));
        });
    };
    const std::shared_ptr<BeatSheet> live = sheet(story.storyUUID());
    const std::shared_ptr<BeatSheet> second = sheet(story.storyUUID());
    const std::shared_ptr<BeatSheet> deletedSheet = sheet(story.storyUUID());
    const std::shared_ptr<BeatSheet> otherStory = sheet(QStringLiteral("other-story"));
    const std::shared_ptr<Beat> liveBeat = beat(live);
    const std::shared_ptr<Beat> deletedBeat = beat(live);
    note(liveBeat, "twist here");
    softDelete(*note(liveBeat, "twist deleted"));
    note(beat(second), "twist on the second sheet");
    note(deletedBeat, "twist of a deleted beat");
    note(beat(deletedSheet), "twist of a deleted sheet");
    note(beat(otherStory), "twist of another story");
    note(liveBeat, "no match");
    // This beat stands on the live sheet, so its own deletion is what must hide its note.
    softDelete(*deletedBeat);
    softDelete(*deletedSheet);

    // Starts as false, so the check below proves that the search set it.
    bool ok = false;
    const SearchResults hits = EntityNote::searchEntityNotes(story, 90, 8, QStringLiteral("twist"),
                                                             0, false, story, QString(), 0, &ok);
    EXPECT_TRUE(ok);
    QStringList found;
    for (const SearchResultObject &hit : hits) {
        ASSERT_TRUE(hit.mainObject);
        EXPECT_EQ(hit.searchField, 90);
        EXPECT_EQ(hit.story, &story);
        const auto &beatNote = static_cast<const EntityNote &>(*hit.subObject);
        EXPECT_EQ(hit.mainObject->uuid(), beatNote.entityUUID());
        found << beatNote.note();
    }
    // Sorting makes the comparison independent of the order in which the hits come.
    found.sort();
    EXPECT_EQ(found, QStringList({"twist here", "twist on the second sheet"}));
}
