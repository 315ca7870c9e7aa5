/*
 * Opens project files in many states and checks that each is either refused with a fitting message
 * or opened with the right version, settings and access. Files made from the fixture's project are
 * closed there first and then opened anew by path, so the tests see what is on disk. The refusals
 * share one table and one test, which also requires the file to stay the same byte for byte. The
 * remaining tests go on working with the opened project, up to what its closing does to the
 * stories still held.
 */
#include "ProjectRows.h"

#include "core/ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "platform/StringTable.h"
#include "projectfile/ProjectFile.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

namespace {

// A project file written by the fixture, closed, with the main story's version set.
QString projectFileAtVersion(ProjectFixture &project, int version, const QString &extraSql = {})
{
    // Sets the version on every row of tblStory, and does so before the extra SQL runs. That SQL
    // may therefore replace the version again or forbid further updates.
    project.database.exec(QStringLiteral("UPDATE tblStory SET DatabaseVersion = %1").arg(version));
    if (!extraSql.isEmpty()) {
        EXPECT_TRUE(project.database.exec(extraSql));
    }
    // The story goes before the connection is closed, since statements it might still hold would
    // keep SQLite from closing.
    project.story.reset();
    EXPECT_TRUE(project.database.close());
    return project.path();
}

void setMode(const QString &path, mode_t mode)
{
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// One file that must be refused. The message has to start with the text of messageKey and, if a
// cause is given, to end with that of causeKey.
struct RefusalCase {
    const char *name;
    std::function<QString(ProjectFixture &)> makeFile;     // answers the path to open
    const char *messageKey;
    const char *causeKey = nullptr;     // the text told after the message, if any
    bool locked = false;                // another connection holds the file meanwhile
};

const RefusalCase kRefusalCases[] = {
    {"a missing file",
     [](ProjectFixture &project) { return project.folder.path(QStringLiteral("gone.qmkiv")); },
     "PROJECT_FILE_NOT_FOUND"},
    {"a folder",
     [](ProjectFixture &project) {
         // The folder carries the project suffix, so its name alone does not give it away.
         QDir(project.folder.root()).mkdir(QStringLiteral("folder.qmkiv"));
         return project.folder.path(QStringLiteral("folder.qmkiv"));
     },
     "PROJECT_FILE_NOT_OPENED", "FILE_IS_NOT_A_FILE"},
    {"a named pipe",
     [](ProjectFixture &project) {
         const QString path = project.folder.path(QStringLiteral("pipe.qmkiv"));
         ::mkfifo(QFile::encodeName(path).constData(), 0600);
         return path;
     },
     "PROJECT_FILE_NOT_OPENED", "FILE_IS_NOT_A_FILE"},
    {"a text file",
     [](ProjectFixture &project) {
         const QString path = project.folder.path(QStringLiteral("notes.qmkiv"));
         // Long enough to fill an SQLite header of 100 bytes, but with nothing of one in it.
         writeFile(path, QByteArray(2048, 'n'));
         return path;
     },
     "NOT_A_PROJECT_FILE"},
    {"a database of another program",
     [](ProjectFixture &project) {
         Database other;
         const QString path = project.folder.path(QStringLiteral("other.db"));
         EXPECT_TRUE(other.open(path));
         // This is a sound SQLite database, so only the lack of the project's own tables tells it
         // apart.
         EXPECT_TRUE(other.exec(QStringLiteral("CREATE TABLE recipes (name text)")));
         return path;
     },
     "NOT_A_PROJECT_FILE"},
    {"a project without a main story",
     [](ProjectFixture &project) {
         // The tables all remain, at the current version, but no row is left to be the main story.
         return projectFileAtVersion(project, 12, QStringLiteral("DELETE FROM tblStory"));
     },
     "NOT_A_PROJECT_FILE"},
    {"a project of a newer version",
     [](ProjectFixture &project) { return projectFileAtVersion(project, 13); },
     "PROJECT_FILE_TOO_NEW"},
    {"a project whose version is no number",
     [](ProjectFixture &project) {
         // The text replaces the 12 set just before. SQLite keeps text that is no number as text
         // even in a numeric column, so such a version can really occur in a file.
         return projectFileAtVersion(project, 12,
                                     QStringLiteral("UPDATE tblStory SET DatabaseVersion = 'x'"));
     },
     "PROJECT_FILE_VERSION_UNKNOWN"},
    {"a project that lacks a table",
     [](ProjectFixture &project) {
         // At version 12 no upgrade is due that might have created the table again.
         return projectFileAtVersion(project, 12, QStringLiteral("DROP TABLE tblWriter"));
     },
     "PROJECT_FILE_INCOMPLETE"},
    {"a project with a damaged table",
     [](ProjectFixture &project) {
         // The helper has closed the file by now, so the damage goes into finished bytes that no
         // connection of the fixture will write over.
         const QString path = projectFileAtVersion(project, 12);
         FileDamage::breakTable(path, QStringLiteral("tblSetting"));
         return path;
     },
     "PROJECT_FILE_NOT_OPENED", "FILE_IS_DAMAGED"},
    {"a project cut short",
     [](ProjectFixture &project) {
         const QString path = projectFileAtVersion(project, 12);
         FileDamage::cutShort(path, 4096 + 100);     // its last page and a bit
         return path;
     },
     "PROJECT_FILE_NOT_OPENED", "FILE_IS_CUT_SHORT"},
    {"a copy cut off inside its free pages",
     [](ProjectFixture &project) {
         const QString path = projectFileAtVersion(project, 12);
         // Free pages hold no rows, so reading the tables would not run into the missing part; the
         // loss shows only in the file's length.
         FileDamage::cutInFreePages(path);
         return path;
     },
     "PROJECT_FILE_NOT_OPENED", "FILE_IS_CUT_SHORT"},
    {"a file of a newer format",
     [](ProjectFixture &project) {
         const QString path = projectFileAtVersion(project, 12);
         FileDamage::makeFormatUnsupported(path);
         return path;
     },
     "PROJECT_FILE_NOT_OPENED", "FILE_FORMAT_UNSUPPORTED"},
    {"a project another program is writing",
     [](ProjectFixture &project) { return projectFileAtVersion(project, 12); },
     "PROJECT_FILE_NOT_OPENED", "FILE_IS_LOCKED", true},
    {"an upgrade that fails",
     [](ProjectFixture &project) {
         // Version 11 makes an upgrade necessary, and the trigger refuses its update of tblStory.
         // The helper's own update gets through because it runs before the trigger exists.
         return projectFileAtVersion(
             project, 11,
             QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblStory "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
     },
     "PROJECT_FILE_UPGRADE_FAILED"},
    // The upgrade ran before; the whole opening is rolled back.
    {"a settings row that cannot be written",
     [](ProjectFixture &project) {
         return projectFileAtVersion(
             project, 11,
             QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblSetting "
                            "WHEN NEW.SettingKey = 'QMKGeneralNotesLayout' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
     },
     "PROJECT_FILE_NOT_OPENED"},
    {"a read-only project that needs an upgrade",
     [](ProjectFixture &project) {
         const QString path = projectFileAtVersion(project, 11);
         // Comes last because the helper still has to write the version. The same protection on a
         // file of version 12 is no reason to refuse it, as the read-only test below shows.
         setMode(path, 0444);
         return path;
     },
     "PROJECT_FILE_UPGRADE_FAILED", "FILE_IS_READ_ONLY"},
};

} // namespace

TEST(ProjectFile, RefusesWhatItCannotOpenAndLeavesItAsItWas)
{
    for (const RefusalCase &c : kRefusalCases) {
        SCOPED_TRACE(c.name);
        ProjectFixture project;
        const FilePermissionsApply permissions;
        const QString path = c.makeFile(project);
        std::unique_ptr<HeldLock> lock;
        if (c.locked)
            lock = std::make_unique<HeldLock>(path, HeldLock::Exclusive);
        // Opening a missing database creates it by default in SQLite, so a refusal must also be
        // shown not to have made a file.
        const bool existed = QFileInfo::exists(path);
        const QByteArray before = fileBytes(path);
        QString message;
        EXPECT_EQ(ProjectFile::open(path, &message), nullptr);
        EXPECT_TRUE(message.startsWith(localizedString(QString::fromLatin1(c.messageKey))))
            << qPrintable(message);
        if (c.causeKey) {
            EXPECT_TRUE(message.endsWith(localizedString(QString::fromLatin1(c.causeKey))))
                << qPrintable(message);
        }
        EXPECT_EQ(QFileInfo::exists(path), existed);
        EXPECT_EQ(fileBytes(path), before);
        // Some rows fail when the opening has already begun to write. A journal left behind would
        // mean that this transaction was not properly ended.
        EXPECT_EQ(QDir(project.folder.root()).entryList(QDir::Files | QDir::System).filter(
                      QStringLiteral("-journal")),
                  QStringList());
    }
}

TEST(ProjectFile, AFileThatCannotBeWrittenOpensReadOnlyAndSaysSo)
{
    for (const bool folderReadOnly : {false, true}) {
        SCOPED_TRACE(folderReadOnly ? "a read-only folder" : "a read-only file");
        ProjectFixture project;
        const QString path = projectFileAtVersion(project, 12);
        const FilePermissionsApply permissions;
        // In a folder of mode 0555 the file itself stays writable, but SQLite cannot create its
        // journal there, so changes are impossible all the same.
        setMode(folderReadOnly ? project.folder.root() : path, folderReadOnly ? 0555 : 0444);
        const QByteArray before = fileBytes(path);

        QString message;
        std::unique_ptr<ProjectFile> file = ProjectFile::open(path, &message);
        ASSERT_TRUE(file) << qPrintable(message);
        EXPECT_TRUE(file->isReadOnly());
        EXPECT_TRUE(file->story().fileIsReadOnly());
        EXPECT_EQ(file->readOnlyNotice(), localizedString(QStringLiteral("PROJECT_FILE_READ_ONLY")));

        LogCapture log;
        file->story().setTitle(QStringLiteral("Renamed"));
        ChangeContext none;
        // The project opens without complaint, so the refusal has to come here, with a failure
        // that names the reason.
        EXPECT_FALSE(file->story().save(none));
        EXPECT_EQ(file->database().failure(), DatabaseFailure::ReadOnly);
        EXPECT_TRUE(file->close());
        EXPECT_EQ(fileBytes(path), before);
        // Files in a folder can be deleted only with write permission on the folder, so it is
        // given back before the fixture goes. After the read-only file this is merely harmless.
        setMode(project.folder.root(), 0755);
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
    // Counts the main story's rows only. The number has to be kept in step with the settings that
    // opening gives to a story.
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
    // The list keeps the member stories beyond the closing of the file, so their state can still
    // be looked at afterwards.
    RecordList<Story> members;
    StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(file->story(), QStringLiteral("group"),
                                                        members);
    ASSERT_EQ(members.size(), 1u);
    members.front()->setTitle(QStringLiteral("Pilot"));
    ChangeContext none;
    ASSERT_TRUE(members.front()->save(none));      // prepares a statement of the member's own

    // SQLite refuses a plain close while prepared statements remain, so closing has to reach the
    // member's statement as well as those of the main story.
    EXPECT_TRUE(file->close());
    EXPECT_FALSE(file->database().isOpen());
    // The story objects outlive the connection, so they must have let go of it; a pointer kept
    // here would lead to a closed database.
    EXPECT_EQ(file->story().connection(), nullptr);
    EXPECT_EQ(members.front()->connection(), nullptr);
}
