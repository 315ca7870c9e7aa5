#include "ProjectRows.h"

#include "core/ProjectFixture.h"

#include "core/RecordAccessor.h"
#include "core/SqliteQueryFunctions.h"
#include "records/project/Setting.h"

#include <gtest/gtest.h>

namespace {

// Inserts a live setting row of the story with a new key.
QString insertSetting(Story &project, const QString &storyUUID, const QString &key,
                      const QString &value)
{
    Setting setting;
    setting.setStoryUUID(storyUUID);
    setting.setSettingKey(key);
    setting.setSettingValue(value);
    ChangeContext none;
    EXPECT_TRUE(setting.insertIntoDatabase(project, true, none));
    return setting.settingUUID();
}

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
    ASSERT_TRUE(
        records<Setting>(story).getForUUID(deleted)->deleteFromDatabaseWithGroupUUID({}, none));

    for (const char *key : {"QMKGone", "QMKNeverThere"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(story.getSettingForStoryUUID(QString::fromLatin1(key), story.storyUUID()),
                  nullptr);
        EXPECT_EQ(story.settingValueForKey(QString::fromLatin1(key)), QString());
        QString undo;
        ChangeContext context = ChangeContext::undoOnly(&undo);
        EXPECT_TRUE(story.saveSettingValueForSettingKeyStoryUUID(
            QStringLiteral("9"), QString::fromLatin1(key), story.storyUUID(), context, true));
        EXPECT_TRUE(undo.isEmpty());
    }
    EXPECT_EQ(storedValue(project, deleted), QStringLiteral("7"));
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblSetting")), 1);
}

TEST(Setting, FirstLiveRowInStorageOrderIsReadAndWritten)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString key = QStringLiteral("QMKLastBeatSectionSelected");
    const QString first = insertSetting(story, story.storyUUID(), key, QStringLiteral("1"));
    const QString second = insertSetting(story, story.storyUUID(), key, QStringLiteral("2"));

    EXPECT_EQ(story.settingValueForKey(key), QStringLiteral("1"));
    ChangeContext none;
    ASSERT_TRUE(story.saveSettingValueForSettingKeyStoryUUID(QStringLiteral("5"), key,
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
    const auto member = Story::createWithPrimaryKey(
        addMemberStory(project, QStringLiteral("group"), 1), story);
    const QString key = QStringLiteral("QMKFullObjectViewStack");
    const QString longValue = QString(150, QLatin1Char('x'));     // wider than the column's 100
    insertSetting(story, story.storyUUID(), key, QStringLiteral("main"));
    insertSetting(story, member->storyUUID(), key, longValue);

    EXPECT_EQ(story.settingValueForKey(key), QStringLiteral("main"));
    EXPECT_EQ(member->settingValueForKey(key), longValue);
    EXPECT_EQ(story.getSettingForStoryUUID(key, member->storyUUID())->settingValue(), longValue);
}

TEST(Setting, EqualValueWritesNothing)
{
    ProjectFixture project;
    project.publish();
    Story &story = *project.story;
    const QString key = QStringLiteral("QMKGeneralNotesLayout");
    insertSetting(story, story.storyUUID(), key, QStringLiteral("2"));
    project.database.exec(QStringLiteral("DELETE FROM tblDataChangeLog"));
    QString undo;
    QString sharing;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    context.collaborating = true;
    context.collaboratingData = &sharing;
    ASSERT_TRUE(story.saveSettingValueForSettingKeyStoryUUID(QStringLiteral("2"), key,
                                                             story.storyUUID(), context, true));
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_TRUE(sharing.isEmpty());
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblDataChangeLog")), 0);
}

struct LogChoiceCase {
    const char *name;
    bool published;
    bool logChanges;
    int logRows;
};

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
        ASSERT_TRUE(story.saveSettingValueForSettingKeyStoryUUID(QStringLiteral("0"), key,
                                                                 story.storyUUID(), context,
                                                                 c.logChanges));
        EXPECT_EQ(undo, QStringLiteral("U<e|>18<e|>%1<e|>4<v|>1<r|>").arg(uuid));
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
    ASSERT_TRUE(
        project.database.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblSetting "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const std::shared_ptr<Setting> setting = story.getSettingForStoryUUID(key, story.storyUUID());
    ASSERT_TRUE(setting);
    setting->setSettingValue(QStringLiteral("300"));
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    LogCapture log;
    EXPECT_FALSE(setting->save(context, false));
    EXPECT_TRUE(log.contains(QStringLiteral("Error saving Setting: refused")));
    EXPECT_TRUE(setting->isDirty());
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_EQ(story.settingValueForKey(key), QStringLiteral("250"));
}
