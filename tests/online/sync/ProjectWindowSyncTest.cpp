// Publishing and taking changes from the project window's toolbar, against a stand-in that
// reports this build's version, so that the version gate lets the runs through.
#include "DocumentFixture.h"
#include "WindowDrops.h"
#include "OwnStandin.h"
#include "Standin.h"
#include "SyncTestSupport.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/ProgressViewController.h"
#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "core/TableInfo.h"
#include "document/Document.h"
#include "document/DocumentSync.h"
#include "document/EpisodeWindows.h"
#include "document/search/SearchWindow.h"
#include "document/search/SearchWindows.h"
#include "controls/AlertViewController.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "document/ViewController.h"
#include "online/OnlineSettings.h"
#include "online/ServiceScrambler.h"
#include "online/sync/ProjectDownload.h"
#include "online/sync/ProjectSync.h"
#include "online/sync/SharingRules.h"
#include "projectfile/ProjectFile.h"
#include "session/ProjectSession.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "records/world/Thing.h"
#include "session/UndoableEdit.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "records/board/Board.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/SetupPayoffView.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrl>
#include <QPointer>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace {

using SyncTest::kRunBudget;

QAction *toolbarItem(Document &document, const QString &identifier)
{
    QToolBar *toolbar = document.mainWindowController()->tbMainToolbar();
    for (QAction *action : toolbar->actions()) {
        if (action->objectName() == identifier && action->isVisible())
            return action;
    }
    return nullptr;
}

PleaseWaitViewController *pleaseWait(Document &document)
{
    return document.documentViewController()->findChild<PleaseWaitViewController *>(
        QStringLiteral("syncPleaseWait"));
}

struct SignedIn {
    std::unique_ptr<ServiceClient> client;
    QString address; // of the service
    QString username = Standin::uniqueUsername("Window");
    QString member;

    // An account of the stand-in at address (the shared one when none is given).
    explicit SignedIn(std::unique_ptr<ServiceClient> of = Standin::client(),
                      QString at = Standin::address())
        : client(std::move(of)), address(std::move(at))
    {
        member = Standin::call(*client, ServiceOperation::addAccount,
                               {{"QMKUsername", username},
                                {"QMKPassword", "p"},
                                {"QMK4UserFirstName", "Pat"},
                                {"QMK4UserLastName", "Lee"},
                                {"QMK4UserEmail", "p@example.invalid"},
                                {"QMKSecretHint", "h"},
                                {"QMKSecretHintResponse", "r"}}, kRunBudget)
                     .field(1);
    }
    void prepare(UserDefaults &defaults) const
    {
        defaults.setObject(address, UserDefaults::QMKAccountServiceAddress);
        defaults.setObject(Standin::caCertificate(), UserDefaults::QMKServiceCACertificate);
        defaults.setObject(Standin::blobHost(), OnlineSettings::kBlobStoreAddressKey);
        defaults.setObject(member, UserDefaults::QMK4MemberUUID);
        defaults.setObject(ServiceScrambler::standard().encrypt(username), UserDefaults::QMKUsername);
        defaults.setObject(QStringLiteral("Pat"), UserDefaults::QMK4UserFirstName);
        defaults.setObject(QStringLiteral("Lee"), UserDefaults::QMK4UserLastName);
        // Every how-to video seen, so that the video channel does not open by itself.
        defaults.setObject(QStringLiteral("0|1|2"), UserDefaults::QMKWatchedEpisodes);
    }
};

// A new project opened in the window and published from its toolbar, every question answered
// yes; the window shows it again with both sync items.
Document *publishedInWindow(DocumentFixture &fixture, const QString &path)
{
    fixture.controller().setQuestionPresenter(
        [](const QString &, const QString &, QWidget *,
           const DocumentController::Answered &answered) { answered(2); });   // Yes
    Document *document = fixture.open(path);
    if (!document)
        return nullptr;
    const ProjectSession *firstSession = document->session();
    toolbarItem(*document, QStringLiteral("tbUploadChanges"))->trigger();
    // The run ends by opening the project again.
    if (!spinUntil([&] { return !fixture.messages.isEmpty(); }, kRunBudget)
        || !fixture.messages.endsWith(QStringLiteral("Publish Project: Publish completed successfully."))
        || !spinUntil([&] { return document->hasProject() && document->session() != firstSession
                                   && fixture.settle()
                                   && document->mainWindowController()->isEnabled(); },
                      kRunBudget)) {
        ADD_FAILURE() << "the first publish: " << qPrintable(fixture.messages.join(" / "));
        return nullptr;
    }
    document->windowBecameKey();
    fixture.messages.clear();
    return document;
}

// A signed-in writer's new project of the kind, published from its window, for the tests that
// work in that one window.
struct PublishedWindow {
    SignedIn user;
    DocumentFixture fixture{[this](UserDefaults &defaults) { user.prepare(defaults); }};
    QString path;
    Document *document = nullptr;

    PublishedWindow(ProjectKind kind, const QString &name)
        : path(fixture.completedProjectFile(kind, name))
    {
        if (!user.member.isEmpty())
            document = publishedInWindow(fixture, path);
    }
};

// One undoable step in the window's session: a new thing, whose key it gives.
QString addThing(Document &document)
{
    UndoableEdit edit(*document.session(), QStringLiteral("Add Thing"));
    Thing thing;
    thing.setTitle(QStringLiteral("Locket"));
    if (!thing.insertIntoDatabase(*document.currentStory(), true, edit.context()) || !edit.commit())
        return QString();
    return thing.uuid();
}

QColor captionColour(Document &document, const QString &identifier)
{
    QAction *item = toolbarItem(document, identifier);
    QWidget *button = item ? document.mainWindowController()->tbMainToolbar()->widgetForAction(item)
                           : nullptr;
    return button ? button->palette().color(QPalette::ButtonText) : QColor();
}

// The version the service reports: this build's, for the stand-in these tests share.
QString reportedVersion(ServiceClient &client)
{
    return Standin::call(client, ServiceOperation::getCurrentAppVersion,
                         {{"QMK4Product", "QUILLMARK4"}, {"QMKPlatform", "2"}}, kRunBudget)
        .field(1);
}

// The owner invites the partner, who accepts; the owner's next publish shares the project.
// The partner downloads it to partnerPath.
void partnerTakes(DocumentFixture &fixture, const SignedIn &user, const SignedIn &partner,
                  Document &owner, const QString &partnerPath)
{
    Document *document = &owner;
    const QString story = document->currentStory()->storyUUID();
    const ServiceReply invited = Standin::call(*user.client, ServiceOperation::inviteWritingPartner,
                                               {{"QMK4MemberUUID", user.member},
                                                {"QMKStoryUUID", story},
                                                {"QMKUsername", partner.username}}, kRunBudget);
    ASSERT_TRUE(invited.isSuccess());
    ASSERT_TRUE(SharingRules::addInvitedPartner(*document->currentStory(), invited, partner.username));
    const auto invitations = Standin::call(*partner.client, ServiceOperation::getUnacceptedInvitations,
                                           {{"QMK4MemberUUID", partner.member},
                                            {"QMKUsername", ""},
                                            {"QMKPassword", ""}}, kRunBudget)
                                 .records(6);
    ASSERT_EQ(invitations.size(), 1u);
    ASSERT_TRUE(Standin::call(*partner.client, ServiceOperation::acceptInvitation,
                              {{"QMK4WritingPartnerID", invitations[0][0]},
                               {"QMK4MemberUUID", partner.member},
                               {"QMKStoryUUID", story}}, kRunBudget)
                    .isSuccess());
    toolbarItem(*document, QStringLiteral("tbUploadChanges"))->trigger();
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, kRunBudget));
    ASSERT_TRUE(spinUntil([&] { return fixture.settle() && document->hasProject()
                                       && document->mainWindowController()->isEnabled(); },
                          kRunBudget));
    document->windowBecameKey();
    fixture.messages.clear();

    const SyncAccount partnerAccount{partner.member, partner.username, "Pat", "Lee"};
    const SyncSettings settings{Standin::blobHost(), QStringLiteral("support@example.invalid"),
                                reportedVersion(*partner.client)};
    ProjectDownload download(*partner.client, partnerAccount, settings);
    std::optional<SyncOutcome> taken;
    QObject::connect(&download, &ProjectDownload::finished, &download,
                     [&taken](const SyncOutcome &o) { taken = o; });
    download.download(story, partnerPath, {});
    ASSERT_TRUE(spinUntil([&] { return taken.has_value(); }, kRunBudget));
    ASSERT_TRUE(taken->ok) << qPrintable(taken->message);
}

// The partner takes the project, adds the thing "partner-thing" and pushes it.
void partnerPushesAThing(DocumentFixture &fixture, const SignedIn &user, const SignedIn &partner,
                         Document &owner)
{
    const QString partnerPath = fixture.home.path(QStringLiteral("partner.qmkiv"));
    ASSERT_NO_FATAL_FAILURE(partnerTakes(fixture, user, partner, owner, partnerPath));
    const SyncAccount partnerAccount{partner.member, partner.username, "Pat", "Lee"};
    const SyncSettings settings{Standin::blobHost(), QStringLiteral("support@example.invalid"),
                                reportedVersion(*partner.client)};
    {
        std::unique_ptr<ProjectFile> copy = ProjectFile::open(partnerPath);
        ASSERT_TRUE(copy);
        ASSERT_TRUE(copy->database().run(
            QStringLiteral("INSERT INTO tblThing (ThingUUID, Title) VALUES ('partner-thing', 'Map')")));
        ASSERT_NE(DataChangeLog::logChange(copy->database(), QStringLiteral("I"),
                                           QStringLiteral("tblThing"), QStringLiteral("partner-thing"),
                                           QString(), QString()),
                  DataChangeLog::LogResult::Failed);
        ProjectSync push(*copy, *partner.client, partnerAccount, settings);
        std::optional<SyncOutcome> pushed;
        QObject::connect(&push, &ProjectSync::finished, &push,
                         [&pushed](const SyncOutcome &o) { pushed = o; });
        push.publish();
        ASSERT_TRUE(spinUntil([&] { return pushed.has_value(); }, kRunBudget));
        ASSERT_TRUE(pushed->ok) << qPrintable(pushed->message);
    }
}

} // namespace

TEST(ProjectWindowSync, PublishFromTheToolbarThenSendAChange)
{
    SignedIn user;
    ASSERT_FALSE(user.member.isEmpty());
    DocumentFixture fixture([&user](UserDefaults &defaults) { user.prepare(defaults); });
    QStringList questions;
    QList<int> answers{1};              // No, then Yes
    fixture.controller().setQuestionPresenter(
        [&questions, &answers](const QString &title, const QString &message, QWidget *,
                               const DocumentController::Answered &answered) {
            questions << title + QStringLiteral(": ") + message;
            answered(answers.isEmpty() ? 2 : answers.takeFirst());
        });
    const QString path = fixture.completedProjectFile(ProjectKind{1, 1}, QStringLiteral("Shared"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);

    // Not yet published: the one item publishes the whole project, after the question.
    ASSERT_EQ(toolbarItem(*document, QStringLiteral("tbDownloadChanges")), nullptr);
    QAction *publish = toolbarItem(*document, QStringLiteral("tbUploadChanges"));
    ASSERT_NE(publish, nullptr);
    const ProjectSession *firstSession = document->session();
    // No publishes nothing.
    const QString unpublished = fileValue(path, QStringLiteral("SELECT PublishedUTCDateTime FROM tblStory"));
    publish->trigger();
    EXPECT_FALSE(document->sync()->isRunning());
    EXPECT_FALSE(pleaseWait(*document));
    EXPECT_TRUE(fixture.messages.isEmpty());
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT PublishedUTCDateTime FROM tblStory")), unpublished);
    questions.clear();
    publish->trigger();
    // The please-wait sheet covers the window, its indicator running, until the run ends.
    QPointer<PleaseWaitViewController> sheet = pleaseWait(*document);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->progressIndicator()->maximum(), 0);
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, kRunBudget));
    EXPECT_TRUE(spinUntil([&] { return !sheet; }));
    EXPECT_EQ(questions, QStringList{"Publish Project: Are you sure you want to publish this project?"});
    EXPECT_EQ(fixture.messages.last(), "Publish Project: Publish completed successfully.");

    // The run ends by opening the project again: the same window shows the published file,
    // takes edits again and offers both sync items.
    ASSERT_TRUE(spinUntil([&] { return document->hasProject() && document->session() != firstSession
                                       && fixture.settle(); },
                          kRunBudget));
    ASSERT_NE(document->currentStory(), nullptr);
    EXPECT_FALSE(document->currentStory()->publishedUTCDateTime().isEmpty());
    EXPECT_NE(fileValue(path, QStringLiteral("SELECT PublishedUTCDateTime FROM tblStory")), unpublished);
    EXPECT_EQ(fixture.controller().documents().size(), 1u);
    EXPECT_TRUE(document->mainWindowController()->isEnabled());
    // The window becomes key again as the message closes, which lays out the toolbar anew.
    document->windowBecameKey();
    ASSERT_NE(toolbarItem(*document, QStringLiteral("tbDownloadChanges")), nullptr);
    QAction *send = toolbarItem(*document, QStringLiteral("tbUploadChanges"));
    ASSERT_NE(send, nullptr);

    // A later publish asks the other question and sends what was logged since.
    const QString storyUUID = document->currentStory()->storyUUID();
    // A title edit as another connection makes it, logged for the next send.
    const auto retitle = [&](const QString &title) {
        Database database;
        ASSERT_TRUE(database.open(path));
        ASSERT_TRUE(database.run(QStringLiteral("UPDATE tblStory SET Title = ?"), {title}));
        ASSERT_EQ(DataChangeLog::logChange(database, QStringLiteral("U"), QStringLiteral("tblStory"),
                                           storyUUID, QStringLiteral("Title"), QString()),
                  DataChangeLog::LogResult::Changed);
    };
    retitle(QStringLiteral("Shared Again"));
    fixture.messages.clear();
    questions.clear();
    send->trigger();
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, kRunBudget));
    EXPECT_EQ(questions, QStringList{"Publish Project: Are you sure you want to publish your "
                                     "changes and download all other changes?"});
    EXPECT_EQ(fixture.messages.last(), "Push Changes: Changes pushed successfully.");
    EXPECT_TRUE(spinUntil([&] { return fixture.settle()
                                       && document->mainWindowController()->isEnabled(); },
                          kRunBudget));
    EXPECT_FALSE(pleaseWait(*document));

    // A run that fails takes the sheet away too, before its alert.
    fixture.app().userDefaults().setObject(QStringLiteral("127.0.0.1:1/devstoreaccount1"),
                                           OnlineSettings::kBlobStoreAddressKey);
    retitle(QStringLiteral("Not Sent"));
    fixture.messages.clear();
    send->trigger();
    sheet = pleaseWait(*document);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, kRunBudget));
    EXPECT_TRUE(fixture.messages.last().startsWith("Publish Project: "))
        << qPrintable(fixture.messages.last());
    EXPECT_TRUE(spinUntil([&] { return !sheet; }));
    EXPECT_TRUE(spinUntil([&] { return document->mainWindowController()->isEnabled(); }));
    // The user defaults outlive the fixture: the next test finds the blob store again.
    fixture.app().userDefaults().setObject(Standin::blobHost(), OnlineSettings::kBlobStoreAddressKey);
}

// While a publish runs, the window, its full views and Edit > Undo take nothing: an undo then
// would write over what the run sends or applies. Once the run ends, all of it works again.
TEST(ProjectWindowSync, ARunningPublishTakesNoEdit)
{
    PublishedWindow window(ProjectKind{1, 1}, QStringLiteral("Busy"));
    ASSERT_NE(window.document, nullptr) << (window.user.member.isEmpty() ? "no account" : "not published");
    DocumentFixture &fixture = window.fixture;
    const QString &path = window.path;
    Document *document = window.document;

    // One undoable step, and the thing it added shown in a full view.
    const QString thingUUID = addThing(*document);
    ASSERT_FALSE(thingUUID.isEmpty());
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, thingUUID));
    FullViewWindow *full = document->sections().fullViews->window(FullViewKind::Thing);
    MenuRegistry &menus = fixture.app().menus();
    const QString live = QStringLiteral("SELECT DeletedFlag FROM tblThing WHERE ThingUUID='%1'")
                             .arg(thingUUID);
    ASSERT_EQ(fileValue(path, live), "0");

    toolbarItem(*document, QStringLiteral("tbUploadChanges"))->trigger();
    EXPECT_FALSE(document->mainWindowController()->isEnabled());
    EXPECT_FALSE(full->isEnabled());
    EXPECT_FALSE(menus.validateItem(MenuItem::mnuEUndo));
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(fileValue(path, live), "0") << "nothing is undone during the run";
    // Every other command of the window is refused too; the application's own stay.
    const QString things = QStringLiteral("SELECT COUNT(*) FROM tblThing");
    const QString thingCount = fileValue(path, things);
    for (MenuItem item : {MenuItem::mnuSTAddThing, MenuItem::mnuSLAddLocation, MenuItem::mnuFClose,
                          MenuItem::mnuFSaveAs, MenuItem::mnuVDThings})
        EXPECT_FALSE(menus.action(item)->isEnabled()) << int(item);
    EXPECT_TRUE(menus.action(MenuItem::mnuAbout)->isEnabled());
    menus.action(MenuItem::mnuSTAddThing)->trigger();
    menus.perform(MenuItem::mnuSTAddThing);
    EXPECT_EQ(fileValue(path, things), thingCount) << "nothing is added during the run";
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, kRunBudget));
    EXPECT_EQ(fixture.messages.last(), "Push Changes: Changes pushed successfully.");
    ASSERT_TRUE(spinUntil([&] { return fixture.settle()
                                       && document->mainWindowController()->isEnabled(); },
                          kRunBudget));
    EXPECT_TRUE(full->isEnabled());
    EXPECT_TRUE(menus.action(MenuItem::mnuSTAddThing)->isEnabled());
    EXPECT_TRUE(menus.validateItem(MenuItem::mnuEUndo));
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(fileValue(path, live), "1");
}

// The items show what waits: a logged edit turns the upload item red at once, and Download with
// nothing known to wait asks the service and says what it answered.
TEST(ProjectWindowSync, TheSyncItemsShowWhatWaits)
{
    PublishedWindow window(ProjectKind{1, 1}, QStringLiteral("Badges"));
    ASSERT_NE(window.document, nullptr) << (window.user.member.isEmpty() ? "no account" : "not published");
    DocumentFixture &fixture = window.fixture;
    Document *document = window.document;
    const QColor plain = captionColour(*document, QStringLiteral("tbUploadChanges"));
    ASSERT_NE(plain, QColor(Qt::red));

    toolbarItem(*document, QStringLiteral("tbDownloadChanges"))->trigger();
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, 30000));
    EXPECT_EQ(fixture.messages.last(), "Download Changes: No changes to download.");

    ASSERT_FALSE(addThing(*document).isEmpty());
    ASSERT_TRUE(spinUntil([&] {
        return captionColour(*document, QStringLiteral("tbUploadChanges")) == QColor(Qt::red);
    }));
    EXPECT_FALSE(toolbarItem(*document, QStringLiteral("tbUploadChanges"))->toolTip().isEmpty());
    EXPECT_NE(captionColour(*document, QStringLiteral("tbDownloadChanges")), QColor(Qt::red));
    // Edits one after another while a check is answered keep the badge.
    ASSERT_FALSE(addThing(*document).isEmpty());
    fixture.settle();
    EXPECT_EQ(captionColour(*document, QStringLiteral("tbUploadChanges")), QColor(Qt::red));
}

// A partner's applied batch reaches the open window through its session's recordsChanged, as
// an edit's changes do, before the run ends.
TEST(ProjectWindowSync, APartnersAppliedBatchReachesTheWindowsSession)
{
    SignedIn user;
    SignedIn partner;
    ASSERT_FALSE(user.member.isEmpty());
    ASSERT_FALSE(partner.member.isEmpty());
    DocumentFixture fixture([&user](UserDefaults &defaults) { user.prepare(defaults); });
    const QString path = fixture.completedProjectFile(ProjectKind{1, 1}, QStringLiteral("Duet"));
    Document *document = publishedInWindow(fixture, path);
    ASSERT_NE(document, nullptr);
    ASSERT_NO_FATAL_FAILURE(partnerPushesAThing(fixture, user, partner, *document));

    // The owner's window downloads it; its session tells the views what the batch wrote.
    std::vector<RecordChanges> told;
    ProjectSession *session = document->session();
    QObject::connect(session, &ProjectSession::recordsChanged, session,
                     [&told](const RecordChanges &changes) { told.push_back(changes); });
    toolbarItem(*document, QStringLiteral("tbDownloadChanges"))->trigger();
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, kRunBudget));
    EXPECT_TRUE(fixture.messages.last().startsWith("Download Changes: Updates have been successfully"))
        << qPrintable(fixture.messages.last());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().source(), RecordChanges::Source::Sync);
    const RecordChangeRow *thing = told.back().find(Thing::kTableNumber, QStringLiteral("partner-thing"));
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->change, RecordChange::Inserted);
    ASSERT_TRUE(spinUntil([&] { return fixture.settle() && document->hasProject()
                                       && document->mainWindowController()->isEnabled(); },
                          kRunBudget));
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT Title FROM tblThing WHERE ThingUUID='partner-thing'")),
              "Map");
}

// A partner's client that logs what no copy's own log holds: the movie's kind and project type,
// and its board's sides far beyond the resize panel's limits. The owner's window downloads it
// from its toolbar and, opened again, still shows the movie's beat sheet and its board at the
// sides it had; the batch's sound record arrives. (A kind of project of its own: the stand-in
// knows each story once.)
TEST(ProjectWindowSync, APartnersBatchOutsideWhatALogHoldsLeavesTheWindowAsItWas)
{
    SignedIn user;
    SignedIn partner;
    ASSERT_FALSE(user.member.isEmpty());
    ASSERT_FALSE(partner.member.isEmpty());
    DocumentFixture fixture([&user](UserDefaults &defaults) { user.prepare(defaults); });
    const QString path = fixture.completedProjectFile(ProjectKind{1, 2}, QStringLiteral("Movie"));
    Document *document = publishedInWindow(fixture, path);
    ASSERT_NE(document, nullptr);
    const QString beatSheet = document->currentBeatSheetUUID();
    ASSERT_FALSE(beatSheet.isEmpty()) << "a movie shows its beat sheet";
    ASSERT_TRUE(document->boards() && document->boards()->currentBoard());
    const QString board = document->boards()->currentBoard()->uuid();
    const QString sides = fileValue(
        path, QStringLiteral("SELECT BoardWidth || 'x' || BoardHeight FROM tblBoard WHERE "
                             "BoardUUID='%1'").arg(board));
    const QString partnerPath = fixture.home.path(QStringLiteral("partner.qmkiv"));
    ASSERT_NO_FATAL_FAILURE(partnerTakes(fixture, user, partner, *document, partnerPath));
    {
        std::unique_ptr<ProjectFile> copy = ProjectFile::open(partnerPath);
        ASSERT_TRUE(copy);
        Database &file = copy->database();
        const QString story = copy->story().storyUUID();
        ASSERT_TRUE(file.run(QStringLiteral("UPDATE tblStory SET StoryFileType=2, ProjectType=-1 "
                                            "WHERE StoryUUID=?"), {story}));
        ASSERT_TRUE(file.run(QStringLiteral("UPDATE tblBoard SET BoardWidth=2000000000, "
                                            "BoardHeight=-50 WHERE BoardUUID=?"), {board}));
        ASSERT_TRUE(file.run(
            QStringLiteral("INSERT INTO tblThing (ThingUUID, StoryUUID, Title) VALUES "
                           "('partner-thing', ?, 'Map')"), {story}));
        const struct {
            const char *type, *table, *uuid, *column;
        } rows[] = {{"U", "tblStory", nullptr, "StoryFileType"},
                    {"U", "tblStory", nullptr, "ProjectType"},
                    {"U", "tblBoard", nullptr, "BoardWidth"},
                    {"U", "tblBoard", nullptr, "BoardHeight"},
                    {"I", "tblThing", "partner-thing", nullptr}};
        for (const auto &row : rows) {
            const QString table = QLatin1String(row.table);
            const QString uuid = row.uuid ? QLatin1String(row.uuid)
                                 : table == QLatin1String("tblStory") ? story
                                                                      : board;
            ASSERT_NE(DataChangeLog::logChange(file, QLatin1String(row.type), table, uuid,
                                               row.column ? QLatin1String(row.column) : QString(),
                                               QString()),
                      DataChangeLog::LogResult::Failed);
        }
        const SyncAccount account{partner.member, partner.username, "Pat", "Lee"};
        const SyncSettings settings{Standin::blobHost(), QStringLiteral("support@example.invalid"),
                                    reportedVersion(*partner.client)};
        ProjectSync push(*copy, *partner.client, account, settings);
        std::optional<SyncOutcome> pushed;
        QObject::connect(&push, &ProjectSync::finished, &push,
                         [&pushed](const SyncOutcome &o) { pushed = o; });
        push.publish();
        ASSERT_TRUE(spinUntil([&] { return pushed.has_value(); }, kRunBudget));
        ASSERT_TRUE(pushed->ok) << qPrintable(pushed->message);
    }
    const ProjectSession *before = document->session();
    toolbarItem(*document, QStringLiteral("tbDownloadChanges"))->trigger();
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, kRunBudget));
    EXPECT_TRUE(fixture.messages.last().startsWith("Download Changes: Updates have been successfully"))
        << qPrintable(fixture.messages.last());
    // The run ends by opening the project again.
    ASSERT_TRUE(spinUntil([&] { return document->hasProject() && document->session() != before
                                       && fixture.settle()
                                       && document->mainWindowController()->isEnabled(); },
                          kRunBudget));
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT Title FROM tblThing WHERE ThingUUID='partner-thing'")),
              "Map");
    EXPECT_EQ(document->currentStory()->storyFileType(), 1);
    EXPECT_EQ(document->currentBeatSheetUUID(), beatSheet) << "the movie's beats are shown";
    ASSERT_TRUE(document->boards() && document->boards()->currentBoard());
    EXPECT_EQ(document->boards()->currentBoard()->uuid(), board);
    EXPECT_EQ(QStringLiteral("%1x%2").arg(document->boards()->currentBoard()->boardWidth())
                  .arg(document->boards()->currentBoard()->boardHeight()),
              sides)
        << "the board opens at its sides";
}

// At every step of a push and of the fetch that follows it, no window of the project takes an
// edit: the project window's commands and Undo, a full view's typing, an episode window's
// commands and Find & Replace are refused, each window saying why or refusing input, and a
// Replace All answered during the apply says so in words. Nothing is written to the file but
// what the run applies, and every window takes edits again once the run ends.
TEST(ProjectWindowSync, NoWindowOfTheProjectTakesAnEditDuringARun)
{
    SignedIn user;
    SignedIn partner;
    ASSERT_FALSE(user.member.isEmpty());
    ASSERT_FALSE(partner.member.isEmpty());
    DocumentFixture fixture([&user](UserDefaults &defaults) { user.prepare(defaults); });
    const QString path =
        fixture.completedProjectFile(ProjectKind{2, 2}, QStringLiteral("Quartet"));
    ASSERT_TRUE(executeOnFile(
        path, "INSERT INTO tblStory (StoryUUID, StoryGroupUUID, Title, StoryFileType, "
              "ProjectType, WritingStyle, StoryNumber) VALUES ('S-2', (SELECT StoryGroupUUID "
              "FROM tblStoryGroup LIMIT 1), 'Episode Two', 2, 2, 1, 2);"
              "INSERT INTO tblCharacter (CharacterUUID, CharacterName, Gender) VALUES ('C1', "
              "'Ann', 'amber');"));
    Document *document = publishedInWindow(fixture, path);
    ASSERT_NE(document, nullptr);
    ASSERT_NO_FATAL_FAILURE(partnerPushesAThing(fixture, user, partner, *document));

    // Every kind of window of the project is open: a full view, an episode window and Find &
    // Replace with its hits listed and its Replace All question up.
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character, "C1"));
    FullViewWindow *full = document->sections().fullViews->window(FullViewKind::Character);
    ASSERT_NE(full, nullptr);
    QLineEdit *gender = full->findChild<QLineEdit *>(QStringLiteral("txtGender"));
    ASSERT_NE(gender, nullptr);
    Document *episode = document->episodes().open(QStringLiteral("S-2"));
    ASSERT_NE(episode, nullptr);
    fixture.settle();
    fixture.controller().setKeyDocument(document);
    fixture.app().menus().perform(MenuItem::mnuEProjectFindReplace);
    ASSERT_FALSE(document->searchWindows().windows().empty());
    SearchWindow *search = document->searchWindows().windows().back();
    search->selectAll();
    search->findChild<QLineEdit *>(QStringLiteral("txtCriteria"))->setText("amber");
    search->find();
    search->findChild<QLineEdit *>(QStringLiteral("txtReplaceWith"))->setText("Topaz");
    ASSERT_GT(search->hitCount(), 0);

    ASSERT_FALSE(addThing(*document).isEmpty()); // something to push
    MenuRegistry &menus = fixture.app().menus();
    const QString things = QStringLiteral("SELECT COUNT(*) FROM tblThing");
    const QString genderSql = QStringLiteral("SELECT Gender FROM tblCharacter WHERE CharacterUUID='C1'");
    const QString thingsBefore = fileValue(path, things);
    const QString refusal = QStringLiteral(
        "Changes are being exchanged with your writing partners. You can edit the project again "
        "as soon as they are done.");

    // At each step shown in the project window's status line, once the event loop turns, each
    // window is tried as the writer would.
    QStringList steps;
    QStringList accepted; // "step: window" for every window that took input
    QString replaceAllAnswer;
    QStatusBar *status = document->mainWindowController()->statusBar();
    const auto tryEveryWindow = [&](const QString &step) {
        DocumentController &controller = fixture.controller();
        controller.setKeyDocument(document);
        if (menus.validateItem(MenuItem::mnuEUndo) || menus.validateItem(MenuItem::mnuSTAddThing))
            accepted << step + ": project window";
        menus.perform(MenuItem::mnuSTAddThing);
        menus.perform(MenuItem::mnuEUndo);
        if (full->isEnabled() || document->mainWindowController()->isEnabled())
            accepted << step + ": project window or full view enabled";
        QTest::keyClicks(gender, QStringLiteral("x"));
        if (gender->text() != QLatin1String("amber"))
            accepted << step + ": full view";
        controller.setKeyDocument(episode);
        if (episode->mainWindowController()->isEnabled()
            || menus.validateItem(MenuItem::mnuSTAddThing))
            accepted << step + ": episode window";
        menus.perform(MenuItem::mnuSTAddThing);
        if (search->isEnabled())
            accepted << step + ": Find & Replace";
        QTest::mouseClick(search->findChild<QPushButton *>(QStringLiteral("cmdReplaceAll")),
                          Qt::LeftButton);
        if (episode->mainWindowController()->statusBar()->currentMessage() != refusal)
            accepted << step + ": episode window says nothing";
        // A Replace All answered while the update is applied (its question asked and answered
        // at once, as if it had stood open since before the run).
        if (step.startsWith(QLatin1String("Processing")) && replaceAllAnswer.isEmpty()) {
            search->replaceAll();
            if (AlertViewController *question = search->alert())
                question->alertPanelButtonClicked(1);
            replaceAllAnswer = search->alert() ? search->alert()->message() : QStringLiteral("-");
            if (search->alert())
                search->alert()->alertPanelButtonClicked(1);
        }
        controller.setKeyDocument(document);
    };
    QObject::connect(status, &QStatusBar::messageChanged, status, [&](const QString &text) {
        if (text.isEmpty() || text == refusal)
            return;
        steps << text;
        QMetaObject::invokeMethod(status, [&, text] { tryEveryWindow(text); },
                                  Qt::QueuedConnection);
    });
    fixture.messages.clear();
    toolbarItem(*document, QStringLiteral("tbUploadChanges"))->trigger();
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, kRunBudget));
    EXPECT_TRUE(fixture.messages.last().startsWith("Download Changes: Updates have been successfully"))
        << qPrintable(fixture.messages.join(" / "));
    EXPECT_TRUE(steps.filter("Uploading").size() > 0 && steps.filter("Processing").size() > 0)
        << qPrintable(steps.join(" / "));
    EXPECT_TRUE(accepted.isEmpty()) << qPrintable(accepted.join(" / "));
    EXPECT_EQ(replaceAllAnswer, refusal);
    // What the run applied is there, and nothing the windows were offered.
    EXPECT_EQ(fileValue(path, things).toInt(), thingsBefore.toInt() + 1); // the partner's
    EXPECT_EQ(fileValue(path, genderSql), "amber");

    // The project opens again and takes edits; no window is left refusing.
    ASSERT_TRUE(spinUntil([&] { return fixture.settle() && document->hasProject()
                                       && document->mainWindowController()->isEnabled(); },
                          kRunBudget));
    EXPECT_FALSE(document->session()->editsRefused());
    EXPECT_EQ(document->mainWindowController()->statusBar()->currentMessage(), QString());
    EXPECT_FALSE(addThing(*document).isEmpty());
}

namespace {

// A story-world family as its windows edit it: the Story menu's add item (or the first entry of
// its type submenu), the full view that shows it, and its table.
struct WindowFamily {
    MenuItem add;
    bool addIsTypeMenu;
    FullViewKind kind;
    const char *table;
    const char *key;
};

constexpr WindowFamily kWindowFamilies[] = {
    {MenuItem::mnuSTAddThing, false, FullViewKind::Thing, "tblThing", "ThingUUID"},
    {MenuItem::mnuSLAddLocation, false, FullViewKind::SceneLocation, "tblSceneLocation",
     "SceneLocationUUID"},
    {MenuItem::mnuSCharacters, true, FullViewKind::Character, "tblCharacter", "CharacterUUID"},
    {MenuItem::mnuSSAddSetup, false, FullViewKind::Setup, "tblSetup", "SetupUUID"},
    {MenuItem::mnuSPAddPayoff, false, FullViewKind::Payoff, "tblPayoff", "PayoffUUID"},
};

// The view settings a window writes as it goes, without logging them: the object, tab,
// section and frame last shown, the full views showing and the visited objects, which each
// copy keeps for itself.
bool isViewSetting(const QString &key)
{
    return key.startsWith(QLatin1String("'QMKLast")) || key.startsWith(QLatin1String("'QMKFullView"))
           || key == QLatin1String("'QMKFullObjectViewStack'")
           || key.startsWith(QLatin1String("'QMKDetailView"));
}

// Every cell of a project file, "table|key|column" to its value as SQL text (bytes in hex), but
// the change log, the columns each copy keeps for itself and the view settings' values.
using Cells = std::map<QString, QString>;
Cells cellsOf(const QString &path)
{
    Cells cells;
    Database database;
    if (!database.open(path))
        return cells;
    for (const TableInfo *table : StoryDatabaseTables::tableSet().creationOrder()) {
        if (table->name() == QLatin1String("tblDataChangeLog"))
            continue;
        QStringList quoted;
        for (const QString &column : table->columnList())
            quoted << QStringLiteral("quote(%1)").arg(column);
        Statement rows(database, QStringLiteral("SELECT %1, %2 FROM %3")
                                     .arg(table->keyColumn(), quoted.join(QLatin1Char(',')),
                                          table->name()));
        while (rows.stepRow()) {
            const QString key = table->name() + QLatin1Char('|') + rows.columnText(0)
                                + QLatin1Char('|');
            for (int column = 0; column < table->columnCount(); ++column) {
                const QString &name = table->columnList()[column];
                if (!SyncTest::isOwnStoryColumn(table->name(), name))
                    cells[key + name] = rows.columnText(column + 1);
            }
            if (table->name() == QLatin1String("tblSetting")
                && isViewSetting(cells[key + QStringLiteral("SettingKey")]))
                cells.erase(key + QStringLiteral("SettingValue"));
        }
    }
    return cells;
}

// The cells two states of a file differ in, a row added or gone counting with all its cells.
std::set<QString> changedCells(const Cells &before, const Cells &after)
{
    std::set<QString> changed;
    for (const auto &[cell, value] : after) {
        const auto was = before.find(cell);
        if (was == before.end() || was->second != value)
            changed.insert(cell);
    }
    for (const auto &[cell, value] : before) {
        if (!after.contains(cell))
            changed.insert(cell);
    }
    return changed;
}

// One copy of the project open in its own project window, edited as its writer does: the
// Story menu's add items, typing in a full view, its delete, a picture file dropped on it, and
// Edit > Undo and Redo; with the cells each step changed.
struct WindowWriting {
    DocumentFixture &fixture;
    Document *document = nullptr;
    SignedIn &account;
    QString path;
    QString name;
    std::set<QString> touched;
    int counter = 0;
    QTemporaryDir pictures;

    QStringList live(const WindowFamily &family) const
    {
        const QString list = fileValue(
            path, QStringLiteral("SELECT group_concat(%1) FROM (SELECT %1 FROM %2 WHERE "
                                 "DeletedFlag=0 ORDER BY %1)")
                      .arg(QLatin1String(family.key), QLatin1String(family.table)));
        return list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
    }
    // The full view of the family on the record, its window brought up as a double click does.
    FullViewWindow *show(const WindowFamily &family, const QString &uuid)
    {
        if (!document->sections().fullViews->open(family.kind, uuid))
            return nullptr;
        FullViewWindow *window = document->sections().fullViews->window(family.kind);
        if (window && window->objectView()->shownUUID() != uuid)
            return nullptr;
        return window;
    }
    static void typeInto(QWidget *field, const QString &text)
    {
        field->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
            plain->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // The name field (0) or the first field below it (1) of the window's view.
    static QWidget *field(FullViewWindow &window, int which)
    {
        if (FullViewFrame *frame = window.objectView()->fullView())
            return which == 0 ? static_cast<QWidget *>(frame->nameField()) : frame->field(1);
        auto *setup = window.findChild<SetupPayoffView *>();
        if (!setup)
            return nullptr;
        return which == 0 ? static_cast<QWidget *>(setup->mainTitle()) : setup->mainDescription();
    }
    // The writer leaves the field: the edit is stored.
    static void endEditing(FullViewWindow &window)
    {
        if (FullViewFrame *frame = window.objectView()->fullView())
            frame->endEditing();
        else if (auto *setup = window.findChild<SetupPayoffView *>())
            setup->endEditing();
        QCoreApplication::processEvents();
    }
    // An image file of bytes of its own, dropped on the view's picture as the file manager
    // drops it.
    bool dropPicture(FullViewWindow &window, const QString &text)
    {
        FullViewFrame *frame = window.objectView()->fullView();
        if (!frame || !frame->picture())
            return false;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(uint(qHash(text))));
        const QString file = pictures.filePath(text + QStringLiteral(".png"));
        if (!image.save(file, "PNG"))
            return false;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QWidget *target = frame->picture();
        const QPoint point = target->rect().center();
        QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(QPointF(point), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        QCoreApplication::processEvents();
        return true;
    }

    // One random step in a random family: add, rename, change the field below, delete, drop a
    // picture, undo or redo; the cells it changed go to touched.
    void randomStep(std::mt19937 &random)
    {
        if (!document->hasProject() || document->session()->editsRefused())
            return;
        if (!document->sections().fullViews) {
            ADD_FAILURE() << qPrintable(name) << ": a step in a window not laid out";
            return;
        }
        const WindowFamily &family = kWindowFamilies[random() % std::size(kWindowFamilies)];
        const QStringList live = this->live(family);
        const int kind = int(random() % 7);
        const QString text = QStringLiteral("%1 %2").arg(name).arg(++counter);
        fixture.controller().setKeyDocument(document);
        MenuRegistry &menus = fixture.app().menus();
        const Cells before = cellsOf(path);
        if (kind == 5 || kind == 6) {
            const MenuItem item = kind == 5 ? MenuItem::mnuEUndo : MenuItem::mnuERedo;
            if (menus.validateItem(item))
                menus.perform(item);
        } else if (kind == 0 || live.isEmpty()) {
            if (family.addIsTypeMenu) {
                QMenu *types = menus.submenu(family.add);
                if (types && !types->actions().isEmpty())
                    types->actions().first()->trigger();
            } else {
                menus.perform(family.add);
            }
            // The new record's view shows it: its name typed at once.
            if (FullViewWindow *window = document->sections().fullViews->window(family.kind)) {
                if (QWidget *name = field(*window, 0)) {
                    typeInto(name, text);
                    endEditing(*window);
                }
            }
        } else if (FullViewWindow *window =
                       show(family, live[qsizetype(random() % live.size())])) {
            if (kind == 3) {
                window->objectView()->deleteCurrentObject();
            } else if (kind == 4) {
                dropPicture(*window, text);
            } else if (QWidget *shown = field(*window, kind - 1)) {
                typeInto(shown, text);
                endEditing(*window);
            }
        }
        fixture.settle();
        const std::set<QString> changed = changedCells(before, cellsOf(path));
        touched.insert(changed.begin(), changed.end());
    }
    // Publish or Download Changes from the window's toolbar as this copy's writer; the run's
    // messages, once the window takes edits again: after a run that applied partners' changes,
    // once the project is open again and its window laid out.
    QString run(const QString &item, const std::function<void(const QString &)> &atEachStep)
    {
        account.prepare(fixture.app().userDefaults());
        fixture.controller().setKeyDocument(document);
        fixture.messages.clear();
        QStatusBar *status = document->mainWindowController()->statusBar();
        QMetaObject::Connection steps;
        if (atEachStep)
            steps = QObject::connect(status, &QStatusBar::messageChanged, status, atEachStep);
        QAction *action = toolbarItem(*document, item);
        if (!action)
            return QStringLiteral("no item ") + item;
        if (!action->isEnabled())
            return item + QStringLiteral(" takes no click");
        const ProjectSession *before = document->session();
        action->trigger();
        // The run's own alerts; a notice the other copy's steps raise meanwhile (a rename's
        // hint, say) is not the run's.
        const auto said = [this] {
            QStringList runs;
            for (const QString &message : fixture.messages) {
                for (const char *title : {"Publish Project: ", "Push Changes: ",
                                          "Download Changes: ", "App Update: "}) {
                    if (message.startsWith(QLatin1String(title)))
                        runs << message;
                }
            }
            return runs.join(QStringLiteral(" / "));
        };
        const bool answered = spinUntil([&] {
            // The application's own notices (new how-to videos, say) are closed.
            if (AlertViewController *notice = shownAlert())
                clickAlertButton(notice, 1);
            return !said().isEmpty();
        }, kRunBudget);
        QObject::disconnect(steps);
        if (!answered)
            return item + QStringLiteral(" was not answered within the budget");
        // Such a run ends by opening the project again, on a later turn of the event loop.
        const bool reopens = said().contains(QLatin1String("successfully downloaded"));
        if (!spinUntil([&] { return (!reopens || document->session() != before)
                                    && fixture.settle() && document->hasProject()
                                    && document->mainWindowController()->isEnabled(); },
                       kRunBudget))
            return said() + QStringLiteral(" / the window did not take edits again");
        document->windowBecameKey();
        // The badge checks of the window opened again are answered before the next command.
        spinUntil([] { return false; }, 500);
        return said();
    }
};

// The cells both copies share: without deleted rows only one copy holds (a record added and
// taken back before any batch carried it).
Cells sharedCells(const Cells &mine, const Cells &theirs)
{
    Cells shared;
    for (const auto &[cell, value] : mine) {
        const QString row = cell.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|');
        const auto deleted = mine.find(row + QStringLiteral("DeletedFlag"));
        if (deleted != mine.end() && deleted->second == QLatin1String("1")
            && !theirs.contains(row + QStringLiteral("DeletedFlag")))
            continue;
        shared[cell] = value;
    }
    return shared;
}

// Whether a run's message tells of an exchange that went through or of nothing to exchange.
bool ended(const QString &said)
{
    return said.contains(QLatin1String("success"))
           || said.endsWith(QLatin1String("No changes to download."));
}

QString cellDifference(const Cells &a, const Cells &b)
{
    QStringList lines;
    for (const QString &cell : changedCells(a, b)) {
        const QString key = cell.section(QLatin1Char('|'), 0, 1) + QStringLiteral("|SettingKey");
        lines << cell + QLatin1Char(' ') + (a.contains(key) ? a.at(key) : QString())
                     + QStringLiteral(": ") + (a.contains(cell) ? a.at(cell) : "<none>")
                     + QStringLiteral(" / ") + (b.contains(cell) ? b.at(cell) : "<none>");
        if (lines.size() > 40)
            break;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Two copies open in their project windows, edited at once through the windows' own commands
// (the Story menu's adds, typing in full views, deletes, pictures dropped as files, Edit > Undo
// and Redo), each copy editing while the other's publish or download is in flight, synchronised
// from the toolbar in random order through a service that now and then loses answers, cuts
// update files short or is stopped: in the end every table holds the same rows in both, but for
// the columns each copy keeps for itself, and every value only one copy wrote is there.
// QM_SYNC_SEED picks the seed.
TEST(ProjectWindowSync, TwoCopiesEditedAtOnceEndEqualWithNothingLost)
{
    const unsigned seed = qEnvironmentVariableIsSet("QM_SYNC_SEED")
                              ? qEnvironmentVariable("QM_SYNC_SEED").toUInt()
                              : 7;
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    TempFolder data;
    OwnStandin standin(data.path(QStringLiteral("standin")),
                       {QStringLiteral("--latest-version"), reportedVersion(*Standin::client())});
    standin.start();
    SignedIn owner(standin.client(), standin.address());
    SignedIn partner(standin.client(), standin.address());
    ASSERT_FALSE(owner.member.isEmpty());
    ASSERT_FALSE(partner.member.isEmpty());
    DocumentFixture fixture([&owner](UserDefaults &defaults) { owner.prepare(defaults); });
    fixture.controller().setQuestionPresenter(
        [](const QString &, const QString &, QWidget *,
           const DocumentController::Answered &answered) { answered(2); }); // Yes
    const QString ownerPath = fixture.completedProjectFile(ProjectKind{1, 1}, QStringLiteral("Owner"));
    Document *a = publishedInWindow(fixture, ownerPath);
    ASSERT_NE(a, nullptr);
    const QString partnerPath = fixture.home.path(QStringLiteral("Partner.qmkiv"));
    ASSERT_NO_FATAL_FAILURE(partnerTakes(fixture, owner, partner, *a, partnerPath));
    partner.prepare(fixture.app().userDefaults());
    Document *b = fixture.open(partnerPath);
    ASSERT_NE(b, nullptr);
    b->windowBecameKey();
    WindowWriting writers[] = {{fixture, a, owner, ownerPath, QStringLiteral("a"), {}, 0, {}},
                               {fixture, b, partner, partnerPath, QStringLiteral("b"), {}, 0, {}}};
    // No window's edit writes a column set when its record was made (the save would say so),
    // and no copy refuses a record the other's own log holds.
    LogCapture log;

    const QStringList faults{QStringLiteral("--lose-update-answers"),
                             QStringLiteral("--truncate-update-files")};
    bool faulty = false;
    for (int round = 0; round < 12; ++round) {
        for (WindowWriting &writer : writers) {
            const int steps = 1 + int(random() % 3);
            for (int k = 0; k < steps; ++k)
                ASSERT_NO_FATAL_FAILURE(writer.randomStep(random));
        }
        // Now and then the service misbehaves for a round, then comes back whole.
        if (faulty || random() % 5 == 0) {
            faulty = !faulty;
            standin.start(faulty ? QStringList{faults[qsizetype(random() % faults.size())]}
                                 : QStringList{});
        }
        const int syncs = 1 + int(random() % 2);
        for (int k = 0; k < syncs; ++k) {
            const int running = int(random() % 2);
            WindowWriting &other = writers[1 - running];
            // The other copy edits at some steps of this copy's run.
            const auto atEachStep = [&other, &random](const QString &text) {
                if (text.isEmpty() || random() % 2 != 0)
                    return;
                QMetaObject::invokeMethod(
                    other.document, [&other, &random] { other.randomStep(random); },
                    Qt::QueuedConnection);
            };
            const QString said = writers[running].run(
                random() % 2 ? QStringLiteral("tbUploadChanges")
                             : QStringLiteral("tbDownloadChanges"),
                atEachStep);
            ASSERT_TRUE(faulty || ended(said))
                << round << ": " << qPrintable(said);
        }
    }
    if (faulty)
        standin.start();
    // What each copy holds of the cells only it changed, before the last exchanges.
    std::map<QString, std::pair<int, QString>> expected;
    for (int mine = 0; mine < 2; ++mine) {
        const Cells now = cellsOf(writers[mine].path);
        for (const QString &cell : writers[mine].touched) {
            if (!writers[1 - mine].touched.contains(cell))
                expected[cell] = {mine, now.contains(cell) ? now.at(cell) : QString()};
        }
    }
    for (WindowWriting *writer : {&writers[0], &writers[1], &writers[0]}) {
        const QString said = writer->run(QStringLiteral("tbUploadChanges"), {});
        ASSERT_TRUE(ended(said)) << qPrintable(said);
    }
    EXPECT_EQ(fileValue(ownerPath, QStringLiteral("SELECT COUNT(*) FROM tblDataChangeLog")), "0");
    EXPECT_EQ(fileValue(partnerPath, QStringLiteral("SELECT COUNT(*) FROM tblDataChangeLog")), "0");
    const Cells ofA = cellsOf(ownerPath);
    const Cells ofB = cellsOf(partnerPath);
    const Cells sharedA = sharedCells(ofA, ofB);
    const Cells sharedB = sharedCells(ofB, ofA);
    EXPECT_TRUE(sharedA == sharedB) << qPrintable(cellDifference(sharedA, sharedB));
    const Cells *finals[] = {&ofA, &ofB};
    int checked = 0;
    for (const auto &[cell, written] : expected) {
        const auto &[mine, value] = written;
        const Cells &theirs = *finals[1 - mine];
        const QString row = cell.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|');
        if (!theirs.contains(row + QStringLiteral("DeletedFlag"))) {
            // Only a record added and taken back before any batch carried it stays at home.
            const Cells &home = *finals[mine];
            EXPECT_TRUE(!home.contains(row + QStringLiteral("DeletedFlag"))
                        || home.at(row + QStringLiteral("DeletedFlag")) == QLatin1String("1"))
                << qPrintable(cell);
            continue;
        }
        ++checked;
        for (const Cells *copy : finals)
            EXPECT_EQ((copy->contains(cell) ? copy->at(cell) : QString()).toStdString(),
                      value.toStdString())
                << qPrintable(cell);
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(log.lines().filter(QStringLiteral("is set when the record is made")).isEmpty())
        << qPrintable(log.lines().filter(QStringLiteral("is set when the record is made")).join('\n'));
    EXPECT_TRUE(log.lines().filter(QStringLiteral("was refused")).isEmpty())
        << qPrintable(log.lines().filter(QStringLiteral("was refused")).join('\n'));
}

// A run that applied partners' changes ends by opening the project again, which drops the
// window's sync commands at once and attaches new ones only when the window is laid out. Until
// then the toolbar's items take no click (one would have done nothing and told nothing); once
// laid out they answer again. (A kind of project of its own: the stand-in these tests share
// knows each story once, and copies of one kind share their story.)
TEST(ProjectWindowSync, TheSyncItemsTakeNoClickUntilTheReopenedWindowIsLaidOut)
{
    PublishedWindow window(ProjectKind{1, 4}, QStringLiteral("Reopen"));
    ASSERT_NE(window.document, nullptr) << (window.user.member.isEmpty() ? "no account" : "not published");
    DocumentFixture &fixture = window.fixture;
    const QString &path = window.path;
    Document *document = window.document;
    const QPointer<QAction> upload = toolbarItem(*document, QStringLiteral("tbUploadChanges"));
    const QPointer<QAction> download = toolbarItem(*document, QStringLiteral("tbDownloadChanges"));
    ASSERT_TRUE(upload && download);
    ASSERT_TRUE(upload->isEnabled() && download->isEnabled());

    // What the end of such a run does (DocumentSync's reopen), up to the layout it waits for.
    document->cleanHouseForThisProject();
    ASSERT_TRUE(document->setThisFileName(path));
    ASSERT_TRUE(download && toolbarItem(*document, QStringLiteral("tbDownloadChanges")) == download)
        << "the window is laid out later, on its own turn";
    EXPECT_FALSE(upload->isEnabled());
    EXPECT_FALSE(download->isEnabled());
    download->trigger();
    upload->trigger();
    ASSERT_TRUE(spinUntil([&] { return fixture.settle() && document->hasProject()
                                       && document->mainWindowController()->isEnabled(); },
                          kRunBudget));
    QAction *laidOut = toolbarItem(*document, QStringLiteral("tbDownloadChanges"));
    ASSERT_NE(laidOut, nullptr);
    EXPECT_TRUE(laidOut->isEnabled());
    EXPECT_TRUE(toolbarItem(*document, QStringLiteral("tbUploadChanges"))->isEnabled());
    laidOut->trigger();
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, 30000));
    EXPECT_EQ(fixture.messages.last(), "Download Changes: No changes to download.");
}
