#pragma once

#include "core/RecordAccessor.h"
#include "records/board/BoardEntity.h"

#include <QString>
#include <QStringList>

class Story;

// The scenes along the scene window's slider, widget-free: the live scene
// cards placed on the board itself (not in its holding area, not inside a
// sequence), in reading order: on a single story's board by section, then
// left, then top; on any other board by story group, member story, top,
// then left. They are read in one query and held retained until the next
// read.
class SceneSiblings
{
public:
    explicit SceneSiblings(Story &project) : m_project(project) {}

    // Reads the scenes of the board that the placement lies on. False when
    // they could not be read, and for a key that names no placement: the
    // list is then empty.
    bool load(const QString &boardEntityUUID, qint64 storyFileType);
    // Reads the same board's scenes again (after a step of the undo stack).
    bool reload(qint64 storyFileType);

    QString boardUUID() const { return m_boardUUID; }
    // "SCENESFROM" followed by the board's title.
    QString title() const { return m_title; }
    // The placements in slider order, and the heading of each one's card.
    QStringList uuids() const;
    QString heading(int index) const;

private:
    bool read(qint64 storyFileType);

    Story &m_project;
    QString m_boardUUID;
    QString m_title;
    RecordList<BoardEntity> m_entities;
    QStringList m_headings;
};
