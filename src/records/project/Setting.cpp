#include "Setting.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "master/MasterSetting.h"

namespace {

using enum SettingScope;

// Every story setting with the value its row starts with, in the order they are
// checked. A key's value is a record UUID, a decimal text, "|"-joined fractions
// or a window frame, as its readers keep it; the spellings are those the files
// carry (the two entity bounds keys end in "Percentage", without the "s").
const StorySettingDefault kStorySettingDefaults[] = {
    {"QMKLastBeatSectionSelected",                                 "0",              EveryStory},
    {"QMKLastBeatsListScrollPercentage",                           "0",              EveryStory},
    {"QMKLastCharactersListScrollPercentage",                      "0",              EveryStory},
    {"QMKLastLocationsListScrollPercentage",                       "0",              EveryStory},
    {"QMKLastThingsListScrollPercentage",                          "0",              EveryStory},
    {"QMKLastRelationshipsListScrollPercentage",                   "0",              EveryStory},
    {"QMKLastSetupsListScrollPercentage",                          "0",              EveryStory},
    {"QMKLastPayoffsListScrollPercentage",                         "0",              EveryStory},
    {"QMKFullViewShowingType",                                     "0",              EveryStory},
    {"QMKLastCharacterTabSectionSelected",                         "0",              EveryStory},
    {"QMKLastLocationTabSectionSelected",                          "0",              EveryStory},
    {"QMKLastThingTabSectionSelected",                             "0",              EveryStory},
    {"QMKLastRelationshipTabSectionSelected",                      "0",              EveryStory},
    {"QMKLastSetupTabSectionSelected",                             "0",              EveryStory},
    {"QMKLastPayoffTabSectionSelected",                            "0",              EveryStory},
    {"QMKLastFullCharacterNotesScrollPercentage",                  "0",              EveryStory},
    {"QMKLastFullLocationNotesScrollPercentage",                   "0",              EveryStory},
    {"QMKLastFullThingNotesScrollPercentage",                      "0",              EveryStory},
    {"QMKLastFullRelationshipNotesScrollPercentage",               "0",              EveryStory},
    {"QMKLastFullSetupNotesScrollPercentage",                      "0",              EveryStory},
    {"QMKLastFullPayoffNotesScrollPercentage",                     "0",              EveryStory},
    {"QMKLastFullCharacterAttachmentsScrollPercentage",            "0",              EveryStory},
    {"QMKLastFullLocationAttachmentsScrollPercentage",             "0",              EveryStory},
    {"QMKLastFullThingAttachmentsScrollPercentage",                "0",              EveryStory},
    {"QMKLastFullRelationshipAttachmentsScrollPercentage",         "0",              EveryStory},
    {"QMKLastFullCharacterRelationshipsScrollPercentage",          "0",              EveryStory},
    {"QMKLastFullLocationRelationshipsScrollPercentage",           "0",              EveryStory},
    {"QMKLastFullThingRelationshipsScrollPercentage",              "0",              EveryStory},
    {"QMKLastFullCharacterSetupsPayoffsScrollPercentage",          "0",              EveryStory},
    {"QMKLastFullLocationSetupsPayoffsScrollPercentage",           "0",              EveryStory},
    {"QMKLastFullThingSetupsPayoffsScrollPercentage",              "0",              EveryStory},
    {"QMKLastFullRelationshipSetupsPayoffsScrollPercentage",       "0",              EveryStory},
    {"QMKLastFullRelationshipRelationshipMembersScrollPercentage", "0",              EveryStory},
    {"QMKLastFullSetupSetupEntitiesScrollPercentage",              "0",              EveryStory},
    {"QMKLastFullPayoffPayoffEntitiesScrollPercentage",            "0",              EveryStory},
    {"QMKLastFullSetupAttachmentsScrollPercentage",                "0",              EveryStory},
    {"QMKLastFullPayoffAttachmentsScrollPercentage",               "0",              EveryStory},
    {"QMKLastFullSceneCardNotesScrollPercentage",                  "0",              EveryStory},
    {"QMKLastFullSceneCardAttachmentsScrollPercentage",            "0",              EveryStory},
    {"QMKLastFullSceneCardCharactersScrollPercentage",             "0",              EveryStory},
    {"QMKLastFullSceneCardThingsScrollPercentage",                 "0",              EveryStory},
    {"QMKLastFullSceneCardRelationshipsScrollPercentage",          "0",              EveryStory},
    {"QMKLastFullSceneCardSetupsPayoffsScrollPercentage",          "0",              EveryStory},
    {"QMKLastFullCharacterBoardsScrollPercentage",                 "0",              EveryStory},
    {"QMKLastFullLocationBoardsScrollPercentage",                  "0",              EveryStory},
    {"QMKLastFullThingBoardsScrollPercentage",                     "0",              EveryStory},
    {"QMKLastFullRelationshipBoardsScrollPercentage",              "0",              EveryStory},
    {"QMKLastFullSetupBoardsScrollPercentage",                     "0",              EveryStory},
    {"QMKLastFullPayoffBoardsScrollPercentage",                    "0",              EveryStory},
    {"QMKLastFullSceneCardBoardsScrollPercentage",                 "0",              EveryStory},
    {"QMKLastSceneTabSectionSelected",                             "0",              EveryStory},
    {"QMKLastFullPayoffSetupsNoPayoffScrollPercentage",            "0",              EveryStory},
    {"QMKLastFullSetupPayoffsNoSetupScrollPercentage",             "0",              EveryStory},
    {"QMKLastFullCharacterEntityFactsScrollPercentage",            "0",              EveryStory},
    {"QMKLastFullLocationEntityFactsScrollPercentage",             "0",              EveryStory},
    {"QMKLastFullThingEntityFactsScrollPercentage",                "0",              EveryStory},
    {"QMKLastFullRelationshipEntityFactsScrollPercentage",         "0",              EveryStory},
    {"QMKLastFullSetupEntityFactsScrollPercentage",                "0",              EveryStory},
    {"QMKLastFullPayoffEntityFactsScrollPercentage",               "0",              EveryStory},
    {"QMKLastFullCharacterTrackingScrollPercentage",               "0",              EveryStory},
    {"QMKLastFullLocationTrackingScrollPercentage",                "0",              EveryStory},
    {"QMKLastFullThingTrackingScrollPercentage",                   "0",              EveryStory},
    {"QMKLastFullRelationshipTrackingScrollPercentage",            "0",              EveryStory},
    {"QMKLastFullSetupTrackingScrollPercentage",                   "0",              EveryStory},
    {"QMKLastFullPayoffTrackingScrollPercentage",                  "0",              EveryStory},
    {"QMKLastFullBeatNotesScrollPercentage",                       "0",              EveryStory},
    {"QMKLastSearchResultsScrollPercentage",                       "0",              EveryStory},
    {"QMKFullViewBeatsShowing",                                    "0",              EveryStory},
    {"QMKFullViewCharactersShowing",                               "0",              EveryStory},
    {"QMKFullViewLocationsShowing",                                "0",              EveryStory},
    {"QMKFullViewThingsShowing",                                   "0",              EveryStory},
    {"QMKFullViewRelationshipsShowing",                            "0",              EveryStory},
    {"QMKFullViewSetupsShowing",                                   "0",              EveryStory},
    {"QMKFullViewPayoffsShowing",                                  "0",              EveryStory},
    {"QMKFullViewScenesShowing",                                   "0",              EveryStory},
    {"QMKFullViewSequenceShowing",                                 "0",              EveryStory},
    {"QMKLastSelectedBeatSheetUUID",                               "",               EveryStory},
    {"QMKLastSelectedBoardUUID",                                   "",               EveryStory},
    {"QMKLastNoteSelected",                                        "",               EveryStory},
    {"QMKLastAttachmentSelected",                                  "",               EveryStory},
    {"QMKLastFullViewSelectedBeat",                                "",               EveryStory},
    {"QMKLastFullViewSelectedCharacter",                           "",               EveryStory},
    {"QMKLastFullViewSelectedLocation",                            "",               EveryStory},
    {"QMKLastFullViewSelectedThing",                               "",               EveryStory},
    {"QMKLastFullViewSelectedRelationship",                        "",               EveryStory},
    {"QMKLastFullViewSelectedSetup",                               "",               EveryStory},
    {"QMKLastFullViewSelectedPayoff",                              "",               EveryStory},
    {"QMKLastFullViewViewingBeatSheet",                            "",               EveryStory},
    {"QMKLastSelectedBoardItem",                                   "",               EveryStory},
    {"QMKFullObjectViewStack",                                     "",               EveryStory},
    {"QMKLastFullViewSelectedSceneCard",                           "",               EveryStory},
    {"QMKLastFullViewSelectedBoardSequence",                       "",               EveryStory},
    {"QMKLastFinalDraftExportID",                                  "",               EveryStory},
    {"QMKFullSceneSplitterPercentage",                             ".5",             EveryStory},
    {"QMKLastSceneSplitterPercentage",                             ".5",             EveryStory},
    {"QMKGeneralNotesLayout",                                      "2",              EveryStory},
    {"QMKLastGreenlightChecklistTopic",                            "1",              EveryStory},
    {"QMKLastEditEntityAttachmentBoundsPercentages",               ".1|.1|.4|.4",    EveryStory},
    {"QMKLastEditAttachmentBoundsPercentages",                     ".1|.1|.4|.4",    EveryStory},
    {"QMKLastEditNoteBoundsPercentages",                           ".1|.1|.4|.4",    EveryStory},
    {"QMKLastEditRelationshipMemberBoundsPercentages",             ".1|.1|.4|.4",    EveryStory},
    {"QMKLastEditRelationshipMemberConflictBoundsPercentages",     ".1|.1|.4|.4",    EveryStory},
    {"QMKLastEditSetupEntityBoundsPercentage",                     ".1|.1|.4|.4",    EveryStory},
    {"QMKLastEditPayoffEntityBoundsPercentage",                    ".1|.1|.4|.4",    EveryStory},
    {"QMKLastEditChapterBoundsPercentages",                        ".1|.1|.1|.1",    EveryStory},
    {"QMKDetailViewBeatsWindow",                                   "0|0|0|1200|800", EveryStory},
    {"QMKDetailViewCharactersWindow",                              "0|0|0|1200|800", EveryStory},
    {"QMKDetailViewLocationsWindow",                               "0|0|0|1200|800", EveryStory},
    {"QMKDetailViewThingsWindow",                                  "0|0|0|1200|800", EveryStory},
    {"QMKDetailViewRelationshipsWindow",                           "0|0|0|1200|800", EveryStory},
    {"QMKDetailViewSetupsWindow",                                  "0|0|0|1200|800", EveryStory},
    {"QMKDetailViewPayoffsWindow",                                 "0|0|0|1200|800", EveryStory},
    {"QMKDetailViewSequenceWindow",                                "0|0|0|1200|800", EveryStory},
    {"QMKDetailViewScenesWindow",                                  "0|0|0|1600|800", EveryStory},
    {"QMKProjectVersion",                                          "",               MainStory},
    {"QMKLastSelectedStoryGroupUUID",                              "",               MainStory},
    {"QMKLastStoryGroupListScrollPercentage",                      "0",              MainStory},
    {"QMKBeatSceneCardColorCode",
     "49c93815-84f2-4da4-aefe-dbac9f336d38", MainStory},
    {"QMKLastColorCodesScrollPercentage",                          "0",              MainStory},
    {"QMKUseCharacterTypeColorsOnBoard",                           "1",              MainStory},
    {"QMKUseRelationshipTypeColorsOnBoard",                        "1",              MainStory},
    {"QMKLastPreferencesListScrollPercentage",                     "0",              MainStory},
    {"QMKLastBeatSheetStylesBeatsListScrollPercentage",            "0",              MainStory},
    {"QMKLastBeatSheetStylesBoardBeatsListScrollPercentage",       "0",              MainStory},
    {"QMKNotesColumnWidth",                                        "250",            MainStory},
    {"QMKAttachmentsColumnWidth",                                  "250",            MainStory},
    {"QMKDefaultBoardWidth",                                       "7500",           MainStory},
    {"QMKDefaultBoardHeight",                                      "1000",           MainStory},
    {"QMKSyncBeatSceneCardsFlag",                                  "1",              EveryStory},
    {"QMKPopEditWindowForBoardEntities",                           "1",              EveryStory},
};

} // namespace

void Setting::copyFromMasterSetting(const MasterSetting &master)
{
    copySameNamedColumns(master);
}

bool Setting::save(ChangeContext &context, bool logChanges)
{
    m_saveIsLogged = logChanges;
    const bool saved = SettingRecord::save(context);
    m_saveIsLogged = true;
    return saved;
}

bool Setting::rowChangesAreLogged() const
{
    return m_saveIsLogged && SettingRecord::rowChangesAreLogged();
}

std::span<const StorySettingDefault> Setting::storySettingDefaults()
{
    return kStorySettingDefaults;
}

bool Setting::retainSettingsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                  RecordList<Setting> &items)
{
    return RecordQueries::retainWhere(story, items, Col::StoryUUID, storyUUID);
}

std::shared_ptr<Setting> Setting::getSettingForStoryUUID(Story &story, const QString &key,
                                                         const QString &storyUUID, bool *ok)
{
    return RecordQueries::firstLiveWhere<Setting>(story, {Col::SettingKey, Col::StoryUUID},
                                                  {key, storyUUID}, ok);
}

QString Setting::settingValueForKey(Story &story, const QString &key, bool *ok)
{
    const std::shared_ptr<Setting> setting =
        getSettingForStoryUUID(story, key, story.storyUUID(), ok);
    return setting ? setting->settingValue() : QString();
}

bool Setting::verifySettingExistsDefaultValueForStoryWithUUID(Story &project, const QString &key,
                                                              const QString &defaultValue,
                                                              const QString &storyUUID,
                                                              const QString &rowUUID)
{
    ChangeContext none;
    return verifySettingExistsDefaultValueForStoryWithUUID(project, key, defaultValue, storyUUID,
                                                           rowUUID, none);
}

bool Setting::verifySettingExistsDefaultValueForStoryWithUUID(Story &project, const QString &key,
                                                              const QString &defaultValue,
                                                              const QString &storyUUID,
                                                              const QString &rowUUID,
                                                              ChangeContext &context)
{
    bool read = false;
    if (getSettingForStoryUUID(project, key, storyUUID, &read))
        return true;                    // an existing value is never overwritten
    if (!read)
        return false;                   // a row that could not be read may exist
    Setting setting;
    setting.setStoryUUID(storyUUID);
    setting.setSettingKey(key);
    setting.setSettingValue(defaultValue);
    if (!rowUUID.isEmpty())
        setting.setSettingUUID(rowUUID);
    return setting.insertIntoDatabase(project, rowUUID.isEmpty(), context);
}

bool Setting::saveSettingValueForSettingKeyStoryUUID(Story &project, const QString &value,
                                                     const QString &key, const QString &storyUUID,
                                                     ChangeContext &context, bool logChanges)
{
    bool read = false;
    const std::shared_ptr<Setting> setting = getSettingForStoryUUID(project, key, storyUUID, &read);
    if (!setting)
        return read;                    // no row: nothing to write
    setting->setSettingValue(value);
    return setting->save(context, logChanges);
}

bool Setting::storyDatabaseVerifySettingsForStory(Story &database, Story &story, bool mainStory)
{
    ChangeContext none;
    return storyDatabaseVerifySettingsForStory(database, story, mainStory, none);
}

bool Setting::storyDatabaseVerifySettingsForStory(Story &database, Story &story, bool mainStory,
                                                  ChangeContext &context)
{
    const QString storyUUID = story.storyUUID();
    for (const StorySettingDefault &setting : kStorySettingDefaults) {
        if (setting.scope == MainStory && !mainStory)
            continue;
        // Stops at the first key that fails (logged): its caller rolls the
        // rows back, and SQLite may already have dropped the transaction.
        if (!verifySettingExistsDefaultValueForStoryWithUUID(
                database, QString::fromLatin1(setting.key),
                QString::fromLatin1(setting.defaultValue), storyUUID, QString(), context))
            return false;
    }
    return true;
}
