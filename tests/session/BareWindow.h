#pragma once

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/world/Thing.h"
#include "session/WindowEffects.h"

// A window that shows the project and holds nothing of its own: what a replay
// reads of it is empty.
using BareWindow = StoryWindow;

// A thing written without undo, as a project holds it before an edit; its
// key, or "" when it could not be written.
inline QString storedThing(Story &story, const QString &title)
{
    Thing thing;
    thing.setTitle(title);
    ChangeContext none;
    return thing.insertIntoDatabase(story, true, none) ? thing.uuid() : QString();
}
