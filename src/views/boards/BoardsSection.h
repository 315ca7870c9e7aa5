#pragma once

#include "core/WindowKinds.h"
#include "platform/MenuAnswers.h"
#include "viewmodels/boards/BoardViewCentre.h"
#include "viewmodels/boards/BoardsFollower.h"
#include "views/boards/BoardTheme.h"
#include "views/boards/BoardViewController.h"
#include "views/cardlists/CardListView.h"
#include "views/common/PopoverEditor.h"

#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <memory>

class BeatStrip;
class Board;
class BoardToolbar;
class BoardToolbarDelegate;
class CardViewController;
class CurrentBoards;
class ProjectSession;
class QMenu;
class ScriptCommands;
class SectionHost;

// The boards section of a project window: the boards loaded for the beat
// sheet or story on show with the one shown, the canvas that shows it in the
// board pane, and the commands that read or change a whole board (the
// script exports and the import, the choice of the active board, the
// tracking entries shown under its cards). It lives while its window shows
// the project, through rebuilds of the window's views, so that an import
// being read goes on.
class BoardsSection final : public QObject
{
    Q_OBJECT

public:
    explicit BoardsSection(SectionHost &host);
    ~BoardsSection() override;

    // Follows the project: a change of a row the boards show reloads them at
    // once; an imported script reloads them once its change has returned.
    void observe(ProjectSession &session);
    // The pane the board shows in, and the theme it is drawn with; the
    // board on show is shown there from the next reload on.
    void configure(QWidget *boardPane, QWidget *holdingArea, BoardTheme theme);

    // Loads the boards again from the file, for the host's beat sheet, and
    // shows the active one: the scroll place of the board shown until then
    // is stored first (a view setting, no undo).
    void reload();
    // Reloads once the current change has returned; requests made before
    // then are answered by one reload.
    void requestReload();
    // Loads the boards again for a change of the rows they show, keeping the
    // scroll place of the board shown without writing it.
    void follow();
    // Lets the canvas and the loaded boards go, while the window's views are
    // rebuilt; the board's scroll place is stored.
    void removeControls();

    // The boards loaded and the one shown; nullptr before the first load.
    CurrentBoards *boards() const { return m_boards.get(); }
    ScriptCommands &scriptCommands() const { return *m_scriptCommands; }
    QString currentBoardUUID() const;
    QStringList loadedBoardUUIDs() const;

    // The canvas and its scroll area; nullptr while no board shows as one.
    BoardViewController *canvas() const { return m_canvas; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    // The board shown as a list, and the holding area's list; nullptr while
    // not shown.
    CardListView *boardList() const { return m_boardList; }
    CardListView *holdingAreaList() const { return m_holdingList; }
    // The toolbar over the board shown, made anew with each showing and
    // told to delegate; the beat strip on the canvas. nullptr while none.
    BoardToolbar *toolbar() const;
    void setToolbarDelegate(BoardToolbarDelegate *delegate) { m_toolbarDelegate = delegate; }
    BeatStrip *beatStrip() const;
    // The frames (canvas coordinates) of every title the canvas shows with
    // its view at visible: those a card hides (its band labels, and the beat
    // strip and the band titles it shows in the middle of the view), and its
    // column labels, above the cards. Empty without a canvas. The strip is
    // left placed for the view as it stands.
    BoardViewCentre::Titles titlesInView(const QRectF &visible);
    // The frame's own titles alone (its band labels, and its column labels),
    // where they stand whatever the view: not the strip, which follows it.
    BoardViewCentre::Titles frameTitles() const;
    // The part of the canvas its scroll area shows, in zoomed board points;
    // empty while no board shows as a canvas.
    QRectF visibleCanvasRect() const;

    // Makes the board the active one of its beat sheet or story: one undo
    // step "CHANGEDBOARDS" that sets the flag of every loaded board, then the
    // boards reload. Nothing when it is active already. False when a write
    // failed (nothing is kept).
    bool changeActiveBoard(const QString &boardUUID);
    // The View > Boards submenu: one item per inactive loaded board, by
    // title; choosing one makes it active.
    std::unique_ptr<QMenu> boardsSubmenu();

    // Shows or hides the tracking entries under one card, or under every
    // story-world, set-up and pay-off card of the board: the flags of their
    // board entities in one undo step "SHOWHIDETRACKING". A card with no
    // entries, shown on its own, is told so and keeps its flag at 0.
    void toggleTracking(CardViewController *card);
    void setTrackingOfAllCards(bool show);

    // The section's menu items: tracking, the board's zoom.
    const MenuAnswers &menuAnswers() const { return m_menuAnswers; }

signals:
    // The boards were loaded or shown anew: the board menu is configured
    // again by the window.
    void boardsShown();
    // View > Zoom of the board was chosen for the current board.
    void boardZoomWanted(Board *board);
    // A card on the canvas asks to open what it shows (a double click, its
    // edit button, or a new card whose editor the story wants opened).
    void editWanted(CardViewController::Target target, const QString &uuid, bool isNew);

protected:
    // A resize of the board's view places the beat strip for it again.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows what the follower tells of a change: a reload, or the cards the
    // loaded boards took or let go placed on or taken off the canvas.
    void show(const BoardsFollower::Told &told);
    bool isSingleStory() const;
    bool mayShow() const;
    void showCurrentBoard();
    // The toolbar across the top of the board pane; the board below it.
    void showToolbar(Board &board);
    QRectF boardFrame() const;
    void placeBeatStrip();
    void removeCanvas();
    CardListView *makeList(QWidget *pane, Board &board, int displayType, const QString &name);
    static void dropList(QPointer<CardListView> &list);
    void storeScrollPosition();

    SectionHost &m_host;
    std::unique_ptr<CurrentBoards> m_boards;
    std::unique_ptr<ScriptCommands> m_scriptCommands;
    QPointer<QWidget> m_boardPane;
    BoardTheme m_theme;
    QPointer<QScrollArea> m_scrollArea;
    QPointer<BoardViewController> m_canvas;
    QPointer<QWidget> m_holdingArea;
    QPointer<CardListView> m_boardList;
    QPointer<CardListView> m_holdingList;
    QPointer<BoardToolbar> m_toolbar;
    BoardToolbarDelegate *m_toolbarDelegate = nullptr;
    QPointer<BeatStrip> m_beatStrip;
    MenuAnswers m_menuAnswers;
    bool m_reloadQueued = false;
    bool m_following = false;       // a reload that follows the file
    std::unique_ptr<BoardsFollower> m_follower;
};
