#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class ProjectSession;

// A follower's state as the view-consistency check compares it: what it holds
// now, and the same follower built by one read of another session of the same
// file. A follower is the context object of its subscriptions, so the check
// finds the live ones through the session's subscriptions.
class ComparableFollower
{
public:
    virtual ~ComparableFollower() = default;

    // The keys, texts, places and pictures its view shows, one line each, in
    // the order the view shows them.
    virtual QStringList snapshot() const = 0;

    // The same follower (of the same story, object and view settings) built on
    // session, owned by the caller; nothing when the object it shows is not in
    // that session's project.
    virtual std::unique_ptr<QObject> buildOn(ProjectSession &session) const = 0;
};
