/*
 * Holds, as compile-time constants, the rows that give a master data file its acts and beat-sheet
 * styles. Each style row ties one array of sections to one array of board columns, and the columns
 * point to acts and sections by title key. A title is therefore a link inside this header:
 * changing it in one array means changing it in the others that use it. Order counts as well,
 * because kSitcomActs and kSitcomStyle pick their rows by position, the last two acts and the
 * fourth style.
 */
#pragma once

// The default acts and the four built-in beat-sheet styles of a new master data
// file, with their sections and board sections. Other parts of the system name
// these rows by UUID (the default style settings, the master upgrade, the
// conversion of previous-version projects), and beat sheets of a locked style
// choose their starter scene cards by the sections' sort orders.

#include "master/defaults/DefaultRows.h"

namespace master_defaults {

// In sort order. Only the two acts that came with the sitcom style are locked.
inline constexpr ActRow kMasterActs[] = {
    {1,  "TEASER",      0, "a0bdb41e-bbdf-42e4-b5f6-185e6f4967bc"},
    {2,  "ACTONE",      0, "577b541a-d1cb-4d3c-95bb-de5ee0da2414"},
    {3,  "ACTTWO",      0, "12dd0600-e64a-41af-8f9a-8ebf1e65aa9c"},
    {4,  "ACTTWOCONT",  0, "8055b73e-3ce1-4628-a6b5-8821ca6d62c3"},
    {5,  "ACTTHREE",    0, "cff70683-c779-429c-a92b-dc328bec2146"},
    {6,  "ACTFOUR",     0, "037137b4-c931-4eff-b3ac-8f8e8385a5e1"},
    {7,  "ACTFIVE",     0, "16bf3538-e031-4867-a842-1a415636b8e2"},
    {8,  "ACTSIX",      0, "5d68739b-737b-4873-8016-4f2a1be0696d"},
    {9,  "ACTSEVEN",    0, "ed6f6b2f-c221-4cd3-a690-2511e9c1bbd0"},
    {10, "ACTEIGHT",    0, "6f89cc24-e4d7-4bad-9e35-9c08a9d1e0b6"},
    {11, "ACTNINE",     0, "327c8e5e-80e3-40b2-9ac7-0b7faa2c9796"},
    {12, "ACTTEN",      0, "d7220aac-5d15-4249-8b30-9df9248b8389"},
    {13, "COLDOPENING", 1, "d7220aac-0003-4249-8b30-9df9248b8389"},
    {14, "TAG",         1, "d7220aac-0004-4249-8b30-9df9248b8389"},
};

// The acts of the sitcom style that files of table versions 2 to 6 lack: the
// last two of kMasterActs.
inline constexpr std::span<const ActRow> kSitcomActs =
    std::span<const ActRow>(kMasterActs).last(2);

// Sections: one beat each, its page range on the style's own page scale, which
// ends at the last section's ending page. The four styles share titles and sort
// orders; the novel, five-act and sitcom UUIDs are the movie UUID with its
// second group 0001, 0002 or 0003.
inline constexpr SectionRow kMovieSections[] = {
    {1,  "OPENINGIMAGE",       1,   1,   "3d155128-6d3c-460b-8120-0fdcb69691c1"},
    {2,  "THEMESTATED",        5,   5,   "37e5b9ea-db22-405a-848f-3a391bde15f1"},
    {3,  "SETUP",              2,   11,  "bb8f8726-0048-4c86-8ede-bd8a9a6d1ce3"},
    {4,  "CATALYST",           12,  12,  "6e4f401a-6979-488a-8bf1-8a917672ab6f"},
    {5,  "DEBATE",             13,  24,  "6a053bcf-991d-44b5-8189-728a4a0c79ad"},
    {6,  "BREAKINTOTWO",       25,  25,  "cbdfdb48-9b3c-4e35-a141-024f4dcee9cb"},
    {7,  "BSTORY",             30,  30,  "ff1340f0-8dc1-437a-9e38-b44c3abecde6"},
    {8,  "FUNANDGAMES",        26,  54,  "0fbffe97-281d-4108-ae4e-1bd5c30dfbb5"},
    {9,  "MIDPOINT",           55,  55,  "82363ba9-f0c8-47ee-82f4-0de08f8aaf7d"},
    {10, "BADGUYSCLOSEIN",     56,  74,  "23e8e32a-9843-4d55-98f6-79934a13952f"},
    {11, "ALLISLOST",          75,  75,  "8fe81f4b-9799-454d-a992-6ceadccce8c7"},
    {12, "DARKNIGHTOFTHESOUL", 76,  84,  "4a49ff46-768b-4608-8a9a-8c607a8d9315"},
    {13, "BREAKINTOTHREE",     85,  85,  "1fe405af-76e1-4b06-acc0-9ea75bc5ea0c"},
    {14, "FINALE",             86,  109, "59192aa5-9f7f-4369-b752-8dd2ba4f2dbc"},
    {15, "FINALIMAGE",         110, 110, "e4cefdac-b8c9-4911-8d89-9c343ec707d1"},
};

// Both ends of a range are included, and sort order is not page order: THEMESTATED, second, sits
// on page 15 inside the 4 to 30 of SETUP, third, and BSTORY on page 66 lies inside FUNANDGAMES, 61
// to 149. Apart from these two, the ranges join without a gap from 1 to 300, so moving one
// boundary moves its neighbour's, and that of the matching board column. The pages are not the
// movie's times 300/110: ALLISLOST, on page 75 there, would come to about 205 but stands on 225.
inline constexpr SectionRow kNovelSections[] = {
    {1,  "OPENINGIMAGE",       1,   3,   "3d155128-0001-460b-8120-0fdcb69691c1"},
    {2,  "THEMESTATED",        15,  15,  "37e5b9ea-0001-405a-848f-3a391bde15f1"},
    {3,  "SETUP",              4,   30,  "bb8f8726-0001-4c86-8ede-bd8a9a6d1ce3"},
    {4,  "CATALYST",           31,  31,  "6e4f401a-0001-488a-8bf1-8a917672ab6f"},
    {5,  "DEBATE",             32,  59,  "6a053bcf-0001-44b5-8189-728a4a0c79ad"},
    {6,  "BREAKINTOTWO",       60,  60,  "cbdfdb48-0001-4e35-a141-024f4dcee9cb"},
    {7,  "BSTORY",             66,  66,  "ff1340f0-0001-437a-9e38-b44c3abecde6"},
    {8,  "FUNANDGAMES",        61,  149, "0fbffe97-0001-4108-ae4e-1bd5c30dfbb5"},
    {9,  "MIDPOINT",           150, 150, "82363ba9-0001-47ee-82f4-0de08f8aaf7d"},
    {10, "BADGUYSCLOSEIN",     151, 224, "23e8e32a-0001-4d55-98f6-79934a13952f"},
    {11, "ALLISLOST",          225, 225, "8fe81f4b-0001-454d-a992-6ceadccce8c7"},
    {12, "DARKNIGHTOFTHESOUL", 226, 239, "4a49ff46-0001-4608-8a9a-8c607a8d9315"},
    {13, "BREAKINTOTHREE",     240, 240, "1fe405af-0001-4b06-acc0-9ea75bc5ea0c"},
    {14, "FINALE",             241, 296, "59192aa5-0001-4369-b752-8dd2ba4f2dbc"},
    {15, "FINALIMAGE",         297, 300, "e4cefdac-0001-4911-8d89-9c343ec707d1"},
};

// No range lies inside another here, so sort order and page order agree: each section starts on
// the page after the one before it ends, as with CATALYST on 8, DEBATE on 9 to 12 and BREAKINTOTWO
// on 13. THEMESTATED comes wholly before SETUP, and BSTORY wholly before FUNANDGAMES. The sort
// orders must still be those of the other styles, since starter scene cards are chosen by them; a
// beat put in the middle would shift the numbers of all that follow. The last ending page, 53,
// matches the number in the style's row.
inline constexpr SectionRow kFiveActSections[] = {
    {1,  "OPENINGIMAGE",       1,  1,  "3d155128-0002-460b-8120-0fdcb69691c1"},
    {2,  "THEMESTATED",        2,  2,  "37e5b9ea-0002-405a-848f-3a391bde15f1"},
    {3,  "SETUP",              3,  7,  "bb8f8726-0002-4c86-8ede-bd8a9a6d1ce3"},
    {4,  "CATALYST",           8,  8,  "6e4f401a-0002-488a-8bf1-8a917672ab6f"},
    {5,  "DEBATE",             9,  12, "6a053bcf-0002-44b5-8189-728a4a0c79ad"},
    {6,  "BREAKINTOTWO",       13, 13, "cbdfdb48-0002-4e35-a141-024f4dcee9cb"},
    {7,  "BSTORY",             14, 14, "ff1340f0-0002-437a-9e38-b44c3abecde6"},
    {8,  "FUNANDGAMES",        15, 22, "0fbffe97-0002-4108-ae4e-1bd5c30dfbb5"},
    {9,  "MIDPOINT",           23, 23, "82363ba9-0002-47ee-82f4-0de08f8aaf7d"},
    {10, "BADGUYSCLOSEIN",     24, 42, "23e8e32a-0002-4d55-98f6-79934a13952f"},
    {11, "ALLISLOST",          43, 43, "8fe81f4b-0002-454d-a992-6ceadccce8c7"},
    {12, "DARKNIGHTOFTHESOUL", 44, 46, "4a49ff46-0002-4608-8a9a-8c607a8d9315"},
    {13, "BREAKINTOTHREE",     47, 47, "1fe405af-0002-4b06-acc0-9ea75bc5ea0c"},
    {14, "FINALE",             48, 52, "59192aa5-0002-4369-b752-8dd2ba4f2dbc"},
    {15, "FINALIMAGE",         53, 53, "e4cefdac-0002-4911-8d89-9c343ec707d1"},
};

// Row for row the page ranges are those of kMovieSections, and only the UUIDs differ, so a change
// to the movie's pages has to be made here too if the two are to stay alike. As there, THEMESTATED
// on page 5 lies inside SETUP, 2 to 11, and BSTORY on page 30 inside FUNANDGAMES, 26 to 54. The
// scale is the 110 of the last row, not the 21 in the style's row: MIDPOINT on page 55 means half
// way through, whatever the length of the beat sheet.
inline constexpr SectionRow kSitcomSections[] = {
    {1,  "OPENINGIMAGE",       1,   1,   "3d155128-0003-460b-8120-0fdcb69691c1"},
    {2,  "THEMESTATED",        5,   5,   "37e5b9ea-0003-405a-848f-3a391bde15f1"},
    {3,  "SETUP",              2,   11,  "bb8f8726-0003-4c86-8ede-bd8a9a6d1ce3"},
    {4,  "CATALYST",           12,  12,  "6e4f401a-0003-488a-8bf1-8a917672ab6f"},
    {5,  "DEBATE",             13,  24,  "6a053bcf-0003-44b5-8189-728a4a0c79ad"},
    {6,  "BREAKINTOTWO",       25,  25,  "cbdfdb48-0003-4e35-a141-024f4dcee9cb"},
    {7,  "BSTORY",             30,  30,  "ff1340f0-0003-437a-9e38-b44c3abecde6"},
    {8,  "FUNANDGAMES",        26,  54,  "0fbffe97-0003-4108-ae4e-1bd5c30dfbb5"},
    {9,  "MIDPOINT",           55,  55,  "82363ba9-0003-47ee-82f4-0de08f8aaf7d"},
    {10, "BADGUYSCLOSEIN",     56,  74,  "23e8e32a-0003-4d55-98f6-79934a13952f"},
    {11, "ALLISLOST",          75,  75,  "8fe81f4b-0003-454d-a992-6ceadccce8c7"},
    {12, "DARKNIGHTOFTHESOUL", 76,  84,  "4a49ff46-0003-4608-8a9a-8c607a8d9315"},
    {13, "BREAKINTOTHREE",     85,  85,  "1fe405af-0003-4b06-acc0-9ea75bc5ea0c"},
    {14, "FINALE",             86,  109, "59192aa5-0003-4369-b752-8dd2ba4f2dbc"},
    {15, "FINALIMAGE",         110, 110, "e4cefdac-0003-4911-8d89-9c343ec707d1"},
};

// Board sections: the columns of a style's board. Each stands in the act band of
// its act, found by the act's title when the rows are built; SameKey columns open
// with the same style's section of the same title key, the continuation columns
// with none.
using enum StartLink;

// The novel columns share the movie's titles, acts and links; their UUIDs are the
// movie UUID with its second group 0001.
inline constexpr BoardSectionRow kMovieBoardSections[] = {
    {1,  "OPENINGIMAGE",       "ACTONE",     1,   1,   SameKey, "6921ec71-4d4c-4d10-8d29-ae11e13135bf"},
    {2,  "SETUP",              "ACTONE",     2,   4,   SameKey, "37d257ba-f7d7-4d52-9e85-656fb341b0d4"},
    {3,  "THEMESTATED",        "ACTONE",     5,   5,   SameKey, "276a4dfc-82e6-46f6-9a3c-cb8904b3e02a"},
    {4,  "SETUPCONT",          "ACTONE",     6,   11,  Empty,   "9a2bfea3-5d96-4975-bc1e-dcf4007edb2e"},
    {5,  "CATALYST",           "ACTONE",     12,  12,  SameKey, "83772ef0-fcaf-49da-8d7b-16085142018f"},
    {6,  "DEBATE",             "ACTONE",     13,  24,  SameKey, "26ba7f34-b2b3-4417-84b1-62ef39e13f3c"},
    {7,  "BREAKINTOTWO",       "ACTONE",     25,  25,  SameKey, "99dde756-2afc-474f-b8ac-e22f4ecf354a"},
    {8,  "FUNANDGAMES",        "ACTTWO",     26,  29,  SameKey, "36c1f50a-a3ca-4594-92fc-f281256579ec"},
    {9,  "BSTORY",             "ACTTWO",     30,  30,  SameKey, "33246e69-1473-4956-9153-b1d0361fc49c"},
    {10, "FUNANDGAMESCONT",    "ACTTWO",     31,  54,  Empty,   "b8c5cd97-8874-4003-a5a5-7cb229091e50"},
    {11, "MIDPOINT",           "ACTTWO",     55,  55,  SameKey, "9cc148ca-c013-4336-9f9a-c33035df3787"},
    {12, "BADGUYSCLOSEIN",     "ACTTWOCONT", 56,  74,  SameKey, "c079fff5-0a7a-4043-9064-dac86e21af16"},
    {13, "ALLISLOST",          "ACTTWOCONT", 75,  75,  SameKey, "8319f355-61f7-494f-b0c9-ebbe02f35889"},
    {14, "DARKNIGHTOFTHESOUL", "ACTTWOCONT", 76,  84,  SameKey, "0badae43-32de-43db-888c-76ee9b626337"},
    {15, "BREAKINTOTHREE",     "ACTTWOCONT", 85,  85,  SameKey, "5b948708-9748-47c1-b979-1227b6365fd9"},
    {16, "FINALE",             "ACTTHREE",   86,  109, SameKey, "93360570-794a-47df-84fb-0e1a81276195"},
    {17, "FINALIMAGE",         "ACTTHREE",   110, 110, SameKey, "63499c36-9626-488a-bace-4ee0fcbd8669"},
};

// Unlike the sections, the columns never overlap: they cover pages 1 to 300 once, in order. A
// section with another inside it is cut in two, which makes 17 columns of 15 sections. SETUP, 4 to
// 30, becomes SETUP 4 to 14, THEMESTATED 15 and SETUPCONT 16 to 30; FUNANDGAMES, 61 to 149, is cut
// around BSTORY on 66 in the same way. The links go by title because the numbers differ: column 9,
// BSTORY, opens with section 7. The CONT titles have no section of their own, so those columns
// must be Empty.
inline constexpr BoardSectionRow kNovelBoardSections[] = {
    {1,  "OPENINGIMAGE",       "ACTONE",     1,   3,   SameKey, "6921ec71-0001-4d10-8d29-ae11e13135bf"},
    {2,  "SETUP",              "ACTONE",     4,   14,  SameKey, "37d257ba-0001-4d52-9e85-656fb341b0d4"},
    {3,  "THEMESTATED",        "ACTONE",     15,  15,  SameKey, "276a4dfc-0001-46f6-9a3c-cb8904b3e02a"},
    {4,  "SETUPCONT",          "ACTONE",     16,  30,  Empty,   "9a2bfea3-0001-4975-bc1e-dcf4007edb2e"},
    {5,  "CATALYST",           "ACTONE",     31,  31,  SameKey, "83772ef0-0001-49da-8d7b-16085142018f"},
    {6,  "DEBATE",             "ACTONE",     32,  59,  SameKey, "26ba7f34-0001-4417-84b1-62ef39e13f3c"},
    {7,  "BREAKINTOTWO",       "ACTONE",     60,  60,  SameKey, "99dde756-0001-474f-b8ac-e22f4ecf354a"},
    {8,  "FUNANDGAMES",        "ACTTWO",     61,  65,  SameKey, "36c1f50a-0001-4594-92fc-f281256579ec"},
    {9,  "BSTORY",             "ACTTWO",     66,  66,  SameKey, "33246e69-0001-4956-9153-b1d0361fc49c"},
    {10, "FUNANDGAMESCONT",    "ACTTWO",     67,  149, Empty,   "b8c5cd97-0001-4003-a5a5-7cb229091e50"},
    {11, "MIDPOINT",           "ACTTWO",     150, 150, SameKey, "9cc148ca-0001-4336-9f9a-c33035df3787"},
    {12, "BADGUYSCLOSEIN",     "ACTTWOCONT", 151, 224, SameKey, "c079fff5-0001-4043-9064-dac86e21af16"},
    {13, "ALLISLOST",          "ACTTWOCONT", 225, 225, SameKey, "8319f355-0001-494f-b0c9-ebbe02f35889"},
    {14, "DARKNIGHTOFTHESOUL", "ACTTWOCONT", 226, 239, SameKey, "0badae43-0001-43db-888c-76ee9b626337"},
    {15, "BREAKINTOTHREE",     "ACTTWOCONT", 240, 240, SameKey, "5b948708-0001-47c1-b979-1227b6365fd9"},
    {16, "FINALE",             "ACTTHREE",   241, 296, SameKey, "93360570-0001-47df-84fb-0e1a81276195"},
    {17, "FINALIMAGE",         "ACTTHREE",   297, 300, SameKey, "63499c36-0001-488a-bace-4ee0fcbd8669"},
};

// Six act bands; BSTORY stands before FUNANDGAMES, and BADGUYSCLOSEIN continues in
// a column of its own where the movie has FUNANDGAMESCONT.
inline constexpr BoardSectionRow kFiveActBoardSections[] = {
    {1,  "OPENINGIMAGE",       "TEASER",   1,  1,  SameKey, "6921ec71-0002-4d10-8d29-ae11e13135bf"},
    {2,  "THEMESTATED",        "TEASER",   2,  2,  SameKey, "276a4dfc-0002-46f6-9a3c-cb8904b3e02a"},
    {3,  "SETUP",              "TEASER",   3,  3,  SameKey, "9a2bfea3-0002-4975-bc1e-dcf4007edb2e"},
    {4,  "SETUPCONT",          "ACTONE",   4,  7,  Empty,   "9a2bfea3-0002-4975-bc1e-dcf4007e0001"},
    {5,  "CATALYST",           "ACTONE",   8,  8,  SameKey, "83772ef0-0002-49da-8d7b-16085142018f"},
    {6,  "DEBATE",             "ACTONE",   9,  12, SameKey, "26ba7f34-0002-4417-84b1-62ef39e13f3c"},
    {7,  "BREAKINTOTWO",       "ACTONE",   13, 13, SameKey, "99dde756-0002-474f-b8ac-e22f4ecf354a"},
    {8,  "BSTORY",             "ACTTWO",   14, 14, SameKey, "33246e69-0002-4956-9153-b1d0361fc49c"},
    {9,  "FUNANDGAMES",        "ACTTWO",   15, 22, SameKey, "36c1f50a-0002-4594-92fc-f281256579ec"},
    {10, "MIDPOINT",           "ACTTWO",   23, 23, SameKey, "9cc148ca-0002-4336-9f9a-c33035df3787"},
    {11, "BADGUYSCLOSEIN",     "ACTTHREE", 24, 33, SameKey, "c079fff5-0002-4043-9064-dac86e21af16"},
    {12, "BADGUYSCLOSEINCONT", "ACTFOUR",  34, 42, Empty,   "c079fff5-0002-4043-9064-dac86e210001"},
    {13, "ALLISLOST",          "ACTFOUR",  43, 43, SameKey, "8319f355-0002-494f-b0c9-ebbe02f35889"},
    {14, "DARKNIGHTOFTHESOUL", "ACTFIVE",  44, 46, SameKey, "0badae43-0002-43db-888c-76ee9b626337"},
    {15, "BREAKINTOTHREE",     "ACTFIVE",  47, 47, SameKey, "5b948708-0002-47c1-b979-1227b6365fd9"},
    {16, "FINALE",             "ACTFIVE",  48, 52, SameKey, "93360570-0002-47df-84fb-0e1a81276195"},
    {17, "FINALIMAGE",         "ACTFIVE",  53, 53, SameKey, "63499c36-0002-488a-bace-4ee0fcbd8669"},
};

// Four act bands (cold opening, act one, act two, tag) on the movie's page scale;
// the THEMESTATED column covers page 2 while its section sits on page 5.
inline constexpr BoardSectionRow kSitcomBoardSections[] = {
    {1,  "OPENINGIMAGE",       "COLDOPENING", 1,   1,   SameKey, "6921ec71-0003-4d10-8d29-ae11e13135bf"},
    {2,  "THEMESTATED",        "COLDOPENING", 2,   2,   SameKey, "37d257ba-0003-4d52-9e85-656fb341b0d4"},
    {3,  "SETUP",              "COLDOPENING", 3,   5,   SameKey, "276a4dfc-0003-46f6-9a3c-cb8904b3e02a"},
    {4,  "SETUPCONT",          "ACTONE",      6,   11,  Empty,   "9a2bfea3-0003-4975-bc1e-dcf4007edb2e"},
    {5,  "CATALYST",           "ACTONE",      12,  12,  SameKey, "83772ef0-0003-49da-8d7b-16085142018f"},
    {6,  "DEBATE",             "ACTONE",      13,  24,  SameKey, "26ba7f34-0003-4417-84b1-62ef39e13f3c"},
    {7,  "BREAKINTOTWO",       "ACTONE",      25,  25,  SameKey, "99dde756-0003-474f-b8ac-e22f4ecf354a"},
    {8,  "FUNANDGAMES",        "ACTONE",      26,  29,  SameKey, "36c1f50a-0003-4594-92fc-f281256579ec"},
    {9,  "BSTORY",             "ACTONE",      30,  30,  SameKey, "33246e69-0003-4956-9153-b1d0361fc49c"},
    {10, "FUNANDGAMESCONT",    "ACTONE",      31,  54,  Empty,   "b8c5cd97-0003-4003-a5a5-7cb229091e50"},
    {11, "MIDPOINT",           "ACTONE",      55,  55,  SameKey, "9cc148ca-0003-4336-9f9a-c33035df3787"},
    {12, "BADGUYSCLOSEIN",     "ACTTWO",      56,  74,  SameKey, "c079fff5-0003-4043-9064-dac86e21af16"},
    {13, "ALLISLOST",          "ACTTWO",      75,  75,  SameKey, "8319f355-0003-494f-b0c9-ebbe02f35889"},
    {14, "DARKNIGHTOFTHESOUL", "ACTTWO",      76,  84,  SameKey, "0badae43-0003-43db-888c-76ee9b626337"},
    {15, "BREAKINTOTHREE",     "ACTTWO",      85,  85,  SameKey, "5b948708-0003-47c1-b979-1227b6365fd9"},
    {16, "FINALE",             "ACTTWO",      86,  109, SameKey, "93360570-0003-47df-84fb-0e1a81276195"},
    {17, "FINALIMAGE",         "TAG",         110, 110, SameKey, "63499c36-0003-488a-bace-4ee0fcbd8669"},
};

// The styles in insertion order; all four are locked. The sitcom style's pages
// run to 110 although a new sitcom beat sheet starts with 21: its beat sheets
// scale them down.
inline constexpr StyleRow kMasterBeatSheetStyles[] = {
    {"ARDWELLBEATSHEET",      110, 1, "6e9f73b6-fd37-4a4d-855f-ee00447148d3",
     kMovieSections,          kMovieBoardSections},
    {"ARDWELLNOVELBEATSHEET", 300, 1, "6e9f73b6-0001-4a4d-855f-ee00447148d3",
     kNovelSections,          kNovelBoardSections},
    {"FIVEACTDRAMABEATSHEET", 53,  1, "6e9f73b6-0002-4a4d-855f-ee00447148d3",
     kFiveActSections,        kFiveActBoardSections},
    {"SITCOMBEATSHEET",       21,  1, "6e9f73b6-0003-4a4d-855f-ee00447148d3",
     kSitcomSections,         kSitcomBoardSections},
};

// Picks the style by position, so a style inserted before it, or a new order of the table, would
// bind this name to another style without a compile error; new styles belong at the end. It is a
// reference to the table's own element, not a second set of rows. The style's board needs the
// COLDOPENING and TAG acts of kSitcomActs besides ACTONE and ACTTWO, as its columns find their act
// by title.
inline constexpr const StyleRow &kSitcomStyle = kMasterBeatSheetStyles[3];

} // namespace master_defaults
