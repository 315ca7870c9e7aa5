/*
 * Checks how ThemeResolver turns numeric codes into colour roles, with small lookup functions
 * standing in for a stored theme. One lookup answers each key with the key itself, so a role's
 * value shows which setting it was read from; another finds nothing, so the defaults show. The
 * results are compared with literal colours and with a table of keys per code. Each test builds
 * its own resolver, so the tests share only constants and can run in any order.
 */
#include "app/preferences/ThemeResolver.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// A colour is text of the form red|green|blue|alpha, each part from 0 to 255. These two are the
// expected defaults: white for fills, black for texts, underlines and borders.
const QString kWhite = QStringLiteral("255|255|255|255");
const QString kBlack = QStringLiteral("0|0|0|255");

// A theme in which every setting holds its own key, so the roles name the keys
// they read; keys not listed as missing are present.
ThemeResolver namedTheme()
{
    return ThemeResolver([](const QString &key) -> std::optional<QString> { return key; });
}

// A lookup result of nullopt means the setting is absent, which differs from a setting that is
// present but empty. Absence is what brings in the defaults.
ThemeResolver noTheme()
{
    return ThemeResolver([](const QString &) -> std::optional<QString> { return std::nullopt; });
}

// Absent and empty both come out as an empty string here, so a comparison through this helper does
// not tell the two apart.
QString orEmpty(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

TEST(ThemeResolver, NoThemeGivesBlackTextOnWhite)
{
    const ThemeResolver themes = noTheme();
    // The codes mix object groups, section pairs and 99, which has no row in the key table below,
    // so an unknown code must give the same defaults.
    for (int code : {1, 3, 9, 10, 11, 12, 99}) {
        SCOPED_TRACE(code);
        for (const ThemeResolver::Roles &roles :
             {themes.customViewRoles(code), themes.backgroundRoles(code)}) {
            for (const QString &fill : {roles.viewBackground, roles.fieldBackground,
                                        roles.multilineBackground, roles.boxFill, roles.table})
                EXPECT_EQ(fill, kWhite);
            // Button titles and section texts are text roles too: never white on white.
            for (const QString &text : {roles.viewText, roles.underline, roles.buttonTitle,
                                        roles.label, roles.fieldText, roles.multilineText,
                                        roles.boxBorder})
                EXPECT_EQ(text, kBlack);
        }
    }
    // The dereference needs a pair to exist for code 10 even when the theme holds no settings.
    const ThemeResolver::Pair section = *themes.sectionFieldPair(10);
    EXPECT_EQ(section.fill, kWhite);
    EXPECT_EQ(section.text, kBlack);
    EXPECT_EQ(orEmpty(themes.containerFill(9)), kWhite);
    EXPECT_EQ(orEmpty(themes.borderColour(9)), kBlack);
    EXPECT_EQ(themes.actColours().fill, kWhite);
    EXPECT_EQ(themes.actColours().text, kBlack);
    EXPECT_EQ(themes.documentColours().window, kWhite);
}

TEST(ThemeResolver, AnEmptyStoredValueIsKept)
{
    // Present but empty reads as white by the colour-text rule, whatever the role.
    const ThemeResolver themes([](const QString &) -> std::optional<QString> { return QString(); });
    EXPECT_EQ(themes.customViewRoles(2).viewText, QString());
}

// One row holds the keys a code selects in customViewRoles, backgroundRoles, containerFill and
// borderColour. The first two can differ for the same code: for 2 the custom fill is
// QMKBeatFillColor, but the background fill is QMKBeatsBackgroundFillColor.
struct CodeKeys {
    int code;
    const char *customFill;     // the pass's view background in setThemeColorsForCustomView
    const char *customText;
    const char *backgroundFill; // in setThemeColorsForBackground
    const char *backgroundText;
    const char *container;
    const char *border;
};

// The keys are written out in full because they follow no single pattern. Code 9 has a scene key
// for its background fill but the board key for its container, codes 10 and 11 use one pair in
// both appliers, and some names are plural for the fill and singular for the text.
const CodeKeys kCodeKeys[] = {
    {1, "QMKTitleFillColor", "QMKTitleTextColor", "", "", "QMKTitleBackgroundFillColor",
     "QMKTitleTextColor"},
    {2, "QMKBeatFillColor", "QMKBeatTextColor", "QMKBeatsBackgroundFillColor",
     "QMKBeatsBackgroundTextColor", "QMKBeatsBackgroundFillColor", "QMKBeatTextColor"},
    {3, "QMKCharacterFillColor", "QMKCharacterTextColor", "QMKCharactersBackgroundFillColor",
     "QMKCharacterBackgroundTextColor", "QMKCharactersBackgroundFillColor", "QMKCharacterTextColor"},
    {4, "QMKLocationFillColor", "QMKLocationTextColor", "QMKLocationsBackgroundFillColor",
     "QMKLocationBackgroundTextColor", "QMKLocationsBackgroundFillColor", "QMKLocationTextColor"},
    {5, "QMKThingFillColor", "QMKThingTextColor", "QMKThingsBackgroundFillColor",
     "QMKThingBackgroundTextColor", "QMKThingsBackgroundFillColor", "QMKThingTextColor"},
    {6, "QMKRelationshipFillColor", "QMKRelationshipTextColor",
     "QMKRelationshipsBackgroundFillColor", "QMKRelationshipBackgroundTextColor",
     "QMKRelationshipsBackgroundFillColor", "QMKRelationshipTextColor"},
    {7, "QMKSetupFillColor", "QMKSetupTextColor", "QMKSetupsBackgroundFillColor",
     "QMKSetupBackgroundTextColor", "QMKSetupsBackgroundFillColor", "QMKSetupTextColor"},
    {8, "QMKPayoffFillColor", "QMKPayoffTextColor", "QMKPayoffsBackgroundFillColor",
     "QMKPayoffBackgroundTextColor", "QMKPayoffsBackgroundFillColor", "QMKPayoffTextColor"},
    {9, "QMKSceneCardFillColor", "QMKSceneCardTextColor", "QMKSceneBackgroundFillColor",
     "QMKSceneBackgroundTextColor", "QMKBoardBackgroundFillColor", "QMKSceneCardTextColor"},
    {10, "QMKBeatSinglePageFillColor", "QMKBeatSinglePageTextColor", "QMKBeatSinglePageFillColor",
     "QMKBeatSinglePageTextColor", "", ""},
    {11, "QMKBeatMultiPageFillColor", "QMKBeatMultiPageTextColor", "QMKBeatMultiPageFillColor",
     "QMKBeatMultiPageTextColor", "", ""},
    {12, "", "", "", "", "QMKBoardBackgroundFillColor", ""},
    {13, "", "", "QMKBoardBackgroundFillColor", "QMKBoardBackgroundTextColor", "", ""},
    {14, "", "", "QMKToolbarBackgroundColor", "QMKBoardBackgroundTextColor", "", ""},
};

// An empty key in the table means the code selects no setting there: the
// role keeps its default.
QString expected(const char *key, const QString &fallback)
{
    return *key ? QString::fromLatin1(key) : fallback;
}

TEST(ThemeResolver, CodesSelectTheirKeysInEachApplier)
{
    const ThemeResolver themes = namedTheme();
    for (const CodeKeys &c : kCodeKeys) {
        SCOPED_TRACE(c.code);
        const ThemeResolver::Roles custom = themes.customViewRoles(c.code);
        EXPECT_EQ(custom.viewBackground, expected(c.customFill, kWhite));
        EXPECT_EQ(custom.viewText, expected(c.customText, kBlack));
        const ThemeResolver::Roles background = themes.backgroundRoles(c.code);
        EXPECT_EQ(background.viewBackground, expected(c.backgroundFill, kWhite));
        // The background applier uses one fill for the view and its fields, and one text colour
        // that reaches multi-line text as well, so a single pair of table entries covers these
        // checks.
        EXPECT_EQ(background.fieldBackground, expected(c.backgroundFill, kWhite));
        EXPECT_EQ(background.multilineText, expected(c.backgroundText, kBlack));
        // No default is expected for these two: code 10 selects no container key and gives an
        // empty string, not white. With no theme, code 9 still gives white, because there a key is
        // selected and only its value is absent.
        EXPECT_EQ(orEmpty(themes.containerFill(c.code)), QString::fromLatin1(c.container));
        EXPECT_EQ(orEmpty(themes.borderColour(c.code)), QString::fromLatin1(c.border));
    }
}

TEST(ThemeResolver, ObjectGroupsReadSevenRoles)
{
    const ThemeResolver themes = namedTheme();
    const ThemeResolver::Roles scene = themes.customViewRoles(9);
    EXPECT_EQ(scene.label, QStringLiteral("QMKSceneCardLabelColor"));
    // Two keys serve two roles each: the label key also colours button titles, and the underline
    // key also colours box borders. That is how seven keys fill more than seven roles.
    EXPECT_EQ(scene.buttonTitle, QStringLiteral("QMKSceneCardLabelColor"));
    EXPECT_EQ(scene.underline, QStringLiteral("QMKSceneCardUnderlineColor"));
    EXPECT_EQ(scene.boxBorder, QStringLiteral("QMKSceneCardUnderlineColor"));
    EXPECT_EQ(scene.fieldBackground, QStringLiteral("QMKSceneCardEditBackgroundColor"));
    // The scene card's multi-line keys say "Scene".
    EXPECT_EQ(scene.multilineBackground, QStringLiteral("QMKSceneMultilineBackgroundColor"));
    EXPECT_EQ(scene.multilineText, QStringLiteral("QMKSceneMultilineTextColor"));
    EXPECT_TRUE(scene.skipsBorderedButtons);

    // A section pair has no multi-line colours.
    const ThemeResolver::Roles section = themes.customViewRoles(10);
    EXPECT_EQ(section.label, QStringLiteral("QMKBeatSinglePageTextColor"));
    EXPECT_EQ(section.fieldBackground, QStringLiteral("QMKBeatSinglePageFillColor"));
    EXPECT_EQ(section.multilineBackground, kWhite);
    EXPECT_EQ(section.multilineText, kBlack);

    // Nine codes times seven roles make 63 keys. The set drops repeats, so a size of 63 proves
    // that no two combinations share a key.
    QSet<QString> keys;
    for (int code = 1; code <= 9; ++code) {
        // The cast relies on the Role values running from 0 to 6 without a gap.
        for (int role = 0; role < 7; ++role)
            keys.insert(ThemeResolver::objectKey(code, ThemeResolver::Role(role)));
    }
    EXPECT_EQ(keys.size(), 63);
    // Code 10 lies just past the object codes 1 to 9, so it has no object key and the result is
    // empty.
    EXPECT_TRUE(ThemeResolver::objectKey(10, ThemeResolver::Role::Fill).isEmpty());
}

TEST(ThemeResolver, GivenColoursColourEveryButton)
{
    // These colours are passed in, not looked up: the first goes to the fills, the second to the
    // texts. Unlike the roles for code 9, they do not skip bordered buttons.
    const ThemeResolver::Roles given =
        ThemeResolver::givenRoles(QStringLiteral("1|2|3|255"), QStringLiteral("4|5|6|255"));
    EXPECT_FALSE(given.skipsBorderedButtons);
    EXPECT_EQ(given.table, QStringLiteral("1|2|3|255"));
    EXPECT_EQ(given.buttonTitle, QStringLiteral("4|5|6|255"));
    // An empty argument is replaced by the default here, whereas an empty value found by a lookup
    // is kept as it is.
    const ThemeResolver::Roles empty = ThemeResolver::givenRoles(QString(), QString());
    EXPECT_EQ(empty.viewBackground, kWhite);
    EXPECT_EQ(empty.buttonTitle, kBlack);
}
