/*
 * Checks the functions that turn a record's numbers and strings into the titles, tooltip keys and
 * picture names of cards, and the one that parses a board's answer into a place. The lookups
 * answer an empty string for a value they have no entry for. The last test ties the picture
 * lookups to the resources by gathering the names they return and loading each one as an image.
 */
#include "viewmodels/cards/CardTexts.h"

#include "platform/PlatformResources.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(CardTexts, BeatTitlesByPageRange)
{
    const CardTexts::BeatTitle single = CardTexts::beatTitle("Catalyst", 12, 12);
    EXPECT_EQ(single.text, "Catalyst (p. 12)");
    EXPECT_EQ(single.tag, 1);
    // The tag tells the two forms apart: 1 for a single page, 2 as soon as the last page differs
    // from the first.
    const CardTexts::BeatTitle range = CardTexts::beatTitle("Debate", 12, 14);
    EXPECT_EQ(range.text, "Debate (p. 12-14)");
    EXPECT_EQ(range.tag, 2);
}

TEST(CardTexts, BeatPlaceholdersBySortOrder)
{
    struct Case {
        qint64 sortOrder;
        const char *key;
    };
    // Sort orders 1 to 15 are the range with placeholders; 0 and 16 lie just outside it at either
    // end.
    const Case cases[] = {
        {1, "IBOPENINGIMAGE"}, {9, "IBMIDPOINT"}, {12, "IBDARKNIGHTOFTHESOUL"},
        {15, "IBFINALIMAGE"},  {0, ""},           {16, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sortOrder);
        EXPECT_EQ(CardTexts::beatPlaceholderKey(c.sortOrder), c.key);
    }
    EXPECT_EQ(CardTexts::beatAdviceIdentifier(9), "IBBEAT9");
}

TEST(CardTexts, TitlesOfCharactersAndStories)
{
    EXPECT_EQ(CardTexts::characterTitle("12", "Ann"), "12 - Ann");
    // Without a number the separator goes too, so the title does not start with " - ".
    EXPECT_EQ(CardTexts::characterTitle("", "Ann"), "Ann");
    EXPECT_EQ(CardTexts::storyHeading(3, "Pilot"), "3 - Pilot");
}

TEST(CardTexts, StoryToolTipsByProjectKind)
{
    struct Case {
        qint64 fileType;
        qint64 projectType;
        const char *view;
        const char *edit;
    };
    // File type 3 needs the project type to choose its keys: 1 gives the movie series, 3 the novel
    // series, and 2 has none.
    const Case cases[] = {
        {2, 4, "TTEDITTVSERIESDOUBLECLICK", "TTEDITTVSERIES"},
        {3, 1, "TTEDITMOVIESERIESDOUBLECLICK", "TTEDITMOVIESERIES"},
        {3, 3, "TTEDITNOVELSERIESDOUBLECLICK", "TTEDITNOVELSERIES"},
        {3, 2, "", ""},
        {4, 1, "TTEDITBOOKBYCHAPTERDOUBLECLICK", "TTEDITBOOKBYCHAPTER"},
        {1, 1, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileType << "/" << c.projectType);
        const CardTexts::ToolTipKeys keys = CardTexts::storyToolTipKeys(c.fileType, c.projectType);
        EXPECT_EQ(keys.view, c.view);
        EXPECT_EQ(keys.edit, c.edit);
    }
}

TEST(CardTexts, PictureNames)
{
    struct Case {
        qint64 fileType;
        qint64 projectType;
        const char *image;
    };
    // Project types 2 and 4 share one picture under file type 1. File type 2 answers even for
    // project type 9, so it does not depend on that number, while 1 with 7 and 5 with 1 have no
    // entry.
    const Case cases[] = {
        {1, 1, "tbMovie"},       {1, 3, "tbNovel"},       {1, 2, "tbTV"},
        {1, 4, "tbTV"},          {4, 2, "tbBookByChapter"}, {2, 9, "TVSeries"},
        {3, 3, "tbNovelSeries"}, {3, 1, "tbMovieSeries"}, {3, 2, ""},
        {1, 7, ""},              {5, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fileType << "/" << c.projectType);
        EXPECT_EQ(CardTexts::publishedProjectImage(c.fileType, c.projectType), c.image);
    }
    EXPECT_EQ(CardTexts::stockPictureForEntityType(1), "detailcharacter72x72");
    EXPECT_EQ(CardTexts::stockPictureForEntityType(4), "detailrelationship72x72");
    EXPECT_EQ(CardTexts::linkedStockPictureForEntityType(2), "cardlocation50x50");
    EXPECT_EQ(CardTexts::stockPictureForEntityType(5), "");
}

TEST(CardTexts, BoardPlaceKeptWhenTheBoardAnswersNoSection)
{
    const auto place = CardTexts::boardPlaceFromAnswer("d6a1|37");
    // An assertion, because the place is dereferenced next.
    ASSERT_TRUE(place);
    EXPECT_EQ(place->sectionUUID, "d6a1");
    EXPECT_EQ(place->page, 37);
    // Each answer lacks something: everything, the bar, the section, the page, or a page that is a
    // number. No half-filled place comes back for them.
    for (const char *answer : {"", "d6a1", "|12", "d6a1|", "d6a1|x"}) {
        SCOPED_TRACE(answer);
        EXPECT_FALSE(CardTexts::boardPlaceFromAnswer(answer));
    }
}

// Every stock picture a card can ask for is a picture of the resources.
TEST(CardTexts, EveryStockPictureIsAResource)
{
    registerPlatformResources();
    QStringList names{CardTexts::relationshipListStockPicture()};
    for (qint64 type = 1; type <= 4; ++type)
        names << CardTexts::stockPictureForEntityType(type)
              << CardTexts::linkedStockPictureForEntityType(type);
    for (qint64 fileType = 1; fileType <= 4; ++fileType) {
        for (qint64 projectType = 1; projectType <= 4; ++projectType) {
            const QString image = CardTexts::publishedProjectImage(fileType, projectType);
            // Some pairs, such as 3 with 2, have no picture; their empty name would upset the
            // count and fail to load.
            if (!image.isEmpty())
                names << image;
        }
    }
    // Several pairs answer the same name, for instance 1 with 2 and 1 with 4, so the count below
    // is of distinct pictures.
    names.removeDuplicates();
    // One list picture, two for each of the four entity types, and seven for the published
    // projects. The sum also fails if two entity types come to share a picture; a new picture in
    // these ranges needs the number raised.
    EXPECT_EQ(names.size(), 1 + 8 + 7);
    for (const QString &name : names)
        EXPECT_FALSE(QImage(CardTexts::picturePath(name)).isNull()) << name.toStdString();
}

} // namespace

