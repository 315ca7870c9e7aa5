/*
 * Builds a constant table that pairs each setting key with its default value and row UUID, all
 * held as text, numbers included. Four of the defaults are themselves UUIDs, read from the
 * beat-sheet style rows through the constants above the table instead of being typed again. A
 * changed style UUID therefore reaches the matching setting by itself, whereas a changed order of
 * styles can make a setting name another style.
 */
#pragma once

// The master setting keys: the only rows the system creates in tblMasterSetting,
// each with its default value and fixed row UUID. A new project copies every
// live row into its story settings under the same UUID, so these UUIDs are also
// the project settings' UUIDs. Flags are "1"/"0" or "Y"/"N" as the key's readers
// expect; the key names are exact, misspellings included.

#include "master/defaults/DefaultActsAndStyles.h"

namespace master_defaults {

// The table below spells this key out again instead of using the constant, and the compiler does
// not compare the two, so change both together. Match it by its characters: comparing const char
// pointers compares addresses.
inline constexpr const char *kCurrentMasterThemeKey = "QMKCurrentMasterTheme";

// The default beat-sheet style of each project type.
inline constexpr const char *kMovieStyleUUID = kMasterBeatSheetStyles[0].uuid;
// The style is picked by position, so the novel style has to stay second in
// kMasterBeatSheetStyles. A style inserted before it would still compile, but would shift the
// movie, novel and five-act defaults to other styles. Add new styles after the first three.
inline constexpr const char *kNovelStyleUUID = kMasterBeatSheetStyles[1].uuid;
// Becomes the default of QMKDefaultTVBeatSheetStyleUUID; the key says TV where the constant says
// five-act. An array too short for this index would fail to compile, as the value is read at
// compile time.
inline constexpr const char *kFiveActStyleUUID = kMasterBeatSheetStyles[2].uuid;
// Comes from a style object of its own, not from an array position, so reordering
// kMasterBeatSheetStyles leaves it alone. addMasterSitcomActsAndStyle gives older master files the
// same style, so this default names it there too.
inline constexpr const char *kSitcomStyleUUID = kSitcomStyle.uuid;

// A new row needs a UUID that differs from all the others as a whole, since many here share long
// stretches: the four style settings differ only in their last digit, 1 to 4, and
// QMKPopEditWindowForBoardEntities differs from QMKOptionalSceneCardsFivePointFinale only in the
// second group. Keys can be as close: QMKBeatSheetIncludeNotes and QMKBeatSheetsIncludeNotes are
// two settings. The form of a flag belongs to its key, so QMKShowToolTips keeps Y while
// QMKSyncBeatSceneCardsFlag keeps 1; exchanging the forms would break the readers.
inline constexpr SettingKeyRow kMasterSettingKeys[] = {
    {"QMKSavePreferenceChangesToMaster",                     "1",               "faa5ae3e-433a-45d2-8cde-32b8b3e269ed"},
    {"QMKLastPreferencesListScrollPercentage",               "0",               "06da1016-ccb0-44f2-b350-0b967bd7ca52"},
    {"QMKLastBeatSheetStylesBeatsListScrollPercentage",      "0",               "6a5c6f30-cbad-4741-97b2-aaf3e8c763a2"},
    {"QMKLastBeatSheetStylesBoardBeatsListScrollPercentage", "0",               "65a25efb-0619-4aaa-815c-7f5a4fc6cfde"},
    {"QMKCurrentMasterTheme",                                "",                "c80ce6ff-4589-41ff-a397-3f7756ded841"},
    {"QMKCorkForBoardsBackground",                           "1",               "04440c68-a894-4c88-9bcc-3c05688163e7"},
    {"QMKCorkForNotesBackground",                            "1",               "b7286b6e-646b-41f8-ba5e-fcccb787006e"},
    {"QMKLastMarqueeMessageID",                              "",                "b7286b6e-646b-41f8-ba5e-fcccb7870061"},
    {"QMKUndeletedMarqueMessageIDs",                         "",                "b7286b6e-646b-41f8-ba5e-fcccb7870062"},
    {"QMKMarqueeMessageID",                                  "",                "b7286b6e-646b-41f8-ba5e-fcccb7870063"},
    {"QMKSyncBeatSceneCardsFlag",                            "1",               "bdd71831-7afb-422c-9d9d-b9af893fbaa3"},
    {"QMKNotesColumnWidth",                                  "250",             "02b50a42-01fe-429e-89f7-89630d5e8836"},
    {"QMKAttachmentsColumnWidth",                            "250",             "db445d7d-d24f-4b17-bf47-0a2a07e2e4e4"},
    {"QMKDefaultBoardWidth",                                 "7500",            "b3280e87-b31b-48fd-8bd7-0c4d0b499435"},
    {"QMKDefaultBoardHeight",                                "1000",            "73f2f0bf-bf6a-461e-af80-b70a178c3b6d"},
    {"QMKDefaultZoomPercentage",                             "1",               "cd8901da-2a97-4893-8c76-f26f80e0d882"},
    {"QMKOptionalSceneCardsSetup",                           "1",               "194c3a6b-63e7-42b9-874e-a02222650dd1"},
    {"QMKOptionalSceneCardsDebate",                          "1",               "c36c60de-2f36-4cc5-95a4-17ed3367b47d"},
    {"QMKOptionalSceneCardsFunAndGames",                     "1",               "ed668d32-2ff8-49bd-99b0-27bcad188e3b"},
    {"QMKOptionalSceneCardsBadGuys",                         "1",               "639714c7-71fb-4d9e-8462-4d88835d2531"},
    {"QMKOptionalSceneCardsFivePointFinale",                 "1",               "58e614b6-8945-45a7-b67e-bcb1b4ef7901"},
    {"QMKPopEditWindowForBoardEntities",                     "1",               "58e614b6-0001-45a7-b67e-bcb1b4ef7901"},
    {"QMKShowToolTips",                                      "Y",               "58e614b6-8945-45a7-b67e-bcb1b4ef9000"},
    {"QMKDefaultMovieBeatSheetStyleUUID",                    kMovieStyleUUID,   "58e614b6-8945-45a7-b67e-bcb1b4ef0001"},
    {"QMKDefaultNovelBeatSheetStyleUUID",                    kNovelStyleUUID,   "58e614b6-8945-45a7-b67e-bcb1b4ef0002"},
    {"QMKDefaultTVBeatSheetStyleUUID",                       kFiveActStyleUUID, "58e614b6-8945-45a7-b67e-bcb1b4ef0003"},
    {"QMKDefaultSitcomBeatSheetStyleUUID",                   kSitcomStyleUUID,  "58e614b6-8945-45a7-b67e-bcb1b4ef0004"},
    {"QMKBeatSheetIncludeNotes",                             "N",               "04adf2e0-0001-4ac8-8bef-00c814789224"},
    {"QMKBeatSheetsIncludeNotes",                            "N",               "04adf2e0-0002-4ac8-8bef-00c814789224"},
    {"QMKSC3x5IncludeCharacters",                            "N",               "02b50a42-01fe-429e-89f7-89630d5e8020"},
    {"QMKSC3x5IncludeThings",                                "N",               "db445d7d-d24f-4b17-bf47-0a2a07e2e020"},
    {"QMKSC3x5IncludeRelationships",                         "N",               "b3280e87-b31b-48fd-8bd7-0c4d0b499020"},
    {"QMKSC4x6IncludeCharacters",                            "N",               "cd8901da-2a97-4893-8c76-f26f80e0d020"},
    {"QMKSC4x6IncludeThings",                                "N",               "194c3a6b-63e7-42b9-874e-a02222650020"},
    {"QMKSC4x6IncludeRelationships",                         "N",               "c36c60de-2f36-4cc5-95a4-17ed3367b020"},
    {"QMKSCAvery3x5IncludeCharacters",                       "N",               "639714c7-71fb-4d9e-8462-4d88835d2020"},
    {"QMKSCAvery3x5IncludeThings",                           "N",               "58e614b6-8945-45a7-b67e-bcb1b4ef7020"},
    {"QMKSCAvery3x5IncludeRelationships",                    "N",               "58e614b6-8945-45a7-b67e-bcb1b4ef7021"},
    {"QMKSCBusinessIncludeCharacters",                       "N",               "c36c60de-2f36-4cc5-95a4-17ed3367b021"},
    {"QMKSCBusinessIncludeThings",                           "N",               "ed668d32-2ff8-49bd-99b0-27bcad188021"},
    {"QMKSCBusinessIncludeRelationshipShips",                "N",               "639714c7-71fb-4d9e-8462-4d88835d2022"},
};

} // namespace master_defaults
