/*
 * Checks that a newly created master file holds exactly the expected default rows, by comparing
 * SQL query results with listings written out as text. Plain lists go through one table of cases,
 * each pairing a query with its listing. Beat sheet sections and board sections are instead built
 * per style, because the styles share titles and differ in pages, acts and UUIDs. One style index
 * ties the helpers together: it selects the entry in the style table, the page column of a listing
 * and the set of board rows. Each test opens its own new file, so the tests do not depend on one
 * another's order.
 */
#include "NewMasterFile.h"

#include <gtest/gtest.h>

// Golden listings of the default rows of a new master file, in insertion order.

namespace {

// SortOrder, title key, LockedFlag, MasterActUUID
const char *const kActs = R"(
    1  TEASER      0 a0bdb41e-bbdf-42e4-b5f6-185e6f4967bc
    2  ACTONE      0 577b541a-d1cb-4d3c-95bb-de5ee0da2414
    3  ACTTWO      0 12dd0600-e64a-41af-8f9a-8ebf1e65aa9c
    4  ACTTWOCONT  0 8055b73e-3ce1-4628-a6b5-8821ca6d62c3
    5  ACTTHREE    0 cff70683-c779-429c-a92b-dc328bec2146
    6  ACTFOUR     0 037137b4-c931-4eff-b3ac-8f8e8385a5e1
    7  ACTFIVE     0 16bf3538-e031-4867-a842-1a415636b8e2
    8  ACTSIX      0 5d68739b-737b-4873-8016-4f2a1be0696d
    9  ACTSEVEN    0 ed6f6b2f-c221-4cd3-a690-2511e9c1bbd0
    10 ACTEIGHT    0 6f89cc24-e4d7-4bad-9e35-9c08a9d1e0b6
    11 ACTNINE     0 327c8e5e-80e3-40b2-9ac7-0b7faa2c9796
    12 ACTTEN      0 d7220aac-5d15-4249-8b30-9df9248b8389
    13 COLDOPENING 1 d7220aac-0003-4249-8b30-9df9248b8389
    14 TAG         1 d7220aac-0004-4249-8b30-9df9248b8389
)";

// Title key, DefaultPageCount, LockedFlag, MasterBeatSheetStyleUUID
const char *const kStyles = R"(
    ARDWELLBEATSHEET      110 1 6e9f73b6-fd37-4a4d-855f-ee00447148d3
    ARDWELLNOVELBEATSHEET 300 1 6e9f73b6-0001-4a4d-855f-ee00447148d3
    FIVEACTDRAMABEATSHEET 53  1 6e9f73b6-0002-4a4d-855f-ee00447148d3
    SITCOMBEATSHEET       21  1 6e9f73b6-0003-4a4d-855f-ee00447148d3
)";

// SortOrder, title key, pages of the movie, novel, five-act and sitcom styles, movie
// UUID; the other styles' UUIDs have 0001, 0002 and 0003 as their second group
const char *const kSections = R"(
    1  OPENINGIMAGE       1-1     1-3     1-1   1-1     3d155128-6d3c-460b-8120-0fdcb69691c1
    2  THEMESTATED        5-5     15-15   2-2   5-5     37e5b9ea-db22-405a-848f-3a391bde15f1
    3  SETUP              2-11    4-30    3-7   2-11    bb8f8726-0048-4c86-8ede-bd8a9a6d1ce3
    4  CATALYST           12-12   31-31   8-8   12-12   6e4f401a-6979-488a-8bf1-8a917672ab6f
    5  DEBATE             13-24   32-59   9-12  13-24   6a053bcf-991d-44b5-8189-728a4a0c79ad
    6  BREAKINTOTWO       25-25   60-60   13-13 25-25   cbdfdb48-9b3c-4e35-a141-024f4dcee9cb
    7  BSTORY             30-30   66-66   14-14 30-30   ff1340f0-8dc1-437a-9e38-b44c3abecde6
    8  FUNANDGAMES        26-54   61-149  15-22 26-54   0fbffe97-281d-4108-ae4e-1bd5c30dfbb5
    9  MIDPOINT           55-55   150-150 23-23 55-55   82363ba9-f0c8-47ee-82f4-0de08f8aaf7d
    10 BADGUYSCLOSEIN     56-74   151-224 24-42 56-74   23e8e32a-9843-4d55-98f6-79934a13952f
    11 ALLISLOST          75-75   225-225 43-43 75-75   8fe81f4b-9799-454d-a992-6ceadccce8c7
    12 DARKNIGHTOFTHESOUL 76-84   226-239 44-46 76-84   4a49ff46-768b-4608-8a9a-8c607a8d9315
    13 BREAKINTOTHREE     85-85   240-240 47-47 85-85   1fe405af-76e1-4b06-acc0-9ea75bc5ea0c
    14 FINALE             86-109  241-296 48-52 86-109  59192aa5-9f7f-4369-b752-8dd2ba4f2dbc
    15 FINALIMAGE         110-110 297-300 53-53 110-110 e4cefdac-b8c9-4911-8d89-9c343ec707d1
)";

// SortOrder, title key, act, movie pages, novel pages, start link (the same style's
// section of the same title key, or none), movie UUID; the novel UUID has 0001 as its
// second group
const char *const kMovieNovelBoardSections = R"(
    1  OPENINGIMAGE       ACTONE     1-1     1-3     same 6921ec71-4d4c-4d10-8d29-ae11e13135bf
    2  SETUP              ACTONE     2-4     4-14    same 37d257ba-f7d7-4d52-9e85-656fb341b0d4
    3  THEMESTATED        ACTONE     5-5     15-15   same 276a4dfc-82e6-46f6-9a3c-cb8904b3e02a
    4  SETUPCONT          ACTONE     6-11    16-30   none 9a2bfea3-5d96-4975-bc1e-dcf4007edb2e
    5  CATALYST           ACTONE     12-12   31-31   same 83772ef0-fcaf-49da-8d7b-16085142018f
    6  DEBATE             ACTONE     13-24   32-59   same 26ba7f34-b2b3-4417-84b1-62ef39e13f3c
    7  BREAKINTOTWO       ACTONE     25-25   60-60   same 99dde756-2afc-474f-b8ac-e22f4ecf354a
    8  FUNANDGAMES        ACTTWO     26-29   61-65   same 36c1f50a-a3ca-4594-92fc-f281256579ec
    9  BSTORY             ACTTWO     30-30   66-66   same 33246e69-1473-4956-9153-b1d0361fc49c
    10 FUNANDGAMESCONT    ACTTWO     31-54   67-149  none b8c5cd97-8874-4003-a5a5-7cb229091e50
    11 MIDPOINT           ACTTWO     55-55   150-150 same 9cc148ca-c013-4336-9f9a-c33035df3787
    12 BADGUYSCLOSEIN     ACTTWOCONT 56-74   151-224 same c079fff5-0a7a-4043-9064-dac86e21af16
    13 ALLISLOST          ACTTWOCONT 75-75   225-225 same 8319f355-61f7-494f-b0c9-ebbe02f35889
    14 DARKNIGHTOFTHESOUL ACTTWOCONT 76-84   226-239 same 0badae43-32de-43db-888c-76ee9b626337
    15 BREAKINTOTHREE     ACTTWOCONT 85-85   240-240 same 5b948708-9748-47c1-b979-1227b6365fd9
    16 FINALE             ACTTHREE   86-109  241-296 same 93360570-794a-47df-84fb-0e1a81276195
    17 FINALIMAGE         ACTTHREE   110-110 297-300 same 63499c36-9626-488a-bace-4ee0fcbd8669
)";

// SortOrder, title key, act, pages, start link, UUID
const char *const kFiveActBoardSections = R"(
    1  OPENINGIMAGE       TEASER   1-1   same 6921ec71-0002-4d10-8d29-ae11e13135bf
    2  THEMESTATED        TEASER   2-2   same 276a4dfc-0002-46f6-9a3c-cb8904b3e02a
    3  SETUP              TEASER   3-3   same 9a2bfea3-0002-4975-bc1e-dcf4007edb2e
    4  SETUPCONT          ACTONE   4-7   none 9a2bfea3-0002-4975-bc1e-dcf4007e0001
    5  CATALYST           ACTONE   8-8   same 83772ef0-0002-49da-8d7b-16085142018f
    6  DEBATE             ACTONE   9-12  same 26ba7f34-0002-4417-84b1-62ef39e13f3c
    7  BREAKINTOTWO       ACTONE   13-13 same 99dde756-0002-474f-b8ac-e22f4ecf354a
    8  BSTORY             ACTTWO   14-14 same 33246e69-0002-4956-9153-b1d0361fc49c
    9  FUNANDGAMES        ACTTWO   15-22 same 36c1f50a-0002-4594-92fc-f281256579ec
    10 MIDPOINT           ACTTWO   23-23 same 9cc148ca-0002-4336-9f9a-c33035df3787
    11 BADGUYSCLOSEIN     ACTTHREE 24-33 same c079fff5-0002-4043-9064-dac86e21af16
    12 BADGUYSCLOSEINCONT ACTFOUR  34-42 none c079fff5-0002-4043-9064-dac86e210001
    13 ALLISLOST          ACTFOUR  43-43 same 8319f355-0002-494f-b0c9-ebbe02f35889
    14 DARKNIGHTOFTHESOUL ACTFIVE  44-46 same 0badae43-0002-43db-888c-76ee9b626337
    15 BREAKINTOTHREE     ACTFIVE  47-47 same 5b948708-0002-47c1-b979-1227b6365fd9
    16 FINALE             ACTFIVE  48-52 same 93360570-0002-47df-84fb-0e1a81276195
    17 FINALIMAGE         ACTFIVE  53-53 same 63499c36-0002-488a-bace-4ee0fcbd8669
)";

// SortOrder, title key, act, pages, start link, UUID
const char *const kSitcomBoardSections = R"(
    1  OPENINGIMAGE       COLDOPENING 1-1     same 6921ec71-0003-4d10-8d29-ae11e13135bf
    2  THEMESTATED        COLDOPENING 2-2     same 37d257ba-0003-4d52-9e85-656fb341b0d4
    3  SETUP              COLDOPENING 3-5     same 276a4dfc-0003-46f6-9a3c-cb8904b3e02a
    4  SETUPCONT          ACTONE      6-11    none 9a2bfea3-0003-4975-bc1e-dcf4007edb2e
    5  CATALYST           ACTONE      12-12   same 83772ef0-0003-49da-8d7b-16085142018f
    6  DEBATE             ACTONE      13-24   same 26ba7f34-0003-4417-84b1-62ef39e13f3c
    7  BREAKINTOTWO       ACTONE      25-25   same 99dde756-0003-474f-b8ac-e22f4ecf354a
    8  FUNANDGAMES        ACTONE      26-29   same 36c1f50a-0003-4594-92fc-f281256579ec
    9  BSTORY             ACTONE      30-30   same 33246e69-0003-4956-9153-b1d0361fc49c
    10 FUNANDGAMESCONT    ACTONE      31-54   none b8c5cd97-0003-4003-a5a5-7cb229091e50
    11 MIDPOINT           ACTONE      55-55   same 9cc148ca-0003-4336-9f9a-c33035df3787
    12 BADGUYSCLOSEIN     ACTTWO      56-74   same c079fff5-0003-4043-9064-dac86e21af16
    13 ALLISLOST          ACTTWO      75-75   same 8319f355-0003-494f-b0c9-ebbe02f35889
    14 DARKNIGHTOFTHESOUL ACTTWO      76-84   same 0badae43-0003-43db-888c-76ee9b626337
    15 BREAKINTOTHREE     ACTTWO      85-85   same 5b948708-0003-47c1-b979-1227b6365fd9
    16 FINALE             ACTTWO      86-109  same 93360570-0003-47df-84fb-0e1a81276195
    17 FINALIMAGE         TAG         110-110 same 63499c36-0003-488a-bace-4ee0fcbd8669
)";

// SortOrder, title key, UUID
const char *const kAttachmentTypes = R"(
    1 BACKGROUNDINFORMATION b78358e3-90d7-4235-80b6-355b8aed61bf
    2 CHARACTERIMAGE        55c4220a-52d1-48f1-a654-24437d704a16
    3 LOCATIONIMAGE         4f2b07fd-27b3-41d2-bdd3-9a1c7f142537
    4 THINGIMAGE            eb71d642-e395-402f-abce-705ab49613dc
    5 RELATIONSHIPIMAGE     9d976349-4aec-4d0f-a3cf-cf3679f175ff
    6 RESEARCH              059fca82-425f-4276-8884-f46f04dd03dc
)";

// SortOrder, title key, FillColor, UUID
const char *const kBoardLabelTypes = R"(
    1 STUNT          255|0|0|255   21cbf86e-becc-4679-a50c-bbd76613bd2a
    2 SPECIALEFFECTS 0|0|255|255   e3d32cba-f0f9-440d-92e2-fd6cfde0b732
    3 VISUALEFFECTS  50|205|50|255 bb9cf652-e78a-4d03-9883-30a8d5f343dc
)";

// SortOrder, title key, IndicatorColor, UUID
const char *const kCharacterTypes = R"(
    1 MAINCHARACTER       0|128|0|255     53cddfe1-7a41-4b8a-a0ce-5144135a5ad7
    2 SUPPORTINGCHARACTER 255|255|0|255   618ce947-c374-4dd6-a1b9-55f1cc83f312
    3 EXTRA               219|112|147|255 7bc5f0d9-55a9-4c59-932e-a1b171d75154
)";

// SortOrder, title key, FillColor, UUID
const char *const kColorCodes = R"(
    1  MAJORTURNS       255|0|0|255     49c93815-84f2-4da4-aefe-dbac9f336d38
    2  THEME            255|128|128|255 747b11ed-a265-443c-b22f-84bb42bfea26
    3  REPEATINGIMAGERY 255|156|108|255 62798ae5-3aea-4ebf-817c-bcd6a6c5a3bc
    4  CHARACTERAARC    255|255|128|255 41f57936-8f97-48bb-9285-66a2cf9385e0
    5  CHARACTERBARC    128|255|255|255 75b559c5-3727-4cba-8f20-aa2e77fd74c4
    6  CHARACTERCARC    102|179|128|255 791a15b3-eab7-430d-8021-0089806ae8cc
    7  BSTORY           0|0|255|255     b40a7175-e205-4f5e-9ae7-d5f556089384
    8  CSTORY           128|255|128|255 ee486bca-8cae-4462-8bde-6809ee01fba7
    9  DSTORY           0|128|128|255   e12211ce-9052-422f-9597-13580e0c918e
    10 NEEDSMOREWORK    255|128|192|255 82d7100c-2d6b-4889-b6c4-eaf097afcbcc
)";

// Title key, UUID
const char *const kGenres = R"(
    BUDDYLOVE         2b41baf7-a397-4986-8cda-2a5351cc98be
    DUDEWITHAPROBLEM  bc4cc845-a6c0-45ba-be6d-54d98c3d4800
    FOOLTRIUMPHANT    0c387697-619b-4ff9-b132-8a1310086e6d
    GOLDENFLEECE      e4bcc99e-dab1-4d32-bc82-179bd88742b9
    INSTITUTIONALIZED 80074b38-684b-4db0-a11b-7d35763eafe0
    MONSTERINTHEHOUSE 967b176e-c809-4645-becf-f0c0bb3610c5
    OUTOFTHEBOTTLE    e8c4af6a-506e-417f-9bcf-3da588adff6e
    RITESOFPASSAGE    844efc07-e8f6-49c0-a755-febcd21f9888
    SUPERHERO         6e511a72-5333-4484-b503-6fc1f69da35c
    WHYDUNIT          384393fe-8042-467f-8b60-803380dd003c
)";

// SortOrder, title key, UUID
const char *const kNoteTypes = R"(
    1 SCRIPTIDEA       8e65861c-b3a6-41c5-b7f5-800ce074bc38
    2 CHARACTERIDEA    08a72cd6-270f-4069-9f7b-30074bb69d48
    3 LOCATIONIDEA     c3fa82c5-c25c-4099-a66d-8901fd35cba6
    4 THINGIDEA        0bff366a-84b0-4191-8965-feeb2142ad9e
    5 RELATIONSHIPIDEA 38587fa8-14ea-4ad3-a0e9-2f941b039ece
    6 OTHERIDEA        56748900-3620-4b56-82a5-58842ce39043
    7 RESEARCH         38587fa8-0001-4ad3-a0e9-2f941b039ece
)";

// EntityType, SortOrder, title key, UUID
const char *const kRelationshipMemberTypes = R"(
    1 1  HUSBAND            c220ba85-e15d-494e-8bf7-21fdcd1f9d80
    1 2  WIFE               3d843c65-14fd-499f-8dd1-f0339b138cb6
    1 3  FATHER             68be8392-812a-436f-867e-f82dd4d62d43
    1 4  MOTHER             7f93c733-6e5b-4ce6-8456-73936e6642a0
    1 5  BROTHER            4689cd14-c966-421a-8359-6700ae8a339c
    1 6  SISTER             0b643664-10f0-4b6f-9af2-3f8ae53deee3
    1 7  SON                c98598d6-9181-4293-8d02-b2e459049e7e
    1 8  DAUGHTER           08e2a093-d292-4697-bc0a-7c5fc1ca2872
    1 9  BOYFRIEND          3333a500-0292-4075-8782-88258e72de13
    1 10 GIRLFRIEND         2234e646-4e4d-4735-b6b0-58932a4f3b23
    1 11 BFF                1033daac-59dd-4492-9dd5-820b29e12b86
    1 12 JUSTFRIEND         6c9bb5f6-c9b2-4e22-81c7-30b8a083a62e
    1 13 BOSS               3cb2927c-99d6-4186-8981-7dd8eb9b1c6a
    1 14 EMPLOYEE           b4f408af-e994-4cb8-a381-e8fd58581207
    1 15 COWORKER           b8ec1bcb-12cc-422b-a328-ce745b2c6e70
    2 1  HOME               9b88d6a1-9b96-48b0-9cdc-7f02fb104628
    2 2  WORKPLACE          db83e67f-29cf-4030-b3e9-ccde26a4bb29
    2 3  FAVORITERESTAURANT df867dc8-834f-40cc-bf5e-7395a07f8af4
    2 4  CRIMESCENE         386c3024-e8f9-4a41-9eb8-3b7dbe17be46
    2 5  SAFEPLACE          02065f80-c553-4754-99ef-4d4fd28074fb
    3 1  OWNED              5d47f10c-deb9-4caa-995d-ebbfc737723f
    3 2  STOLEN             a750c182-3eb6-4883-8faf-b7cde111e6fd
    3 3  GIVESMAGICPOWERS   58a85415-98c2-456d-ac4a-2e2e724b76f1
    3 4  COMPLETESTHEPUZZLE 2f296458-fba7-4071-8035-266173c61a85
)";

// SortOrder, title key, IndicatorColor, UUID
const char *const kRelationshipTypes = R"(
    1 ADVERSARIAL    255|0|0|255     e038c846-6027-4247-a6a8-ad423c09571a
    2 COOPERATIVE    135|206|250|255 606fbfbd-153b-444e-a221-eaa2e61c97fa
    3 FAMILY         128|40|128|255  dcaaff03-4650-433b-89d1-32a12e2391e2
    4 HOMELAND       144|238|144|255 8a93332a-31fc-4f18-8daf-33dc35a4e8d7
    5 KINGDOM        255|215|0|255   042d736e-c532-4624-886d-181ec5f6c673
    6 OWNERSHIP      128|0|128|255   fb8d1047-0ca5-49b1-81ef-cee326971c0e
    7 STOLENPROPERTY 255|0|0|255     732d1ed3-1069-4436-b54f-554bf2765d2a
    8 TERRITORY      165|42|42|255   6a8577b4-d612-4f25-bc8c-60b73d307838
    9 WORKING        0|128|0|255     2fa86782-de82-41d6-9082-b1fea33ad451
)";

// SortOrder, title key, FillColor, UUID
const char *const kSequenceTypes = R"(
    1 CHASE        255|0|0|255     6febaab6-86bc-4bcb-ab07-5fb305e0d22a
    2 ESTABLISHING 152|251|152|255 07ddbd02-3fa8-4c78-8eea-d1c0bc288ca7
    3 FLASHBACKS   173|216|230|255 e9caa196-8abd-433e-940e-5a4a198e004b
)";

// EntityType, SortOrder, title key, UUID
const char *const kEntityAttachmentTypes = R"(
    7 1 LOCATIONPHOTOS       ebd55862-0001-4b3a-b0b8-f342a45692d4
    7 2 RESEARCHDOCUMENTS    ebd55862-0002-4b3a-b0b8-f342a45692d4
    1 1 REPRESENTATIVEIMAGES c4303e4a-0001-4d18-b69a-528451f8d51b
    1 2 RESEARCH             c4303e4a-0002-4d18-b69a-528451f8d51b
    2 1 REPRESENTATIVEIMAGES 6820a2eb-0001-41a5-9bbf-2844b49a14d3
    2 2 RESEARCH             6820a2eb-0002-41a5-9bbf-2844b49a14d3
    3 1 REPRESENTATIVEIMAGES cec6f0ad-0001-4166-bc4c-e821ec1329d3
    3 2 RESEARCH             cec6f0ad-0002-4166-bc4c-e821ec1329d3
    4 1 REPRESENTATIVEIMAGES f6e6ab45-0001-4770-9a14-e95759a3a7d4
    4 2 RESEARCH             f6e6ab45-0002-4770-9a14-e95759a3a7d4
    5 1 RESEARCH             2d255a79-0001-4512-9278-aebd4f084da3
    6 1 RESEARCH             2131c463-0001-4cda-8cf6-13c1e107f858
)";

// EntityType, SortOrder, title key, UUID
const char *const kEntityFactTopics = R"(
    1 1 FACTTYPECAREER             9eddc836-0001-4c4f-b3e8-8c4ed96415f2
    1 2 FACTTYPEEDUCATION          9eddc836-0002-4c4f-b3e8-8c4ed96415f2
    1 3 FACTTYPEFAMILY             9eddc836-0003-4c4f-b3e8-8c4ed96415f2
    1 4 FACTTYPEFINANCIAL          9eddc836-0004-4c4f-b3e8-8c4ed96415f2
    1 5 FACTTYPEHOMES              9eddc836-0005-4c4f-b3e8-8c4ed96415f2
    1 6 FACTTYPEPASTEXPERIENCES    9eddc836-0006-4c4f-b3e8-8c4ed96415f2
    1 7 FACTTYPEPERSONALITYTYPE    9eddc836-0007-4c4f-b3e8-8c4ed96415f2
    1 8 FACTTYPEPHYSICAL           9eddc836-0008-4c4f-b3e8-8c4ed96415f2
    2 1 FACTTYPEADDRESS            cd742ea6-0001-49a1-9c79-a9226a639b73
    2 2 FACTTYPEARCHITECTURALSTYLE cd742ea6-0002-49a1-9c79-a9226a639b73
    2 3 FACTTYPECLIMATE            cd742ea6-0003-49a1-9c79-a9226a639b73
    2 4 FACTTYPECONDITION          cd742ea6-0004-49a1-9c79-a9226a639b73
    2 5 FACTTYPEOWNERSHIP          cd742ea6-0005-49a1-9c79-a9226a639b73
    2 6 FACTTYPESIZE               cd742ea6-0006-49a1-9c79-a9226a639b73
    3 1 FACTTYPECONDITION          cd742ea6-0001-49a1-9c79-a9226a639b72
    3 2 FACTTYPECOST               cd742ea6-0002-49a1-9c79-a9226a639b72
    3 3 FACTTYPEORIGIN             cd742ea6-0003-49a1-9c79-a9226a639b72
    4 1 FACTTYPEANNIVERSARY        d828b06f-0001-47bc-970e-ae7647d453bb
    4 2 FACTTYPEHOWMET             d828b06f-0002-47bc-970e-ae7647d453bb
    4 3 FACTTYPEPASTHISTORY        d828b06f-0003-47bc-970e-ae7647d453bb
)";

// EntityType, SortOrder, title key, UUID
const char *const kEntityNoteTypes = R"(
    8 1  CHARACTERS            eae6fce8-0001-4d87-bb76-8d7e86f9d096
    8 2  LOCATIONS             eae6fce8-0002-4d87-bb76-8d7e86f9d096
    8 3  THINGS                eae6fce8-0003-4d87-bb76-8d7e86f9d096
    8 4  RELATIONSHIPS         eae6fce8-0004-4d87-bb76-8d7e86f9d096
    8 5  SETUPS                eae6fce8-0005-4d87-bb76-8d7e86f9d096
    8 6  PAYOFFS               eae6fce8-0006-4d87-bb76-8d7e86f9d096
    8 7  SCENES                eae6fce8-0007-4d87-bb76-8d7e86f9d096
    7 1  CONFLICTS             a72bbda3-0001-4089-a66d-47f259543d53
    7 2  EMOTIONALCHANGE       a72bbda3-0002-4089-a66d-47f259543d53
    7 3  IMPORTANTDETAILS      a72bbda3-0003-4089-a66d-47f259543d53
    7 4  SHOTLIST              a72bbda3-0004-4089-a66d-47f259543d53
    1 1  ATTITUDE              017c1794-0001-46ad-87fd-b4cd6b0a7a90
    1 2  HAIR                  017c1794-0002-46ad-87fd-b4cd6b0a7a90
    1 3  HOBBIES               017c1794-0003-46ad-87fd-b4cd6b0a7a90
    1 4  MAKEUP                017c1794-0004-46ad-87fd-b4cd6b0a7a90
    1 5  PERSONALITYTYPE       017c1794-0005-46ad-87fd-b4cd6b0a7a90
    1 6  PHYSICALCONDITION     017c1794-0006-46ad-87fd-b4cd6b0a7a90
    1 7  PHYSICALFEATURES      017c1794-0007-46ad-87fd-b4cd6b0a7a90
    1 8  SPEECHPATTERNS        017c1794-0008-46ad-87fd-b4cd6b0a7a90
    1 9  DISLIKES              017c1794-0009-46ad-87fd-b4cd6b0a7a90
    1 10 LOVES                 017c1794-0010-46ad-87fd-b4cd6b0a7a90
    1 11 WARDROBE              017c1794-0011-46ad-87fd-b4cd6b0a7a90
    2 1  BACKGROUNDINFORMATION 0220ea74-0001-4c94-a3ae-5fe9656c4a44
    2 2  CHARACTERISTICS       0220ea74-0002-4c94-a3ae-5fe9656c4a44
    2 3  IMPORTANTDETAILS      0220ea74-0003-4c94-a3ae-5fe9656c4a44
    2 4  SECRETS               0220ea74-0004-4c94-a3ae-5fe9656c4a44
    3 1  APPEARANCE            07310f92-0001-4ce1-b947-8eeae52a73fc
    3 2  BACKGROUNDINFORMATION 07310f92-0002-4ce1-b947-8eeae52a73fc
    3 3  IMPORTANTDETAILS      07310f92-0003-4ce1-b947-8eeae52a73fc
    3 4  SECRETS               07310f92-0004-4ce1-b947-8eeae52a73fc
    3 5  VALUE                 07310f92-0005-4ce1-b947-8eeae52a73fc
    4 1  DIFFERENCES           cacd6521-0001-4db5-9e27-f02ec8439ddc
    4 2  HOWTHEYMET            cacd6521-0002-4db5-9e27-f02ec8439ddc
    4 3  THINGSINCOMMON        cacd6521-0003-4db5-9e27-f02ec8439ddc
    4 4  WHYTOGETHER           cacd6521-0004-4db5-9e27-f02ec8439ddc
    4 5  WILLITLAST            cacd6521-0005-4db5-9e27-f02ec8439ddc
    5 1  HINTS                 d291b6c2-0001-4e4a-8648-0ba76d40d2fd
    5 2  SIGNIFICANCE          d291b6c2-0002-4e4a-8648-0ba76d40d2fd
    5 3  TIMING                d291b6c2-0003-4e4a-8648-0ba76d40d2fd
    6 1  IMPACT                618badf3-0001-4911-9ba0-257b1606a8c6
    6 2  HOWTOREVEAL           618badf3-0002-4911-9ba0-257b1606a8c6
    6 3  OBSTACLES             618badf3-0003-4911-9ba0-257b1606a8c6
)";

// EntityType, SortOrder, title key, UUID
const char *const kEntityTrackingTypes = R"(
    1 1 EMOTIONALSTATE ee45ae77-0001-4640-88eb-755865ddec5a
    1 2 FLAWS          ee45ae77-0002-4640-88eb-755865ddec5a
    1 3 HEALTH         ee45ae77-0003-4640-88eb-755865ddec5a
    1 4 HIDDENMOTIVES  ee45ae77-0004-4640-88eb-755865ddec5a
    1 5 OBSTACLES      ee45ae77-0005-4640-88eb-755865ddec5a
    1 6 SECRETS        ee45ae77-0006-4640-88eb-755865ddec5a
    2 1 CONDITION      59644d11-0001-421a-916b-5c9854efe2da
    2 2 OWNERSHIP      59644d11-0002-421a-916b-5c9854efe2da
    2 3 SAFETY         59644d11-0003-421a-916b-5c9854efe2da
    2 4 SECRETS        59644d11-0004-421a-916b-5c9854efe2da
    3 1 CONDITION      e21ad939-0001-41da-bbe6-347f8eee73c5
    3 2 WHOHASIT       e21ad939-0002-41da-bbe6-347f8eee73c5
    3 3 SECRETS        e21ad939-0003-41da-bbe6-347f8eee73c5
    4 1 EMOTIONALSTATE 484dead0-0001-4f81-bc76-9c5a28195433
    4 2 FLAWS          484dead0-0002-4f81-bc76-9c5a28195433
    4 3 HIDDENMOTIVES  484dead0-0003-4f81-bc76-9c5a28195433
    4 4 OBSTACLES      484dead0-0004-4f81-bc76-9c5a28195433
    4 5 SECRETS        484dead0-0005-4f81-bc76-9c5a28195433
    4 6 STRENGTH       484dead0-0006-4f81-bc76-9c5a28195433
    5 1 OBSTACLES      484dead0-0001-0001-bc76-9c5a28195433
    5 2 REVELATION     484dead0-0002-0002-bc76-9c5a28195433
    5 3 SECRETS        484dead0-0003-0003-bc76-9c5a28195433
)";

// One list to compare: the columns selected by the query must stand in the same order as the
// fields of a listing line, because rows are matched field by field. Adding a column to one means
// adding it to the other, and moving titleField if the new column comes before Title.
struct ListCase {
    // Used only as the trace label of a failure; it plays no part in the comparison.
    const char *list;
    // Must end at a point where an ORDER BY can follow, since the test appends that clause to the
    // text. A query with its own ordering or a closing semicolon would no longer be valid SQL.
    const char *query; // the listed columns, rows in insertion order
    // Zero-based position of Title, where the listing holds a title key instead of plain text. It
    // is 0 for genres, which start with the title, 1 after SortOrder, and 2 where EntityType and
    // SortOrder both come first.
    int titleField;
    const char *listing;
};

// Sections and board sections are absent here because they need a style to be bound and their
// expected rows to be computed. In the entity lists the insertion order is not the order of
// EntityType: the note types begin with type 8, then 7, then 1 to 6. Sorting such a listing by
// type would therefore make the comparison fail.
const ListCase kListCases[] = {
    {"acts", "SELECT SortOrder, Title, LockedFlag, MasterActUUID FROM tblMasterAct", 1, kActs},
    {"beat-sheet styles",
     "SELECT Title, DefaultPageCount, LockedFlag, MasterBeatSheetStyleUUID "
     "FROM tblMasterBeatSheetStyle",
     0, kStyles},
    {"attachment types",
     "SELECT SortOrder, Title, MasterAttachmentTypeUUID FROM "
     "tblMasterAttachmentType",
     1, kAttachmentTypes},
    {"board label types",
     "SELECT SortOrder, Title, FillColor, MasterBoardLabelTypeUUID FROM "
     "tblMasterBoardLabelType",
     1, kBoardLabelTypes},
    {"character types",
     "SELECT SortOrder, Title, IndicatorColor, MasterCharacterTypeUUID FROM "
     "tblMasterCharacterType",
     1, kCharacterTypes},
    {"colour codes",
     "SELECT SortOrder, Title, FillColor, MasterColorCodeUUID FROM tblMasterColorCode", 1,
     kColorCodes},
    {"genres", "SELECT Title, MasterGenreUUID FROM tblMasterGenre", 0, kGenres},
    {"note types", "SELECT SortOrder, Title, MasterNoteTypeUUID FROM tblMasterNoteType", 1,
     kNoteTypes},
    {"relationship member types",
     "SELECT EntityType, SortOrder, Title, "
     "MasterRelationshipMemberTypeUUID FROM tblMasterRelationshipMemberType",
     2, kRelationshipMemberTypes},
    {"relationship types",
     "SELECT SortOrder, Title, IndicatorColor, MasterRelationshipTypeUUID FROM "
     "tblMasterRelationshipType",
     1, kRelationshipTypes},
    {"sequence types",
     "SELECT SortOrder, Title, FillColor, MasterSequenceTypeUUID FROM "
     "tblMasterSequenceType",
     1, kSequenceTypes},
    {"entity attachment types",
     "SELECT EntityType, SortOrder, Title, MasterEntityAttachmentTypeUUID "
     "FROM tblMasterEntityAttachmentType",
     2, kEntityAttachmentTypes},
    {"entity fact topics",
     "SELECT EntityType, SortOrder, Title, MasterEntityFactTopicUUID FROM "
     "tblMasterEntityFactTopic",
     2, kEntityFactTopics},
    {"entity note types",
     "SELECT EntityType, SortOrder, Title, MasterEntityNoteTypeUUID FROM "
     "tblMasterEntityNoteType",
     2, kEntityNoteTypes},
    {"entity tracking types",
     "SELECT EntityType, SortOrder, Title, MasterEntityTrackingTypeUUID FROM "
     "tblMasterEntityTrackingType",
     2, kEntityTrackingTypes},
};

// Lists whose rows all have the same colours; nullptr where the fill is the row's own.
struct ListColors {
    // Placed into the SQL text as an identifier, which a bound parameter cannot supply.
    const char *table;
    // When this is null the fill check is skipped, and the FillColor column of the list's own
    // query covers it row by row, as for the board label and sequence types.
    const char *fillColor;
    // Needed in each entry, since the text colour check has no null case like the one for the
    // fill.
    const char *textColor;
};

// Only tables with a TextColor column can be listed here, because that check runs for each entry.
// The colours are compared as whole strings, so the spelling with bars and without spaces has to
// match the stored text exactly. Each of these tables also appears in kListCases, which is what
// establishes that its rows exist at all.
const ListColors kListColors[] = {
    {"tblMasterAttachmentType", "121|121|121|255", "255|255|255|255"},
    {"tblMasterNoteType", "255|255|255|255", "121|121|121|255"},
    {"tblMasterBoardLabelType", nullptr, "0|0|0|255"},
    {"tblMasterSequenceType", nullptr, "0|0|0|255"},
    {"tblMasterEntityAttachmentType", "255|255|255|255", "121|121|121|255"},
    {"tblMasterEntityFactTopic", "255|255|255|255", "121|121|121|255"},
    {"tblMasterEntityNoteType", "255|255|255|255", "121|121|121|255"},
    {"tblMasterEntityTrackingType", "255|255|255|255", "121|121|121|255"},
};

// Describes one beat sheet style for the section and board section tests. The position of an entry
// in the table below matters as much as its contents, because the helpers receive that position
// and not the entry.
struct StyleCase {
    // Trace label only; the database is queried by the UUID.
    const char *style;
    // Bound as the style filter in both per-style tests. It has to equal the UUID listed for the
    // style in kStyles, otherwise the filter selects other rows or none and the comparison fails.
    const char *uuid;
    // Null means that the UUIDs are used as they are listed, which is the case for the movie
    // style.
    const char *group; // second UUID group of its sections
};

// The order must follow the page columns of kSections and the array of board rows in the last
// test. Index 2, for example, is the five-act style: its pages are field 2 + 2 = 4 of a kSections
// row and its section UUIDs get 0002 as second group. Swapping two entries here without swapping
// those columns would pair a style with the pages of another.
const StyleCase kStyleCases[] = {
    {"movie", "6e9f73b6-fd37-4a4d-855f-ee00447148d3", nullptr},
    {"novel", "6e9f73b6-0001-4a4d-855f-ee00447148d3", "0001"},
    {"five-act", "6e9f73b6-0002-4a4d-855f-ee00447148d3", "0002"},
    {"sitcom", "6e9f73b6-0003-4a4d-855f-ee00447148d3", "0003"},
};

// Derives a style's UUID from the movie's by replacing the text between the first and second
// hyphen. With group 0002, 3d155128-6d3c-460b-8120-0fdcb69691c1 becomes
// 3d155128-0002-460b-8120-0fdcb69691c1. This keeps kSections to one UUID per row although it
// serves four styles.
QString withSecondGroup(const QString &uuid, const char *group)
{
    // The movie style has no replacement group, so its UUIDs pass through with their own second
    // group.
    if (!group)
        return uuid;
    QStringList groups = uuid.split(QLatin1Char('-'));
    // Requires a UUID with at least one hyphen. An empty or hyphenless string splits into a single
    // element, and index 1 would then lie outside the list.
    groups[1] = QString::fromLatin1(group);
    return groups.join(QLatin1Char('-'));
}

// The sections of one style as listed: SortOrder, title key, pages, UUID.
std::vector<QStringList> sectionsOf(int styleIndex)
{
    // The style index must be 0 to 3. An index of 4 would read the UUID field as the pages and go
    // past the end of kStyleCases.
    std::vector<QStringList> sections;
    for (const QStringList &row : parseListing(kSections)) {
        // Reduces the seven listed fields to the four that the section query selects, in its
        // order. For FINALE and style 2 the pages come from field 4, giving 14, FINALE, 48-52 and
        // 59192aa5-0002-4369-b752-8dd2ba4f2dbc.
        sections.push_back({row[0], row[1], row[2 + styleIndex],
                            withSecondGroup(row[6], kStyleCases[styleIndex].group)});
    }
    return sections;
}

// Board-section rows as the query below gives them, from listed rows of SortOrder,
// title key, act key, pages, start link and UUID.
std::vector<QStringList> boardSectionsOf(int styleIndex, const std::vector<QStringList> &listed)
{
    // The listings name acts by key to stay readable, while the table stores act UUIDs, so the
    // keys are translated here. The acts are one list shared by the four styles, which is why this
    // map does not depend on the style index.
    QHash<QString, QString> actUUIDs;
    // Field 1 is the title key and field 3 the UUID; the LockedFlag lies between them. The keys
    // have to stay unique in kActs, since a second insert with the same key replaces the first.
    for (const QStringList &act : parseListing(kActs))
        actUUIDs.insert(act[1], act[3]);
    // Filled from sectionsOf and not straight from kSections, so that a start link leads to the
    // section of the same style, with that style's second group already in place.
    QHash<QString, QString> sectionUUIDs;
    for (const QStringList &section : sectionsOf(styleIndex))
        sectionUUIDs.insert(section[1], section[3]);
    // The lookup goes by title key and not by position, because the two orders differ: THEMESTATED
    // is the second section of the movie style but the third column of its board. Pages are taken
    // from the board listing for a similar reason: the movie section FUNANDGAMES covers 26-54,
    // while its board column covers 26-29 and FUNANDGAMESCONT continues with 31-54 after BSTORY.
    std::vector<QStringList> rows;
    for (const QStringList &row : listed) {
        // Five-act DEBATE becomes 6, DEBATE, the UUID of ACTONE
        // (577b541a-d1cb-4d3c-95bb-de5ee0da2414), 9-12, the start link
        // 6a053bcf-0002-44b5-8189-728a4a0c79ad and its own UUID. A start link other than "same"
        // gives an empty string, as for the continuation columns, whose keys have no section. A
        // key missing from either map also yields an empty string, so a misspelt act key shows up
        // as an empty expected UUID.
        rows.push_back({row[0], row[1], actUUIDs.value(row[2]), row[3],
                        row[4] == QLatin1String("same") ? sectionUUIDs.value(row[1]) : QString(),
                        row[5]});
    }
    return rows;
}

// Accepts only index 0 or 1, since the shared listing has two page columns; index 2 would pick up
// the start link as pages. The movie and novel boards can share a listing because their acts,
// order and links agree. The five-act and sitcom boards are listed in full, as their acts differ
// and their UUIDs do not follow from the movie's by title: THEMESTATED begins with 276a4dfc in the
// movie board and with 37d257ba in the sitcom board.
std::vector<QStringList> movieOrNovelBoardSections(int styleIndex)
{
    std::vector<QStringList> listed;
    for (const QStringList &row : parseListing(kMovieNovelBoardSections)) {
        // Drops the page column of the other style, leaving the same six fields that the five-act
        // and sitcom listings have, so that boardSectionsOf can treat the four alike. For the
        // novel, SETUP becomes 2, SETUP, ACTONE, 4-14, same and
        // 37d257ba-0001-4d52-9e85-656fb341b0d4.
        listed.push_back({row[0], row[1], row[2], row[3 + styleIndex], row[5],
                          withSecondGroup(row[6], kStyleCases[styleIndex].group)});
    }
    return listed;
}

} // namespace

// Runs in two passes over one file: first the rows themselves, then the colours that are constant
// within a table and so are left out of the listings. A change to a default row therefore needs
// its listing changed here, and a change to a shared colour needs kListColors changed.
TEST(MasterDefaultRows, ListsHoldTheirRowsInOrder)
{
    // Declared before the store, so that at the end of the test the store is destroyed first and
    // this object after it.
    NewMasterFile file;
    auto store = file.open();
    // A fatal assertion, because the store is dereferenced in the lines below; an ordinary
    // expectation would let the test run on with a null pointer.
    ASSERT_TRUE(store);
    for (const ListCase &c : kListCases) {
        // The comparisons share one call site, so without the label a failure would not tell which
        // list it belongs to.
        SCOPED_TRACE(c.list);
        // The leading space keeps the clause apart from the table name that ends each query. SQL
        // promises no row order without ORDER BY, and ordering by rowid makes the insertion order
        // part of what is tested, even for lists without a SortOrder such as the genres. The empty
        // braces stand for no bound values.
        expectRows(store->database(),
                   QString::fromLatin1(c.query) + QStringLiteral(" ORDER BY rowid"), {},
                   parseListing(c.listing), c.titleField);
    }
    for (const ListColors &c : kListColors) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        // Counts the rows that deviate instead of reading each one, so the expected count is zero.
        // An empty table would give zero as well; the row comparison above is what rules that out.
        EXPECT_EQ(
            queryCount(store->database(),
                       QStringLiteral("SELECT count(*) FROM %1 WHERE TextColor <> ?").arg(table),
                       {QString::fromLatin1(c.textColor)}),
            0);
        // Leaves out the tables whose fill varies from row to row, where a single expected value
        // would count correct rows as deviating.
        if (c.fillColor) {
            EXPECT_EQ(queryCount(
                          store->database(),
                          QStringLiteral("SELECT count(*) FROM %1 WHERE FillColor <> ?").arg(table),
                          {QString::fromLatin1(c.fillColor)}),
                      0);
        }
    }
    // The genre listing has no description column, so this separate count establishes that no
    // default genre comes with a user description.
    EXPECT_EQ(queryCount(store->database(), QStringLiteral("SELECT count(*) FROM tblMasterGenre "
                                                           "WHERE UserDescription <> ''")),
              0);
}

// Compares the fifteen sections of each style with the rows derived from kSections. Styles are
// queried separately, so a section stored under the wrong style is missing from one result and
// surplus in another.
TEST(MasterDefaultRows, SectionsOfEveryStyle)
{
    NewMasterFile file;
    auto store = file.open();
    ASSERT_TRUE(store);
    // The bound equals the number of entries in kStyleCases and of page columns in kSections. A
    // further style needs a new entry, a new column and a higher bound, and sectionsOf must then
    // read the UUID from a later field.
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE(kStyleCases[style].style);
        // First and last page are joined with a hyphen in SQL so that they compare as one field
        // with listed text such as 86-109. The condition on UserDescription works as a check too:
        // a section with a description drops out of the result, and the comparison then fails for
        // a missing row.
        expectRows(
            store->database(),
            QStringLiteral(
                "SELECT SortOrder, Title, StartingPageNumber || '-' || EndingPageNumber, "
                "MasterBeatSheetSectionUUID FROM tblMasterBeatSheetSection "
                "WHERE MasterBeatSheetStyleUUID = ? AND UserDescription = '' ORDER BY rowid"),
            {QString::fromLatin1(kStyleCases[style].uuid)}, sectionsOf(style), 1);
    }
}

// Each column stands in the act of its band and opens with the same style's
// section of its title, or with none.
TEST(MasterDefaultRows, BoardSectionsOfEveryStyle)
{
    // A board column refers to both an act and a section by UUID, so this test also ties the board
    // rows to the acts and sections that the other two tests compare with the database.
    NewMasterFile file;
    auto store = file.open();
    ASSERT_TRUE(store);
    // Indexed by the same style number as kStyleCases, so the order has to be movie, novel,
    // five-act, sitcom. The first two are converted from the shared listing, while the other two
    // already have the six fields that boardSectionsOf expects.
    const std::vector<QStringList> listed[] = {
        movieOrNovelBoardSections(0),
        movieOrNovelBoardSections(1),
        parseListing(kFiveActBoardSections),
        parseListing(kSitcomBoardSections),
    };
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE(kStyleCases[style].style);
        // The six selected columns follow the field order that boardSectionsOf produces, with the
        // act key already replaced by a UUID and the start link by a section UUID or an empty
        // string. As with the sections, a row that has a user description is filtered out and is
        // then reported as missing. The final 1 is the position of Title.
        expectRows(
            store->database(),
            QStringLiteral("SELECT SortOrder, Title, MasterActUUID, "
                           "StartingPageNumber || '-' || EndingPageNumber, "
                           "StartOfMasterBeatSheetSectionUUID, MasterBeatBoardSectionUUID "
                           "FROM tblMasterBeatBoardSection WHERE MasterBeatSheetStyleUUID = ? "
                           "AND UserDescription = '' ORDER BY rowid"),
            {QString::fromLatin1(kStyleCases[style].uuid)}, boardSectionsOf(style, listed[style]),
            1);
    }
}
