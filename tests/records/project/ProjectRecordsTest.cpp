/*
 * Checks the project-wide records: loglines and their reviews, writers, the greenlight checklist
 * and saved searches. Each test makes its own project, stores rows through the record classes and
 * then asks a lookup, a sort or a plain SQL query what became of them. Raw SQL also puts values in
 * the file that a record would not write itself, such as a NULL date. Several tests read the undo
 * text, the change log or the cache afterwards, as these have to agree with what was stored.
 */
#include "core/ProjectFixture.h"

#include "core/ChangeTexts.h"
#include "core/SqliteQueryFunctions.h"
#include "records/project/GreenlightChecklistQuestion.h"
#include "records/project/Logline.h"
#include "records/project/LoglineReview.h"
#include "records/project/SavedSearch.h"
#include "records/project/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// No key is set here, so the returned one is what the record holds after the insert. The check is
// an EXPECT because ASSERT cannot stand in a function that returns a value.
QString addLogline(Story &story, const QString &storyUUID, const QString &text, qint64 current,
                   qint64 deleted = 0)
{
    Logline logline;
    logline.setStoryUUID(storyUUID);
    logline.setLogline(text);
    logline.setCurrentLoglineFlag(current);
    logline.setDeletedFlag(deleted);
    ChangeContext none;
    EXPECT_TRUE(logline.insertIntoDatabase(story, true, none));
    return logline.uuid();
}

// Number of loglines the story's cache still holds, used to see whether a lookup gave its records
// back.
int cachedCount(Story &story)
{
    return int(records<Logline>(story).cachedRecords().size());
}

} // namespace

TEST(Loglines, CurrentLoglineIsTheFirstLiveOneAndLeavesNoCountBehind)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString main = story.storyUUID();
    EXPECT_FALSE(Logline::retainCurrentLoglineForStoryUUID(story, main));

    // None of these three may count as current: the first is deleted, the second lacks the flag
    // and the third belongs to another story.
    addLogline(story, main, QStringLiteral("gone"), 1, 1);
    addLogline(story, main, QStringLiteral("other"), 0);
    addLogline(story, QStringLiteral("member"), QStringLiteral("member's"), 1);
    EXPECT_FALSE(Logline::retainCurrentLoglineForStoryUUID(story, main));

    const QString first = addLogline(story, main, QStringLiteral("first"), 1);
    // Two live loglines now carry the flag, and the one inserted first has to win.
    addLogline(story, main, QStringLiteral("second"), 1);
    {
        // The inner block ends the life of this handle, which is what lets the cached count drop
        // from 1 to 0 after it.
        Retained<Logline> current = Logline::retainCurrentLoglineForStoryUUID(story, main);
        ASSERT_TRUE(current);
        EXPECT_EQ(current->uuid(), first);
        EXPECT_EQ(cachedCount(story), 1);       // the second current one was given back
    }
    EXPECT_EQ(cachedCount(story), 0);

    // Takes the live loglines of the story whether current or not, so "gone" and the member
    // story's one are missing from the result.
    RecordList<Logline> all;
    ASSERT_TRUE(Logline::retainAllLoglinesForStoryUUIDIntoItems(story, main, all));
    QStringList texts;
    for (const auto &logline : all)
        texts << logline->logline();
    // Sorted here because the order of the rows is not part of the check.
    texts.sort();
    EXPECT_EQ(texts, QStringList({"first", "other", "second"}));
}

TEST(Loglines, SearchFindsLiveLoglinesOfTheStoryIgnoringAsciiCase)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString main = story.storyUUID();
    // The capitals here against "abc" in the search show a match without case, and the same text
    // holds the "100%" of the second search.
    const QString hit = addLogline(story, main, QStringLiteral("An ABC of 100% heroes"), 1);
    addLogline(story, main, QStringLiteral("abc, but deleted"), 0, 1);
    addLogline(story, QStringLiteral("member"), QStringLiteral("abc elsewhere"), 1);
    // Would be found by "100%" too if the percent sign acted as a LIKE wildcard.
    addLogline(story, main, QStringLiteral("100 heroes"), 0);

    struct Case {
        const char *criteria;
        QStringList found;
    };
    const Case cases[] = {
        {"abc", {hit}},
        {"100%", {hit}},            // "%" matches itself, not any text
        {"zzz", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criteria);
        const SearchResults results = Logline::searchLoglinesForStoryUUID(
            story, main, 0, QString::fromLatin1(c.criteria), 200, true, &story);
        QStringList found;
        for (const SearchResultObject &result : results) {
            EXPECT_EQ(result.searchField, 1);
            EXPECT_EQ(result.story, &story);
            found << result.mainObject->uuid();
        }
        // Compares the whole list, so a deleted, foreign or repeated match fails as well as a
        // missing one.
        EXPECT_EQ(found, c.found);
    }
}

TEST(Loglines, SortCurrentFirstThenTextWithoutCase)
{
    const auto make = [](const char *text, qint64 current) {
        auto logline = std::make_shared<Logline>();
        logline->setLogline(QString::fromLatin1(text));
        logline->setCurrentLoglineFlag(current);
        return logline;
    };
    // "mid" stands last here and falls between the others by text, so only its current flag can
    // bring it to the front. The other two then follow by text.
    std::vector<std::shared_ptr<Logline>> list = {make("zeta", 0), make("Alpha", 0),
                                                  make("mid", 1)};
    // std::sort needs a strict less-than, so the three-way result is tested with < 0, and loglines
    // that compare equal are not before each other.
    std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        return a->sortLoglinesByCurrentThenLogline(*b) < 0;
    });
    EXPECT_EQ(list[0]->logline(), QStringLiteral("mid"));
    EXPECT_EQ(list[1]->logline(), QStringLiteral("Alpha"));
    EXPECT_EQ(list[2]->logline(), QStringLiteral("zeta"));
    // Texts that differ only in case compare as equal.
    EXPECT_EQ(make("alpha", 0)->sortLoglinesByLogline(*make("Alpha", 0)), 0);
}

namespace {

// A writer row written as a foreign writer might leave it: each date either
// a date, "" or the stored empty date through the record, or NULL in the file.
QString addWriter(ProjectFixture &project, const QString &member, qint64 owner,
                  const char *invited, const char *accepted, qint64 deleted = 0)
{
    // The record writes an empty date in its own form, the year 1, so NULL and "" can only be put
    // in the file afterwards, by the updates below. The member key doubles as the user name.
    Writer writer;
    writer.setStoryUUID(project.story->storyUUID());
    writer.setMemberUUID(member);
    writer.setFileOwnerFlag(owner);
    writer.setUsername(member);
    writer.setDeletedFlag(deleted);
    ChangeContext none;
    EXPECT_TRUE(writer.insertIntoDatabase(*project.story, true, none));
    const auto store = [&](const char *column, const char *value) {
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // value and the key are bound.
        const QString sql = QStringLiteral("UPDATE tblWriter SET %1 = ? WHERE WriterUUID = ?")
                                .arg(QLatin1String(column));
        // A null pointer becomes an SQL NULL, which is a different stored value from the empty
        // text that "" gives.
        const SqlValue stored = value ? SqlValue(QString::fromLatin1(value)) : SqlValue();
        EXPECT_TRUE(project.database.run(sql, {stored, writer.uuid()}));
    };
    store("InvitedUTCDateTime", invited);
    store("AcceptedUTCDateTime", accepted);
    return member;
}

// Calls the given retaining function and returns the member keys of its writers. They are sorted,
// so tests compare who is in the list and not the order of the rows.
template <class Retain>
QStringList membersOf(Story &story, Retain retain)
{
    RecordList<Writer> writers;
    EXPECT_TRUE(retain(story, writers));
    QStringList members;
    for (const auto &writer : writers)
        members << writer->memberUUID();
    members.sort();
    return members;
}

} // namespace

TEST(Writers, StatusFollowsWhatTheDatesReadAs)
{
    ProjectFixture project;
    Story &story = *project.story;
    const char *date = "2026-01-02 03:04:05";
    // Each member key names the state of its row. The owner without acceptance, the partner never
    // invited and the deleted row belong to none of the three lists checked below.
    addWriter(project, QStringLiteral("owner"), 1, date, date);
    addWriter(project, QStringLiteral("owner-unaccepted"), 1, date, nullptr);   // no partner
    addWriter(project, QStringLiteral("accepted"), 0, date, date);
    addWriter(project, QStringLiteral("null-accept"), 0, date, nullptr);
    addWriter(project, QStringLiteral("empty-accept"), 0, date, "");
    addWriter(project, QStringLiteral("sentinel-accept"), 0, date, "0001-01-01 00:00:00");
    addWriter(project, QStringLiteral("never-invited"), 0, nullptr, nullptr);
    addWriter(project, QStringLiteral("deleted"), 0, date, date, 1);

    EXPECT_EQ(membersOf(story, &Writer::retainNonOwnerWritingPartners),
              QStringList({"accepted"}));
    // Unlike the list above, this one takes in an owner as well, provided the acceptance date is
    // there.
    EXPECT_EQ(membersOf(story, &Writer::retainAllAcceptedWritingPartners),
              QStringList({"accepted", "owner"}));
    // NULL, empty text and the year 1 all count as not accepted. An invitation date is needed too,
    // which leaves out "never-invited".
    EXPECT_EQ(membersOf(story, &Writer::retainUnacceptedWritingPartners),
              QStringList({"empty-accept", "null-accept", "sentinel-accept"}));
    EXPECT_TRUE(Writer::anyNonOwnerWritingPartners(story));

    // Every empty form reads as no date.
    const std::shared_ptr<Writer> empty =
        Writer::getWriterForMemberUUID(story, QStringLiteral("sentinel-accept"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->acceptedUTCDateTime(), QString());
    // Stored as 2026-01-02 and read month first, with the time of day kept.
    EXPECT_EQ(empty->invitedUTCDateTime(), QStringLiteral("01/02/2026 03:04:05"));

    EXPECT_TRUE(Writer::userIsMember(story, QStringLiteral("owner")));
    // Membership needs only a live row, not an invitation or an acceptance.
    EXPECT_TRUE(Writer::userIsMember(story, QStringLiteral("never-invited")));
    EXPECT_FALSE(Writer::userIsMember(story, QStringLiteral("deleted")));
    EXPECT_TRUE(Writer::userIsFileOwner(story, QStringLiteral("owner")));
    EXPECT_FALSE(Writer::userIsFileOwner(story, QStringLiteral("accepted")));
    ASSERT_TRUE(Writer::getOwnerWritingPartner(story));
    EXPECT_EQ(Writer::getOwnerWritingPartner(story)->memberUUID(), QStringLiteral("owner"));
}

TEST(Writers, ARowSavedWithAnEmptyAcceptanceIsNotAccepted)
{
    ProjectFixture project;
    Story &story = *project.story;
    Writer writer;
    writer.setStoryUUID(story.storyUUID());
    writer.setMemberUUID(QStringLiteral("m"));
    writer.setInvitedUTCDateTime(QStringLiteral("01/02/2026 03:04:05"));
    ChangeContext none;
    ASSERT_TRUE(writer.insertIntoDatabase(story, true, none));
    // The acceptance date was never set on the record, and the insert wrote the year 1 for it
    // instead of NULL.
    EXPECT_EQ(project.count(QStringLiteral(
                  "SELECT count(*) FROM tblWriter WHERE AcceptedUTCDateTime = '0001-01-01 00:00:00'")),
              1);
    // Read back, that stored date still counts as empty, so the writer is waiting and not yet a
    // partner.
    EXPECT_EQ(membersOf(story, &Writer::retainUnacceptedWritingPartners), QStringList({"m"}));
    EXPECT_FALSE(Writer::anyNonOwnerWritingPartners(story));
}

TEST(Writers, LookUpsRemovalAndOrder)
{
    ProjectFixture project;
    Story &story = *project.story;
    const char *date = "2026-01-02 03:04:05";
    addWriter(project, QStringLiteral("owner"), 1, date, date);
    addWriter(project, QStringLiteral("bob"), 0, date, date);
    addWriter(project, QStringLiteral("Alice"), 0, date, nullptr);
    addWriter(project, QStringLiteral("carol"), 0, date, date, 1);
    addWriter(project, QStringLiteral("Dave"), 0, date, date);

    // addWriter() returns the member key, so the row's own key is looked up here. The row exists
    // but is deleted, and getWriterForUUID() must treat it like a missing one.
    const QString deletedKey = SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT WriterUUID FROM tblWriter WHERE MemberUUID = 'carol'"), {},
        project.database);
    EXPECT_EQ(Writer::getWriterForUUID(story, deletedKey), nullptr);
    EXPECT_EQ(Writer::getWriterForUUID(story, QStringLiteral("no-such-writer")), nullptr);

    RecordList<Writer> all;
    ASSERT_TRUE(records<Writer>(story).retainAll(all));
    // A copy of the shared pointers, so sorting leaves the list as it was and the records outlive
    // its release.
    std::vector<std::shared_ptr<Writer>> sorted = all.records();
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return a->sortWriterByUsername(*b) < 0; });
    QStringList names;
    for (const auto &writer : sorted)
        names << writer->username();
    // By character code "Dave" would come before "bob". "carol" is deleted and so was not
    // retained.
    EXPECT_EQ(names, QStringList({"Alice", "bob", "Dave", "owner"}));
    // Gives back the list's hold on the records before the partners' rows are removed.
    all.release();

    ASSERT_TRUE(Writer::deleteNonOwnerWritingPartners(story));
    // Five rows were stored. This count has no condition on DeletedFlag, so 1 shows that rows are
    // really removed and not just flagged, the already deleted "carol" among them.
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblWriter")), 1);
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblWriter WHERE FileOwnerFlag = 1")),
              1);
}

namespace {

void addAnswer(Story &story, const QString &storyUUID, qint64 number, qint64 answer)
{
    GreenlightChecklistQuestion row;
    row.setStoryUUID(storyUUID);
    row.setQuestionNumber(number);
    row.setAnswer(answer);
    ChangeContext none;
    EXPECT_TRUE(row.insertIntoDatabase(story, true, none));
}

// Counts live rows only, but takes in repeated and out-of-range question numbers; the sum in the
// test with gaps relies on that.
int answerRows(ProjectFixture &project, const QString &storyUUID)
{
    return int(SqliteQueryFunctions::integerScalarFromQuery(
        QStringLiteral("SELECT count(*) FROM tblGreenlightChecklistQuestion "
                       "WHERE StoryUUID = ? AND DeletedFlag = 0"),
        {storyUUID}, project.database));
}

} // namespace

TEST(GreenlightChecklist, FirstOpenCreatesEveryAnswerOnce)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString main = story.storyUUID();
    project.publish();
    {
        // The first open finds no rows for the story and creates them all, numbered 1 to 55 and
        // answered 0.
        GreenlightChecklist checklist;
        ASSERT_TRUE(checklist.open(story, main));
        for (qint64 number = 1; number <= 55; ++number) {
            ASSERT_TRUE(checklist.question(number));
            EXPECT_EQ(checklist.question(number)->questionNumber(), number);
            EXPECT_EQ(checklist.question(number)->answer(), 0);
        }
        // Numbers just outside 1 to 55 give null, and toggling one of them fails rather than
        // adding a row.
        EXPECT_EQ(checklist.question(0), nullptr);
        EXPECT_EQ(checklist.question(56), nullptr);
        EXPECT_FALSE(checklist.toggle(56));
    }
    // One insert is logged for each answer created.
    EXPECT_EQ(project.count(QStringLiteral(
                  "SELECT count(*) FROM tblDataChangeLog WHERE ChangeType = 'I'")),
              55);
    // A second open over existing rows must find them and not add another 55.
    GreenlightChecklist again;
    ASSERT_TRUE(again.open(story, main));
    EXPECT_EQ(answerRows(project, main), 55);

    // Each story has its own answers.
    GreenlightChecklist member;
    ASSERT_TRUE(member.open(story, QStringLiteral("member")));
    EXPECT_EQ(answerRows(project, QStringLiteral("member")), 55);
    EXPECT_EQ(answerRows(project, main), 55);

    // Toggling twice gives 0 back, and is logged as a change of Answer.
    story.clearDataChangesLog();
    // The log has just been cleared, so the update counted below can only come from these two
    // toggles.
    ASSERT_TRUE(again.toggle(7));
    EXPECT_EQ(again.question(7)->answer(), 1);
    ASSERT_TRUE(again.toggle(7));
    EXPECT_EQ(again.question(7)->answer(), 0);
    EXPECT_EQ(project.count(QStringLiteral(
                  "SELECT count(*) FROM tblDataChangeLog WHERE ChangeType = 'U' "
                  "AND ColumnName = 'Answer'")),
              1);       // the log keeps one row per column of a record
}

TEST(GreenlightChecklist, AnswersAreFoundByNumberWithGapsAndDuplicates)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString main = story.storyUUID();
    // Stored out of order, 2 and 40 missing, 5 twice (the first ticked), a
    // deleted 40 and a number out of range.
    for (qint64 number = 55; number >= 1; --number) {
        // Leaves 53 rows, stored from 55 down to 1, so neither a row's position nor the order of
        // storage can stand in for its question number.
        if (number != 2 && number != 40)
            addAnswer(story, main, number, number == 5 ? 1 : 0);
    }
    // This second row for 5 has answer 0 and the first has 1, so the answer tells which of them
    // the checklist took.
    addAnswer(story, main, 5, 0);
    {
        GreenlightChecklistQuestion deleted;
        deleted.setStoryUUID(main);
        deleted.setQuestionNumber(40);
        deleted.setAnswer(1);
        deleted.setDeletedFlag(1);
        ChangeContext none;
        ASSERT_TRUE(deleted.insertIntoDatabase(story, true, none));
    }
    addAnswer(story, main, 99, 1);

    GreenlightChecklist checklist;
    ASSERT_TRUE(checklist.open(story, main));
    // 53 rows from the loop, the repeated 5, the 99 and the two created make 57. The deleted 40 is
    // not counted.
    EXPECT_EQ(answerRows(project, main), 55 - 2 + 1 + 1 + 2);   // only 2 and 40 were added
    EXPECT_EQ(checklist.question(5)->answer(), 1);                // the first row of 5
    // The deleted row for 40 had answer 1, so a 0 shows that it was not brought back.
    EXPECT_EQ(checklist.question(40)->answer(), 0);               // a new live row
    ASSERT_TRUE(checklist.toggle(6));
    // One row has number 6, so the scalar is its answer: stored as 0, and 1 after the toggle. A
    // toggle that went by position would have changed another row.
    EXPECT_EQ(SqliteQueryFunctions::integerScalarFromQuery(
                  QStringLiteral("SELECT Answer FROM tblGreenlightChecklistQuestion "
                                 "WHERE QuestionNumber = 6"),
                  {}, project.database),
              1);
}

TEST(GreenlightChecklist, SortsByQuestionNumber)
{
    ProjectFixture project;
    Story &story = *project.story;
    for (qint64 number : {3, 1, 2})
        addAnswer(story, story.storyUUID(), number, 0);
    RecordList<GreenlightChecklistQuestion> rows;
    ASSERT_TRUE(GreenlightChecklistQuestion::retainGreenlightChecklistQuestionsForStoryUUIDIntoItems(
        story, story.storyUUID(), rows));
    // The comparator gives 1 even for equal numbers, as the last check shows. Testing for < 0
    // still makes a valid ordering, because two equal rows are then neither before the other.
    rows.sort([](const auto &a, const auto &b) {
        return a->sortGreenlightChecklistQuestionsByQuestionNumber(*b) < 0;
    });
    // Stops the test if rows are missing, since the loop below indexes three of them.
    ASSERT_EQ(rows.size(), 3u);
    for (qint64 i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i]->questionNumber(), i + 1);
    EXPECT_EQ(rows[0]->sortGreenlightChecklistQuestionsByQuestionNumber(*rows[0]), 1);
}

namespace {

// The query has to take the key as its one bound value and select a single text; tests that look
// at several columns join them with '|' in the SQL.
QString storedText(ProjectFixture &project, const QString &sql, const QString &uuid)
{
    return SqliteQueryFunctions::stringScalarFromQuery(sql, {uuid}, project.database);
}

} // namespace

// Review dates are held as month/day/year and stored as date and time, the
// empty date as the year 1; a stored time of day is not held, and a save
// writes only the date that changed.
TEST(LoglineReviews, DatesAreStoredAsDateAndTimeAndReadBackAsMonthDayYear)
{
    ProjectFixture project;
    Story &story = *project.story;
    LoglineReview review;
    review.setLoglineUUID(QStringLiteral("logline"));
    review.setSubmittedDate(QStringLiteral("03/07/2019"));
    ChangeContext none;
    ASSERT_TRUE(review.insertIntoDatabase(story, true, none));
    const QString row = QStringLiteral(
        "SELECT SubmittedDate || '|' || ReviewedDate || '|' || ReviewerName || '|' || "
        "ReviewerComments FROM tblLoglineReview WHERE LoglineReviewUUID = ?");
    // 03/07/2019 is taken month first, so March 7 is stored, at midnight. The date that was not
    // set becomes the year 1. The two unset texts must be stored as empty and not as NULL, since
    // joining a NULL with || would make the whole result NULL.
    EXPECT_EQ(storedText(project, row, review.uuid()),
              QStringLiteral("2019-03-07 00:00:00|0001-01-01 00:00:00||"));

    // Puts a time of day in the file, which the record itself does not hold. The table has just
    // one row, so no WHERE is needed.
    ASSERT_TRUE(project.database.run(
        QStringLiteral("UPDATE tblLoglineReview SET SubmittedDate = '2019-03-07 15:20:00'")));
    LoglineReview loaded;
    ASSERT_EQ(loaded.loadForUUID(story, review.uuid()), LoadResult::Found);
    EXPECT_EQ(loaded.submittedDate(), QStringLiteral("03/07/2019"));
    EXPECT_EQ(loaded.reviewedDate(), QString());
    EXPECT_EQ(loaded.loglineUUID(), QStringLiteral("logline"));

    // The context is given a pointer to this string and the save puts its undo text there, so the
    // string has to outlive the context.
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    loaded.setReviewedDate(QStringLiteral("12/31/2020"));
    ASSERT_TRUE(loaded.save(context));
    // Had the save written every column, the submitted time would have fallen back to 00:00:00,
    // because the loaded record knows only the date. 15:20:00 is still there.
    EXPECT_EQ(storedText(project, row, review.uuid()),
              QStringLiteral("2019-03-07 15:20:00|2020-12-31 00:00:00||"))
        << "the unchanged submitted date is not written again";
    EXPECT_TRUE(undo.startsWith(QStringLiteral("U<e|>40<e|>") + review.uuid())) << qPrintable(undo);
    // The text ends with column 4 and nothing after <v|>, which is the empty reviewed date held
    // before the change.
    EXPECT_TRUE(undo.endsWith(QStringLiteral("<e|>4<v|><r|>"))) << qPrintable(undo);
}

// A saved search keeps its title, criteria, matching method and each of its
// eighteen flags in its own column, numbered as partners and undo know them.
TEST(SavedSearches, EveryColumnIsStoredAndNumberedInItsPlace)
{
    ProjectFixture project;
    Story &story = *project.story;
    SavedSearch search;
    search.setTitle(QStringLiteral("Clues"));
    search.setSearchCriteria(QStringLiteral("red car"));
    search.setMatchingMethod(200);
    // One row for each flag: its setter, its column and its column number. The numbers run without
    // a gap from 5 to 22.
    const struct {
        void (SavedSearch::*set)(qint64);
        const char *column;
        int number;
    } flags[] = {
        {&SavedSearch::setLoglinesFlag, "LoglinesFlag", 5},
        {&SavedSearch::setBeatsFlag, "BeatsFlag", 6},
        {&SavedSearch::setScenesFlag, "ScenesFlag", 7},
        {&SavedSearch::setCharactersFlag, "CharactersFlag", 8},
        {&SavedSearch::setLocationsFlag, "LocationsFlag", 9},
        {&SavedSearch::setRelationshipsFlag, "RelationshipsFlag", 10},
        {&SavedSearch::setSetupsFlag, "SetupsFlag", 11},
        {&SavedSearch::setPayoffsFlag, "PayoffsFlag", 12},
        {&SavedSearch::setEntityNameTitleFlag, "EntityNameTitleFlag", 13},
        {&SavedSearch::setEntityDetailsFlag, "EntityDetailsFlag", 14},
        {&SavedSearch::setEntityFactsFlag, "EntityFactsFlag", 15},
        {&SavedSearch::setEntityTrackingFlag, "EntityTrackingFlag", 16},
        {&SavedSearch::setEntityNotesFlag, "EntityNotesFlag", 17},
        {&SavedSearch::setOnBoardSceneCardsFlag, "OnBoardSceneCardsFlag", 18},
        {&SavedSearch::setBlotboxSceneCardsFlag, "BlotboxSceneCardsFlag", 19},
        {&SavedSearch::setScriptFlag, "ScriptFlag", 20},
        {&SavedSearch::setAttachmentsFlag, "AttachmentsFlag", 21},
        {&SavedSearch::setNotesFlag, "NotesFlag", 22},
    };
    for (const auto &flag : flags)
        (search.*flag.set)(1);
    ChangeContext none;
    ASSERT_TRUE(search.insertIntoDatabase(story, true, none));

    for (const auto &flag : flags) {
        SCOPED_TRACE(flag.column);
        // Ties the number to the column name, so a column moved in the table description fails
        // here, with its name in the trace.
        EXPECT_EQ(SavedSearch::staticTableInfo().columnNumberForColumnName(
                      QString::fromLatin1(flag.column)),
                  flag.number);
        EXPECT_EQ(storedText(project,
                             QStringLiteral("SELECT %1 FROM tblSavedSearch WHERE SavedSearchUUID = ?")
                                 .arg(QLatin1String(flag.column)),
                             search.uuid()),
                  QStringLiteral("1"));
    }
    EXPECT_EQ(storedText(project,
                         QStringLiteral("SELECT Title || '|' || SearchCriteria || '|' || MatchingMethod "
                                        "FROM tblSavedSearch WHERE SavedSearchUUID = ?"),
                         search.uuid()),
              QStringLiteral("Clues|red car|200"));

    // The partners' insert record lists columns 1 to 22 in order.
    QString insert;
    ASSERT_TRUE(records<SavedSearch>(story).dataSharingInsertFor(insert, QStringLiteral("|"),
                                                                 search.uuid()));
    // Each element starts with its column number, so the part before the first value separator is
    // taken. Text that is not a number would give 0 from toInt() and so fail the comparison.
    QList<int> numbers;
    for (const QString &element : insert.split(ChangeTexts::columnSeparator(QStringLiteral("|"))))
        numbers << element.section(ChangeTexts::valueSeparator(QStringLiteral("|")), 0, 0).toInt();
    QList<int> expected;
    for (int n = 1; n <= 22; ++n)
        expected << n;
    // Comparing the full lists catches a missing, repeated or misplaced column at once.
    EXPECT_EQ(numbers, expected) << qPrintable(insert);

    // A change of the blotbox flag alone is undone as column 19.
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    search.setBlotboxSceneCardsFlag(0);
    ASSERT_TRUE(search.save(context));
    // The undo text holds the flag's former value, 1, after its column number 19, and no other
    // column follows.
    EXPECT_TRUE(undo.endsWith(QStringLiteral("<e|>19<v|>1<r|>"))) << qPrintable(undo);
    // The blotbox flag is now 0 and the script flag, column 20, is still 1, so a sum of 1 shows
    // that the save left this neighbour alone.
    EXPECT_EQ(project.count(QStringLiteral("SELECT BlotboxSceneCardsFlag + ScriptFlag FROM tblSavedSearch")), 1);
}
