/*
 * These tests drive the owner's writing-partners window and the partner's project list through a
 * service client, pressing alert buttons by number and spinning events until answers arrive.
 * Published makes a project file and publishes it as its owner. Invited builds on it: it registers
 * a second member, invites them and publishes again, after which windows can be opened in the
 * partner's name. Requests end later than the click that starts them, so a test waits for a named
 * alert, a row count or a row kind before it goes on.
 */
#include "Standin.h"
#include "PlatformDrag.h"
#include "TestSupport.h"

#include "app/UserProjectsWindow.h"
#include "app/preferences/UserProjectCards.h"
#include "controls/AlertViewController.h"
#include "controls/CustomView.h"
#include "app/preferences/WritingPartnersWindow.h"
#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "online/sync/ProjectSync.h"
#include "online/sync/SharingRules.h"
#include "projectfile/ProjectFile.h"

#include "records/project/Writer.h"
#include "viewmodels/cardlists/WriterListModel.h"
#include "views/cardlists/WriterListView.h"
#include "views/cards/CharacterViewController.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Only the username varies between accounts, so callers pass a unique one. Field 1 of the reply is
// what the tests later send as the member's UUID.
QString newMember(ServiceClient &client, const QString &username)
{
    return Standin::call(client, ServiceOperation::addAccount,
                         {{"QMKUsername", username},
                          {"QMKPassword", "p"},
                          {"QMK4UserFirstName", "Pat"},
                          {"QMK4UserLastName", "Lee"},
                          {"QMK4UserEmail", "p@example.invalid"},
                          {"QMKSecretHint", "h"},
                          {"QMKSecretHintResponse", "r"}})
        .field(1);
}

// Headings count as rows: an owner's list with one partner gives "Writing Partners" and the
// partner's name, so its size is 2.
QStringList texts(const WriterListView &list)
{
    QStringList out;
    const WriterListModel &model = *list.model();
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.data(model.index(i)).toString();
    return out;
}

// Members are destroyed in reverse order, so the project goes before the client and the folder
// that holds its file. The initializers run in declaration order, and the constructor relies on
// the client and the owner's name being there already.
struct Published {
    TempFolder folder;
    std::unique_ptr<ServiceClient> client = Standin::client();
    QString ownerName = Standin::uniqueUsername("Owner");
    QString owner;
    std::unique_ptr<ProjectFile> project;

    Published()
    {
        owner = newMember(*client, ownerName);
        const QString path = folder.path(QStringLiteral("p.qmkiv"));
        {
            // This scope closes the database before ProjectFile opens the same path below.
            Database database;
            EXPECT_TRUE(database.open(path));
            EXPECT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
            EXPECT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
            // The title is used again further on: the partner's card shows "Windows", and the file
            // name suggested for the download is "Windows.qmkiv".
            EXPECT_TRUE(database.run(QStringLiteral("INSERT INTO tblStory (StoryUUID, Title) "
                                                    "VALUES (?, 'Windows')"),
                                     {QUuid::createUuid().toString(QUuid::WithoutBraces)}));
        }
        project = ProjectFile::open(path);
        publish();
    }
    // The first publish, or a push of what the owner logged since.
    void publish()
    {
        // Copied now, because the project object is already gone when the path is needed to open
        // it again. A Story reference taken before this call does not survive it.
        const QString path = project->path();
        {
            // The sync object refers to the project, so its scope must end before the project is
            // reset.
            ProjectSync sync(*project, *client, SyncAccount{owner, ownerName, "O", "W"},
                             SyncSettings{Standin::blobHost(), "s@x", "4.0.1"});
            std::optional<SyncOutcome> outcome;
            // Connected before the run starts, so that even an answer given at once is caught.
            QObject::connect(&sync, &ProjectSync::finished,
                             [&](const SyncOutcome &o) { outcome = o; });
            sync.publish();
            EXPECT_TRUE(spinUntil([&] { return outcome.has_value(); }, 30000));
            // After a wait that timed out the outcome is still empty, so it is tested before it is
            // read.
            EXPECT_TRUE(outcome && outcome->ok);
        }
        // Without this reset the assignment would open the path a second time while the old object
        // still existed, since the right-hand side is evaluated first.
        project.reset();
        project = ProjectFile::open(path);
    }
};

} // namespace

TEST(SyncWindows, OwnerInvitesAndRemovesAPartner)
{
    Published p;
    ASSERT_TRUE(p.project);
    Story &story = p.project->story();
    const QString partner = Standin::uniqueUsername("partner");
    newMember(*p.client, partner);
    // The last argument makes this the owner's view; the next test passes false for the same
    // account.
    WritingPartnersWindow window(story, *p.client, p.owner, "s@x", true);
    window.show();
    EXPECT_TRUE(texts(*window.list()).isEmpty());   // the owner is never listed

    window.addItem();
    InvitePartnerPanel *panel = window.invitePanel();
    ASSERT_TRUE(panel);
    panel->usernameField()->setText(p.ownerName.toUpper()); // the owner, in another case
    panel->invite();
    // The refusal is expected as soon as invite() returns, with no events spun in between.
    ASSERT_TRUE(panel->currentAlert());
    EXPECT_EQ(panel->currentAlert()->message(),
              "This invitee is already a writing partner in the project.");

    panel->usernameField()->setText(partner);
    panel->invite();
    // The refusal was not dismissed, so a wait for just any alert could end at once on the old
    // one. The alert's name tells the two apart.
    ASSERT_TRUE(spinUntil([&] {
        return panel->currentAlert()
               && panel->currentAlert()->alertName() == "writingPartnerInvited";
    })) << qPrintable(panel->currentAlert() ? panel->currentAlert()->message() : QString());
    EXPECT_TRUE(panel->currentAlert()->message().startsWith("An email has been sent to " + partner));
    panel->currentAlert()->alertPanelButtonClicked(1);
    // Dismissing the message also closes the panel, which may take a turn of the event loop.
    ASSERT_TRUE(spinUntil([&] { return !window.invitePanel(); }));
    // Accepted at its invitation, so listed among the partners.
    ASSERT_EQ(texts(*window.list()), (QStringList{"Writing Partners", partner}));

    // The trash takes only this list's own drag of a writer row.
    const QString dragged = window.list()->model()->dragString(1);
    // Kept as a copy, since the row it comes from is removed before the last check looks the
    // writer up.
    const QString writerUUID = window.list()->model()->row(1).writer->uuid();
    EXPECT_EQ(window.customImageViewRequestsIfDroppedStringIsValid(window.trash(), dragged, true),
              16);
    // Refused in turn: this writer with 0 as the last part, a key that belongs to no writer here,
    // another prefix, and this writer with no last part at all.
    for (const QString &other : {QString("Writer:" + writerUUID + ":0"), QString("Writer:x:1"),
                                 QString("PreferenceItem:1"), QString("Writer:" + writerUUID)})
        EXPECT_EQ(window.customImageViewRequestsIfDroppedStringIsValid(window.trash(), other, true),
                  0)
            << qPrintable(other);

    // The writer drags the partner's card onto the trash with the mouse; "No"
    // only closes the question.
    const auto dragOntoTrash = [&window] {
        // The card is looked up for each drag and not held, so a list laid out again between the
        // two drags leaves no stale pointer.
        QWidget *card = window.list()->rowWidget(1);
        return dragWithTheMouse(card, card->rect().center(), window.trash(),
                                window.trash()->rect().center());
    };
    ASSERT_TRUE(dragOntoTrash());
    ASSERT_TRUE(window.currentAlert());
    EXPECT_EQ(window.currentAlert()->alertName(), "deleteWriter");
    window.currentAlert()->alertPanelButtonClicked(2);
    EXPECT_FALSE(window.currentAlert());
    // The heading and the partner are both still there after "No".
    EXPECT_EQ(texts(*window.list()).size(), 2);

    ASSERT_TRUE(dragOntoTrash());
    ASSERT_TRUE(window.currentAlert());
    window.currentAlert()->alertPanelButtonClicked(1);
    // Button 1 confirms, but the row goes only when the removal has ended, so the list is watched
    // until it shrinks from 2 rows to 1.
    ASSERT_TRUE(spinUntil([&] { return texts(*window.list()).size() == 1; }));
    // The writer must be gone from the story too, not just from the list on screen.
    EXPECT_FALSE(Writer::getWriterForUUID(story, writerUUID));
    EXPECT_EQ(story.database()->quickCheck(), DatabaseFailure::None);
}

TEST(SyncWindows, APartnerOnlySeesTheWriters)
{
    Published p;
    ASSERT_TRUE(p.project);
    // The account is still the owner's, so it is the false alone that brings about the partner's
    // view.
    WritingPartnersWindow window(p.project->story(), *p.client, p.owner, "s@x", false);
    // The window is never shown, so isVisible() would be false for any button. isVisibleTo() asks
    // whether the button would appear if the window did.
    EXPECT_FALSE(window.addButton()->isVisibleTo(&window));
    // Called directly, past the hidden button, to show that the method itself opens no panel for a
    // partner.
    window.addItem();
    EXPECT_FALSE(window.invitePanel());
    // Every accepted writer, the owner among them; nothing is dropped on the trash.
    ASSERT_EQ(texts(*window.list()), (QStringList{p.ownerName}));
    EXPECT_EQ(window.customImageViewRequestsIfDroppedStringIsValid(
                  window.trash(), "Writer:" + window.list()->model()->row(0).writer->uuid() + ":0",
                  true),
              0);
}

// The partner's project list: cards for the records, a question before every action, and the
// update notice in place of any action while the service reports a newer version.
namespace {

// The project is published twice here: once by Published, before the partner exists, and once
// after the invitation. Windows opened from this object use its client, so it must outlive them.
struct Invited {
    Published p;
    QString partnerName = Standin::uniqueUsername("partner");
    QString partner;

    Invited()
    {
        partner = newMember(*p.client, partnerName);
        // The invitation goes straight to the service without the owner's window. Its reply is
        // needed below to add the partner to the story.
        const ServiceReply invited =
            Standin::call(*p.client, ServiceOperation::inviteWritingPartner,
                          {{"QMK4MemberUUID", p.owner},
                           {"QMKStoryUUID", p.project->story().storyUUID()},
                           {"QMKUsername", partnerName}});
        EXPECT_TRUE(invited.isSuccess());
        // The owner's next publish gives the partner access, with the partner's writer row.
        EXPECT_TRUE(SharingRules::addInvitedPartner(p.project->story(), invited, partnerName));
        // This replaces p.project, so tests take the story from it only after construction.
        p.publish();
    }
    std::unique_ptr<UserProjectsWindow> window(const QString &version,
                                               UserProjectsWindow::Hooks hooks = {})
    {
        // Set for each window, over whatever the caller passed; the other hooks are handed on as
        // they came.
        hooks.cards = std::make_shared<UserProjectCards>();
        auto shown = std::make_unique<UserProjectsWindow>(
            *p.client, SyncAccount{partner, partnerName, "", ""},
            SyncSettings{Standin::blobHost(), "s@x", version}, std::move(hooks));
        shown->show();
        return shown;
    }
};

// Gives an empty text for a row without a view or without a card in it, so a comparison with a
// title fails instead of crashing.
QString cardTitle(const UserProjectsWindow &window, int row)
{
    auto *card = window.rowView(row)
                     ? window.rowView(row)->findChild<CharacterViewController *>()
                     : nullptr;
    return card ? card->titleLabel()->text() : QString();
}

// A row that is no CustomView gives an invalid colour, which equals neither the white nor the blue
// the tests compare with.
QColor cardColour(const UserProjectsWindow &window, int row)
{
    auto *view = qobject_cast<CustomView *>(window.rowView(row));
    return view ? view->backgroundColor() : QColor();
}

// Captions come in button order with hidden buttons left out. When none before it is hidden, a
// caption's place plus one is the number to click: in "Yes", "Reject", "Cancel" the last is button
// 3.
QStringList buttons(const AlertViewController &alert)
{
    QStringList captions;
    for (int button = 1; button <= 3; ++button)
        if (alert.buttonIsShown(button))
            captions << alert.buttonCaption(button);
    return captions;
}

} // namespace

TEST(SyncWindows, APartnerAcceptsAnInvitationAfterItsQuestion)
{
    Invited invited;
    ASSERT_TRUE(invited.p.project);
    // This list and the stored answer below are declared before the window because its hook refers
    // to them, so they must outlive it.
    QStringList suggested;
    const QString target = invited.p.folder.path("mine.qmkiv");
    std::function<void(QString)> answerWhereToSave;
    UserProjectsWindow::Hooks hooks;
    // The hook only stores the callback. The test can then look at the window while the question
    // where to save is open, and answer it when it likes.
    hooks.choosePath = [&](const QString &name, std::function<void(QString)> chosen) {
        suggested << name;
        answerWhereToSave = std::move(chosen);
    };
    const auto window = invited.window("4.0.1", std::move(hooks));
    // The invitation is the last of the four rows, at index 3, under its own heading at index 2.
    ASSERT_TRUE(spinUntil([&] { return window->rows().size() == 4; }));
    // A heading row, then the invitation as a card.
    EXPECT_EQ(qobject_cast<QLabel *>(window->rowView(0))->text(), "My Projects");
    EXPECT_EQ(cardTitle(*window, 3), "Windows");
    window->selectRow(0); // a heading asks nothing
    EXPECT_FALSE(window->currentAlert());

    // Cancel only takes the highlight and the selection away.
    window->list()->setCurrentRow(3);
    ASSERT_TRUE(window->currentAlert());
    EXPECT_EQ(window->currentAlert()->title(), "Accept Invitation");
    EXPECT_EQ(buttons(*window->currentAlert()), (QStringList{"Yes", "Reject", "Cancel"}));
    EXPECT_EQ(cardColour(*window, 3), QColor(0, 0, 255));
    window->currentAlert()->alertPanelButtonClicked(3);
    EXPECT_EQ(cardColour(*window, 3), QColor(Qt::white));
    // Qt reports a selection when it changes, so nothing may stay selected if picking the same row
    // again is to bring the question back.
    EXPECT_TRUE(window->list()->selectedItems().isEmpty());
    EXPECT_EQ(window->rows().size(), 4u);

    // Yes accepts; the download starts once the message is dismissed.
    window->list()->setCurrentRow(3);
    window->currentAlert()->alertPanelButtonClicked(1);
    ASSERT_TRUE(spinUntil([&] {
        return window->currentAlert()
               && window->currentAlert()->message().startsWith("The invitation has been accepted");
    }));
    // No path is asked for while the message of acceptance is still up.
    EXPECT_TRUE(suggested.isEmpty());
    EXPECT_FALSE(window->progressIndicator()->isAnimating());
    window->currentAlert()->alertPanelButtonClicked(1);
    // The hook has run within the click itself, as no events are spun in between; the name is the
    // title with the file extension added.
    EXPECT_EQ(suggested, QStringList{"Windows.qmkiv"});
    // The indicator spins from the question where to save until the download has ended, which
    // empties the progress text and is told in an alert.
    EXPECT_TRUE(window->progressIndicator()->isAnimating());
    EXPECT_TRUE(window->progressIndicator()->isVisibleTo(window.get()));
    // The exchange empties the holder before the callback runs, so one answer cannot be given
    // twice and a later question finds the holder free.
    std::exchange(answerWhereToSave, {})(target);
    ASSERT_TRUE(spinUntil([&] { return !window->progressIndicator()->isAnimating(); }, 30000));
    EXPECT_FALSE(window->progressIndicator()->isVisibleTo(window.get()));
    EXPECT_EQ(window->message(), "");
    ASSERT_TRUE(window->currentAlert());
    EXPECT_EQ(window->currentAlert()->title(), "Download Project");
    EXPECT_EQ(window->currentAlert()->message(), "Your file has been successfully downloaded.");
    // The list is read again after the download: the project is the partner's now.
    ASSERT_TRUE(spinUntil(
        [&] {
            // The list has four rows before the download as well as after it, so the count alone
            // proves nothing; the kind of row 1 shows that the new list is in.
            return window->rows().size() == 4
                   && window->rows()[1].kind == SharingRules::ProjectRow::Kind::Project;
        },
        30000))
        << qPrintable(window->message());
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(cardTitle(*window, 1), "Windows");
    // The invitation's place is now taken by the row that says there is nothing under that
    // heading.
    EXPECT_EQ(window->rows()[3].kind, SharingRules::ProjectRow::Kind::NoProjects);

    // "No" downloads nothing.
    window->list()->setCurrentRow(1);
    ASSERT_TRUE(window->currentAlert());
    EXPECT_EQ(window->currentAlert()->title(), "Download Project");
    // The message after the download has the same title, so the captions are what show that this
    // is the question.
    EXPECT_EQ(buttons(*window->currentAlert()), (QStringList{"Yes", "No"}));
    window->currentAlert()->alertPanelButtonClicked(2);
    // Still the one name from the first download, so the hook was not called again.
    EXPECT_EQ(suggested.size(), 1);
    EXPECT_EQ(cardColour(*window, 1), QColor(Qt::white));

    // "Yes", then no place to save: the indicator stops and nothing is downloaded.
    window->list()->setCurrentRow(1);
    window->currentAlert()->alertPanelButtonClicked(1);
    // This must stop the test on failure: without a second question the holder is empty, and
    // calling an empty std::function throws.
    ASSERT_EQ(suggested.size(), 2);
    EXPECT_TRUE(window->progressIndicator()->isAnimating());
    // An empty path is the answer of a user who chose no place.
    std::exchange(answerWhereToSave, {})(QString());
    EXPECT_FALSE(window->progressIndicator()->isAnimating());
    EXPECT_TRUE(spinUntil([&] { return !window->currentAlert(); }));
}

TEST(SyncWindows, APartnerRejectsAnInvitationUnlessAnUpdateIsDue)
{
    Invited invited;
    ASSERT_TRUE(invited.p.project);
    {
        // The service's 4.0.1 is newer: only the update notice shows.
        const auto outdated = invited.window("4.0.0");
        // The notice depends on the version the service reports, so the wait covers that answer as
        // well as the rows.
        ASSERT_TRUE(spinUntil(
            [&] { return outdated->rows().size() == 4 && outdated->appUpdatesAvailable(); }));
        outdated->selectRow(3);
        ASSERT_TRUE(outdated->currentAlert());
        EXPECT_EQ(outdated->currentAlert()->title(), "App Update");
        // With OK as the only button, there is no way to accept or reject from here.
        EXPECT_EQ(buttons(*outdated->currentAlert()), QStringList{"OK"});
        outdated->currentAlert()->alertPanelButtonClicked(1);
        EXPECT_TRUE(spinUntil([&] { return !outdated->currentAlert(); }));
        EXPECT_EQ(cardColour(*outdated, 3), QColor(Qt::white));
    }
    // The outdated window is gone by now and left the invitation alone, so the same four rows are
    // expected again.
    const auto window = invited.window("4.0.1");
    ASSERT_TRUE(spinUntil([&] { return window->rows().size() == 4; }));
    window->selectRow(3);
    // Button 2 is "Reject" in the invitation's question.
    window->currentAlert()->alertPanelButtonClicked(2);
    ASSERT_TRUE(spinUntil([&] {
        return window->currentAlert()
               && window->currentAlert()->message() == "The invitation has been rejected.";
    }));
    EXPECT_EQ(window->rows().size(), 4u); // the row goes once the message is dismissed
    window->currentAlert()->alertPanelButtonClicked(1);
    // Checked with no wait: dismissing the message takes the row out at once, 4 rows becoming 3.
    ASSERT_EQ(window->rows().size(), 3u);
    // The heading stays, with no "No Projects" row under it.
    EXPECT_EQ(window->rows().back().text, "Invitations to Join Projects");
    // The widget must lose its item together with the entry in rows(), as the tests use one index
    // for both.
    EXPECT_EQ(window->list()->count(), 3);
}
