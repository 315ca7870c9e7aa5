#pragma once

#include "core/RecordAccessor.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/SequenceType.h"
#include "session/ComparableFollower.h"

#include <QObject>
#include <QStringList>

#include <memory>

class ProjectSession;

// The types the board toolbar's Add Sequence and Add Label menus offer,
// widget-free: the project's sequence types (for a board of a single story or
// a novel by chapter, none otherwise) and board label types, each in sort
// order. It follows both tables the same way for every change (an edit in a
// pick-list window, an undo or redo, a partner's batch): it reads the types
// again, gives back those deleted, and typesChanged() tells the menus.
class BoardTypeRows final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    BoardTypeRows(ProjectSession &session, bool withSequences, QObject *parent = nullptr);

    // A board of this kind of story offers sequences (single stories, novels by chapter).
    static bool offersSequences(qint64 storyFileType) { return storyFileType == 1 || storyFileType == 4; }

    const RecordList<SequenceType> &sequenceTypes() const { return m_sequenceTypes; }
    const RecordList<BoardLabelType> &labelTypes() const { return m_labelTypes; }

    // Follows nothing more and gives the types back.
    void stopFollowing();

    // Each type offered, menu by menu, in the menu's order: its key and title
    // as last read.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

    // The types were read again after a change.
    Q_SIGNAL void typesChanged();

private:
    // Reads the types again; those with a key in deleted are given back as deleted.
    void read(const QSet<QString> &deleted);

    ProjectSession &m_session;
    bool m_withSequences;
    int m_subscription = 0;
    RecordList<SequenceType> m_sequenceTypes;
    RecordList<BoardLabelType> m_labelTypes;
    QStringList m_lines;        // the snapshot's lines, taken as the types were read
};
