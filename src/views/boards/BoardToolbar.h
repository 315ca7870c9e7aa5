#pragma once

#include "controls/AlertViewController.h"
#include "controls/ShownAlert.h"
#include "controls/ZYLComboBox.h"
#include "core/RecordAccessor.h"
#include "records/board/Board.h"
#include "views/boards/BoardTheme.h"

#include <QObject>
#include <QPointer>

#include <memory>

class BoardToolbar;
class BoardTypeRows;
class ProjectSession;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class Story;

// What the board toolbar asks of its window; apart from renaming the board
// shown, the toolbar changes nothing itself.
class BoardToolbarDelegate
{
public:
    virtual ~BoardToolbarDelegate() = default;
    virtual void boardToolbarViewWantsToShowBoard(BoardToolbar *toolbar, const QString &boardUUID) = 0;
    virtual void boardToolbarViewWantsToAddBoard(BoardToolbar *toolbar) = 0;
    virtual void boardToolbarViewWantsToCopyBoard(BoardToolbar *toolbar) = 0;
    virtual void boardToolbarViewWantsToFilter(BoardToolbar *toolbar) = 0;
    virtual void boardToolbarViewWantsToResize(BoardToolbar *toolbar) = 0;
    virtual void boardToolbarViewWantsToAddScene(BoardToolbar *toolbar) = 0;
    virtual void boardToolbarViewWantsToAddSequenceOfType(BoardToolbar *toolbar,
                                                          const QString &sequenceTypeUUID) = 0;
    virtual void boardToolbarViewWantsToAddBoardLabelOfType(BoardToolbar *toolbar,
                                                            const QString &boardLabelTypeUUID) = 0;
    // The information button: the advice window of the identifier.
    virtual void boardToolbarViewWantsToShowInfo(BoardToolbar *toolbar,
                                                 const QString &identifier) = 0;
};

// The strip across the top of the boards section: the board chooser, in
// which the board shown can also be renamed by typing (answered through a
// question beside it, one undo step "CHANGETITLE"), and the buttons Add
// board, Copy board, Filter, Resize, Add scene and Add sequence (single
// stories and novels by chapter) and Add label with their type menus, and the
// information button.
// It always lays itself out at 100 %, whatever the story's zoom, and never
// writes the story's zoom.
class BoardToolbar final : public QObject, public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    static constexpr int kHeight = 30;

    BoardToolbar(ProjectSession &session, Story &shown, BoardTheme theme, QWidget *parent);
    ~BoardToolbar() override;

    QWidget *view() const { return m_view; }
    void setDelegate(BoardToolbarDelegate *delegate) { m_delegate = delegate; }

    // Lists the live boards of the beat sheet (single stories) or story, the
    // active one first and selected, the others by title ignoring case. False
    // when they could not be read (the chooser is then empty).
    bool setBoardsOf(const QString &beatSheetOrStoryUUID);
    // Gives the boards and types back; the type menus follow them no more.
    void cleanHouse();
    void themeChanged();

    ZYLComboBox *chooser() const { return m_chooser; }
    QStringList itemsForBoardCombo() const;
    // Whether the chooser shows the titles of its boards as their rows hold them.
    bool showsTitlesAsStored() const;
    QPushButton *cmdAddBoard() const { return m_addBoard; }
    QPushButton *cmdCopyBoard() const { return m_copyBoard; }
    QPushButton *cmdFilter() const { return m_filter; }
    QPushButton *cmdResize() const { return m_resize; }
    QPushButton *cmdAddSequence() const { return m_addSequence; }
    QPushButton *cmdAddLabel() const { return m_addLabel; }
    QPushButton *cmdAddScene() const { return m_addScene; }
    QPushButton *cmdInfo() const { return m_info; }
    // The button whose menu holds the commands a narrow toolbar has no room
    // for; hidden while every command shows.
    QToolButton *cmdMore() const { return m_more; }
    // The type menus, built on first use and kept. Every type menu offers
    // the types as the file holds them, after every change of them.
    QMenu *subMenuForSequenceTypes();
    QMenu *subMenuForBoardLabelTypes();
    // New menus of the same items, for the Board menu; their items act
    // while this toolbar lives.
    std::unique_ptr<QMenu> newSequenceTypesMenu();
    std::unique_ptr<QMenu> newBoardLabelTypesMenu();
    // The rename question while it is open.
    AlertViewController *alert() const { return m_alert.current(); }

    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text) override;

private:
    // The answer to the question whether to rename the board shown to title.
    void renameAnswered(const QString &title, int button);
    QPushButton *button(const QString &name, const QString &titleKey, const QString &toolTipKey);
    void popUp(QMenu *menu, QPushButton *under);
    void fitCommands();
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool rename(Board &board, const QString &title);

    ProjectSession &m_session;
    Story &m_shown;
    BoardTheme m_theme;
    BoardToolbarDelegate *m_delegate = nullptr;
    QWidget *m_view = nullptr;
    QLabel *m_label = nullptr;
    ZYLComboBox *m_chooser = nullptr;
    QPushButton *m_addBoard = nullptr;
    QPushButton *m_copyBoard = nullptr;
    QPushButton *m_filter = nullptr;
    QPushButton *m_resize = nullptr;
    QPushButton *m_addSequence = nullptr;
    QPushButton *m_addLabel = nullptr;
    QPushButton *m_addScene = nullptr;
    QPushButton *m_info = nullptr;
    QToolButton *m_more = nullptr;
    QMenu *m_moreMenu = nullptr;
    // The commands of the story's kind, in their order on the toolbar.
    std::vector<QPushButton *> m_commands;
    RecordList<Board> m_boards;
    BoardTypeRows *m_types = nullptr;       // what the type menus offer
    std::unique_ptr<QMenu> m_sequenceMenu;
    std::unique_ptr<QMenu> m_labelMenu;
    ShownAlert m_alert;
};
