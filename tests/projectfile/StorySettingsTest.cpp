/*
 * Checks how settings are stored for each story, how typed accessors turn stored text into values
 * and back, and how verification fills in absent rows. checkStoredTexts() drives one accessor
 * through a list of StoredText cases and uses the untyped Setting functions to plant and inspect
 * the text. Two tests look only at the list of defaults; the others work on the rows of a
 * ProjectFixture of their own. Some count the rows of tblSetting by SQL, so that rows marked as
 * deleted are seen too. The totals 130 and 116 are the keys of a main and of a member story.
 */
#include "ProjectRows.h"

#include "core/ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "records/project/ProjectSettings.h"
#include "records/project/Setting.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

#include <optional>

namespace {

// Keeps duplicates, so a key with two live rows raises the size of the list and breaks the
// expected counts.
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

// A text a story's row may hold, the value the typed accessor reads from it
// (none: no value of the type) and the text it writes for that value
// (nullptr: the same text).
template <SettingType Type>
struct StoredText {
    const char *stored;
    // Empty means that the text must be refused. That differs from false or 0, which is a value
    // and is written back.
    std::optional<typename StorySetting<Type>::Value> value;
    // Needed only where writing changes the form of the text: .5 is read as 0.5 and written as
    // 0.500000.
    const char *written = nullptr;
};

// The setting's default, as the verified row starts with it, then each
// stored text read and its value written back.
template <SettingType Type>
void checkStoredTexts(Story &main, const StorySetting<Type> &setting,
                      const typename StorySetting<Type>::Value &defaultValue,
                      std::initializer_list<StoredText<Type>> cases)
{
    SCOPED_TRACE(qPrintable(setting.key()));
    // Both checks must come before the loop, which overwrites the row. They need a verified story
    // whose setting has not been changed since.
    EXPECT_EQ(setting.defaultValue(), defaultValue);
    EXPECT_EQ(setting.read(main), defaultValue);
    ChangeContext none;
    for (const StoredText<Type> &row : cases) {
        SCOPED_TRACE(row.stored);
        // Planted through the untyped function, so the text may be one that is no value of the
        // type, such as 7.5 for an integer.
        ASSERT_TRUE(Setting::saveSettingValueForSettingKeyStoryUUID(
            main, QString::fromUtf8(row.stored), setting.key(), main.storyUUID(), none, false));
        const std::optional<typename StorySetting<Type>::Value> value = setting.read(main);
        EXPECT_EQ(value, row.value);
        // Tests for an absent value, not for false: the flag text 0 gives an optional that holds
        // false, so it goes on to the write.
        if (!value)
            continue;
        ASSERT_TRUE(setting.write(main, main.storyUUID(), *value, none, false));
        // Compared as raw text, since 1 and 1.000000 read as the same fraction but only the second
        // is the written form.
        EXPECT_EQ(Setting::settingValueForKey(main, setting.key()),
                  QString::fromUtf8(row.written ? row.written : row.stored));
    }
}

} // namespace

TEST(StorySettings, EachTypeReadsTheStoredTextAndWritesTheSameText)
{
    ProjectFixture project;
    Story &main = *project.story;
    ASSERT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, main, true));
    // Fractions are the C locale's, whatever the user's.
    const QLocale userLocale;
    // German has a decimal comma, so a conversion that followed the default locale would misread
    // 0.250000 or write 0,250000. The default is global to the process and must be put back below.
    // A failed ASSERT in checkStoredTexts() leaves only that helper, so the restoring line is
    // still reached.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    using enum SettingType;
    // The last case leaves the main story's flag at 1, and the check further down that the main
    // story still reads true depends on it.
    checkStoredTexts<Flag>(main, StorySettings::QMKSyncBeatSceneCardsFlag, true,
                           {{"", std::nullopt}, {"YES", std::nullopt}, {"0", false}, {"1", true}});
    // The whole text must be an integer: 7.5 gives no value rather than 7.
    checkStoredTexts<Integer>(main, StorySettings::QMKDefaultBoardWidth, 7500,
                              {{"9000", 9000}, {"-20", -20}, {"7.5", std::nullopt},
                               {"", std::nullopt}, {"wide", std::nullopt}});
    checkStoredTexts<Fraction>(main, StorySettings::QMKFullSceneSplitterPercentage, 0.5,
                               {{"0.250000", 0.25}, {".5", 0.5, "0.500000"}, {"1", 1.0, "1.000000"},
                                {"0,250000", std::nullopt}, {"half", std::nullopt}});
    checkStoredTexts<Uuid>(main, StorySettings::QMKLastSelectedBeatSheetUUID, QString(),
                           {{"5E1D5F5C-7F3A-4C55-9D7E-6F2B9A1C3D4E",
                             QStringLiteral("5E1D5F5C-7F3A-4C55-9D7E-6F2B9A1C3D4E")},
                            {"", QString()}});
    checkStoredTexts<Text>(main, StorySettings::QMKDetailViewScenesWindow,
                           QStringLiteral("0|0|0|1600|800"),
                           {{"1|10|20|900|700", QStringLiteral("1|10|20|900|700")}});
    QLocale::setDefault(userLocale);

    // A member story's row is read through the project object, and a key the
    // story has no row of reads none.
    const QString memberUUID = addMemberStory(project, QStringLiteral("group"), 1);
    auto member = Story::createWithPrimaryKey(memberUUID, main);
    ASSERT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, *member, false));
    ChangeContext none;
    // Writes the opposite of the main story's value to the member alone, so the two reads below
    // show which row each of them used.
    ASSERT_TRUE(StorySettings::QMKSyncBeatSceneCardsFlag.write(main, memberUUID, false, none, false));
    EXPECT_EQ(StorySettings::QMKSyncBeatSceneCardsFlag.read(main, memberUUID), false);
    EXPECT_EQ(StorySettings::QMKSyncBeatSceneCardsFlag.read(main), true);
    bool ok = false;
    // The width is a main story setting, so the member has no row of it. ok starts as false and
    // must be set by the read, which tells an absent row from a failed read.
    EXPECT_EQ(StorySettings::QMKDefaultBoardWidth.read(main, memberUUID, &ok), std::nullopt);
    EXPECT_TRUE(ok);
}

TEST(StorySettings, EveryDefaultIsAValueOfItsType)
{
// Must be defined before the include, which expands it for the settings in the list. Each default
// goes through the reader for its type, so an Integer default of 7.5 would fail here, with the key
// named in the message.
#define QM_PROJECT_SETTING(key, type, defaultValue, scope)                                        \
    EXPECT_TRUE(SettingText<SettingType::type>::read(QStringLiteral(defaultValue)).has_value())  \
        << #key;
#include "records/project/projectSettings.def"
}

TEST(StorySettings, DefaultsAreTheKeysOfEveryAndOfTheMainStory)
{
    QSet<QString> keys;
    int everyStory = 0;
    for (const StorySettingDefault &setting : Setting::storySettingDefaults()) {
        // The set holds a key once even if it is listed twice, while everyStory counts entries.
        keys.insert(QString::fromLatin1(setting.key));
        // The comparison adds 1 or 0. One more setting for every story raises both totals below by
        // one, and the row total in the verification test by two, from 246 to 248.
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
        // Held in a variable so that begin() and end() belong to the same range.
        const auto defaults = Setting::storySettingDefaults();
        const auto found = std::find_if(defaults.begin(), defaults.end(), [key](const auto &d) {
            return QLatin1String(d.key) == QLatin1String(key);
        });
        // Has to stop the test, as the next line dereferences found.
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

    // The first pass creates the rows; the second must find them and add nothing, so the same
    // counts hold after both.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first verification" : "second verification");
        EXPECT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, main, true));
        EXPECT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, *member, false));
        EXPECT_EQ(liveKeysOfStory(project, main.storyUUID()).size(), 130);
        // Covers both stories and deleted rows as well, 246 in all. A pass that deleted and
        // recreated rows would keep the live count but raise this one.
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
    // 9000 differs from the default 7500, so a verification that wrote defaults over existing rows
    // would show.
    ASSERT_TRUE(Setting::saveSettingValueForSettingKeyStoryUUID(main, QStringLiteral("9000"),
                                                            QStringLiteral("QMKDefaultBoardWidth"),
                                                            main.storyUUID(), none, false));
    auto deleted =
        Setting::getSettingForStoryUUID(main, QStringLiteral("QMKNotesColumnWidth"), main.storyUUID());
    // The row is only marked and stays in the table. The object is kept, as its UUID is compared
    // with the replacement's below.
    ASSERT_TRUE(deleted->deleteFromDatabaseWithGroupUUID(QString(), none));

    ASSERT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, main, true));
    EXPECT_EQ(Setting::settingValueForKey(main, QStringLiteral("QMKDefaultBoardWidth")),
              QStringLiteral("9000"));
    EXPECT_EQ(Setting::settingValueForKey(main, QStringLiteral("QMKNotesColumnWidth")),
              QStringLiteral("250"));
    const auto replacement =
        Setting::getSettingForStoryUUID(main, QStringLiteral("QMKNotesColumnWidth"), main.storyUUID());
    ASSERT_TRUE(replacement) << "the deleted row is given a live one beside it";
    EXPECT_NE(replacement->uuid(), deleted->uuid());
    // The 130 first rows, with the deleted one among them, plus its replacement.
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblSetting")), 131);
}

TEST(StorySettings, AGivenRowKeyIsKeptAndAnExistingRowIsLeftAlone)
{
    ProjectFixture project;
    Story &main = *project.story;
    ASSERT_TRUE(Setting::verifySettingExistsDefaultValueForStoryWithUUID(main,
        QStringLiteral("QMKProjectVersion"), QStringLiteral("4"), main.storyUUID(),
        QStringLiteral("row-key")));
    EXPECT_EQ(
        Setting::getSettingForStoryUUID(main, QStringLiteral("QMKProjectVersion"), main.storyUUID())->uuid(),
        QStringLiteral("row-key"));
    // Verified again with another default and key: the row and its value stay alone.
    ASSERT_TRUE(Setting::verifySettingExistsDefaultValueForStoryWithUUID(main,
        QStringLiteral("QMKProjectVersion"), QStringLiteral("5"), main.storyUUID(), QString()));
    // The second call offered 5, but a default is used only when the row is created.
    EXPECT_EQ(Setting::settingValueForKey(main, QStringLiteral("QMKProjectVersion")), QStringLiteral("4"));
    // Has no filter on DeletedFlag, so a row that was deleted and replaced would give 2.
    EXPECT_EQ(project.count(QStringLiteral(
                  "SELECT count(*) FROM tblSetting WHERE SettingKey = 'QMKProjectVersion'")),
              1);
}
