/*
 * Turns service replies into what the project list and partner windows show, and turns an accepted
 * invitation into a writer row. Replies carry titles, names and e-mail addresses scrambled, so
 * they are decrypted here, while UUIDs, dates and type numbers are taken as they come. Nothing is
 * kept between calls: the caller owns the row list and passes in the project. For an invitation,
 * checkInvite() looks at the local writers before a request, inviteReplyMessage() words the reply,
 * and addInvitedPartner() stores the partner from that same reply.
 */
#include "SharingRules.h"

#include "core/ChangeContext.h"
#include "core/DateHelpers.h"
#include "core/Story.h"
#include "online/ServiceScrambler.h"
#include "online/SignIn.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/project/Writer.h"

#include <QDateTime>

namespace SharingRules {

namespace {

ProjectRow header(const char *key, ProjectRow::Kind kind = ProjectRow::Kind::Header)
{
    ProjectRow row;
    row.kind = kind;
    row.text = localizedString(QLatin1String(key));
    return row;
}

} // namespace

std::vector<ProjectRow> projectRows(const ServiceReply &projects, const ServiceReply *invitations)
{
    const ServiceScrambler &scrambler = ServiceScrambler::standard();
    std::vector<ProjectRow> rows{header("My Projects")};
    // The field order here differs from that of invitations below: the date is field 2 here and
    // field 4 there, so the two loops can't share their indexes. A type that is no number becomes
    // 0, as toInt() gives on failure.
    for (const QStringList &fields : projects.records(6)) {
        ProjectRow row;
        row.kind = ProjectRow::Kind::Project;
        row.text = scrambler.decrypt(fields[1]);
        row.published = fields[2];
        row.storyFileType = fields[3].toInt();
        row.projectType = fields[4].toInt();
        row.storyUUID = fields[5];
        rows.push_back(row);
    }
    // The header is already in the list, so a size of 1 means that no project record was usable.
    if (rows.size() == 1)
        rows.push_back(header("No Projects", ProjectRow::Kind::NoProjects));
    // A null pointer drops the whole section, whereas a reply without usable records still gets
    // its header and the "No Projects" row.
    if (!invitations)
        return rows;
    // The header's index, taken before it is added: with two projects the list holds 3 rows,
    // headerAt is 3, and a size of 4 after the loop means no invitation followed.
    const std::size_t headerAt = rows.size();
    rows.push_back(header("Invitations to Join Projects"));
    for (const QStringList &fields : invitations->records(6)) {
        ProjectRow row;
        row.kind = ProjectRow::Kind::Invitation;
        row.writingPartnerID = fields[0];
        row.text = scrambler.decrypt(fields[1]);
        row.storyFileType = fields[2].toInt();
        row.projectType = fields[3].toInt();
        row.published = fields[4];
        row.storyUUID = fields[5];
        rows.push_back(row);
    }
    if (rows.size() == headerAt + 1)
        rows.push_back(header("No Projects", ProjectRow::Kind::NoProjects));
    return rows;
}

bool removeInvitation(std::vector<ProjectRow> &rows, const QString &storyUUID,
                      const QString &writingPartnerID)
{
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        // The kind is compared too, so that a project row with the same story is never removed in
        // the invitation's place.
        if (row->kind == ProjectRow::Kind::Invitation && row->storyUUID == storyUUID
            && row->writingPartnerID == writingPartnerID) {
            // Erasing invalidates the iterator, so the function returns at once; of duplicates
            // only the first goes.
            rows.erase(row);
            return true;
        }
    }
    return false;
}

InviteCheck checkInvite(Story &project, const QString &typedUsername)
{
    if (typedUsername.isEmpty())
        return InviteCheck::Empty;
    Database *database = project.database();
    if (!database)
        return InviteCheck::ReadFailed;
    Statement statement(*database,
                        QStringLiteral("SELECT Username FROM tblWriter WHERE DeletedFlag = 0"));
    while (statement.stepRow()) {
        // Compared in Qt rather than in the query, because SQLite's own case folding covers only
        // ASCII letters: "ÉVA" and "éva" count as the same name here.
        if (statement.columnText(0).compare(typedUsername, Qt::CaseInsensitive) == 0)
            return InviteCheck::Duplicate;
    }
    // The loop also ends when a step fails, so without this check a failed read would pass for a
    // free name.
    if (!statement.isValid() || statement.stepFailed()) {
        logLine("Error: %s", qPrintable(statement.errorMessage()));
        return InviteCheck::ReadFailed;
    }
    return InviteCheck::Ok;
}

QString inviteReplyMessage(const ServiceReply &reply, const QString &supportAddress)
{
    if (reply.status() == ServiceReply::Status::TransportError)
        return SignIn::connectionFailedMessage();
    if (reply.isFailure() && reply.code() == QLatin1String("-60040"))
        return localizedString(QStringLiteral("The project has not been published or you are not "
                                              "the owner of the project."));
    if (reply.isFailure() && reply.code() == QLatin1String("-60026"))
        return localizedString(QStringLiteral("Unable to find the writer you are inviting."));
    // The same test that addInvitedPartner() starts with, so an empty message means the fields it
    // reads are there.
    if (reply.hasFields(5))
        return QString();
    return SignIn::pleaseContact(
        QStringLiteral("Unable to add the writing partner at this time, please contact "),
        supportAddress);
}

bool addInvitedPartner(Story &project, const ServiceReply &reply, const QString &typedUsername)
{
    if (!reply.hasFields(5))
        return false;
    const ServiceScrambler &scrambler = ServiceScrambler::standard();
    // Read once, so that the invited and accepted times are identical.
    const QString now =
        DateHelpers::stringForTransportingFromUTCDate(QDateTime::currentDateTimeUtc());
    Writer writer;
    writer.setStoryUUID(project.storyUUID());
    writer.setMemberUUID(reply.field(1));
    writer.setFileOwnerFlag(0);
    writer.setUsername(typedUsername);
    writer.setFirstName(scrambler.decrypt(reply.field(2)));
    writer.setLastName(scrambler.decrypt(reply.field(3)));
    writer.setEmailAddress(scrambler.decrypt(reply.field(4)));
    writer.setInvitedUTCDateTime(now);
    writer.setAcceptedUTCDateTime(now);
    ChangeContext none;
    return writer.insertIntoDatabase(project, true, none);
}

QString downloadFailureReason(const ServiceReply &reply)
{
    // The project has not been published since the member was invited, or the member is not
    // one of its writers yet.
    if (reply.code() == QLatin1String("-60040"))
        return localizedString(QStringLiteral(
            "The project has not been published or you are not the owner of the project."));
    if (reply.code() == QLatin1String("-60026"))
        return localizedString(QStringLiteral(
            "The project is no longer published or you are no longer one of its writers."));
    // For the fields "a", "-5", "disk", "full" this yields "disk|full"; with only "a" and "-5", or
    // blank words, the last line starts from the code and yields "-5" in the first case. mid()
    // past the end gives an empty list, so short replies need no check.
    const QStringList words = reply.fields().mid(2);
    if (!words.isEmpty() && !words.join(QString()).trimmed().isEmpty())
        return words.join(QLatin1Char('|'));
    return reply.fields().mid(1).join(QLatin1Char('|'));
}

} // namespace SharingRules
