/*
 * Builds small sets of notes in a project database and checks how they are searched, sorted and
 * loaded. Rows go in through addNote, and the keys it returns are what the later results are
 * compared with. Deleted notes and notes of another story are mixed in, so that a query missing
 * either condition gives a wrong count. Lists filled by a retain call in the first two tests are
 * handed back with release before the story goes away.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "WorldRows.h"

#include "core/RecordQueries.h"
#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns the key of the new row, which the tests match against uuid() or bind in SQL. Position
// and fixed order default to 0 for tests that look at text alone.
QString addNote(Story &story, const QString &storyUUID, const QString &title, const QString &text,
                float top = 0, float left = 0, qint64 fixed = 0)
{
    return addRow<Note>(story, [&](Note &note) {
        note.setStoryUUID(storyUUID);
        note.setTitle(title);
        note.setNote(text);
        note.setPercentageTop(top);
        note.setPercentageLeft(left);
        note.setFixedLayoutSortOrder(fixed);
    });
}

} // namespace

TEST(Notes, SearchListsTitleHitsThenTextHitsEachNoteOnceForTheStoryOnly)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString both = addNote(story, story.uuid(), "Harbour plan", "the harbour at dawn");
    const QString text = addNote(story, story.uuid(), "Plan", "Meet at the HARBOUR");
    const QString title = addNote(story, story.uuid(), "HARBOUR lights", "");
    // Its title matches the search, so the story condition alone keeps it out of the hits.
    addNote(story, "member-story", "Harbour elsewhere", "");
    const QString gone = addNote(story, story.uuid(), "Harbour gone", "");
    // The row stays in the table with its flag set, so the search has to filter it out itself.
    ASSERT_TRUE(
        project.database.run("UPDATE tblNote SET DeletedFlag = 1 WHERE NoteUUID = ?", {gone}));

    // The match ignores case: "harbour" finds "HARBOUR lights" by title and "Meet at the HARBOUR"
    // by text.
    const SearchResults hits = Note::searchNotesWithCriteria(story, "harbour", 200, false, story);
    QStringList order;
    for (const SearchResultObject &hit : hits)
        order << QString::number(hit.searchField) + u' ' + hit.mainObject->uuid();
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[2].searchField, 89);
    EXPECT_EQ(hits[2].mainObject->uuid(), text);
    // The order of the two title hits among themselves is left open, so both sides are sorted
    // before they are compared. The first note also has the word in its text, but its title hit is
    // the one listed.
    QStringList titleHits{order[0], order[1]};
    titleHits.sort();
    QStringList expected{"88 " + both, "88 " + title};
    expected.sort();
    EXPECT_EQ(titleHits, expected);

    // One matching word is enough: "dawn" is in the text of one note and "lights" in the title of
    // another, which makes two hits.
    EXPECT_EQ(Note::searchNotesWithCriteria(story, "dawn lights", 200, false, story).size(), 2u);
    EXPECT_TRUE(Note::searchNotesWithCriteria(story, "", 200, false, story).empty());
    // The percent sign and the quotes have meaning in SQL; as criteria they must simply find
    // nothing.
    EXPECT_TRUE(Note::searchNotesWithCriteria(story, "50% 'x'", 200, false, story).empty());

    RecordList<Note> notes;
    Note::retainNotesForStoryUUIDIntoItems(story, story.uuid(), notes);
    EXPECT_EQ(notes.size(), 3u);
    records<Note>(story).release(notes, false);
}

TEST(Notes, BoardPositionOrderIsReadingOrderAndNeverAnswersSame)
{
    // The comparisons need just the fields, so these notes are never put in a database.
    Note upper, lowerLeft, lowerRight, sameSpot, lost;
    upper.setPercentageTop(0.1f);
    lowerLeft.setPercentageTop(0.5f);
    lowerLeft.setPercentageLeft(0.1f);
    lowerRight.setPercentageTop(0.5f);
    lowerRight.setPercentageLeft(0.7f);
    sameSpot.setPercentageTop(0.5f);
    sameSpot.setPercentageLeft(0.1f);
    lost.setPercentageTop(std::nanf(""));

    // -1 puts the note asked before its argument. Top is compared first: 0.1 lies above 0.5.
    EXPECT_EQ(upper.sortNotesByNormalLayoutBoardPosition(lowerLeft), -1);
    EXPECT_EQ(lowerLeft.sortNotesByNormalLayoutBoardPosition(upper), 1);
    EXPECT_EQ(lowerLeft.sortNotesByNormalLayoutBoardPosition(lowerRight), -1);
    // Equal positions give 1 in both directions, so 1 does not prove that the note lies strictly
    // after the other.
    EXPECT_EQ(lowerLeft.sortNotesByNormalLayoutBoardPosition(sameSpot), 1);
    EXPECT_EQ(sameSpot.sortNotesByNormalLayoutBoardPosition(lowerLeft), 1);
    // NaN is neither less than, greater than nor equal to 0.1, yet the expected answer is -1 and
    // not the 1 given for equal places.
    EXPECT_EQ(lost.sortNotesByNormalLayoutBoardPosition(upper), -1);

    Note first, second;
    first.setFixedLayoutSortOrder(1);
    second.setFixedLayoutSortOrder(1);
    EXPECT_EQ(first.sortNotesByFixedLayoutSortOrder(second), 1);
    second.setFixedLayoutSortOrder(2);
    EXPECT_EQ(first.sortNotesByFixedLayoutSortOrder(second), -1);

    ProjectFixture project;
    Story &story = *project.story;
    // Created as c, a, b, which is neither sorted order. By top then left the list is a, b, c,
    // although a has the largest left value; by fixed order it is c, b, a.
    const QString c = addNote(story, story.uuid(), "c", "", 0.5f, 0.7f, 1);
    const QString a = addNote(story, story.uuid(), "a", "", 0.1f, 0.9f, 3);
    const QString b = addNote(story, story.uuid(), "b", "", 0.5f, 0.1f, 2);
    RecordList<Note> notes;
    Note::retainNotesForStoryUUIDIntoItems(story, story.uuid(), notes);
    Note::sortByNormalLayoutBoardPosition(notes);
    EXPECT_EQ(notes[0]->uuid(), a);
    EXPECT_EQ(notes[1]->uuid(), b);
    EXPECT_EQ(notes[2]->uuid(), c);
    Note::sortByFixedLayoutSortOrder(notes);
    EXPECT_EQ(notes[0]->uuid(), c);
    EXPECT_EQ(notes[2]->uuid(), a);
    records<Note>(story).release(notes, false);
}

// The story's notes are read whole in one query: as the retain that loads
// each note by key gives them, deleted notes and other stories' left out, a
// note held elsewhere handed out as its one object.
TEST(Notes, TheStorysNotesAreReadAsLoadedByKey)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString held = addNote(story, story.uuid(), "Held", "kept in memory", 0.5f, 0.25f, 3);
    addNote(story, story.uuid(), "Second", "", 0.125f, 0.75f, 1);
    // The title is a null string here, not merely an empty one.
    addNote(story, story.uuid(), QString(), "no title", 0, 0, 2);
    addNote(story, "member-story", "Elsewhere", "");
    const QString gone = addNote(story, story.uuid(), "Gone", "");
    ASSERT_TRUE(
        project.database.run("UPDATE tblNote SET DeletedFlag = 1 WHERE NoteUUID = ?", {gone}));

    expectRowsReadAsLoadedByKey<Note>(
        story,
        [&](RecordList<Note> &notes) {
            return Note::retainNotesForStoryUUIDIntoItems(story, story.uuid(), notes);
        },
        [&](RecordList<Note> &notes) {
            return records<Note>(story).retainFromQuery(
                notes, RecordQueries::liveKeysWhere<Note>({Note::Col::StoryUUID}), {story.uuid()});
        },
        held, "Held, edited");
}
