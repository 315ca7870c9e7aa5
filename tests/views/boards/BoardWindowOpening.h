#pragma once

#include "DocumentFixture.h"

#include "document/Document.h"
#include "document/EpisodeWindows.h"

#include <QCoreApplication>

// The window of a project file as the File menu opens it, key as it first
// shows; with episode, the window of the series' first episode instead.
// nullptr when either does not open.
inline Document *openedBoardWindow(DocumentFixture &fixture, const QString &file, bool episode)
{
    Document *document = fixture.open(file);
    if (document && episode) {
        const QString uuid = fileValue(file, QStringLiteral(
            "SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID IS NOT NULL AND "
            "StoryGroupUUID <> '' ORDER BY SortOrder LIMIT 1"));
        document = document->episodes().open(uuid);
        if (!document || !fixture.settle())
            return nullptr;
    }
    if (document) {
        document->windowBecameKey();
        QCoreApplication::processEvents();
    }
    return document;
}
