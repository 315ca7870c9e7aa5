#pragma once

#include "views/editors/AnchoredAlert.h"

#include "controls/AlertViewController.h"
#include "controls/DatePickerDialog.h"
#include "controls/CustomDropLabel.h"
#include "controls/CustomImageView.h"
#include "controls/AnnotationDropDelegate.h"
#include "viewmodels/fullviews/SceneViewFollower.h"
#include "views/fullviews/ChooserHandlers.h"
#include "views/common/PopoverEditor.h"

#include "core/WindowKinds.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace AnnotationEditorKinds {
struct ListAction;
}
class Board;
class CardListView;
struct CardListActivation;
class ChosenBoard;
class CurrentBoards;
class FieldTextEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class BeatSectionTabViewController;
struct SearchResultObject;
class QWidget;
class ScriptTextEdit;
class SectionHost;

// The full view of one scene card as it lies on a board: the colour-code
// column, the split view with the scene's fields above and its script below,
// and the tab strip with the scene's lists on the right. Every ended field
// edit is one step (through the presenter); the script is stored as one step
// when the editor loses the focus, before another scene is bound, when the
// Save button is pressed, before the project's undo and redo, and when the
// view goes. It draws what its follower (SceneViewFollower) holds: an undo or
// an edit elsewhere shows in the fields and the script as the follower tells
// it, and is never written back.
//
// The view's widgets go with view(), which the owner parents.
class SceneFullView final : public QObject,
                            public CustomDropLabelDelegate,
                            public AnnotationDropDelegate,
                            public CustomImageDelegate
{
    Q_OBJECT

public:
    SceneFullView(ProjectSession &session, Story &shownStory, QWidget *parent);
    ~SceneFullView() override;

    QWidget *view() const { return m_root; }
    SceneFullViewPresenter &presenter() { return m_presenter; }
    SceneViewFollower &follower() { return m_follower; }
    SceneScript &script() { return m_script; }

    // Shows the board placement (its scene card); the edit in progress and
    // the script are stored first, in the scene they were typed for.
    void bind(const QString &boardEntityUUID);
    QString boundUUID() const { return m_presenter.boardEntityUUID(); }
    // Stores the field being edited and the script's pending typing.
    void storePendingEdits();
    // Whether a field or the script holds an edit not stored yet.
    bool hasPendingEdits() const;
    // Stops following the session; stores what is pending.
    void cleanHouse();
    QString windowTitle() const { return m_follower.title(); }
    // Lays the view out for the window's size and the story's zoom.
    void layoutControls();
    // The story's zoom changed: the texts take their designed sizes times the
    // zoom (the script 1.2 times it), the columns their zoomed widths, and the
    // stored tab's list is made again at the new size.
    void zoomPercentageChanged();
    // Colours the view, its panes and its list column from the theme (scene
    // card colours), the script's pane in its fixed greys; nothing while no
    // card is shown.
    void themeChanged();
    // Reads the list of the tab shown again (a row of it was deleted).
    void reloadList();
    // A search hit on the scene shown: the heading, description, emotional
    // change and conflict select the text; a hit on a note, a member or an
    // attachment shows its tab. False when the view shows nothing for it.
    bool selectText(const QString &text, const SearchResultObject &hit);

    // The controls, for the window's tests.
    QLineEdit *headingField() const { return m_heading; }
    FieldTextEdit *descriptionField() const { return m_description; }
    QComboBox *locationCombo() const { return m_location; }
    QComboBox *elementCombo() const { return m_element; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *datePickerButton(SceneFullViewPresenter::DateField which) const
    {
        return which == SceneFullViewPresenter::DateField::Start ? m_pickStart : m_pickEnd;
    }
    // The date picker while it is open; nullptr otherwise.
    DatePickerDialog *datePicker() const { return m_picker; }
    // The alert about the order of the dates while it is shown.
    AlertViewController *dateAlert() const { return m_alert.current(); }
    ScriptTextEdit *scriptEditor() const { return m_editor; }
    QSplitter *splitter() const { return m_splitter; }
    QWidget *listColumn() const { return m_lists; }
    // The strip's buttons carry the tab ids (0 notes, 1 attachments, 2
    // characters ... 6 boards).
    BeatSectionTabViewController *tabStrip() const { return m_tabs; }
    CardListView *list() const;
    // The add-to-entity chooser of the tab shown; nullptr on a tab without one.
    AddEntityNoteViewController *chooser() const { return m_handlers.chooser(); }
    // Where the project window's loaded boards are found: a board the window
    // shows is listed from there on the boards tab, so that its cards stay
    // the window's.
    // The project window's host, whose file panel the attachments tab's
    // dividers open; without one their add buttons do nothing.
    void setHost(SectionHost *host) { m_host = host; }
    void setWindowBoards(std::function<const CurrentBoards *()> boards)
    {
        m_windowBoards = std::move(boards);
    }
    CustomDropLabel *colorLabel(int slot) const { return m_colors[std::size_t(slot - 1)]; }
    CustomImageView *picture() const { return m_picture; }

    // The colour labels take the colour codes dragged from the project's list;
    // a single click asks for that list, a double click empties a label's slot.
    bool customDropLabelShouldAllowDrop(CustomDropLabel *) override { return true; }
    unsigned customDropLabelWantsToRegisterForDraggedTypes(CustomDropLabel *) override;
    int customDropLabelRequestsIfDroppedStringIsValid(CustomDropLabel *, const QString &string,
                                                      bool) override;
    void customDropLabelReceivedDroppedString(CustomDropLabel *label, const QString &string,
                                              QPointF) override;
    void customDropLabelDraggingExited(CustomDropLabel *) override {}

    // Drops on the view: text becomes a note (on the notes tab), a file or
    // an image an attachment (on the attachments tab); our object strings
    // are refused. Nothing is taken while no card is shown or the file is
    // read-only.
    void customViewReceivedDroppedTextString(CustomView *, const QString &text, QPointF) override;
    void customViewReceivedDroppedFile(CustomView *, const QString &path, QPointF) override;
    void customViewReceivedDroppedTIFF(CustomView *, const QImage &image, QPointF) override;
    // Drops on the picture: the same, except that an image file or image
    // becomes the primary image, and an attachment card of the scene's own
    // image is taken and becomes it.
    bool customImageViewShouldAllowDrop(CustomImageView *) override { return true; }
    std::optional<unsigned> customImageViewWantsToRegisterForDraggedTypes(CustomImageView *) override;
    std::optional<int> customImageViewRequestsIfDroppedStringIsValid(CustomImageView *,
                                                                    const QString &string,
                                                                    bool) override;
    std::optional<int> customImageViewRequestsIfDroppedTextStringIsValid(CustomImageView *,
                                                                        const QString &,
                                                                        bool) override;
    std::optional<int> customImageViewRequestsIfDroppedFileIsValid(CustomImageView *,
                                                                  const QString &, bool) override;
    std::optional<int> customImageViewRequestsIfTIFFIsValidWithDraggingEntered(CustomImageView *,
                                                                              bool) override;
    void customImageViewReceivedDroppedString(CustomImageView *, const QString &string,
                                              QPointF) override;
    void customImageViewReceivedDroppedTextString(CustomImageView *, const QString &text,
                                                  QPointF) override;
    void customImageViewReceivedDroppedFile(CustomImageView *, const QString &path,
                                            QPointF) override;
    void customImageViewReceivedDroppedTIFF(CustomImageView *, const QImage &image,
                                            QPointF) override;

    Q_SIGNAL void titleChanged(const QString &title);
    // An advice button: the advice window of the identifier is wanted.
    Q_SIGNAL void adviceWanted(const QString &identifier);
    // A single click on a colour label: the project's scene colour codes, to
    // drag one onto a label.
    Q_SIGNAL void colorCodesWanted();
    // A list asks for the editor of one of its rows (a double click, a
    // card's edit button, or a link just added from the bar), to be opened
    // over the project window.
    Q_SIGNAL void editRequested(const EditRequest &request);
    // A row or card of the boards tab opens another scene's or a sequence's
    // full view.
    Q_SIGNAL void openRequested(FullViewKind kind, const QString &uuid);

private:
    void act(const AnnotationEditorKinds::ListAction &action);
    void build(QWidget *parent);
    void showCard();
    void showFields();
    void showColors();
    int slotOf(const CustomDropLabel *label) const;
    void showLocations();
    void showScript();
    void commitHeading();
    void commitField(SceneFullViewPresenter::Field field, FieldTextEdit *edit);
    void saveScript();
    // Opens the date picker on the card's date, window-modal; its answer is
    // stored for the card it was opened for.
    void selectDate(SceneFullViewPresenter::DateField which);
    void dateAnswered(SceneFullViewPresenter::DateField which, int answer,
                      const QDateTime &picked);
    void showDateAlert(QWidget *anchor, const QString &messageKey);
    void dismissDateAlert();
    // The location's name was left (Return or Tab): a listed name chooses its
    // location, a new one is asked about ("WANTTOADDLOCATION") beside the
    // combo, and added and chosen on Yes.
    void locationTyped();
    // The answer to the question whether to add the typed location.
    void locationAnswered(const QString &title, int button);
    void selectTab(int position);
    // Turns the strip and the list to the tab with the id, as a click on it
    // would; nothing on the tab shown.
    void turnToTab(int tabID);
    void dropList();
    // Lists the chosen board's cards on the boards tab.
    void showBoard(const Board &board);
    void letGoOfBoard();
    // Links the object to the scene as one step and opens the new link's editor.
    void addToScene(int mode, const QString &uuid);
    // Shows the tab of the id (0 notes, 1 attachments) before a drop adds to
    // its list, storing the edit in progress first.
    void showTabForDrop(int tabId);
    void activate(const CardListActivation &activation);
    void dropFile(const QString &path, bool onPicture);
    void dropImage(const QImage &image, bool onPicture);
    bool takesDrops() const override;
    void showPrimaryImage();
    qreal zoom() const;
    void applyZoomToFonts();

    ProjectSession &m_session;
    Story &m_shownStory;
    SceneViewFollower m_follower;
    SceneFullViewPresenter &m_presenter;
    SceneScript &m_script;
    QWidget *m_root = nullptr;
    QLabel *m_act = nullptr;
    QLabel *m_beat = nullptr;
    std::array<CustomDropLabel *, 6> m_colors{};
    QSplitter *m_splitter = nullptr;
    QWidget *m_upper = nullptr;
    QWidget *m_lower = nullptr;
    CustomImageView *m_picture = nullptr;
    QLabel *m_headingLabel = nullptr;
    QLineEdit *m_heading = nullptr;
    QLabel *m_pageLabel = nullptr;
    QLabel *m_page = nullptr;
    QLabel *m_locationLabel = nullptr;
    QComboBox *m_location = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    FieldTextEdit *m_description = nullptr;
    QPushButton *m_adviceEmotional = nullptr;
    QPushButton *m_adviceConflict = nullptr;
    QPushButton *m_emotionalLabel = nullptr;
    FieldTextEdit *m_emotional = nullptr;
    QLabel *m_conflictLabel = nullptr;
    FieldTextEdit *m_conflict = nullptr;
    QLabel *m_startLabel = nullptr;
    QLabel *m_start = nullptr;
    QLabel *m_endLabel = nullptr;
    QLabel *m_end = nullptr;
    QPushButton *m_pickStart = nullptr;
    QPushButton *m_pickEnd = nullptr;
    QPointer<DatePickerDialog> m_picker;
    QString m_pickerCardUUID;               // the card the open picker was opened for
    AnchoredAlert m_alert;
    QLabel *m_elementLabel = nullptr;
    QComboBox *m_element = nullptr;
    QPushButton *m_save = nullptr;
    ScriptTextEdit *m_editor = nullptr;
    QWidget *m_lists = nullptr;
    BeatSectionTabViewController *m_tabs = nullptr;
    QPointer<CardListView> m_list;
    bool m_listShowsBoards = false;     // the list was made for the boards tab
    QObject *m_factories = nullptr;
    // The tab's chooser and its answers.
    ChooserHandlers m_handlers;
    std::unique_ptr<ChosenBoard> m_board;
    std::function<const CurrentBoards *()> m_windowBoards;
    SectionHost *m_host = nullptr;
    bool m_headingEdited = false;
    bool m_showing = false;
    bool m_layingOut = false;
    std::optional<double> m_upperShare; // the upper pane's stored share of the height
    // The designed point sizes of the controls whose fonts follow the zoom.
    std::vector<std::pair<QPointer<QWidget>, qreal>> m_designedFonts;
};
