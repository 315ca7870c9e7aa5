#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"

#include <optional>

class Story;

// A row of tblWriter: the file owner or one writing partner of a published
// project. MemberUUID is declared integer in the file but held and bound as
// text. The dates are UTC "MM/dd/yyyy HH:mm:ss" texts; NULL, "" and the stored
// empty date all read as "" (no date).
//
// A partner's status follows what its dates read as: invited while
// InvitedUTCDateTime holds a date, accepted while AcceptedUTCDateTime does. A
// row whose date reads empty therefore never counts as accepted, whether the
// file holds NULL, "" or the stored empty date.
class Writer final : public WriterRecord
{
public:
    // -1, 0 or 1 as this user name sorts before, with or after the other's,
    // without regard to case.
    int sortWriterByUsername(const Writer &other) const;

    // The cached writer, else the live row loaded and handed back at once (no
    // count kept); nullptr for a deleted, missing or unreadable row.
    static std::shared_ptr<Writer> getWriterForUUID(Story &story, const QString &uuid);

    // The status lists, live rows only, added to items in storage order, each
    // retained once; whether the rows could be read.
    // Partners (not the owner) invited and accepted.
    static bool retainNonOwnerWritingPartners(Story &story, RecordList<Writer> &items);
    // Partners invited and not accepted.
    static bool retainUnacceptedWritingPartners(Story &story, RecordList<Writer> &items);
    // Every writer invited and accepted, the owner included.
    static bool retainAllAcceptedWritingPartners(Story &story, RecordList<Writer> &items);

    // The first live owner row, or of the member; handed back at once (no
    // count kept). nullptr when there is none or the rows cannot be read.
    static std::shared_ptr<Writer> getOwnerWritingPartner(Story &story);
    static std::shared_ptr<Writer> getWriterForMemberUUID(Story &story, const QString &memberUUID);
    // No when there is no such live row or the rows cannot be counted.
    static bool userIsFileOwner(Story &story, const QString &memberUUID);
    static bool userIsMember(Story &story, const QString &memberUUID);
    static bool anyNonOwnerWritingPartners(Story &story);
    // Whether the project has a live writer row at all, the owner's or a
    // partner's; no value (logged) when the rows cannot be counted.
    static std::optional<bool> anyLiveWriter(Story &story);

    // Removes every partner row outright, deleted ones included; the owner
    // rows stay. No texts and no change-log rows. The partner records leave the
    // cache. False when the rows could not be removed.
    static bool deleteNonOwnerWritingPartners(Story &story);

    // The owner row of a new or opened project whose member is signed in:
    // invited and accepted now, with the given names and no user name.
    static bool insertOwnerRow(Story &project, const QString &memberUUID,
                               const QString &firstName, const QString &lastName,
                               ChangeContext &context);
};
