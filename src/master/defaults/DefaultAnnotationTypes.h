#pragma once

// The default entity annotation type lists of a new master data file: attachment
// types, fact topics, note types and tracking types, each divided by entity type
// (1 character, 2 scene location, 3 thing, 4 relationship, 5 set-up, 6 pay-off,
// 7 scene card, 8 beat). Within an entity type the UUIDs differ only in their
// second group, the sort order in four decimal digits; the set-up tracking types
// repeat it in the third. The project-file upgrade rewrites older projects' note
// types to the LOVES and scene-card UUIDs here.

#include "master/defaults/DefaultPickLists.h"

namespace master_defaults {

// Scene cards first; no attachment types for beats.
inline constexpr ListRow kEntityAttachmentTypeRows[] = {
    {7, 1, "LOCATIONPHOTOS",       nullptr, "ebd55862-0001-4b3a-b0b8-f342a45692d4"},
    {7, 2, "RESEARCHDOCUMENTS",    nullptr, "ebd55862-0002-4b3a-b0b8-f342a45692d4"},
    {1, 1, "REPRESENTATIVEIMAGES", nullptr, "c4303e4a-0001-4d18-b69a-528451f8d51b"},
    {1, 2, "RESEARCH",             nullptr, "c4303e4a-0002-4d18-b69a-528451f8d51b"},
    {2, 1, "REPRESENTATIVEIMAGES", nullptr, "6820a2eb-0001-41a5-9bbf-2844b49a14d3"},
    {2, 2, "RESEARCH",             nullptr, "6820a2eb-0002-41a5-9bbf-2844b49a14d3"},
    {3, 1, "REPRESENTATIVEIMAGES", nullptr, "cec6f0ad-0001-4166-bc4c-e821ec1329d3"},
    {3, 2, "RESEARCH",             nullptr, "cec6f0ad-0002-4166-bc4c-e821ec1329d3"},
    {4, 1, "REPRESENTATIVEIMAGES", nullptr, "f6e6ab45-0001-4770-9a14-e95759a3a7d4"},
    {4, 2, "RESEARCH",             nullptr, "f6e6ab45-0002-4770-9a14-e95759a3a7d4"},
    {5, 1, "RESEARCH",             nullptr, "2d255a79-0001-4512-9278-aebd4f084da3"},
    {6, 1, "RESEARCH",             nullptr, "2131c463-0001-4cda-8cf6-13c1e107f858"},
};

// Characters, locations, things and relationships only. The location and thing
// topics differ in the last digit of their UUIDs.
inline constexpr ListRow kEntityFactTopicRows[] = {
    {1, 1, "FACTTYPECAREER",             nullptr, "9eddc836-0001-4c4f-b3e8-8c4ed96415f2"},
    {1, 2, "FACTTYPEEDUCATION",          nullptr, "9eddc836-0002-4c4f-b3e8-8c4ed96415f2"},
    {1, 3, "FACTTYPEFAMILY",             nullptr, "9eddc836-0003-4c4f-b3e8-8c4ed96415f2"},
    {1, 4, "FACTTYPEFINANCIAL",          nullptr, "9eddc836-0004-4c4f-b3e8-8c4ed96415f2"},
    {1, 5, "FACTTYPEHOMES",              nullptr, "9eddc836-0005-4c4f-b3e8-8c4ed96415f2"},
    {1, 6, "FACTTYPEPASTEXPERIENCES",    nullptr, "9eddc836-0006-4c4f-b3e8-8c4ed96415f2"},
    {1, 7, "FACTTYPEPERSONALITYTYPE",    nullptr, "9eddc836-0007-4c4f-b3e8-8c4ed96415f2"},
    {1, 8, "FACTTYPEPHYSICAL",           nullptr, "9eddc836-0008-4c4f-b3e8-8c4ed96415f2"},
    {2, 1, "FACTTYPEADDRESS",            nullptr, "cd742ea6-0001-49a1-9c79-a9226a639b73"},
    {2, 2, "FACTTYPEARCHITECTURALSTYLE", nullptr, "cd742ea6-0002-49a1-9c79-a9226a639b73"},
    {2, 3, "FACTTYPECLIMATE",            nullptr, "cd742ea6-0003-49a1-9c79-a9226a639b73"},
    {2, 4, "FACTTYPECONDITION",          nullptr, "cd742ea6-0004-49a1-9c79-a9226a639b73"},
    {2, 5, "FACTTYPEOWNERSHIP",          nullptr, "cd742ea6-0005-49a1-9c79-a9226a639b73"},
    {2, 6, "FACTTYPESIZE",               nullptr, "cd742ea6-0006-49a1-9c79-a9226a639b73"},
    {3, 1, "FACTTYPECONDITION",          nullptr, "cd742ea6-0001-49a1-9c79-a9226a639b72"},
    {3, 2, "FACTTYPECOST",               nullptr, "cd742ea6-0002-49a1-9c79-a9226a639b72"},
    {3, 3, "FACTTYPEORIGIN",             nullptr, "cd742ea6-0003-49a1-9c79-a9226a639b72"},
    {4, 1, "FACTTYPEANNIVERSARY",        nullptr, "d828b06f-0001-47bc-970e-ae7647d453bb"},
    {4, 2, "FACTTYPEHOWMET",             nullptr, "d828b06f-0002-47bc-970e-ae7647d453bb"},
    {4, 3, "FACTTYPEPASTHISTORY",        nullptr, "d828b06f-0003-47bc-970e-ae7647d453bb"},
};

// Beats and scene cards first, then entity types 1 to 6.
inline constexpr ListRow kEntityNoteTypeRows[] = {
    {8, 1,  "CHARACTERS",            nullptr, "eae6fce8-0001-4d87-bb76-8d7e86f9d096"},
    {8, 2,  "LOCATIONS",             nullptr, "eae6fce8-0002-4d87-bb76-8d7e86f9d096"},
    {8, 3,  "THINGS",                nullptr, "eae6fce8-0003-4d87-bb76-8d7e86f9d096"},
    {8, 4,  "RELATIONSHIPS",         nullptr, "eae6fce8-0004-4d87-bb76-8d7e86f9d096"},
    {8, 5,  "SETUPS",                nullptr, "eae6fce8-0005-4d87-bb76-8d7e86f9d096"},
    {8, 6,  "PAYOFFS",               nullptr, "eae6fce8-0006-4d87-bb76-8d7e86f9d096"},
    {8, 7,  "SCENES",                nullptr, "eae6fce8-0007-4d87-bb76-8d7e86f9d096"},
    {7, 1,  "CONFLICTS",             nullptr, "a72bbda3-0001-4089-a66d-47f259543d53"},
    {7, 2,  "EMOTIONALCHANGE",       nullptr, "a72bbda3-0002-4089-a66d-47f259543d53"},
    {7, 3,  "IMPORTANTDETAILS",      nullptr, "a72bbda3-0003-4089-a66d-47f259543d53"},
    {7, 4,  "SHOTLIST",              nullptr, "a72bbda3-0004-4089-a66d-47f259543d53"},
    {1, 1,  "ATTITUDE",              nullptr, "017c1794-0001-46ad-87fd-b4cd6b0a7a90"},
    {1, 2,  "HAIR",                  nullptr, "017c1794-0002-46ad-87fd-b4cd6b0a7a90"},
    {1, 3,  "HOBBIES",               nullptr, "017c1794-0003-46ad-87fd-b4cd6b0a7a90"},
    {1, 4,  "MAKEUP",                nullptr, "017c1794-0004-46ad-87fd-b4cd6b0a7a90"},
    {1, 5,  "PERSONALITYTYPE",       nullptr, "017c1794-0005-46ad-87fd-b4cd6b0a7a90"},
    {1, 6,  "PHYSICALCONDITION",     nullptr, "017c1794-0006-46ad-87fd-b4cd6b0a7a90"},
    {1, 7,  "PHYSICALFEATURES",      nullptr, "017c1794-0007-46ad-87fd-b4cd6b0a7a90"},
    {1, 8,  "SPEECHPATTERNS",        nullptr, "017c1794-0008-46ad-87fd-b4cd6b0a7a90"},
    {1, 9,  "DISLIKES",              nullptr, "017c1794-0009-46ad-87fd-b4cd6b0a7a90"},
    {1, 10, "LOVES",                 nullptr, "017c1794-0010-46ad-87fd-b4cd6b0a7a90"},
    {1, 11, "WARDROBE",              nullptr, "017c1794-0011-46ad-87fd-b4cd6b0a7a90"},
    {2, 1,  "BACKGROUNDINFORMATION", nullptr, "0220ea74-0001-4c94-a3ae-5fe9656c4a44"},
    {2, 2,  "CHARACTERISTICS",       nullptr, "0220ea74-0002-4c94-a3ae-5fe9656c4a44"},
    {2, 3,  "IMPORTANTDETAILS",      nullptr, "0220ea74-0003-4c94-a3ae-5fe9656c4a44"},
    {2, 4,  "SECRETS",               nullptr, "0220ea74-0004-4c94-a3ae-5fe9656c4a44"},
    {3, 1,  "APPEARANCE",            nullptr, "07310f92-0001-4ce1-b947-8eeae52a73fc"},
    {3, 2,  "BACKGROUNDINFORMATION", nullptr, "07310f92-0002-4ce1-b947-8eeae52a73fc"},
    {3, 3,  "IMPORTANTDETAILS",      nullptr, "07310f92-0003-4ce1-b947-8eeae52a73fc"},
    {3, 4,  "SECRETS",               nullptr, "07310f92-0004-4ce1-b947-8eeae52a73fc"},
    {3, 5,  "VALUE",                 nullptr, "07310f92-0005-4ce1-b947-8eeae52a73fc"},
    {4, 1,  "DIFFERENCES",           nullptr, "cacd6521-0001-4db5-9e27-f02ec8439ddc"},
    {4, 2,  "HOWTHEYMET",            nullptr, "cacd6521-0002-4db5-9e27-f02ec8439ddc"},
    {4, 3,  "THINGSINCOMMON",        nullptr, "cacd6521-0003-4db5-9e27-f02ec8439ddc"},
    {4, 4,  "WHYTOGETHER",           nullptr, "cacd6521-0004-4db5-9e27-f02ec8439ddc"},
    {4, 5,  "WILLITLAST",            nullptr, "cacd6521-0005-4db5-9e27-f02ec8439ddc"},
    {5, 1,  "HINTS",                 nullptr, "d291b6c2-0001-4e4a-8648-0ba76d40d2fd"},
    {5, 2,  "SIGNIFICANCE",          nullptr, "d291b6c2-0002-4e4a-8648-0ba76d40d2fd"},
    {5, 3,  "TIMING",                nullptr, "d291b6c2-0003-4e4a-8648-0ba76d40d2fd"},
    {6, 1,  "IMPACT",                nullptr, "618badf3-0001-4911-9ba0-257b1606a8c6"},
    {6, 2,  "HOWTOREVEAL",           nullptr, "618badf3-0002-4911-9ba0-257b1606a8c6"},
    {6, 3,  "OBSTACLES",             nullptr, "618badf3-0003-4911-9ba0-257b1606a8c6"},
};

// None for pay-offs, scene cards or beats.
inline constexpr ListRow kEntityTrackingTypeRows[] = {
    {1, 1, "EMOTIONALSTATE", nullptr, "ee45ae77-0001-4640-88eb-755865ddec5a"},
    {1, 2, "FLAWS",          nullptr, "ee45ae77-0002-4640-88eb-755865ddec5a"},
    {1, 3, "HEALTH",         nullptr, "ee45ae77-0003-4640-88eb-755865ddec5a"},
    {1, 4, "HIDDENMOTIVES",  nullptr, "ee45ae77-0004-4640-88eb-755865ddec5a"},
    {1, 5, "OBSTACLES",      nullptr, "ee45ae77-0005-4640-88eb-755865ddec5a"},
    {1, 6, "SECRETS",        nullptr, "ee45ae77-0006-4640-88eb-755865ddec5a"},
    {2, 1, "CONDITION",      nullptr, "59644d11-0001-421a-916b-5c9854efe2da"},
    {2, 2, "OWNERSHIP",      nullptr, "59644d11-0002-421a-916b-5c9854efe2da"},
    {2, 3, "SAFETY",         nullptr, "59644d11-0003-421a-916b-5c9854efe2da"},
    {2, 4, "SECRETS",        nullptr, "59644d11-0004-421a-916b-5c9854efe2da"},
    {3, 1, "CONDITION",      nullptr, "e21ad939-0001-41da-bbe6-347f8eee73c5"},
    {3, 2, "WHOHASIT",       nullptr, "e21ad939-0002-41da-bbe6-347f8eee73c5"},
    {3, 3, "SECRETS",        nullptr, "e21ad939-0003-41da-bbe6-347f8eee73c5"},
    {4, 1, "EMOTIONALSTATE", nullptr, "484dead0-0001-4f81-bc76-9c5a28195433"},
    {4, 2, "FLAWS",          nullptr, "484dead0-0002-4f81-bc76-9c5a28195433"},
    {4, 3, "HIDDENMOTIVES",  nullptr, "484dead0-0003-4f81-bc76-9c5a28195433"},
    {4, 4, "OBSTACLES",      nullptr, "484dead0-0004-4f81-bc76-9c5a28195433"},
    {4, 5, "SECRETS",        nullptr, "484dead0-0005-4f81-bc76-9c5a28195433"},
    {4, 6, "STRENGTH",       nullptr, "484dead0-0006-4f81-bc76-9c5a28195433"},
    {5, 1, "OBSTACLES",      nullptr, "484dead0-0001-0001-bc76-9c5a28195433"},
    {5, 2, "REVELATION",     nullptr, "484dead0-0002-0002-bc76-9c5a28195433"},
    {5, 3, "SECRETS",        nullptr, "484dead0-0003-0003-bc76-9c5a28195433"},
};

// White fill and grey text on every row of all four lists.
inline constexpr DefaultList kMasterEntityAttachmentTypes{kEntityAttachmentTypeRows, kWhiteColor,
                                                          kGreyColor};
inline constexpr DefaultList kMasterEntityFactTopics{kEntityFactTopicRows, kWhiteColor, kGreyColor};
inline constexpr DefaultList kMasterEntityNoteTypes{kEntityNoteTypeRows, kWhiteColor, kGreyColor};
inline constexpr DefaultList kMasterEntityTrackingTypes{kEntityTrackingTypeRows, kWhiteColor,
                                                        kGreyColor};

} // namespace master_defaults
