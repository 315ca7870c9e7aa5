#pragma once

#include "core/RecordAccessor.h"
#include "records/board/BoardObjects.h"
#include "session/ComparableFollower.h"
#include "viewmodels/boards/BoardCanvasLayout.h"

#include <QObject>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class Board;
class CurrentBoards;
class ProjectSession;
class Story;
struct MatchedChanges;

// What the board canvas shows of its board, without widgets: the frame it
// lays the board in and the cards, labels and sequences it places, each with
// its frame and placing rank (a later rank stands above an earlier one).
//
// It follows the rows of the board's cards, labels and sequences and of the
// tracking entries the same way for every change (an edit in any window, an
// undo or redo, a partner's batch): a card, label or sequence written in
// place is read again and placed at its stored place on top of the others,
// or leaves when it left the board; the canvas is told which. Cards that come
// or go with a change are told by the boards' follower (BoardsFollower) to the
// canvas, which hands them to add() and remove(). Following its own write
// places the object where it stands already.
class BoardCanvasFollower final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    struct Placed {
        BoardObject object;
        QRectF frame;           // canvas points; the size as stored, unzoomed
        int rank = 0;
        QString key() const { return BoardObjects::record(object).uuid(); }
    };

    // project is the project object, shownStory the story the window shows
    // (its key is kept to build the same follower on another session).
    // Without a session nothing is followed; without a project nothing is
    // placed.
    BoardCanvasFollower(Story *project, ProjectSession *session, const Story *shownStory,
                        QObject *parent = nullptr);
    ~BoardCanvasFollower() override;

    // Lays out the board (nullptr: nothing) and places its objects
    // (BoardCanvasLayout::placedObjects); the band titles are measured by
    // measure. The board must stay loaded while it is shown.
    void show(Board *board, bool storyGroupBoard, bool withSequences,
              BoardCanvasLayout::MeasureTitle measure);
    Board *board() const { return m_board; }
    bool storyGroupBoard() const { return m_storyGroupBoard; }
    const BoardCanvasLayout::Frame &frame() const { return m_frame; }
    // The placed objects, in placing order then the order added.
    const std::vector<Placed> &placed() const { return m_placed; }
    const Placed *find(const QString &key) const;

    // Places an object that came to the board at a canvas point (clamped as
    // an added card is), on top; the entry it has when it is placed already.
    // nullptr without a board or for an object that has no card.
    const Placed *add(const BoardObject &object, const QPointF &point);
    // Takes the object of that key off; false when it was not placed.
    bool remove(const QString &key);

    // Whether the object has a card on the canvas (scene cards, the story
    // world's objects, set-ups and pay-offs, labels and sequences).
    static bool hasCard(const BoardObject &object);

    // ComparableFollower: the frame's size and titles, then each placed
    // object's key and frame, by key (the stacking of cards used since the
    // board was shown is the window's own).
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

signals:
    // The object of key was read again: it stands at its entry, on top, or
    // it left the canvas (no entry now).
    void replaced(const QString &key);
    // Only the card's tracking flag of the board entity was written.
    void trackingFlagWritten(const QString &key);
    // Tracking entries were added, changed or deleted.
    void trackingEntriesChanged();

private:
    void follow(const MatchedChanges &changes);
    // Places the entry of the object again at its stored place, on top, or
    // takes it off when the object left the board or was deleted.
    void placeAgain(std::size_t index);

    Story *m_project;
    QString m_shownStoryUUID;
    Board *m_board = nullptr;
    bool m_storyGroupBoard = false;
    bool m_withSequences = false;
    BoardCanvasLayout::MeasureTitle m_measure;
    BoardCanvasLayout::Frame m_frame;
    std::vector<Placed> m_placed;
    int m_nextRank = 0;
    // A follower built on another session holds the story and boards it
    // shows (the story goes last).
    Retained<Story> m_ownShownStory;
    std::unique_ptr<CurrentBoards> m_ownBoards;
};
