#pragma once

#include "core/RecordAccessor.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequenceBoardSceneCard.h"

#include <QString>
#include <QStringList>

class Story;

// The scenes along the scene window's slider, widget-free: the live scene
// cards placed on the board itself (not in its holding area, not inside a
// sequence), in reading order: on a single story's board by section, then
// left, then top; on any other board by story group, member story, top,
// then left. They are read in one query and held retained until the next
// read. Loaded for a sequence instead, they are the scene placements the
// sequence's live links name, by the links' sort order.
class SceneSiblings
{
public:
    explicit SceneSiblings(Story &project) : m_project(project) {}

    // Reads the scenes of the board that the placement lies on. False when
    // they could not be read, and for a key that names no placement: the
    // list is then empty.
    bool load(const QString &boardEntityUUID, qint64 storyFileType);
    // Reads the scenes of the board; false when they could not be read.
    bool loadBoard(const QString &boardUUID, qint64 storyFileType);
    // Reads the scenes of a live sequence, with its type's colour texts.
    // False when they could not be read and for a sequence that is not live:
    // the list is then empty.
    bool loadSequence(const QString &boardSequenceUUID);
    // Reads the same board's or sequence's scenes and title again; false also
    // when the sequence is no longer live.
    bool reload(qint64 storyFileType);

    QString boardUUID() const { return m_boardUUID; }
    // "SCENESFROM" followed by the board's title.
    QString title() const { return m_title; }
    // The placements in slider order, and the heading of each one's card.
    QStringList uuids() const;
    QString heading(int index) const;
    // A sequence's links, parallel to uuids(); empty for a board's scenes.
    QStringList linkUUIDs() const;
    // The loaded sequence and its type's fill and text colour texts ("" for
    // none): empty for a board's scenes.
    QString sequenceUUID() const { return m_sequenceUUID; }
    QString fillColor() const { return m_fillColor; }
    QString textColor() const { return m_textColor; }

private:
    bool read(qint64 storyFileType);
    bool readSequence();
    void readBoardTitle();
    void clear();

    Story &m_project;
    QString m_boardUUID;
    QString m_title;
    QString m_sequenceUUID;
    QString m_fillColor;
    QString m_textColor;
    RecordList<BoardEntity> m_entities;
    RecordList<BoardSequenceBoardSceneCard> m_links;
    QStringList m_uuids;
    QStringList m_headings;
};
