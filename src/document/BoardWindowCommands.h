#pragma once

#include "controls/AlertViewController.h"
#include "platform/MenuAnswers.h"
#include "viewmodels/boards/BoardViewCentre.h"
#include "views/boards/BoardToolbar.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <vector>

struct EditRequest;
struct SearchResultObject;

class Board;
class BoardFilterPanel;
class BoardResizePanel;
class BoardsSection;
class MenuRegistry;
class Story;
class SceneFullViewWindow;
class SectionHost;

// The commands of a project window on its boards, asked for by the board
// toolbar and the Board and View menus: add an empty board or a copy of the
// board shown, delete it, add a label or a sequence of a type at the centre
// of the view, filter and resize the board in their sheets, and show it as
// the canvas or as a list. Each change is one undo step of BoardCommands;
// the boards show it as they follow its rows.
class BoardWindowCommands final : public QObject, public BoardToolbarDelegate,
                                  public AlertViewControllerDelegate
{
    Q_OBJECT

public:
    BoardWindowCommands(SectionHost &host, BoardsSection &section);
    ~BoardWindowCommands() override;

    // Sets the Board menu and the board items of the View and Story menus for
    // the boards section of the key window (nullptr before it has one) and
    // the story it shows.
    static void configureMenus(MenuRegistry &menus, BoardsSection *section, Story *story,
                               bool hasBeatSheet);

    // Adds an empty board (copy false) or a copy of the board shown with all
    // its objects: one step "ADDBOARD" or "COPYBOARD"; the new board is the
    // active one and is shown. False when nothing was added.
    bool addBoard(bool copy);
    // The toolbar's way: asks first (Yes adds, No nothing).
    void confirmAddBoard(bool copy);
    // Asks in a popover beside the canvas (or the toolbar) whether to delete
    // the board shown; Yes deletes it in one step "DELETEBOARD" with all it
    // holds, and the first remaining board becomes active. Only while more
    // than one board is loaded.
    void askToDeleteCurrentBoard();
    bool deleteCurrentBoard();
    // A label or a sequence of the type at the centre of the visible part of
    // the canvas, or after the first visible row of the board list: one step
    // "ADDBOARDLABEL" or "ADDBOARDSEQUENCE". False when nothing was added.
    bool addBoardLabelOfType(const QString &boardLabelTypeUUID);
    bool addSequenceOfType(const QString &sequenceTypeUUID);
    // Opens the filter or resize sheet for the board shown.
    void filterBoard();
    void resizeBoard();
    // Shows the board as the canvas (1) or as a list (2): one step
    // "CHANGEBOARDLAYOUT"; the canvas's scroll place is kept first. The
    // layout shown already changes nothing.
    bool selectLayout(qint64 boardView);

    // A search hit on a board card: while the board shows as the canvas,
    // every card of the board entity is scrolled into view and its editor
    // opened with the term selected (a scene card opens its scene's full
    // view instead). False when no card on the canvas shows it. With a
    // tracking entry's UUID, the entry's editor opens in place of the card's.
    bool showObject(const QString &boardEntityUUID, const QString &criteria,
                    const QString &trackingUUID = {});
    // A search hit on a board card's note (the card is the hit's sub object)
    // or on a tracking entry under a card (the card is its main object, the
    // entry its sub object): showObject with the text. False for a hit on no
    // board card and when no card on the canvas shows it.
    bool selectText(const QString &text, const SearchResultObject &hit);
    // What showObject opens through; the window sets them.
    std::function<void(const EditRequest &request)> openEditor;
    std::function<void(const QString &boardEntityUUID)> openSceneFullView;
    // Opens the window of a sequence's scenes.
    std::function<void(const QString &boardSequenceUUID)> openSequenceFullView;
    // The project's scene colour codes, to drag onto a scene card's slots.
    std::function<void()> openColorCodes;
    // The window's scene window while one is open, and the end of the edit in
    // progress before a scene is added.
    std::function<SceneFullViewWindow *()> sceneWindow;
    std::function<bool()> resignFocus;
    // Adds a scene card with a card on every loaded board: mode 0 in the
    // middle of the visible board (an open scene window closes), 1 before or
    // 2 after the scene of the scene window, which then shows the new one.
    void addScene(int mode);
    // A member story's own window (a band of a story-group board).
    std::function<void(const QString &storyUUID)> openStory;

    // What a card of the canvas asks to open: a scene card's full view, or
    // the note editor of another board card (isNew: a card just dropped).
    void openBoardEntity(const QString &boardEntityUUID, bool isNew);
    bool sequenceHoldsScenes(const QString &boardSequenceUUID) const;

    BoardFilterPanel *filterPanel() const;
    BoardResizePanel *resizePanel() const;
    // The delete question or add confirmation while it is open.
    AlertViewController *alert() const { return m_alert; }
    const MenuAnswers &menuAnswers() const { return m_menuAnswers; }

    // The visible part of the canvas in canvas points; empty without one.
    QRectF visibleCanvasRect() const;
    // Every title shown over the canvas with its view at view (its band and
    // column labels, the beat strip and the band titles in view), which new
    // objects leave clear; none without a canvas.
    BoardViewCentre::Titles titlesInView(const QRectF &view) const;
    // Scrolls the canvas to show view; nothing for an empty one.
    void scrollTo(const QRectF &view);

    void boardToolbarViewWantsToShowBoard(BoardToolbar *toolbar, const QString &boardUUID) override;
    void boardToolbarViewWantsToAddBoard(BoardToolbar *toolbar) override;
    void boardToolbarViewWantsToCopyBoard(BoardToolbar *toolbar) override;
    void boardToolbarViewWantsToFilter(BoardToolbar *toolbar) override;
    void boardToolbarViewWantsToResize(BoardToolbar *toolbar) override;
    void boardToolbarViewWantsToAddSequenceOfType(BoardToolbar *toolbar,
                                                  const QString &sequenceTypeUUID) override;
    void boardToolbarViewWantsToAddBoardLabelOfType(BoardToolbar *toolbar,
                                                    const QString &boardLabelTypeUUID) override;
    void boardToolbarViewWantsToShowInfo(BoardToolbar *toolbar, const QString &identifier) override;
    void boardToolbarViewWantsToAddScene(BoardToolbar *toolbar) override;
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

private:
    Board *currentBoard() const;
    bool isStoryGroupBoard() const;
    template <class T>
    bool addBoardObject(const std::shared_ptr<T> &object);

    SectionHost &m_host;
    BoardsSection &m_section;
    MenuAnswers m_menuAnswers;
    QPointer<BoardFilterPanel> m_filterPanel;
    QPointer<BoardResizePanel> m_resizePanel;
    QPointer<AlertViewController> m_alert;
};
