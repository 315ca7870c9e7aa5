/*
 * Checks the rules that go with a display type code: whether a list can be built for it, under
 * which setting key its scroll position is kept, and whether a row may be dropped within the same
 * list. The keys are also held against the project settings table, together with those of the full
 * views, so a key added in one place but not in the other fails here. The last test covers the
 * text form in which a scroll fraction is stored.
 */
#include "viewmodels/cardlists/DisplayTypes.h"
#include "records/project/Setting.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/fullviews/FullViewTraits.h"
#include "viewmodels/cardlists/ScrollFraction.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

using DisplayTypes::Variant;

namespace {

struct KeyCase {
    int code;
    Variant variant;
    int entityType;
    bool builds;
    const char *key;
};

// An empty key is a valid answer: code 7 builds a list that keeps no position, and code 28 builds
// for entity type 5 but has a key only for entity type 7. The reverse does not occur here: each
// case that builds nothing also expects an empty key.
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
        // Whether a list builds depends on the code and variant alone; the entity type only takes
        // part in choosing the key.
        EXPECT_EQ(DisplayTypes::hasBuild(c.code, c.variant), c.builds);
        EXPECT_EQ(DisplayTypes::scrollKey(c.code, c.variant, c.entityType),
                  QString::fromLatin1(c.key));
    }
}

// Every setting key a list or a full view keeps its place under is a row of
// the project settings table, so that a story verified by it holds the row.
TEST(DisplayTypes, EveryKeptSettingIsARowOfTheSettingsTable)
{
    QSet<QString> table;
    for (const StorySettingDefault &setting : Setting::storySettingDefaults())
        table.insert(QString::fromLatin1(setting.key));
    // Walks every combination, including codes that build nothing, since those must give an empty
    // key or a known one too. kHighest itself is a valid code, hence the <=.
    for (int code = 0; code <= DisplayTypes::kHighest; ++code) {
        for (Variant variant : {Variant::Plain, Variant::EntityBound}) {
            for (int entityType = 0; entityType <= 8; ++entityType) {
                const QString key = DisplayTypes::scrollKey(code, variant, entityType);
                EXPECT_TRUE(key.isEmpty() || table.contains(key)) << code << " " << entityType
                                                                  << " " << key.toStdString();
            }
        }
    }
    for (int kind = 1; kind <= 9; ++kind) {
        const FullViewKinds::Kind &row = FullViewKinds::of(FullViewKind(kind));
        for (const QString *key : {row.showingKey, row.rememberedKey, row.frameKey}) {
            // ASSERT rather than EXPECT, because the next line dereferences the pointer; a null
            // key ends the test here instead of crashing it.
            ASSERT_NE(key, nullptr) << kind;
            EXPECT_TRUE(table.contains(*key)) << key->toStdString();
        }
    }
    for (const FullViewTraits *traits : {&FullViewTraits::character(), &FullViewTraits::sceneLocation(),
                                         &FullViewTraits::thing(), &FullViewTraits::relationship()})
        EXPECT_TRUE(table.contains(*traits->lastTabKey)) << traits->lastTabKey->toStdString();
}

// The last argument is the row dropped on. Codes 1 and 9 refuse row 0 but take a later row, while
// code 8 has no such heading and takes row 0. Codes 43 and 4 are refused even at row 3, so for
// them the list and not the row decides.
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
    // A default-constructed QLocale is the current default, kept so that it can be put back: the
    // setting is process-wide and would reach later tests. German writes a decimal comma, so
    // "0.250000" shows that neither writing nor reading follows the default locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ScrollFraction::text(ScrollFraction::ofRows(25, 100)), QStringLiteral("0.250000"));
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("0.250000")), 0.25);
    QLocale::setDefault(previous);

    // A list without rows gives 0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(ScrollFraction::ofRows(3, 0), 0.0);
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("0,5")), 0.0);   // not a C number
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("abc")), 0.0);
    // Readable numbers outside 0 to 1 go to the nearest end, so 7.5 becomes 1 and -0.2 becomes 0,
    // whereas unreadable text falls back to 0.
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("7.5")), 1.0);
    EXPECT_DOUBLE_EQ(ScrollFraction::parse(QStringLiteral("-0.2")), 0.0);
}
