/*
 * Feeds hand-built service replies to the sharing rules and checks the rows, messages and writer
 * records that come back, with no service running. The list tests work purely in memory: a reply
 * is classified, turned into rows, and those rows are then searched or shortened. The partner
 * tests need a ProjectFixture, because duplicates are looked up in tblWriter and an accepted
 * invite adds a row there. In list replies a bar parts the records and a caret the fields, and
 * titles and names must be scrambled first.
 */
#include "../../core/ProjectFixture.h"

#include "core/TextScrambler.h"
#include "online/sync/SharingRules.h"

#include <gtest/gtest.h>

using SharingRules::ProjectRow;

namespace {

QString enc(const char *text)
{
    return TextScrambler::stringWithEncryption(QString::fromUtf8(text));
}

// Flattens rows so that one comparison covers order, text and kind: a record keeps its bare text
// and any other row is bracketed, so a project titled "No Projects" cannot pass for the notice.
QStringList kinds(const std::vector<ProjectRow> &rows)
{
    QStringList out;
    for (const ProjectRow &row : rows)
        out << (row.isRecord() ? row.text : QLatin1Char('[') + row.text + QLatin1Char(']'));
    return out;
}

} // namespace

TEST(ProjectList, RowsSkipShortRecordsAndReadEachOrder)
{
    // The empty record between the two bars and the two-field "2^short" must both vanish without
    // shifting the rows after them.
    const ServiceReply projects = ServiceReply::classify(
        "Success|1^" + enc("Harbour") + "^01/02/2026 10:00:00^1^2^s1||2^short|");
    // Invitations order their fields differently: the file type is third and the date fifth, where
    // a project has its date third.
    const ServiceReply invitations =
        ServiceReply::classify("Success|17^" + enc("Winter") + "^3^4^02/03/2026 11:00:00^s2");
    const auto rows = SharingRules::projectRows(projects, &invitations);
    EXPECT_EQ(kinds(rows), QStringList({"[My Projects]", "Harbour",
                                        "[Invitations to Join Projects]", "Winter"}));
    EXPECT_EQ(rows[1].published, "01/02/2026 10:00:00");
    EXPECT_EQ(rows[1].storyUUID, "s1");
    EXPECT_EQ(rows[3].published, "02/03/2026 11:00:00");
    EXPECT_EQ(rows[3].storyFileType, 3);
    EXPECT_EQ(rows[3].writingPartnerID, "17");

    const ServiceReply noInvitations = ServiceReply::classify("Success|");
    const auto none = SharingRules::projectRows(ServiceReply::classify("Success"), &noInvitations);
    EXPECT_EQ(kinds(none), QStringList({"[My Projects]", "[No Projects]",
                                        "[Invitations to Join Projects]", "[No Projects]"}));
}

TEST(ProjectList, RejectedInvitationGoesByIdentity)
{
    const ServiceReply invitations =
        ServiceReply::classify("Success|5^" + enc("A") + "^1^1^d^s1|6^" + enc("B") + "^1^1^d^s2");
    auto rows = SharingRules::projectRows(ServiceReply::classify("Success"), &invitations);
    // Both identities exist but on different rows, so nothing may go; story and partner must match
    // on the same row.
    EXPECT_FALSE(SharingRules::removeInvitation(rows, "s1", "6"));
    EXPECT_TRUE(SharingRules::removeInvitation(rows, "s2", "6"));
    EXPECT_EQ(kinds(rows).last(), "A");
    EXPECT_TRUE(SharingRules::removeInvitation(rows, "s1", "5"));
    EXPECT_EQ(kinds(rows).last(), "[Invitations to Join Projects]") << "no row is added";
}

TEST(WritingPartners, InviteChecksEveryLiveWriterCaseInsensitively)
{
    ProjectFixture project;
    ASSERT_TRUE(project.database.exec(QStringLiteral(
        "INSERT INTO tblWriter (WriterUUID, Username, FileOwnerFlag) VALUES ('w1', 'Owner', 1);"
        "INSERT INTO tblWriter (WriterUUID, Username) VALUES ('w2', 'Ängel');"
        "INSERT INTO tblWriter (WriterUUID, Username, DeletedFlag) VALUES ('w3', 'gone', 1)")));
    using SharingRules::InviteCheck;
    // "äNGEL" must match "Ängel", which SQLite's built-in ASCII-only case folding would miss.
    // "GONE" is free because w3 is deleted, and " owner" differs by its untrimmed space.
    struct Case {
        const char *typed;
        InviteCheck expected;
    } cases[] = {{"", InviteCheck::Empty},          {"owner", InviteCheck::Duplicate},
                 {"äNGEL", InviteCheck::Duplicate}, {"GONE", InviteCheck::Ok},
                 {" owner", InviteCheck::Ok},       {"new", InviteCheck::Ok}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SharingRules::checkInvite(*project.story, QString::fromUtf8(c.typed)),
                  c.expected);
    }
}

TEST(WritingPartners, InviteRepliesAndTheNewWriter)
{
    EXPECT_EQ(SharingRules::inviteReplyMessage(ServiceReply::classify("Failure|-60040"), "s@x"),
              "The project has not been published or you are not the owner of the project.");
    EXPECT_EQ(SharingRules::inviteReplyMessage(ServiceReply::classify("Failure|-60026"), "s@x"),
              "Unable to find the writer you are inviting.");
    // A code without wording of its own falls back to the general message, which carries the
    // support address.
    EXPECT_EQ(SharingRules::inviteReplyMessage(ServiceReply::classify("Failure|-1"), "s@x"),
              "Unable to add the writing partner at this time, please contact s@x.");
    EXPECT_TRUE(SharingRules::inviteReplyMessage(ServiceReply::transportError("x"), "s@x")
                    .startsWith("Unable to connect"));

    ProjectFixture project;
    const ServiceReply invited = ServiceReply::classify(
        "Success|m-2|" + enc("Ann") + "|" + enc("Lee") + "|" + enc("ann@example.invalid"));
    EXPECT_TRUE(SharingRules::inviteReplyMessage(invited, "s@x").isEmpty());
    // The username comes from the typed text, spaces kept, while the names and address come
    // unscrambled from the reply.
    ASSERT_TRUE(SharingRules::addInvitedPartner(*project.story, invited, " Ann "));
    EXPECT_EQ(
        project.count("SELECT COUNT(*) FROM tblWriter WHERE MemberUUID='m-2' AND Username=' Ann '"
                      " AND FirstName='Ann' AND EmailAddress='ann@example.invalid' AND "
                      "FileOwnerFlag=0 AND InvitedUTCDateTime=AcceptedUTCDateTime"),
        1);
}
