#pragma once

#include "session/ProjectSession.h"
#include "session/RecordSubscriptions.h"

#include <QObject>
#include <QString>

#include <vector>

// The subscriptions that name no row of followers.def, for the tests of the
// index and the benchmarks alone: the application has no way to them.
struct UnnamedSubscriptions {
    static int subscribe(RecordSubscriptions &index, QObject *context, const std::vector<int> &tables,
                         RecordSubscriptions::Handler handler)
    {
        return index.subscribe(context, tables, std::move(handler));
    }
    static int subscribeKey(RecordSubscriptions &index, QObject *context, int table, const QString &key,
                            RecordSubscriptions::Handler handler)
    {
        return index.subscribeKey(context, table, key, std::move(handler));
    }
    static int subscribe(ProjectSession &session, QObject *context, const std::vector<int> &tables,
                         RecordSubscriptions::Handler handler)
    {
        return subscribe(session.m_subscriptions, context, tables, std::move(handler));
    }
    static int subscribeKey(ProjectSession &session, QObject *context, int table, const QString &key,
                            RecordSubscriptions::Handler handler)
    {
        return subscribeKey(session.m_subscriptions, context, table, key, std::move(handler));
    }
};
