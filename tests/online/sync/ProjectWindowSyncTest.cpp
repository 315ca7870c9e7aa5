// Publishing and taking changes from the project window's toolbar, against a stand-in that
// reports this build's version, so that the version gate lets the runs through.
#include "DocumentFixture.h"
#include "Standin.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/ProgressViewController.h"
#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/Story.h"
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
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QPointer>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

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
    std::unique_ptr<ServiceClient> client = Standin::client();
    QString username = Standin::uniqueUsername("Window");
    QString member;

    SignedIn()
    {
        member = Standin::call(*client, ServiceOperation::addAccount,
                               {{"QMKUsername", username},
                                {"QMKPassword", "p"},
                                {"QMK4UserFirstName", "Pat"},
                                {"QMK4UserLastName", "Lee"},
                                {"QMK4UserEmail", "p@example.invalid"},
                                {"QMKSecretHint", "h"},
                                {"QMKSecretHintResponse", "r"}})
                     .field(1);
    }
    void prepare(UserDefaults &defaults) const
    {
        defaults.setObject(Standin::address(), UserDefaults::QMKAccountServiceAddress);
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
    if (!spinUntil([&] { return !fixture.messages.isEmpty(); }, 60000)
        || !fixture.messages.endsWith(QStringLiteral("Publish Project: Publish completed successfully."))
        || !spinUntil([&] { return document->hasProject() && document->session() != firstSession
                                   && fixture.settle()
                                   && document->mainWindowController()->isEnabled(); },
                      kWaitMilliseconds)) {
        ADD_FAILURE() << "the first publish: " << qPrintable(fixture.messages.join(" / "));
        return nullptr;
    }
    document->windowBecameKey();
    fixture.messages.clear();
    return document;
}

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

// The owner invites the partner, who accepts; the owner's next publish shares the project.
// The partner takes the project, adds the thing "partner-thing" and pushes it.
void partnerPushesAThing(DocumentFixture &fixture, const SignedIn &user, const SignedIn &partner,
                         Document &owner)
{
    Document *document = &owner;
    const QString story = document->currentStory()->storyUUID();
    const ServiceReply invited = Standin::call(*user.client, ServiceOperation::inviteWritingPartner,
                                               {{"QMK4MemberUUID", user.member},
                                                {"QMKStoryUUID", story},
                                                {"QMKUsername", partner.username}});
    ASSERT_TRUE(invited.isSuccess());
    ASSERT_TRUE(SharingRules::addInvitedPartner(*document->currentStory(), invited, partner.username));
    const auto invitations = Standin::call(*partner.client, ServiceOperation::getUnacceptedInvitations,
                                           {{"QMK4MemberUUID", partner.member},
                                            {"QMKUsername", ""},
                                            {"QMKPassword", ""}})
                                 .records(6);
    ASSERT_EQ(invitations.size(), 1u);
    ASSERT_TRUE(Standin::call(*partner.client, ServiceOperation::acceptInvitation,
                              {{"QMK4WritingPartnerID", invitations[0][0]},
                               {"QMK4MemberUUID", partner.member},
                               {"QMKStoryUUID", story}})
                    .isSuccess());
    toolbarItem(*document, QStringLiteral("tbUploadChanges"))->trigger();
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, 60000));
    ASSERT_TRUE(spinUntil([&] { return fixture.settle() && document->hasProject()
                                       && document->mainWindowController()->isEnabled(); },
                          kWaitMilliseconds));
    document->windowBecameKey();
    fixture.messages.clear();

    // The partner takes the project, adds a thing and pushes it.
    const QString version =
        Standin::call(*partner.client, ServiceOperation::getCurrentAppVersion,
                      {{"QMK4Product", "QUILLMARK4"}, {"QMKPlatform", "2"}})
            .field(1);
    const SyncAccount partnerAccount{partner.member, partner.username, "Pat", "Lee"};
    const SyncSettings settings{Standin::blobHost(), QStringLiteral("support@example.invalid"),
                                version};
    const QString partnerPath = fixture.home.path(QStringLiteral("partner.qmkiv"));
    {
        ProjectDownload download(*partner.client, partnerAccount, settings);
        std::optional<SyncOutcome> taken;
        QObject::connect(&download, &ProjectDownload::finished, &download,
                         [&taken](const SyncOutcome &o) { taken = o; });
        download.download(story, partnerPath, {});
        ASSERT_TRUE(spinUntil([&] { return taken.has_value(); }, 60000));
        ASSERT_TRUE(taken->ok) << qPrintable(taken->message);
    }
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
        ASSERT_TRUE(spinUntil([&] { return pushed.has_value(); }, 60000));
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
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, 60000));
    EXPECT_TRUE(spinUntil([&] { return !sheet; }));
    EXPECT_EQ(questions, QStringList{"Publish Project: Are you sure you want to publish this project?"});
    EXPECT_EQ(fixture.messages.last(), "Publish Project: Publish completed successfully.");

    // The run ends by opening the project again: the same window shows the published file,
    // takes edits again and offers both sync items.
    ASSERT_TRUE(spinUntil([&] { return document->hasProject() && document->session() != firstSession
                                       && fixture.settle(); },
                          kWaitMilliseconds));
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
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, 60000));
    EXPECT_EQ(questions, QStringList{"Publish Project: Are you sure you want to publish your "
                                     "changes and download all other changes?"});
    EXPECT_EQ(fixture.messages.last(), "Push Changes: Changes pushed successfully.");
    EXPECT_TRUE(spinUntil([&] { return fixture.settle()
                                       && document->mainWindowController()->isEnabled(); },
                          kWaitMilliseconds));
    EXPECT_FALSE(pleaseWait(*document));

    // A run that fails takes the sheet away too, before its alert.
    fixture.app().userDefaults().setObject(QStringLiteral("127.0.0.1:1/devstoreaccount1"),
                                           OnlineSettings::kBlobStoreAddressKey);
    retitle(QStringLiteral("Not Sent"));
    fixture.messages.clear();
    send->trigger();
    sheet = pleaseWait(*document);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, 60000));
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
    SignedIn user;
    ASSERT_FALSE(user.member.isEmpty());
    DocumentFixture fixture([&user](UserDefaults &defaults) { user.prepare(defaults); });
    const QString path = fixture.completedProjectFile(ProjectKind{1, 1}, QStringLiteral("Busy"));
    Document *document = publishedInWindow(fixture, path);
    ASSERT_NE(document, nullptr);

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
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, 60000));
    EXPECT_EQ(fixture.messages.last(), "Push Changes: Changes pushed successfully.");
    ASSERT_TRUE(spinUntil([&] { return fixture.settle()
                                       && document->mainWindowController()->isEnabled(); },
                          kWaitMilliseconds));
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
    SignedIn user;
    ASSERT_FALSE(user.member.isEmpty());
    DocumentFixture fixture([&user](UserDefaults &defaults) { user.prepare(defaults); });
    const QString path = fixture.completedProjectFile(ProjectKind{1, 1}, QStringLiteral("Badges"));
    Document *document = publishedInWindow(fixture, path);
    ASSERT_NE(document, nullptr);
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
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, 60000));
    EXPECT_TRUE(fixture.messages.last().startsWith("Download Changes: Updates have been successfully"))
        << qPrintable(fixture.messages.last());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().source(), RecordChanges::Source::Sync);
    const RecordChangeRow *thing = told.back().find(Thing::kTableNumber, QStringLiteral("partner-thing"));
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->change, RecordChange::Inserted);
    ASSERT_TRUE(spinUntil([&] { return fixture.settle() && document->hasProject()
                                       && document->mainWindowController()->isEnabled(); },
                          kWaitMilliseconds));
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT Title FROM tblThing WHERE ThingUUID='partner-thing'")),
              "Map");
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
    ASSERT_TRUE(spinUntil([&] { return !fixture.messages.isEmpty(); }, 60000));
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
                          kWaitMilliseconds));
    EXPECT_FALSE(document->session()->editsRefused());
    EXPECT_EQ(document->mainWindowController()->statusBar()->currentMessage(), QString());
    EXPECT_FALSE(addThing(*document).isEmpty());
}
