#include "ProjectFixture.h"

#include "master/MasterOrdering.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/project/Genre.h"

#include <gtest/gtest.h>

namespace {

void addBeatSheet(Story &story, const QString &uuid, const QString &styleUUID, qint64 deleted)
{
    BeatSheet beatSheet;
    beatSheet.setUUID(uuid);
    beatSheet.setBeatSheetStyleUUID(styleUUID);
    beatSheet.setDeletedFlag(deleted);
    ChangeContext none;
    ASSERT_TRUE(beatSheet.insertIntoDatabase(story, false, none));
}

template <class T> std::vector<std::shared_ptr<T>> titled(const QStringList &titles)
{
    std::vector<std::shared_ptr<T>> list;
    for (const QString &title : titles) {
        auto record = std::make_shared<T>();
        record->setUUID(title.toLower() + QString::number(list.size()));
        record->setTitle(title);
        list.push_back(record);
    }
    return list;
}

template <class T> QStringList titlesOf(const std::vector<std::shared_ptr<T>> &list)
{
    QStringList titles;
    for (const auto &record : list)
        titles << record->title();
    return titles;
}

} // namespace

TEST(BeatSheetStyle, InUseOnlyThroughLiveBeatSheets)
{
    ProjectFixture project;
    Story &story = *project.story;
    addBeatSheet(story, QStringLiteral("gone"), QStringLiteral("style"), 1);
    EXPECT_FALSE(BeatSheetStyle::beatSheetStyleIsInUse(story, QStringLiteral("style")));
    addBeatSheet(story, QStringLiteral("live"), QStringLiteral("style"), 0);
    EXPECT_TRUE(BeatSheetStyle::beatSheetStyleIsInUse(story, QStringLiteral("style")));
}

// Styles and genres are listed by title without regard to letter case.
TEST(BeatSheetStyle, StylesAndGenresSortByTitleWithoutCase)
{
    const QStringList titles = {QStringLiteral("Western"), QStringLiteral("action"),
                                QStringLiteral("Drama")};
    const QStringList sorted = {QStringLiteral("action"), QStringLiteral("Drama"),
                                QStringLiteral("Western")};
    auto styles = titled<BeatSheetStyle>(titles);
    MasterOrdering::sortByTitle(styles);
    EXPECT_EQ(titlesOf(styles), sorted);
    auto genres = titled<Genre>(titles);
    MasterOrdering::sortByTitle(genres);
    EXPECT_EQ(titlesOf(genres), sorted);

    auto pair = titled<BeatSheetStyle>(
        {QStringLiteral("Hero"), QStringLiteral("hero"), QStringLiteral("Ideas")});
    EXPECT_EQ(pair[0]->sortBeatSheetStylesByTitle(*pair[1]), 0);
    EXPECT_EQ(pair[0]->sortBeatSheetStylesByTitle(*pair[2]), -1);
    EXPECT_EQ(pair[2]->sortBeatSheetStylesByTitle(*pair[0]), 1);
    auto genrePair = titled<Genre>({QStringLiteral("Drama"), QStringLiteral("DRAMA")});
    EXPECT_EQ(genrePair[0]->sortGenresByTitle(*genrePair[1]), 0);
}
