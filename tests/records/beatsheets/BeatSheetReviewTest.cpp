/*
 * Checks how a beat sheet review and a comment on one of its beats travel between the record
 * classes and the database. The first test saves through a record, then reads the raw column text
 * with SQL, so that the stored form and the form the getters return are checked separately. It
 * then changes a column behind the record, loads the row again, edits it and saves it. The second
 * test fixes the order and the types of the columns that the two table descriptions report.
 */
#include "ProjectFixture.h"

#include "core/RecordAccessor.h"
#include "core/SqliteQueryFunctions.h"
#include "records/beatsheets/BeatSheetReview.h"
#include "records/beatsheets/BeatSheetReviewBeat.h"

#include <gtest/gtest.h>

namespace {

// Goes past the record classes to the row itself. The column name is put into the SQL text because
// a placeholder can stand only for a value; the UUID is bound.
QString stored(ProjectFixture &project, const QString &column, const QString &uuid)
{
    return SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT %1 FROM tblBeatSheetReview WHERE BeatSheetReviewUUID = ?").arg(column),
        {uuid}, project.database);
}

} // namespace

TEST(BeatSheetReview, DatesAreStoredWithoutTimeAndReadBackAsHeld)
{
    ProjectFixture project;
    Story &story = *project.story;
    ChangeContext none;
    BeatSheetReview review;
    review.setBeatSheetUUID(QStringLiteral("sheet"));
    review.setReviewedDate(QStringLiteral("03/07/2024"));
    ASSERT_TRUE(review.insertIntoDatabase(story, true, none));
    // A date that was not set is stored as the first day of year 1, and loading turns that back
    // into an empty string.
    EXPECT_EQ(stored(project, QStringLiteral("SubmittedDate"), review.uuid()),
              QStringLiteral("0001-01-01 00:00:00"));
    // Held dates are month first: 03/07/2024 is 7 March, not 3 July.
    EXPECT_EQ(stored(project, QStringLiteral("ReviewedDate"), review.uuid()),
              QStringLiteral("2024-03-07 00:00:00"));
    // A null QString equals an empty one, so this does not tell NULL from empty text.
    EXPECT_EQ(stored(project, QStringLiteral("ReviewerName"), review.uuid()), QString());

    // Columns the record does not number survive its saves.
    ASSERT_TRUE(project.database.run(
        QStringLiteral("UPDATE tblBeatSheetReview SET ReviewerName = 'Ann' WHERE BeatSheetReviewUUID = ?"),
        {review.uuid()}));
    const std::shared_ptr<BeatSheetReview> loaded =
        records<BeatSheetReview>(story).getForUUID(review.uuid());
    EXPECT_EQ(loaded->submittedDate(), QString());
    EXPECT_EQ(loaded->reviewedDate(), QStringLiteral("03/07/2024"));
    loaded->setSubmittedDate(QStringLiteral("12/31/2023"));
    ASSERT_TRUE(loaded->save(none));
    EXPECT_EQ(stored(project, QStringLiteral("SubmittedDate"), review.uuid()),
              QStringLiteral("2023-12-31 00:00:00"));
    EXPECT_EQ(stored(project, QStringLiteral("ReviewerName"), review.uuid()), QStringLiteral("Ann"));

    BeatSheetReviewBeat comment;
    comment.setBeatSheetReviewUUID(review.uuid());
    comment.setReviewerComments(QStringLiteral("Tighter"));
    ASSERT_TRUE(comment.insertIntoDatabase(story, true, none));
    EXPECT_EQ(records<BeatSheetReviewBeat>(story).getForUUID(comment.uuid())->reviewerComments(),
              QStringLiteral("Tighter"));
}

TEST(BeatSheetReview, ColumnTypesAreTheFilesOwn)
{
    const TableInfo &reviews = BeatSheetReview::staticTableInfo();
    EXPECT_EQ(reviews.columnList(),
              QStringList({"BeatSheetReviewUUID", "DeletedFlag", "BeatSheetUUID", "SubmittedDate",
                           "ReviewedDate"}));
    // Six types for five columns: number 5 is one past the last and must give None, just as -1
    // does.
    const DataType types[] = {DataType::Text, DataType::Integer, DataType::Text, DataType::Date,
                              DataType::Date, DataType::None};
    for (int number = 0; number < 6; ++number)
        EXPECT_EQ(reviews.dataTypeForColumnNumber(number), types[number]) << number;
    EXPECT_EQ(reviews.dataTypeForColumnNumber(-1), DataType::None);
    EXPECT_EQ(BeatSheetReviewBeat::staticTableInfo().columnList(),
              QStringList({"BeatSheetReviewBeatUUID", "DeletedFlag", "BeatSheetReviewUUID",
                           "BeatSheetSectionUUID", "ReviewerComments"}));
    // Columns count from 0, so 4 is ReviewerComments.
    EXPECT_EQ(BeatSheetReviewBeat::staticTableInfo().dataTypeForColumnNumber(4), DataType::Text);
}
