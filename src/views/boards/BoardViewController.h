#pragma once

#include "controls/AlertViewController.h"
#include "records/board/BoardObjects.h"
#include "viewmodels/boards/BoardCanvasFollower.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "views/boards/BoardTheme.h"
#include "views/common/CardRowWidget.h"
#include "views/cards/CardViewController.h"

#include <QObject>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <functional>

#include <vector>

class Board;
class BoardCanvasView;
class BoardFrameOverlay;
class SceneCardViewController;
class SequenceCardViewController;
class Story;
class TrackingItems;

// The board canvas: one board of the project drawn W·z x H·z points large.
// The canvas paints its frame itself from the board's layout (background in
// the theme's colour or tiled picture, border, act or story-group labels);
// the beat or story labels and their dividers are painted by one overlay
// above the cards, so that no card covers them. The board's objects are the
// card classes of the lists, as child widgets at their stored places, each
// zoomed once by its resizer. A card comes to the top when it is used.
//
// A card's widget is made when its frame comes near the visible part of the
// canvas (the canvas's parent, the scroll area's viewport): when the board is
// shown, scrolled or resized. Cards made later are stacked where they would
// have been had every card been made at once. A placed card that the writer
// has not used and that is scrolled far out of view goes again (deleteLater)
// and waits to be made anew, so that the widgets stay those of the cards
// near the view. Code that asks for a card by its record (cardsOf()) has it
// made; controls() makes every card.
//
// The controller owns its view, which the boards section puts into its
// scroll area; it lives as long as its view. What it places comes from its
// follower (BoardCanvasFollower), which follows the session's changes of
// board entities, labels, sequences and tracking entries; the cards follow
// their own records, and the canvas the theme.
//
// A scene card moved onto a sequence card is offered to that sequence: on
// Yes the scene joins it (one undo step) and its card leaves the canvas.
class BoardViewController final : public QObject
{
    Q_OBJECT

public:
    BoardViewController(const CardRowContext &context, BoardTheme theme, QWidget *parent);
    ~BoardViewController() override;

    QWidget *view() const;

    // Shows the board (nullptr: an empty canvas): the frame of its layout and
    // the objects that BoardCanvasLayout places. The board must stay loaded
    // while it is shown. withSequences places the sequences of a story-group
    // board (a novel by chapter); a single-story board always places its own.
    void setCurrentBoard(Board *board, bool storyGroupBoard, bool withSequences);
    Board *currentBoard() const { return m_follower->board(); }
    // While held, no card is made as the canvas is put in its scroll area,
    // moved or resized: for an owner that restores the scroll place before
    // the first cards are made. Letting go makes the cards then in view.
    void holdCardMaking(bool held);
    // Ends the theme's observer and removes the frame and every card.
    void cleanHouse();
    // Recolours the canvas and its frame from the theme; cards follow the
    // theme themselves.
    void themeChanged();
    const BoardCanvasLayout::Frame &frame() const { return m_follower->frame(); }
    // What the canvas places, following the rows.
    const BoardCanvasFollower &follower() const { return *m_follower; }
    QImage backgroundImage() const { return m_backgroundImage; }
    QColor backgroundColour() const { return m_background; }

    // Adds the card of an object at a canvas point (clamped as an added card
    // is) on top of the others. nullptr for nothing that has a card.
    CardViewController *addBoardObject(const BoardObject &object, const QPointF &point);
    // Removes the card of the board entity, label or sequence with the key (keys are
    // unique across the three tables); false when none is on the canvas.
    bool removeBoardObject(const QString &uuid);
    // Whether every card of the board entity on the canvas is asked to show
    // its tracking entries as the entity's flag says.
    bool showsTrackingAsStored(const QString &boardEntityUUID) const;
    // While a card stores the place it shows already (the end of a move),
    // the change of its record does not make the card again.
    void setKeptCard(const QString &uuid) { m_keptCard = uuid; }
    // Makes the card of the record again from what the follower holds (none
    // when it left the canvas): a card whose move or resize the file did not
    // take shows its stored place and size again.
    void showAgain(const QString &uuid);

    // Raises the card above every other card, what lies above the cards kept
    // on top (see pushBeatsToTheFront); it is the card last used.
    void popToTheTop(CardViewController *card);
    // Puts the beat labels and dividers back above every card, then the
    // children marked kAboveCards (those marked kUnderUsedCard too under the
    // card last used), then the layer of a card being moved.
    void pushBeatsToTheFront();
    // A child of the canvas whose property of this name is true stays above
    // every card and the beat labels: the beat strip and the band titles it
    // shows in view, which the writer reads wherever the view scrolled.
    static constexpr const char *kAboveCards = "qmAboveCards";
    // A child above the cards whose property of this name is true lies under
    // the card last used (clicked or made): a band title shown in view, which
    // keeps clear of the cards where the view has room, and otherwise leaves
    // the card the writer works on readable.
    static constexpr const char *kUnderUsedCard = "qmUnderUsedCard";
    // The frames (canvas points) of the cards on the canvas, made or waiting
    // (a card's tracking entries shown under it lie inside its frame), that
    // meet area.
    std::vector<QRectF> cardFramesMeeting(const QRectF &area) const;
    // The first scene card placed, made when it waits (handed out, as by
    // cardsOf()).
    SceneCardViewController *firstSceneCard();
    // The cards of a board entity, label or sequence (by its key), made now
    // when they wait; empty when the record has no card on the canvas. A
    // card handed out so stays made while the board is shown.
    std::vector<CardViewController *> cardsOf(const QString &recordUUID);
    // Every card on the canvas, in placing order then the order added; the
    // cards not made yet are made first, and all are handed out.
    const std::vector<CardViewController *> &controls();
    // The cards made so far, in the same order, and how many placed cards
    // wait until they come into view.
    const std::vector<CardViewController *> &madeCards() const { return m_controls; }
    std::size_t waitingCardCount() const { return m_waiting.size(); }

    // Shows or hides the tracking entries under every image and beat-style
    // card on the canvas (skipping quietly those without entries).
    void showTrackingOfAllCards(bool show);
    // The tracking entries shown under a card; nullptr while none are.
    TrackingItems *trackingItemsOf(const CardViewController *card) const;
    // Shows or hides one card's entries; whether entries are shown after it
    // (false for a card without entries). The stored flag is the caller's.
    bool setTrackingShown(CardViewController *card, bool show);
    bool isStoryGroupBoard() const { return m_follower->storyGroupBoard(); }

    // After the scene card of the board entity was moved to frame: when the
    // middle of its top edge lies on a sequence card, asks in a popover
    // beside that card whether to add the scene to the sequence. The
    // question keeps both keys; Yes adds the scene last in one step
    // "ADDSCENETOSEQUENCE", No changes nothing.
    void seeIfSceneCardDroppedOnSequence(const QString &boardEntityUUID, const QRectF &frame);
    // The question while it is open.
    AlertViewController *sequenceQuestion() const { return m_question; }
    // Adds the scene of the board entity to the sequence (last), one step;
    // its card leaves the canvas and the board's list. False when nothing
    // was kept.
    bool addSceneToSequence(const QString &boardEntityUUID, const QString &boardSequenceUUID);

    // Whether the shown story's setting opens the editor of a card or label
    // just added to the board.
    static bool popsEditorOfNewCards(Story &project, const Story &shown);

    // The part of the canvas its scroll area shows (the whole canvas while it
    // has none), in canvas points.
    QRectF visibleRect() const;
    // Scrolls the least that brings rect (canvas points) into view.
    void scrollToShow(const QRectF &rect);

    // The holding area's pane. A card moved there without Control is not
    // taken (a Control drag moves it there): it waits at its place and the
    // pane tells the writer to hold Control.
    void setHoldingArea(QWidget *pane) { m_holdingArea = pane; }
    // Whether global lies over the holding area's pane or the toolbar's
    // Holding Area item.
    bool overHoldingArea(const QPoint &global) const;

signals:
    // A card was added, taken off or made again from its record (a move
    // undone or not stored): what keeps clear of the cards is placed again.
    // A card the writer moves is the card last used, above a band title.
    void cardsChanged();
    // A card asks its window to open what it shows.
    void editWanted(CardViewController::Target target, const QString &uuid,
                    const QString &beatSheetUUID);
    // A drop made a new card and the story wants new cards' editors opened.
    void newCardEditWanted(const QString &boardEntityUUID);
    // A card's tracking button was pressed.
    void trackingToggled(CardViewController *card);
    // A card or sequence of the holding area was dropped on the board.
    void placedFromHoldingArea(const QString &recordClass, const QString &uuid);
    // A message for the user after a drop.
    void messageWanted(const QString &title, const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A placed card whose widget is not made yet.
    struct Waiting {
        BoardObject object;
        QRectF frame;           // as placed: the size stored, unzoomed
        QRectF shown;           // the canvas area it is taken to cover
        int rank = 0;
    };

    CardViewController *makeCard(const BoardObject &object);
    // Makes the card and lays it out at frame, shown, ranked rank. A scene
    // card looks its picture up only when its scene is among
    // scenesWithPictures (when given).
    CardViewController *placeCard(const BoardObject &object, const QRectF &frame, int rank,
                                  const QSet<QString> *scenesWithPictures = nullptr);
    // Makes the waiting cards whose area meets the visible part of the canvas
    // (with a margin), or every waiting card.
    void makeCardsInView();
    void makeCardsWhere(const std::function<bool(const Waiting &)> &wanted);
    // Takes the waiting cards whose object matches out of the waiting list.
    std::vector<Waiting> takeWaiting(const std::function<bool(const BoardObject &)> &matches);
    void makeAllCards();
    // Lets the placed cards far out of view go, back to waiting: those not
    // raised since made nor handed out, without the focus, the mouse or
    // tracking entries.
    void retireCardsOutOfView();
    QRectF visibleArea() const;
    void watchParent();
    void stackInPlacingOrder(CardViewController *card, int rank);
    void removeCard(std::size_t index);
    void placeFrame();
    Waiting waitingFor(const BoardCanvasFollower::Placed &placed) const;
    // Connects the follower, which follows the rows of every change.
    void follow();
    // Removes the cards of the record, made or waiting; whether there were any.
    bool takeCardsOf(const QString &uuid);
    // Drags of our object strings over the canvas, and their drop.
    bool dragEvent(QEvent *event);


    CardRowContext m_context;
    BoardTheme m_theme;
    BoardCanvasView *m_view;
    BoardFrameOverlay *m_overlay;
    BoardCanvasFollower *m_follower = nullptr;
    QColor m_background;
    QImage m_backgroundImage;
    std::vector<CardViewController *> m_controls;
    // The placing rank of each made card (cards added later rank after every
    // placed one); the cards raised since they were made.
    QHash<const QWidget *, int> m_rank;
    QSet<const QWidget *> m_raised;
    QPointer<QWidget> m_lastUsed;
    QSet<const QWidget *> m_handedOut;
    std::vector<Waiting> m_waiting;
    // What each card made from the waiting list was made from.
    QHash<const QWidget *, Waiting> m_madeFrom;
    int m_highestMadeRank = -1;
    QPointer<QWidget> m_watchedParent;
    QPointer<QWidget> m_holdingArea;
    mutable QPointer<QWidget> m_holdingAreaItem;    // the toolbar's, once looked up
    std::vector<std::pair<const CardViewController *, TrackingItems *>> m_tracking;
    // The cards last asked to show their tracking entries (shown or not: a
    // card may have none).
    QSet<const CardViewController *> m_trackingAsked;
    int m_themeToken = -1;
    QPointer<AlertViewController> m_question;
    QString m_keptCard;
    bool m_makingHeld = false;
};
