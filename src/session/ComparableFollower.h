#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class BaseDatabaseObject;
class ProjectSession;
class Story;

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

    // The story of the key in session's project, for a follower built there:
    // the project itself or one of its member stories, kept for as long as the
    // pointer lives; nullptr when the project has no such story.
    static std::shared_ptr<Story> storyOn(ProjectSession &session, const QString &uuid);
    // A record as one line: its table and every column's value.
    static QString recordLine(const BaseDatabaseObject &record);
    // Every row of the project table of the number as one line, sorted; none
    // for a number that names no project table.
    static QStringList tableLines(Story &project, int table);
};

// A follower of what a window shows of one story: the context object of its
// subscriptions on the session, comparable with the same follower built on
// another session. It keeps the session and the story shown (the project
// itself or one of its member stories).
class StoryFollower : public QObject, public ComparableFollower
{
protected:
    StoryFollower(ProjectSession &session, Story &shown, QObject *parent)
        : QObject(parent), m_session(session), m_shown(shown)
    {
    }

    ProjectSession &m_session;
    Story &m_shown;
};

// A follower built on another session together with what it reads from (a
// member story, loaded boards), which outlives it: the follower goes first,
// then what it holds, the last held first. It says what its follower says.
class HeldFollower final : public QObject, public ComparableFollower
{
public:
    HeldFollower() = default;
    ~HeldFollower() override
    {
        m_follower.reset();
        while (!m_held.empty())
            m_held.pop_back();
    }

    // Keeps what the follower reads from; returns it.
    template <class T>
    T &hold(std::shared_ptr<T> held)
    {
        T &kept = *held;
        m_held.push_back(std::move(held));
        return kept;
    }
    void setFollower(std::unique_ptr<QObject> follower) { m_follower = std::move(follower); }

    // The follower make(story) builds of the story of the key on session,
    // held with the story; nothing when the project has no such story.
    template <class Make>
    static std::unique_ptr<QObject> ofStory(ProjectSession &session, const QString &uuid, Make make)
    {
        std::shared_ptr<Story> shown = storyOn(session, uuid);
        if (!shown)
            return nullptr;
        auto built = std::make_unique<HeldFollower>();
        built->setFollower(make(built->hold(std::move(shown))));
        return built;
    }
    QObject *follower() const { return m_follower.get(); }

    QStringList snapshot() const override
    {
        const auto *comparable = dynamic_cast<const ComparableFollower *>(m_follower.get());
        return comparable ? comparable->snapshot() : QStringList();
    }
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override
    {
        const auto *comparable = dynamic_cast<const ComparableFollower *>(m_follower.get());
        return comparable ? comparable->buildOn(session) : nullptr;
    }

private:
    std::vector<std::shared_ptr<void>> m_held;
    std::unique_ptr<QObject> m_follower;
};
