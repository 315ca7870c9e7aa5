/*
 * Holds one relationship and the list of types it can have, and turns a pick or a new title into a
 * single undo step. The step itself is run by ObjectTypeList, which calls back giveType to write
 * the relationship within the same edit. The constructor's subscription brings the stored changes
 * back: it refreshes the list and emits typesChanged.
 */
#include "viewmodels/fullviews/RelationshipPresenter.h"

#include "session/ProjectSession.h"

RelationshipPresenter::RelationshipPresenter(ProjectSession &session, QObject *parent)
    : QObject(parent), m_session(session)
{
    reloadTypes();
    session.subscribe(Follower::RelationshipTypes, this,
                      {RelationshipType::kTableNumber, Relationship::kTableNumber},
                      [this](const MatchedChanges &changes) {
                          const bool types = changes.any([](const RecordChangeRow &row) {
                              return row.table == RelationshipType::kTableNumber;
                          });
                          // The bound relationship is looked up at each notification, so one
                          // subscription serves whatever bind holds at that time.
                          const QString shown = boundUUID();
                          const bool chosen = changes.any([&shown](const RecordChangeRow &row) {
                              return row.table == Relationship::kTableNumber && row.key == shown
                                     && row.touches(Relationship::RelationshipTypeUUIDColumn);
                          });
                          // The list is read before the signal goes out, so that a receiver asking
                          // for typeTitles and typeIndex gets the new ones.
                          if (types)
                              reloadTypes();
                          if (types || chosen)
                              emit typesChanged();
                      });
}

RelationshipPresenter::~RelationshipPresenter() = default;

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

// Needs a bound relationship, which chooseType and addType check before they hand this over as the
// callback.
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
    // m_types is left as it is here; the new type enters it through the subscription's reload.
    return m_types.add(
        m_session, QStringLiteral("ADDRELATIONSHIPTYPE"), title, m_session.project().uuid(),
        &RelationshipType::maxRelationshipTypeSortOrder,
        [this](const QString &uuid, ChangeContext &context) { return giveType(uuid, context); });
}

QStringList RelationshipPresenter::snapshot() const
{
    const QStringList titles = typeTitles();
    const int type = typeIndex();
    // The index and the titles come from the same m_types, so an index of 0 or more is within the
    // titles.
    return {QStringLiteral("relationship ") + (isBound() ? boundUUID() : QStringLiteral("none")),
            QStringLiteral("type ") + (type >= 0 ? titles.at(type) : QStringLiteral("(none)")),
            QStringLiteral("types ") + titles.join(u'|')};
}

std::unique_ptr<QObject> RelationshipPresenter::buildOn(ProjectSession &session) const
{
    auto built = std::make_unique<RelationshipPresenter>(session);
    if (!isBound())
        return built;
    // A null result means that the given session holds no relationship of this uuid; an unbound
    // presenter yields an unbound one instead.
    built->bind(boundUUID());
    if (!built->isBound())
        return nullptr;
    return built;
}
