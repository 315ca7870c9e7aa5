#pragma once

#include "controls/CustomImageView.h"
#include "controls/CustomViewDelegate.h"
#include "viewmodels/fullviews/FullViewFollower.h"
#include "viewmodels/fullviews/FullViewPresenter.h"
#include "views/cardlists/CardListView.h"
#include "views/cards/CardViewController.h"
#include "views/fullviews/ChooserHandlers.h"
#include "views/fullviews/FullObjectPane.h"
#include "views/common/PopoverEditor.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class Board;
class ChosenBoard;
class FieldTextEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class BeatSectionTabViewController;
class QWidget;
class SectionHost;
class Story;

// The full view of one story-world object: its picture, its name and the
// four fields under it, and beside them the tab strip with the object's
// lists. The frame is the same for every kind; a kind is its traits and its
// layout. Every ended edit is stored at once as one undo step (through the
// presenter); an undo or an edit elsewhere shows in the fields through the
// session's field events.
//
// The view's widgets go with view(), which the owner parents.
class FullViewFrame : public QObject,
                      public CustomImageDelegate,
                      public CustomViewDelegate,
                      public FullObjectPane
{
    Q_OBJECT

public:
    FullViewFrame(SectionHost &host, ProjectSession &session, Story &shownStory,
                  const FullViewTraits &traits, FullViewRecords &records, QWidget *parent);
    ~FullViewFrame() override;

    QWidget *view() const override { return m_root; }
    const FullViewTraits &traits() const { return m_presenter.traits(); }
    FullViewPresenter &presenter() { return m_presenter; }
    // What the view shows from the file: the texts, the picture, the
    // relationships tab's members.
    FullViewFollower &follower() const { return *m_follower; }

    // Shows the object (the empty UUID shows none). An edit in progress is
    // ended first, so that it is stored in the object it was typed for.
    void bind(const QString &uuid) override;
    QString boundUUID() const { return m_presenter.boundUUID(); }
    // Ends the edit of the field that has one, storing it.
    void endEditing() override;
    // Whether the view may close now; a refusal is told to the user (a blank
    // name, or the question whether to delete a new object never named).
    bool validate() override;
    // Reads the tab's list again (after a deletion from the trash).
    void reloadList() override;
    // Stops following the session and lets the tab's list go.
    void cleanHouse() override;
    // The story's zoom changed: the texts take their designed sizes times
    // the zoom, the list column its zoomed width, and the stored tab's list
    // is made again (the boards tab waits for a board).
    void zoomPercentageChanged();
    // The project window loaded its boards again: a board the boards tab
    // lists is taken again, from the window while it still shows the board,
    // else loaded here, so that the tab never lists cards given back.
    void windowBoardsChanged();
    // Colours the view and its list column from the theme; nothing while no
    // object is shown.
    void themeChanged();

    // The window title for the object shown.
    QString windowTitle() const override { return m_presenter.windowTitle(); }
    void focusFirstField() override;
    bool preventsClosing() const override { return m_presenter.preventsClosing(); }
    // The name and the four fields by the codes following the kind's first
    // one; facts, tracking, notes and attachments on their tab, in their editor.
    bool selectText(const QString &text, const SearchResultObject &hit) override;

    // The controls, for the window's tests.
    QLineEdit *nameField() const { return m_name; }
    FieldTextEdit *field(int index) const { return m_fields[std::size_t(index)]; }
    QPushButton *adviceButton(int index) const { return m_advice[std::size_t(index)]; }
    // The strip's buttons carry the kind's tab ids (tabOfId).
    BeatSectionTabViewController *tabStrip() const { return m_tabs; }
    CardListView *list() const { return m_list; }
    CustomImageView *picture() const { return m_picture; }
    // The add-to-entity chooser of the tab shown; nullptr on a tab without one.
    AddEntityNoteViewController *chooser() const { return m_handlers.chooser(); }

    // The picture takes an attachment card of this object's image, which
    // becomes the primary image.
    bool customImageViewShouldAllowDrop(CustomImageView *) override { return true; }
    std::optional<int> customImageViewRequestsIfDroppedStringIsValid(CustomImageView *,
                                                                    const QString &string,
                                                                    bool) override;
    void customImageViewReceivedDroppedString(CustomImageView *, const QString &string,
                                              QPointF) override;
    // Text dropped on the view or the picture becomes a note of the object.
    std::optional<int> customImageViewRequestsIfDroppedTextStringIsValid(CustomImageView *view,
                                                                        const QString &text,
                                                                        bool entered) override
    {
        return customViewRequestsIfDroppedTextStringIsValid(nullptr, text, entered);
    }
    void customImageViewReceivedDroppedTextString(CustomImageView *, const QString &text,
                                                  QPointF) override;
    // The view and the picture take object strings, text, files and image
    // data: a file or an image becomes an attachment of the object, one
    // undo step, and on the picture an image also its primary image.
    std::optional<unsigned> customImageViewWantsToRegisterForDraggedTypes(
        CustomImageView *) override
    {
        return kDropTypes;
    }
    std::optional<int> customImageViewRequestsIfDroppedFileIsValid(CustomImageView *,
                                                                   const QString &,
                                                                   bool) override
    {
        return attachmentDropOperation();
    }
    std::optional<int> customImageViewRequestsIfTIFFIsValidWithDraggingEntered(CustomImageView *,
                                                                               bool) override
    {
        return attachmentDropOperation();
    }
    void customImageViewReceivedDroppedFile(CustomImageView *, const QString &path,
                                            QPointF) override
    {
        dropFile(path, true);
    }
    void customImageViewReceivedDroppedTIFF(CustomImageView *, const QImage &image,
                                            QPointF) override
    {
        dropImage(image, true);
    }
    std::optional<unsigned> customViewWantsToRegisterForDraggedTypes(CustomView *) override
    {
        return kDropTypes;
    }
    std::optional<int> customViewRequestsIfDroppedFileIsValid(CustomView *, const QString &,
                                                              bool) override
    {
        return attachmentDropOperation();
    }
    std::optional<int> customViewRequestsIfTIFFIsValidWithDraggingEntered(CustomView *,
                                                                          bool) override
    {
        return attachmentDropOperation();
    }
    void customViewReceivedDroppedFile(CustomView *, const QString &path, QPointF) override
    {
        dropFile(path, false);
    }
    void customViewReceivedDroppedTIFF(CustomView *, const QImage &image, QPointF) override
    {
        dropImage(image, false);
    }
    // Attaches a dropped file, or image data, under the kind's last
    // attachment type, on the attachments tab; on the picture an image
    // (told by its content) becomes the primary image in the same step.
    void dropFile(const QString &path, bool onPicture);
    void dropImage(const QImage &image, bool onPicture);
    bool customViewShouldAllowDrop(CustomView *) override { return true; }
    std::optional<int> customViewRequestsIfDroppedTextStringIsValid(CustomView *, const QString &,
                                                                   bool) override;
    void customViewReceivedDroppedTextString(CustomView *, const QString &text, QPointF) override;
    // Adds a note of the dropped text, on the notes tab.
    void dropText(const QString &text);

    // The object's name was stored: the window title and slider show it.
    Q_SIGNAL void nameStored(const QString &uuid);
    // The user agreed to delete a new object left without a name.
    Q_SIGNAL void deleteRequested();
    // A row of a list asks for an editor (a new annotation's, or a double
    // click on one), or for the full view of an object it shows.
    Q_SIGNAL void editRequested(const EditRequest &request);
    Q_SIGNAL void openRequested(FullViewKind kind, const QString &uuid);
    // An object the project window adds: a relationship of a type chosen in
    // the chooser, with the object shown as its first member.
    Q_SIGNAL void objectAddRequested(const DividerAddRequest &request);

    // What a divider's add button asks: an annotation of its type, made in
    // one undo step, whose editor is then asked for. An attachment's file is
    // chosen in the file panel first.
    void addFromDivider(const DividerAddRequest &request);

protected:
    // Places the picture, the name and the fields left of the list column.
    virtual void layoutEditingArea(qreal listLeft, qreal listBottom);

    CustomImageView *m_picture = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    std::array<QLabel *, 4> m_labels{};
    std::array<FieldTextEdit *, 4> m_fields{};
    // The advice buttons in front of the fields' labels; nullptr where the
    // kind has none.
    std::array<QPushButton *, 4> m_advice{};

private:
    class ListFactories;
    void build();
    void layoutControls();
    void showRecord();
    void showPrimaryImage();
    void commitName();
    void commitFields();
    // A text of the object shown was written: the field shows the follower's.
    void textChanged(int index);
    void selectTab(int tab);
    // Turns the strip and the list to the tab, as a click on it would.
    void turnToTab(int tab);
    void showTab(int tab, int previous);
    void addFromChooser(const DividerAddRequest &request);
    void showBoard(const Board &board);
    void dropList();
    void activate(const CardListActivation &activation);
    // A card's edit button: the editor of an annotation or link, else the
    // full view of the object it shows.
    void editCard(CardViewController::Target target, const QString &uuid);
    void popover(const char *titleKey, const char *messageKey);
    qreal zoom() const;
    void applyZoomToFonts();
    bool selectInAnnotation(const QString &text, const SearchResultObject &hit);
    // Whether the view takes an edit: an object is shown and the file is not read-only.
    bool takesEdits() const;
    // Copy when a file or image may become an attachment; none otherwise.
    int attachmentDropOperation() const;
    QString attachmentTypeForDrops() const;
    // Shows the attachments tab and attaches what create makes; asks for the
    // new link's editor.
    void attachDropped(const std::function<QString(CardListModel &, const QString &)> &create,
                       bool madePrimary);
    // Asks for the editor of the link just attached; nothing for an empty UUID.
    void editNewAttachment(const QString &uuid);

    static constexpr unsigned kDropTypes = 1u | 2u | 4u;   // strings, files, images

    SectionHost &m_host;
    ProjectSession &m_session;
    Story &m_shownStory;
    FullViewPresenter m_presenter;
    // What the view shows of the object from the file, followed.
    FullViewFollower *m_follower;
    QWidget *m_root = nullptr;
    QWidget *m_column = nullptr;
    BeatSectionTabViewController *m_tabs = nullptr;
    ListFactories *m_factories = nullptr;
    QPointer<CardListView> m_list;
    // The tab's chooser and its answers.
    ChooserHandlers m_handlers;
    // The boards tab's board, loaded with its cards while it is listed.
    std::unique_ptr<ChosenBoard> m_board;
    // The board chosen in the boards tab's bar, and the loaded one its list shows.
    std::shared_ptr<Board> m_tabBoard;
    std::shared_ptr<Board> m_listedBoard;
    int m_tab = -1;
    bool m_nameEdited = false;      // the name was typed since it was shown or committed
    bool m_connected = false;
    qreal m_designedPointSize = 0;  // the texts' size at 100 %
    bool m_themed = false;          // the theme's colours are applied
};
