/*
 * Checks what a divider row shows: its title, colours, dot, tool tip, add button and size. Rows
 * come from dividerRow, and DividerForm::of turns each into a form whose fields are compared with
 * a table of cases; DividerAddRequest::of reads the same row to tell what its add button would
 * create. Most forms need only the row. Board and story dividers also need the open story and its
 * file type, so that test works on a SessionProject with a stored beat sheet.
 */
#include "viewmodels/cardlists/DividerForm.h"

#include "DividerRows.h"

#include "platform/StringTable.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "SessionProject.h"
#include "records/picklists/RelationshipType.h"

#include <gtest/gtest.h>

TEST(DividerForm, TitlesColoursAndAddButtonsByKind)
{
    auto heroes = std::make_shared<CharacterType>();
    heroes->setUUID(QStringLiteral("type-1"));
    heroes->setTitle(QStringLiteral("Heroes"));
    heroes->setIndicatorColor(QStringLiteral("255|0|0|255"));
    // The board's headers: a section on one page, one over a page range, an act.
    auto opening = std::make_shared<BeatBoardSection>();
    // The page range goes into the title: equal first and last pages give "(p. 1)", while 12 and
    // 25 give "(p. 12-25)".
    opening->setTitle(QStringLiteral("Opening"));
    opening->setAdjustedStartingPageNumber(1);
    opening->setAdjustedEndingPageNumber(1);
    auto debate = std::make_shared<BeatBoardSection>();
    debate->setTitle(QStringLiteral("Debate"));
    debate->setAdjustedStartingPageNumber(12);
    debate->setAdjustedEndingPageNumber(25);
    auto act = std::make_shared<Act>();
    act->setTitle(QStringLiteral("Act One"));
    auto rivals = std::make_shared<RelationshipType>();
    rivals->setUUID(QStringLiteral("type-2"));
    rivals->setTitle(QStringLiteral("Rivals"));

    struct Case {
        const char *name;
        CardListRow row;
        QString title;
        int themeKind;
        bool dot;
        bool add;
        DividerAddRequest::Kind adds;
    };
    // Dividers of a type take their title from the record and show a dot. The four headers have no
    // record, so a localized string names them and no dot is shown. The relationship type row is
    // made with canAdd false, which takes away both the button and the request, although its kind
    // could otherwise be added to.
    const Case cases[] = {
        {"character type", dividerRow(DividerKind::CharacterType, heroes, true), "Heroes", 3,
         true, true, DividerAddRequest::Kind::CharacterOfType},
        {"relationship type of one object", dividerRow(DividerKind::RelationshipType, rivals, false),
         "Rivals", 6, true, false, DividerAddRequest::Kind::None},
        {"locations", dividerRow(DividerKind::LocationsHeader, nullptr, true),
         localizedString("LOCATIONS"), 4, false, true, DividerAddRequest::Kind::Location},
        {"things", dividerRow(DividerKind::ThingsHeader, nullptr, true),
         localizedString("THINGS"), 5, false, true, DividerAddRequest::Kind::Thing},
        {"set-ups", dividerRow(DividerKind::SetupsHeader, nullptr, true),
         localizedString("SETUPS"), 7, false, true, DividerAddRequest::Kind::Setup},
        {"pay-offs", dividerRow(DividerKind::PayoffsHeader, nullptr, true),
         localizedString("PAYOFFS"), 8, false, true, DividerAddRequest::Kind::Payoff},
        {"section on one page", dividerRow(DividerKind::BoardSection, opening, false),
         "Opening (p. 1)", 10, false, false, DividerAddRequest::Kind::None},
        {"section over pages", dividerRow(DividerKind::BoardSection, debate, false),
         "Debate (p. 12-25)", 11, false, false, DividerAddRequest::Kind::None},
        {"act", dividerRow(DividerKind::BoardAct, act, false), "Act One",
         DividerForm::kActColours, false, false, DividerAddRequest::Kind::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DividerForm form = DividerForm::of(c.row);
        EXPECT_EQ(form.title, c.title);
        EXPECT_EQ(form.themeKind, c.themeKind);
        EXPECT_EQ(form.showsDot, c.dot);
        EXPECT_EQ(form.showsAdd, c.add);
        // The request has to agree with the form: wherever no add button is shown, its kind is
        // None.
        EXPECT_EQ(DividerAddRequest::of(c.row, QString(), 0).kind, c.adds);
    }
    // Checked for the first case only, which is the heroes type: the dot keeps the record's colour
    // text unchanged, and the add request carries the type's uuid so that the new character gets
    // that type.
    EXPECT_EQ(DividerForm::of(cases[0].row).dotColorText, QStringLiteral("255|0|0|255"));
    EXPECT_EQ(DividerAddRequest::of(cases[0].row, QString(), 0).typeUUID, QStringLiteral("type-1"));
    EXPECT_DOUBLE_EQ(DividerForm::height(1.5), 66.0);
}

// The annotation type dividers show a dot in their type's fill colour, their
// tool tip and the colours of the kind of object the type belongs to.
TEST(DividerForm, AnnotationTypesTakeTheirObjectsColours)
{
    // A generic lambda, because the four annotation types are set up through the same three
    // setters but passed as their own classes. It returns the pointer it was given, which then
    // converts to the base class pointer in the table.
    const auto typed = [](auto type, qint64 entityType) {
        type->setTitle(QStringLiteral("Kind"));
        type->setFillColor(QStringLiteral("0|0|255|255"));
        type->setEntityType(entityType);
        return type;
    };
    // The theme follows the entity type and not the divider kind. Entity types 1 and 4 give 3 and
    // 6, the same themes as the character and relationship type dividers above; 7 gives 9 and 8
    // gives 2. Entity type 9 falls back to 0, although the same divider kind gave 3 for entity
    // type 1.
    const struct {
        DividerKind kind;
        std::shared_ptr<BaseDatabaseObject> type;
        const char *toolTip;
        int themeKind;
    } kCases[] = {
        {DividerKind::EntityNoteType, typed(std::make_shared<EntityNoteType>(), 1), "TTENTITYNOTETYPE", 3},
        {DividerKind::EntityFactTopic, typed(std::make_shared<EntityFactTopic>(), 4), "TTFACTTYPE", 6},
        {DividerKind::EntityTrackingType, typed(std::make_shared<EntityTrackingType>(), 7), "TTTRACKINGTYPE", 9},
        {DividerKind::EntityAttachmentType, typed(std::make_shared<EntityAttachmentType>(), 8),
         "TTENTITYATTACHMENTTYPE", 2},
        {DividerKind::EntityNoteType, typed(std::make_shared<EntityNoteType>(), 9), "TTENTITYNOTETYPE", 0},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.toolTip);
        const DividerForm form = DividerForm::of(dividerRow(c.kind, c.type, true));
        EXPECT_EQ(form.title, QStringLiteral("Kind"));
        EXPECT_TRUE(form.showsDot);
        EXPECT_EQ(form.dotColorText, QStringLiteral("0|0|255|255"));
        EXPECT_EQ(form.toolTipKey, QLatin1String(c.toolTip));
        EXPECT_EQ(form.themeKind, c.themeKind);
        EXPECT_EQ(form.titleGrowth, 0);
        // These rows are made with an add button and leave 258 of 300 for the title; the board and
        // story rows in the next test are made without one and leave 290.
        EXPECT_DOUBLE_EQ(form.titleWidth(300, 44), 300 - 37 - 5);
    }
}

// A board divider of a single story names its beat sheet, and the board too
// (on two lines, a taller row) when their titles differ beyond letter case;
// a series shows the board's own title. A member story shows its episode
// number in a TV series only. The board, act, group and story titles are 2
// points larger.
TEST(DividerForm, BoardAndStoryTitlesFollowTheProjectKind)
{
    SessionProject project;
    auto sheet = std::make_shared<BeatSheet>();
    sheet->setTitle(QStringLiteral("Main Sheet"));
    ChangeContext none;
    // The sheet must be in the story's database before a form is made, because a board holds only
    // the sheet's uuid and the form has to look up the title from it. Without the stored sheet the
    // cases below would mean nothing, so the test stops here.
    ASSERT_TRUE(sheet->insertIntoDatabase(project.story(), true, none));
    // Each board points to the same sheet, so only its own title and the file type vary between
    // the cases.
    const auto board = [&](const char *title) {
        auto made = std::make_shared<Board>();
        made->setEntityUUID(sheet->uuid());
        made->setTitle(QLatin1String(title));
        return dividerRow(DividerKind::Board, made);
    };
    auto episode = std::make_shared<Story>();
    episode->setStoryNumber(3);
    episode->setTitle(QStringLiteral("Pilot"));
    // File type 1 is a single story, 2 a TV series and 3 a movie series. "MAIN sheet" equals "Main
    // Sheet" apart from case and stays on one line, whereas "Second" is added below the sheet's
    // title. The same board under type 2 drops the sheet's title, and the episode loses its "3 - "
    // under type 3.
    const struct {
        const char *name;
        CardListRow row;
        qint64 storyFileType;
        QString title;
        bool twoLines;
    } kCases[] = {
        {"board named as its sheet", board("MAIN sheet"), 1, "Main Sheet", false},
        {"board named otherwise", board("Second"), 1, "Main Sheet\nSecond", true},
        {"board of a series", board("Second"), 2, "Second", false},
        {"episode of a TV series", dividerRow(DividerKind::BoardStory, episode), 2, "3 - Pilot", false},
        {"story of a movie series", dividerRow(DividerKind::BoardStory, episode), 3, "Pilot", false},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        // The story gives access to the stored sheet, and the file type is passed separately, so
        // one project serves all three kinds.
        const DividerForm form = DividerForm::of(c.row, &project.story(), c.storyFileType);
        EXPECT_EQ(form.title, c.title);
        EXPECT_EQ(form.twoLines, c.twoLines);
        EXPECT_EQ(form.titleGrowth, 2);
        EXPECT_DOUBLE_EQ(form.titleWidth(300, 44), 290);
    }
    // At the same scale of 1.5 a one-line divider is 66 high, so the second line adds 3.
    EXPECT_DOUBLE_EQ(DividerForm::height(1.5, DividerForm::kTwoLineVariant), 69.0);
}
