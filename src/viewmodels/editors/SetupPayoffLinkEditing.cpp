/*
 * Edits the link that ties a set-up or a pay-off to one object, with the same steps for both
 * record classes. load reads the link, its owner's links and the objects of its entity type, and
 * linkOffer turns these into the rows on offer. A row picked through setSelected is written by
 * close, while escape deletes a link that was new. The loaded state sits in m_lists, which stays
 * null until a load succeeds; before that the getters answer empty values and close fails.
 */
#include "viewmodels/editors/SetupPayoffLinkEditing.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/SetupEntity.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/editors/ObjectsOfKind.h"
#include "viewmodels/editors/RecordSteps.h"

// Walks the objects once, so offered keeps their order. With objects A, B, C, D, links to B and C,
// and C as its own, B is left out, offered is 0, 2, 3 and selected is 1.
LinkOffer linkOffer(const QStringList &objectUUIDs, const QStringList &linkedUUIDs,
                    const QString &ownUUID)
{
    LinkOffer offer;
    for (int i = 0; i < objectUUIDs.size(); ++i) {
        const QString &uuid = objectUUIDs[i];
        // load passes the edited link's own object among the linked ones too, so it needs this
        // exemption to stay on offer.
        if (uuid != ownUUID && linkedUUIDs.contains(uuid))
            continue;
        // The size before the push is the place this object is about to take in offered. An empty
        // own key selects nothing.
        if (!ownUUID.isEmpty() && uuid == ownUUID)
            offer.selected = int(offer.offered.size());
        offer.offered.push_back(i);
    }
    return offer;
}

QStringList LinkOffer::titlesOf(const QStringList &objectTitles) const
{
    QStringList titles;
    // The indexes point into the whole list, so objectTitles must run parallel to the keys that
    // linkOffer was given.
    for (int index : offered)
        titles << objectTitles[index];
    return titles;
}

// The link, its owner's links and the objects offered, held for the editor's
// life and given back when it goes.
class SetupPayoffLinkEditing::Lists
{
public:
    // load fills just one of setupLink and payoffLink, and the methods below branch on which one
    // is set.
    Retained<SetupEntity> setupLink;
    Retained<PayoffEntity> payoffLink;
    RecordList<SetupEntity> setupLinks;
    RecordList<PayoffEntity> payoffLinks;
    ObjectsOfKind objects;
    LinkOffer offer;

    BaseDatabaseObject *link() const
    {
        return setupLink ? static_cast<BaseDatabaseObject *>(setupLink.get()) : payoffLink.get();
    }
    QString entityUUID() const
    {
        return setupLink ? setupLink->entityUUID() : payoffLink ? payoffLink->entityUUID() : QString();
    }
    // Precondition: one of the links is loaded, which load ensures before it hands this object to
    // m_lists.
    void setEntityUUID(const QString &uuid)
    {
        if (setupLink)
            setupLink->setEntityUUID(uuid);
        else
            payoffLink->setEntityUUID(uuid);
    }
    qint64 entityType() const
    {
        return setupLink ? setupLink->entityType() : payoffLink ? payoffLink->entityType() : 0;
    }
    QString description() const
    {
        return setupLink ? setupLink->description() : payoffLink->description();
    }
    void setDescription(const QString &text)
    {
        if (setupLink)
            setupLink->setDescription(text);
        else
            payoffLink->setDescription(text);
    }
};

SetupPayoffLinkEditing::SetupPayoffLinkEditing(ProjectSession &session, Story &shown, bool payoff,
                                               const QString &uuid, bool isNew)
    : PopupEditing(session, shown, uuid, isNew,
                   payoff ? PopupPlacement::payoffLinkKind() : PopupPlacement::setupLinkKind()),
      m_payoff(payoff)
{
}

SetupPayoffLinkEditing::~SetupPayoffLinkEditing() = default;

bool SetupPayoffLinkEditing::load()
{
    Story &project = m_session.project();
    // Built aside and moved into m_lists at the end, so a load that fails part-way leaves the
    // earlier state in place.
    auto lists = std::make_unique<Lists>();
    QStringList linked;
    if (m_payoff) {
        lists->payoffLink = records<PayoffEntity>(project).retainForUUID(m_uuid);
        if (!lists->payoffLink
            || !PayoffEntity::retainPayoffEntitiesForPayoffUUIDIntoItems(
                project, lists->payoffLink->payoffUUID(), lists->payoffLinks))
            return false;
        for (const auto &link : lists->payoffLinks.records())
            linked << link->entityUUID();
    } else {
        lists->setupLink = records<SetupEntity>(project).retainForUUID(m_uuid);
        if (!lists->setupLink
            || !SetupEntity::retainSetupEntitiesForSetupUUIDIntoItems(
                project, lists->setupLink->setupUUID(), lists->setupLinks))
            return false;
        for (const auto &link : lists->setupLinks.records())
            linked << link->entityUUID();
    }
    // The entity type comes from the link, so the link has to be read before the objects.
    if (!lists->objects.load(project, lists->entityType()))
        return false;
    lists->offer = linkOffer(lists->objects.uuids, linked, lists->entityUUID());
    m_selected = lists->offer.selected;
    m_lists = std::move(lists);
    return true;
}

qint64 SetupPayoffLinkEditing::entityType() const
{
    return m_lists ? m_lists->entityType() : 0;
}

QString SetupPayoffLinkEditing::heading() const
{
    if (m_payoff)
        return localizedString(m_isNew ? QStringLiteral("ADDPAYOFFENTITY")
                                       : QStringLiteral("EDITPAYOFFENTITY"));
    return localizedString(m_isNew ? QStringLiteral("ADDSETUPENTITY")
                                   : QStringLiteral("EDITSETUPENTITY"));
}

QString SetupPayoffLinkEditing::description() const
{
    return m_lists ? m_lists->description() : QString();
}

QStringList SetupPayoffLinkEditing::titles() const
{
    return m_lists ? m_lists->offer.titlesOf(m_lists->objects.titles) : QStringList();
}

void SetupPayoffLinkEditing::setSelected(int index)
{
    // A row outside the offer becomes -1, which close answers with MustSelect.
    m_selected = m_lists ? m_lists->offer.placeOrNone(index) : -1;
}

int SetupPayoffLinkEditing::themeCode() const
{
    const qint64 type = entityType();
    // Types 1 to 4 map to codes 3 to 6, so type 2 gives 4.
    return type >= 1 && type <= 4 ? int(type) + 2 : 0;
}

QString SetupPayoffLinkEditing::mustSelectKey() const
{
    return ObjectsOfKind::mustSelectKey(entityType());
}

SetupPayoffLinkEditing::CloseAnswer SetupPayoffLinkEditing::close(const QString &description,
                                                                  Outcome &outcome)
{
    outcome = Outcome{};
    if (!m_lists)
        return CloseAnswer::Failed;
    // Checked before anything is set on the link, so this answer leaves the record as it was.
    if (m_selected < 0)
        return CloseAnswer::MustSelect;
    const qint64 type = entityType();
    if (type >= 1 && type <= 4) {
        // Goes from row to object in two steps: with offered 0, 2, 3 and row 1 selected,
        // offered[1] is 2 and the key is uuids[2].
        const QString chosen = m_lists->objects.uuids[m_lists->offer.offered[m_selected]];
        // Compared before the link takes the new key, since afterwards the two would be equal.
        outcome.objectChanged = chosen != m_lists->entityUUID();
        m_lists->setEntityUUID(chosen);
    }
    m_lists->setDescription(description);
    BaseDatabaseObject *link = m_lists->link();
    // A pay-off link's change has the set-up link's title too.
    const EditOutcome written = RecordSteps::save(m_session, QStringLiteral("CHANGEDSETUPENTITY"), *link);
    if (written == EditOutcome::Failed)
        return CloseAnswer::Failed;
    outcome.changed = written == EditOutcome::Changed;
    // When the save wrote no change, no object change is reported either.
    if (!outcome.changed)
        outcome.objectChanged = false;
    return CloseAnswer::Closed;
}

SetupPayoffLinkEditing::Outcome SetupPayoffLinkEditing::escape()
{
    Outcome outcome;
    // Dismissing a link that is not new deletes nothing and returns the empty outcome.
    if (!m_lists || !m_isNew)
        return outcome;
    const QString title =
        m_payoff ? QStringLiteral("DELETEDPAYOFFENTITY") : QStringLiteral("DELETEDSETUPENTITY");
    // deletedUUID is filled only when the removal succeeded, so an empty one means the link was
    // not deleted.
    if (RecordSteps::remove(m_session, title, *m_lists->link()))
        outcome.deletedUUID = m_uuid;
    return outcome;
}
