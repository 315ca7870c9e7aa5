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

#include <algorithm>

namespace EntitySections {
namespace {

constexpr float kThumbnailSize = 36;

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

// Two lines of the sections' text: what a block kept with two lines needs.
float twoLines(ReportContext &run)
{
    return 2.0f * lineHeight(run.measurer, ReportFonts::system(10));
}

// Moves y to the next page when the text at the indent and the following
// points of what comes after it do not fit together on y's page, so that a
// heading never ends a page without the first lines it heads.
void keepWithFollowing(ReportContext &run, ReportInfo &info, float &y, const QString &text,
                       qint64 indent, bool bold, float following)
{
    info.leftIndent = indent;
    y = startWithRoomFor(run.document, info, y,
                         textBlockHeight(run.document, run.measurer, info, text,
                                         ReportFonts::system(10, bold))
                             + following);
}

// A section's bold heading, kept with the following points of its first entry.
void heading(ReportContext &run, ReportInfo &info, float &y, const char *key, float following)
{
    const QString text = localizedString(QString::fromLatin1(key));
    keepWithFollowing(run, info, y, text, 0, true, following);
    place(run, info, y, text, 0, 0, true);
}

// The height of a type line on its box, which reaches 1 point below the line.
float typeLineHeight(ReportContext &run, ReportInfo &info, const QString &title)
{
    info.leftIndent = 5;
    return textBlockHeight(run.document, run.measurer, info, title, ReportFonts::system(10)) + 1.0f;
}

// A type line on its fill-coloured box, kept on its page with the following
// points of its first entry. The box starts where the line was asked to start
// (so it spans a page break when the line moves) and reaches 1 point below it.
template <class Type>
void typeLine(ReportContext &run, ReportInfo &info, float &y, const Type &type, float following)
{
    keepWithFollowing(run, info, y, type.title(), 5, false, 1.0f + following);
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

// The entries of one annotation kind grouped by type under the section's
// heading. Groups come in the order of each type's first entry; entries of a
// type that is not live come last without a type line. The heading and each
// type line keep entryRoom points of their first entry on their page.
template <class Record, class Type, class TypeOf, class Entry>
void typeGroups(ReportContext &run, ReportInfo &info, float &y, const char *headingKey,
                const std::vector<std::shared_ptr<Record>> &ordered, TypeOf typeOf,
                Entry entry, float entryRoom, float afterLine = 0.0f)
{
    QStringList typeUUIDs;
    for (const auto &record : ordered) {
        if (!typeUUIDs.contains(typeOf(*record)))
            typeUUIDs << typeOf(*record);
    }
    std::vector<Retained<Type>> types;
    QStringList untyped;
    for (const QString &typeUUID : typeUUIDs) {
        Retained<Type> type = records<Type>(run.project).retainForUUID(typeUUID);
        if (!type)
            untyped << typeUUID;
        types.push_back(std::move(type));
    }
    // Typed groups come first: the heading keeps the first one's type line.
    const auto firstTyped = std::find_if(types.begin(), types.end(),
                                         [](const Retained<Type> &type) { return bool(type); });
    heading(run, info, y, headingKey,
            (firstTyped != types.end() ? typeLineHeight(run, info, (*firstTyped)->title()) + afterLine
                                       : 0.0f)
                + entryRoom);
    for (std::size_t i = 0; i < typeUUIDs.size(); ++i) {
        const QString &typeUUID = typeUUIDs[qsizetype(i)];
        if (!types[i])
            continue;
        typeLine(run, info, y, *types[i], afterLine + entryRoom);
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
    typeGroups<Record, Type>(run, info, y, key, ReportOrdering::bySortOrder(items), typeOf,
                             [&](const Record &record) {
                                 place(run, info, y, textOf(record), 10, 2);
                             },
                             twoLines(run));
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
    heading(run, info, y, key, twoLines(run));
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
        run, info, y, "ATTACHMENTS", ordered,
        [](const EntityAttachment &l) { return l.entityAttachmentTypeUUID(); },
        [&](const EntityAttachment &link) {
            const auto attachment = records<Attachment>(run.project).getForUUID(
                link.attachmentUUID());
            const QString title = attachment ? attachment->title() : QString();
            // The thumbnail is not cut at the page's foot.
            y = startWithRoomFor(run.document, info, y, kThumbnailSize);
            QRectF frame = place(run, info, y, title, 60, 2);
            if (frame.height() < kThumbnailSize) {
                frame.setHeight(kThumbnailSize);
                y = float(frame.bottom());
            }
            const std::optional<QByteArray> thumbnail =
                attachment ? attachment->getThumbnail() : std::nullopt;
            run.document.addImage(QRectF(float(info.leftMargin) + 5, frame.top(), kThumbnailSize,
                                         kThumbnailSize),
                                  thumbnail ? ReportImages::fromData(*thumbnail) : QImage());
            place(run, info, y, link.description(), 60, 0);
        },
        std::max(kThumbnailSize, twoLines(run)), 4.0f);
    return true;
}

bool relationships(ReportContext &run, ReportInfo &info, const QString &entityUUID, float &y)
{
    if (!Relationship::anyRelationshipsForEntityUUID(run.project, entityUUID))
        return true;
    RecordList<RelationshipType> types;
    if (!records<RelationshipType>(run.project).retainAll(types))
        return false;
    bool headed = false;
    for (const auto &type : ReportOrdering::bySortOrder(types)) {
        RecordList<Relationship> ofType;
        if (!Relationship::retainRelationshipsOfTypeForEntityUUIDIntoItems(
                run.project, type->uuid(), entityUUID, ofType))
            return false;
        if (ofType.empty())
            continue;
        // The heading and the type's line keep the first relationship's lines.
        info.leftIndent = 5;
        const float typeRoom = textBlockHeight(run.document, run.measurer, info, type->title(),
                                               ReportFonts::system(10))
                               + twoLines(run);
        if (!headed)
            heading(run, info, y, "RELATIONSHIPS", typeRoom);
        headed = true;
        keepWithFollowing(run, info, y, type->title(), 5, false, twoLines(run));
        place(run, info, y, type->title(), 5, 2, false,
              ReportColors::onPageColor(type->indicatorColor()));
        for (const auto &relationship : ReportOrdering::bySortOrder(ofType)) {
            place(run, info, y, relationship->title(), 10, 2);
            if (!relationship->description().isEmpty())
                place(run, info, y, relationship->description(), 10, 2);
        }
    }
    if (!headed)
        heading(run, info, y, "RELATIONSHIPS", 0.0f);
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
    heading(run, info, y, "MEMBERS", twoLines(run));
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
