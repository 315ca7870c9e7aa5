/*
 * Answers questions about a card list from its integer code and variant: whether it has a build,
 * where its scroll position is kept, whether a row may be dropped within it, and which detail
 * views a reorder concerns. The first two read a constant table through rowOf, which turns a code
 * out of range into a null pointer. The other two work from code sets and ranges written in the
 * functions and never consult the table. Nothing here holds changing state.
 */
#include "DisplayTypes.h"

#include "records/project/ProjectSettings.h"

#include <array>

namespace {

// Keys are held as addresses, so the table can be built at compile time; scrollKey reads the
// strings themselves when it is called.
struct CodeRow {
    // Labels the row for readers; lookups go by position in the array.
    int code;
    bool plain;             // has a plain build
    bool bound;             // has an entity-bound build
    const QString *plainKey;    // scroll key of the plain variant, nullptr none
    const QString *boundKey;    // fixed scroll key of the bound variant, nullptr none or by entity type
    // Used when boundKey is null. An empty word with no boundKey means the bound list keeps no
    // scroll position, as for 26 and 35 to 37.
    const char *listWord;   // bound variant: the list word of the per-kind keys
};

// One row per code, 0 to 44.
constexpr std::array<CodeRow, DisplayTypes::kHighest + 1> kCodes{{
    {0, true, false, &ProjectSettings::QMKLastBeatsListScrollPercentage, nullptr, ""},
    {1, true, false, &ProjectSettings::QMKLastCharactersListScrollPercentage, nullptr, ""},
    {2, true, false, &ProjectSettings::QMKLastLocationsListScrollPercentage, nullptr, ""},
    {3, true, false, &ProjectSettings::QMKLastThingsListScrollPercentage, nullptr, ""},
    {4, true, true, &ProjectSettings::QMKLastRelationshipsListScrollPercentage, nullptr, "Relationships"},
    {5, true, false, &ProjectSettings::QMKLastSetupsListScrollPercentage, nullptr, ""},
    {6, true, false, &ProjectSettings::QMKLastPayoffsListScrollPercentage, nullptr, ""},
    {7, true, false, nullptr, nullptr, ""},
    {8, true, false, &ProjectSettings::QMKLastStoryGroupListScrollPercentage, nullptr, ""},
    {9, false, true, nullptr, nullptr, "Notes"},
    {10, false, true, nullptr, nullptr, "Attachments"},
    {11, false, true, nullptr, &ProjectSettings::QMKLastFullRelationshipRelationshipMembersScrollPercentage, ""},
    {12, false, false, nullptr, nullptr, ""},
    {13, false, true, nullptr, &ProjectSettings::QMKLastFullSetupSetupEntitiesScrollPercentage, ""},
    {14, false, true, nullptr, &ProjectSettings::QMKLastFullPayoffPayoffEntitiesScrollPercentage, ""},
    {15, false, true, nullptr, &ProjectSettings::QMKLastFullPayoffSetupsNoPayoffScrollPercentage, ""},
    {16, false, true, nullptr, &ProjectSettings::QMKLastFullSetupPayoffsNoSetupScrollPercentage, ""},
    {17, true, false, &ProjectSettings::QMKLastColorCodesScrollPercentage, nullptr, ""},
    {18, false, false, nullptr, nullptr, ""},
    {19, false, true, nullptr, nullptr, "EntityFacts"},
    {20, false, true, nullptr, nullptr, "Tracking"},
    {21, false, true, nullptr, &ProjectSettings::QMKLastFullSceneCardCharactersScrollPercentage, ""},
    {22, false, true, nullptr, &ProjectSettings::QMKLastFullSceneCardThingsScrollPercentage, ""},
    {23, false, true, nullptr, &ProjectSettings::QMKLastFullSceneCardRelationshipsScrollPercentage, ""},
    {24, false, false, nullptr, nullptr, ""},
    {25, false, false, nullptr, nullptr, ""},
    {26, false, true, nullptr, nullptr, ""},
    {27, false, false, nullptr, nullptr, ""},
    {28, false, true, nullptr, nullptr, "SetupsPayoffs"},
    {29, false, true, nullptr, &ProjectSettings::QMKLastFullCharacterBoardsScrollPercentage, ""},
    {30, false, true, nullptr, &ProjectSettings::QMKLastFullLocationBoardsScrollPercentage, ""},
    {31, false, true, nullptr, &ProjectSettings::QMKLastFullThingBoardsScrollPercentage, ""},
    {32, false, true, nullptr, &ProjectSettings::QMKLastFullRelationshipBoardsScrollPercentage, ""},
    {33, false, true, nullptr, &ProjectSettings::QMKLastFullSetupBoardsScrollPercentage, ""},
    {34, false, true, nullptr, &ProjectSettings::QMKLastFullPayoffBoardsScrollPercentage, ""},
    {35, false, true, nullptr, nullptr, ""},
    {36, false, true, nullptr, nullptr, ""},
    {37, false, true, nullptr, nullptr, ""},
    {38, true, false, &ProjectSettings::QMKLastSearchResultsScrollPercentage, nullptr, ""},
    {39, true, false, &ProjectSettings::QMKLastPreferencesListScrollPercentage, nullptr, ""},
    {40, true, false, nullptr, nullptr, ""},
    {41, false, true, nullptr, &ProjectSettings::QMKLastBeatSheetStylesBeatsListScrollPercentage, ""},
    {42, false, true, nullptr, &ProjectSettings::QMKLastBeatSheetStylesBoardBeatsListScrollPercentage, ""},
    {43, true, false, nullptr, nullptr, ""},
    {44, true, false, nullptr, nullptr, ""},
}};

// Indexes by position, so the table's rows must stay in code order without gaps. A new highest
// code needs kHighest raised along with its row: a row too many does not compile, while a missing
// one leaves a zeroed row at the end.
const CodeRow *rowOf(int code)
{
    if (code < 0 || code > DisplayTypes::kHighest)
        return nullptr;
    return &kCodes[std::size_t(code)];
}

// The kind words of entity types 1 to 8 in the per-kind keys.
constexpr std::array<const char *, 9> kKindWords{
    "", "Character", "Location", "Thing", "Relationship", "Setup", "Payoff", "SceneCard", "Beat"};

// Which entity types keep a per-kind key, by list word: bit n for type n.
unsigned kindsWithKey(const char *listWord)
{
    // The words are compared as text with those in the table, so a word changed in one place alone
    // ends up at the final 0 and its lists lose their scroll keys.
    const QLatin1String word(listWord);
    if (word == QLatin1String("Relationships"))
        return 0b1110;                      // characters, locations, things
    if (word == QLatin1String("Notes"))
        return 0b111111110;                 // 1 to 8
    if (word == QLatin1String("Attachments"))
        return 0b11111110;                  // 1 to 7
    if (word == QLatin1String("EntityFacts") || word == QLatin1String("Tracking"))
        return 0b1111110;                   // 1 to 6
    if (word == QLatin1String("SetupsPayoffs"))
        return 0b10011110;                  // 1 to 4 and 7
    return 0;
}

bool among(int code, std::initializer_list<int> codes)
{
    for (int c : codes) {
        if (c == code)
            return true;
    }
    return false;
}

} // namespace

namespace DisplayTypes {

// Code 4 is the one code with both builds; a code with neither, such as 12, is refused in both
// variants, as is -1.
bool hasBuild(int code, Variant variant)
{
    const CodeRow *row = rowOf(code);
    if (!row)
        return false;
    return variant == Variant::Plain ? row->plain : row->bound;
}

// Tries the fixed key first and then composes one per kind. For code 19 bound to entity type 2 the
// result is QMKLastFullLocationEntityFactsScrollPercentage; for type 7 it is empty, because bit 7
// is not in the EntityFacts mask.
QString scrollKey(int code, Variant variant, int entityType)
{
    const CodeRow *row = rowOf(code);
    if (!row || !hasBuild(code, variant))
        return QString();
    if (variant == Variant::Plain)
        return row->plainKey ? *row->plainKey : QString();
    if (row->boundKey)
        return *row->boundKey;
    // The range test must come before the shift and the kKindWords index below, which has entries
    // for 0 to 8. The default entityType of 0 also ends here.
    if (!*row->listWord || entityType < 1 || entityType > 8)
        return QString();
    if (!(kindsWithKey(row->listWord) & (1u << entityType)))
        return QString();
    return QStringLiteral("QMKLastFull%1%2ScrollPercentage")
        .arg(QLatin1String(kKindWords[std::size_t(entityType)]), QLatin1String(row->listWord));
}

// The variant matters as much as the code: list 4 refuses every row when bound, but just row 0
// when plain. A code in none of the sets is allowed at any row, since hasBuild is not asked.
bool sameListDropAllowed(int code, Variant variant, int row)
{
    if (variant == Variant::EntityBound) {
        if (among(code, {4, 15, 16, 21, 22, 23, 28, 29, 30, 31, 32, 33, 34, 35, 37}))
            return false;
        // Row 0 is the heading, and a drop there would land above it; row 1 and on are accepted.
        if (among(code, {9, 10, 19, 20, 42, 26}))
            return row != 0;
        return true;
    }
    if (among(code, {1, 2, 3, 4, 5, 6}))
        return row != 0;
    return !among(code, {37, 43});
}

int orderChangedFullViewType(int code, Variant variant)
{
    // Code 0 is left out, so the smallest real answer is 2 and 0 stays free to mean no view.
    if (variant != Variant::Plain || code < 1 || code > 6)
        return 0;
    return code + 1;                        // characters 2 ... pay-offs 7
}

} // namespace DisplayTypes
