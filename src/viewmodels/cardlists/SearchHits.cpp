/*
 * Works out what to show for a search hit from its main object, its sub-object and its numeric
 * field code. cardFor chooses between two paths. On the image path kindOf settles the kind,
 * shownObject finds the object, and titleFor and descriptionFor make the texts; on the beat-style
 * path beatCardText makes title and text together, with setupPayoffText and sceneCardText for the
 * codes of those records. Nothing is kept between calls. The codes tie the functions together: a
 * changed code has to be changed in the field tables, the switches and the literal comparisons
 * alike.
 */
#include "SearchHits.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/project/Logline.h"
#include "records/scenes/Note.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

namespace SearchHits {

namespace {

// Whether the record is of class T. Each table has one final record class,
// so the table tells the class: a pointer comparison, where a cast would walk
// the class hierarchy for every kind asked about. The table's number rules
// out the other classes before the class's table is looked up.
template <class T>
bool is(const std::shared_ptr<BaseDatabaseObject> &record)
{
    // A null record is of no class, so callers can pass a hit's main object without testing it
    // first.
    return record && record->tableInfo().number() == T::kTableNumber
           && &record->tableInfo() == &T::staticTableInfo();
}

// These are the boardTracking codes of the four tables below, and kindOf compares with the same
// numbers; all three places have to agree.
bool isBoardTracking(int code)
{
    return code == 19 || code == 30 || code == 41 || code == 51;
}

// The field's place among the kinds' codes: character codes start at 4,
// location 22, thing 33, relationship 44, each in the same order of texts.
struct Fields {
    // The tables below fill these members by position, so reordering them would silently reassign
    // the codes. firstField and lastField are both included in the range.
    int name, description, firstField, lastField, fact, tracking, fromBoard, boardTracking,
        notes, attachments;
};
constexpr Fields kCharacter{4, 5, 6, 15, 16, 17, 18, 19, 20, 21};
constexpr Fields kLocation{22, 23, 24, 26, 27, 28, 29, 30, 31, 32};
constexpr Fields kThing{33, 34, 35, 37, 38, 39, 40, 41, 42, 43};
// A relationship has no fields of its own to show: the range 0 to -1 is empty, so descriptionFor
// never takes the objectField step for it, and codes 46 and 47 match nothing.
constexpr Fields kRelationship{44, 45, 0, -1, 48, 49, 50, 51, 52, 53};

// Null for an attachment or no kind, which have no table of codes.
const Fields *fieldsOf(Kind kind)
{
    switch (kind) {
    case Kind::Character: return &kCharacter;
    case Kind::Location: return &kLocation;
    case Kind::Thing: return &kThing;
    case Kind::Relationship: return &kRelationship;
    default: return nullptr;
    }
}

// The key and text of the object's own fields (codes 6 to 15, 24 to 26,
// 35 to 37).
std::optional<std::pair<const char *, QString>> objectField(const BaseDatabaseObject *shown,
                                                            int code)
{
    // The class is settled before the code, so a code that belongs to another class gives no
    // value. A null object fails all the casts and ends at the last return.
    if (auto *c = dynamic_cast<const Character *>(shown)) {
        switch (code) {
        // The first half is a string table key, not yet localised; nameAndText looks it up.
        case 6: return std::pair{"AGE", c->age()};
        case 7: return std::pair{"GENDER", c->gender()};
        case 8: return std::pair{"WANTS", c->wants()};
        case 9: return std::pair{"NEEDS", c->needs()};
        case 10: return std::pair{"FIRSTTHING", c->needsFixing1()};
        case 11: return std::pair{"SECONDTHING", c->needsFixing2()};
        case 12: return std::pair{"THIRDTHING", c->needsFixing3()};
        case 13: return std::pair{"FOURTHTHING", c->needsFixing4()};
        case 14: return std::pair{"FIFTHTHING", c->needsFixing5()};
        case 15: return std::pair{"SIXTHTHING", c->needsFixing6()};
        default: return std::nullopt;
        }
    }
    if (auto *l = dynamic_cast<const SceneLocation *>(shown)) {
        switch (code) {
        case 24: return std::pair{"PHYSICALLOCATION", l->physicalLocation()};
        case 25: return std::pair{"SIGNIFICANTFEATURES", l->significantFeatures()};
        case 26: return std::pair{"HISTORY", l->history()};
        default: return std::nullopt;
        }
    }
    if (auto *t = dynamic_cast<const Thing *>(shown)) {
        switch (code) {
        case 35: return std::pair{"PURPOSE", t->purpose()};
        case 36: return std::pair{"SIGNIFICANTFEATURES", t->significantFeatures()};
        case 37: return std::pair{"HISTORY", t->history()};
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

// A null object, or one of another class, has an empty description, so descriptionFor may pass on
// an object that was not found.
QString objectDescription(const BaseDatabaseObject *shown)
{
    if (auto *c = dynamic_cast<const Character *>(shown))
        return c->description();
    if (auto *l = dynamic_cast<const SceneLocation *>(shown))
        return l->description();
    if (auto *t = dynamic_cast<const Thing *>(shown))
        return t->description();
    if (auto *r = dynamic_cast<const Relationship *>(shown))
        return r->description();
    return QString();
}

// A type that is not found leaves the title empty; the line then reads as the field's name, a
// colon and nothing after it, and the found text still follows below.
template <class Type>
QString typeTitle(Story &project, const QString &uuid)
{
    const std::shared_ptr<Type> type = records<Type>(project).getForUUID(uuid);
    return type ? type->title() : QString();
}

QString nameAndText(const char *key, const QString &text)
{
    return QStringLiteral("%1\n%2").arg(localizedString(QLatin1String(key)), text);
}

QString nameTypeAndText(const char *key, const QString &type, const QString &text)
{
    // All the strings go into one arg call, which replaces the placeholders in a single pass. With
    // chained calls, a type titled "%3" would be taken for the next placeholder and receive the
    // text.
    return QStringLiteral("%1: %2\n%3").arg(localizedString(QLatin1String(key)), type, text);
}

// The text of a set-up or pay-off hit; first is the code of its title (68
// for set-ups, 77 for pay-offs), the other codes follow in the same order.
QString setupPayoffText(Story &project, int first, const SearchResultObject &hit,
                        const QString &description)
{
    BaseDatabaseObject *sub = hit.subObject.get();
    // Subtracting the title's code lets one switch serve both records: 71 - 68 and 80 - 77 are
    // both 3, a fact. A case whose sub-object is missing or of another class breaks out to the
    // empty string.
    switch (hit.searchField - first) {
    // Only the field's name is given, because beatCardText already shows the matched title on the
    // title line.
    case 0: return localizedString(QStringLiteral("TITLE"));
    case 1: return nameAndText("DESCRIPTION", description);
    case 3:
        if (auto *fact = dynamic_cast<EntityFact *>(sub))
            return nameTypeAndText("FACT",
                                   typeTitle<EntityFactTopic>(project, fact->entityFactTopicUUID()),
                                   fact->fact());
        break;
    case 4:
        if (auto *note = dynamic_cast<EntityNote *>(sub))
            return nameTypeAndText("NOTES",
                                   typeTitle<EntityNoteType>(project, note->entityNoteTypeUUID()),
                                   note->note());
        break;
    // Both codes have a tracking entry as sub-object and differ only in the label: 73 and 82 are
    // plain tracking, 75 and 84 tracking from a board.
    case 5:
    case 7:
        if (auto *entry = dynamic_cast<EntityTracking *>(sub))
            return nameTypeAndText(hit.searchField - first == 5 ? "TRACKING" : "BOARDTRACKING",
                                   typeTitle<EntityTrackingType>(project,
                                                                 entry->entityTrackingTypeUUID()),
                                   entry->description());
        break;
    case 6:
        if (auto *entity = dynamic_cast<BoardEntity *>(sub))
            return nameAndText("FROMABOARD", entity->description());
        break;
    case 8:
        if (auto *link = dynamic_cast<EntityAttachment *>(sub))
            return nameTypeAndText("ATTACHMENTS",
                                   typeTitle<EntityAttachmentType>(
                                       project, link->entityAttachmentTypeUUID()),
                                   link->description());
        break;
    default: break;
    }
    return QString();
}

// "KIND / name", then the link's own description on a line of its own.
QString sceneMemberText(const char *key, const QString &name, const QString &description)
{
    // With the name Anna and an empty description this is the one line "<kind> / Anna", with no
    // blank line after it.
    QString text = QStringLiteral("%1 / %2").arg(localizedString(QLatin1String(key)), name);
    if (!description.isEmpty())
        text += QStringLiteral("\n%1").arg(description);
    return text;
}

QString sceneCardText(Story &project, const SceneCard &card, const SearchResultObject &hit)
{
    BaseDatabaseObject *sub = hit.subObject.get();
    switch (hit.searchField) {
    // Codes 54 and 55 show the same description, bare for 54 and under its field name for 55.
    case 54: return card.description();
    case 55: return nameAndText("SCENEDESCRIPTION", card.description());
    case 56:
        if (auto *location = dynamic_cast<SceneLocation *>(sub))
            return nameAndText("LOCATION", location->title());
        break;
    case 57: return nameAndText("EMOTIONALCHANGE", card.emotionalChange());
    case 58: return nameAndText("CONFLICT", card.conflict());
    case 59: return nameAndText("STARTDATETIME", card.startDateTime());
    case 60: return nameAndText("ENDDATETIME", card.endDateTime());
    case 62:
        if (auto *note = dynamic_cast<EntityNote *>(sub))
            return nameAndText("NOTES", note->note());
        break;
    case 63:
        // The sub-object is the link, not the character, so the name takes a second read by the
        // link's key. When that finds nothing the name stays empty, but the link's description is
        // still shown. Things and relationships below work the same way.
        if (auto *link = dynamic_cast<SceneCardCharacter *>(sub)) {
            const auto character = records<Character>(project).getForUUID(link->characterUUID());
            return sceneMemberText("CHARACTER", character ? character->characterName() : QString(),
                                   link->description());
        }
        break;
    case 64:
        if (auto *link = dynamic_cast<SceneCardThing *>(sub)) {
            const auto thing = records<Thing>(project).getForUUID(link->thingUUID());
            return sceneMemberText("THING", thing ? thing->title() : QString(),
                                   link->description());
        }
        break;
    case 65:
        if (auto *link = dynamic_cast<SceneCardRelationship *>(sub)) {
            const auto relationship =
                records<Relationship>(project).getForUUID(link->relationshipUUID());
            return sceneMemberText("RELATIONSHIP",
                                   relationship ? relationship->title() : QString(),
                                   link->description());
        }
        break;
    default: break;
    }
    return QString();
}

} // namespace

BeatCardText beatCardText(Story &project, const SearchResultObject &hit)
{
    BeatCardText shown;
    BaseDatabaseObject *main = hit.mainObject.get();
    // Cast ahead of the chain because three of its branches need it, each together with a
    // different field code.
    auto *entity = dynamic_cast<BoardEntity *>(main);
    if (auto *logline = dynamic_cast<Logline *>(main)) {
        shown.title = localizedString(QStringLiteral("LOGLINE"));
        shown.text = logline->logline();
    } else if (auto *beat = dynamic_cast<Beat *>(main)) {
        const auto sheet = records<BeatSheet>(project).getForUUID(beat->beatSheetUUID());
        const auto section =
            records<BeatSheetSection>(project).getForUUID(beat->beatSheetSectionUUID());
        // A sheet or section that is not found leaves its side of the dash empty.
        shown.title = QStringLiteral("%1 - %2").arg(sheet ? sheet->title() : QString(),
                                                    section ? section->title() : QString());
        // A note as sub-object means the match was in the beat's note, so its text is shown; any
        // other hit shows the beat's own description, whatever the code.
        auto *note = dynamic_cast<EntityNote *>(hit.subObject.get());
        shown.text = note ? note->note() : beat->description();
    } else if (auto *setup = dynamic_cast<Setup *>(main)) {
        shown.title = setup->title();
        shown.text = setupPayoffText(project, 68, hit, setup->description());
    } else if (auto *payoff = dynamic_cast<Payoff *>(main)) {
        shown.title = payoff->title();
        shown.text = setupPayoffText(project, 77, hit, payoff->description());
    } else if (entity && hit.searchField == 75) {
        // For code 75 the board entity names a set-up, and 75 - 68 = 7 picks the board tracking
        // text. This branch and the one for 84 must stay ahead of the plain entity branch, which
        // would look the key up among the scene cards.
        if (const auto boardSetup = records<Setup>(project).getForUUID(entity->entityUUID())) {
            shown.title = boardSetup->title();
            shown.text = setupPayoffText(project, 68, hit, boardSetup->description());
        }
    } else if (entity && hit.searchField == 84) {
        if (const auto boardPayoff = records<Payoff>(project).getForUUID(entity->entityUUID())) {
            shown.title = boardPayoff->title();
            shown.text = setupPayoffText(project, 77, hit, boardPayoff->description());
        }
    } else if (entity) {
        // Board entities with any other code are looked up as scene cards. If there is no such
        // card, title and text stay empty.
        if (const auto card = records<SceneCard>(project).getForUUID(entity->entityUUID())) {
            shown.title = card->sceneHeading();
            shown.text = sceneCardText(project, *card, hit);
        }
    } else if (auto *note = dynamic_cast<Note *>(main)) {
        shown.title = note->title();
        shown.text = note->note();
        shown.noteTypeUUID = note->noteTypeUUID();
    }
    return shown;
}

Card cardFor(const SearchResultObject &hit)
{
    const std::shared_ptr<BaseDatabaseObject> &main = hit.mainObject;
    if (is<Character>(main) || is<SceneLocation>(main) || is<Thing>(main) ||
        is<Relationship>(main))
        return Card::Image;
    // The class alone does not decide for a board entity: code 41 gives the image card, 75 the
    // beat-style card that beatCardText fills.
    if (is<BoardEntity>(main))
        return isBoardTracking(hit.searchField) ? Card::Image : Card::BeatStyle;
    if (is<Logline>(main) || is<Beat>(main) || is<EntityNote>(main) || is<Setup>(main) ||
        is<Payoff>(main) || is<Note>(main))
        return Card::BeatStyle;
    if (is<Attachment>(main))
        return Card::Image;
    return Card::None;
}

Kind kindOf(const SearchResultObject &hit)
{
    const std::shared_ptr<BaseDatabaseObject> &main = hit.mainObject;
    const int code = hit.searchField;
    // A board entity's class does not tell what it stands for, so the code does: a board entity
    // with code 41 is a thing. The code counts whatever the main object is, even when there is
    // none.
    if (is<Character>(main) || code == 19)
        return Kind::Character;
    if (is<SceneLocation>(main) || code == 30)
        return Kind::Location;
    if (is<Thing>(main) || code == 41)
        return Kind::Thing;
    if (is<Relationship>(main) || code == 51)
        return Kind::Relationship;
    if (is<Attachment>(main))
        return Kind::Attachment;
    return Kind::None;
}

std::shared_ptr<BaseDatabaseObject> shownObject(Story &project, const SearchResultObject &hit)
{
    // The cast gives null for a missing main object too, so such a hit returns its null main
    // object here.
    auto *entity = dynamic_cast<BoardEntity *>(hit.mainObject.get());
    if (!entity)
        return hit.mainObject;
    // This is the key of the object on the board, not of the board entity; kindOf tells which
    // table to read it from.
    const QString uuid = entity->entityUUID();
    switch (kindOf(hit)) {
    case Kind::Character: return records<Character>(project).getForUUID(uuid);
    case Kind::Location: return records<SceneLocation>(project).getForUUID(uuid);
    case Kind::Thing: return records<Thing>(project).getForUUID(uuid);
    case Kind::Relationship: return records<Relationship>(project).getForUUID(uuid);
    // A board entity without one of the four tracking codes has no object for an image card.
    default: return nullptr;
    }
}

qint64 entityTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Character: return 1;
    case Kind::Location: return 2;
    case Kind::Thing: return 3;
    case Kind::Relationship: return 4;
    // With all kinds listed and no default, compilers that check enum switches can report a kind
    // added later. The return below covers values outside the enum.
    case Kind::Attachment:
    case Kind::None: return 0;
    }
    return 0;
}

std::optional<std::pair<qint64, QString>> shownEntity(const SearchResultObject &hit)
{
    const qint64 entityType = entityTypeOf(kindOf(hit));
    // Both tests are needed, since kindOf can name a kind from the code alone while the main
    // object is null.
    if (entityType == 0 || !hit.mainObject)
        return std::nullopt;
    const auto *entity = dynamic_cast<const BoardEntity *>(hit.mainObject.get());
    // A board entity with code 30 gives 2 and the key of the location it names; a location hit
    // gives 2 and its own key.
    return std::pair{entityType, entity ? entity->entityUUID() : hit.mainObject->uuid()};
}

QString titleFor(Story &project, const SearchResultObject &hit)
{
    // A null object, as when a board entity's object cannot be read, fails every cast below and
    // gives an empty title.
    const std::shared_ptr<BaseDatabaseObject> shown = shownObject(project, hit);
    if (auto *c = dynamic_cast<Character *>(shown.get()))
        return c->characterName();
    if (auto *l = dynamic_cast<SceneLocation *>(shown.get()))
        return l->title();
    if (auto *t = dynamic_cast<Thing *>(shown.get()))
        return t->title();
    if (auto *r = dynamic_cast<Relationship *>(shown.get()))
        return r->title();
    if (auto *a = dynamic_cast<Attachment *>(shown.get()))
        return a->title();
    return QString();
}

std::optional<QString> descriptionFor(Story &project, const SearchResultObject &hit)
{
    const Kind kind = kindOf(hit);
    // Attachments leave before the table lookup, which has no codes for them and would give no
    // value. The static cast rests on kindOf, which answers Attachment only for a main object of
    // that class.
    if (kind == Kind::Attachment) {
        auto *attachment = static_cast<Attachment *>(hit.mainObject.get());
        return attachment->description();
    }
    const Fields *fields = fieldsOf(kind);
    if (!fields)
        return std::nullopt;
    const int code = hit.searchField;
    BaseDatabaseObject *sub = hit.subObject.get();
    // Answered before shownObject so that a match in the name costs no read; the title line
    // already shows the name itself.
    if (code == fields->name)
        return localizedString(kind == Kind::Character ? QStringLiteral("NAME")
                                                       : QStringLiteral("TITLE"));
    const std::shared_ptr<BaseDatabaseObject> shown = shownObject(project, hit);
    if (code == fields->description)
        return nameAndText("DESCRIPTION", objectDescription(shown.get()));
    // Code 25 on a location passes this way: it is neither 22 nor 23, lies within 24 to 26, and
    // objectField returns the significant features. If the object was not found there is no value,
    // whereas the description above still shows its label.
    if (code >= fields->firstField && code <= fields->lastField) {
        const auto field = objectField(shown.get(), code);
        return field ? std::optional(nameAndText(field->first, field->second)) : std::nullopt;
    }
    // From here on the text comes from the sub-object, and both its class and the code must fit; a
    // hit that matches only one of them falls through to the end.
    if (auto *fact = dynamic_cast<EntityFact *>(sub); fact && code == fields->fact)
        return nameTypeAndText("FACT", typeTitle<EntityFactTopic>(project,
                                                                  fact->entityFactTopicUUID()),
                               fact->fact());
    // For a thing, code 39 is labelled as tracking and 41 as board tracking; the entry is read in
    // the same way for both.
    if (auto *entry = dynamic_cast<EntityTracking *>(sub);
        entry && (code == fields->tracking || code == fields->boardTracking))
        return nameTypeAndText(code == fields->tracking ? "TRACKING" : "BOARDTRACKING",
                               typeTitle<EntityTrackingType>(project,
                                                             entry->entityTrackingTypeUUID()),
                               entry->description());
    if (auto *entity = dynamic_cast<BoardEntity *>(sub); entity && code == fields->fromBoard)
        return nameAndText("FROMABOARD", entity->description());
    if (auto *note = dynamic_cast<EntityNote *>(sub); note && code == fields->notes)
        return nameTypeAndText("NOTES", typeTitle<EntityNoteType>(project,
                                                                  note->entityNoteTypeUUID()),
                               note->note());
    if (auto *link = dynamic_cast<EntityAttachment *>(sub); link && code == fields->attachments)
        return nameTypeAndText("ATTACHMENTS",
                               typeTitle<EntityAttachmentType>(
                                   project, link->entityAttachmentTypeUUID()),
                               link->description());
    // No value differs from an empty text: it tells the caller that there is no description to
    // set.
    return std::nullopt;
}

} // namespace SearchHits
