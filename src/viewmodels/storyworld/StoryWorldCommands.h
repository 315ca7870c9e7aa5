#pragma once

#include "core/WindowKinds.h"
#include "viewmodels/cardlists/DividerForm.h"

#include <QString>

#include <functional>

class ProjectSession;
class Story;
class UndoableEdit;

// The add commands of the story-world objects (characters, locations, things,
// relationships), set-ups and pay-offs. Each is one undo step on the project's
// stack; the views follow the new rows themselves, and the new object is
// handed to opened, to show it in its full view. No widgets.
class StoryWorldCommands
{
public:
    using Opened = std::function<void(FullViewKind kind, const QString &uuid)>;

    // shownStory answers the story on show in the window (an episode's own
    // story in an episode window).
    StoryWorldCommands(ProjectSession &session, std::function<Story &()> shownStory,
                       Opened opened);

    // Adds an object and opens it in its full-view window; the new key, or ""
    // when nothing was added (the file took no write, or the project has no
    // live type of the kind). A character or relationship whose type named is
    // not live takes the first live type.
    QString addCharacterOfType(const QString &characterTypeUUID);
    QString addLocation();
    QString addThing();
    // With a first member when memberUUID is not empty (entityType 1 character,
    // 2 location, 3 thing).
    QString addRelationshipOfType(const QString &relationshipTypeUUID,
                                  const QString &memberUUID = {}, int entityType = 0);
    QString addSetup();
    QString addPayoff();
    // The add a divider's or a full view's add button asks for: one of the
    // above; "" for a request of no object kind.
    QString addObject(const DividerAddRequest &request);

private:
    using Insert = std::function<QString(UndoableEdit &edit)>;
    QString add(FullViewKind kind, const char *titleKey, const Insert &insert);

    ProjectSession &m_session;
    std::function<Story &()> m_shownStory;
    Opened m_opened;
};
