#pragma once

#include "core/WindowKinds.h"

#include <QString>
#include <QStringList>

#include <memory>

class Story;
struct ChangeContext;

// The records of one kind of object as its full object view and full view
// use them, widget-free: the siblings along the slider, and the one record
// the full view edits. The field texts are numbered 0 (the name) to 4.
//
// The bound record is held by a retained count, given back when another
// record is bound or the object goes. The siblings of set-ups, pay-offs and
// beats are held records too; those of the story-world kinds are the rows the
// slider shows, read in one query, with the values of objects held in memory.
class FullViewRecords
{
public:
    static constexpr int kFieldCount = 5;

    virtual ~FullViewRecords() = default;

    // The siblings: every live object of the kind, in slider order. False
    // when they could not be read (the list is then empty).
    virtual bool reload() = 0;
    virtual QStringList siblingUUIDs() const = 0;
    virtual QString siblingTitle(int index) const = 0;
    // The colour text a sibling's slider card is filled with: a character's
    // or relationship's type indicator colour; "" for the theme's colours.
    virtual QString siblingColor(int /*index*/) const { return QString(); }
    // Gives a removed object's record back as deleted.
    virtual void dropSibling(const QString &uuid) = 0;

    // Binds the live object of uuid ("" or none: nothing is bound). Whatever
    // was bound is given back first. True when an object is bound.
    virtual bool bind(const QString &uuid) = 0;
    virtual bool isBound() const = 0;
    virtual QString boundUUID() const = 0;
    virtual QString field(int index) const = 0;
    // Sets a field of the bound record; a column marks itself changed only
    // when the value differs.
    virtual void setField(int index, const QString &text) = 0;
    // The column a field edits, as change events name it.
    virtual QString columnName(int index) const = 0;
    // Saves the bound record's changed columns; false when the file took no write.
    virtual bool save(ChangeContext &context) = 0;
    // Whether another live object of the kind has the name, ignoring case.
    virtual bool nameTakenElsewhere(const QString &name) = 0;

    // Whether a live object of the kind has this UUID.
    virtual bool exists(const QString &uuid) = 0;
    // The type of the bound object (a character's or relationship's type),
    // which the add button gives the new object; "" for the untyped kinds.
    virtual QString boundTypeUUID() const { return QString(); }
    // The title of the list the siblings make, where the kind's title is not
    // fixed (the beats: their beat sheet's title); "" for the other kinds.
    virtual QString listTitle() const { return QString(); }
    // Deletes the object with its dependants under the delete group.
    virtual bool remove(const QString &uuid, const QString &deleteGroupUUID,
                        ChangeContext &context) = 0;
};

// The records of things and scene locations, over the project object; new
// objects belong to shownStory.
std::unique_ptr<FullViewRecords> thingRecords(Story &project, Story &shownStory);
std::unique_ptr<FullViewRecords> sceneLocationRecords(Story &project, Story &shownStory);
// The records of a kind that has a full view here; nullptr for the others.
std::unique_ptr<FullViewRecords> recordsOfKind(FullViewKind kind, Story &project, Story &shownStory);
