#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class ProjectSession;

// What one binding of a card observes: the session's change events and the
// application's notifications (the theme). Everything is connected with the
// card as context object, so a card that is gone is never called, and
// everything ends at once in clear(), when the card is cleaned for reuse.
class CardObservers
{
public:
    explicit CardObservers(QObject *card) : m_card(card) {}
    ~CardObservers() { clear(); }
    CardObservers(const CardObservers &) = delete;
    CardObservers &operator=(const CardObservers &) = delete;

    // Calls changed when a column of the record with this key changes (an
    // edit or a replay naming it). Nothing without a session or a key.
    void observeFieldChanges(ProjectSession *session, const QString &uuid,
                             std::function<void()> changed);
    // Calls changed when the row of the table with this key changes: an edit
    // in any window, an undo or redo, a partner's batch. Nothing without a
    // session or a key.
    void observeRow(ProjectSession *session, int table, const QString &uuid,
                    std::function<void()> changed);
    // Calls changed when the page count of any beat sheet changes.
    void observePageCountChanges(ProjectSession *session, std::function<void()> changed);
    // Calls changed when the primary image of the object with this key may
    // have changed (entity type 1 character ... 4 relationship, 7 scene card).
    // Nothing for other types, without a session or a key.
    void observePrimaryImage(ProjectSession *session, qint64 entityType, const QString &uuid,
                             std::function<void()> changed);
    // Calls deleted when an attachment, or the link of one to an object, is
    // deleted.
    void observeAttachmentDeletions(ProjectSession *session, std::function<void()> deleted);
    // Calls posted on each application notification of that name.
    void observeNotification(const QString &name, std::function<void(const QString &)> posted);

    // Ends every observation of the binding.
    void clear();
    // How many observations are running.
    int count() const
    {
        return int(m_connections.size() + m_tokens.size() + m_subscriptions.size());
    }

private:
    void clearSubscriptions();
    // Calls changed when signal names the record with this key.
    template <class Payload>
    void observeKey(ProjectSession *session, void (ProjectSession::*signal)(const Payload &),
                    const QString &uuid, std::function<void()> changed);

    QObject *m_card;
    std::vector<QMetaObject::Connection> m_connections;
    std::vector<int> m_tokens;
    QPointer<ProjectSession> m_session;     // of the row subscriptions
    std::vector<int> m_subscriptions;
};
