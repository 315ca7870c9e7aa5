/*
 * Checks that genres compare and sort by title without regard to case, both through the record's
 * own comparator and through the MasterOrdering sort.
 */
#include "master/MasterOrdering.h"
#include "records/project/Genre.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The genre box lists genres by title without regard to case.
TEST(GenreOrder, ByTitleWithoutRegardToCase)
{
    std::vector<std::shared_ptr<Genre>> genres;
    for (const char *title : {"Western", "action", "Drama"}) {
        auto genre = std::make_shared<Genre>();
        genre->setTitle(QString::fromLatin1(title));
        genres.push_back(genre);
    }
    EXPECT_EQ(genres[0]->sortGenresByTitle(*genres[1]), 1);
    EXPECT_EQ(genres[1]->sortGenresByTitle(*genres[2]), -1);
    Genre upper;
    upper.setTitle(QStringLiteral("DRAMA"));
    EXPECT_EQ(upper.sortGenresByTitle(*genres[2]), 0);

    // Compared by character code, "action" would come last, since capitals have lower codes.
    MasterOrdering::sortByTitle(genres);
    QStringList titles;
    for (const auto &genre : genres)
        titles << genre->title();
    EXPECT_EQ(titles, QStringList({"action", "Drama", "Western"}));
}
