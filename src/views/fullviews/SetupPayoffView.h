#pragma once

#include "controls/AnnotationDropDelegate.h"
#include "viewmodels/fullviews/EntityDrops.h"
#include "viewmodels/fullviews/SetupPayoffPresenter.h"
#include "views/boards/BoardCardFactory.h"
#include "views/cardlists/PlainCardRow.h"
#include "views/cards/ObjectCardFactory.h"
#include "views/fullviews/ChooserHandlers.h"
#include "views/fullviews/FullObjectPane.h"
#include "views/notes/EditPopovers.h"

#include "core/WindowKinds.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace AnnotationEditorKinds {
struct ListAction;
}
class AddEntityNoteViewController;
class Board;
class CardListView;
class ChosenBoard;
class FieldTextEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class BeatSectionTabViewController;
class QWidget;
class SectionHost;
class Story;

// The full view of one set-up or one pay-off: its own title and
// description, and below them its partner's (editable in place) or, while it
// has none, the list of free partners to link one from; in the lower half
// the story-world objects it is linked to; on the right the tabs with its
// notes, attachments, boards, facts and tracking entries. Every ended edit is
// stored at once as one undo step; undo and edits elsewhere show in the
// fields as the presenter, its follower, tells, the partner's fields included.
//
// The view's widgets go with view(); the view object is their last child.
class SetupPayoffView final : public QObject, public FullObjectPane, public AnnotationDropDelegate
{
    Q_OBJECT

public:
    SetupPayoffView(SectionHost &host, ProjectSession &session, Story &shownStory,
                    SetupPayoffPresenter::Use use, QWidget *parent);
    ~SetupPayoffView() override;

    QWidget *view() const override { return m_root; }
    void bind(const QString &uuid) override;
    void endEditing() override;
    bool validate() override;
    void reloadList() override;
    void cleanHouse() override;
    QString windowTitle() const override { return m_presenter.windowTitle(); }
    void focusFirstField() override;
    bool preventsClosing() const override { return m_presenter.preventsClosing(); }
    // The record's title and description; its facts, tracking, notes and
    // attachments on their tab, in their editor.
    bool selectText(const QString &text, const SearchResultObject &hit) override;

    SetupPayoffPresenter &presenter() { return m_presenter; }
    // The editors of the objects' links open through these.
    EditPopovers &popovers() { return m_popovers; }

    // A partner chosen in the list of free ones: asked about, then linked.
    void choosePartner(const QString &uuid);
    // The unlink button: asked about, then unlinked.
    void askUnlink();
    // Links a new object of the type (1 character ... 4 relationship) and
    // opens its editor; the chooser above the linked objects asks for it.
    void addLink(int entityType);

    // Text dropped on the view becomes a note of the record, on the notes
    // tab; a file or an image an attachment of it, on the attachments tab;
    // the drag strings of cards and rows are refused. Each is one step.
    // Nothing is taken while no record is shown.
    bool takesDrops() const override;
    void customViewReceivedDroppedTextString(CustomView *, const QString &text, QPointF) override;
    void customViewReceivedDroppedFile(CustomView *, const QString &path, QPointF) override;
    void customViewReceivedDroppedTIFF(CustomView *, const QImage &image, QPointF) override;

    // The controls, for the window's tests.
    QLineEdit *mainTitle() const { return m_mainTitle; }
    FieldTextEdit *mainDescription() const { return m_mainDescription; }
    QLineEdit *subTitle() const { return m_subTitle; }
    FieldTextEdit *subDescription() const { return m_subDescription; }
    QPushButton *unlinkButton() const { return m_unlink; }
    CardListView *partnerList() const { return m_partners; }
    CardListView *linkedList() const { return m_linked; }
    CardListView *tabList() const { return m_tabList; }
    // The strip's buttons carry the tab ids 0 notes ... 4 tracking.
    BeatSectionTabViewController *tabStrip() const { return m_tabs; }
    // The chooser of the kinds of object to link, and the one of the notes,
    // boards, facts and tracking tabs (nullptr on the attachments tab).
    AddEntityNoteViewController *linkChooser() const { return m_linkBar; }
    AddEntityNoteViewController *tabChooser() const;

    Q_SIGNAL void nameStored(const QString &uuid);
    Q_SIGNAL void deleteRequested();
    // A row or card of the lists opens another full view (a scene's).
    Q_SIGNAL void openRequested(FullViewKind kind, const QString &uuid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A double click on a row of the lists, or a card's edit button.
    void act(const AnnotationEditorKinds::ListAction &action);
    void build(QWidget *parent);
    // Shows the attachments tab and adds what attach stores for the record.
    void attachDropped(const std::function<QString(ProjectSession &, Story &,
                                                   const EntityDrops::Entity &)> &attach);
    void layoutControls();
    void showRecord();
    void showPartner();
    // Shows a field's stored text; true when the field showed another.
    bool showField(SetupPayoffPresenter::Field field);
    void commit(QObject *source);
    void fieldChanged(SetupPayoffPresenter::Field field);
    void showTab(int tab);
    // Shows the tab and stores it, as a click on it does; turnToTab also
    // turns the strip, and does nothing on the tab shown.
    void selectTab(int tab);
    void turnToTab(int tab);
    void showTabChooser(int tab);
    // Lists the board's cards that concern the record, on the boards tab.
    void showBoard(const Board &board);
    void placeTabList();
    void popover(const char *titleKey, const char *messageKey);
    qreal zoom() const;

    SectionHost &m_host;
    ProjectSession &m_session;
    Story &m_shownStory;
    SetupPayoffPresenter m_presenter;
    EditPopovers m_popovers;
    PlainCardFactory m_dividers;
    ObjectCardFactory m_cards{m_dividers};
    // The tab list's cards: a board's cards on the boards tab.
    BoardCardFactory m_tabCards{m_dividers};
    QWidget *m_root = nullptr;
    QPushButton *m_adviceMain = nullptr;
    QLabel *m_mainTitleLabel = nullptr;
    QLineEdit *m_mainTitle = nullptr;
    QLabel *m_mainDescriptionLabel = nullptr;
    FieldTextEdit *m_mainDescription = nullptr;
    QLabel *m_subTitleLabel = nullptr;
    QLineEdit *m_subTitle = nullptr;
    QPushButton *m_unlink = nullptr;
    QLabel *m_subDescriptionLabel = nullptr;
    FieldTextEdit *m_subDescription = nullptr;
    QLabel *m_linkLabel = nullptr;
    CardListView *m_partners = nullptr;
    QLabel *m_affectsLabel = nullptr;
    QWidget *m_affects = nullptr;
    ChooserHandlers m_linkHandlers;
    // The tab's chooser and its answers.
    ChooserHandlers m_tabHandlers;
    AddEntityNoteViewController *m_linkBar = nullptr;
    CardListView *m_linked = nullptr;
    QWidget *m_column = nullptr;
    BeatSectionTabViewController *m_tabs = nullptr;
    CardListView *m_tabList = nullptr;
    std::unique_ptr<ChosenBoard> m_board;
    bool m_connected = false;
};
