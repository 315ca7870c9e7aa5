/*
 * Keeps one chooser's rows in step with the session's records. Setting a mode replaces the
 * subscription, whose callback reads the rows again and emits rowsChanged() only afterwards, so
 * listeners find the new rows. A subscription number of 0 means that nothing is followed.
 * buildOn() sets up a second follower in the same mode on another session's story, and snapshot()
 * turns the state of either into lines of text.
 */
#include "viewmodels/editors/AddEntityChooserFollower.h"

#include "core/Story.h"
#include "session/ProjectSession.h"
#include "session/ComparableFollower.h"

#include <utility>

using namespace Qt::StringLiterals;

AddEntityChooserFollower::AddEntityChooserFollower(ProjectSession &session, Story &shown,
                                                   AddEntityChooserDelegate *delegate,
                                                   QObject *parent)
    : QObject(parent), m_session(session), m_shown(shown), m_chooser(session, shown, delegate)
{
}

AddEntityChooserFollower::~AddEntityChooserFollower() = default;

void AddEntityChooserFollower::setSelectingObjectType(int mode)
{
    m_chooser.setSelectingObjectType(mode);
    // The old subscription has to end before follow() stores a new number over it; and when the
    // new mode has no tables, follow() returns early and nothing stays subscribed.
    unfollow();
    follow();
}

void AddEntityChooserFollower::follow()
{
    const std::vector<int> tables = m_chooser.followedTables();
    if (tables.empty())
        return;
    m_subscription = m_session.subscribe(Follower::AddEntryChooser, this, tables,
                                         [this](const MatchedChanges &) {
                                             // A scene mode takes the choice refresh() makes;
                                             // reload() would look for the former row again.
                                             if (m_chooser.isSceneMode())
                                                 m_chooser.refresh();
                                             else
                                                 reload();
                                             emit rowsChanged();
                                         });
}

void AddEntityChooserFollower::unfollow()
{
    // The member is zeroed before the call, so a second unfollow() does nothing.
    if (m_subscription)
        m_session.unsubscribe(std::exchange(m_subscription, 0));
}

void AddEntityChooserFollower::reload()
{
    // The choice is noted before refresh() replaces the rows: an object chosen at row 3 that now
    // stands at row 5 is found by its key and chosen at 5. When the key is gone, the choice
    // refresh() made stands.
    const int kind = m_chooser.isKindMode() ? m_chooser.selected() : -1;
    const QString chosen = m_chooser.uuidAt(m_chooser.selected());
    m_chooser.refresh();
    const int index = m_chooser.isKindMode() ? kind : m_chooser.indexOf(chosen);
    if (index >= 0)
        m_chooser.select(index);
}

void AddEntityChooserFollower::stopFollowing()
{
    unfollow();
    // Goes to the chooser directly, since this class's own setter would call follow() again.
    m_chooser.setSelectingObjectType(0);
    m_chooser.refresh();
}

QStringList AddEntityChooserFollower::snapshot() const
{
    QStringList lines;
    lines << u"mode %1 of entity type %2"_s.arg(m_chooser.mode()).arg(m_chooser.entityType());
    lines << u"rows "_s + m_chooser.rows().join(u'|');
    lines << u"add %1"_s.arg(m_chooser.addButtonEnabled() ? u"enabled"_s : u"disabled"_s);
    if (m_chooser.notOnBoards())
        lines << u"not on boards"_s;
    return lines;
}

std::unique_ptr<QObject> AddEntityChooserFollower::buildOn(ProjectSession &session) const
{
    std::shared_ptr<Story> story = ComparableFollower::storyOn(session, m_shown.uuid());
    if (!story)
        return nullptr;
    auto built = std::make_unique<AddEntityChooserFollower>(session, *story, nullptr);
    // Moving the pointer leaves the Story at its address, so the references taken in the
    // constructor stay valid. The member is declared before m_chooser and so is destroyed after
    // it.
    built->m_ownStory = std::move(story);
    built->setSelectingObjectType(m_chooser.mode());
    built->m_chooser.setEntityUUID(m_chooser.entityUUID());
    built->m_chooser.setSceneCardUUID(m_chooser.sceneCardUUID());
    built->m_chooser.setEntityType(m_chooser.entityType());
    return built;
}
