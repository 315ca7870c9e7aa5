/*
 * Runs old project files through the conversion window and checks what it reports, what it writes
 * to disk and when it lets itself be closed. The fixture opens the window by its menu item and
 * replaces its alert presenter, so each alert is recorded and then answered from a queue prepared
 * by the test. When the queue is empty the answer callback is parked instead, which holds the
 * window in the state of an unanswered alert. Tests therefore set the answers first, then drop
 * files, then spin the event loop until the work has ended.
 */
#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/ConvertVersion3FileWindow.h"
#include "app/preferences/Preferences.h"
#include "core/Database.h"
#include "document/DocumentController.h"
#include "platform/StringTable.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

// A previous-version project file with its main row; the conversion reads the
// tables it finds.
void writeOldFile(const QString &path, const QString &title)
{
    // An ASSERT in this helper returns from the helper only, so the calling test goes on after a
    // failure here.
    Database old;
    ASSERT_TRUE(old.open(path, Database::Mode::ReadWriteCreate));
    ASSERT_TRUE(old.exec(QStringLiteral(
        "CREATE TABLE Screenplay (ScreenplayID INTEGER PRIMARY KEY, ScreenplayTitle TEXT, "
        "PageCount INTEGER, Genre TEXT, BoardWidth INTEGER, BoardHeight INTEGER);"
        "CREATE TABLE Beat (BeatID INTEGER PRIMARY KEY, BeatNumber INTEGER, Description TEXT);")));
    // The title goes into the SQL text as it is, so it must not contain an apostrophe. Genre is
    // not set and stays NULL.
    ASSERT_TRUE(old.exec(QStringLiteral("INSERT INTO Screenplay (ScreenplayTitle, PageCount, BoardWidth, "
                                        "BoardHeight) VALUES ('%1', 110, 3000, 1000);"
                                        "INSERT INTO Beat VALUES (1, 1, 'Opening');")
                             .arg(title)));
    ASSERT_TRUE(old.close());
}

struct ShownAlert {
    QString name;
    QString title;
    QString message;
};

class ConvertVersion3FileWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The controller is installed before the menu item is performed, and the window exists
        // only after that.
        fixture.controller().install();
        fixture.app().menus().perform(MenuItem::mnuFConvertV3File);
        window = fixture.controller().preferences().convertWindow();
        ASSERT_NE(window, nullptr);
        window->setAlertPresenter([this](const QString &name, const QString &title,
                                         const QString &message, const QStringList &,
                                         std::function<void(int)> answered) {
            // Recorded before it is answered, because the answer may run further work at once,
            // including the next alert.
            alerts.push_back({name, title, message});
            if (answers.isEmpty()) {
                pending = std::move(answered);      // left up until the test answers
                return;
            }
            answered(answers.takeFirst());
        });
    }

    void drop(int kind, const QString &path)
    {
        // Calls the window's drop handler directly with the image view for that kind, so no real
        // drag is needed.
        window->customImageViewReceivedDroppedFile(window->target(kind), path, {});
    }

    bool conversionsDone()
    {
        // A window that has gone counts as done. A parked answer counts as not done, so a test
        // that runs out of answers fails here after the wait.
        return spinUntil([this] { return !window || (!window->isConverting() && !pending); },
                         kWaitMilliseconds);
    }

    DocumentFixture fixture;
    // The window can be deleted while a test still runs; QPointer then turns null, which the tests
    // use to see that it has closed.
    QPointer<ConvertVersion3FileWindow> window;
    std::vector<ShownAlert> alerts;
    // Button numbers, taken from the front, one for each alert.
    QList<int> answers;
    std::function<void(int)> pending;
};

} // namespace

TEST_F(ConvertVersion3FileWindowTest, OnlyPreviousVersionFilesAreTaken)
{
    CustomImageView *novel = window->target(3);
    // Only the path is judged here: none of these files exists. The extension is accepted in
    // either case.
    EXPECT_EQ(window->customImageViewRequestsIfDroppedFileIsValid(novel, "/tmp/draft.QMKSF", true), 1);
    EXPECT_EQ(window->customImageViewRequestsIfDroppedFileIsValid(novel, "/tmp/draft.qmksf", true), 1);
    EXPECT_EQ(window->customImageViewRequestsIfDroppedFileIsValid(novel, "/tmp/draft.qmkiv", true), 0);
    // The targets used here are numbered 1 to 4; a number beyond them gives null.
    EXPECT_EQ(window->target(5), nullptr);
}

TEST_F(ConvertVersion3FileWindowTest, EachTargetConvertsForItsKindOneAfterAnother)
{
    QStringList newPaths;
    for (int kind = 1; kind <= 4; ++kind) {
        const QString old = fixture.path(QStringLiteral("Old Script %1.qmksf").arg(kind));
        writeOldFile(old, QStringLiteral("Script %1").arg(kind));
        newPaths << fixture.path(QStringLiteral("Old Script %1.qmkiv").arg(kind));
    }
    // One answer for each conversion report.
    answers = {1, 1, 1, 1};
    for (int kind = 1; kind <= 4; ++kind)
        drop(kind, fixture.path(QStringLiteral("Old Script %1.qmksf").arg(kind)));
    EXPECT_TRUE(window->isConverting());
    // Four files were dropped: the first is being converted, so three wait.
    EXPECT_EQ(window->waitingCount(), 3u);
    EXPECT_FALSE(window->close());                      // refused while converting
    ASSERT_TRUE(conversionsDone());
    ASSERT_EQ(alerts.size(), 4u);
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        const ShownAlert &report = alerts[std::size_t(kind - 1)];
        EXPECT_EQ(report.name, "convertFile");
        // The report ends with the new path, so comparing by index also proves that the files were
        // converted in the order they were dropped.
        EXPECT_EQ(report.message,
                  localizedString(QStringLiteral("FILECONVERTED")) + newPaths[kind - 1]);
        // The target's number is stored as the project type: the file dropped on target 3 must
        // hold 3.
        EXPECT_EQ(fileValue(newPaths[kind - 1], QStringLiteral("SELECT ProjectType FROM tblStory "
                                                               "WHERE DeletedFlag = 0 LIMIT 1")),
                  QString::number(kind));
    }
    // Each answered report opened its project; the window closed after the last.
    ASSERT_TRUE(fixture.settle());
    EXPECT_NE(fixture.controller().documentForPath(newPaths.last()), nullptr);
    EXPECT_TRUE(spinUntil([this] { return !window; }));
}

TEST_F(ConvertVersion3FileWindowTest, AnExistingProjectIsKeptAndAFreeNameOffered)
{
    const QString old = fixture.path(QStringLiteral("Old Script.QMKSF"));
    writeOldFile(old, QStringLiteral("Old"));
    const QString existing = fixture.path(QStringLiteral("Old Script.qmkiv"));
    writeFile(existing, "the user's own project");

    // In this question button 1 declines and button 2 accepts the offered name.
    answers = {1};                                      // No: nothing is converted
    drop(1, old);
    ASSERT_TRUE(conversionsDone());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].name, "convertTargetExists");
    EXPECT_TRUE(alerts[0].message.contains(QStringLiteral("Old Script 2.qmkiv")));
    EXPECT_FALSE(QFileInfo::exists(fixture.path(QStringLiteral("Old Script 2.qmkiv"))));

    answers = {2, 1};                                   // Yes, then the report's OK
    drop(1, old);
    ASSERT_TRUE(conversionsDone());
    EXPECT_EQ(fileBytes(existing), QByteArray("the user's own project"));
    const QString free = fixture.path(QStringLiteral("Old Script 2.qmkiv"));
    // One alert from the declined drop, then the question and the report of the second, so the
    // report is at index 2.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[2].name, "convertFile");
    EXPECT_EQ(fileValue(free, QStringLiteral("SELECT COUNT(*) FROM tblStory")), "1");
    // The plain name and the one with 2 are both taken by now, so 3 is the next free one.
    EXPECT_EQ(ConvertVersion3FileWindow::freePathFor(existing),
              fixture.path(QStringLiteral("Old Script 3.qmkiv")));
}

TEST_F(ConvertVersion3FileWindowTest, ABrokenFileIsReportedAndOpensNothing)
{
    const QString old = fixture.path(QStringLiteral("Broken.qmksf"));
    writeFile(old, QByteArray("this is no database at all, only text that goes on and on"));
    answers = {1};
    drop(2, old);
    ASSERT_TRUE(conversionsDone());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].name, "messageOnly");
    EXPECT_EQ(alerts[0].title, localizedString(QStringLiteral("FILECONVERTFAILEDTITLE")));
    const QString newPath = fixture.path(QStringLiteral("Broken.qmkiv"));
    EXPECT_FALSE(QFileInfo::exists(newPath));
    EXPECT_EQ(fixture.controller().documentForPath(newPath), nullptr);
    ASSERT_NE(window, nullptr);                         // stays open for another file
    EXPECT_FALSE(window->isConverting());
    EXPECT_FALSE(window->indicator(2)->isVisible());
}

TEST_F(ConvertVersion3FileWindowTest, CloseIsRefusedUntilTheReportIsAnswered)
{
    const QString old = fixture.path(QStringLiteral("Slow.qmksf"));
    writeOldFile(old, QStringLiteral("Slow"));
    window->show();
    drop(4, old);
    // No answers were queued, so the presenter parks the report's callback and the window stays in
    // its unanswered state.
    ASSERT_TRUE(spinUntil([this] { return bool(pending); }, kWaitMilliseconds));
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // The callback is moved out and the member cleared before the call, since a moved-from
    // std::function has no guaranteed state and other code tests whether it is empty.
    std::function<void(int)> answer = std::move(pending);
    pending = {};
    answer(1);
    EXPECT_TRUE(spinUntil([this] { return !window; }));
}
