#pragma once

#include "core/RecordAccessor.h"
#include "viewmodels/cardlists/CardListRow.h"

#include <QString>

#include <vector>

class CharacterType;
class ProjectSession;
class RelationshipType;
class SceneCardCharacter;
class SceneCardRelationship;
class SceneCardThing;
class Story;

// The lists of a scene card's links to characters (display type 21), things
// (22) and relationships (23): characters and relationships grouped under one
// divider per type, in type order, each type's links in the order of their
// objects; things without dividers. Types are told apart by key, so a type
// read twice is listed once. A link whose object or type cannot be found is
// grouped last, under a divider of no type.
//
// The list holds one count of every link and type it shows.
class SceneLinkLists
{
public:
    SceneLinkLists();
    ~SceneLinkLists();

    static bool isLinkList(int displayType) { return displayType >= 21 && displayType <= 23; }

    // Reads the scene's links of the display type. False when the rows could
    // not be read: the list is then empty.
    bool build(Story &project, int displayType, const QString &sceneCardUUID);
    const std::vector<CardListRow> &rows() const { return m_rows; }

    // Links the object to the scene as one step ("ADDCHARACTERTOSCENE",
    // "ADDTHINGTOSCENE", "ADDRELATIONSHIPTOSCENE") and posts the kind's
    // change event. The new link's key; "" when the object is linked already
    // or the file took no write.
    static QString addLink(ProjectSession &session, int displayType, const QString &sceneCardUUID,
                           const QString &objectUUID);

private:
    void clear();

    std::vector<CardListRow> m_rows;
    RecordList<SceneCardCharacter> m_characters;
    RecordList<SceneCardThing> m_things;
    RecordList<SceneCardRelationship> m_relationships;
    RecordList<CharacterType> m_characterTypes;
    RecordList<RelationshipType> m_relationshipTypes;
};
