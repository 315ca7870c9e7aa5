/*
 * Drives the full view of one set-up or one pay-off, two mirrored screens told apart by the
 * presenter's Use. The presenter holds the record and its linked partner and does the writing; the
 * fields show its values, and commit hands it all four texts together. bind puts a record on view
 * and cleanHouse takes leave of it, with changes made elsewhere arriving through fieldChanged and
 * showPartner in between. Actions that leave a field, such as turning a tab or opening an editor,
 * call endEditing first so that typed text is stored. A tab's list is set by showTab, except on
 * the boards tab, where showBoard fills it once a board is known.
 */
#include "views/fullviews/SetupPayoffView.h"

#include "views/common/BeatSectionTabViewController.h"
#include "views/editors/EditorFactory.h"

#include "controls/AdviceButton.h"
#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "core/EntityType.h"
#include "core/Story.h"
#include "platform/ImageHelpers.h"
#include "platform/StringTable.h"
#include "records/SearchResultObject.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/cardlists/SetupPayoffLists.h"
#include "viewmodels/fullviews/EntityDrops.h"
#include "viewmodels/fullviews/FullViewPresenter.h"
#include "viewmodels/fullviews/SetupPayoffLayout.h"
#include "views/cardlists/CardListView.h"
#include "views/common/SearchTextFields.h"
#include "views/common/SectionHost.h"
#include "views/fullviews/AnnotationEditorKinds.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/fullviews/ChosenBoard.h"
#include "views/fullviews/FieldTextEdit.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using Use = SetupPayoffPresenter::Use;
using Field = SetupPayoffPresenter::Field;

// The tab treated apart from the others: showTab leaves its list cleared, and showBoard ignores a
// board told while another tab is selected.
constexpr int kBoardsTab = 2;

// The chooser's mode on a tab (0: the tab has none): the boards tab lists
// the boards that show the set-up (33) or the pay-off (34).
int chooserModeOf(int tab, Use use)
{
    switch (tab) {
    case 0: return AddEntityChooser::EntityNoteTypes;
    case kBoardsTab: return use == Use::Setup ? 33 : 34;
    case 3: return AddEntityChooser::FactTopics;
    case 4: return AddEntityChooser::TrackingTypes;
    // The attachments tab, number 1, ends up here too: its list takes the whole space under the
    // strip.
    default: return 0;
    }
}

// The keys of the set-up's and the pay-off's texts, by which one a field edits.
struct KindKeys {
    const char *label;
    // Heads each message about this title: the note after a rename, the refusal of a blank title
    // and the offer to delete.
    const char *titleAlert;
    const char *blank;
    // Asked only about the view's own record, when validate finds that it was never named; a
    // partner's blank title gets the plain message instead.
    const char *blankWithDelete;
    // The message shown after a commit that renamed the record.
    const char *renameHint;
};
constexpr KindKeys kSetupKeys{"SETUP", "CHANGEDSETUPTITLE", "BLANKSETUP", "BLANKSETUPWITHDELETE",
                              "CHANGESETUPTITLEFINDREPLACE"};
constexpr KindKeys kPayoffKeys{"PAYOFF", "CHANGEDPAYOFFTITLE", "BLANKPAYOFF",
                               "BLANKPAYOFFWITHDELETE", "CHANGEPAYOFFTITLEFINDREPLACE"};

// The own record is the one the view is bound to and the partner the one linked to it, so in a
// pay-off's view the set-up's keys are the partner's.
const KindKeys &ownKeys(Use use)
{
    return use == Use::Setup ? kSetupKeys : kPayoffKeys;
}

const KindKeys &partnerKeys(Use use)
{
    return use == Use::Setup ? kPayoffKeys : kSetupKeys;
}

QString text(const char *key)
{
    return localizedString(QLatin1String(key));
}

// A title field: upper-cased as it is typed, the cursor kept.
QLineEdit *titleField(const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    // textEdited comes from the user's editing and not from setText, so the setText inside does
    // not call this again, and a title shown from the record keeps its own case.
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString &typed) {
        // setText moves the cursor to the end, so the position is taken before. Typing b between A
        // and C leaves the cursor at 2; after the text becomes ABC it is put back from 3 to 2.
        const int cursor = field->cursorPosition();
        field->setText(typed.toUpper());
        field->setCursorPosition(cursor);
    });
    return field;
}

} // namespace

// The root widget is made under the parent and then becomes the parent of this object, so deleting
// the root deletes the view with it. The host, the session and the story are references and must
// outlive both.
SetupPayoffView::SetupPayoffView(SectionHost &host, ProjectSession &session, Story &shownStory,
                                 SetupPayoffPresenter::Use use, QWidget *parent)
    : m_host(host), m_session(session), m_shownStory(shownStory),
      m_presenter(session, shownStory, use), m_popovers(host, QString())
{
    build(parent);
    // Last among the root's children, so the lists go before their factories.
    setParent(m_root);
    // The fields and the partner's band follow the two records, as the
    // follower tells.
    connect(&m_presenter, &SetupPayoffPresenter::fieldChanged, this, &SetupPayoffView::fieldChanged);
    connect(&m_presenter, &SetupPayoffPresenter::partnerChanged, this, &SetupPayoffView::showPartner);
    // The lists' models follow the links, notes and attachments made,
    // changed or deleted here, in any window, by an undo or redo or a
    // partner's batch, as every card list does: nothing here reads them again.
    // An undo or redo of an annotation turns the view to the annotation's tab.
    connect(&m_session, &ProjectSession::fullViewSetupPayoffSelectTab, this,
            [this](const TabNumber &tab) {
                // The request is ignored while no record is bound, or if the strip has no button
                // for the tab.
                if (m_presenter.isBound() && m_tabs->buttonForTab(tab.tab))
                    turnToTab(int(tab.tab));
            });
    m_popovers.setFactory(makeEditorFactory(host));
    // Tells cleanHouse that the connection to the session still has to be cut.
    m_connected = true;
}

SetupPayoffView::~SetupPayoffView() = default;

// Makes the controls once, without a record; showRecord fills them at each bind. What depends on
// the use, such as the labels, the advice and the signal the partner list is heard on, is settled
// here and not touched by bind.
void SetupPayoffView::build(QWidget *parent)
{
    const Use use = m_presenter.use();
    auto *root = new CustomView(parent);
    root->setDelegate(this);
    m_root = root;
    m_root->setObjectName(QStringLiteral("fullViewSetupPayoff"));
    // The root is a widget of its own, so its resizes reach this object only through the filter;
    // without it layoutControls would not run.
    m_root->installEventFilter(this);

    m_adviceMain = AdviceButton::make(
        m_root, QStringLiteral("cmdAdviceMain"),
        use == Use::Setup ? QStringLiteral("IBSETUPS") : QStringLiteral("IBPAYOFFS"),
        [this](const QString &identifier) { m_host.infoButtonForIdentifier(identifier); });
    m_mainTitleLabel = new QLabel(text(ownKeys(use).label), m_root);
    m_mainTitleLabel->setObjectName(QStringLiteral("lblMainTitle"));
    m_mainTitle = titleField(QStringLiteral("txtMainTitle"), m_root);
    m_mainDescriptionLabel = new QLabel(text("DESCRIPTION"), m_root);
    m_mainDescriptionLabel->setObjectName(QStringLiteral("lblMainDescription"));
    m_mainDescription = new FieldTextEdit(m_root);
    m_mainDescription->setObjectName(QStringLiteral("txtMainDescription"));
    m_mainDescription->setPlaceholderText(text(use == Use::Setup ? "IBSETUPS" : "IBPAYOFFS"));

    m_subTitleLabel = new QLabel(text(partnerKeys(use).label), m_root);
    m_subTitleLabel->setObjectName(QStringLiteral("lblSubTitle"));
    m_subTitle = titleField(QStringLiteral("txtSubTitle"), m_root);
    m_unlink = new QPushButton(QStringLiteral("✕"), m_root);
    m_unlink->setObjectName(QStringLiteral("cmdDeleteLinkedItem"));
    m_unlink->setToolTip(text("TTUNLINKSETUPPAYOFF"));
    connect(m_unlink, &QPushButton::clicked, this, &SetupPayoffView::askUnlink);
    m_subDescriptionLabel = new QLabel(text("DESCRIPTION"), m_root);
    m_subDescriptionLabel->setObjectName(QStringLiteral("lblSubDescription"));
    m_subDescription = new FieldTextEdit(m_root);
    m_subDescription->setObjectName(QStringLiteral("txtSubDescription"));

    // Each field names itself as the source, from which commit tells which title, if any, was
    // edited and what to announce.
    for (QLineEdit *title : {m_mainTitle, m_subTitle})
        connect(title, &QLineEdit::editingFinished, this, [this, title] { commit(title); });
    for (FieldTextEdit *field : {m_mainDescription, m_subDescription}) {
        // The Tab key moves on to the next field instead of putting a tab character into the
        // description.
        field->setTabChangesFocus(true);
        connect(field, &FieldTextEdit::editingFinished, this, [this, field] { commit(field); });
    }

    // Lists made without a factory share m_cards. The tab's list gets m_tabCards of its own,
    // because that factory is given the chosen board, which the cards of the other lists must not
    // take on.
    const auto makeList = [this](const QString &name, QWidget *parent,
                                 CardRowFactory *factory = nullptr) {
        auto *list = new CardListView(factory ? *factory : m_cards, parent);
        list->setObjectName(name);
        list->setModel(new CardListModel(m_session, m_shownStory, list));
        return list;
    };
    m_linkLabel = new QLabel(text(use == Use::Setup ? "LINKTOPAYOFF" : "LINKTOSETUP"), m_root);
    m_linkLabel->setObjectName(QStringLiteral("lblLink"));
    m_partners = makeList(QStringLiteral("vLink"), m_root);
    // The list offers partners, so its cards are of the opposite kind: a set-up's view waits for a
    // pay-off to be chosen and a pay-off's view for a set-up.
    if (use == Use::Setup)
        connect(m_partners, &CardListView::payoffSelected, this, &SetupPayoffView::choosePartner);
    else
        connect(m_partners, &CardListView::setupSelected, this, &SetupPayoffView::choosePartner);

    m_affectsLabel = new QLabel(text("SETUPAFFECTS"), m_root);
    m_affectsLabel->setObjectName(QStringLiteral("lblAffects"));
    m_affects = new QWidget(m_root);
    m_affects->setObjectName(QStringLiteral("vAffects"));
    // The handlers are passed to the bar by address, so they are a member and not a local, and the
    // handler is set before the bar is made.
    m_linkHandlers.addOfKind = [this](int entityType) { addLink(entityType); };
    m_linkBar = new AddEntityNoteViewController(m_session, m_shownStory, m_affects, &m_linkHandlers);
    const auto advice = [this](const QString &identifier) {
        m_host.infoButtonForIdentifier(identifier);
    };
    connect(m_linkBar, &AddEntityNoteViewController::infoRequested, this, advice);
    m_tabHandlers.adviceWanted = advice;
    m_linked = makeList(QStringLiteral("attachedEntities"), m_affects);

    m_column = new QWidget(m_root);
    m_column->setObjectName(QStringLiteral("vLists"));
    m_tabs = new BeatSectionTabViewController(m_shownStory, m_column);
    // The controller belongs to this object, while its strip is placed inside the column.
    m_tabs->setParent(this);
    m_tabs->view()->setObjectName(QStringLiteral("tabStrip"));
    m_tabs->setBoardEntityType(int(m_presenter.entityType()));
    m_tabs->zoomPercentageChanged();
    connect(m_tabs, &BeatSectionTabViewController::tabSelected, this,
            [this](qint64 tab) { selectTab(int(tab)); });
    m_tabList = makeList(QStringLiteral("fullViewList"), m_column, &m_tabCards);

    // An annotation asked for from the tab's chooser: addTo works on the list first, and an editor
    // opens only if it answers with a request.
    m_tabHandlers.addAnnotation = [this](const DividerAddRequest &request) {
        endEditing();
        if (const std::optional<EditRequest> edit = ChooserHandlers::addTo(*m_tabList, request))
            m_popovers.open(*edit);
    };
    connect(m_tabList, &CardListView::addRequested, this, [this](const DividerAddRequest &request) {
        endEditing();
        ChooserHandlers::addFromDivider(*m_tabList, request, m_host, this,
                                        [this](const EditRequest &edit) { m_popovers.open(edit); });
    });
    m_tabHandlers.boardChosen = [this](const Board &board) { showBoard(board); };
    m_board = std::make_unique<ChosenBoard>(m_session.project(), m_shownStory);
    // Every card's edit button and every row's double click opens the row's
    // editor in this window, or a scene's full view.
    const auto editCard = [this](CardViewController::Target target, const QString &uuid,
                                 const QString &) {
        // A target that is no annotation kind gives nothing here, and the click has no effect.
        if (const auto kind = AnnotationEditorKinds::ofCardTarget(target))
            act({AnnotationEditorKinds::request(*kind, uuid), std::nullopt, QString()});
    };
    m_cards.setHandlers(editCard, {});
    m_tabCards.setHandlers(editCard, {});
    // Cards on the tab's lists can lead to an editor or to a full view, so the target is turned
    // into a list action and act chooses between them.
    m_tabCards.setEditWanted([this](CardViewController::Target target, const QString &uuid) {
        act(AnnotationEditorKinds::ofBoardCard(m_session.project(), target, uuid));
    });
    for (CardListView *list : {m_linked, m_tabList}) {
        connect(list, &CardListView::activated, this, [this](const CardListActivation &activation) {
            act(AnnotationEditorKinds::ofActivation(activation));
        });
    }
}

// Stores the field in hand before anything opens over it. An editor goes before a full view if
// both are given, and an action with neither does no more than end the editing.
void SetupPayoffView::act(const AnnotationEditorKinds::ListAction &action)
{
    endEditing();
    if (action.edit)
        m_popovers.open(*action.edit);
    else if (action.open)
        emit openRequested(*action.open, action.uuid);
}

bool SetupPayoffView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_root && event->type() == QEvent::Resize)
        layoutControls();
    // The resize is only watched, not swallowed: the base answer lets the root handle the event as
    // well.
    return QObject::eventFilter(watched, event);
}

qreal SetupPayoffView::zoom() const
{
    const qreal zoom = m_shownStory.zoomPercentage();
    // A stored zoom of 0 or less counts as 1.0, so that the layout gets a positive factor.
    return zoom > 0 ? zoom : 1.0;
}

// Gathers the natural sizes of the controls, has SetupPayoffLayout work out the frames and applies
// them. The partner's fields and the list of free partners are both placed, hidden or not, so
// showPartner only has to switch their visibility.
void SetupPayoffView::layoutControls()
{
    SetupPayoffLayout::Inputs in;
    in.view = m_root->size();
    in.zoom = zoom();
    in.mainTitleLabel = m_mainTitleLabel->sizeHint();
    in.adviceMain = m_adviceMain->size();
    in.mainDescriptionLabel = m_mainDescriptionLabel->sizeHint();
    in.subTitleLabel = m_subTitleLabel->sizeHint();
    in.subDescriptionLabel = m_subDescriptionLabel->sizeHint();
    in.linkLabel = m_linkLabel->sizeHint();
    in.affectsLabel = m_affectsLabel->sizeHint();
    in.titleFieldHeight = m_mainTitle->sizeHint().height();
    in.unlinkWidth = m_unlink->sizeHint().width();
    const SetupPayoffLayout::Frames f = SetupPayoffLayout::frames(in);
    BaseView::setFrame(m_column, f.lists);
    BaseView::setFrame(m_tabs->view(), QRectF(0, 0, f.lists.width(), m_tabs->view()->height()));
    // Comes before placeTabList, which starts the list at the height the strip has at that moment.
    m_tabs->zoomPercentageChanged();
    placeTabList();
    BaseView::setFrame(m_adviceMain, f.adviceMain);
    BaseView::setFrame(m_mainTitleLabel, f.mainTitleLabel);
    BaseView::setFrame(m_mainTitle, f.mainTitle);
    BaseView::setFrame(m_mainDescriptionLabel, f.mainDescriptionLabel);
    BaseView::setFrame(m_mainDescription, f.mainDescription);
    BaseView::setFrame(m_subTitleLabel, f.subTitleLabel);
    BaseView::setFrame(m_subTitle, f.subTitle);
    BaseView::setFrame(m_unlink, f.unlink);
    BaseView::setFrame(m_subDescriptionLabel, f.subDescriptionLabel);
    BaseView::setFrame(m_subDescription, f.subDescription);
    BaseView::setFrame(m_linkLabel, f.linkLabel);
    BaseView::setFrame(m_partners, f.link);
    BaseView::setFrame(m_affectsLabel, f.affectsLabel);
    BaseView::setFrame(m_affects, f.affects);
    // The chooser keeps its zoomed height and takes the width it is given.
    const qreal barHeight = BaseView::frame(m_linkBar->view()).height();
    BaseView::setFrame(m_linkBar->view(),
                       QRectF(1, 1, std::max<qreal>(0, f.affects.width() - 2), barHeight));
    // Fills what the bar leaves, within a border of 1. With an area 300 by 200 and a bar 40 high,
    // the bar is 298 wide at 1, and the list starts at 41 and is 158 high, ending at 199. An area
    // lower than the bar gives a height of 0, not a negative one.
    BaseView::setFrame(m_linked, QRectF(0, barHeight + 1, f.affects.width(),
                                        std::max<qreal>(0, f.affects.height() - barHeight - 2)));
}

void SetupPayoffView::selectTab(int tab)
{
    endEditing();
    // The stored number is what showRecord turns to at the next bind.
    m_presenter.storeTab(tab);
    showTab(tab);
}

// For tabs turned by the program: selectSection moves the strip, and selectTab then does what a
// press on the strip does. A tab already selected is left alone, so its list and chooser are not
// made anew.
void SetupPayoffView::turnToTab(int tab)
{
    if (m_tabs->currentSectionSelected() == tab)
        return;
    m_tabs->selectSection(tab);
    selectTab(tab);
}

// The tab's list sits under the strip, and under the tab's chooser when it
// has one.
void SetupPayoffView::placeTabList()
{
    const qreal width = m_column->width();
    qreal top = m_tabs->view()->height();
    if (AddEntityNoteViewController *bar = m_tabHandlers.chooser()) {
        const qreal barHeight = BaseView::frame(bar->view()).height();
        BaseView::setFrame(bar->view(),
                           QRectF(1, top, std::max<qreal>(0, width - 2), barHeight));
        top += barHeight;
    }
    // The list takes the rest of the column: with a strip of 30, a chooser of 40 and a column of
    // 400 it starts at 70 and is 330 high; without a chooser it starts at 30 and is 370 high.
    BaseView::setFrame(m_tabList,
                       QRectF(0, top, width, std::max<qreal>(0, m_column->height() - top)));
}

// The editing has to end before the presenter changes records, because commit writes to the one
// bound at that time; the other way round, text typed for the old record would go into the new
// one.
void SetupPayoffView::bind(const QString &uuid)
{
    endEditing();
    m_presenter.bind(uuid);
    showRecord();
}

// Shows the presenter's record in every part of the view, and copes with none being bound: the
// fields and the link bar are then disabled and the lists cleared. The partner's two fields are
// filled by showPartner.
void SetupPayoffView::showRecord()
{
    showField(SetupPayoffPresenter::MainTitle);
    showField(SetupPayoffPresenter::MainDescription);
    // A read-only file takes no edit: the fields say so by being disabled.
    const bool editable = m_presenter.isBound() && !m_session.project().fileIsReadOnly();
    for (QWidget *field : std::initializer_list<QWidget *>{m_mainTitle, m_mainDescription,
                                                           m_subTitle, m_subDescription})
        field->setEnabled(editable);
    m_unlink->setEnabled(editable);
    m_linkBar->view()->setEnabled(editable);
    // The bar takes its mode and record only from a bound presenter; otherwise it keeps the former
    // ones, which do no harm while it is disabled.
    if (m_presenter.isBound()) {
        m_linkBar->setSelectingObjectType(m_presenter.use() == Use::Setup
                                              ? AddEntityChooser::SetupKinds
                                              : AddEntityChooser::PayoffKinds);
        m_linkBar->setEntityUUID(m_presenter.ownUUID());
        m_linkBar->setEntityType(int(m_presenter.entityType()));
    }
    showPartner();
    CardListModel *linked = m_linked->model();
    linked->setEntity(m_presenter.entityType(), m_presenter.ownUUID());
    const int linkList = m_presenter.use() == Use::Setup ? SetupPayoffLists::kSetupLinks
                                                         : SetupPayoffLists::kPayoffLinks;
    linked->setDisplayType(m_presenter.isBound() ? linkList : DisplayTypes::kCleared);
    // This tab comes from the store, so showTab is called directly; selectTab would end the
    // editing and store the same number again.
    const int tab = m_presenter.storedTab();
    m_tabs->selectSection(tab);
    showTab(tab);
}

// The partner's band: its fields while linked, the free partners otherwise.
void SetupPayoffView::showPartner()
{
    // There are three states: linked shows the partner's fields, bound without a link shows the
    // list of partners, and unbound shows neither. The list is cleared whenever it is hidden.
    const bool linked = m_presenter.isLinked();
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_subTitleLabel, m_subTitle, m_subDescriptionLabel, m_subDescription, m_unlink})
        control->setVisible(linked);
    m_linkLabel->setVisible(!linked && m_presenter.isBound());
    m_partners->setVisible(!linked && m_presenter.isBound());
    showField(SetupPayoffPresenter::SubTitle);
    showField(SetupPayoffPresenter::SubDescription);
    CardListModel *partners = m_partners->model();
    partners->setEntity(m_presenter.entityType(), m_presenter.ownUUID());
    partners->setDisplayType(!linked && m_presenter.isBound() ? m_presenter.partnerListType()
                                                               : DisplayTypes::kCleared);
}

// Puts the presenter's value into the matching control and passes on the control's answer, which
// fieldChanged takes to mean that the shown text was really replaced.
bool SetupPayoffView::showField(Field field)
{
    const QString value = m_presenter.field(field);
    switch (field) {
    case SetupPayoffPresenter::MainTitle: return showLineText(m_mainTitle, value);
    case SetupPayoffPresenter::MainDescription: return m_mainDescription->showText(value);
    case SetupPayoffPresenter::SubTitle: return showLineText(m_subTitle, value);
    case SetupPayoffPresenter::SubDescription: return m_subDescription->showText(value);
    case SetupPayoffPresenter::kFieldCount: break;
    }
    return false;
}

// Stores what is being typed, if anything. A description knows that it is being edited, and its
// endEditing leads to commit through editingFinished.
void SetupPayoffView::endEditing()
{
    for (FieldTextEdit *field : {m_mainDescription, m_subDescription}) {
        if (field->isEditing()) {
            field->endEditing();
            return;                         // one commit stores all four fields
        }
    }
    // A title still in focus need not have sent editingFinished, so it is committed directly, with
    // itself as the source.
    if (m_mainTitle->hasFocus() || m_subTitle->hasFocus())
        commit(m_mainTitle->hasFocus() ? m_mainTitle : m_subTitle);
}

// Stores all four texts whichever field ended its editing; the source only decides what is
// announced afterwards. Without a bound record nothing is stored.
void SetupPayoffView::commit(QObject *source)
{
    if (!m_presenter.isBound())
        return;
    // The presenter is given the texts by position, the own title and description first and then
    // the partner's, so the order must stay as it is.
    const QString texts[SetupPayoffPresenter::kFieldCount] = {
        m_mainTitle->text(), m_mainDescription->toPlainText(), m_subTitle->text(),
        m_subDescription->toPlainText()};
    const bool title = source == m_mainTitle || source == m_subTitle;
    const SetupPayoffPresenter::Commit done = m_presenter.commit(texts);
    // Editing a title again lifts a refusal to close.
    if (title)
        m_presenter.setPreventsClosing(false);
    // After a failed write the four fields go back to the presenter's values, so that text which
    // was not stored does not stay on view as if it were.
    if (done.outcome == EditOutcome::Failed) {
        for (int field = 0; field < SetupPayoffPresenter::kFieldCount; ++field)
            showField(Field(field));
        return;
    }
    // Leaving a field without a change ends here, so nothing is announced and no message shows.
    if (done.outcome != EditOutcome::Changed)
        return;
    // nameStored goes out for any stored change that comes from the own title, the message only if
    // the title was renamed. The partner's title sends no nameStored, which speaks of the view's
    // own record.
    if (source == m_mainTitle) {
        emit nameStored(m_presenter.ownUUID());
        if (done.mainTitleRenamed)
            popover(ownKeys(m_presenter.use()).titleAlert, ownKeys(m_presenter.use()).renameHint);
    } else if (source == m_subTitle && done.subTitleRenamed) {
        popover(partnerKeys(m_presenter.use()).titleAlert,
                partnerKeys(m_presenter.use()).renameHint);
    }
}

void SetupPayoffView::fieldChanged(Field field)
{
    // The view's own stored edit comes back as the text it shows: the field
    // keeps its cursor, and the commit told the title itself.
    if (showField(field) && field == SetupPayoffPresenter::MainTitle)
        emit nameStored(m_presenter.ownUUID());
}

void SetupPayoffView::showTab(int tab)
{
    CardListModel *model = m_tabList->model();
    model->setEntity(m_presenter.entityType(), m_presenter.ownUUID());
    // The boards tab lists nothing until a board is chosen in its chooser,
    // which tells the first board as it is made.
    model->setDisplayType(m_presenter.isBound() && tab != kBoardsTab
                              ? m_presenter.listTypeOfTab(tab)
                              : DisplayTypes::kCleared);
    // The model and the card factory drop their pointers to the board first, and only then is the
    // board itself let go, so neither is left pointing at one that is gone.
    model->setBoard(nullptr, false);
    m_tabCards.setBoard(nullptr);
    m_board->letGo(m_host.boards());
    // Comes last, because making the chooser of the boards tab tells a board at once and showBoard
    // fills the list; a clearing after that would empty it again.
    showTabChooser(tab);
}

void SetupPayoffView::showBoard(const Board &board)
{
    // A board told while another tab is selected, or with no record bound, must not fill the list
    // now showing.
    if (m_tabs->currentSectionSelected() != kBoardsTab || !m_presenter.isBound())
        return;
    CardListModel *model = m_tabList->model();
    // The rows let go of the board loaded before it is read again.
    model->setDisplayType(DisplayTypes::kCleared);
    model->setBoard(nullptr, false);
    m_tabCards.setBoard(nullptr);
    Board *loaded = m_board->load(board, m_host.boards()).get();
    if (!loaded)
        return;                             // its cards could not be read
    m_tabCards.setBoard(loaded);
    model->setBoard(loaded, m_shownStory.storyFileType() != 1);
    // The same pair of numbers that chooserModeOf gives the chooser of this tab, 33 for a set-up
    // and 34 for a pay-off. It is set last, when the model and the cards both have the board.
    model->setDisplayType(m_presenter.use() == Use::Setup ? 33 : 34);
}

AddEntityNoteViewController *SetupPayoffView::tabChooser() const
{
    return m_tabHandlers.chooser();
}

// A fresh chooser for every showing of a tab that has one; none on the others.
void SetupPayoffView::showTabChooser(int tab)
{
    m_tabHandlers.drop();
    // An unbound view is treated like a tab without a chooser, since the chooser is made for a
    // record.
    const int mode = m_presenter.isBound() ? chooserModeOf(tab, m_presenter.use()) : 0;
    // placeTabList goes along as a callback, so that the list is placed anew to make room for the
    // chooser.
    m_tabHandlers.show(m_session, m_shownStory, m_column, mode, int(m_presenter.entityType()),
                       m_presenter.ownUUID(), [this] { placeTabList(); });
}

// Reads the tab's list and the linked list again. A cleared one is skipped: it has nothing to
// read, as on the boards tab before a board is chosen. The list of partners is not part of this.
void SetupPayoffView::reloadList()
{
    for (CardListView *list : {m_tabList, m_linked}) {
        if (list->model()->displayType() != DisplayTypes::kCleared)
            list->model()->reload();
    }
}

bool SetupPayoffView::selectText(const QString &text, const SearchResultObject &hit)
{
    if (!m_presenter.isBound())
        return false;
    // The description's code follows the title's: a set-up's title is 68 and its description 69, a
    // pay-off's 77 and 78.
    const int titleCode = m_presenter.entityType() == entityCode(EntityType::Setup) ? 68 : 77;
    if (hit.searchField == titleCode)
        return SearchTextFields::select(m_mainTitle, text);
    if (hit.searchField == titleCode + 1)
        return SearchTextFields::select(m_mainDescription, text);
    // A hit in neither field is tried as an annotation. The answer pairs the tab to turn to with
    // the editor to open, and without one the caller hears false, with the view unchanged.
    const auto annotation = SearchTextFields::annotationEditor(text, hit, {0, 1, 3, 4});
    if (!annotation)
        return false;
    // The tab is turned before the editor opens, because turning ends the editing and replaces the
    // list.
    turnToTab(annotation->first);
    m_popovers.open(annotation->second);
    return true;
}

void SetupPayoffView::focusFirstField()
{
    m_mainTitle->setFocus();
}

// The answer may come when the view is gone or shows another record, so the callback holds a
// guarded pointer and a copy of the record's id and tests both. Button 2 is yes. The link is only
// written here; the band changes when the presenter reports its partner.
void SetupPayoffView::choosePartner(const QString &uuid)
{
    const bool setupView = m_presenter.use() == Use::Setup;
    QPointer<SetupPayoffView> self(this);
    const QString own = m_presenter.ownUUID();
    m_host.askNoOrYes(text(setupView ? "LINKPAYOFF" : "LINKSETUP"),
                      text(setupView ? "LINKPAYOFFTOSETUP" : "LINKSETUPTOPAYOFF"),
                      [self, uuid, own](int button) {
                          // The record asked about, if it is still the one shown.
                          if (!self || button != 2 || self->m_presenter.ownUUID() != own)
                              return;
                          self->m_presenter.link(uuid);
                      });
}

void SetupPayoffView::askUnlink()
{
    const bool setupView = m_presenter.use() == Use::Setup;
    QPointer<SetupPayoffView> self(this);
    const QString own = m_presenter.ownUUID();
    m_host.askNoOrYes(text(setupView ? "REMOVELINKEDPAYOFFTITLE" : "REMOVELINKEDSETUPTITLE"),
                      text(setupView ? "REMOVELINKEDPAYOFF" : "REMOVELINKEDSETUP"),
                      [self, own](int button) {
                          if (!self || button != 2 || self->m_presenter.ownUUID() != own)
                              return;
                          self->m_presenter.unlink();
                      });
    // Takes the focus off the unlink button, which showPartner hides once no partner is linked.
    m_mainTitle->setFocus();
}

// The field is stored and any open editor ended before the link is made, so an editor that stays
// open leaves no new link behind. An empty id means that no link was made, and no editor opens.
void SetupPayoffView::addLink(int entityType)
{
    endEditing();
    if (!EditPopovers::makeRoom(m_root))
        return;                             // an open editor waits for an answer
    const QString added = SetupPayoffLists::addLink(m_session, m_presenter.entityType(),
                                                    m_presenter.ownUUID(), entityType);
    if (added.isEmpty())
        return;
    m_popovers.open({m_presenter.use() == Use::Setup ? EditRequest::Kind::SetupEntity
                                                     : EditRequest::Kind::PayoffEntity,
                     added, true});
}

// Tells whether the view may close. The typed text is committed first, and then the two titles are
// judged as they stand in the fields; each refusal tells the user why before false is returned.
bool SetupPayoffView::validate()
{
    endEditing();
    const Use use = m_presenter.use();
    using V = SetupPayoffPresenter::Validation;
    switch (m_presenter.validate(m_mainTitle->text(), m_subTitle->text())) {
    case V::MayClose:
        m_presenter.setPreventsClosing(false);
        return true;
    // The field gets the presenter's title back before it takes the focus, so the user does not
    // return to the blank that was refused.
    case V::BlankPartnerTitle:
        popover(partnerKeys(use).titleAlert, partnerKeys(use).blank);
        showField(SetupPayoffPresenter::SubTitle);
        m_subTitle->setFocus();
        return false;
    case V::BlankTitle:
        popover(ownKeys(use).titleAlert, ownKeys(use).blank);
        showField(SetupPayoffPresenter::MainTitle);
        m_mainTitle->setFocus();
        return false;
    // Refuses for now whatever the answer will be: a yes arrives in the callback and asks for the
    // deletion through deleteRequested, if the view still exists then.
    case V::NeverNamed: {
        QPointer<SetupPayoffView> self(this);
        m_host.askNoOrYes(text(ownKeys(use).titleAlert), text(ownKeys(use).blankWithDelete),
                          [self](int button) {
                              if (self && button == 2)
                                  emit self->deleteRequested();
                          });
        return false;
    }
    }
    return false;
}

// Ends the view's work on the record. The commit comes first, before the lists are cleared and the
// board let go. The flag lets the session be disconnected once, so a second call does not repeat
// it.
void SetupPayoffView::cleanHouse()
{
    endEditing();
    if (m_connected) {
        disconnect(&m_session, nullptr, this, nullptr);
        m_connected = false;
    }
    // Cleared before they go, so that each list's place is kept.
    for (CardListView *list : {m_tabList, m_linked, m_partners})
        list->model()->setDisplayType(DisplayTypes::kCleared);
    // The same order as in showTab: the model and the cards give up the board before it is let go.
    m_tabList->model()->setBoard(nullptr, false);
    m_tabCards.setBoard(nullptr);
    m_board->letGo(m_host.boards());
}

bool SetupPayoffView::takesDrops() const
{
    return m_presenter.isBound();
}

void SetupPayoffView::customViewReceivedDroppedFile(CustomView *, const QString &path, QPointF)
{
    // The path is captured by reference, which holds because attachDropped calls the function
    // before it returns and does not keep it.
    attachDropped([&path](ProjectSession &session, Story &shown, const EntityDrops::Entity &entity) {
        return EntityDrops::attachFile(session, shown, entity, path, false);
    });
}

void SetupPayoffView::customViewReceivedDroppedTIFF(CustomView *, const QImage &image, QPointF)
{
    // The image is turned into TIFF data before anything else happens; if none results, the drop
    // ends here and the tab is not turned.
    const QByteArray data = ImageHelpers::tiffRepresentation(image);
    if (data.isEmpty())
        return;
    attachDropped([&data](ProjectSession &session, Story &shown, const EntityDrops::Entity &entity) {
        return EntityDrops::attachImageData(session, shown, entity, data, false);
    });
}

// The part common to dropped files and images, which differ only in the attach function they pass
// in.
void SetupPayoffView::attachDropped(
    const std::function<QString(ProjectSession &, Story &, const EntityDrops::Entity &)> &attach)
{
    if (!m_presenter.isBound())
        return;
    endEditing();
    // The attachments tab first, so that the new attachment shows in its list.
    turnToTab(1);
    const EntityDrops::Entity entity{m_presenter.entityType(), m_presenter.ownUUID()};
    // The returned text is not used: the model of the list picks up the new attachment by itself.
    attach(m_session, m_shownStory, entity);
}

// The parameter text is the dropped string and hides the helper text() that looks up keys, so the
// helper cannot be called by its plain name in this method.
void SetupPayoffView::customViewReceivedDroppedTextString(CustomView *, const QString &text,
                                                          QPointF)
{
    if (!m_presenter.isBound())
        return;
    endEditing();
    // The notes tab first, so that the new note shows in its list.
    turnToTab(0);
    FullViewPresenter::addNoteTo(m_session, m_presenter.entityType(), m_presenter.ownUUID(), text);
}

// Takes keys of the string table, not finished texts; both are looked up here, so callers pass the
// fields of KindKeys as they are.
void SetupPayoffView::popover(const char *titleKey, const char *messageKey)
{
    m_host.showPopoverMessage(text(titleKey), text(messageKey), text("OK"));
}
