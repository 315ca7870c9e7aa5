/*
 * Builds the rows for one scene card's links, and adds a link as a single edit. build empties the
 * list, reads the links of the display type into their own record list and turns them into rows:
 * characters and relationships pass through groupByType, which also collects the types they need,
 * while things are only sorted and listed. The rows point at records held by the member lists, so
 * rows and lists are filled and emptied together. addLink is static and leaves a built list as it
 * was; a new link shows after the next build.
 */
#include "viewmodels/cardlists/SceneLinkLists.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "session/UndoableEdit.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

CardListRow linkRow(const QString &recordClass, const std::shared_ptr<BaseDatabaseObject> &link)
{
    CardListRow row;
    row.kind = CardRowKind::Image;
    row.recordClass = recordClass;
    row.uuid = link->uuid();
    row.record = link;
    return row;
}

CardListRow typeRow(DividerKind kind, const QString &recordClass,
                    const std::shared_ptr<BaseDatabaseObject> &type)
{
    CardListRow row;
    row.kind = CardRowKind::Divider;
    row.divider = kind;
    row.recordClass = recordClass;
    // A null type is allowed: it gives the divider of none, with an empty key and no record.
    row.uuid = type ? type->uuid() : QString();
    row.record = type;
    return row;
}

// Sorts the links by their objects' order (ties by key), then lists them
// under their types: each type once, at its first link, with every link of
// that type after it; links without a type last, under a divider of none.
template <class Link, class Object, class Type, class Less>
bool groupByType(Story &project, RecordList<Link> &links, RecordList<Type> &types,
                 QString (Link::*objectOf)() const, QString (Object::*typeOf)() const, Less less,
                 DividerKind divider, const QString &linkClass, const QString &typeClass,
                 std::vector<CardListRow> &rows)
{
    // The member function behind less compares in three ways, negative, zero or positive, so its
    // result is turned into a strict "comes before". The key settles ties, which keeps links of
    // equal order in the same places from one build to the next.
    links.sort([less](const std::shared_ptr<Link> &a, const std::shared_ptr<Link> &b) {
        const int order = ((*a).*less)(*b);
        return order != 0 ? order < 0 : a->uuid() < b->uuid();
    });
    // Runs parallel to links: entry i is the type key of links[i], empty when the object or its
    // type is not found. It must be filled after the sort, since a later reordering would pair
    // links with the wrong types.
    QStringList typeOfLink;
    for (const std::shared_ptr<Link> &link : links) {
        const std::shared_ptr<Object> object =
            records<Object>(project).getForUUID(((*link).*objectOf)());
        QString typeUUID = object ? ((*object).*typeOf)() : QString();
        // A type is read at the first link that needs it and found in types by the later ones, so
        // it is retained once however many links share it.
        if (!typeUUID.isEmpty() && !types.containsUUID(typeUUID)) {
            // A failed read ends the grouping before a row has been added; build then releases
            // what was retained so far.
            if (!RecordQueries::retainLiveWhere<Type>(project, types, {Type::Col::Key}, {typeUUID}))
                return false;
            if (!types.containsUUID(typeUUID))
                typeUUID.clear();           // the type is gone: grouped as unknown
        }
        typeOfLink << typeUUID;
    }
    QStringList listed;
    // Adds one divider and then every link of that type, keeping their sorted order. An empty key
    // matches no type in the list and so yields the divider of none.
    auto listType = [&](const QString &typeUUID) {
        std::shared_ptr<BaseDatabaseObject> type;
        for (const std::shared_ptr<Type> &each : types) {
            if (each->uuid() == typeUUID)
                type = each;
        }
        rows.push_back(typeRow(divider, typeClass, type));
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (typeOfLink[qsizetype(i)] == typeUUID)
                rows.push_back(linkRow(linkClass, links[i]));
        }
        listed << typeUUID;
    };
    // Links of types A, B, A, none give divider A with links 1 and 3, divider B with link 2, then
    // the divider of none with link 4. The third entry is skipped because A is already in listed.
    for (const QString &typeUUID : typeOfLink) {
        if (!typeUUID.isEmpty() && !listed.contains(typeUUID))
            listType(typeUUID);
    }
    // Tested on its own after the loop, so the divider of none appears only when some link needs
    // it, and at the end.
    if (typeOfLink.contains(QString()))
        listType(QString());
    return true;
}

} // namespace

SceneLinkLists::SceneLinkLists() = default;
// Constructor and destructor are defined here because the header only forward-declares the record
// classes its lists are made of.
SceneLinkLists::~SceneLinkLists() = default;

void SceneLinkLists::clear()
{
    // The rows go first, so that none still refers to a record whose count has been given back.
    m_rows.clear();
    m_characters.release();
    m_things.release();
    m_relationships.release();
    m_characterTypes.release();
    m_relationshipTypes.release();
}

bool SceneLinkLists::build(Story &project, int displayType, const QString &sceneCardUUID)
{
    // Needed before each read: groupByType appends to m_rows and reuses whatever m_characterTypes
    // or m_relationshipTypes already hold.
    clear();
    // No scene card, or a display type outside 21 to 23, counts as a successful build of an empty
    // list, not as a failed read.
    if (sceneCardUUID.isEmpty() || !isLinkList(displayType))
        return true;
    bool read = false;
    switch (displayType) {
    case 21:
        read = SceneCardCharacter::retainSceneCardCharactersForSceneCardUUIDIntoItems(
                   project, sceneCardUUID, m_characters)
               && groupByType<SceneCardCharacter, Character, CharacterType>(
                   project, m_characters, m_characterTypes, &SceneCardCharacter::characterUUID,
                   &Character::characterTypeUUID,
                   &SceneCardCharacter::sortSceneCardCharactersByCharacterSortOrder,
                   DividerKind::CharacterType, u"SceneCardCharacter"_s, u"CharacterType"_s, m_rows);
        break;
    case 23:
        read = SceneCardRelationship::retainSceneCardRelationshipsForSceneCardUUIDIntoItems(
                   project, sceneCardUUID, m_relationships)
               && groupByType<SceneCardRelationship, Relationship, RelationshipType>(
                   project, m_relationships, m_relationshipTypes,
                   &SceneCardRelationship::relationshipUUID, &Relationship::relationshipTypeUUID,
                   &SceneCardRelationship::sortSceneCardRelationshipsByRelationshipSortOrder,
                   DividerKind::RelationshipType, u"SceneCardRelationship"_s,
                   u"RelationshipType"_s, m_rows);
        break;
    // Only 22 arrives here, as isLinkList has turned away everything outside 21 to 23.
    default:
        read = SceneCardThing::retainSceneCardThingsForSceneCardUUIDIntoItems(project, sceneCardUUID,
                                                                             m_things);
        if (read) {
            m_things.sort([](const std::shared_ptr<SceneCardThing> &a,
                             const std::shared_ptr<SceneCardThing> &b) {
                const int order = a->sortSceneCardThingsByThingSortOrder(*b);
                return order != 0 ? order < 0 : a->uuid() < b->uuid();
            });
            for (const std::shared_ptr<SceneCardThing> &link : m_things)
                m_rows.push_back(linkRow(u"SceneCardThing"_s, link));
        }
        break;
    }
    // The links may have been retained before the types failed to load, so they are released here
    // and no half-filled list remains.
    if (!read)
        clear();
    return read;
}

namespace {

// Shared by the three link classes, which differ here only in the setter for their object's key.
// The empty string stands for each way to fail: no active edit, a refused insert or a refused
// commit.
template <class Link>
QString insertLink(ProjectSession &session, const QString &titleKey, const QString &sceneCardUUID,
                   const QString &objectUUID, void (Link::*setObject)(const QString &))
{
    UndoableEdit edit(session, localizedString(titleKey));
    if (!edit.isActive())
        return QString();
    Link link;
    link.setSceneCardUUID(sceneCardUUID);
    (link.*setObject)(objectUUID);
    link.setDescription(QString());
    if (!link.insertIntoDatabase(session.project(), true, edit.context()))
        return QString();
    // The key is handed out only once the commit has succeeded, so a caller never gets the key of
    // a link that was not kept.
    return edit.commit() ? link.uuid() : QString();
}

} // namespace

QString SceneLinkLists::addLink(ProjectSession &session, int displayType,
                                const QString &sceneCardUUID, const QString &objectUUID)
{
    Story &project = session.project();
    if (sceneCardUUID.isEmpty() || objectUUID.isEmpty())
        return QString();
    switch (displayType) {
    case 21:
        // The duplicate test comes before insertLink, so linking an object twice opens no edit.
        // The caller sees the same empty string as for a failed write.
        if (SceneCardCharacter::characterIsInScene(project, objectUUID, sceneCardUUID))
            return QString();
        return insertLink<SceneCardCharacter>(
            session, u"ADDCHARACTERTOSCENE"_s, sceneCardUUID, objectUUID,
            &SceneCardCharacter::setCharacterUUID);
    case 22:
        if (SceneCardThing::thingIsInScene(project, objectUUID, sceneCardUUID))
            return QString();
        return insertLink<SceneCardThing>(
            session, u"ADDTHINGTOSCENE"_s, sceneCardUUID, objectUUID, &SceneCardThing::setThingUUID);
    case 23:
        if (SceneCardRelationship::relationshipIsInScene(project, objectUUID, sceneCardUUID))
            return QString();
        return insertLink<SceneCardRelationship>(
            session, u"ADDRELATIONSHIPTOSCENE"_s, sceneCardUUID, objectUUID,
            &SceneCardRelationship::setRelationshipUUID);
    // Unlike in build, 22 has a case of its own, so an unknown display type adds nothing.
    default:
        return QString();
    }
}
