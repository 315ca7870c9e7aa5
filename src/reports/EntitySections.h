#pragma once

#include <QString>

struct ReportContext;
struct ReportInfo;

// The sections of the detail reports that list what is attached or linked to
// one entity: a bold heading, then the entries, each a flowing block placed at
// y, which moves on below each block. Each section sets info's leftIndent and
// minLineSpace for its blocks and leaves them at those of its last block;
// when the entity has nothing of its kind, nothing is printed and neither info
// nor y change. False when the records could not be read (logged).
namespace EntitySections {

// Notes, facts and tracking entries under a line per type, in the order of
// each type's first entry; attachments by their types' sort order, each with
// its title and thumbnail, then the link's description. A type line shows
// the type's title in its text colour on a box of its fill colour. Entries
// whose type is missing come last, without a type line.
bool notes(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y);
bool facts(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y);
bool tracking(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y);
bool attachments(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y);

// The relationships the entity is a live member of, by type sort order, then
// their own; the set-ups and pay-offs linked to the entity, each once, by their
// sort order; the members of a relationship by their sort order.
bool relationships(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y);
bool setups(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y);
bool payoffs(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y);
bool members(ReportContext &run, ReportInfo &info, const QString &relationshipUUID, float &y);

} // namespace EntitySections
