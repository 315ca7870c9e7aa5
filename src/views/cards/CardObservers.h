#pragma once

#include "platform/NotificationCenter.h"
#include "viewmodels/cards/CardFollower.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class ProjectSession;

// What one binding of a card observes: the records it shows, through the
// card's follower (CardFollower, which subscribes and re-reads them), and the
// application's notifications (the theme). Everything is connected with the
// card or its follower as context object, so a card that is gone is never
// called, and everything ends at once in clear(), when the card is cleaned
// for reuse.
class CardObservers
{
public:
    explicit CardObservers(QObject *card);
    ~CardObservers() { clear(); }
    CardObservers(const CardObservers &) = delete;
    CardObservers &operator=(const CardObservers &) = delete;

    // Calls changed when the row of the record with this key changes (an
    // edit, an undo or redo, a partner's batch), once per change. Nothing
    // without a session or a key.
    void observeFieldChanges(ProjectSession *session, const QString &uuid,
                             std::function<void()> changed);
    // The same for the record the card was bound with, which its follower
    // holds from the start.
    void observeRecord(ProjectSession *session, RecordPointer shown, std::function<void()> changed);
    // Calls changed when the row of the table with this key changes: an edit
    // in any window, an undo or redo, a partner's batch. Nothing without a
    // session or a key.
    void observeRow(ProjectSession *session, int table, const QString &uuid,
                    std::function<void()> changed);
    // The same for the record the card was bound with, which its follower
    // holds from the start.
    void observeRow(ProjectSession *session, RecordPointer shown, std::function<void()> changed);
    // A record the card draws beside the one it is bound with (a type, a
    // colour code, a beat), as the follower holds it: followed by its row of
    // T's table from the first ask on, so that changed runs on each change of
    // it (an edit in any window, an undo or redo, a partner's batch) once the
    // follower read it again. Asked again for the same key, it follows
    // nothing more. nullptr for an empty key, a row that cannot be read and a
    // card without a session.
    template <class T>
    std::shared_ptr<T> followed(ProjectSession *session, const QString &key,
                                std::function<void()> changed)
    {
        if (key.isEmpty() || !m_follower)
            return nullptr;
        if (!m_follower->holds(key))
            m_follower->followRow(session, T::kTableNumber, key, std::move(changed));
        return m_follower->heldRecord<T>(key);
    }
    // The row of T's table with this key as the follower holds it, read at
    // the first ask and not followed: for a card its owner makes again on
    // every change of the row. nullptr as followed().
    template <class T>
    std::shared_ptr<T> held(ProjectSession *session, const QString &key)
    {
        if (key.isEmpty() || !m_follower)
            return nullptr;
        if (!m_follower->holds(key))
            m_follower->holdRow(session, T::kTableNumber, key);
        return m_follower->heldRecord<T>(key);
    }
    // The keys of the live rows of T's table whose column holds the key (the
    // card's record): the rows behind a count or a list the card draws (a
    // pay-off's set-ups, a board card's tracking entries, a relationship's
    // members), as the follower holds them: followed from the first ask on,
    // so that changed runs once their keys are others. Empty for an empty
    // key and a card without a session.
    template <class T>
    QStringList followedRowsNaming(ProjectSession *session, int column, const QString &key,
                                   std::function<void()> changed)
    {
        if (key.isEmpty() || !m_follower)
            return {};
        if (!m_follower->followsRowsNaming(T::kTableNumber, column, key))
            m_follower->followRowsNaming(session, T::kTableNumber, column, key, std::move(changed));
        return m_follower->rowsNaming(T::kTableNumber, column, key);
    }
    // The same rows read at the first ask and held, not followed: for a card
    // its owner makes again on every change of them (CardFollower::holdRowsNaming).
    template <class T>
    QStringList heldRowsNaming(ProjectSession *session, int column, const QString &key)
    {
        if (key.isEmpty() || !m_follower)
            return {};
        if (!m_follower->followsRowsNaming(T::kTableNumber, column, key))
            m_follower->holdRowsNaming(session, T::kTableNumber, column, key);
        return m_follower->rowsNaming(T::kTableNumber, column, key);
    }
    // Calls changed when the primary image of the object with this key may
    // have changed: a link of a picture to it was added, changed, deleted or
    // restored (entity type 1 character ... 4 relationship, 7 scene card).
    // Nothing for other types, without a session or a key.
    void observePrimaryImage(ProjectSession *session, qint64 entityType, const QString &uuid,
                             std::function<void()> changed);
    // Holds the record and the primary picture of the object with this key
    // as they are now, following neither: a card shown as it is. A held
    // picture whose attachment or link is deleted is read again, and gone runs.
    void hold(ProjectSession *session, RecordPointer shown);
    void holdPrimaryImage(ProjectSession *session, qint64 entityType, const QString &uuid,
                          std::function<void()> gone = {});
    // Calls posted on each application notice of that kind.
    void observeNotification(Notice notice, std::function<void(const QString &)> posted);

    // Ends every observation of the binding.
    void clear();
    // How many observations are running.
    int count() const;
    // The card's follower (a child of the card), which holds what the card
    // draws.
    const CardFollower *follower() const { return m_follower; }
    CardFollower *follower() { return m_follower; }

private:
    QObject *m_card;
    QPointer<CardFollower> m_follower;
    std::vector<int> m_tokens;
};
