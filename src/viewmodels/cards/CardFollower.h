#pragma once

#include "session/ComparableFollower.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ProjectSession;
class Story;
struct MatchedChanges;

// What one shown card follows of the project, without widgets: the records
// it shows (by key, in any table or in one table), the primary picture of its
// object and the deletions of pictures. It is the context object of every
// subscription, follows every change the same way (an edit in any window, an
// undo or redo, a partner's batch), reads again what the change touched and
// tells its card through the callback the card gave. A card has one follower
// for its life; clear() ends what its binding followed.
//
// What it holds (the texts of its records, the key of its picture) is read
// when it is first asked for and again on each change of them.
class CardFollower final : public QObject, public ComparableFollower
{
public:
    explicit CardFollower(QObject *parent = nullptr) : QObject(parent) {}
    ~CardFollower() override;

    // The record with this key, in any table: changed runs on each change of
    // its row. Nothing without a session or a key.
    void followRecord(ProjectSession *session, const QString &key, std::function<void()> changed);
    // The row of the table with this key.
    void followRow(ProjectSession *session, int table, const QString &key,
                   std::function<void()> changed);
    // The primary picture of the object with this key: a link of a picture
    // to it was added, changed, deleted or restored, or such a picture
    // changed (entity type 1 character ... 4 relationship, 7 scene card).
    // Nothing for other types.
    void followPrimaryImage(ProjectSession *session, qint64 entityType, const QString &key,
                            std::function<void()> changed);
    // An attachment, or the link of one to an object, was deleted.
    void followAttachmentDeletions(ProjectSession *session, std::function<void()> deleted);

    // Ends everything followed.
    void clear();
    int count() const { return int(m_subscriptions.size()); }

    // ComparableFollower: each record's key and shown texts (its text
    // columns but keys), then the primary picture's key, in the order
    // followed.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    struct Record {
        int table = -1;         // -1: no table holds the key (yet)
        QString key;
        mutable std::optional<QStringList> texts;
        bool anyTable = false;  // followed by its key alone
    };
    // Follows the record with the key, read from the table (-1: none holds it).
    void followKey(ProjectSession &session, const QString &key, int table,
                   std::function<void()> changed);
    struct Picture {
        qint64 entityType = 0;
        QString key;
        mutable std::optional<QString> attachment;
    };
    // Reads what is held of the record or picture again, once it was read.
    void reread(Record &record) const;
    void reread(Picture &picture) const;
    QStringList textsOf(const Record &record) const;
    QString pictureOf(const Picture &picture) const;

    QPointer<ProjectSession> m_session;
    std::vector<int> m_subscriptions;
    std::vector<std::shared_ptr<Record>> m_records;
    std::vector<std::shared_ptr<Picture>> m_pictures;
};
