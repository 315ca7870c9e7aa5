#include "CardObservers.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "platform/NotificationCenter.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/PictureChanges.h"

#include <algorithm>

void CardObservers::observeFieldChanges(ProjectSession *session, const QString &uuid,
                                        std::function<void()> changed)
{
    if (!session || uuid.isEmpty())
        return;
    m_subscriptions.push_back({session, session->subscribeRecord(Follower::CardRecord, m_card, uuid,
                                                                 [changed = std::move(changed)](
                                                                     const MatchedChanges &) {
                                                                     changed();
                                                                 })});
}

void CardObservers::observeRow(ProjectSession *session, int table, const QString &uuid,
                                std::function<void()> changed)
{
    if (!session || uuid.isEmpty())
        return;
    m_subscriptions.push_back({session, session->subscribeKey(Follower::CardRow, m_card, table, uuid,
                                                              [changed = std::move(changed)](
                                                                  const MatchedChanges &) {
                                                                  changed();
                                                              })});
}

void CardObservers::observePrimaryImage(ProjectSession *session, qint64 entityType,
                                        const QString &uuid, std::function<void()> changed)
{
    // By entity type: 1 to 4 the story-world objects, 7 a scene card.
    if (!session || uuid.isEmpty() || !((entityType >= 1 && entityType <= 4) || entityType == 7))
        return;
    // A link of a picture to the object was added, changed (its primary
    // flag), deleted or restored.
    Story &project = session->project();
    subscribe(Follower::CardPicture, session, {EntityAttachment::kTableNumber},
              [&project, uuid, changed = std::move(changed)](const MatchedChanges &changes) {
                  if (mayChangePrimaryImage(project, changes, uuid))
                      changed();
              });
}

bool CardObservers::mayChangePrimaryImage(Story &project, const MatchedChanges &changes,
                                          const QString &entityUUID)
{
    return PictureChanges::mayChangePrimaryImage(project, changes, entityUUID);
}

bool CardObservers::mayChangePictureOf(Story &project, const MatchedChanges &changes,
                                       const QStringList &entityUUIDs)
{
    return PictureChanges::mayChangePictureOf(project, changes, entityUUIDs);
}

void CardObservers::observeAttachmentDeletions(ProjectSession *session,
                                               std::function<void()> deleted)
{
    subscribe(Follower::CardPictureDeletions, session, {Attachment::kTableNumber, EntityAttachment::kTableNumber},
              [deleted = std::move(deleted)](const MatchedChanges &changes) {
                  if (changes.any([](const RecordChangeRow &row) {
                          return row.change == RecordChange::Deleted;
                      }))
                      deleted();
              });
}

void CardObservers::subscribe(Follower follower, ProjectSession *session, const std::vector<int> &tables,
                              std::function<void(const MatchedChanges &)> handler)
{
    if (session)
        m_subscriptions.push_back({session, session->subscribe(follower, m_card, tables, std::move(handler))});
}

void CardObservers::observeNotification(Notice notice,
                                        std::function<void(const QString &)> posted)
{
    m_tokens.push_back(NotificationCenter::shared().addObserver(
        notice, m_card, [posted = std::move(posted)](const QString &, const QString &object) {
            posted(object);
        }));
}

void CardObservers::clear()
{
    for (const auto &[session, id] : m_subscriptions)
        if (session)
            session->unsubscribe(id);
    m_subscriptions.clear();
    for (int token : m_tokens)
        NotificationCenter::shared().removeObserver(token);
    m_tokens.clear();
}
