#include "ProjectRows.h"

#include "core/ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "records/project/Setting.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

QStringList liveKeysOfStory(ProjectFixture &project, const QString &storyUUID)
{
    QStringList keys;
    Statement statement(project.database,
                        QStringLiteral("SELECT SettingKey FROM tblSetting "
                                       "WHERE StoryUUID = ? AND DeletedFlag = 0 ORDER BY 1"));
    statement.bind(1, storyUUID);
    while (statement.stepRow())
        keys.append(statement.columnText(0));
    return keys;
}

} // namespace

TEST(StorySettings, DefaultsAreTheKeysOfEveryAndOfTheMainStory)
{
    QSet<QString> keys;
    int everyStory = 0;
    for (const StorySettingDefault &setting : Setting::storySettingDefaults()) {
        keys.insert(QString::fromLatin1(setting.key));
        everyStory += setting.scope == SettingScope::EveryStory;
    }
    EXPECT_EQ(keys.size(), 130);
    EXPECT_EQ(everyStory, 116);

    const std::pair<const char *, const char *> kSomeDefaults[] = {
        {"QMKBeatSceneCardColorCode", "49c93815-84f2-4da4-aefe-dbac9f336d38"},
        {"QMKDetailViewScenesWindow", "0|0|0|1600|800"},
        {"QMKLastEditSetupEntityBoundsPercentage", ".1|.1|.4|.4"},
        {"QMKLastEditChapterBoundsPercentages", ".1|.1|.1|.1"},
        {"QMKFullSceneSplitterPercentage", ".5"},
        {"QMKGeneralNotesLayout", "2"},
        {"QMKDefaultBoardWidth", "7500"},
        {"QMKLastFullViewSelectedBoardSequence", ""},
    };
    for (const auto &[key, value] : kSomeDefaults) {
        SCOPED_TRACE(key);
        const auto defaults = Setting::storySettingDefaults();
        const auto found = std::find_if(defaults.begin(), defaults.end(), [key](const auto &d) {
            return QLatin1String(d.key) == QLatin1String(key);
        });
        ASSERT_NE(found, defaults.end());
        EXPECT_STREQ(found->defaultValue, value);
    }
}

TEST(StorySettings, VerificationGivesEachStoryItsKeysOnce)
{
    ProjectFixture project;
    Story &main = *project.story;
    const QString memberUUID = addMemberStory(project, QStringLiteral("group"), 1);
    auto member = Story::createWithPrimaryKey(memberUUID, main);

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first verification" : "second verification");
        EXPECT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, main, true));
        EXPECT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, *member, false));
        EXPECT_EQ(liveKeysOfStory(project, main.storyUUID()).size(), 130);
        EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblSetting")), 130 + 116);
    }
    const QStringList memberKeys = liveKeysOfStory(project, memberUUID);
    EXPECT_EQ(memberKeys.size(), 116);
    EXPECT_FALSE(memberKeys.contains(QStringLiteral("QMKDefaultBoardWidth")));
    EXPECT_TRUE(memberKeys.contains(QStringLiteral("QMKSyncBeatSceneCardsFlag")));
    EXPECT_EQ(Setting::settingValueForKey(*member, QStringLiteral("QMKDetailViewBeatsWindow")),
              QStringLiteral("0|0|0|1200|800"));
}

TEST(StorySettings, VerificationKeepsValuesAndReplacesOnlyDeletedRows)
{
    ProjectFixture project;
    Story &main = *project.story;
    ASSERT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, main, true));
    ChangeContext none;
    ASSERT_TRUE(Setting::saveSettingValueForSettingKeyStoryUUID(main, QStringLiteral("9000"),
                                                            QStringLiteral("QMKDefaultBoardWidth"),
                                                            main.storyUUID(), none, false));
    auto deleted =
        Setting::getSettingForStoryUUID(main, QStringLiteral("QMKNotesColumnWidth"), main.storyUUID());
    ASSERT_TRUE(deleted->deleteFromDatabaseWithGroupUUID(QString(), none));

    ASSERT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, main, true));
    EXPECT_EQ(Setting::settingValueForKey(main, QStringLiteral("QMKDefaultBoardWidth")),
              QStringLiteral("9000"));
    EXPECT_EQ(Setting::settingValueForKey(main, QStringLiteral("QMKNotesColumnWidth")),
              QStringLiteral("250"));
    EXPECT_NE(Setting::getSettingForStoryUUID(main, QStringLiteral("QMKNotesColumnWidth"), main.storyUUID())
                  ->uuid(),
              deleted->uuid());
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblSetting")), 131);
}

TEST(StorySettings, AGivenRowKeyIsKept)
{
    ProjectFixture project;
    Story &main = *project.story;
    ASSERT_TRUE(Setting::verifySettingExistsDefaultValueForStoryWithUUID(main,
        QStringLiteral("QMKProjectVersion"), QStringLiteral("4"), main.storyUUID(),
        QStringLiteral("row-key")));
    EXPECT_EQ(
        Setting::getSettingForStoryUUID(main, QStringLiteral("QMKProjectVersion"), main.storyUUID())->uuid(),
        QStringLiteral("row-key"));
}
