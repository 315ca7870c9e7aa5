#pragma once

#include "session/RecordChanges.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The rows of one change that a subscriber asked for, in the change's order.
struct MatchedChanges {
    RecordChanges::Source source = RecordChanges::Source::Edit;
    std::vector<const RecordChangeRow *> rows;

    bool any(const std::function<bool(const RecordChangeRow &)> &test) const;
};

// Who is told of which rows: views subscribe by table, or by table and key
// where they show one record. A change is matched with one look-up per row
// (and one more per row of a table that has key subscriptions), so that 300
// cards cost 300 entries, not 300 filters of every change.
//
// Each subscriber is called at most once per change, with the rows it asked
// for, in the order it subscribed. A subscription ends with unsubscribe() or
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

    // Every change of a row of the tables; an id for unsubscribe().
    int subscribe(QObject *context, const std::vector<int> &tables, Handler handler);
    // Every change of the one row.
    int subscribeKey(QObject *context, int table, const QString &key, Handler handler);
    void unsubscribe(int id);

    void deliver(const RecordChanges &changes);
    // Every project table but the settings (tblSetting), whose rows are no
    // view's: for views that list records of many tables.
    static const std::vector<int> &listedTables();
    std::size_t subscriberCount() const { return m_subscribers.size(); }

private:
    using RowKey = std::pair<int, QString>;
    struct Subscriber {
        QPointer<QObject> context;
        bool hasContext = false;
        Handler handler;
        std::vector<int> tables;
        std::vector<RowKey> keys;
        QMetaObject::Connection destroyed;
    };
    int add(QObject *context, Subscriber subscriber);

    int m_nextId = 1;
    std::map<int, Subscriber> m_subscribers;
    QHash<int, std::vector<int>> m_byTable;
    QHash<RowKey, std::vector<int>> m_byKey;
    QHash<int, int> m_keyedTables;          // table -> how many key subscriptions it has
    std::shared_ptr<bool> m_alive;
};
