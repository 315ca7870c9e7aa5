#pragma once

#include "controls/AlertViewController.h"
#include "controls/DropToolbarItem.h"
#include "viewmodels/cardlists/DividerForm.h"
#include "viewmodels/fullviews/FullObjectFollower.h"
#include "viewmodels/fullviews/TrashDrops.h"
#include "views/fullviews/FullViewSlider.h"
#include "views/fullviews/VisitedObjects.h"
#include "views/common/PopoverEditor.h"

#include <QFont>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class FullObjectPane;
class FullViewFrame;
class FullViewSlider;
class NextPrevViewController;
class ProjectSession;
class QLabel;
class QPushButton;
class QWidget;
class SectionHost;
class Story;
struct SearchResultObject;

// One kind's objects at full size: the title, the add, trash, close and back
// buttons, the full view of the object shown with the previous and next
// controls beside it, and along the bottom the slider, one card per sibling
// with a line over the card shown. The slider follows its objects' rows and
// their pictures' links as any view, undo, redo or partner writes them, so an
// object restored or deleted elsewhere comes or goes.
//
// The view is made as a child of the parent given and the controller is the
// view's child: it lives as long as its view.
class FullObjectViewController final : public QObject,
                                       public DropToolbarItemDelegate,
                                       public AlertViewControllerDelegate
{
    Q_OBJECT

public:
    FullObjectViewController(SectionHost &host, ProjectSession &session, Story &shownStory,
                             FullViewKind kind, VisitedObjects visited, QWidget *parent);
    ~FullObjectViewController() override;

    QWidget *view() const { return m_root; }
    FullViewKind kind() const { return m_follower->kind(); }

    // Reads the objects and shows initialUUID (else the one remembered, else
    // the first). False when the objects could not be read.
    bool configure(const QString &initialUUID);
    // Shows a listed object in the full view; false for one not listed.
    bool show(const QString &uuid);
    QString shownUUID() const { return m_follower->list().shownUUID(); }
    // A search hit on the object shown: its full view selects the text in
    // the field or annotation the hit names. False when nothing was selected.
    bool selectText(const QString &text, const SearchResultObject &hit);

    // Steps along the slider, goes back over the visited objects, adds an
    // object and asks whether to delete the one shown.
    void stepNext(bool forward);
    void goBack();
    void addObject();
    void deleteCurrentObject();

    // Colours the view, its title and buttons from the theme (also on every
    // theme change), and scales the title and buttons with the story's zoom.
    void themeChanged();
    void zoomPercentageChanged();

    // Whether the view may close: an open editor ends first, then the full
    // view's check.
    bool validate();
    // Ends the edit in progress and stops following the session.
    void cleanHouse();

    // The frame of a story-world object's view; nullptr for the other kinds.
    FullViewFrame *fullView() const { return m_frame; }
    // The full view of the object shown, whatever the kind.
    FullObjectPane *pane() const { return m_pane; }
    // The slider, and its cards in slider order.
    FullViewSlider *slider() const { return m_slider; }
    // What the view shows from the file: the objects, their cards, the title.
    FullObjectFollower &follower() const { return *m_follower; }
    const std::vector<FullViewSlider::Card> &sliderItems() const;
    QWidget *selectionLine() const { return m_line; }
    NextPrevViewController *previousControl() const { return m_previous; }
    NextPrevViewController *nextControl() const { return m_next; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *backButton() const { return m_back; }
    QPushButton *closeButton() const { return m_close; }
    DropToolbarItem *trash() const { return m_trash; }
    // The question about a row dropped on the trash, while it is shown.
    AlertViewController *trashAlert() const { return m_alert; }

    // A row dragged onto the trash: asked about, then deleted as one step.
    void dropToolbarItemReceivedDroppedString(DropToolbarItem *button,
                                              const QString &string) override;
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    // The window title changed (another object, or a new name).
    Q_SIGNAL void titleChanged(const QString &title);
    // The user asked to close, or the last object went.
    Q_SIGNAL void closeRequested();
    // The back button names an object of another kind.
    Q_SIGNAL void openRequested(FullViewKind kind, const QString &uuid);
    // A row of the view's list asks for its editor.
    Q_SIGNAL void editRequested(const EditRequest &request);
    // The frame asks the project window to add an object.
    Q_SIGNAL void objectAddRequested(const DividerAddRequest &request);

private:
    void build(QWidget *parent);
    void layout();
    void refreshSlider();
    // The step controls, the line over the card shown and the back button.
    void markShown();
    // The step controls and the line alone.
    void placeSelection();
    // The follower read the objects again after their rows changed: the
    // slider shows them, and another object (or none, closing the view)
    // when shownChanged.
    void objectsRead(bool shownChanged);
    bool objectExists(const VisitedItem &item) const;
    // Every button of the view waits for an editor open in its window: the
    // editor is ended as its Done ends it, and false while it stays (it asks
    // something first), so that nothing acts behind it.
    bool openEditorEnded() const;

    SectionHost &m_host;
    ProjectSession &m_session;
    Story &m_shownStory;
    VisitedObjects m_visited;
    // The objects, their cards and the story's title, followed.
    FullObjectFollower *m_follower;
    QWidget *m_root = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_back = nullptr;
    DropToolbarItem *m_trash = nullptr;
    QWidget *m_line = nullptr;
    FullViewFrame *m_frame = nullptr;
    FullObjectPane *m_pane = nullptr;
    NextPrevViewController *m_previous = nullptr;
    NextPrevViewController *m_next = nullptr;
    FullViewSlider *m_slider = nullptr;
    QPointer<AlertViewController> m_alert;
    std::optional<TrashDrops::Question> m_question;
    qreal m_zoomApplied = 1.0;              // the zoom the title and buttons are scaled to
    QFont m_titleFont;                      // the title's and the buttons' fonts at 100 %
    QFont m_buttonFont;
};
