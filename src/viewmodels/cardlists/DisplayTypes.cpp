#include "DisplayTypes.h"

#include <array>

namespace {

struct CodeRow {
    int code;
    bool plain;             // has a plain build
    bool bound;             // has an entity-bound build
    const char *plainKey;   // scroll key of the plain variant, "" none
    const char *boundKey;   // fixed scroll key of the bound variant, "" none or by entity type
    const char *listWord;   // bound variant: the list word of the per-kind keys
};

// One row per code, 0 to 44.
constexpr std::array<CodeRow, DisplayTypes::kHighest + 1> kCodes{{
    {0, true, false, "QMKLastBeatsListScrollPercentage", "", ""},
    {1, true, false, "QMKLastCharactersListScrollPercentage", "", ""},
    {2, true, false, "QMKLastLocationsListScrollPercentage", "", ""},
    {3, true, false, "QMKLastThingsListScrollPercentage", "", ""},
    {4, true, true, "QMKLastRelationshipsListScrollPercentage", "", "Relationships"},
    {5, true, false, "QMKLastSetupsListScrollPercentage", "", ""},
    {6, true, false, "QMKLastPayoffsListScrollPercentage", "", ""},
    {7, true, false, "", "", ""},
    {8, true, false, "QMKLastStoryGroupListScrollPercentage", "", ""},
    {9, false, true, "", "", "Notes"},
    {10, false, true, "", "", "Attachments"},
    {11, false, true, "", "QMKLastFullRelationshipRelationshipMembersScrollPercentage", ""},
    {12, false, false, "", "", ""},
    {13, false, true, "", "QMKLastFullSetupSetupEntitiesScrollPercentage", ""},
    {14, false, true, "", "QMKLastFullPayoffPayoffEntitiesScrollPercentage", ""},
    {15, false, true, "", "QMKLastFullPayoffSetupsNoPayoffScrollPercentage", ""},
    {16, false, true, "", "QMKLastFullSetupPayoffsNoSetupScrollPercentage", ""},
    {17, true, false, "QMKLastColorCodesScrollPercentage", "", ""},
    {18, false, false, "", "", ""},
    {19, false, true, "", "", "EntityFacts"},
    {20, false, true, "", "", "Tracking"},
    {21, false, true, "", "QMKLastFullSceneCardCharactersScrollPercentage", ""},
    {22, false, true, "", "QMKLastFullSceneCardThingsScrollPercentage", ""},
    {23, false, true, "", "QMKLastFullSceneCardRelationshipsScrollPercentage", ""},
    {24, false, false, "", "", ""},
    {25, false, false, "", "", ""},
    {26, false, true, "", "", ""},
    {27, false, false, "", "", ""},
    {28, false, true, "", "", "SetupsPayoffs"},
    {29, false, true, "", "QMKLastFullCharacterBoardsScrollPercentage", ""},
    {30, false, true, "", "QMKLastFullLocationBoardsScrollPercentage", ""},
    {31, false, true, "", "QMKLastFullThingBoardsScrollPercentage", ""},
    {32, false, true, "", "QMKLastFullRelationshipBoardsScrollPercentage", ""},
    {33, false, true, "", "QMKLastFullSetupBoardsScrollPercentage", ""},
    {34, false, true, "", "QMKLastFullPayoffBoardsScrollPercentage", ""},
    {35, false, true, "", "", ""},
    {36, false, true, "", "", ""},
    {37, false, true, "", "", ""},
    {38, true, false, "QMKLastSearchResultsScrollPercentage", "", ""},
    {39, true, false, "QMKLastPreferencesListScrollPercentage", "", ""},
    {40, true, false, "", "", ""},
    {41, false, true, "", "QMKLastBeatSheetStylesBeatsListScrollPercentage", ""},
    {42, false, true, "", "QMKLastBeatSheetStylesBoardBeatsListScrollPercentage", ""},
    {43, true, false, "", "", ""},
    {44, true, false, "", "", ""},
}};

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

bool hasBuild(int code, Variant variant)
{
    const CodeRow *row = rowOf(code);
    if (!row)
        return false;
    return variant == Variant::Plain ? row->plain : row->bound;
}

QString scrollKey(int code, Variant variant, int entityType)
{
    const CodeRow *row = rowOf(code);
    if (!row || !hasBuild(code, variant))
        return QString();
    if (variant == Variant::Plain)
        return QString::fromLatin1(row->plainKey);
    if (*row->boundKey)
        return QString::fromLatin1(row->boundKey);
    if (!*row->listWord || entityType < 1 || entityType > 8)
        return QString();
    if (!(kindsWithKey(row->listWord) & (1u << entityType)))
        return QString();
    return QStringLiteral("QMKLastFull%1%2ScrollPercentage")
        .arg(QLatin1String(kKindWords[std::size_t(entityType)]), QLatin1String(row->listWord));
}

bool sameListDropAllowed(int code, Variant variant, int row)
{
    if (variant == Variant::EntityBound) {
        if (among(code, {4, 15, 16, 21, 22, 23, 28, 29, 30, 31, 32, 33, 34, 35, 37}))
            return false;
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
    if (variant != Variant::Plain || code < 1 || code > 6)
        return 0;
    return code + 1;                        // characters 2 ... pay-offs 7
}

} // namespace DisplayTypes
