#include "viewmodels/cardlists/DisplayTypes.h"
#include "viewmodels/cardlists/ScrollFraction.h"

#include <gtest/gtest.h>

#include <QLocale>

using DisplayTypes::Variant;

namespace {

struct KeyCase {
    int code;
    Variant variant;
    int entityType;
    bool builds;
    const char *key;
};

const KeyCase kKeyCases[] = {
    {0, Variant::Plain, 0, true, "QMKLastBeatsListScrollPercentage"},
    {1, Variant::Plain, 0, true, "QMKLastCharactersListScrollPercentage"},
    {8, Variant::Plain, 0, true, "QMKLastStoryGroupListScrollPercentage"},
    {7, Variant::Plain, 0, true, ""},                       // the holding area keeps none
    {0, Variant::EntityBound, 8, false, ""},                // beats need no object
    {9, Variant::Plain, 0, false, ""},                      // notes need one
    {9, Variant::EntityBound, 1, true, "QMKLastFullCharacterNotesScrollPercentage"},
    {9, Variant::EntityBound, 8, true, "QMKLastFullBeatNotesScrollPercentage"},
    {10, Variant::EntityBound, 8, true, ""},                // no attachments key for beats
    {4, Variant::EntityBound, 2, true, "QMKLastFullLocationRelationshipsScrollPercentage"},
    {4, Variant::EntityBound, 4, true, ""},                 // a relationship's relationships
    {28, Variant::EntityBound, 7, true, "QMKLastFullSceneCardSetupsPayoffsScrollPercentage"},
    {28, Variant::EntityBound, 5, true, ""},
    {29, Variant::EntityBound, 1, true, "QMKLastFullCharacterBoardsScrollPercentage"},
    {30, Variant::EntityBound, 1, true, "QMKLastFullLocationBoardsScrollPercentage"},
    {12, Variant::Plain, 0, false, ""},
    {12, Variant::EntityBound, 1, false, ""},
    {27, Variant::EntityBound, 1, false, ""},
    {45, Variant::Plain, 0, false, ""},
    {-1, Variant::Plain, 0, false, ""},
};

} // namespace

TEST(DisplayTypes, BuildsAndScrollKeysByCodeVariantAndEntityType)
{
    for (const KeyCase &c : kKeyCases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " bound "
                                        << (c.variant == Variant::EntityBound) << " entity "
                                        << c.entityType);
        EXPECT_EQ(DisplayTypes::hasBuild(c.code, c.variant), c.builds);
        EXPECT_EQ(DisplayTypes::scrollKey(c.code, c.variant, c.entityType),
                  QString::fromLatin1(c.key));
    }
}

TEST(DisplayTypes, SameListRulesRefuseTheHeadingRowAndTheFixedLists)
{
    EXPECT_FALSE(DisplayTypes::sameListDropAllowed(1, Variant::Plain, 0));
    EXPECT_TRUE(DisplayTypes::sameListDropAllowed(1, Variant::Plain, 1));
    EXPECT_TRUE(DisplayTypes::sameListDropAllowed(8, Variant::Plain, 0));
    EXPECT_FALSE(DisplayTypes::sameListDropAllowed(43, Variant::Plain, 3));
    EXPECT_FALSE(DisplayTypes::sameListDropAllowed(4, Variant::EntityBound, 3));
    EXPECT_FALSE(DisplayTypes::sameListDropAllowed(9, Variant::EntityBound, 0));
    EXPECT_TRUE(DisplayTypes::sameListDropAllowed(9, Variant::EntityBound, 2));
}

TEST(ScrollFraction, WrittenInTheCLocaleAndReadBackClamped)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ScrollFraction::text(ScrollFraction::ofRows(25, 100)), QStringLiteral("0.250000"));
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("0.250000")), 0.25);
    QLocale::setDefault(previous);

    EXPECT_DOUBLE_EQ(ScrollFraction::ofRows(3, 0), 0.0);
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("0,5")), 0.0);   // not a C number
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("7.5")), 1.0);
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("-0.2")), 0.0);
}
