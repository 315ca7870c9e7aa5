#pragma once

#include "core/RecordAccessor.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <QStringList>

class Story;

// The live objects of one kind (1 character, 2 location, 3 thing,
// 4 relationship) in the order an editor offers them (characters by their
// type, then their own sort order; the others by sort order), with their keys
// and titles, held while the list lives.
class ObjectsOfKind
{
public:
    // False when they cannot be read; another kind holds nothing.
    bool load(Story &project, qint64 entityType);

    // The message key of the alert asking for one of the kind; "" for
    // another entity type.
    static QString mustSelectKey(qint64 entityType);

    QStringList uuids;
    QStringList titles;

private:
    template <class T>
    bool read(Story &project, RecordList<T> &held);

    RecordList<Character> m_characters;
    RecordList<SceneLocation> m_locations;
    RecordList<Thing> m_things;
    RecordList<Relationship> m_relationships;
};
