#include "viewmodels/fullviews/RelationshipPresenter.h"

#include "session/ProjectSession.h"

RelationshipPresenter::RelationshipPresenter(ProjectSession &session) : m_session(session) {}

void RelationshipPresenter::bind(const QString &uuid)
{
    m_relationship.release(false);
    if (!uuid.isEmpty())
        m_relationship = records<Relationship>(m_session.project()).retainForUUID(uuid);
}

bool RelationshipPresenter::reloadTypes()
{
    return m_types.reload(m_session.project());
}

int RelationshipPresenter::typeIndex() const
{
    return m_relationship ? m_types.indexOf(m_relationship->relationshipTypeUUID()) : -1;
}

bool RelationshipPresenter::giveType(const QString &typeUUID, ChangeContext &context)
{
    m_relationship->setRelationshipTypeUUID(typeUUID);
    return m_relationship->save(context);
}

EditOutcome RelationshipPresenter::chooseType(int index)
{
    if (!m_relationship)
        return EditOutcome::Refused;
    return m_types.choose(
        m_session, QStringLiteral("CHANGEDRELATIONSHIPTYPE"), index,
        [this](const QString &uuid, ChangeContext &context) { return giveType(uuid, context); });
}

EditOutcome RelationshipPresenter::addType(const QString &title)
{
    if (!m_relationship)
        return EditOutcome::Refused;
    return m_types.add(
        m_session, QStringLiteral("ADDRELATIONSHIPTYPE"), title, m_session.project().uuid(),
        &RelationshipType::maxRelationshipTypeSortOrder,
        [this](const QString &uuid, ChangeContext &context) { return giveType(uuid, context); });
}
