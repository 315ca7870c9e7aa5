#include "viewmodels/cardlists/DividerForm.h"

#include "DividerRows.h"

#include "platform/StringTable.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/picklists/CharacterType.h"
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
        EXPECT_EQ(DividerAddRequest::of(c.row, QString(), 0).kind, c.adds);
    }
    EXPECT_EQ(DividerForm::of(cases[0].row).dotColorText, QStringLiteral("255|0|0|255"));
    EXPECT_EQ(DividerAddRequest::of(cases[0].row, QString(), 0).typeUUID, QStringLiteral("type-1"));
    EXPECT_DOUBLE_EQ(DividerForm::height(1.5), 66.0);
}
