#include "CardObservers.h"

#include "platform/NotificationCenter.h"
#include "session/ProjectSession.h"

template <class Payload>
void CardObservers::observeKey(ProjectSession *session,
                               void (ProjectSession::*signal)(const Payload &),
                               const QString &uuid, std::function<void()> changed)
{
    if (!session || uuid.isEmpty())
        return;
    m_connections.push_back(QObject::connect(
        session, signal, m_card, [uuid, changed = std::move(changed)](const Payload &payload) {
            if (payload.uuid == uuid)
                changed();
        }));
}

void CardObservers::observeFieldChanges(ProjectSession *session, const QString &uuid,
                                        std::function<void()> changed)
{
    observeKey(session, &ProjectSession::fieldChanged, uuid, std::move(changed));
}

void CardObservers::observeRow(ProjectSession *session, int table, const QString &uuid,
                                std::function<void()> changed)
{
    if (!session || uuid.isEmpty())
        return;
    if (m_session != session)
        clearSubscriptions();
    m_session = session;
    m_subscriptions.push_back(session->subscribeKey(
        m_card, table, uuid,
        [changed = std::move(changed)](const MatchedChanges &) { changed(); }));
}

void CardObservers::observePageCountChanges(ProjectSession *session,
                                            std::function<void()> changed)
{
    if (!session)
        return;
    m_connections.push_back(QObject::connect(session, &ProjectSession::beatSheetPageCountChanged,
                                             m_card, [changed = std::move(changed)] { changed(); }));
}

void CardObservers::observePrimaryImage(ProjectSession *session, qint64 entityType,
                                        const QString &uuid, std::function<void()> changed)
{
    using Signal = void (ProjectSession::*)(const ObjectKey &);
    static const Signal imageSignals[] = {&ProjectSession::characterPrimaryImageChanged,
                                          &ProjectSession::sceneLocationPrimaryImageChanged,
                                          &ProjectSession::thingPrimaryImageChanged,
                                          &ProjectSession::relationshipPrimaryImageChanged};
    if (entityType >= 1 && entityType <= 4)
        observeKey(session, imageSignals[entityType - 1], uuid, std::move(changed));
    else if (entityType == 7)
        observeKey(session, &ProjectSession::sceneCardPrimaryImageChanged, uuid, std::move(changed));
}

void CardObservers::observeAttachmentDeletions(ProjectSession *session,
                                               std::function<void()> deleted)
{
    if (!session)
        return;
    for (auto signal : {&ProjectSession::attachmentDeleted, &ProjectSession::entityAttachmentDeleted})
        m_connections.push_back(
            QObject::connect(session, signal, m_card, [deleted] { deleted(); }));
}

void CardObservers::observeNotification(const QString &name,
                                        std::function<void(const QString &)> posted)
{
    m_tokens.push_back(NotificationCenter::shared().addObserver(
        name, m_card, [posted = std::move(posted)](const QString &, const QString &object) {
            posted(object);
        }));
}

void CardObservers::clear()
{
    for (const QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    for (int token : m_tokens)
        NotificationCenter::shared().removeObserver(token);
    m_tokens.clear();
    clearSubscriptions();
}

void CardObservers::clearSubscriptions()
{
    if (m_session) {
        for (int id : m_subscriptions)
            m_session->unsubscribe(id);
    }
    m_subscriptions.clear();
}
