#pragma once

#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <QString>

// A small project for the full-view tests, with helpers that write things and
// locations without undo, as a project holds them before an edit.
struct FullViewProject : SessionProject {
    QString thing(const QString &title, qint64 sortOrder, const QString &storyUUID = {})
    {
        Thing thing;
        thing.setTitle(title);
        thing.setSortOrder(sortOrder);
        thing.setStoryUUID(storyUUID.isEmpty() ? story().uuid() : storyUUID);
        ChangeContext none;
        return thing.insertIntoDatabase(story(), true, none) ? thing.uuid() : QString();
    }

    QString location(const QString &title, qint64 sortOrder)
    {
        SceneLocation location;
        location.setTitle(title);
        location.setSortOrder(sortOrder);
        location.setStoryUUID(story().uuid());
        ChangeContext none;
        return location.insertIntoDatabase(story(), true, none) ? location.uuid() : QString();
    }

    void undo() { session->undo(*window); }
    void redo() { session->redo(*window); }
};
