#pragma once

#include "core/RecordAccessor.h"
#include "records/picklists/RelationshipType.h"
#include "records/world/Relationship.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/fullviews/ObjectTypeList.h"

#include <QString>

class ProjectSession;

// What the full relationship view does beyond the frame, widget-free: the
// relationship's type with its pick list, and whether a character, location
// or thing is left to become a member. The frame's presenter keeps the title
// and the description.
class RelationshipPresenter
{
public:
    explicit RelationshipPresenter(ProjectSession &session);

    // Holds the live relationship of uuid ("" or none: nothing).
    void bind(const QString &uuid);
    bool isBound() const { return bool(m_relationship); }
    QString boundUUID() const { return m_relationship ? m_relationship->uuid() : QString(); }

    // The relationship types, in sort order; false when they could not be read.
    bool reloadTypes();
    QStringList typeTitles() const { return m_types.titles(); }
    // The index of the relationship's type; -1 without one or for a deleted one.
    int typeIndex() const;
    // Gives the relationship the listed type ("CHANGEDRELATIONSHIPTYPE").
    EditOutcome chooseType(int index);
    // Adds a type of the title after the others and gives it to the
    // relationship, in one step ("ADDRELATIONSHIPTYPE").
    EditOutcome addType(const QString &title);


private:
    bool giveType(const QString &typeUUID, ChangeContext &context);

    ProjectSession &m_session;
    Retained<Relationship> m_relationship;
    ObjectTypeList<RelationshipType> m_types;
};
