/*
 * Checks which settings a main story and a member story are given, and the exact text each one
 * starts with. The two tables hold the expected keys and values; expected() turns them into sorted
 * key=value lines, and storedSettings() reads the same form straight from tblSetting. For each
 * story the test runs the verification before it reads the rows, then compares the two lists as
 * one text. The member story is built on the main one, so the main story is checked first.
 */
#include "ProjectRows.h"

#include "core/ProjectFixture.h"
#include "records/project/Setting.h"

#include <gtest/gtest.h>

namespace {

// One expected row of tblSetting, without its story. The value is the stored text and not a typed
// value, so .5 and 0.5 count as different here.
struct KeyDefault {
    const char *key;
    const char *value;
};

// The settings every story starts with, and their values.
const KeyDefault kEveryStory[] = {
    {"QMKLastBeatSectionSelected", "0"},
    {"QMKLastBeatsListScrollPercentage", "0"},
    {"QMKLastCharactersListScrollPercentage", "0"},
    {"QMKLastLocationsListScrollPercentage", "0"},
    {"QMKLastThingsListScrollPercentage", "0"},
    {"QMKLastRelationshipsListScrollPercentage", "0"},
    {"QMKLastSetupsListScrollPercentage", "0"},
    {"QMKLastPayoffsListScrollPercentage", "0"},
    {"QMKFullViewShowingType", "0"},
    {"QMKLastCharacterTabSectionSelected", "0"},
    {"QMKLastLocationTabSectionSelected", "0"},
    {"QMKLastThingTabSectionSelected", "0"},
    {"QMKLastRelationshipTabSectionSelected", "0"},
    {"QMKLastSetupTabSectionSelected", "0"},
    {"QMKLastPayoffTabSectionSelected", "0"},
    {"QMKLastFullCharacterNotesScrollPercentage", "0"},
    {"QMKLastFullLocationNotesScrollPercentage", "0"},
    {"QMKLastFullThingNotesScrollPercentage", "0"},
    {"QMKLastFullRelationshipNotesScrollPercentage", "0"},
    {"QMKLastFullSetupNotesScrollPercentage", "0"},
    {"QMKLastFullPayoffNotesScrollPercentage", "0"},
    {"QMKLastFullCharacterAttachmentsScrollPercentage", "0"},
    {"QMKLastFullLocationAttachmentsScrollPercentage", "0"},
    {"QMKLastFullThingAttachmentsScrollPercentage", "0"},
    {"QMKLastFullRelationshipAttachmentsScrollPercentage", "0"},
    {"QMKLastFullCharacterRelationshipsScrollPercentage", "0"},
    {"QMKLastFullLocationRelationshipsScrollPercentage", "0"},
    {"QMKLastFullThingRelationshipsScrollPercentage", "0"},
    {"QMKLastFullCharacterSetupsPayoffsScrollPercentage", "0"},
    {"QMKLastFullLocationSetupsPayoffsScrollPercentage", "0"},
    {"QMKLastFullThingSetupsPayoffsScrollPercentage", "0"},
    {"QMKLastFullRelationshipSetupsPayoffsScrollPercentage", "0"},
    {"QMKLastFullRelationshipRelationshipMembersScrollPercentage", "0"},
    {"QMKLastFullSetupSetupEntitiesScrollPercentage", "0"},
    {"QMKLastFullPayoffPayoffEntitiesScrollPercentage", "0"},
    {"QMKLastFullSetupAttachmentsScrollPercentage", "0"},
    {"QMKLastFullPayoffAttachmentsScrollPercentage", "0"},
    {"QMKLastFullSceneCardNotesScrollPercentage", "0"},
    {"QMKLastFullSceneCardAttachmentsScrollPercentage", "0"},
    {"QMKLastFullSceneCardCharactersScrollPercentage", "0"},
    {"QMKLastFullSceneCardThingsScrollPercentage", "0"},
    {"QMKLastFullSceneCardRelationshipsScrollPercentage", "0"},
    {"QMKLastFullSceneCardSetupsPayoffsScrollPercentage", "0"},
    {"QMKLastFullCharacterBoardsScrollPercentage", "0"},
    {"QMKLastFullLocationBoardsScrollPercentage", "0"},
    {"QMKLastFullThingBoardsScrollPercentage", "0"},
    {"QMKLastFullRelationshipBoardsScrollPercentage", "0"},
    {"QMKLastFullSetupBoardsScrollPercentage", "0"},
    {"QMKLastFullPayoffBoardsScrollPercentage", "0"},
    {"QMKLastFullSceneCardBoardsScrollPercentage", "0"},
    {"QMKLastSceneTabSectionSelected", "0"},
    {"QMKLastFullPayoffSetupsNoPayoffScrollPercentage", "0"},
    {"QMKLastFullSetupPayoffsNoSetupScrollPercentage", "0"},
    {"QMKLastFullCharacterEntityFactsScrollPercentage", "0"},
    {"QMKLastFullLocationEntityFactsScrollPercentage", "0"},
    {"QMKLastFullThingEntityFactsScrollPercentage", "0"},
    {"QMKLastFullRelationshipEntityFactsScrollPercentage", "0"},
    {"QMKLastFullSetupEntityFactsScrollPercentage", "0"},
    {"QMKLastFullPayoffEntityFactsScrollPercentage", "0"},
    {"QMKLastFullCharacterTrackingScrollPercentage", "0"},
    {"QMKLastFullLocationTrackingScrollPercentage", "0"},
    {"QMKLastFullThingTrackingScrollPercentage", "0"},
    {"QMKLastFullRelationshipTrackingScrollPercentage", "0"},
    {"QMKLastFullSetupTrackingScrollPercentage", "0"},
    {"QMKLastFullPayoffTrackingScrollPercentage", "0"},
    {"QMKLastFullBeatNotesScrollPercentage", "0"},
    {"QMKLastSearchResultsScrollPercentage", "0"},
    {"QMKFullViewBeatsShowing", "0"},
    {"QMKFullViewCharactersShowing", "0"},
    {"QMKFullViewLocationsShowing", "0"},
    {"QMKFullViewThingsShowing", "0"},
    {"QMKFullViewRelationshipsShowing", "0"},
    {"QMKFullViewSetupsShowing", "0"},
    {"QMKFullViewPayoffsShowing", "0"},
    {"QMKFullViewScenesShowing", "0"},
    {"QMKFullViewSequenceShowing", "0"},
    {"QMKLastSelectedBeatSheetUUID", ""},
    {"QMKLastSelectedBoardUUID", ""},
    {"QMKLastNoteSelected", ""},
    {"QMKLastAttachmentSelected", ""},
    {"QMKLastFullViewSelectedBeat", ""},
    {"QMKLastFullViewSelectedCharacter", ""},
    {"QMKLastFullViewSelectedLocation", ""},
    {"QMKLastFullViewSelectedThing", ""},
    {"QMKLastFullViewSelectedRelationship", ""},
    {"QMKLastFullViewSelectedSetup", ""},
    {"QMKLastFullViewSelectedPayoff", ""},
    {"QMKLastFullViewViewingBeatSheet", ""},
    {"QMKLastSelectedBoardItem", ""},
    {"QMKFullObjectViewStack", ""},
    {"QMKLastFullViewSelectedSceneCard", ""},
    {"QMKLastFullViewSelectedBoardSequence", ""},
    {"QMKLastFinalDraftExportID", ""},
    {"QMKFullSceneSplitterPercentage", ".5"},
    {"QMKLastSceneSplitterPercentage", ".5"},
    {"QMKGeneralNotesLayout", "2"},
    {"QMKLastGreenlightChecklistTopic", "1"},
    {"QMKSyncBeatSceneCardsFlag", "1"},
    {"QMKPopEditWindowForBoardEntities", "1"},
    {"QMKLastEditEntityAttachmentBoundsPercentages", ".1|.1|.4|.4"},
    {"QMKLastEditAttachmentBoundsPercentages", ".1|.1|.4|.4"},
    {"QMKLastEditNoteBoundsPercentages", ".1|.1|.4|.4"},
    {"QMKLastEditRelationshipMemberBoundsPercentages", ".1|.1|.4|.4"},
    {"QMKLastEditRelationshipMemberConflictBoundsPercentages", ".1|.1|.4|.4"},
    {"QMKLastEditSetupEntityBoundsPercentage", ".1|.1|.4|.4"},
    {"QMKLastEditPayoffEntityBoundsPercentage", ".1|.1|.4|.4"},
    {"QMKLastEditChapterBoundsPercentages", ".1|.1|.1|.1"},
    {"QMKDetailViewBeatsWindow", "0|0|0|1200|800"},
    {"QMKDetailViewCharactersWindow", "0|0|0|1200|800"},
    {"QMKDetailViewLocationsWindow", "0|0|0|1200|800"},
    {"QMKDetailViewThingsWindow", "0|0|0|1200|800"},
    {"QMKDetailViewRelationshipsWindow", "0|0|0|1200|800"},
    {"QMKDetailViewSetupsWindow", "0|0|0|1200|800"},
    {"QMKDetailViewPayoffsWindow", "0|0|0|1200|800"},
    {"QMKDetailViewSequenceWindow", "0|0|0|1200|800"},
    {"QMKDetailViewScenesWindow", "0|0|0|1600|800"},
};

// The settings only the main story has.
const KeyDefault kMainStoryOnly[] = {
    {"QMKProjectVersion", ""},
    {"QMKLastSelectedStoryGroupUUID", ""},
    {"QMKLastStoryGroupListScrollPercentage", "0"},
    {"QMKBeatSceneCardColorCode", "49c93815-84f2-4da4-aefe-dbac9f336d38"},
    {"QMKLastColorCodesScrollPercentage", "0"},
    {"QMKUseCharacterTypeColorsOnBoard", "1"},
    {"QMKUseRelationshipTypeColorsOnBoard", "1"},
    {"QMKLastPreferencesListScrollPercentage", "0"},
    {"QMKLastBeatSheetStylesBeatsListScrollPercentage", "0"},
    {"QMKLastBeatSheetStylesBoardBeatsListScrollPercentage", "0"},
    {"QMKNotesColumnWidth", "250"},
    {"QMKAttachmentsColumnWidth", "250"},
    {"QMKDefaultBoardWidth", "7500"},
    {"QMKDefaultBoardHeight", "1000"},
};

// Reads the story's live settings as key=value lines in ascending order. It queries the database
// itself and not through Setting, so the test sees what was stored, not what an accessor makes of
// it. A story without live rows gives an empty list.
QStringList storedSettings(ProjectFixture &project, const QString &storyUUID)
{
    // Key and value are joined in SQL, so the value 250 of QMKNotesColumnWidth comes back as
    // QMKNotesColumnWidth=250. A NULL operand makes the whole concatenation NULL, so a row without
    // a value would lose its key too and match no expected line. ORDER BY 1 sorts by the joined
    // text, as sort() does in expected().
    Statement rows(project.database, QStringLiteral("SELECT SettingKey || '=' || SettingValue FROM "
                                                    "tblSetting WHERE StoryUUID = ? AND "
                                                    "DeletedFlag = 0 ORDER BY 1"));
    // Main and member stories keep their rows in the same table, so without this filter the lists
    // would mix.
    rows.bind(1, storyUUID);
    QStringList settings;
    // Duplicates are kept, so a key stored twice for the story shows up as an extra line and fails
    // the comparison.
    while (rows.stepRow())
        settings << rows.columnText(0);
    return settings;
}

// Builds the list that storedSettings() should return. The argument must agree with the flag
// passed to the verification: a main story gets 116 + 14 = 130 lines, a member story 116.
QStringList expected(bool mainStory)
{
    QStringList settings;
    for (const KeyDefault &setting : kEveryStory)
        settings << QString::fromLatin1(setting.key) + QLatin1Char('=') + QString::fromLatin1(setting.value);
    // The main story's own settings come on top of the common ones, so a key belongs in just one
    // of the two tables. A key listed in both would be expected twice.
    if (mainStory) {
        for (const KeyDefault &setting : kMainStoryOnly)
            settings << QString::fromLatin1(setting.key) + QLatin1Char('=')
                            + QString::fromLatin1(setting.value);
    }
    // The tables are not in alphabetical order, so the lines must be sorted here. sort() goes by
    // character code, as SQLite does by default, and with plain ASCII text both give the same
    // order.
    settings.sort();
    return settings;
}

} // namespace

// A new main story and a new member story are each given their keys, every
// one with its own starting value, as the file stores them.
TEST(StorySettingDefaults, EveryKeyStartsWithItsValue)
{
    ProjectFixture project;
    Story &main = *project.story;
    // The story is passed twice: first as the main story, then as the story to verify. If this
    // fails the test stops, since a comparison of the rows would say nothing more.
    ASSERT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, main, true));
    // Joined with line breaks, the lists become one printable text, so a failure shows which line
    // is absent, extra or changed.
    EXPECT_EQ(storedSettings(project, main.storyUUID()).join(QLatin1Char('\n')).toStdString(),
              expected(true).join(QLatin1Char('\n')).toStdString());

    // addMemberStory() returns the new story's UUID, which serves both to create the story object
    // and to select its rows.
    const QString member = addMemberStory(project, addStoryGroup(main, 1), 101);
    auto story = Story::createWithPrimaryKey(member, main);
    // The main story still comes first, while the rows go to the member. With false the 14
    // main-only keys must stay out, so a QMKDefaultBoardWidth line would fail the comparison
    // below.
    ASSERT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, *story, false));
    EXPECT_EQ(storedSettings(project, member).join(QLatin1Char('\n')).toStdString(),
              expected(false).join(QLatin1Char('\n')).toStdString());
}
