#pragma once

#include "records/board/BoardObjects.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "views/boards/BoardTheme.h"
#include "views/cardlists/CardRowWidget.h"
#include "views/cards/CardViewController.h"

#include <QObject>
#include <QPointer>

#include <vector>

class Board;
class BoardCanvasView;
class BoardFrameOverlay;
class SceneCardViewController;
class TrackingItems;

// The board canvas: one board of the project drawn W·z x H·z points large.
// The canvas paints its frame itself from the board's layout (background in
// the theme's colour or tiled picture, border, act or story-group labels);
// the beat or story labels and their dividers are painted by one overlay
// above the cards, so that no card covers them. The board's objects are the
// card classes of the lists, as child widgets at their stored places, each
// zoomed once by its resizer. A card comes to the top when it is used.
//
// The controller owns its view, which the boards section puts into its
// scroll area; it lives as long as its view. It follows the session's
// changes of board entities and sequences, and the theme.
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
    Board *currentBoard() const { return m_board; }
    // Ends the observers and removes the frame and every card.
    void cleanHouse();
    // Recolours the canvas and its frame from the theme; cards follow the
    // theme themselves.
    void themeChanged();
    const BoardCanvasLayout::Frame &frame() const { return m_frame; }
    QImage backgroundImage() const { return m_backgroundImage; }
    QColor backgroundColour() const { return m_background; }

    // Adds the card of an object at a canvas point (clamped as an added card
    // is) on top of the others. nullptr for nothing that has a card.
    CardViewController *addBoardObject(const BoardObject &object, const QPointF &point);
    // Removes the card of that record; false when none is on the canvas.
    bool removeBoardEntity(const QString &boardEntityUUID);
    bool removeBoardLabel(const QString &boardLabelUUID);
    bool removeBoardSequence(const QString &boardSequenceUUID);
    // A changed board entity's cards are made again at its stored place; a
    // changed sequence's card where it stands.
    void boardEntityChanged(const QString &boardEntityUUID);
    void boardSequenceChanged(const QString &boardSequenceUUID);
    // A member story's label shows its number and title again.
    void storyRetitled(const QString &storyUUID, qint64 storyNumber, const QString &title);

    // Raises the card above every other card, the overlay kept on top.
    void popToTheTop(CardViewController *card);
    // Puts the beat labels and dividers back above every card.
    void pushBeatsToTheFront();
    SceneCardViewController *firstSceneCard() const;
    const std::vector<CardViewController *> &controls() const { return m_controls; }

    // Shows or hides the tracking entries under every image and beat-style
    // card on the canvas (skipping quietly those without entries).
    void showTrackingOfAllCards(bool show);
    // The tracking entries shown under a card; nullptr while none are.
    TrackingItems *trackingItemsOf(const CardViewController *card) const;
    // Shows or hides one card's entries; whether entries are shown after it
    // (false for a card without entries). The stored flag is the caller's.
    bool setTrackingShown(CardViewController *card, bool show);
    bool isStoryGroupBoard() const { return m_storyGroupBoard; }

signals:
    // A card asks its window to open what it shows.
    void editWanted(CardViewController::Target target, const QString &uuid,
                    const QString &beatSheetUUID);
    // A card's tracking button was pressed.
    void trackingToggled(CardViewController *card);

private:
    CardViewController *makeCard(const BoardObject &object);
    void removeCard(std::size_t index);
    void placeFrame();
    void observe();

    CardRowContext m_context;
    BoardTheme m_theme;
    BoardCanvasView *m_view;
    BoardFrameOverlay *m_overlay;
    Board *m_board = nullptr;
    bool m_storyGroupBoard = false;
    BoardCanvasLayout::Frame m_frame;
    QColor m_background;
    QImage m_backgroundImage;
    std::vector<CardViewController *> m_controls;
    std::vector<std::pair<const CardViewController *, TrackingItems *>> m_tracking;
    std::vector<QMetaObject::Connection> m_connections;
    int m_themeToken = -1;
};
