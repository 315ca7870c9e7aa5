#include "ProjectRows.h"

#include "core/ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "platform/StringTable.h"
#include "projectfile/ProjectFile.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project file written by the fixture, closed, with the main story's version set.
QString projectFileAtVersion(ProjectFixture &project, int version, const QString &extraSql = {})
{
    project.database.exec(QStringLiteral("UPDATE tblStory SET DatabaseVersion = %1").arg(version));
    if (!extraSql.isEmpty()) {
        EXPECT_TRUE(project.database.exec(extraSql));
    }
    project.story.reset();
    EXPECT_TRUE(project.database.close());
    return project.path();
}

struct RefusalCase {
    const char *name;
    std::function<QString(ProjectFixture &)> makeFile;     // answers the path to open
    const char *messageKey;
};

const RefusalCase kRefusalCases[] = {
    {"a missing file",
     [](ProjectFixture &project) { return project.folder.path(QStringLiteral("gone.qmkiv")); },
     "PROJECT_FILE_NOT_FOUND"},
    {"a text file",
     [](ProjectFixture &project) {
         QFile file(project.folder.path(QStringLiteral("notes.qmkiv")));
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(2048, 'n'));
         return file.fileName();
     },
     "NOT_A_PROJECT_FILE"},
    {"a database of another program",
     [](ProjectFixture &project) {
         Database other;
         const QString path = project.folder.path(QStringLiteral("other.db"));
         EXPECT_TRUE(other.open(path));
         EXPECT_TRUE(other.exec(QStringLiteral("CREATE TABLE recipes (name text)")));
         return path;
     },
     "NOT_A_PROJECT_FILE"},
    {"a project without a main story",
     [](ProjectFixture &project) {
         return projectFileAtVersion(project, 12, QStringLiteral("DELETE FROM tblStory"));
     },
     "NOT_A_PROJECT_FILE"},
    {"a project of a newer version",
     [](ProjectFixture &project) { return projectFileAtVersion(project, 13); },
     "PROJECT_FILE_TOO_NEW"},
    {"an upgrade that fails",
     [](ProjectFixture &project) {
         return projectFileAtVersion(
             project, 11,
             QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblStory "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
     },
     "PROJECT_FILE_UPGRADE_FAILED"},
};

} // namespace

TEST(ProjectFile, RefusesWhatItCannotOpenAndLeavesItAsItWas)
{
    for (const RefusalCase &c : kRefusalCases) {
        SCOPED_TRACE(c.name);
        ProjectFixture project;
        const QString path = c.makeFile(project);
        const bool existed = QFile::exists(path);
        const QByteArray before = contentsOf(path);
        QString message;
        EXPECT_EQ(ProjectFile::open(path, &message), nullptr);
        EXPECT_TRUE(message.startsWith(localizedString(QString::fromLatin1(c.messageKey))))
            << qPrintable(message);
        EXPECT_EQ(QFile::exists(path), existed);
        EXPECT_EQ(contentsOf(path), before);
    }
}

TEST(ProjectFile, OpeningUpgradesAndGivesTheMainStoryItsSettings)
{
    ProjectFixture project;
    const QString path = projectFileAtVersion(project, 11);
    QString message;
    std::unique_ptr<ProjectFile> file = ProjectFile::open(path, &message);
    ASSERT_TRUE(file) << qPrintable(message);
    Story &story = file->story();
    EXPECT_EQ(story.databaseVersion(), 12);
    EXPECT_EQ(Setting::settingValueForKey(story, QStringLiteral("QMKDefaultBoardHeight")),
              QStringLiteral("1000"));
    EXPECT_EQ(SqliteQueryFunctions::integerScalarFromQuery(
                  QStringLiteral("SELECT count(*) FROM tblSetting WHERE StoryUUID = ?"),
                  {story.storyUUID()}, file->database()),
              130);
}

TEST(ProjectFile, ClosingFinalisesMemberStoriesToo)
{
    ProjectFixture project;
    addMemberStory(project, QStringLiteral("group"), 1);
    const QString path = projectFileAtVersion(project, 12);

    std::unique_ptr<ProjectFile> file = ProjectFile::open(path);
    ASSERT_TRUE(file);
    RecordList<Story> members;
    StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(file->story(), QStringLiteral("group"),
                                                        members);
    ASSERT_EQ(members.size(), 1u);
    members.front()->setTitle(QStringLiteral("Pilot"));
    ChangeContext none;
    ASSERT_TRUE(members.front()->save(none));      // prepares a statement of the member's own

    EXPECT_TRUE(file->close());
    EXPECT_FALSE(file->database().isOpen());
    EXPECT_EQ(file->story().connection(), nullptr);
    EXPECT_EQ(members.front()->connection(), nullptr);
}
