#include "Standin.h"
#include "TestSupport.h"

#include "app/UserProjectsWindow.h"
#include "app/WritingPartnersWindow.h"
#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "online/sync/ProjectSync.h"
#include "projectfile/ProjectFile.h"

#include <QLineEdit>
#include <QListWidget>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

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

QStringList texts(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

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
            Database database;
            EXPECT_TRUE(database.open(path));
            EXPECT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
            EXPECT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
            EXPECT_TRUE(database.run(QStringLiteral("INSERT INTO tblStory (StoryUUID, Title) "
                                                    "VALUES (?, 'Windows')"),
                                     {QUuid::createUuid().toString(QUuid::WithoutBraces)}));
        }
        project = ProjectFile::open(path);
        ProjectSync sync(*project, *client, SyncAccount{owner, ownerName, "O", "W"},
                         SyncSettings{Standin::blobHost(), "s@x", "4.0.1"});
        std::optional<SyncOutcome> outcome;
        QObject::connect(&sync, &ProjectSync::finished,
                         [&](const SyncOutcome &o) { outcome = o; });
        sync.publish();
        EXPECT_TRUE(spinUntil([&] { return outcome.has_value(); }, 30000));
        EXPECT_TRUE(outcome && outcome->ok);
        project.reset();
        project = ProjectFile::open(path);
    }
};

} // namespace

TEST(SyncWindows, OwnerInvitesAndRemovesAPartner)
{
    Published p;
    ASSERT_TRUE(p.project);
    const QString partner = Standin::uniqueUsername("partner");
    newMember(*p.client, partner);
    WritingPartnersWindow window(p.project->story(), *p.client, p.owner, "s@x", true);

    window.usernameField()->setText(p.ownerName.toUpper()); // the owner, in another case
    window.invite();
    EXPECT_EQ(window.message(), "This invitee is already a writing partner in the project.");

    window.usernameField()->setText(partner);
    window.invite();
    ASSERT_TRUE(spinUntil([&] { return window.message().startsWith("An email has been sent"); }))
        << qPrintable(window.message());
    EXPECT_EQ(texts(*window.list()).size(), 3); // two headers and the new partner
    EXPECT_EQ(texts(*window.list()).at(0), "Writing Partners");
    EXPECT_TRUE(texts(*window.list()).at(1).contains(partner));

    bool asked = false;
    window.setConfirm([&](const QString &, const QString &message, std::function<void()> yes) {
        asked = message.startsWith("Are you sure you want to remove");
        yes();
    });
    window.list()->setCurrentRow(1);
    window.removeSelected();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(spinUntil([&] { return texts(*window.list()).size() == 2; }))
        << qPrintable(window.message());
    EXPECT_EQ(p.project->story().database()->quickCheck(), DatabaseFailure::None);
}

TEST(SyncWindows, APartnerSeesAndRejectsAnInvitation)
{
    Published p;
    ASSERT_TRUE(p.project);
    const QString partnerName = Standin::uniqueUsername("partner");
    const QString partner = newMember(*p.client, partnerName);
    ASSERT_TRUE(Standin::call(*p.client, ServiceOperation::inviteWritingPartner,
                              {{"QMK4MemberUUID", p.owner},
                               {"QMKStoryUUID", p.project->story().storyUUID()},
                               {"QMKUsername", partnerName}})
                    .isSuccess());
    UserProjectsWindow window(*p.client, SyncAccount{partner, partnerName, "", ""},
                              SyncSettings{Standin::blobHost(), "s@x", "4.0.1"}, {});
    ASSERT_TRUE(spinUntil([&] { return window.rows().size() == 4; }));
    EXPECT_EQ(window.rows()[3].text, "Windows");
    EXPECT_EQ(window.rows()[3].kind, SharingRules::ProjectRow::Kind::Invitation);

    window.answerInvitation(0, false); // a header row does nothing
    window.answerInvitation(3, false);
    ASSERT_TRUE(spinUntil([&] { return window.rows().size() == 3; }))
        << qPrintable(window.message());
    EXPECT_EQ(window.message(), "The invitation has been rejected.");
    EXPECT_EQ(window.rows().back().text, "Invitations to Join Projects");
}
