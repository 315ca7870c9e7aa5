/*
 * Matches the rows of one change against three indexes (by table, by table and key, by key alone)
 * and hands a matching subscriber its rows in one call. add() enters a subscription in the indexes
 * and in m_subscribers under one rising id, and unsubscribe() takes the same entries out again.
 * deliver() finishes matching before it calls the first handler, so a handler may subscribe,
 * unsubscribe or even destroy the object. The test switch is one static state shared by all
 * instances; add() and deliver() fill it.
 */
#include "RecordSubscriptions.h"

#include "core/ProjectRecordBases.h"

#include <QSet>

#include <algorithm>
#include <string_view>
#include <utility>

bool MatchedChanges::any(const std::function<bool(const RecordChangeRow &)> &test) const
{
    return std::any_of(rows.begin(), rows.end(), [&test](const RecordChangeRow *row) { return test(*row); });
}

// A row inserted and then updated within one change stays Inserted, so it does not count here even
// if it carries one of the columns. A caller that must react to new rows as well has to test
// appeared() or changesMembership().
bool MatchedChanges::wrote(int table, std::initializer_list<int> columns) const
{
    return any([table, columns](const RecordChangeRow &row) {
        return row.table == table && row.change == RecordChange::Updated
               && std::any_of(columns.begin(), columns.end(),
                              [&row](int column) { return row.touches(column); });
    });
}

QStringList writtenColumnNames(const RecordChangeRow &row)
{
    QStringList names;
    const TableInfo *table = StoryDatabaseTables::tableSet().tableForNumber(row.table);
    // A table number that the table set does not know gives an empty list too, since there is
    // nothing to take the names from.
    if (!table || row.change != RecordChange::Updated)
        return names;
    for (int column : row.columns)
        names << table->columnNameForColumnNumber(column);
    return names;
}

void MatchedChanges::forEachWrittenColumn(
    const std::function<void(const QString &key, const QString &column)> &written) const
{
    for (const RecordChangeRow *row : rows)
        for (const QString &column : writtenColumnNames(*row))
            written(row->key, column);
}

const std::vector<int> &RecordSubscriptions::listedTables()
{
    // Built on the first call, in the order of tables.def, and kept for the life of the program,
    // so callers may hold on to the reference. The settings table is left out by its name as
    // spelled in tables.def.
    static const std::vector<int> tables = [] {
        std::vector<int> numbers;
#define QM_TABLE(number, table, recordClass, keyColumn)                                            \
    if (std::string_view(#table) != "tblSetting")                                                  \
        numbers.push_back(number);
#include "core/tables.def"
        return numbers;
    }();
    return tables;
}

namespace {

// The test switch: off unless a test notes the sites.
struct SiteSwitch {
    bool noting = false;
    QString off;
    QStringList seen;
    QSet<QString> seenSinceAsked;
    int withheld = 0;           // changes not told to the site switched off
    QSet<int> built;            // followers subscribed while noting
    QStringList followed;       // "Row table" subscribed while noting, in order
    QSet<QString> told;         // "Row table" told of a row while noting
    bool reversed = false;
};

// One state for the whole process, made on first use: sites are noted across all sessions, and
// what was noted stays when an instance goes.
SiteSwitch &siteSwitch()
{
    static SiteSwitch sites;
    return sites;
}

QString tableName(int number)
{
    const TableInfo *table = StoryDatabaseTables::tableSet().tableForNumber(number);
    return table ? table->name() : QString::number(number);
}

QString followerName(const std::optional<Follower> &follower)
{
    return follower ? QString::fromLatin1(Followers::name(*follower)) : QStringLiteral("unnamed");
}

} // namespace

// Turning the noting off keeps what was gathered; turning it on again adds to it.
void RecordSubscriptions::noteSites(bool on)
{
    siteSwitch().noting = on;
}

// The site is compared when a subscription is made, in add(). Subscriptions made earlier are still
// told, and those made while the site was off stay untold after switchOff() with an empty name.
void RecordSubscriptions::switchOff(const QString &site)
{
    siteSwitch().off = site;
    siteSwitch().withheld = 0;
}

int RecordSubscriptions::withheld()
{
    return siteSwitch().withheld;
}

QStringList RecordSubscriptions::sites()
{
    return siteSwitch().seen;
}

QStringList RecordSubscriptions::sitesSinceAsked()
{
    // A QSet has no fixed order, so the copy is sorted to give the same list for the same sites.
    QStringList sites(siteSwitch().seenSinceAsked.begin(), siteSwitch().seenSinceAsked.end());
    siteSwitch().seenSinceAsked.clear();
    sites.sort();
    return sites;
}

QStringList RecordSubscriptions::notBuilt()
{
    QStringList rows;
    // The row number is looked up among the int(Follower) values that add() stored, so the
    // enumerators must count from 0 in the order of kNames.
    for (int row = 0; row < Followers::kCount; ++row) {
        if (!siteSwitch().built.contains(row))
            rows << QString::fromLatin1(Followers::kNames[row]);
    }
    return rows;
}

QStringList RecordSubscriptions::notChanged()
{
    QStringList pairs;
    // Both sets hold the text "follower table", put together in add() and in deliver(). The two
    // must spell it alike, or a pair that was told would still be listed here.
    for (const QString &pair : siteSwitch().followed) {
        if (!siteSwitch().told.contains(pair))
            pairs << pair;
    }
    return pairs;
}

std::map<Follower, std::vector<QObject *>> RecordSubscriptions::liveContexts() const
{
    std::map<Follower, std::vector<QObject *>> live;
    for (const auto &[id, subscriber] : m_subscribers) {
        // Left out are unnamed subscriptions, those made without a context, and those whose
        // context is gone, which the QPointer shows as null.
        if (!subscriber.follower || !subscriber.context)
            continue;
        std::vector<QObject *> &contexts = live[*subscriber.follower];
        // A view with several subscriptions under one follower is listed once there; under two
        // followers it is listed at both.
        if (std::find(contexts.begin(), contexts.end(), subscriber.context.data()) == contexts.end())
            contexts.push_back(subscriber.context.data());
    }
    return live;
}

void RecordSubscriptions::deliverReversed(bool on)
{
    siteSwitch().reversed = on;
}

RecordSubscriptions::RecordSubscriptions() : m_alive(std::make_shared<bool>(true)) {}

RecordSubscriptions::~RecordSubscriptions()
{
    *m_alive = false;
    // A context may outlive this object, and its destroyed connection calls a lambda that captured
    // this. The flag alone would not stop that lambda while a running deliver() still holds a copy
    // of it, so the connections are cut as well.
    for (auto &[id, subscriber] : m_subscribers)
        QObject::disconnect(subscriber.destroyed);
}

int RecordSubscriptions::subscribe(Follower follower, QObject *context, const std::vector<int> &tables,
                                   Handler handler)
{
    Subscriber subscriber;
    subscriber.follower = follower;
    subscriber.handler = std::move(handler);
    subscriber.tables = tables;
    return add(context, std::move(subscriber));
}

int RecordSubscriptions::subscribe(QObject *context, const std::vector<int> &tables, Handler handler)
{
    Subscriber subscriber;
    subscriber.handler = std::move(handler);
    subscriber.tables = tables;
    return add(context, std::move(subscriber));
}

int RecordSubscriptions::subscribeKey(Follower follower, QObject *context, int table, const QString &key,
                                      Handler handler)
{
    Subscriber subscriber;
    subscriber.follower = follower;
    subscriber.handler = std::move(handler);
    subscriber.keys.push_back({table, key});
    return add(context, std::move(subscriber));
}

int RecordSubscriptions::subscribeKey(QObject *context, int table, const QString &key, Handler handler)
{
    Subscriber subscriber;
    subscriber.handler = std::move(handler);
    subscriber.keys.push_back({table, key});
    return add(context, std::move(subscriber));
}

int RecordSubscriptions::subscribeRecord(Follower follower, QObject *context, const QString &key,
                                         Handler handler)
{
    Subscriber subscriber;
    subscriber.follower = follower;
    subscriber.handler = std::move(handler);
    subscriber.recordKeys.push_back(key);
    return add(context, std::move(subscriber));
}

// Reads the lists of the subscriber before moving it into the map at the end. Ids count up from 1
// and are not reused, so an old id cannot end a newer subscription.
int RecordSubscriptions::add(QObject *context, Subscriber subscriber)
{
    if (SiteSwitch &sites = siteSwitch(); sites.noting || !sites.off.isEmpty()) [[unlikely]] {
        const QString follower = followerName(subscriber.follower);
        QStringList asked;
        for (int table : subscriber.tables)
            asked << tableName(table);
        for (const RowKey &key : subscriber.keys)
            asked << tableName(key.first);
        if (!subscriber.recordKeys.empty())
            asked << QStringLiteral("record");
        // Tables come first, then the tables of keys, then "record", in the order given; the same
        // tables in another order make another site.
        const QString site = follower + u' ' + asked.join(u',');
        if (sites.noting) {
            if (!sites.seen.contains(site))
                sites.seen << site;
            sites.seenSinceAsked.insert(site);
            if (subscriber.follower)
                sites.built.insert(int(*subscriber.follower));
            // A site with two tables, such as "BeatSection tblBeatSheet,tblStoryGroup", gives two
            // pairs here, so that notChanged() can report one table without the other.
            for (const QString &table : asked) {
                if (const QString pair = follower + u' ' + table; !sites.followed.contains(pair))
                    sites.followed << pair;
            }
        }
        subscriber.switchedOff = site == sites.off;
    }
    const int id = m_nextId++;
    for (int table : subscriber.tables)
        m_byTable[table].push_back(id);
    for (const RowKey &key : subscriber.keys) {
        m_byKey[key].push_back(id);
        // Counts key subscriptions per table so that deliver() can skip the key look-up for tables
        // with none. Two cards of one table make 2; when one ends it is 1 and the look-up stays,
        // and at 0 the entry is removed.
        ++m_keyedTables[key.first];
    }
    for (const QString &key : subscriber.recordKeys)
        m_byRecord[key].push_back(id);
    subscriber.context = context;
    // A null QPointer can mean that no context was given or that it has been destroyed. deliver()
    // must call the first kind and skip the second, hence the separate flag.
    subscriber.hasContext = context != nullptr;
    if (context) {
        const std::weak_ptr<bool> alive = m_alive;
        subscriber.destroyed = QObject::connect(context, &QObject::destroyed, [this, alive, id] {
            if (alive.lock())
                unsubscribe(id);
        });
    }
    m_subscribers.emplace(id, std::move(subscriber));
    return id;
}

// An id that is unknown or already ended does nothing, so an explicit call and the destroyed
// signal of the context may both come.
void RecordSubscriptions::unsubscribe(int id)
{
    const auto found = m_subscribers.find(id);
    if (found == m_subscribers.end())
        return;
    Subscriber &subscriber = found->second;
    QObject::disconnect(subscriber.destroyed);
    const auto drop = [id](std::vector<int> &ids) { std::erase(ids, id); };
    for (int table : subscriber.tables) {
        auto at = m_byTable.find(table);
        // A table listed twice can be gone by its second turn, as drop() takes out every copy of
        // the id at once.
        if (at == m_byTable.end())
            continue;
        drop(*at);
        if (at->empty())
            m_byTable.erase(at);
    }
    for (const RowKey &key : subscriber.keys) {
        auto at = m_byKey.find(key);
        if (at != m_byKey.end()) {
            drop(*at);
            if (at->empty())
                m_byKey.erase(at);
        }
        if (--m_keyedTables[key.first] <= 0)
            m_keyedTables.remove(key.first);
    }
    for (const QString &key : subscriber.recordKeys) {
        auto at = m_byRecord.find(key);
        if (at == m_byRecord.end())
            continue;
        drop(*at);
        if (at->empty())
            m_byRecord.erase(at);
    }
    // Last, because the loops above read the lists through a reference into this entry. It also
    // destroys the stored handler, possibly the one now running, which is why deliver() calls a
    // copy.
    m_subscribers.erase(found);
}

void RecordSubscriptions::deliver(const RecordChanges &changes)
{
    if (changes.isEmpty() || m_subscribers.empty())
        return;
    // Keyed by id, so walking the map gives the order of subscription. The buckets point into
    // changes.rows(): a handler that needs a row after its call must copy it.
    std::map<int, MatchedChanges> matched;      // by subscription order
    const auto note = [&](const std::vector<int> &ids, const RecordChangeRow &row) {
        for (int id : ids) {
            MatchedChanges &bucket = matched[id];
            // Rows are visited one after another, so a repeat can only be the last one noted. If
            // id 7 listed table 5 twice, the second note finds this row at the back and leaves it.
            if (bucket.rows.empty() || bucket.rows.back() != &row)
                bucket.rows.push_back(&row);
        }
    };
    for (const RecordChangeRow &row : changes.rows()) {
        if (const auto at = m_byTable.constFind(row.table); at != m_byTable.constEnd())
            note(*at, row);
        if (!m_byRecord.isEmpty())
            if (const auto at = m_byRecord.constFind(row.key); at != m_byRecord.constEnd())
                note(*at, row);
        if (!m_keyedTables.contains(row.table))
            continue;
        if (const auto at = m_byKey.constFind(RowKey(row.table, row.key)); at != m_byKey.constEnd())
            note(*at, row);
    }
    // A copy on the stack keeps the flag readable after a handler has destroyed this object.
    const std::shared_ptr<bool> alive = m_alive;
    // Tells one subscription; false once the subscriptions are gone.
    const auto tell = [&](int id, MatchedChanges &bucket) {
        // Looked up again by id for each call, since an earlier handler may have erased the entry.
        // Subscriptions added by a handler are not in matched and hear first of the next change.
        const auto found = m_subscribers.find(id);
        if (found == m_subscribers.end())
            return true;                // ended by an earlier handler
        if (found->second.hasContext && !found->second.context)
            return true;
        if (found->second.switchedOff) [[unlikely]] {
            // Counts one per delivery, however many rows the bucket holds.
            ++siteSwitch().withheld;
            return true;
        }
        if (SiteSwitch &sites = siteSwitch(); sites.noting) [[unlikely]] {
            const QString follower = followerName(found->second.follower);
            if (!found->second.recordKeys.empty())
                sites.told.insert(follower + QStringLiteral(" record"));
            for (const RecordChangeRow *row : bucket.rows)
                sites.told.insert(follower + u' ' + tableName(row->table));
        }
        // The handler may end subscriptions, its own too: call a copy.
        const Handler handler = found->second.handler;
        handler(bucket);
        // After the handler no member may be touched, as this object may be gone; the local flag
        // tells the loops below to stop.
        return *alive;
    };
    if (siteSwitch().reversed) [[unlikely]] {
        for (auto at = matched.rbegin(); at != matched.rend(); ++at) {
            if (!tell(at->first, at->second))
                return;
        }
        return;
    }
    for (auto &[id, bucket] : matched) {
        if (!tell(id, bucket))
            return;
    }
}
