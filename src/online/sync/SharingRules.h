#pragma once

#include "online/ServiceReply.h"

#include <QString>

#include <optional>
#include <vector>

class Story;

// The widget-free rules of the project list and the writing-partner window.
namespace SharingRules {

// ---- the project list -------------------------------------------------------------------

struct ProjectRow {
    enum class Kind { Header, NoProjects, Project, Invitation };
    Kind kind = Kind::Header;
    QString text;      // a header's or the "No Projects" row's text; a record's title
    QString published; // the date text as the service sends it
    int storyFileType = 0;
    int projectType = 0;
    QString storyUUID;
    QString writingPartnerID; // invitations: sent back on accept and reject
    bool isRecord() const { return kind == Kind::Project || kind == Kind::Invitation; }
};

// The rows of the list: the "My Projects" header and its projects (or "No Projects"), then,
// when the invitation reply came, the "Invitations to Join Projects" header and its
// invitations (or "No Projects"). Records with fewer than six fields are left out.
std::vector<ProjectRow> projectRows(const ServiceReply &projects,
                                    const ServiceReply *invitations = nullptr);

// Removes a rejected invitation's row by its identity (story and partner id), never by a
// place remembered while the list could change. False when no such row is there.
bool removeInvitation(std::vector<ProjectRow> &rows, const QString &storyUUID,
                      const QString &writingPartnerID);

// ---- writing partners -------------------------------------------------------------------

enum class InviteCheck { Empty, Duplicate, Ok, ReadFailed };

// Whether a typed user name may be invited: not empty, and no live writer of the project (the
// owner and partners not yet accepted included) has it in any case.
InviteCheck checkInvite(Story &project, const QString &typedUsername);

// The message of an invitation reply (localised), empty for a success.
QString inviteReplyMessage(const ServiceReply &reply, const QString &supportAddress);

// The writer row of a successful invitation: invited and accepted now, the user name as typed,
// the names and e-mail address unscrambled. False when the reply lacks its fields or the row
// could not be written.
bool addInvitedPartner(Story &project, const ServiceReply &reply, const QString &typedUsername);

// ---- downloads --------------------------------------------------------------------------

// What a failure reply of a download request says, for the "Unable to complete the downloading
// process due to: %@" alert (localised): the words of a known result code, else the service's
// own words behind the code, else the code.
QString downloadFailureReason(const ServiceReply &reply);

} // namespace SharingRules
