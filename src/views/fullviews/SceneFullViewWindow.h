#pragma once

#include "controls/AlertViewController.h"
#include "controls/DropToolbarItem.h"
#include "controls/ShownAlert.h"
#include "viewmodels/fullviews/SceneSliderFollower.h"
#include "viewmodels/fullviews/TrashDrops.h"
#include "views/fullviews/FullViewSliderLook.h"
#include "views/fullviews/VisitedObjects.h"
#include "views/common/PopoverEditor.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class FullViewSliderItem;
class NextPrevViewController;
class ProjectSession;
class QLabel;
class QPushButton;
class SceneFullView;
class Story;

// The detached window of the full scene view, with the shared menu bar: the
// title ("SCENESFROM" and the board's title), the scene view with the
// previous and next controls beside it, and along the bottom the slider of
// the scenes placed on the scene's board, in reading order; a press on a
// slider card shows its scene and goes onto the visited-object stack, which
// the back button steps down again. The window opens at the frame the story
// remembers for it (kept inside an available screen, the stored text left
// as it is), follows its moves and resizes in memory, and on closing stores
// the edit in progress, the script's pending typing and the frame text (a
// view setting: no undo, no change log). Made for a sequence, it shows the
// sequence's scenes instead: its title, the sequence type's colours, the
// slider by the links' order, no back button; it closes once the sequence
// is no longer live or holds no scene.
//
// Over the scene view: the add button (a board's scenes: asks whether the new
// scene goes before or after the one shown), the trash (deletes the scene
// shown, or in a sequence's window takes it out of the sequence, once
// confirmed; takes the scene's character, thing and relationship rows dragged
// onto it) and the close button. In a sequence's window the card of the scene
// shown is dragged onto another card to move the scene next to it.
class SceneFullViewWindow final : public QMainWindow, public DropToolbarItemDelegate
{
    Q_OBJECT

public:
    SceneFullViewWindow(ProjectSession &session, Story &shownStory, VisitedObjects visited = {},
                        FullViewKind kind = FullViewKind::SceneCard);
    ~SceneFullViewWindow() override;

    SceneFullView *sceneView() const { return m_view; }
    // Shows the board placement's scene, with the slider of its board.
    void showEntity(const QString &boardEntityUUID);
    // Shows the sequence's first scene, with the slider of its scenes, and
    // remembers the sequence. False when the sequence is not live, holds no
    // scene, or its scenes could not be read.
    bool showSequence(const QString &boardSequenceUUID);
    FullViewKind kind() const { return m_kind; }
    QString sequenceUUID() const { return m_slider.siblings().sequenceUUID(); }
    SceneSliderFollower &sliderFollower() { return m_slider; }
    // The slider's cards in their order, and the frame text as it stands.
    const std::vector<FullViewSliderItem *> &sliderItems() const { return m_items; }
    QString frameText() const { return m_frameText; }
    NextPrevViewController *stepControl(bool next) const { return next ? m_next : m_previous; }
    // Shown while an older entry of the visited-object stack names an object
    // still there: a scene shows here, another kind in its own window.
    QPushButton *backButton() const { return m_back; }
    void goBack();
    QPushButton *addButton() const { return m_add; }
    QPushButton *closeButton() const { return m_close; }
    DropToolbarItem *trash() const { return m_trash; }
    // The question the add button, the trash or a drop on it asks, while shown.
    AlertViewController *alert() const { return m_alert.current(); }
    // Asks before deleting the scene shown (taking it out of the sequence).
    void deleteCurrentScene();
    // The close button and File > Close: an editor open in the window ends
    // first; false (the window stays) while it asks something.
    bool closeWhenAllowed();

    void dropToolbarItemReceivedDroppedString(DropToolbarItem *button,
                                              const QString &string) override;

    // The add button's answer: a new scene before (1) or after (2) the one shown.
    Q_SIGNAL void sceneAddRequested(int placement);
    // The back button names an object of another kind.
    Q_SIGNAL void openRequested(FullViewKind kind, const QString &uuid);
    // The scene view's lists ask for a popup editor.
    Q_SIGNAL void editRequested(const EditRequest &request);

    // The window became the active one: the project window's menus answer.
    Q_SIGNAL void becameKey();
    // The window has closed and may go.
    Q_SIGNAL void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStoredFrame();
    void recordFrame();
    void refreshSlider();
    FullViewSliderLook::Colours sliderColours() const;
    void markShown();
    void step(bool forward);
    // Every button of the window waits for an editor open in it: the editor
    // is ended as its Done ends it, and false while it stays.
    bool openEditorEnded();
    void sliderPressed(const QString &boardEntityUUID);
    void layoutContent();
    qreal zoom() const;
    void applySequenceColours();
    void siblingsChanged(const SceneSliderFollower::Change &change);
    void askBeforeOrAfter();
    // One question at a time: a popover at anchor or a sheet on the window;
    // answered runs once it is closed.
    void showAlert(AlertViewController *alert, bool popover, QWidget *anchor,
                   std::function<void(int button)> answered);
    void sliderDropped(const QString &targetUUID, const QString &dragText);

    FullViewKind m_kind;
    ProjectSession &m_session;
    Story &m_shownStory;
    SceneSliderFollower m_slider;
    VisitedObjects m_visited;
    QWidget *m_content = nullptr;
    QLabel *m_title = nullptr;
    QPointer<SceneFullView> m_view;
    NextPrevViewController *m_previous = nullptr;
    NextPrevViewController *m_next = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_close = nullptr;
    DropToolbarItem *m_trash = nullptr;
    ShownAlert m_alert;
    QWidget *m_line = nullptr;
    std::vector<FullViewSliderItem *> m_items;
    QString m_frameText;
    bool m_applying = false;
    bool m_finished = false;
};
