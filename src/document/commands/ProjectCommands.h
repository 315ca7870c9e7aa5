#pragma once

#include "undo/UndoViewEffects.h"
#include "viewmodels/cardlists/DividerForm.h"
#include "viewmodels/beats/EditStep.h"

#include <QString>

#include <functional>

class CommandViews;
class ProjectSession;
class Story;
class UndoableEdit;

// The project window's commands that change records: show, hide and full view
// of its sections, and the add commands of the story-world objects, set-ups
// and pay-offs. Each is one undo step on the project's stack; the views hear
// of it through CommandViews. No widgets.
class ProjectCommands
{
public:
    // shownStory answers the story on show in the window (an episode's own
    // story in an episode window).
    ProjectCommands(ProjectSession &session, std::function<Story &()> shownStory,
                    CommandViews &views);

    // Shows a hidden section or hides a shown one (1 title and logline, 2 beats,
    // 3 holding area, 4 general notes). Refused with a message while a section
    // fills the window; Refused too for a code outside 1 to 4.
    EditOutcome showHideSection(int code);
    // Lets a section fill the window (1 to 4) or restores the normal view (5).
    // Choosing the section that already fills it stores it again as a step.
    EditOutcome fullViewSection(int code);

    // Adds an object and opens it in its full-view window; the new key, or ""
    // when nothing was added (the file took no write, or the type named is not
    // a live type of the project).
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
    EditOutcome saveSectionFields(const char *titleKey, const std::function<void(Story &)> &set);

    ProjectSession &m_session;
    std::function<Story &()> m_shownStory;
    CommandViews &m_views;
};
