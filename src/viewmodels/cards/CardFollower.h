#pragma once

#include "core/RecordOwner.h"
#include "session/ComparableFollower.h"
#include "viewmodels/cards/PictureFollower.h"

#include <QByteArray>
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
// it shows (by key, in any table or in one table) and the primary picture of
// its object. It is the context object of every
// subscription, follows every change the same way (an edit in any window, an
// undo or redo, a partner's batch), reads again what the change touched and
// tells its card through the callback the card gave. A card has one follower
// for its life; clear() ends what its binding followed.
//
// It holds what its card draws: each record as last read by key, and the
// primary pictures through the picture follower (PictureFollower). What it holds is read when it is first
// asked for (a record the card bound with is held from the start) and again
// on each change of it, before the card is told; its snapshot says what each
// record showed when it was read.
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
    // The same two for the record the card was bound with, held from the
    // start (without a session or a key it is held, not followed).
    void followRecord(ProjectSession *session, RecordPointer shown, std::function<void()> changed);
    void followRow(ProjectSession *session, RecordPointer shown, std::function<void()> changed);
    // The live rows of the table whose column holds the key (a card's
    // record): a pay-off's set-ups, a board card's tracking entries, a
    // relationship's members. Read when first asked and again on each change
    // that may add a row to them or take one away (a row of the table
    // inserted, restored, deleted or written in that column); changed runs
    // when their keys are now others. Nothing without a session or a key.
    void followRowsNaming(ProjectSession *session, int table, int column, const QString &key,
                          std::function<void()> changed);
    // The same rows read once, when first asked, and held without being
    // followed: for a card its owner makes again whenever such a row changes
    // (a board card, which the boards make again on every change of a
    // tracking entry or of a sequence's scenes).
    void holdRowsNaming(ProjectSession *session, int table, int column, const QString &key);
    // Whether it follows or holds those rows.
    bool followsRowsNaming(int table, int column, const QString &key) const;
    // The keys of those rows as last read, in key order; empty when it does
    // not follow them or they cannot be read.
    QStringList rowsNaming(int table, int column, const QString &key) const;
    // The primary picture of the object with this key: a link of a picture
    // to it was added, changed, deleted or restored, or such a picture
    // changed (entity type 1 character ... 4 relationship, 7 scene card).
    // Nothing for other types.
    void followPrimaryImage(ProjectSession *session, qint64 entityType, const QString &key,
                            std::function<void()> changed);

    // Holds the record (without a session or a key too: a row not written
    // yet) and the primary picture of the object with this key (entity type
    // as above) as they are now, following neither: a row its list follows,
    // a card shown as it is. readPicturesAgain() reads the pictures again;
    // a held picture whose link or attachment is deleted is read again by
    // itself, and gone runs.
    void hold(ProjectSession *session, RecordPointer shown);
    // Holds the row of the table with this key, read when first asked and
    // never again: a row the card's owner makes the card again for.
    void holdRow(ProjectSession *session, int table, const QString &key);
    void holdPrimaryImage(ProjectSession *session, qint64 entityType, const QString &key,
                          std::function<void()> gone = {});
    void readPicturesAgain();

    // Whether it holds a record with the key.
    bool holds(const QString &key) const;
    // What it holds, for its card to draw: the record with the key, read
    // when first asked and again on each change of its row (nullptr when it
    // holds no such key or the row cannot be read) ...
    RecordPointer record(const QString &key) const;
    // ... of the class T (the first of that key and class: two rows not
    // written yet share the empty key) ...
    template <class T>
    std::shared_ptr<T> heldRecord(const QString &key) const
    {
        std::shared_ptr<T> found;
        forEachHeld(key, [&found](const RecordPointer &row) {
            if (!found)
                found = std::dynamic_pointer_cast<T>(row);
        });
        return found;
    }
    // ... and the data of the primary picture of the object with the key:
    // an image's full image, a file's thumbnail; none without a picture.
    std::optional<QByteArray> primaryPictureData(const QString &key) const;

    // Ends everything followed and held.
    void clear();
    int count() const { return int(m_subscriptions.size()); }

    // ComparableFollower: each record's key and shown texts (its text
    // columns but keys) as last read, then the keys of each set of rows
    // naming a record, then the primary picture's key, in the order followed
    // or held.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    // How a record is followed: held only, by its key in any table, as the
    // row of its table.
    enum class Following { Held, AnyTable, Row };
    struct Record {
        Following following = Following::Held;
        int table = -1;         // -1: not known yet (a key in any table)
        QString key;
        mutable std::optional<RecordPointer> held;
        // The record's line of the snapshot, taken as it was read: what the
        // card drew from it.
        mutable QString line;
    };
    // The rows of a table naming a record by one column, as last read.
    struct Naming {
        int table = -1;
        int column = -1;
        QString key;
        bool followed = false;
        mutable std::optional<QStringList> keys;   // none: not read yet, or the read failed
    };
    std::shared_ptr<Naming> addNaming(ProjectSession *session, int table, int column,
                                      const QString &key, bool followed);
    void subscribeNaming(const std::shared_ptr<Naming> &naming, std::function<void()> changed);
    std::optional<QStringList> readNaming(const Naming &naming) const;
    const Naming *naming(int table, int column, const QString &key) const;
    // One object more for the pictures followed or held, made in that mode
    // at the first; changed runs when its picture is now another.
    void addPicture(std::unique_ptr<PictureFollower> &pictures, PictureFollower::Mode mode,
                    ProjectSession *session, qint64 entityType, const QString &key,
                    std::function<void()> changed);
    std::shared_ptr<Record> addRecord(ProjectSession *session, Following following, int table,
                                      const QString &key, RecordPointer shown);
    void subscribeRecord(const std::shared_ptr<Record> &record, std::function<void()> changed);
    void subscribeRow(const std::shared_ptr<Record> &record, std::function<void()> changed);
    void forEachHeld(const QString &key, const std::function<void(const RecordPointer &)> &each) const;
    // Reads what is held of the record or picture again, once it was read.
    void reread(Record &record) const;
    const RecordPointer &heldOf(const Record &record) const;
    // Holds the row read for the record and the line of what it shows.
    static void take(const Record &record, RecordPointer row);
    RecordPointer read(const Record &record) const;

    QPointer<ProjectSession> m_session;
    std::vector<int> m_subscriptions;
    std::vector<std::shared_ptr<Record>> m_records;
    std::vector<std::shared_ptr<Naming>> m_namings;
    // The pictures followed and those held, with what each tells its card.
    std::unique_ptr<PictureFollower> m_followedPictures;
    std::vector<std::pair<QString, std::function<void()>>> m_pictureChanged;
    std::unique_ptr<PictureFollower> m_heldPictures;
};
