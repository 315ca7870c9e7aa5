#pragma once

// The default entity annotation type lists of a new master data file: attachment
// types, fact topics, note types and tracking types, each divided by entity type
// (1 character, 2 scene location, 3 thing, 4 relationship, 5 set-up, 6 pay-off,
// 7 scene card, 8 beat). Within an entity type the UUIDs differ only in their
// second group, the sort order in four decimal digits; the set-up tracking types
// repeat it in the third. Each list is written as its runs of one entity type
// (NumberedRows), in the order the rows are inserted. The project-file upgrade
// rewrites older projects' note types to the LOVES and scene-card UUIDs here.

#include "master/defaults/DefaultPickLists.h"

namespace master_defaults {

// Scene cards first; no attachment types for beats.
inline constexpr NumberedRows kEntityAttachmentTypeRuns[] = {
    {7, "ebd55862-####-4b3a-b0b8-f342a45692d4", {"LOCATIONPHOTOS", "RESEARCHDOCUMENTS"}},
    {1, "c4303e4a-####-4d18-b69a-528451f8d51b", {"REPRESENTATIVEIMAGES", "RESEARCH"}},
    {2, "6820a2eb-####-41a5-9bbf-2844b49a14d3", {"REPRESENTATIVEIMAGES", "RESEARCH"}},
    {3, "cec6f0ad-####-4166-bc4c-e821ec1329d3", {"REPRESENTATIVEIMAGES", "RESEARCH"}},
    {4, "f6e6ab45-####-4770-9a14-e95759a3a7d4", {"REPRESENTATIVEIMAGES", "RESEARCH"}},
    {5, "2d255a79-####-4512-9278-aebd4f084da3", {"RESEARCH"}},
    {6, "2131c463-####-4cda-8cf6-13c1e107f858", {"RESEARCH"}},
};

// Characters, locations, things and relationships only. The location and thing
// topics differ in the last digit of their UUIDs.
inline constexpr NumberedRows kEntityFactTopicRuns[] = {
    {1, "9eddc836-####-4c4f-b3e8-8c4ed96415f2",
     {"FACTTYPECAREER", "FACTTYPEEDUCATION", "FACTTYPEFAMILY", "FACTTYPEFINANCIAL", "FACTTYPEHOMES",
      "FACTTYPEPASTEXPERIENCES", "FACTTYPEPERSONALITYTYPE", "FACTTYPEPHYSICAL"}},
    {2, "cd742ea6-####-49a1-9c79-a9226a639b73",
     {"FACTTYPEADDRESS", "FACTTYPEARCHITECTURALSTYLE", "FACTTYPECLIMATE", "FACTTYPECONDITION",
      "FACTTYPEOWNERSHIP", "FACTTYPESIZE"}},
    {3, "cd742ea6-####-49a1-9c79-a9226a639b72",
     {"FACTTYPECONDITION", "FACTTYPECOST", "FACTTYPEORIGIN"}},
    {4, "d828b06f-####-47bc-970e-ae7647d453bb",
     {"FACTTYPEANNIVERSARY", "FACTTYPEHOWMET", "FACTTYPEPASTHISTORY"}},
};

// Beats and scene cards first, then entity types 1 to 6.
inline constexpr NumberedRows kEntityNoteTypeRuns[] = {
    {8, "eae6fce8-####-4d87-bb76-8d7e86f9d096",
     {"CHARACTERS", "LOCATIONS", "THINGS", "RELATIONSHIPS", "SETUPS", "PAYOFFS", "SCENES"}},
    {7, "a72bbda3-####-4089-a66d-47f259543d53",
     {"CONFLICTS", "EMOTIONALCHANGE", "IMPORTANTDETAILS", "SHOTLIST"}},
    {1, "017c1794-####-46ad-87fd-b4cd6b0a7a90",
     {"ATTITUDE", "HAIR", "HOBBIES", "MAKEUP", "PERSONALITYTYPE", "PHYSICALCONDITION",
      "PHYSICALFEATURES", "SPEECHPATTERNS", "DISLIKES", "LOVES", "WARDROBE"}},
    {2, "0220ea74-####-4c94-a3ae-5fe9656c4a44",
     {"BACKGROUNDINFORMATION", "CHARACTERISTICS", "IMPORTANTDETAILS", "SECRETS"}},
    {3, "07310f92-####-4ce1-b947-8eeae52a73fc",
     {"APPEARANCE", "BACKGROUNDINFORMATION", "IMPORTANTDETAILS", "SECRETS", "VALUE"}},
    {4, "cacd6521-####-4db5-9e27-f02ec8439ddc",
     {"DIFFERENCES", "HOWTHEYMET", "THINGSINCOMMON", "WHYTOGETHER", "WILLITLAST"}},
    {5, "d291b6c2-####-4e4a-8648-0ba76d40d2fd", {"HINTS", "SIGNIFICANCE", "TIMING"}},
    {6, "618badf3-####-4911-9ba0-257b1606a8c6", {"IMPACT", "HOWTOREVEAL", "OBSTACLES"}},
};

// None for pay-offs, scene cards or beats.
inline constexpr NumberedRows kEntityTrackingTypeRuns[] = {
    {1, "ee45ae77-####-4640-88eb-755865ddec5a",
     {"EMOTIONALSTATE", "FLAWS", "HEALTH", "HIDDENMOTIVES", "OBSTACLES", "SECRETS"}},
    {2, "59644d11-####-421a-916b-5c9854efe2da", {"CONDITION", "OWNERSHIP", "SAFETY", "SECRETS"}},
    {3, "e21ad939-####-41da-bbe6-347f8eee73c5", {"CONDITION", "WHOHASIT", "SECRETS"}},
    {4, "484dead0-####-4f81-bc76-9c5a28195433",
     {"EMOTIONALSTATE", "FLAWS", "HIDDENMOTIVES", "OBSTACLES", "SECRETS", "STRENGTH"}},
    {5, "484dead0-####-####-bc76-9c5a28195433", {"OBSTACLES", "REVELATION", "SECRETS"}},
};

// White fill and grey text on every row of all four lists.
inline constexpr DefaultList kMasterEntityAttachmentTypes{
    kNumberedRows<kEntityAttachmentTypeRuns>, kWhiteColor, kGreyColor};
inline constexpr DefaultList kMasterEntityFactTopics{kNumberedRows<kEntityFactTopicRuns>,
                                                     kWhiteColor, kGreyColor};
inline constexpr DefaultList kMasterEntityNoteTypes{kNumberedRows<kEntityNoteTypeRuns>,
                                                    kWhiteColor, kGreyColor};
inline constexpr DefaultList kMasterEntityTrackingTypes{kNumberedRows<kEntityTrackingTypeRuns>,
                                                        kWhiteColor, kGreyColor};

} // namespace master_defaults
