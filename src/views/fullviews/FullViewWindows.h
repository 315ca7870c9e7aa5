#pragma once

#include "core/WindowKinds.h"
#include "platform/DeleteLater.h"
#include "platform/MenuAnswers.h"
#include "viewmodels/cardlists/DividerForm.h"
#include "views/fullviews/VisitedObjects.h"
#include "views/common/PopoverEditor.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class FullViewFrame;
class QMainWindow;
class FullViewWindow;
class SceneFullViewWindow;
class SectionHost;

// The full-view windows of one project window: at most one per kind, each
// opened at the object asked for, or brought forward showing it. Every edit
// in them is a step on the project's one undo stack; while one is active the
// project window answers the menus (Edit > Undo and Redo among them), and its
// File > Close closes the full-view window.
class FullViewWindows final : public QObject
{
    Q_OBJECT

public:
    FullViewWindows(SectionHost &host, VisitedObjects visited);
    // Closes every window, storing each one's edit in progress and frame.
    ~FullViewWindows() override;

    // Whether the kind has a full view here.
    static bool hasView(FullViewKind kind);
    // Opens the kind's window on the object, or brings the open one forward
    // showing it. False for a kind without a view and when the objects could
    // not be read.
    bool open(FullViewKind kind, const QString &uuid);
    // The View menu's item of a kind: opens its window at the object it
    // showed last, else at the first (a scene: the first scene card of the
    // window's board). A project with no object of the kind is told so with
    // a message ("DETAILVIEW") and opens nothing. False when nothing opened.
    bool openKind(FullViewKind kind);
    // Opens again the windows that were open when the project last closed,
    // each at the object it showed last.
    void reopenShownWindows();
    // The open window of the kind; nullptr when there is none.
    FullViewWindow *window(FullViewKind kind) const;
    // The kind's window, when it is open and shown, in front as the active
    // one (a scene's or a sequence's window too).
    void bringToFront(FullViewKind kind);
    // Whether a full view holds a refused or blank name: then neither it nor
    // its project window closes.
    bool preventsClosing() const;
    // Asks every open full view whether it may close, as its window's close
    // button does (a blank name is refused, a new object never named is
    // offered for deletion); the first that refuses comes forward. False then.
    bool validateAll();
    // Closes every window without asking, and stores for each kind whether
    // its window was open, for the next opening of the project.
    void closeAll();
    // The scenes' window; nullptr when it is not open.
    SceneFullViewWindow *sceneWindow() const { return m_scene.get(); }
    // The window of a sequence's scenes; nullptr when it is not open.
    SceneFullViewWindow *sequenceWindow() const { return m_sequence.get(); }
    // Stores what the windows hold pending (a field being edited, a script
    // being typed), so that an undo or redo of the project finds it stored.
    void storePendingEdits();
    // Whether a window holds such an edit.
    bool hasPendingEdits() const;
    // Lets every open window take input, or none (while the project is published or
    // downloaded).
    void setEnabled(bool enabled);
    // The story's zoom changed: every open full view follows it.
    void zoomPercentageChanged();
    // The project window loaded its boards again: every full view's boards
    // tab takes the board it lists again.
    void windowBoardsChanged();

    // Given every window as it is made, before it shows: the project window
    // gives it the application's menu bar.
    std::function<void(QMainWindow &window)> prepareWindow;

    // A full-view window became active.
    Q_SIGNAL void windowBecameKey();
    // A full view's list asks for the editor of one of its rows, to be
    // opened over parent, the content of the full-view window that asked.
    Q_SIGNAL void editRequested(const EditRequest &request, QWidget *parent);
    // A full view asks the project window to add an object (a relationship
    // with the object shown as its first member).
    Q_SIGNAL void objectAddRequested(const DividerAddRequest &request);
    // A scene window asks for the project's scene colour codes, over window.
    Q_SIGNAL void colorCodesWanted(QWidget *window);
    // The scenes' window asks for a new scene before (1) or after (2) the one it shows.
    Q_SIGNAL void sceneAddRequested(int placement);

private:
    struct Open {
        std::unique_ptr<FullViewWindow, DeleteLater> window;
        std::unique_ptr<MenuAnswers> answers;
    };
    void windowClosed(FullViewKind kind);
    // Stores the kind's show flag ("1" open, "0" closed): a view setting.
    void storeShowing(FullViewKind kind, bool open);
    // Stores the sheet of the beat as the one the beats window lists; true
    // when that is another sheet than the one stored.
    bool rememberBeatSheetOf(const QString &beatUUID);
    // The first scene card of the window's current board; "" when it has none.
    QString firstSceneOfBoard() const;
    // Applies to the frame of every open window that has one.
    void forEachFrame(const std::function<void(FullViewFrame &)> &apply) const;
    bool openScene(const QString &boardEntityUUID);
    bool openSequence(const QString &boardSequenceUUID);
    // Makes a scene window of the kind, wired to these windows and the menus.
    void makeSceneWindow(FullViewKind kind, std::unique_ptr<SceneFullViewWindow, DeleteLater> &held,
                         std::unique_ptr<MenuAnswers> &answers);
    void sceneWindowClosed();
    void sequenceWindowClosed();

    SectionHost &m_host;
    VisitedObjects m_visited;
    std::vector<Open> m_open;
    std::unique_ptr<SceneFullViewWindow, DeleteLater> m_scene;
    std::unique_ptr<MenuAnswers> m_sceneAnswers;
    std::unique_ptr<SceneFullViewWindow, DeleteLater> m_sequence;
    std::unique_ptr<MenuAnswers> m_sequenceAnswers;
    bool m_closingAll = false;          // the project closes: the flags are its
};
