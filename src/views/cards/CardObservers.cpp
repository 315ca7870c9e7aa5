/*
 * Collects what one binding of a card listens to, so that it can be ended in one step. Record, row
 * and picture requests are handed to the card's follower, while application notices are registered
 * with the shared notification centre and remembered by token. clear() empties both sides and
 * leaves the object ready for the next binding.
 */
#include "CardObservers.h"

#include "platform/NotificationCenter.h"
#include "viewmodels/cards/CardFollower.h"

CardObservers::CardObservers(QObject *card) : m_card(card), m_follower(new CardFollower(card)) {}

void CardObservers::observeFieldChanges(ProjectSession *session, const QString &uuid,
                                        std::function<void()> changed)
{
    // The follower is held by a QPointer, which turns null once the follower is deleted; a request
    // made after that is dropped silently.
    if (m_follower)
        m_follower->followRecord(session, uuid, std::move(changed));
}

void CardObservers::observeRecord(ProjectSession *session, RecordPointer shown,
                                  std::function<void()> changed)
{
    if (m_follower)
        m_follower->followRecord(session, std::move(shown), std::move(changed));
}

void CardObservers::hold(ProjectSession *session, RecordPointer shown)
{
    if (m_follower)
        m_follower->hold(session, std::move(shown));
}

void CardObservers::holdPrimaryImage(ProjectSession *session, qint64 entityType,
                                     const QString &uuid, std::function<void()> gone)
{
    if (m_follower)
        m_follower->holdPrimaryImage(session, entityType, uuid, std::move(gone));
}

void CardObservers::observeRow(ProjectSession *session, RecordPointer shown,
                               std::function<void()> changed)
{
    if (m_follower)
        m_follower->followRow(session, std::move(shown), std::move(changed));
}

void CardObservers::observeRow(ProjectSession *session, int table, const QString &uuid,
                               std::function<void()> changed)
{
    if (m_follower)
        m_follower->followRow(session, table, uuid, std::move(changed));
}

void CardObservers::observePrimaryImage(ProjectSession *session, qint64 entityType,
                                        const QString &uuid, std::function<void()> changed)
{
    if (m_follower)
        m_follower->followPrimaryImage(session, entityType, uuid, std::move(changed));
}

void CardObservers::observeNotification(Notice notice,
                                        std::function<void(const QString &)> posted)
{
    m_tokens.push_back(NotificationCenter::shared().addObserver(
        notice, m_card, [posted = std::move(posted)](const QString &, const QString &object) {
            // Of the two strings a notice brings, only the second is handed on.
            posted(object);
        }));
}

int CardObservers::count() const
{
    return int(m_tokens.size()) + (m_follower ? m_follower->count() : 0);
}

void CardObservers::clear()
{
    if (m_follower)
        m_follower->clear();
    // Tokens are the only handle on these registrations, so each is given back before the list is
    // emptied; otherwise a reused card would get every notice once per earlier binding.
    for (int token : m_tokens)
        NotificationCenter::shared().removeObserver(token);
    m_tokens.clear();
}
