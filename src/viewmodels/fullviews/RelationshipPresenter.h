#pragma once

#include "core/RecordAccessor.h"
#include "records/picklists/RelationshipType.h"
#include "records/world/Relationship.h"
#include "session/ComparableFollower.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/fullviews/ObjectTypeList.h"

#include <QObject>
#include <QString>

#include <memory>

class ProjectSession;

// What the full relationship view does beyond the frame, widget-free: the
// relationship's type with its pick list. The frame's presenter keeps the
// title and the description, the members list its members.
//
// It is the view's follower of the type choices: it follows the relationship
// types and the type the relationship names the same way for every change
// (an edit in any window, an undo or redo, a partner's batch), reads them
// again and tells the view.
class RelationshipPresenter final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    // Reads the relationship types.
    explicit RelationshipPresenter(ProjectSession &session, QObject *parent = nullptr);
    ~RelationshipPresenter() override;

    // Holds the live relationship of uuid ("" or none: nothing).
    void bind(const QString &uuid);
    bool isBound() const { return bool(m_relationship); }
    QString boundUUID() const { return m_relationship ? m_relationship->uuid() : QString(); }

    // Reads the relationship types again, in sort order; false when they
    // could not be read.
    bool reloadTypes();
    QStringList typeTitles() const { return m_types.titles(); }
    // The index of the relationship's type; -1 without one or for a deleted one.
    int typeIndex() const;
    // Gives the relationship the listed type ("CHANGEDRELATIONSHIPTYPE").
    EditOutcome chooseType(int index);
    // Adds a type of the title after the others and gives it to the
    // relationship, in one step ("ADDRELATIONSHIPTYPE").
    EditOutcome addType(const QString &title);

    // The types offered, or the one the relationship has, may show otherwise.
    Q_SIGNAL void typesChanged();

    // The relationship's type and the types offered.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    bool giveType(const QString &typeUUID, ChangeContext &context);

    ProjectSession &m_session;
    Retained<Relationship> m_relationship;
    ObjectTypeList<RelationshipType> m_types;
};
