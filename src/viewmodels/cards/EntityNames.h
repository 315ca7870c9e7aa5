#pragma once

#include "core/RecordOwner.h"

#include <QString>

class BaseDatabaseObject;
class Story;

// The name and description a card shows for a story-world entity: a
// character's name (without its number), a scene location's, thing's or
// relationship's title and description. Empty for any other type or record,
// for an empty key and for a row that cannot be read.
namespace EntityNames {

QString nameOfEntity(Story &story, qint64 entityType, const QString &entityUUID);
// The record of entity type 1 to 4 with the key, cached or read from the
// file; nullptr for another type, an empty key or a row that cannot be read.
RecordPointer recordOfEntity(Story &story, qint64 entityType, const QString &entityUUID);
// The name of a record read already.
QString nameOf(const BaseDatabaseObject *record);
QString descriptionOf(const BaseDatabaseObject *record);
// Whether the record is of the class of entity type 1 to 4.
bool isOfEntityType(const BaseDatabaseObject *record, qint64 entityType);

// What read answers of the record as the first of the classes it is of;
// empty when it is of none (or nullptr).
template <class... Classes, class Read>
QString readAs(const BaseDatabaseObject *record, Read read)
{
    QString text;
    (void)(... || [&] {
        const auto *typed = dynamic_cast<const Classes *>(record);
        if (typed)
            text = read(*typed);
        return typed != nullptr;
    }());
    return text;
}

} // namespace EntityNames
