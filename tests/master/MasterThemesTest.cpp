/*
 * Checks themes as the master file keeps them: a theme record, its settings as key and value rows
 * that name the theme, and two pictures that are read and written apart from the record. The store
 * copies or deletes a theme together with its settings, and finds the current theme through a
 * master setting, with a fallback when that names no live theme. The text colours are then read
 * from the settings of the theme found. Small helpers add the rows and return their keys, and two
 * tests also check that the store keeps no records cached after its own work.
 */
#include "MasterFixture.h"

#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"
#include "master/defaults/DefaultThemes.h"

#include <gtest/gtest.h>

namespace {

const QString kCurrentTheme = QStringLiteral("QMKCurrentMasterTheme");
// No theme is added under this key; it goes to verifyMasterSetting along with the setting's name.
const QString kCurrentThemeUUID = QStringLiteral("c80ce6ff-4589-41ff-a397-3f7756ded841");
// The first two entries of the built-in list. The fallback test relies on their order there.
const QString kAppWhite = QString::fromLatin1(master_defaults::kBuiltInThemes[0].uuid);
const QString kAcademy = QString::fromLatin1(master_defaults::kBuiltInThemes[1].uuid);

// With an empty key the new row gets one from the fixture; a given key makes the row stand for
// that built-in theme. A theme added as deleted has its row in the file but does not count as
// live.
QString addTheme(MasterFixture &master, const QString &key, const QString &title,
                 bool deleted = false)
{
    return master.insert<MasterTheme>(
        key, [&](MasterTheme &theme) { theme.setTitle(title); }, deleted);
}

QString addSetting(MasterFixture &master, const QString &theme, const QString &key,
                   const QString &value, bool deleted = false)
{
    return master.insert<MasterThemeSetting>(QString(), [&](MasterThemeSetting &setting) {
        setting.setMasterThemeUUID(theme);
        setting.setSettingKey(key);
        setting.setSettingValue(value);
    }, deleted);
}

// Turns a theme's settings into sorted "key=value" texts, so two themes can be compared whatever
// the order and keys of their rows.
QStringList settingsOf(MasterData &store, const QString &theme)
{
    RecordList<MasterThemeSetting> settings;
    store.retainMasterThemeSettingsForMasterThemeUUID(theme, settings);
    QStringList pairs;
    for (const auto &setting : settings)
        pairs << setting->settingKey() + QLatin1Char('=') + setting->settingValue();
    // The texts are already taken, so the records can go back; kept, they would stay in the cache
    // that cachesAreEmpty looks at.
    records<MasterThemeSetting>(store).release(settings, false);
    pairs.sort();
    return pairs;
}

// Tells whether the store has let go of the themes and settings it loaded. Records from getForUUID
// do not count here: the copy test still holds one when it asks.
bool cachesAreEmpty(MasterData &store)
{
    return store.cache(MasterTheme::staticTableInfo()).empty()
           && store.cache(MasterThemeSetting::staticTableInfo()).empty();
}

} // namespace

TEST(MasterThemes, PicturesAreReadAndWrittenApartFromTheRecord)
{
    MasterFixture master;
    const QString key = addTheme(master, QString(), QStringLiteral("Mine"));
    const auto theme = records<MasterTheme>(*master.store).getForUUID(key);

    // Two kinds of nothing are kept apart: a value with empty data means the row has no picture,
    // no value at all means the picture could not be read.
    ASSERT_TRUE(theme->getBoardBackgroundImage().has_value());
    EXPECT_TRUE(theme->getBoardBackgroundImage()->isEmpty());   // NULL reads as empty data
    // The length is given because the data holds a zero byte: 4 bytes up to and including it, then
    // 13 of text. Without the 17 the array would end after three bytes.
    const QByteArray picture("II*\0picture bytes", 17);
    EXPECT_TRUE(theme->saveBoardBackgroundImage(picture));
    // The picture goes straight to its column, so the record has nothing left to save.
    EXPECT_FALSE(theme->isDirty());
    EXPECT_EQ(theme->getBoardBackgroundImage(), picture);
    EXPECT_TRUE(theme->getNotesBackgroundImage()->isEmpty());

    EXPECT_TRUE(theme->saveBoardBackgroundImage(QByteArray()));
    // Asked in SQL, because reading back gives empty data and could not tell NULL from an empty
    // blob.
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterTheme "
                                          "WHERE BoardBackgroundImage IS NULL")), 1);

    LogCapture log;
    // getForUUID gives a record even for a key without a row; only its picture calls show that
    // nothing is there.
    const auto missing =
        records<MasterTheme>(*master.store).getForUUID(QStringLiteral("no-such-theme"));
    EXPECT_FALSE(missing->getBoardBackgroundImage().has_value());
    EXPECT_FALSE(missing->saveBoardBackgroundImage(picture));
    // A record just constructed belongs to no store, so it has nowhere to write.
    EXPECT_FALSE(MasterTheme().saveNotesBackgroundImage(picture));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
}

TEST(MasterThemes, PictureWriteToAReadOnlyFileIsReported)
{
    MasterFixture master;
    const QString key = addTheme(master, QString(), QStringLiteral("Mine"));
    auto reader = MasterData::openForReading(master.path());
    ASSERT_NE(reader, nullptr);
    LogCapture log;
    // The record loads well through the reading store, and the write goes through that same store,
    // which is where it fails.
    EXPECT_FALSE(records<MasterTheme>(*reader).getForUUID(key)->saveBoardBackgroundImage("x"));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
}

TEST(MasterThemes, CopyTakesTheLiveSettingsButNotStylesOrPictures)
{
    MasterFixture master;
    // Styles other than 0, so that the 0 expected of the copy shows they were left behind.
    const QString source = master.insert<MasterTheme>(QString(), [](MasterTheme &theme) {
        theme.setTitle(QStringLiteral("Academy"));
        theme.setBoardBackgroundStyle(3);
        theme.setNotesBackgroundStyle(3);
    });
    ASSERT_TRUE(
        records<MasterTheme>(*master.store).getForUUID(source)->saveBoardBackgroundImage("x"));
    const QString beat =
        addSetting(master, source, QStringLiteral("QMKBeatTextColor"), QStringLiteral("1|2|3|255"));
    addSetting(master, source, QStringLiteral("QMKThingTextColor"), QStringLiteral("4|5|6|255"));
    // Deleted in the source. A copy that brought it back as a live row would have three settings
    // against the source's two.
    addSetting(master, source, QStringLiteral("QMKGone"), QStringLiteral("0|0|0|255"), true);

    const QString copyKey = master.store->addThemeCopiedFromMasterThemeUUID(source);
    ASSERT_FALSE(copyKey.isEmpty());
    const auto copy = records<MasterTheme>(*master.store).getForUUID(copyKey);
    EXPECT_EQ(copy->title(), QStringLiteral("Academy Copy"));
    EXPECT_EQ(copy->boardBackgroundStyle(), 0);
    EXPECT_EQ(copy->notesBackgroundStyle(), 0);
    EXPECT_TRUE(copy->getBoardBackgroundImage()->isEmpty());
    EXPECT_EQ(settingsOf(*master.store, copyKey), settingsOf(*master.store, source));
    // The copied settings must be rows of their own; had the source's row been handed over, this
    // key would be the same.
    EXPECT_NE(
        master.store->getMasterThemeSetting(copyKey, QStringLiteral("QMKBeatTextColor"))->uuid(),
        beat);
    EXPECT_TRUE(cachesAreEmpty(*master.store));

    // Titles are not made unique: a second copy is again "Academy Copy", and only the key tells
    // the two apart.
    const QString second = master.store->addThemeCopiedFromMasterThemeUUID(source);
    EXPECT_EQ(records<MasterTheme>(*master.store).getForUUID(second)->title(), copy->title());
}

TEST(MasterThemes, FailedCopyLeavesNothingBehind)
{
    MasterFixture master;
    const QString source = addTheme(master, QString(), QStringLiteral("Mine"));
    // Has to be added before the trigger, which refuses every later setting. Without a setting to
    // copy, nothing would fail.
    addSetting(master, source, QStringLiteral("QMKBeatTextColor"), QStringLiteral("1|2|3|255"));
    // The settings' inserts are refused, so the copy fails after its theme row.
    ASSERT_TRUE(master.store->database().exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tblMasterThemeSetting "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));

    LogCapture log;
    EXPECT_EQ(master.store->addThemeCopiedFromMasterThemeUUID(source), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("refused")));
    // Only the source is left: the theme row written before the failure has been taken back with
    // the rest.
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterTheme")), 1);
}

TEST(MasterThemes, DeleteTakesTheThemeAndItsSettingsTogether)
{
    MasterFixture master;
    const QString kept = addTheme(master, QString(), QStringLiteral("Kept"));
    const QString gone = addTheme(master, QString(), QStringLiteral("Gone"));
    addSetting(master, kept, QStringLiteral("QMKBeatTextColor"), QStringLiteral("1|1|1|255"));
    addSetting(master, gone, QStringLiteral("QMKBeatTextColor"), QStringLiteral("2|2|2|255"));
    addSetting(master, gone, QStringLiteral("QMKThingTextColor"), QStringLiteral("3|3|3|255"));
    RecordList<MasterTheme> held;                       // a theme list open meanwhile
    records<MasterTheme>(*master.store).retainAll(held);

    EXPECT_TRUE(master.store->deleteMasterTheme(gone));
    // Deleting marks the rows and keeps them: the theme is still found, with its flag at 1, and no
    // live setting of it remains.
    EXPECT_EQ(master.count(QStringLiteral(
                               "SELECT DeletedFlag FROM tblMasterTheme WHERE MasterThemeUUID = ?"),
                           {gone}),
              1);
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterThemeSetting "
                                          "WHERE MasterThemeUUID = ? AND DeletedFlag = 0"),
                           {gone}),
              0);
    EXPECT_EQ(settingsOf(*master.store, kept),
              QStringList{QStringLiteral("QMKBeatTextColor=1|1|1|255")});
    EXPECT_EQ(master.store->getMasterThemeSetting(gone, QStringLiteral("QMKBeatTextColor")),
              nullptr);
    // The open list keeps the one object of the deleted theme, never handed out again.
    EXPECT_TRUE(held.containsUUID(gone));
    // Served from the cache, where the open list keeps the object alive although its row is marked
    // as deleted.
    EXPECT_EQ(records<MasterTheme>(*master.store).forUUID(gone)->uuid(), gone);

    RecordList<MasterTheme> live;
    records<MasterTheme>(*master.store).retainAll(live);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live.front()->uuid(), kept);
    // Once the last holder lets go, the cache forgets the theme, so the same call now finds
    // nothing.
    held.release();
    EXPECT_EQ(records<MasterTheme>(*master.store).forUUID(gone), nullptr);
}

TEST(MasterThemes, LastLiveThemeCannotBeDeleted)
{
    MasterFixture master;
    const QString only = addTheme(master, QString(), QStringLiteral("Only"));
    // Two rows but one live theme: a deleted one must not count as a remaining theme.
    addTheme(master, QString(), QStringLiteral("Deleted before"), true);
    EXPECT_FALSE(master.store->deleteMasterTheme(only));
    EXPECT_EQ(
        master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterTheme WHERE DeletedFlag = 0")),
        1);
}

TEST(MasterThemes, CurrentThemeFallsBackToTheFirstLiveBuiltIn)
{
    MasterFixture master;
    // The fixture starts without the default content, so the setting is set up here before values
    // are saved to it.
    ASSERT_TRUE(master.store->verifyMasterSetting(kCurrentTheme, QString(), kCurrentThemeUUID));
    const QString mine = addTheme(master, QString(), QStringLiteral("Mine"));
    const QString deleted = addTheme(master, QString(), QStringLiteral("Deleted"), true);
    // Added after two other themes, and with Academy ahead of App White, so that the expected App
    // White can only come from the order of the built-in list and not from that of the rows.
    addTheme(master, kAcademy, QStringLiteral("Academy"));
    addTheme(master, kAppWhite, QStringLiteral("App White"));

    const struct {
        const char *name;
        QString setting;
        QString current;
    } cases[] = {
        {"a live theme", mine, mine},
        {"nothing named", QString(), kAppWhite},
        {"a deleted theme", deleted, kAppWhite},
        {"a missing theme", QStringLiteral("no-such-theme"), kAppWhite},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(master.store->saveMasterSettingValue(c.setting, kCurrentTheme));
        EXPECT_EQ(master.store->currentThemeUUID(), c.current);
    }

    // The last case left a missing theme in the setting, so each delete moves the fallback on by
    // one step: App White, then Academy, then Mine.
    ASSERT_TRUE(master.store->deleteMasterTheme(kAppWhite));
    EXPECT_EQ(master.store->currentThemeUUID(), kAcademy);
    ASSERT_TRUE(master.store->deleteMasterTheme(kAcademy));
    EXPECT_EQ(master.store->currentThemeUUID(), mine); // no built-in left: the first live theme
}

TEST(MasterThemes, TextColoursComeFromTheCurrentTheme)
{
    MasterFixture master;
    ASSERT_TRUE(master.store->verifyMasterSetting(kCurrentTheme, QString(), kCurrentThemeUUID));
    addTheme(master, kAppWhite, QStringLiteral("App White"));
    // The text holds red, green, blue and alpha from 0 to 255, the colour from 0 to 1: 51, 102 and
    // 153 divided by 255 give 0.2, 0.4 and 0.6.
    addSetting(master, kAppWhite, QStringLiteral("QMKBeatTextColor"),
               QStringLiteral("51|102|153|255"));
    const QString mine = addTheme(master, QString(), QStringLiteral("Mine"));
    addSetting(master, mine, QStringLiteral("QMKBeatTextColor"), QStringLiteral("0|0|0|255"));
    // The key says Location where the method that reads it says sceneLocation.
    addSetting(master, mine, QStringLiteral("QMKLocationTextColor"), QStringLiteral("255|0|0|255"));
    ASSERT_TRUE(master.store->saveMasterSettingValue(mine, kCurrentTheme));

    EXPECT_EQ(master.store->beatTextColor(), (ColorText::RgbaColor{0, 0, 0, 1}));
    EXPECT_EQ(master.store->sceneLocationTextColor(), (ColorText::RgbaColor{1, 0, 0, 1}));
    EXPECT_EQ(master.store->thingTextColor(), ColorText::RgbaColor{});     // no setting: white

    // The current theme deleted elsewhere: the built-in one colours the views.
    ASSERT_TRUE(master.store->deleteMasterTheme(mine));
    // The setting still names the deleted theme; the colour now comes from App White, the first
    // live built-in one.
    EXPECT_EQ(master.store->beatTextColor(), (ColorText::RgbaColor{0.2, 0.4, 0.6, 1}));
    // The colour methods load settings for their own use and have to release them again.
    EXPECT_TRUE(cachesAreEmpty(*master.store));
}

TEST(MasterThemes, ThemesSortByTitleIgnoringCase)
{
    MasterFixture master;
    const QString lower = addTheme(master, QString(), QStringLiteral("academy"));
    const QString upper = addTheme(master, QString(), QStringLiteral("Academy"));
    const QString bright = addTheme(master, QString(), QStringLiteral("Bright"));
    auto themes = records<MasterTheme>(*master.store);
    // The first two titles differ only in case and compare as equal. By plain character codes
    // "Bright" would come before "academy", so the 1 on the next line also depends on case being
    // ignored.
    EXPECT_EQ(themes.getForUUID(lower)->sortMasterThemes(*themes.getForUUID(upper)), 0);
    EXPECT_EQ(themes.getForUUID(bright)->sortMasterThemes(*themes.getForUUID(lower)), 1);
}

// Each of the eight text colours reads its own key of the current theme.
TEST(MasterThemes, EachTextColourReadsItsOwnKey)
{
    MasterFixture master;
    ASSERT_TRUE(master.store->verifyMasterSetting(kCurrentTheme, QString(), kCurrentThemeUUID));
    const QString mine = addTheme(master, QString(), QStringLiteral("Mine"));
    ASSERT_TRUE(master.store->saveMasterSettingValue(mine, kCurrentTheme));
    MasterData &store = *master.store;
    // Pairs each key with the method that reads it, as a member pointer, so one loop can call them
    // all. Every value is different, so a method that reads another's key is caught.
    const struct {
        const char *key;
        MasterData::Color (MasterData::*color)();
        const char *value;
    } cases[] = {
        {"QMKBeatTextColor", &MasterData::beatTextColor, "51|0|0|255"},
        {"QMKCharacterTextColor", &MasterData::characterTextColor, "102|0|0|255"},
        {"QMKLocationTextColor", &MasterData::sceneLocationTextColor, "153|0|0|255"},
        {"QMKThingTextColor", &MasterData::thingTextColor, "204|0|0|255"},
        {"QMKRelationshipTextColor", &MasterData::relationshipTextColor, "0|51|0|255"},
        {"QMKSetupTextColor", &MasterData::setupTextColor, "0|102|0|255"},
        {"QMKPayoffTextColor", &MasterData::payoffTextColor, "0|153|0|255"},
        {"QMKSceneCardTextColor", &MasterData::sceneCardTextColor, "0|204|0|255"},
    };
    // All eight settings are in place before the first colour is read, so a method that uses a
    // wrong key finds a wrong value and not just none.
    for (const auto &c : cases)
        addSetting(master, mine, QString::fromLatin1(c.key), QString::fromLatin1(c.value));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Takes the colour back to text for the comparison: 51 becomes 0.2 and must come out as 51
        // again.
        EXPECT_EQ(ColorText::stringFromColor((store.*c.color)()), QString::fromLatin1(c.value));
    }
}

// Nothing makes a key unique within a theme: the first live row of it counts.
TEST(MasterThemes, TheFirstLiveRowOfAKeyCounts)
{
    MasterFixture master;
    ASSERT_TRUE(master.store->verifyMasterSetting(kCurrentTheme, QString(), kCurrentThemeUUID));
    const QString mine = addTheme(master, QString(), QStringLiteral("Mine"));
    ASSERT_TRUE(master.store->saveMasterSettingValue(mine, kCurrentTheme));
    // The deleted row comes first and must be passed over. Of the two live rows after it the
    // earlier one, 51, has to win over 102.
    addSetting(master, mine, QStringLiteral("QMKBeatTextColor"), QStringLiteral("9|9|9|255"), true);
    addSetting(master, mine, QStringLiteral("QMKBeatTextColor"), QStringLiteral("51|0|0|255"));
    addSetting(master, mine, QStringLiteral("QMKBeatTextColor"), QStringLiteral("102|0|0|255"));
    EXPECT_EQ(master.store->getMasterThemeSetting(mine, QStringLiteral("QMKBeatTextColor"))
                  ->settingValue(),
              QStringLiteral("51|0|0|255"));
    // The colour must follow the same rule as the direct lookup above, or the views would show
    // another value than the setting found.
    EXPECT_EQ(ColorText::stringFromColor(master.store->beatTextColor()),
              QStringLiteral("51|0|0|255"));
}
