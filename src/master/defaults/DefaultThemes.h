#pragma once

// The built-in colour themes of a new master data file and the vocabulary of
// theme setting keys. Every theme holds one setting per key, a colour text; the
// views take their colours from the current theme by key.
//
// A key is "QMK", a kind and a suffix. Spellings are exact, irregularities
// included: "Beats" beside "Beat", "SceneCard" beside "Scene", plural kinds only
// for the section backgrounds, "UnSelected", "Multiline".

#include <span>

namespace master_defaults {

// A colour as red, green and blue separated by blanks; stored with alpha 255 and
// the four numbers joined by "|" ("209 209 209" is "209|209|209|255").
struct KindColor {
    const char *kind;
    const char *rgb;
};

// The colour of a key group in one theme, and the kinds of the group that differ.
struct ThemeColor {
    const char *rgb;
    KindColor exceptions[2] = {};
};

// Keys of one group: every kind with every suffix, the same colours for all of them.
struct ThemeKeyRow {
    std::span<const char *const> kinds;
    const char *suffixes[2];
    ThemeColor colors[4];       // AppWhite, Academy, Typewright, Legacy
};

struct ThemeRow {
    const char *titleKey;
    const char *uuid;
    int backgroundStyle;        // of both the board and the notes background
    const char *image;          // resource name of both background pictures
    bool becomesCurrent;        // the theme a new master file starts with
};

// Background style codes: 0 the colour alone, 1 cork, 2 white cork, 3 chalkboard.
inline constexpr ThemeRow kBuiltInThemes[] = {
    {"APPWHITE",   "3f95de66-ec41-4fc3-9763-3db531f7ec60", 2, "WhiteCorkBackground",  false},
    {"ACADEMY",    "3f95de66-0001-4fc3-9763-3db531f7ec60", 3, "ChalkboardBackground", true},
    {"TYPEWRIGHT", "3f95de66-0002-4fc3-9763-3db531f7ec60", 3, "ChalkboardBackground", false},
    {"LEGACY",     "7bf4d0a2-ae12-46d7-87c6-d6f915a6278d", 1, "CorkBackground",       false},
};

// Object views (the theme appliers' view types 1 to 9).
inline constexpr const char *kObjectKinds[] = {"Title", "Beat", "Character", "Location", "Thing",
                                               "Relationship", "SceneCard", "Setup", "Payoff"};
inline constexpr const char *kMultilineKinds[] = {"Title", "Beat", "Character", "Location", "Thing",
                                                  "Relationship", "Setup", "Payoff", "Scene"};
inline constexpr const char *kSectionKinds[] = {"Title", "Beats", "Characters", "Locations",
                                                "Things", "Relationships", "Board", "Setups",
                                                "Payoffs", "Scene"};
inline constexpr const char *kSectionTextKinds[] = {"Beats", "Character", "Location", "Thing",
                                                    "Relationship", "Setup", "Payoff", "Scene",
                                                    "Board"};
inline constexpr const char *kDetailTitleKinds[] = {"Beats", "Character", "Location", "Thing",
                                                    "Relationship", "Setup", "Payoff", "Scene"};
inline constexpr const char *kDetailKinds[] = {"Beat", "Character", "Location", "Thing",
                                               "Relationship", "Setup", "Payoff", "Scene"};
// A key of its own: the suffix is the whole name after "QMK".
inline constexpr const char *kSingle[] = {""};

// The Legacy colours are the store's named colours (MasterData::whiteColor and its
// siblings); the indicator keys are its qmkGreenColor in every theme.
inline constexpr ThemeKeyRow kThemeKeyRows[] = {
    {kObjectKinds, {"FillColor", "EditBackgroundColor"},
     {{"255 252 246", {{"Title", "254 254 254"}}},
      {"229 226 194", {{"Title", "73 73 74"}}},
      {"234 231 197", {{"Title", "60 18 11"}}},
      {"205 133 63"}}},
    {kObjectKinds, {"LabelColor"},
     {{"74 74 74"},
      {"162 133 55", {{"Title", "229 226 194"}}},
      {"60 18 11", {{"Title", "234 231 197"}}},
      {"255 255 255"}}},
    {kObjectKinds, {"UnderlineColor"},
     {{"215 215 215"},
      {"162 133 55", {{"Title", "229 226 194"}}},
      {"60 18 11", {{"Title", "234 231 197"}}},
      {"255 255 255"}}},
    {kObjectKinds, {"TextColor"},
     {{"74 74 74"},
      {"73 73 74", {{"Title", "229 226 194"}}},
      {"53 53 54", {{"Title", "234 231 197"}}},
      {"255 255 255"}}},
    {kMultilineKinds, {"MultilineBackgroundColor"},
     {{"255 255 255"}, {"255 255 255"}, {"255 255 255"}, {"255 255 255"}}},
    {kMultilineKinds, {"MultilineTextColor"},
     {{"74 74 74"}, {"73 73 74"}, {"53 53 54"}, {"50 50 50"}}},
    {kSectionKinds, {"BackgroundFillColor"},
     {{"209 209 209", {{"Title", "254 254 254"}, {"Beats", "109 109 110"}}},
      {"73 73 74"},
      {"60 18 11", {{"Board", "115 100 80"}}},
      {"223 184 149"}}},
    {kSectionTextKinds, {"BackgroundTextColor"},
     {{"74 74 74", {{"Beats", "255 255 255"}}},
      {"162 133 55", {{"Board", "73 73 74"}}},
      {"234 231 197", {{"Board", "60 18 11"}}},
      {"255 255 255"}}},
    {kDetailTitleKinds, {"DetailTitleTextColor"},
     {{"74 74 74", {{"Beats", "255 255 255"}}},
      {"229 226 194"},
      {"234 231 197"},
      {"255 255 255"}}},
    {kDetailKinds, {"DetailBorderColor"},
     {{"245 166 64"}, {"162 133 55"}, {"115 100 80"}, {"255 255 255"}}},
    {kDetailKinds, {"DetailEnabledButtonColor"},
     {{"205 132 60"}, {"162 133 55"}, {"234 231 197"}, {"205 133 63"}}},
    {kDetailKinds, {"DetailDisabledButtonColor"},
     {{"74 74 74"}, {"255 255 255"}, {"150 150 150"}, {"204 204 204"}}},
    {kSingle, {"ToolbarBackgroundColor"},
     {{"209 209 209"}, {"223 223 223"}, {"223 223 223"}, {"204 204 204"}}},
    {kSingle, {"BeatSinglePageFillColor"},
     {{"167 167 167"}, {"162 133 55"}, {"60 18 11"}, {"65 117 139"}}},
    {kSingle, {"BeatSinglePageTextColor"},
     {{"255 255 255"}, {"229 226 194"}, {"255 255 255"}, {"255 255 255"}}},
    {kSingle, {"BeatMultiPageFillColor"},
     {{"221 221 221"}, {"246 244 240"}, {"234 231 197"}, {"69 69 69"}}},
    {kSingle, {"BeatMultiPageTextColor"},
     {{"109 109 110"}, {"73 73 74"}, {"53 53 54"}, {"255 255 255"}}},
    {kSingle, {"CharacterSixThingsSelectedButtonBackgroundColor"},
     {{"255 255 255"}, {"255 255 255"}, {"255 255 255"}, {"255 255 255"}}},
    {kSingle, {"CharacterSixThingsSelectedButtonTextColor"},
     {{"74 74 74"}, {"53 53 54"}, {"60 18 11"}, {"50 50 50"}}},
    {kSingle, {"CharacterSixThingsUnSelectedButtonBackgroundColor"},
     {{"205 132 60"}, {"162 133 55"}, {"60 18 11"}, {"50 50 50"}}},
    {kSingle, {"CharacterSixThingsUnSelectedButtonTextColor"},
     {{"255 255 255"}, {"255 255 255"}, {"255 255 255"}, {"0 0 0"}}},
    {kSingle, {"BoardBorderColor"},
     {{"255 255 255"}, {"162 133 55"}, {"115 100 80"}, {"255 255 255"}}},
    {kSingle, {"SceneCardTitleBarColor"},
     {{"245 166 64"}, {"162 133 55"}, {"83 46 46"}, {"223 184 149"}}},
    {kSingle, {"CorkboardBackgroundFillColor"},
     {{"209 209 209"}, {"73 73 74"}, {"60 18 11"}, {"223 184 149"}}},
    {kSingle, {"ActFillColor"},
     {{"255 252 246"}, {"73 73 74"}, {"115 100 80"}, {"223 184 149"}}},
    {kSingle, {"ActTextColor"},
     {{"205 132 60"}, {"255 255 255"}, {"255 255 255"}, {"255 255 255"}}},
    {kSingle, {"SetupHasPayoffIndicatorColor", "PayoffHasSetupIndicatorColor"},
     {{"0 128 0"}, {"0 128 0"}, {"0 128 0"}, {"0 128 0"}}},
    {kSingle, {"BlotboxBackgroundFillColor"},
     {{"74 74 74"}, {"73 73 74"}, {"53 53 54"}, {"223 184 149"}}},
    {kSingle, {"BlotboxTextColor"},
     {{"245 166 64"}, {"229 226 194"}, {"234 231 197"}, {"255 255 255"}}},
};

} // namespace master_defaults
