/*
 * Runs the editing view of one bound object: its name, picture and text fields on the left, and a
 * column with tab strip, chooser bar and card list on the right. bind points the presenter at an
 * object, the follower reads it, and showRecord fills the controls. Edits go through the presenter
 * to the file, and changes made elsewhere come back through the follower's signals. The list is
 * made on demand by showTab and dropped by dropList, so much of the code must expect to find none.
 * Opening editors, other objects and deletion are left to whoever receives the signals.
 */
#include "views/fullviews/FullViewFrame.h"

#include "controls/AdviceButton.h"
#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/DropDecision.h"
#include "controls/Geometry.h"
#include "controls/ThemeAppliers.h"
#include "platform/ImageHelpers.h"
#include "platform/NotificationCenter.h"
#include "core/Story.h"
#include "core/TextHelpers.h"
#include "platform/StringTable.h"
#include "records/SearchResultObject.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "views/common/ProjectDialogs.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/PlainCardRow.h"
#include "views/cards/ObjectCardFactory.h"
#include "views/common/SearchTextFields.h"
#include "views/common/SectionHost.h"
#include "records/board/Board.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "core/RecordAccessor.h"
#include "views/boards/BoardCardFactory.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/fullviews/AnnotationEditorKinds.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/fullviews/ChooserHandlers.h"
#include "views/fullviews/ChosenBoard.h"
#include "views/fullviews/ResizedView.h"
#include "views/fullviews/UpperCaseValidator.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/notes/EditPopovers.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <functional>

// The card factories of the tabs' lists.
class FullViewFrame::ListFactories final : public QObject
{
public:
    // Declared before the object cards, which are built with a reference to it: members are
    // constructed in order of declaration and destroyed in reverse.
    PlainCardFactory dividers;
    // The object cards, and the board cards of the boards tab.
    BoardCardFactory cards{dividers};
};

namespace {

// The root view: it lays its controls out whenever it is resized, and takes
// text dropped on it.
using FrameRoot = ResizedView<CustomView>;

constexpr qreal kMargin = 17;
constexpr qreal kTop = 8;
constexpr qreal kListWidth = 304;
// Where a dropped file's tile goes on the notes board.
constexpr QPointF kDropLocation(0.04, 0.04);

} // namespace

FullViewFrame::FullViewFrame(SectionHost &host, ProjectSession &session, Story &shownStory,
                             const FullViewTraits &traits, FullViewRecords &records,
                             QWidget *parent)
    : QObject(parent), m_host(host), m_session(session), m_shownStory(shownStory),
      m_presenter(session, shownStory, traits, records),
      m_follower(new FullViewFollower(session, shownStory, traits, records, this))
{
    // The controls must exist before the connections below, whose handlers write into them.
    build();
    // The follower tells what another view, an undo or redo or a partner
    // wrote of the object shown.
    connect(m_follower, &FullViewFollower::textChanged, this, &FullViewFrame::textChanged);
    connect(m_follower, &FullViewFollower::pictureChanged, this, &FullViewFrame::showPrimaryImage);
    // An undo or redo of an annotation turns the view to the annotation's
    // tab, which it names by the kind's tab id.
    const auto turnTo = [this](const TabNumber &tab) {
        // An id that is not among this kind's tabs gives a negative number and is ignored, as is
        // any request while no object is bound.
        if (const int shown = m_presenter.tabOfId(tab.tab); shown >= 0 && m_presenter.isBound())
            turnToTab(shown);
    };
    switch (traits.kind) {
    case FullViewKind::Character:
        connect(&m_session, &ProjectSession::fullViewCharacterSelectTab, this, turnTo);
        break;
    case FullViewKind::SceneLocation:
        connect(&m_session, &ProjectSession::fullViewLocationSelectTab, this, turnTo);
        break;
    case FullViewKind::Thing:
        connect(&m_session, &ProjectSession::fullViewThingSelectTab, this, turnTo);
        break;
    case FullViewKind::Relationship:
        connect(&m_session, &ProjectSession::fullViewRelationshipSelectTab, this, turnTo);
        break;
    default: break;
    }
    // Tells cleanHouse that there are session connections to undo, so that it undoes them once.
    m_connected = true;
}

FullViewFrame::~FullViewFrame()
{
    // The list may go after the frame: it lets go of the loaded board first.
    if (m_list) {
        // The rows go first, then the model's pointer to the board and then the factory's, so that
        // no card is left using a board that is released with the frame.
        m_list->model()->setDisplayType(-1);
        m_list->model()->setBoard(nullptr, false);
        m_factories->cards.setBoard(nullptr);
    }
}

void FullViewFrame::build()
{
    auto *root = new FrameRoot(qobject_cast<QWidget *>(parent()));
    root->setObjectName(QStringLiteral("fullViewFrame"));
    root->resized = [this] { layoutControls(); };
    root->setDelegate(this);
    root->registerForDraggedTypes();
    m_root = root;

    m_picture = new CustomImageView(m_root);
    m_picture->setObjectName(QStringLiteral("picPrimaryImage"));
    m_picture->setFixedSize(72, 72);
    m_picture->setToolTip(localizedString(QStringLiteral("TTDETAILPHOTO")));
    m_picture->setDelegate(this);
    m_picture->registerForDraggedTypes();

    m_nameLabel = new QLabel(localizedString(QLatin1String(traits().nameLabelKey)), m_root);
    m_nameLabel->setObjectName(QStringLiteral("lblName"));
    m_name = new QLineEdit(m_root);
    m_name->setObjectName(QStringLiteral("txtName"));
    // The validator turns typed text into upper case as it is entered, so commitName reads the
    // name in its final form.
    m_name->setValidator(new UpperCaseValidator(m_name));     // names are upper case
    // The validator's upper-casing clears the field's own modified flag.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_nameEdited = true; });
    // Qt sends editingFinished on Return and on loss of focus, whether or not anything was typed;
    // the flag set above tells commitName if there is something to store.
    connect(m_name, &QLineEdit::editingFinished, this, &FullViewFrame::commitName);

    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const FullViewTraits::Field &info = traits().fields[i];
        m_labels[i] = new QLabel(localizedString(QLatin1String(info.labelKey)), m_root);
        // The label takes the field's object name with its first three letters replaced, in the
        // way lblName goes with txtName.
        m_labels[i]->setObjectName(QString::fromLatin1(info.objectName).replace(0, 3, "lbl"));
        m_fields[i] = new FieldTextEdit(m_root);
        m_fields[i]->setObjectName(QString::fromLatin1(info.objectName));
        m_fields[i]->setPlaceholderText(localizedString(QLatin1String(info.placeholderKey)));
        m_fields[i]->setTabChangesFocus(true);
        connect(m_fields[i], &FieldTextEdit::editingFinished, this, &FullViewFrame::commitFields);
        if (info.adviceName)
            m_advice[i] = AdviceButton::make(
                m_root, QLatin1String(info.adviceName), QLatin1String(info.adviceIdentifier),
                [this](const QString &identifier) { m_host.infoButtonForIdentifier(identifier); });
    }

    m_column = new QWidget(m_root);
    m_column->setObjectName(QStringLiteral("vLists"));
    // The factories go with the column, after every list made in it.
    m_factories = new ListFactories;
    m_factories->setParent(m_column);
    // A card's edit button opens what a double click on its row opens.
    m_factories->cards.setHandlers(
        [this](CardViewController::Target target, const QString &uuid, const QString &) {
            editCard(target, uuid);
        },
        {});
    // The boards tab's cards, labels and sequences open what the canvas opens.
    m_factories->cards.setEditWanted([this](CardViewController::Target target,
                                            const QString &uuid) {
        const AnnotationEditorKinds::ListAction action =
            AnnotationEditorKinds::ofBoardCard(m_session.project(), target, uuid);
        // The text being typed is stored before another editor or view opens. At most one of the
        // two signals follows, the editor first, and a card with neither just ends the edit.
        endEditing();
        if (action.edit)
            emit editRequested(*action.edit);
        else if (action.open)
            emit openRequested(*action.open, action.uuid);
    });
    m_tabs = new BeatSectionTabViewController(m_shownStory, m_column);
    m_tabs->setParent(this);
    m_tabs->view()->setObjectName(QStringLiteral("tabStrip"));
    m_tabs->setBoardEntityType(traits().entityType);
    m_tabs->zoomPercentageChanged();
    // The strip speaks in the kind's tab ids, while the frame works with tab numbers from 0; the
    // presenter translates between them.
    connect(m_tabs, &BeatSectionTabViewController::tabSelected, this, [this](qint64 id) {
        if (const int tab = m_presenter.tabOfId(id); tab >= 0)
            selectTab(tab);
    });
    // The handlers are only stored here. showTab passes them the session, the column and the
    // object when there is a tab to show.
    m_handlers.addAnnotation = [this](const DividerAddRequest &request) {
        addFromChooser(request);
    };
    m_handlers.boardChosen = [this](const Board &board) { showBoard(board); };
    m_handlers.typeAdded = [this] { reloadList(); };
    m_handlers.adviceWanted = [this](const QString &identifier) {
        m_host.infoButtonForIdentifier(identifier);
    };
    // Read before the first scaling, as applyZoomToFonts always multiplies this size. Scaling the
    // current font instead would add each zoom to the one before.
    m_designedPointSize = m_name->font().pointSizeF();
    applyZoomToFonts();
    NotificationCenter::shared().addObserver(Notice::ThemeChanged, this,
                                             [this](const QString &, const QString &) {
                                                 themeChanged();
                                             });
}

void FullViewFrame::applyZoomToFonts()
{
    // A font sized in pixels has no point size (Qt gives -1) and is left alone. Otherwise a
    // designed 12 points at a zoom of 1.5 becomes 18.
    if (m_designedPointSize <= 0)
        return;
    QFont font = m_name->font();
    font.setPointSizeF(m_designedPointSize * zoom());
    m_nameLabel->setFont(font);
    m_name->setFont(font);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_labels[i]->setFont(font);
        m_fields[i]->setFont(font);
    }
}

void FullViewFrame::zoomPercentageChanged()
{
    // The edit in progress is stored before the fonts and the list change under it. The list is
    // not rescaled but dropped, and showTab makes a new one.
    endEditing();
    applyZoomToFonts();
    dropList();
    if (chooser())
        chooser()->zoomPercentageChanged();
    layoutControls();
    if (!m_presenter.isBound())
        return;
    const int tab = m_presenter.storedTab();
    if (tab != 4)
        showTab(tab, -1);
}

void FullViewFrame::themeChanged()
{
    // Before an object is bound nothing is coloured; showRecord applies the colours at the first
    // one.
    if (!m_presenter.isBound())
        return;
    const int kind = traits().themeType;
    ThemeAppliers::setThemeColorsForCustomView(m_root, kind);
    ThemeAppliers::setThemeBorderForControl(m_column, kind);
    ThemeAppliers::setThemeColorsForControlContainer(m_column, kind);
}

qreal FullViewFrame::zoom() const
{
    const qreal zoom = m_shownStory.zoomPercentage();
    return zoom > 0 ? zoom : 1.0;
}

void FullViewFrame::layoutControls()
{
    const qreal width = m_root->width();
    const qreal height = m_root->height();
    const qreal listWidth = kListWidth * zoom();
    // In a view of 1000 by 600 at zoom 1 the column starts at 1000 - 17 - 304 = 679 and is 584
    // high. At zoom 1.5 it is 456 wide and starts at 527. The editing area gets what is left.
    const QRectF column(width - kMargin - listWidth, kTop, listWidth,
                        std::max<qreal>(0, height - 2 * kTop));
    BaseView::setFrame(m_column, column);
    BaseView::setFrame(m_tabs->view(), QRectF(0, 0, column.width(), m_tabs->view()->height()));
    m_tabs->zoomPercentageChanged();
    // The strip's height is read after it has taken the zoom, since the chooser and the list are
    // placed below it by that height.
    const qreal stripHeight = m_tabs->view()->height();
    // The chooser lies under the strip at its zoomed height, the list under both.
    qreal listTop = stripHeight;
    if (AddEntityNoteViewController *bar = chooser()) {
        const qreal barHeight = BaseView::frame(bar->view()).height();
        // One pixel is left free at each side of the chooser.
        BaseView::setFrame(bar->view(), QRectF(1, stripHeight,
                                               std::max<qreal>(0, column.width() - 2), barHeight));
        listTop += barHeight;
    }
    // The height is held at zero or more, as a low window may have no room left under the strip
    // and the chooser.
    if (m_list)
        BaseView::setFrame(m_list, QRectF(0, listTop, column.width(),
                                          std::max<qreal>(0, column.height() - listTop)));
    layoutEditingArea(column.left(), column.bottom());
}

// Places the picture, the name beside it and the labelled text fields below, down to the column's
// bottom edge. The caller passes the column's left and bottom edges, so this must run after the
// column is placed.
void FullViewFrame::layoutEditingArea(qreal listLeft, qreal listBottom)
{
    const QRectF image(kMargin, kTop, m_picture->width(), m_picture->height());
    BaseView::setFrame(m_picture, image);
    const QSize nameLabel = m_nameLabel->sizeHint();
    const qreal nameLeft = image.right() + 8;
    BaseView::setFrame(m_nameLabel, QRectF(QPointF(nameLeft, image.top() + 12), nameLabel));
    const qreal fieldLeft = nameLeft + nameLabel.width() + 6;
    BaseView::setFrame(m_name, QRectF(fieldLeft, image.top() + 12,
                                      std::max<qreal>(0, listLeft - 4 - fieldLeft - kMargin),
                                      m_name->sizeHint().height()));
    const qreal fieldWidth = std::max<qreal>(0, listLeft - 2 * kMargin);
    // Each field but the last gets this share of the space below the picture. With the picture's
    // bottom at 80 and the column's at 592 that is 0.1782 * 512, about 91 pixels.
    const qreal fieldHeight = std::max<qreal>(0, 0.1782 * (listBottom - image.bottom()));
    qreal top = image.bottom() + 4;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const QSize label = m_labels[i]->sizeHint();
        // An advice button stands in front of its label, centred on it.
        qreal labelLeft = kMargin;
        if (QPushButton *advice = m_advice[i]) {
            const QSizeF button = advice->size();
            BaseView::setFrame(advice, QRectF(QPointF(kMargin, top + label.height() / 2.0
                                                                   - button.height() / 2),
                                              button));
            labelLeft += button.width() + 4;
        }
        BaseView::setFrame(m_labels[i], QRectF(QPointF(labelLeft, top), label));
        const qreal fieldTop = top + label.height() + 2;
        const bool last = i + 1 == m_fields.size();
        // The last field takes all the height that remains, less the kind's inset. In a low view
        // this can be negative, so the frame below is held at zero.
        const qreal h = last ? listBottom - fieldTop - traits().historyBottomInset : fieldHeight;
        BaseView::setFrame(m_fields[i], QRectF(kMargin, fieldTop, fieldWidth, std::max<qreal>(0, h)));
        top = fieldTop + h + 8;
    }
}

void FullViewFrame::bind(const QString &uuid)
{
    // Must come before the presenter is bound again: pending text is stored in the object bound at
    // that moment, and would otherwise go to the new one.
    endEditing();
    m_presenter.bind(uuid);
    m_follower->read();
    showRecord();
}

void FullViewFrame::showRecord()
{
    // The follower's text 0 is the name and 1 to 4 are the fields, so field i shows text i + 1.
    m_name->setText(m_follower->text(0));
    // setText does not send textEdited, but the flag may still be set from before, and the name
    // now shown is the stored one.
    m_nameEdited = false;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->showText(m_follower->text(int(i) + 1));
    // A read-only file takes no edit: the fields say so by being disabled.
    const bool editable = takesEdits();
    m_name->setEnabled(editable);
    for (FieldTextEdit *field : m_fields)
        field->setEnabled(editable);
    showPrimaryImage();
    // The colours do not depend on the object: they are applied once, and
    // again when the theme changes.
    if (!m_themed && m_presenter.isBound()) {
        themeChanged();
        m_themed = true;
    }
    const int tab = m_presenter.storedTab();
    // The strip is marked and the list shown directly, without selectTab, as the tab comes from
    // the store and need not be stored again.
    m_tabs->selectSection(m_presenter.idOfTab(tab));
    showTab(tab, -1);
}

void FullViewFrame::showPrimaryImage()
{
    // Without a picture (or with bytes that do not decode) the placeholder shows.
    QImage image = m_follower->picture();
    if (image.isNull()) {
        image = ImageHelpers::applicationImage(QLatin1String(traits().placeholderImage));
    }
    // The same picture (the placeholder of another object, or the one shown
    // again after a step of the stack) is not painted again.
    if (image.cacheKey() != m_picture->image().cacheKey())
        m_picture->setImage(image);
}

bool FullViewFrame::takesEdits() const
{
    // The common gate for drops and additions. It is false without a bound object too, so
    // showRecord also disables the fields then.
    return m_presenter.isBound() && !m_session.project().fileIsReadOnly();
}

// A read-only file keeps its primary image: the picture refuses the row, as
// the view's other drop targets do.
std::optional<int> FullViewFrame::customImageViewRequestsIfDroppedStringIsValid(
    CustomImageView *, const QString &string, bool)
{
    return takesEdits() && m_presenter.acceptsImageLink(string) ? DropDecision::Copy
                                                                : DropDecision::None;
}

void FullViewFrame::customImageViewReceivedDroppedString(CustomImageView *, const QString &string,
                                                         QPointF)
{
    // The follower shows the new primary image.
    if (takesEdits())
        m_presenter.makePrimaryImage(string);
}

std::optional<int> FullViewFrame::customViewRequestsIfDroppedTextStringIsValid(CustomView *,
                                                                              const QString &,
                                                                              bool)
{
    return takesEdits() ? DropDecision::Copy : DropDecision::None;
}

void FullViewFrame::customViewReceivedDroppedTextString(CustomView *, const QString &text, QPointF)
{
    dropText(text);
}

void FullViewFrame::customImageViewReceivedDroppedTextString(CustomImageView *,
                                                             const QString &text, QPointF)
{
    dropText(text);
}

// Adds dropped text as a note of the entity type's last note type, whether it fell on the view or
// on the picture.
void FullViewFrame::dropText(const QString &text)
{
    if (!takesEdits())
        return;
    endEditing();
    // The notes tab first, so that the new note shows in its list.
    turnToTab(0);
    // turnToTab normally leaves a list; without one there is no model to add the note through.
    if (!m_list)
        return;
    const std::shared_ptr<EntityNoteType> last =
        EntityNoteType::getLastEntityNoteTypeForEntityType(m_session.project(),
                                                           traits().entityType);
    DividerAddRequest request;
    request.kind = DividerAddRequest::Kind::NoteOfType;
    // The uuid stays empty when the project has no note type for this entity type.
    request.typeUUID = last ? last->uuid() : QString();
    m_list->model()->addAnnotation(request, text);
}

QString FullViewFrame::attachmentTypeForDrops() const
{
    const std::shared_ptr<EntityAttachmentType> last =
        EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(m_session.project(),
                                                                       traits().entityType);
    return last ? last->uuid() : QString();
}

int FullViewFrame::attachmentDropOperation() const
{
    // Without an attachment type a new link would show in no group.
    if (!takesEdits() || attachmentTypeForDrops().isEmpty())
        return DropDecision::None;
    return DropDecision::Copy;
}

// Carries out the steps that dropped files and images share: store the open edit, clear away an
// open editor, turn to the attachments, let create add the record, then ask for its editor. create
// is called before this returns, so the callers' lambdas can refer to their own locals.
void FullViewFrame::attachDropped(
    const std::function<QString(CardListModel &, const QString &)> &create, bool madePrimary)
{
    // Without edits allowed or without an attachment type nothing has been touched yet, neither
    // the open edit nor the tab.
    if (attachmentDropOperation() == DropDecision::None)
        return;
    endEditing();
    if (!EditPopovers::makeRoom(m_root))
        return;                             // an open editor waits for an answer
    const QString type = attachmentTypeForDrops();
    turnToTab(1);
    if (!m_list)
        return;
    const QString uuid = create(*m_list->model(), type);
    editNewAttachment(uuid);
}

void FullViewFrame::dropFile(const QString &path, bool onPicture)
{
    // An image file is told by its name, as the new attachment is stored as
    // an image by its name.
    const bool primary = onPicture && TextHelpers::stringIsImageFile(path);
    attachDropped(
        [&](CardListModel &list, const QString &type) {
            return list.addAttachment(type, path, kDropLocation, primary);
        },
        primary);
}

void FullViewFrame::dropImage(const QImage &image, bool onPicture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded as PNG into memory first. A null image or a failed encoding ends here,
    // before the tab turns or anything is written.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return;
    attachDropped(
        [&](CardListModel &list, const QString &type) {
            return list.addAttachmentFromImageData(type, bytes, kDropLocation, onPicture);
        },
        onPicture);
}

void FullViewFrame::addFromDivider(const DividerAddRequest &request)
{
    // Without a list there is nothing to add to, and a read-only file adds nothing. The edit in
    // progress is ended only once both are known to be fine.
    if (!m_list || !takesEdits())
        return;
    endEditing();
    ChooserHandlers::addFromDivider(*m_list, request, m_host, this,
                                    [this](const EditRequest &edit) { emit editRequested(edit); });
}

void FullViewFrame::editNewAttachment(const QString &uuid)
{
    // An empty uuid means that no attachment was made, so no editor opens.
    if (uuid.isEmpty())
        return;
    EditRequest edit;
    edit.kind = EditRequest::Kind::Attachment;
    edit.uuid = uuid;
    // Tells the editor that the record was created just now, unlike the requests made by activate
    // and editCard.
    edit.isNew = true;
    emit editRequested(edit);
}

// Turns a double click on a row into a signal: another object is opened in its full view, an
// annotation in its editor. Other actions, and record classes without an editor, do nothing.
void FullViewFrame::activate(const CardListActivation &activation)
{
    using Action = CardListActivation::Action;
    if (activation.action == Action::FullView) {
        emit openRequested(activation.kind, activation.uuid);
        return;
    }
    if (activation.action != Action::EditAnnotation)
        return;
    const std::optional<EditRequest::Kind> editor =
        AnnotationEditorKinds::ofRecordClass(activation.recordClass);
    if (!editor)
        return;
    EditRequest edit;
    edit.kind = *editor;
    edit.uuid = activation.uuid;
    emit editRequested(edit);
}

void FullViewFrame::editCard(CardViewController::Target target, const QString &uuid)
{
    using Target = CardViewController::Target;
    // Annotations are tried first, as they open an editor over this view. The targets in the
    // switch are objects and open full views of their own.
    if (const std::optional<EditRequest::Kind> kind = AnnotationEditorKinds::ofCardTarget(target)) {
        EditRequest edit;
        edit.kind = *kind;
        edit.uuid = uuid;
        emit editRequested(edit);
        return;
    }
    switch (target) {
    case Target::Character: emit openRequested(FullViewKind::Character, uuid); break;
    case Target::SceneLocation: emit openRequested(FullViewKind::SceneLocation, uuid); break;
    case Target::Thing: emit openRequested(FullViewKind::Thing, uuid); break;
    case Target::Relationship: emit openRequested(FullViewKind::Relationship, uuid); break;
    case Target::Setup: emit openRequested(FullViewKind::Setup, uuid); break;
    case Target::Payoff: emit openRequested(FullViewKind::Payoff, uuid); break;
    default: break;
    }
}

// Stores whatever is being typed. Methods that rebind, drop the list or open another editor call
// it first, as they would otherwise lose the text or store it in the wrong object.
void FullViewFrame::endEditing()
{
    if (m_nameEdited)
        commitName();
    for (FieldTextEdit *field : m_fields) {
        if (field->isEditing()) {
            field->endEditing();
            break;                          // one commit stores all four fields
        }
    }
}

bool FullViewFrame::selectText(const QString &text, const SearchResultObject &hit)
{
    if (!m_presenter.isBound())
        return false;
    // The hit's field code is turned into a place in this view: 0 is the name, 1 to 4 the fields,
    // anything else an annotation. If the first code were 10, then 10 would be the name, 12 the
    // second field and 15 an annotation.
    const int offset = hit.searchField - traits().firstFieldCode;
    if (offset == 0)
        return SearchTextFields::select(m_name, text);
    if (offset >= 1 && offset <= int(m_fields.size()))
        return SearchTextFields::select(m_fields[std::size_t(offset - 1)], text);
    return selectInAnnotation(text, hit);
}

bool FullViewFrame::selectInAnnotation(const QString &text, const SearchResultObject &hit)
{
    const auto annotation = SearchTextFields::annotationEditor(text, hit, {0, 1, 5, 6});
    if (!annotation)
        return false;
    // The tab turns first, so that the annotation's list is showing behind the editor.
    turnToTab(annotation->first);
    emit editRequested(annotation->second);
    return true;
}

void FullViewFrame::focusFirstField()
{
    m_name->setFocus();
}

void FullViewFrame::commitName()
{
    if (!m_nameEdited)
        return;
    // Cleared before the commit: a popover shown below can take the focus and send editingFinished
    // again, and that second call must find nothing to do.
    m_nameEdited = false;
    using NameCommit = FullViewPresenter::NameCommit;
    switch (m_presenter.commitName(m_name->text())) {
    // A duplicate is not stored and nameStored is not sent. The typed text stays in the field, so
    // that the user can change it.
    case NameCommit::Duplicate:
        popover(traits().nameAlertTitleKey, traits().nameExistsKey);
        return;
    case NameCommit::StoredWithHint:
        emit nameStored(boundUUID());
        popover(traits().nameAlertTitleKey, traits().renameHintKey);
        return;
    case NameCommit::Stored:
        emit nameStored(boundUUID());
        return;
    case NameCommit::Failed:
        // The name could not be written, so the field goes back to the stored one.
        m_name->setText(m_follower->text(0));
        return;
    case NameCommit::Unchanged:
    case NameCommit::Empty:
        return;
    }
}

// Sends all four texts whichever field was left, so one commit covers them. When it fails, every
// field shows its stored text again, and the typed text is given up.
void FullViewFrame::commitFields()
{
    QStringList texts;
    for (FieldTextEdit *field : m_fields)
        texts << field->toPlainText();
    if (m_presenter.commitFields(texts) == EditOutcome::Failed) {
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            m_fields[i]->showText(m_follower->text(int(i) + 1));
    }
}

void FullViewFrame::textChanged(int index)
{
    // The view's own stored edit comes back as the text it shows already:
    // the field keeps its cursor, and the commit told the name itself.
    const QString text = m_follower->text(index);
    if (index > 0) {
        // Index 0 is the name, so the text with index 3 belongs to m_fields[2].
        m_fields[std::size_t(index - 1)]->showText(text);
        return;
    }
    // False means that the field showed this text already; commitName has sent nameStored for it,
    // and it is not sent twice.
    if (!showLineText(m_name, text))
        return;
    // A name written elsewhere replaces what was being typed, so there is no edit left to store.
    m_nameEdited = false;
    emit nameStored(boundUUID());
}

bool FullViewFrame::validate()
{
    // The open edit is stored first, so the check sees the object as it will be left.
    endEditing();
    using V = FullViewPresenter::Validation;
    switch (m_presenter.validate(m_name->text())) {
    case V::MayClose:
        return !m_presenter.preventsClosing();
    case V::BlankName:
        popover(traits().blankTitleKey, traits().blankNameKey);
        return false;
    // The answer arrives later, so the view stays open for now. On Yes (button 2) the frame only
    // asks for the deletion. The guarded pointer covers a frame that is gone by then.
    case V::NeverNamed: {
        QPointer<FullViewFrame> self(this);
        m_host.askNoOrYes(localizedString(QLatin1String(traits().blankTitleKey)),
                          localizedString(QLatin1String(traits().blankDeleteKey)),
                          [self](int button) {
                              if (self && button == 2)
                                  emit self->deleteRequested();
                          });
        return false;
    }
    }
    return false;
}

void FullViewFrame::selectTab(int tab)
{
    // Kept before showTab overwrites it: the tab left and the tab entered together decide whether
    // the list can be used again.
    const int previous = m_tab;
    m_presenter.storeTab(tab);
    showTab(tab, previous);
}

void FullViewFrame::turnToTab(int tab)
{
    // Turning to the tab already shown keeps its list and its rows. After dropList the same tab is
    // shown again, to get a list back.
    if (tab == m_tab && m_list)
        return;
    m_tabs->selectSection(m_presenter.idOfTab(tab));
    selectTab(tab);
}

// Shows a tab's list and chooser for the bound object. The list is used again between tabs unless
// the presenter wants it torn down; without an object both the list and the chooser go.
void FullViewFrame::showTab(int tab, int previous)
{
    if (FullViewPresenter::tearsDownList(previous, tab) || !m_presenter.isBound())
        dropList();
    m_tab = tab;
    // A view not shown yet is laid out by the resize it gets when it shows,
    // at its real size: laying it out before that is wasted.
    const auto layOut = [this] {
        if (!m_root->testAttribute(Qt::WA_PendingResizeEvent))
            layoutControls();
    };
    if (!m_presenter.isBound()) {
        // With no object there is nothing to choose from, so the chooser goes and the column is
        // laid out without it.
        m_handlers.drop();
        layOut();
        return;
    }
    // The boards tab lists nothing until a board is picked in its bar.
    const int listType = tab == 4 ? -1 : m_presenter.listTypeOfTab(tab);
    if (!m_list) {
        m_list = new CardListView(m_factories->cards, m_column);
        m_list->setObjectName(QStringLiteral("fullViewList"));
        // The model is a child of its list and is deleted with it, so dropList need not delete it.
        m_list->setModel(new CardListModel(m_session, m_shownStory, m_list));
        connect(m_list, &CardListView::addRequested, this, &FullViewFrame::addFromDivider);
        connect(m_list, &CardListView::activated, this, &FullViewFrame::activate);
        layOut();
        // A child widget added to a parent that is already visible stays hidden until it is shown.
        m_list->show();
    }
    CardListModel *model = m_list->model();
    // The entity is set before the display type, so that the type's rows are those of this object
    // and not of the one bound before.
    model->setEntity(traits().entityType, boundUUID());
    model->setDisplayType(listType);
    // The relationships tab's cards show members, which the follower follows.
    m_follower->setRelationshipList(tab == 2 ? model : nullptr);
    // Setting the entity type may pick the first board at once, which needs
    // the list placed.
    m_handlers.show(m_session, m_shownStory, m_column, std::max(0, m_presenter.barTypeOfTab(tab)),
                    traits().entityType, boundUUID(), layOut);
}

void FullViewFrame::addFromChooser(const DividerAddRequest &request)
{
    // Other requests add to the list shown, as its own dividers do.
    if (request.kind != DividerAddRequest::Kind::RelationshipOfType) {
        addFromDivider(request);
        return;
    }
    // A relationship of the type with the object shown as its first member:
    // the project window adds it.
    if (!takesEdits())
        return;
    endEditing();
    DividerAddRequest relationship = request;
    relationship.memberUUID = boundUUID();
    relationship.memberEntityType = traits().entityType;
    emit objectAddRequested(relationship);
}

// Loads the chosen board and lists it in the boards tab. The old board is taken from the rows and
// the cards first, and the new one is given to the cards before the display type brings rows that
// draw from it.
void FullViewFrame::showBoard(const Board &board)
{
    if (!m_list || m_tab != 4)
        return;
    // Held, so that the tab can take the board again when the window's go.
    m_tabBoard = records<Board>(m_session.project()).getForUUID(board.uuid());
    CardListModel *model = m_list->model();
    // The rows let go of the boards loaded before they are read again.
    model->setDisplayType(-1);
    m_factories->cards.setBoard(nullptr);
    const bool singleStory = m_shownStory.storyFileType() == 1;
    // Made when a board is first shown, so a view whose boards tab is never opened has none.
    if (!m_board)
        m_board = std::make_unique<ChosenBoard>(m_session.project(), m_shownStory);
    const std::shared_ptr<Board> loaded = m_board->load(board, m_host.boards());
    // The card factory and the model get bare pointers to this board; this member keeps it alive
    // for them until the next board or dropList.
    m_listedBoard = loaded;
    if (!loaded) {
        // The display type stays at -1, so the tab shows an empty list.
        model->setBoard(nullptr, false);
        return;                             // its cards could not be read
    }
    m_factories->cards.setBoard(loaded.get());
    model->setBoard(loaded.get(), !singleStory);
    model->setDisplayType(traits().boardsDisplayType);
}

void FullViewFrame::windowBoardsChanged()
{
    if (!m_tabBoard || !m_list || m_tab != 4)
        return;
    // A copy of the pointer, as showBoard replaces m_tabBoard while it is still reading the board
    // passed by reference.
    const std::shared_ptr<Board> chosen = m_tabBoard;
    showBoard(*chosen);
}

void FullViewFrame::reloadList()
{
    if (m_list)
        m_list->model()->reload();
}

void FullViewFrame::dropList()
{
    if (!m_list)
        return;
    // The follower holds a pointer to the list's model when the relationships tab is shown, so it
    // lets go before the model does.
    m_follower->setRelationshipList(nullptr);
    // Cleared before it goes, so that the list's place is kept.
    m_list->model()->setDisplayType(-1);
    m_list->model()->setBoard(nullptr, false);
    // deleteLater keeps the list until control returns to the event loop, so a call that came from
    // one of its own signals can finish. It is hidden at once, and the null pointer below makes
    // showTab build a new one.
    m_list->hide();
    m_list->deleteLater();
    m_list = nullptr;
    m_factories->cards.setBoard(nullptr);
    m_tabBoard.reset();
    m_listedBoard.reset();
    // Last, when neither the rows nor the cards use the loaded board any more.
    if (m_board)
        m_board->letGo(m_host.boards());
}

void FullViewFrame::cleanHouse()
{
    // The edit is stored while the session is still in use. A second call finds the connections
    // and the list gone and skips them.
    endEditing();
    if (m_connected) {
        disconnect(&m_session, nullptr, this, nullptr);
        NotificationCenter::shared().removeObserver(this);
        m_connected = false;
    }
    m_handlers.drop();
    dropList();
}

void FullViewFrame::popover(const char *titleKey, const char *messageKey)
{
    m_host.showPopoverMessage(localizedString(QLatin1String(titleKey)),
                              localizedString(QLatin1String(messageKey)),
                              localizedString(QStringLiteral("OK")));
}
