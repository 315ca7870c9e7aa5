/*
 * Maps numeric theme codes to setting keys and the keys to colour texts, with no widgets involved.
 * The static key functions answer an empty key for a code they do not know, and the public rules
 * turn that into either default colours or no value at all. Values come through the lookup given
 * at construction, and fill() and text() differ only in the default they fall back on. The code
 * tables are separate: one number can name different things in each, so a code has to stay with
 * the function it is meant for.
 */
#include "ThemeResolver.h"


#include <array>

namespace {

const QString kWhite = QStringLiteral("255|255|255|255");
const QString kBlack = QStringLiteral("0|0|0|255");

// The kind words of the object groups, by code 1 to 9.
constexpr std::array<const char *, 9> kKindWords = {
    "Title", "Beat", "Character", "Location", "Thing", "Relationship", "Setup", "Payoff", "SceneCard",
};

// Indexed by the numeric value of Role, so the words must keep the order of that enum. A role
// added in one place needs its word at the same position here.
constexpr std::array<const char *, 7> kRoleWords = {
    "Fill", "Label", "Underline", "Text", "EditBackground", "MultilineBackground", "MultilineText",
};

// One row of the background table. Rows are found by their code and not by position, so gaps are
// allowed: codes 1 and 12 have no row.
struct PairKeys {
    int code;
    const char *fill;
    const char *text;
};

// The fill keys use the plural kind word, the text keys the singular one, but
// for beats (plural in both) and the scene (singular in both).
constexpr PairKeys kBackgroundPairs[] = {
    {2, "QMKBeatsBackgroundFillColor", "QMKBeatsBackgroundTextColor"},
    {3, "QMKCharactersBackgroundFillColor", "QMKCharacterBackgroundTextColor"},
    {4, "QMKLocationsBackgroundFillColor", "QMKLocationBackgroundTextColor"},
    {5, "QMKThingsBackgroundFillColor", "QMKThingBackgroundTextColor"},
    {6, "QMKRelationshipsBackgroundFillColor", "QMKRelationshipBackgroundTextColor"},
    {7, "QMKSetupsBackgroundFillColor", "QMKSetupBackgroundTextColor"},
    {8, "QMKPayoffsBackgroundFillColor", "QMKPayoffBackgroundTextColor"},
    {9, "QMKSceneBackgroundFillColor", "QMKSceneBackgroundTextColor"},
    {10, "QMKBeatSinglePageFillColor", "QMKBeatSinglePageTextColor"},
    {11, "QMKBeatMultiPageFillColor", "QMKBeatMultiPageTextColor"},
    {13, "QMKBoardBackgroundFillColor", "QMKBoardBackgroundTextColor"},
    {14, "QMKToolbarBackgroundColor", "QMKBoardBackgroundTextColor"},
};

// Indexed by code minus 1, so the position counts; the null entries hold the places of codes 10
// and 11. Codes 9 and 12 both name the board here, while code 9 is the scene in the background
// table.
constexpr std::array<const char *, 12> kContainerKeys = {
    "QMKTitleBackgroundFillColor", "QMKBeatsBackgroundFillColor",
    "QMKCharactersBackgroundFillColor", "QMKLocationsBackgroundFillColor",
    "QMKThingsBackgroundFillColor", "QMKRelationshipsBackgroundFillColor",
    "QMKSetupsBackgroundFillColor", "QMKPayoffsBackgroundFillColor",
    "QMKBoardBackgroundFillColor", nullptr, nullptr, "QMKBoardBackgroundFillColor",
};

// Spreads two colours over all roles: grounds take the fill; texts, underline and box border take
// the text. A role added to Roles has to be set here too, or it stays an empty text.
ThemeResolver::Roles uniformRoles(const QString &fill, const QString &text, bool skipsBordered)
{
    ThemeResolver::Roles roles;
    roles.viewBackground = roles.fieldBackground = roles.multilineBackground = fill;
    roles.boxFill = roles.table = fill;
    roles.viewText = roles.underline = roles.buttonTitle = roles.label = text;
    roles.fieldText = roles.multilineText = roles.boxBorder = text;
    roles.skipsBorderedButtons = skipsBordered;
    return roles;
}

} // namespace

// The range test guards the array index below. Code 2 with Role::Fill gives "QMKBeatFillColor".
// Code 9 gives "QMKSceneCardTextColor" for Role::Text but "QMKSceneMultilineTextColor" for
// Role::MultilineText.
QString ThemeResolver::objectKey(int code, Role role)
{
    if (code < 1 || code > int(kKindWords.size()))
        return {};
    const bool multiline = role == Role::MultilineBackground || role == Role::MultilineText;
    // The scene card's multi-line keys say "Scene".
    const char *kind = code == 9 && multiline ? "Scene" : kKindWords[std::size_t(code - 1)];
    return QStringLiteral("QMK%1%2Color")
        .arg(QLatin1String(kind), QLatin1String(kRoleWords[std::size_t(role)]));
}

// A code without a row gives a pair of empty keys, which backgroundRoles() recognises by the empty
// fill.
ThemeResolver::Pair ThemeResolver::backgroundKeys(int code)
{
    for (const PairKeys &pair : kBackgroundPairs) {
        if (pair.code == code)
            return {QString::fromLatin1(pair.fill), QString::fromLatin1(pair.text)};
    }
    return {};
}

QString ThemeResolver::containerKey(int code)
{
    if (code < 1 || code > int(kContainerKeys.size()) || !kContainerKeys[std::size_t(code - 1)])
        return {};
    return QString::fromLatin1(kContainerKeys[std::size_t(code - 1)]);
}

// The border line follows the object's text colour, not its underline colour.
QString ThemeResolver::borderKey(int code)
{
    return objectKey(code, Role::Text);
}

// The fallback applies only when the lookup has no value; a stored empty text is returned as it
// is. An empty key never reaches the lookup, and the test of m_lookup matters because calling an
// empty std::function throws.
QString ThemeResolver::valueOr(const QString &key, const QString &fallback) const
{
    if (key.isEmpty() || !m_lookup)
        return fallback;
    return m_lookup(key).value_or(fallback);
}

QString ThemeResolver::fill(const QString &key) const
{
    return valueOr(key, kWhite);
}

QString ThemeResolver::text(const QString &key) const
{
    return valueOr(key, kBlack);
}

// Codes 10 and 11 are sections built from one fill and text pair, codes 1 to 9 are object kinds
// with seven settings each, and any other code, such as 0 or 12, gets white grounds and black
// texts.
ThemeResolver::Roles ThemeResolver::customViewRoles(int code) const
{
    if (code == 10 || code == 11) {
        const Pair keys = backgroundKeys(code);
        Roles roles = uniformRoles(fill(keys.fill), text(keys.text), true);
        // The pair has no multi-line colours.
        roles.multilineBackground = kWhite;
        roles.multilineText = kBlack;
        return roles;
    }
    if (code < 1 || code > 9)
        return uniformRoles(kWhite, kBlack, true);
    Roles roles;
    // Seven settings cover twelve colour roles, so some share one: the fill also colours boxes and
    // tables, the underline also draws box borders, and the label colour also serves button
    // titles.
    roles.viewBackground = roles.boxFill = roles.table = fill(objectKey(code, Role::Fill));
    roles.viewText = roles.fieldText = text(objectKey(code, Role::Text));
    roles.underline = roles.boxBorder = text(objectKey(code, Role::Underline));
    roles.label = roles.buttonTitle = text(objectKey(code, Role::Label));
    roles.fieldBackground = fill(objectKey(code, Role::EditBackground));
    roles.multilineBackground = fill(objectKey(code, Role::MultilineBackground));
    roles.multilineText = text(objectKey(code, Role::MultilineText));
    roles.skipsBorderedButtons = true;
    return roles;
}

// For codes 10 and 11 the multi-line fields take the pair's colours here, whereas
// customViewRoles() gives them white and black.
ThemeResolver::Roles ThemeResolver::backgroundRoles(int code) const
{
    const Pair keys = backgroundKeys(code);
    if (keys.fill.isEmpty())
        return uniformRoles(kWhite, kBlack, true);
    return uniformRoles(fill(keys.fill), text(keys.text), true);
}

// The defaults are filled in here because no lookup is involved. The false at the end makes
// bordered buttons take the text colour too.
ThemeResolver::Roles ThemeResolver::givenRoles(const QString &fill, const QString &text)
{
    return uniformRoles(fill.isEmpty() ? kWhite : fill, text.isEmpty() ? kBlack : text, false);
}

// For codes 10 and 11 there is always a pair, with white or black in place of a missing setting.
// No value means only that the code is not a section.
std::optional<ThemeResolver::Pair> ThemeResolver::sectionFieldPair(int code) const
{
    if (code != 10 && code != 11)
        return std::nullopt;
    const Pair keys = backgroundKeys(code);
    return Pair{fill(keys.fill), text(keys.text)};
}

// No value tells the caller to leave the view alone, as with code 10. A code with a key but no
// stored setting still gives white.
std::optional<QString> ThemeResolver::containerFill(int code) const
{
    const QString key = containerKey(code);
    if (key.isEmpty())
        return std::nullopt;
    return fill(key);
}

// As with containerFill(), an unknown code gives no value, but here a missing setting falls back
// to black.
std::optional<QString> ThemeResolver::borderColour(int code) const
{
    const QString key = borderKey(code);
    if (key.isEmpty())
        return std::nullopt;
    return text(key);
}

ThemeResolver::Pair ThemeResolver::actColours() const
{
    return {fill(QStringLiteral("QMKActFillColor")), text(QStringLiteral("QMKActTextColor"))};
}

// Some of these keys are shared with the code tables, so one setting colours several places: the
// beat pane reads the key of container code 2, the board panes that of codes 9 and 12, and the
// window the fill of background code 14.
ThemeResolver::DocumentColours ThemeResolver::documentColours() const
{
    DocumentColours colours;
    colours.titlePane = fill(QStringLiteral("QMKTitleBackgroundFillColor"));
    colours.beatPane = fill(QStringLiteral("QMKBeatsBackgroundFillColor"));
    colours.boardPanes = fill(QStringLiteral("QMKBoardBackgroundFillColor"));
    colours.notesPane = fill(QStringLiteral("QMKCorkboardBackgroundFillColor"));
    colours.window = fill(QStringLiteral("QMKToolbarBackgroundColor"));
    return colours;
}
