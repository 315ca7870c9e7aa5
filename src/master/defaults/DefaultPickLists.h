/*
 * Lays out the list rows as compile-time arrays and wraps each array in a DefaultList, which adds
 * the colours its rows leave out. insertList then walks a list's span from first to last, and
 * setListColumns writes to each record just the columns its class has setters for. A row's own
 * colour wins as fill over the list's, while text colour comes from the list alone. Titles stay
 * string-table keys until the insert, where they become text in the running language. Inserting
 * touches no stored row, so a value changed here reaches only rows written afterwards.
 */
#pragma once

// The default story-world and board type lists of a new master data file: the
// general notes board's attachment and note types, the board's label and
// sequence types, character, relationship and relationship member types, scene
// colour codes and genres. Every new project copies them with their UUIDs.

#include "master/defaults/DefaultRows.h"

namespace master_defaults {

// A colour is text: red, green, blue and a fourth number, 255 in every colour of these lists,
// joined by bars. Grey is the fill of the attachment types, and the text colour of the note types
// and of the four entity annotation lists, so changing it alters all six.
inline constexpr const char *kGreyColor = "121|121|121|255";
// Swaps roles with grey: text colour for the attachment types, fill for the note types and the
// entity annotation lists. Changing one of the two without the other alters the contrast in both
// pairings.
inline constexpr const char *kWhiteColor = "255|255|255|255";
// Serves only as a text colour here, for the two lists whose rows bring their own fills.
inline constexpr const char *kBlackColor = "0|0|0|255";

// Grey fill and white text on every row: the reverse of the note types.
inline constexpr ListRow kAttachmentTypeRows[] = {
    {0, 1, "BACKGROUNDINFORMATION", nullptr, "b78358e3-90d7-4235-80b6-355b8aed61bf"},
    {0, 2, "CHARACTERIMAGE",        nullptr, "55c4220a-52d1-48f1-a654-24437d704a16"},
    {0, 3, "LOCATIONIMAGE",         nullptr, "4f2b07fd-27b3-41d2-bdd3-9a1c7f142537"},
    {0, 4, "THINGIMAGE",            nullptr, "eb71d642-e395-402f-abce-705ab49613dc"},
    {0, 5, "RELATIONSHIPIMAGE",     nullptr, "9d976349-4aec-4d0f-a3cf-cf3679f175ff"},
    {0, 6, "RESEARCH",              nullptr, "059fca82-425f-4276-8884-f46f04dd03dc"},
};

// Black text on every row.
inline constexpr ListRow kBoardLabelTypeRows[] = {
    {0, 1, "STUNT",          "255|0|0|255",   "21cbf86e-becc-4679-a50c-bbd76613bd2a"},
    {0, 2, "SPECIALEFFECTS", "0|0|255|255",   "e3d32cba-f0f9-440d-92e2-fd6cfde0b732"},
    {0, 3, "VISUALEFFECTS",  "50|205|50|255", "bb9cf652-e78a-4d03-9883-30a8d5f343dc"},
};

// The colour is the type's indicator on a character.
inline constexpr ListRow kCharacterTypeRows[] = {
    {0, 1, "MAINCHARACTER",       "0|128|0|255",     "53cddfe1-7a41-4b8a-a0ce-5144135a5ad7"},
    {0, 2, "SUPPORTINGCHARACTER", "255|255|0|255",   "618ce947-c374-4dd6-a1b9-55f1cc83f312"},
    {0, 3, "EXTRA",               "219|112|147|255", "7bc5f0d9-55a9-4c59-932e-a1b171d75154"},
};

// Scene colour codes have a fill and no text colour. The story setting
// QMKBeatSceneCardColorCode defaults to MAJORTURNS.
inline constexpr ListRow kColorCodeRows[] = {
    {0, 1,  "MAJORTURNS",       "255|0|0|255",     "49c93815-84f2-4da4-aefe-dbac9f336d38"},
    {0, 2,  "THEME",            "255|128|128|255", "747b11ed-a265-443c-b22f-84bb42bfea26"},
    {0, 3,  "REPEATINGIMAGERY", "255|156|108|255", "62798ae5-3aea-4ebf-817c-bcd6a6c5a3bc"},
    {0, 4,  "CHARACTERAARC",    "255|255|128|255", "41f57936-8f97-48bb-9285-66a2cf9385e0"},
    {0, 5,  "CHARACTERBARC",    "128|255|255|255", "75b559c5-3727-4cba-8f20-aa2e77fd74c4"},
    {0, 6,  "CHARACTERCARC",    "102|179|128|255", "791a15b3-eab7-430d-8021-0089806ae8cc"},
    {0, 7,  "BSTORY",           "0|0|255|255",     "b40a7175-e205-4f5e-9ae7-d5f556089384"},
    {0, 8,  "CSTORY",           "128|255|128|255", "ee486bca-8cae-4462-8bde-6809ee01fba7"},
    {0, 9,  "DSTORY",           "0|128|128|255",   "e12211ce-9052-422f-9597-13580e0c918e"},
    {0, 10, "NEEDSMOREWORK",    "255|128|192|255", "82d7100c-2d6b-4889-b6c4-eaf097afcbcc"},
};

// Genres have no sort order; they are inserted in this order.
inline constexpr ListRow kGenreRows[] = {
    {0, 0, "BUDDYLOVE",         nullptr, "2b41baf7-a397-4986-8cda-2a5351cc98be"},
    {0, 0, "DUDEWITHAPROBLEM",  nullptr, "bc4cc845-a6c0-45ba-be6d-54d98c3d4800"},
    {0, 0, "FOOLTRIUMPHANT",    nullptr, "0c387697-619b-4ff9-b132-8a1310086e6d"},
    {0, 0, "GOLDENFLEECE",      nullptr, "e4bcc99e-dab1-4d32-bc82-179bd88742b9"},
    {0, 0, "INSTITUTIONALIZED", nullptr, "80074b38-684b-4db0-a11b-7d35763eafe0"},
    {0, 0, "MONSTERINTHEHOUSE", nullptr, "967b176e-c809-4645-becf-f0c0bb3610c5"},
    {0, 0, "OUTOFTHEBOTTLE",    nullptr, "e8c4af6a-506e-417f-9bcf-3da588adff6e"},
    {0, 0, "RITESOFPASSAGE",    nullptr, "844efc07-e8f6-49c0-a755-febcd21f9888"},
    {0, 0, "SUPERHERO",         nullptr, "6e511a72-5333-4484-b503-6fc1f69da35c"},
    {0, 0, "WHYDUNIT",          nullptr, "384393fe-8042-467f-8b60-803380dd003c"},
};

// White fill and grey text on every row.
inline constexpr ListRow kNoteTypeRows[] = {
    {0, 1, "SCRIPTIDEA",       nullptr, "8e65861c-b3a6-41c5-b7f5-800ce074bc38"},
    {0, 2, "CHARACTERIDEA",    nullptr, "08a72cd6-270f-4069-9f7b-30074bb69d48"},
    {0, 3, "LOCATIONIDEA",     nullptr, "c3fa82c5-c25c-4099-a66d-8901fd35cba6"},
    {0, 4, "THINGIDEA",        nullptr, "0bff366a-84b0-4191-8965-feeb2142ad9e"},
    {0, 5, "RELATIONSHIPIDEA", nullptr, "38587fa8-14ea-4ad3-a0e9-2f941b039ece"},
    {0, 6, "OTHERIDEA",        nullptr, "56748900-3620-4b56-82a5-58842ce39043"},
    {0, 7, "RESEARCH",         nullptr, "38587fa8-0001-4ad3-a0e9-2f941b039ece"},
};

// Entity types 1 character, 2 scene location, 3 thing; sort orders restart for each.
inline constexpr ListRow kRelationshipMemberTypeRows[] = {
    {1, 1,  "HUSBAND",            nullptr, "c220ba85-e15d-494e-8bf7-21fdcd1f9d80"},
    {1, 2,  "WIFE",               nullptr, "3d843c65-14fd-499f-8dd1-f0339b138cb6"},
    {1, 3,  "FATHER",             nullptr, "68be8392-812a-436f-867e-f82dd4d62d43"},
    {1, 4,  "MOTHER",             nullptr, "7f93c733-6e5b-4ce6-8456-73936e6642a0"},
    {1, 5,  "BROTHER",            nullptr, "4689cd14-c966-421a-8359-6700ae8a339c"},
    {1, 6,  "SISTER",             nullptr, "0b643664-10f0-4b6f-9af2-3f8ae53deee3"},
    {1, 7,  "SON",                nullptr, "c98598d6-9181-4293-8d02-b2e459049e7e"},
    {1, 8,  "DAUGHTER",           nullptr, "08e2a093-d292-4697-bc0a-7c5fc1ca2872"},
    {1, 9,  "BOYFRIEND",          nullptr, "3333a500-0292-4075-8782-88258e72de13"},
    {1, 10, "GIRLFRIEND",         nullptr, "2234e646-4e4d-4735-b6b0-58932a4f3b23"},
    {1, 11, "BFF",                nullptr, "1033daac-59dd-4492-9dd5-820b29e12b86"},
    {1, 12, "JUSTFRIEND",         nullptr, "6c9bb5f6-c9b2-4e22-81c7-30b8a083a62e"},
    {1, 13, "BOSS",               nullptr, "3cb2927c-99d6-4186-8981-7dd8eb9b1c6a"},
    {1, 14, "EMPLOYEE",           nullptr, "b4f408af-e994-4cb8-a381-e8fd58581207"},
    {1, 15, "COWORKER",           nullptr, "b8ec1bcb-12cc-422b-a328-ce745b2c6e70"},
    {2, 1,  "HOME",               nullptr, "9b88d6a1-9b96-48b0-9cdc-7f02fb104628"},
    {2, 2,  "WORKPLACE",          nullptr, "db83e67f-29cf-4030-b3e9-ccde26a4bb29"},
    {2, 3,  "FAVORITERESTAURANT", nullptr, "df867dc8-834f-40cc-bf5e-7395a07f8af4"},
    {2, 4,  "CRIMESCENE",         nullptr, "386c3024-e8f9-4a41-9eb8-3b7dbe17be46"},
    {2, 5,  "SAFEPLACE",          nullptr, "02065f80-c553-4754-99ef-4d4fd28074fb"},
    {3, 1,  "OWNED",              nullptr, "5d47f10c-deb9-4caa-995d-ebbfc737723f"},
    {3, 2,  "STOLEN",             nullptr, "a750c182-3eb6-4883-8faf-b7cde111e6fd"},
    {3, 3,  "GIVESMAGICPOWERS",   nullptr, "58a85415-98c2-456d-ac4a-2e2e724b76f1"},
    {3, 4,  "COMPLETESTHEPUZZLE", nullptr, "2f296458-fba7-4071-8035-266173c61a85"},
};

// The colour is the type's indicator on a relationship; colours may repeat. The
// master upgrade mends FAMILY's colour in older files by its UUID.
inline constexpr ListRow kRelationshipTypeRows[] = {
    {0, 1, "ADVERSARIAL",    "255|0|0|255",     "e038c846-6027-4247-a6a8-ad423c09571a"},
    {0, 2, "COOPERATIVE",    "135|206|250|255", "606fbfbd-153b-444e-a221-eaa2e61c97fa"},
    {0, 3, "FAMILY",         "128|40|128|255",  "dcaaff03-4650-433b-89d1-32a12e2391e2"},
    {0, 4, "HOMELAND",       "144|238|144|255", "8a93332a-31fc-4f18-8daf-33dc35a4e8d7"},
    {0, 5, "KINGDOM",        "255|215|0|255",   "042d736e-c532-4624-886d-181ec5f6c673"},
    {0, 6, "OWNERSHIP",      "128|0|128|255",   "fb8d1047-0ca5-49b1-81ef-cee326971c0e"},
    {0, 7, "STOLENPROPERTY", "255|0|0|255",     "732d1ed3-1069-4436-b54f-554bf2765d2a"},
    {0, 8, "TERRITORY",      "165|42|42|255",   "6a8577b4-d612-4f25-bc8c-60b73d307838"},
    {0, 9, "WORKING",        "0|128|0|255",     "2fa86782-de82-41d6-9082-b1fea33ad451"},
};

// Black text on every row.
inline constexpr ListRow kSequenceTypeRows[] = {
    {0, 1, "CHASE",        "255|0|0|255",     "6febaab6-86bc-4bcb-ab07-5fb305e0d22a"},
    {0, 2, "ESTABLISHING", "152|251|152|255", "07ddbd02-3fa8-4c78-8eea-d1c0bc288ca7"},
    {0, 3, "FLASHBACKS",   "173|216|230|255", "e9caa196-8abd-433e-940e-5a4a198e004b"},
};

// The colours go in as fill first, then text; both are plain C strings, so swapping them would
// still compile. No row names a colour, so CHARACTERIMAGE, for one, falls back to the list's fill,
// 121|121|121|255, with 255|255|255|255 as its text.
inline constexpr DefaultList kMasterAttachmentTypes{kAttachmentTypeRows, kGreyColor, kWhiteColor};
// The nullptr fill is never used as long as each row names a colour: STUNT keeps its own
// 255|0|0|255. A row added with a nullptr colour would have nothing to fall back on and would get
// a null string as its fill.
inline constexpr DefaultList kMasterBoardLabelTypes{kBoardLabelTypeRows, nullptr, kBlackColor};
// Needs no list colours, because setListColumns takes an indicator colour straight from the row,
// with no fallback to the list. A new character type must therefore name its own colour.
inline constexpr DefaultList kMasterCharacterTypes{kCharacterTypeRows};
// Both list colours stay nullptr by default, so the fill has to come from the row, as 255|0|0|255
// does for MAJORTURNS. That row's UUID must stay as it is for whatever refers to it.
inline constexpr DefaultList kMasterColorCodes{kColorCodeRows};
// The zeros in the rows only fill the struct. Without a sort order column, the sequence of the
// array is the one order the genres are given.
inline constexpr DefaultList kMasterGenres{kGenreRows};
// RELATIONSHIPIDEA and RESEARCH have UUIDs that differ only in their second group, 14ea against
// 0001, so tell these rows apart by the whole UUID and never by its start or end.
inline constexpr DefaultList kMasterNoteTypes{kNoteTypeRows, kWhiteColor, kGreyColor};
// A sort order is unique only together with its entity type: HUSBAND, HOME and OWNED all have 1. A
// row added for a location takes 6, the next number after SAFEPLACE, whatever the other two types
// have reached.
inline constexpr DefaultList kMasterRelationshipMemberTypes{kRelationshipMemberTypeRows};
// ADVERSARIAL and STOLENPROPERTY share 255|0|0|255, so a colour does not identify a type; the UUID
// does. Like the character types, each row must bring its own colour.
inline constexpr DefaultList kMasterRelationshipTypes{kRelationshipTypeRows};
// Works as the board label types do: the fill comes from the row, the text colour from the list,
// so CHASE is black on 255|0|0|255.
inline constexpr DefaultList kMasterSequenceTypes{kSequenceTypeRows, nullptr, kBlackColor};

} // namespace master_defaults
