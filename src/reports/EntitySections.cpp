#include "EntitySections.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/picklists/RelationshipType.h"
#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "reports/ReportColors.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/ReportImages.h"
#include "reports/ReportOrdering.h"
#include "reports/TextBlock.h"

#include <QSet>

namespace EntitySections {
namespace {

// Places one block of the sections at y with the given indent and minimum
// line space, and moves y below it; answers its frame.
QRectF place(ReportContext &run, ReportInfo &info, float &y, const QString &text,
             qint64 indent, qint64 minLineSpace, bool bold = false,
             std::optional<QColor> color = std::nullopt)
{
    info.leftIndent = indent;
    info.minLineSpace = minLineSpace;
    const QRectF frame = placeTextBlock(run.document, run.measurer, info, text,
                                        ReportFonts::system(10, bold), y, false, color);
    y = float(frame.bottom());
    return frame;
}

void heading(ReportContext &run, ReportInfo &info, float &y, const char *key)
{
    place(run, info, y, localizedString(QString::fromLatin1(key)), 0, 0, true);
}

// A type line on its fill-coloured box, which starts where the line was asked
// to start (so it spans a page break when the line moves) and reaches 1 point
// below it.
template <class Type>
void typeLine(ReportContext &run, ReportInfo &info, float &y, const Type &type)
{
    const float start = float(qint64(y));
    const std::size_t behind = run.document.items().size();
    place(run, info, y, type.title(), 5, 2, false, ReportColors::textColor(type.textColor()));
    const float width = run.document.pageWidth() - float(info.leftMargin)
                        - float(info.rightMargin);
    ReportItem box;
    box.kind = ReportItem::Kind::Box;
    // Shifted 3 points right and narrowed as much, to end at the right margin.
    box.rect = QRectF(float(info.leftMargin) + 3, start, width - 3, y - start + 1);
    box.fill = ReportColors::fillColor(type.fillColor());
    run.document.insertBehind(behind, std::move(box));
}

// The entries of one annotation kind grouped by type. Groups come in the
// order of each type's first entry; entries of a type that is not live come
// last without a type line.
template <class Record, class Type, class TypeOf, class Entry>
void typeGroups(ReportContext &run, ReportInfo &info, float &y,
                const std::vector<std::shared_ptr<Record>> &ordered, TypeOf typeOf,
                Entry entry, float afterLine = 0.0f)
{
    QStringList typeUUIDs;
    for (const auto &record : ordered) {
        if (!typeUUIDs.contains(typeOf(*record)))
            typeUUIDs << typeOf(*record);
    }
    QStringList untyped;
    for (const QString &typeUUID : typeUUIDs) {
        Retained<Type> type = records<Type>(run.project).retainForUUID(typeUUID);
        if (!type) {
            untyped << typeUUID;
            continue;
        }
        typeLine(run, info, y, *type);
        y += afterLine;
        for (const auto &record : ordered) {
            if (typeOf(*record) == typeUUID)
                entry(*record);
        }
    }
    for (const auto &record : ordered) {
        if (untyped.contains(typeOf(*record)))
            entry(*record);
    }
}

template <class Record, class Type, class Retain, class TypeOf, class TextOf>
bool textAnnotations(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y,
                     const char *key, Retain retain, TypeOf typeOf, TextOf textOf)
{
    RecordList<Record> items;
    if (!retain(run.project, entityUUID, items))
        return false;
    if (items.empty())
        return true;
    heading(run, info, y, key);
    typeGroups<Record, Type>(run, info, y, ReportOrdering::bySortOrder(items), typeOf,
                             [&](const Record &record) {
                                 place(run, info, y, textOf(record), 10, 2);
                             });
    return true;
}

// The distinct owners (set-ups or pay-offs) of an entity's links, live ones
// only, by their sort order.
template <class Owner, class Link, class Retain, class OwnerOf>
bool linkedOwners(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y,
                  const char *key, Retain retain, OwnerOf ownerOf)
{
    RecordList<Link> links;
    if (!retain(run.project, entityUUID, links))
        return false;
    if (links.empty())
        return true;
    heading(run, info, y, key);
    std::vector<Retained<Owner>> held;            // the live owners, each once
    std::vector<std::shared_ptr<Owner>> owners;
    QSet<QString> seen;
    for (const auto &link : ReportOrdering::bySortOrder(links)) {
        const QString uuid = ownerOf(*link);
        if (seen.contains(uuid))
            continue;
        seen.insert(uuid);
        if (Retained<Owner> owner = records<Owner>(run.project).retainForUUID(uuid)) {
            owners.push_back(owner.shared());
            held.push_back(std::move(owner));
        }
    }
    for (const auto &owner : ReportOrdering::bySortOrder(owners)) {
        place(run, info, y, owner->title(), 10, 2);
        if (!owner->description().isEmpty())
            place(run, info, y, owner->description(), 15, 2);
    }
    return true;
}

} // namespace

bool notes(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y)
{
    return textAnnotations<EntityNote, EntityNoteType>(
        run, info, entityUUID, y, "NOTES", &EntityNote::retainEntityNotesForEntityIntoItems,
        [](const EntityNote &n) { return n.entityNoteTypeUUID(); },
        [](const EntityNote &n) { return n.note(); });
}

bool facts(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y)
{
    return textAnnotations<EntityFact, EntityFactTopic>(
        run, info, entityUUID, y, "FACTS", &EntityFact::retainEntityFactsForEntityIntoItems,
        [](const EntityFact &f) { return f.entityFactTopicUUID(); },
        [](const EntityFact &f) { return f.fact(); });
}

bool tracking(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y)
{
    return textAnnotations<EntityTracking, EntityTrackingType>(
        run, info, entityUUID, y, "TRACKING",
        &EntityTracking::retainEntityTrackingForEntityUUIDIntoItems,
        [](const EntityTracking &t) { return t.entityTrackingTypeUUID(); },
        [](const EntityTracking &t) { return t.description(); });
}

bool attachments(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y)
{
    RecordList<EntityAttachment> links;
    if (!EntityAttachment::retainEntityAttachmentsForEntityIntoItems(run.project, entityUUID,
                                                                      links))
        return false;
    if (links.empty())
        return true;
    RecordList<EntityAttachmentType> types;
    if (!records<EntityAttachmentType>(run.project).retainAll(types))
        return false;
    heading(run, info, y, "ATTACHMENTS");
    // By the type's sort order, then the link's; links of a missing type last.
    auto typeRank = [&](const EntityAttachment &link) {
        for (const auto &type : types) {
            if (type->uuid() == link.entityAttachmentTypeUUID())
                return std::pair<int, qint64>(0, type->sortOrder());
        }
        return std::pair<int, qint64>(1, 0);
    };
    const auto ordered = ReportOrdering::sorted(
        links, [&](const EntityAttachment &a, const EntityAttachment &b) {
            if (typeRank(a) != typeRank(b))
                return typeRank(a) < typeRank(b);
            return a.sortOrder() < b.sortOrder();
        });
    typeGroups<EntityAttachment, EntityAttachmentType>(
        run, info, y, ordered, [](const EntityAttachment &l) { return l.entityAttachmentTypeUUID(); },
        [&](const EntityAttachment &link) {
            const auto attachment = records<Attachment>(run.project).getForUUID(
                link.attachmentUUID());
            const QString title = attachment ? attachment->title() : QString();
            QRectF frame = place(run, info, y, title, 60, 2);
            if (frame.height() < 36) {
                frame.setHeight(36);
                y = float(frame.bottom());
            }
            const std::optional<QByteArray> thumbnail =
                attachment ? attachment->getThumbnail() : std::nullopt;
            run.document.addImage(QRectF(float(info.leftMargin) + 5, frame.top(), 36, 36),
                                  thumbnail ? ReportImages::fromData(*thumbnail) : QImage());
            place(run, info, y, link.description(), 60, 0);
        },
        4.0f);
    return true;
}

bool relationships(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y)
{
    if (!Relationship::anyRelationshipsForEntityUUID(run.project, entityUUID))
        return true;
    RecordList<RelationshipType> types;
    if (!records<RelationshipType>(run.project).retainAll(types))
        return false;
    heading(run, info, y, "RELATIONSHIPS");
    for (const auto &type : ReportOrdering::bySortOrder(types)) {
        RecordList<Relationship> ofType;
        if (!Relationship::retainRelationshipsOfTypeForEntityUUIDIntoItems(
                run.project, type->uuid(), entityUUID, ofType))
            return false;
        if (ofType.empty())
            continue;
        place(run, info, y, type->title(), 5, 2, false,
              ReportColors::onPageColor(type->indicatorColor()));
        for (const auto &relationship : ReportOrdering::bySortOrder(ofType)) {
            place(run, info, y, relationship->title(), 10, 2);
            if (!relationship->description().isEmpty())
                place(run, info, y, relationship->description(), 10, 2);
        }
    }
    return true;
}

bool setups(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y)
{
    return linkedOwners<Setup, SetupEntity>(run, info, entityUUID, y, "SETUPS",
                                            &SetupEntity::retainSetupEntitiesForEntityUUIDIntoItems,
                                            [](const SetupEntity &l) { return l.setupUUID(); });
}

bool payoffs(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y)
{
    return linkedOwners<Payoff, PayoffEntity>(
        run, info, entityUUID, y, "PAYOFFS",
        &PayoffEntity::retainPayoffEntitiesForEntityUUIDIntoItems,
        [](const PayoffEntity &l) { return l.payoffUUID(); });
}

bool members(ReportContext &run, ReportInfo &info, const QString &relationshipUUID, float &y)
{
    RecordList<RelationshipMember> items;
    if (!RelationshipMember::retainRelationshipMembersForRelationshipUUIDIntoItems(
            run.project, relationshipUUID, items))
        return false;
    if (items.empty())
        return true;
    heading(run, info, y, "MEMBERS");
    for (const auto &member : ReportOrdering::bySortOrder(items)) {
        QString name;
        switch (member->entityType()) {
        case 1:
            if (auto c = records<Character>(run.project).getForUUID(member->entityUUID()))
                name = c->characterName();
            break;
        case 2:
            if (auto l = records<SceneLocation>(run.project).getForUUID(member->entityUUID()))
                name = l->title();
            break;
        case 3:
            if (auto t = records<Thing>(run.project).getForUUID(member->entityUUID()))
                name = t->title();
            break;
        default:
            break;
        }
        place(run, info, y, name, 5, 2);
        if (!member->description().isEmpty())
            place(run, info, y, member->description(), 10, 2);
    }
    return true;
}

} // namespace EntitySections
