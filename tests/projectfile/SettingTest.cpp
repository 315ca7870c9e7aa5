/*
 * Checks how Setting finds a row by key and story, reads its value and saves a new one. Rows go in
 * through insertSetting, are changed through Setting's own calls, and are then often read back
 * with plain SQL, so that a wrong look-up cannot hide a wrong write. The undo text, the sharing
 * text and tblDataChangeLog serve as evidence of whether a save did anything. Two tests make
 * SQLite itself refuse an update or a read, to tell a failure from a missing row.
 */
#include "ProjectRows.h"

#include "core/ProjectFixture.h"

#include "core/RecordAccessor.h"
#include "core/SqliteQueryFunctions.h"
#include "records/project/Setting.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Inserts a live setting row of the story with a new key.
QString insertSetting(Story &project, const QString &storyUUID, const QString &key,
                      const QString &value)
{
    Setting setting;
    // Passed separately from the project, so that a row can be filed under a member story while it
    // is inserted through the main one.
    setting.setStoryUUID(storyUUID);
    setting.setSettingKey(key);
    setting.setSettingValue(value);
    ChangeContext none;
    EXPECT_TRUE(setting.insertIntoDatabase(project, true, none));
    return setting.settingUUID();
}

// Looks the row up by its own key with no condition on DeletedFlag, so it also returns the value
// of a deleted row or of a second row with the same setting key.
QString storedValue(ProjectFixture &project, const QString &uuid)
{
    return SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT SettingValue FROM tblSetting WHERE SettingUUID = ?"), {uuid},
        project.database);
}

} // namespace

TEST(Setting, AKeyWithoutLiveRowReadsEmptyAndSavesNothing)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString deleted = insertSetting(story, story.storyUUID(), QStringLiteral("QMKGone"),
                                          QStringLiteral("7"));
    ChangeContext none;
    // Deletion keeps the row in the table and only takes it out of the live ones, which is why the
    // value and the count can still be checked at the end.
    ASSERT_TRUE(
        records<Setting>(story).getForUUID(deleted)->deleteFromDatabaseWithGroupUUID({}, none));

    // A deleted row and a key that was never stored must behave alike.
    for (const char *key : {"QMKGone", "QMKNeverThere"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Setting::getSettingForStoryUUID(story, QString::fromLatin1(key), story.storyUUID()),
                  nullptr);
        EXPECT_EQ(Setting::settingValueForKey(story, QString::fromLatin1(key)), QString());
        QString undo;
        ChangeContext context = ChangeContext::undoOnly(&undo);
        // Having no row to save into counts as success: the call returns true, inserts nothing and
        // leaves the undo text empty.
        EXPECT_TRUE(Setting::saveSettingValueForSettingKeyStoryUUID(story,
            QStringLiteral("9"), QString::fromLatin1(key), story.storyUUID(), context, true));
        EXPECT_TRUE(undo.isEmpty());
    }
    // The deleted row still holds "7", so the "9" was not written into it, and the count of 1
    // shows that no new row was made for either key.
    EXPECT_EQ(storedValue(project, deleted), QStringLiteral("7"));
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblSetting")), 1);
}

TEST(Setting, FirstLiveRowInStorageOrderIsReadAndWritten)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString key = QStringLiteral("QMKLastBeatSectionSelected");
    // The table accepts two live rows with the same story and key, so the look-up has to settle on
    // one of them.
    const QString first = insertSetting(story, story.storyUUID(), key, QStringLiteral("1"));
    const QString second = insertSetting(story, story.storyUUID(), key, QStringLiteral("2"));

    EXPECT_EQ(Setting::settingValueForKey(story, key), QStringLiteral("1"));
    ChangeContext none;
    // The save must choose the same row as the read: the first goes from "1" to "5" while the
    // second keeps "2". Were they to differ, a saved value would not be read back.
    ASSERT_TRUE(Setting::saveSettingValueForSettingKeyStoryUUID(story, QStringLiteral("5"), key,
                                                             story.storyUUID(), none, false));
    EXPECT_EQ(storedValue(project, first), QStringLiteral("5"));
    EXPECT_EQ(storedValue(project, second), QStringLiteral("2"));
    // The lookup leaves nothing retained in the cache.
    EXPECT_TRUE(story.cache(Setting::staticTableInfo()).empty());
}

TEST(Setting, EachStoryReadsItsOwnRow)
{
    ProjectFixture project;
    Story &story = *project.story;
    // The member story is loaded through the main story and shares its database, so only the
    // StoryUUID tells the two setting rows apart.
    const auto member = Story::createWithPrimaryKey(
        addMemberStory(project, QStringLiteral("group"), 1), story);
    const QString key = QStringLiteral("QMKFullObjectViewStack");
    // SQLite does not enforce a declared text length, so all 150 characters must come back uncut.
    const QString longValue = QString(150, QLatin1Char('x'));     // wider than the column's 100
    insertSetting(story, story.storyUUID(), key, QStringLiteral("main"));
    insertSetting(story, member->storyUUID(), key, longValue);

    EXPECT_EQ(Setting::settingValueForKey(story, key), QStringLiteral("main"));
    EXPECT_EQ(Setting::settingValueForKey(*member, key), longValue);
    // The story named in the call decides, not the record it goes through: asked through the main
    // story, this still finds the member's row.
    EXPECT_EQ(Setting::getSettingForStoryUUID(story, key, member->storyUUID())->settingValue(), longValue);
}

TEST(Setting, EqualValueWritesNothing)
{
    ProjectFixture project;
    // Published, with logging requested and both texts attached below, so each of the three
    // outputs could be written; the equal value is then the reason that they stay empty.
    project.publish();
    Story &story = *project.story;
    const QString key = QStringLiteral("QMKGeneralNotesLayout");
    insertSetting(story, story.storyUUID(), key, QStringLiteral("2"));
    // Removes whatever the insert above logged, so that the final count covers the save alone.
    project.database.exec(QStringLiteral("DELETE FROM tblDataChangeLog"));
    QString undo;
    QString sharing;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    context.collaborating = true;
    context.collaboratingData = &sharing;
    ASSERT_TRUE(Setting::saveSettingValueForSettingKeyStoryUUID(story, QStringLiteral("2"), key,
                                                             story.storyUUID(), context, true));
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_TRUE(sharing.isEmpty());
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblDataChangeLog")), 0);
}

// One combination of project state and caller's wish, with the number of log rows expected for the
// changed value.
struct LogChoiceCase {
    const char *name;
    bool published;
    bool logChanges;
    int logRows;
};

// A log row needs both conditions: a published project and a caller that asks for it. Either one
// alone gives 0.
const LogChoiceCase kLogChoiceCases[] = {
    {"unpublished, asked to log", false, true, 0},
    {"published, not asked", true, false, 0},
    {"published, asked", true, true, 1},
};

TEST(Setting, ChangeLogFollowsTheCallersChoice)
{
    for (const LogChoiceCase &c : kLogChoiceCases) {
        SCOPED_TRACE(c.name);
        ProjectFixture project;
        if (c.published)
            project.publish();
        Story &story = *project.story;
        const QString key = QStringLiteral("QMKSyncBeatSceneCardsFlag");
        const QString uuid = insertSetting(story, story.storyUUID(), key, QStringLiteral("1"));
        project.database.exec(QStringLiteral("DELETE FROM tblDataChangeLog"));
        QString undo;
        ChangeContext context = ChangeContext::undoOnly(&undo);
        ASSERT_TRUE(Setting::saveSettingValueForSettingKeyStoryUUID(story, QStringLiteral("0"), key,
                                                                 story.storyUUID(), context,
                                                                 c.logChanges));
        // The undo text is written in all three cases, whatever the log does. It carries the value
        // from before the save, "1", and not the new "0".
        EXPECT_EQ(undo, QStringLiteral("U<e|>18<e|>%1<e|>4<v|>1<r|>").arg(uuid));
        // Restricted to the SettingValue column, so entries for other columns would not disturb
        // the count.
        EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblDataChangeLog "
                                               "WHERE ColumnName = 'SettingValue'")),
                  c.logRows);
    }
}

TEST(Setting, FailedSaveStaysDirtyAndAppendsNoText)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString key = QStringLiteral("QMKNotesColumnWidth");
    insertSetting(story, story.storyUUID(), key, QStringLiteral("250"));
    // RAISE(ABORT) makes each update of the table fail with the text "refused", which has to reach
    // the log line below. Inserts are not affected.
    ASSERT_TRUE(
        project.database.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblSetting "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const std::shared_ptr<Setting> setting = Setting::getSettingForStoryUUID(story, key, story.storyUUID());
    ASSERT_TRUE(setting);
    setting->setSettingValue(QStringLiteral("300"));
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    LogCapture log;
    // After the refusal the record still counts as changed, so its unsaved "300" is not mistaken
    // for a stored value. The undo text must stay empty, or an undo would reverse a change that
    // never happened.
    EXPECT_FALSE(setting->save(context, false));
    EXPECT_TRUE(log.contains(QStringLiteral("Error saving Setting: refused")));
    EXPECT_TRUE(setting->isDirty());
    EXPECT_TRUE(undo.isEmpty());
    // The look-up gives the stored "250" although the record in hand still holds "300".
    EXPECT_EQ(Setting::settingValueForKey(story, key), QStringLiteral("250"));
}

// A look-up that cannot read the rows is a failure, never "no row": the
// verification then inserts no second row of a key, and the save reports it.
TEST(Setting, UnreadableRowsAreAFailureNotAMissingKey)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString key = QStringLiteral("QMKNotesColumnWidth");
    insertSetting(story, story.storyUUID(), key, QStringLiteral("250"));
    // SQLite asks this callback while it compiles a statement, once for each column read, and
    // SQLITE_DENY makes the compilation fail. Only reads of tblSetting are denied, so other tables
    // still work. It captures nothing, which lets it convert to the plain function pointer that
    // SQLite takes.
    const auto refuseSettingReads = [](void *, int action, const char *table, const char *,
                                       const char *, const char *) {
        return action == SQLITE_READ && qstrcmp(table, "tblSetting") == 0 ? SQLITE_DENY : SQLITE_OK;
    };
    sqlite3_set_authorizer(project.database.handle(), refuseSettingReads, nullptr);
    LogCapture log;
    // Starts as true so that the false expected below can only have come from the call. The null
    // result alone would look the same as a missing key.
    bool read = true;
    EXPECT_EQ(Setting::getSettingForStoryUUID(story, key, story.storyUUID(), &read), nullptr);
    EXPECT_FALSE(read);
    EXPECT_FALSE(Setting::storyDatabaseVerifySettingsForStory(story, story, true));
    ChangeContext none;
    // Returns false here, where a key without a live row returns true.
    EXPECT_FALSE(Setting::saveSettingValueForSettingKeyStoryUUID(story, QStringLiteral("1"), key,
                                                                 story.storyUUID(), none, false));
    // Lifted before the closing checks, since they read tblSetting themselves. One row with "250"
    // shows that neither the verification nor the save wrote anything.
    sqlite3_set_authorizer(project.database.handle(), nullptr, nullptr);

    EXPECT_TRUE(log.contains(QStringLiteral("Error retainSettings:'access to tblSetting.")));
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblSetting")), 1);
    EXPECT_EQ(Setting::settingValueForKey(story, key), QStringLiteral("250"));
}
