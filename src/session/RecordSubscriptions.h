#pragma once

#include "session/Followers.h"
#include "session/RecordChanges.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The rows of one change that a subscriber asked for, in the change's order.
struct MatchedChanges {
    std::vector<const RecordChangeRow *> rows;

    bool any(const std::function<bool(const RecordChangeRow &)> &test) const;
    // Whether a row of the table was updated in one of the columns.
    bool wrote(int table, std::initializer_list<int> columns) const;
    // Calls written with the key and the column's name for each column of
    // each updated row, in the change's order.
    void forEachWrittenColumn(
        const std::function<void(const QString &key, const QString &column)> &written) const;
};

// The names of the columns an update wrote, as the table names them
// (DeletedFlag included); none for a row inserted, deleted or restored.
QStringList writtenColumnNames(const RecordChangeRow &row);

// Who is told of which rows: views subscribe by table, or by table and key
// where they show one record. A change is matched with one look-up per row
// (and one more per row of a table that has key subscriptions), so that 300
// cards cost 300 entries, not 300 filters of every change.
//
// Each subscriber is called at most once per change, with the rows it asked
// for. No subscriber relies on another having been told first: what reads
// the state of several followers waits for ProjectSession::recordsChanged,
// which comes after every subscriber. A subscription ends with unsubscribe() or
// when its context object is destroyed; one ended during a delivery (by an
// earlier handler) is not called.
class RecordSubscriptions final
{
public:
    using Handler = std::function<void(const MatchedChanges &)>;

    RecordSubscriptions();
    ~RecordSubscriptions();
    RecordSubscriptions(const RecordSubscriptions &) = delete;
    RecordSubscriptions &operator=(const RecordSubscriptions &) = delete;

    // Every change of a row of the tables; an id for unsubscribe(). A
    // subscriber names its row of followers.def: the unnamed forms are
    // private, for the tests of the index alone (UnnamedSubscriptions, which
    // only the tests define).
    int subscribe(Follower follower, QObject *context, const std::vector<int> &tables, Handler handler);
    // Every change of the one row.
    int subscribeKey(Follower follower, QObject *context, int table, const QString &key, Handler handler);
    // Every change of the row with the key, whichever table holds it (keys
    // are UUIDs, one row's in the file): for a view that shows a record it
    // knows only by its key.
    int subscribeRecord(Follower follower, QObject *context, const QString &key, Handler handler);
    void unsubscribe(int id);

    // Test-only: a subscription's site is its follower's row and what it
    // asked for ("BeatSection tblBeatSheet,tblStoryGroup"; "record" for a key
    // of any table; "unnamed" for a subscription that names no row). While a
    // site is switched off, the subscriptions made from it from then on are
    // never told. While the sites are noted, sites() lists every site
    // subscribed from, notBuilt() the rows of followers.def that none was, and
    // notChanged() each "Row table" a follower subscribed to and was told of
    // no row of ("Row record": no row of its record). Off (the default), a
    // subscription costs nothing more.
    static void noteSites(bool on);
    static void switchOff(const QString &site);   // empty: none
    // How many changes a subscription of the site switched off was not told
    // since it was switched off: none, and every view holds what it would
    // hold with the site on.
    static int withheld();
    static QStringList sites();                   // in the order first seen
    // The sites subscribed from while noted since the last call, each once:
    // what one run of steps reached.
    static QStringList sitesSinceAsked();
    static QStringList notBuilt();
    static QStringList notChanged();

    // Test-only: the context objects of the live subscriptions (those whose
    // context lives), each once, by the row of followers.def they name.
    std::map<Follower, std::vector<QObject *>> liveContexts() const;
    // Test-only: while on, a change reaches its subscribers newest first, so
    // that a test shows that no view waits for another to have been told.
    static void deliverReversed(bool on);

    void deliver(const RecordChanges &changes);
    // Every project table but the settings (tblSetting), whose rows are no
    // view's: for views that list records of many tables.
    static const std::vector<int> &listedTables();
    std::size_t subscriberCount() const { return m_subscribers.size(); }

private:
    friend struct UnnamedSubscriptions;
    int subscribe(QObject *context, const std::vector<int> &tables, Handler handler);
    int subscribeKey(QObject *context, int table, const QString &key, Handler handler);

    using RowKey = std::pair<int, QString>;
    struct Subscriber {
        QPointer<QObject> context;
        bool hasContext = false;
        Handler handler;
        std::vector<int> tables;
        std::vector<RowKey> keys;
        std::vector<QString> recordKeys;
        QMetaObject::Connection destroyed;
        std::optional<Follower> follower;
        bool switchedOff = false;
    };
    int add(QObject *context, Subscriber subscriber);

    int m_nextId = 1;
    std::map<int, Subscriber> m_subscribers;
    QHash<int, std::vector<int>> m_byTable;
    QHash<RowKey, std::vector<int>> m_byKey;
    QHash<int, int> m_keyedTables;          // table -> how many key subscriptions it has
    QHash<QString, std::vector<int>> m_byRecord;  // key of any table -> subscriptions
    std::shared_ptr<bool> m_alive;
};
