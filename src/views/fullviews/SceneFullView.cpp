/*
 * Shows one scene card for editing: fields and picture in the upper pane, the script in the lower,
 * and beside them a tabbed list of what hangs on the scene. bind() points the follower at a card
 * and showCard() fills the controls from the presenter and the script. Edits return through the
 * commit methods, followed by showFields(). Typed text waits in the controls, so
 * storePendingEdits() runs before a step that changes the card, the tab's records or the zoom. Two
 * flags are shared: m_showing marks controls being filled by code, m_layingOut a layout in
 * progress. cleanHouse() ends the view's work.
 */
#include "views/fullviews/SceneFullView.h"

#include "core/EntityType.h"
#include "views/editors/AnchoredAlert.h"

#include "controls/AdviceButton.h"
#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/DatePickerDialog.h"
#include "controls/DragPayload.h"
#include "controls/DropDecision.h"
#include "controls/ThemeAppliers.h"
#include "core/ColorText.h"
#include "core/Story.h"
#include "interchange/PendingScriptSaves.h"
#include "platform/ImageHelpers.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "records/SearchResultObject.h"
#include "records/scenes/SceneCard.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/fullviews/SceneViewLayout.h"
#include "viewmodels/fullviews/SceneViewTabs.h"
#include "viewmodels/script/ScriptElements.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/PlainCardRow.h"
#include "views/cards/ObjectCardFactory.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/common/SearchTextFields.h"
#include "viewmodels/cardlists/CardListActivation.h"
#include "views/fullviews/AnnotationEditorKinds.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/fullviews/ResizedView.h"
#include "views/fullviews/UpperCaseValidator.h"
#include "views/boards/BoardCardFactory.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/fullviews/ChosenBoard.h"
#include "viewmodels/cardlists/SceneLinkLists.h"
#include "views/script/ScriptTextEdit.h"
#include "views/notes/EditPopovers.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <iterator>
#include <tuple>

using namespace Qt::StringLiterals;
using Field = SceneFullViewPresenter::Field;
using DateField = SceneFullViewPresenter::DateField;

namespace {

// The root takes the drops; the panes only lay themselves out.
using SceneViewRoot = ResizedView<CustomView>;
using ScenePane = ResizedView<QWidget>;

// The row factories the list draws with, kept in one QObject so that the lists' widget can own
// them as a child. The dividers are declared first because the two card factories are constructed
// with a reference to them, and members are destroyed in reverse order.
class ListFactories final : public QObject
{
public:
    PlainCardFactory dividers;
    ObjectCardFactory cards{dividers};
    // The boards tab's rows: the chosen board's cards.
    BoardCardFactory boards{dividers};
};

constexpr int kSceneEntityType = int(entityCode(EntityType::SceneCard));
// The display type showBoard() gives the list once the chosen board is loaded; until then the
// boards tab's list stands at the tab's own type.
constexpr int kSceneBoardList = 35;

constexpr int kSceneStrip = 7;

using SceneViewTabs::positionOf;

QLabel *label(const QString &key, const QString &name, QWidget *parent)
{
    auto *made = new QLabel(localizedString(key), parent);
    made->setObjectName(name);
    return made;
}

FieldTextEdit *textField(const QString &name, const QString &placeholderKey, QWidget *parent)
{
    auto *field = new FieldTextEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(localizedString(placeholderKey).toUpper());
    return field;
}

// The kinds of drag the view and its picture take.
constexpr unsigned kDropTypes =
    DragPayload::StringType | DragPayload::FileNamesType | DragPayload::ImageType;
// A stored picture is decoded within this many megabytes, and at most this
// long on its longer side: the picture shows it at a small size.
constexpr int kPictureAllocationLimitMB = 64;
constexpr int kPictureSideLimit = 512;

// Reads the picture's size before its pixels, so that a large one is scaled while it is decoded
// and not held at full size first. Bytes that are no readable picture give a null image, which
// showPrimaryImage() replaces.
QImage decodedPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kPictureAllocationLimitMB);
    const QSize size = reader.size();
    // Shrinks only, keeping the proportions: 2048 by 1024 is read as 512 by 256, while 300 by 200
    // stays as it is. A format that tells no size ahead is read unscaled, within the allocation
    // limit.
    if (size.isValid() && std::max(size.width(), size.height()) > kPictureSideLimit)
        reader.setScaledSize(size.scaled(kPictureSideLimit, kPictureSideLimit, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

// The presenter and the script both come from the follower, which has to be constructed before
// them.
SceneFullView::SceneFullView(ProjectSession &session, Story &shownStory, QWidget *parent)
    : m_session(session), m_shownStory(shownStory), m_follower(session, shownStory),
      m_presenter(m_follower.presenter()), m_script(m_follower.script())
{
    // The controls come first, as the slots connected below write straight into them without
    // testing whether they exist.
    build(parent);
    // An undo or redo of a note, attachment or link turns the view to its tab.
    connect(&m_session, &ProjectSession::fullViewSceneSelectTab, this,
            [this](const TabNumber &tab) { turnToTab(tab.tab); });
    // The follower tells what a change made show otherwise.
    connect(&m_follower, &SceneViewFollower::titleChanged, this,
            [this] { emit titleChanged(windowTitle()); });
    connect(&m_follower, &SceneViewFollower::pageChanged, this, [this] {
        // A page number of other digits takes its width.
        m_page->setText(m_follower.page());
        layoutControls();
    });
    connect(&m_follower, &SceneViewFollower::fieldsChanged, this, &SceneFullView::showFields);
    // Not while the combo holds a name the writer typed: the name typed shows
    // the locations again once it is left. A combo the writer only sits in
    // follows at once.
    connect(&m_follower, &SceneViewFollower::locationsChanged, this, [this] {
        if (!m_showing && !m_location->lineEdit()->isModified())
            showLocations();
    });
    connect(&m_follower, &SceneViewFollower::scriptChanged, this, &SceneFullView::showScript);
    connect(&m_follower, &SceneViewFollower::pictureChanged, this,
            &SceneFullView::showPrimaryImage);
    PendingScriptSaves::add(session.project(), this, [this] { saveScript(); });
    // The observer is registered under this object and stays until cleanHouse() removes it.
    NotificationCenter::shared().addObserver(Notice::ThemeChanged, this,
                                             [this](const QString &, const QString &) {
                                                 themeChanged();
                                             });
}

// Defined here and not in the header because the unique pointer to ChosenBoard needs the complete
// type when it is destroyed.
SceneFullView::~SceneFullView() = default;

// A stored zoom of zero or less counts as 1.0, since the fonts and the layout are multiplied by it
// and a font cannot have a size of zero.
qreal SceneFullView::zoom() const
{
    const qreal zoom = m_shownStory.zoomPercentage();
    return zoom > 0 ? zoom : 1.0;
}

// Makes the controls once, with no card bound yet: texts, the list and the chooser come later with
// showCard() and selectTab(). Frames are not set here either, as layoutControls() places
// everything by hand.
void SceneFullView::build(QWidget *parent)
{
    auto *root = new SceneViewRoot(parent);
    root->setObjectName(u"fullSceneView"_s);
    root->resized = [this] { layoutControls(); };
    root->setDelegate(this);
    m_root = root;
    // The root widget becomes the owner of this object, not the other way round: deleting the root
    // deletes the view's code with it.
    setParent(m_root);

    m_act = label(QString(), u"lblAct"_s, m_root);
    m_beat = label(QString(), u"lblBeat"_s, m_root);
    // Six squares, counted from 0 in the array but from 1 in their names and in the presenter's
    // slots; slotOf() and showColors() do the conversion.
    for (int n = 0; n < 6; ++n) {
        auto *color = new CustomDropLabel(m_root);
        color->setObjectName(u"lblColor%1"_s.arg(n + 1));
        color->setAutoFillBackground(true);
        color->setFrameShape(QFrame::Box);
        color->setDelegate(this);
        color->setShouldAllowDrop(true);
        color->setSingleAction([this](CustomDropLabel *) { emit colorCodesWanted(); });
        color->setDoubleAction([this](CustomDropLabel *clicked) {
            if (!takesDrops())
                return;                 // a read-only project keeps its colour codes
            BaseView::setViewTag(clicked, 0);
            // Redraws only when the presenter reports a change; a double click on an empty slot
            // has nothing to show.
            if (m_presenter.clearColorCode(slotOf(clicked)))
                showColors();
        });
        color->registerForDraggedTypes();
        m_colors[std::size_t(n)] = color;
    }

    m_splitter = new QSplitter(Qt::Vertical, m_root);
    m_splitter->setObjectName(u"splSplitter"_s);
    // Neither pane can be dragged down to nothing, so the fields and the script both stay
    // reachable.
    m_splitter->setChildrenCollapsible(false);
    // The panes lay their controls out again whenever the split view resizes them.
    auto *upper = new ScenePane;
    upper->resized = [this] { layoutControls(); };
    m_upper = upper;
    m_upper->setObjectName(u"pane0"_s);
    m_upper->setMinimumHeight(int(SceneViewLayout::kDividerMinimum));
    auto *lower = new ScenePane;
    lower->resized = [this] { layoutControls(); };
    m_lower = lower;
    m_lower->setObjectName(u"pane1"_s);
    m_lower->setAutoFillBackground(true);
    QPalette lowerPalette = m_lower->palette();
    lowerPalette.setColor(QPalette::Window, QColor(85, 85, 85));
    m_lower->setPalette(lowerPalette);
    m_splitter->addWidget(m_upper);
    m_splitter->addWidget(m_lower);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        // Once the writer has moved the divider the stored share no longer counts, and
        // layoutControls() takes the height from the splitter's own sizes.
        m_upperShare.reset();
        if (!m_layingOut && m_presenter.isBound())
            layoutControls();
    });

    m_picture = new CustomImageView(m_upper);
    m_picture->setObjectName(u"picPrimaryImage"_s);
    // This size is the one layoutControls() reads back and keeps: it moves the picture but never
    // resizes it.
    m_picture->resize(72, 72);
    m_picture->setToolTip(localizedString(u"TTDETAILPHOTO"_s));
    m_picture->setDelegate(this);
    m_picture->registerForDraggedTypes();
    // No card is bound yet, so this puts the application's scene image in place until one with a
    // picture is.
    showPrimaryImage();
    m_headingLabel = label(u"IBSCENEHEADING"_s, u"lblHeading"_s, m_upper);
    m_heading = new QLineEdit(m_upper);
    m_heading->setObjectName(u"txtHeading"_s);
    m_heading->setValidator(new UpperCaseValidator(m_heading));   // headings are upper case
    // textEdited comes from the writer's typing and not from setText(), so filling the field in
    // showFields() does not mark the heading as edited.
    connect(m_heading, &QLineEdit::textEdited, this, [this] { m_headingEdited = true; });
    connect(m_heading, &QLineEdit::editingFinished, this, &SceneFullView::commitHeading);
    m_pageLabel = label(u"IBPAGE"_s, u"lblPageLabel"_s, m_upper);
    m_page = label(QString(), u"lblPage"_s, m_upper);
    m_locationLabel = label(u"IBLOCATION"_s, u"lblLocation"_s, m_upper);
    m_location = new QComboBox(m_upper);
    m_location->setObjectName(u"cmbLocation"_s);
    m_location->setEditable(true);
    // Without this, Return would add the typed name to the combo's entries at once, before
    // locationTyped() has asked whether the location is wanted.
    m_location->setInsertPolicy(QComboBox::NoInsert);
    m_location->setMaxVisibleItems(10);
    // Chosen by its name: the follower may have read the locations again
    // while the combo waited to show them; one gone meanwhile is not chosen.
    connect(m_location, &QComboBox::activated, this, [this](int index) {
        if (m_showing)
            return;
        const int listed = m_presenter.indexOfLocationTitle(m_location->itemText(index));
        if (listed >= 0)
            m_presenter.chooseLocation(listed);
        else
            showLocations();
    });
    // Return and Tab both end the name typed: a new one is asked about.
    connect(m_location->lineEdit(), &QLineEdit::editingFinished, this,
            &SceneFullView::locationTyped);
    m_descriptionLabel = label(u"IBDESCRIPTION"_s, u"lblDescription"_s, m_upper);
    m_description = textField(u"txtDescription"_s, u"DESCRIPTION"_s, m_upper);
    connect(m_description, &FieldTextEdit::editingFinished, this,
            [this] { commitField(Field::Description, m_description); });
    m_emotionalLabel = new QPushButton(localizedString(u"EMOTIONALCHANGE"_s), m_upper);
    m_emotionalLabel->setObjectName(u"lblEmotionalChange"_s);
    m_emotionalLabel->setFlat(true);
    m_emotionalLabel->setAutoFillBackground(true);
    connect(m_emotionalLabel, &QPushButton::clicked, this, [this] {
        if (m_presenter.cycleEmotionalChange())
            showFields();
    });
    const auto advice = [this](const QString &identifier) { emit adviceWanted(identifier); };
    m_adviceEmotional = AdviceButton::make(m_upper, u"cmdAdviceEmotionalChange"_s,
                                           u"IBADVICEEMOTIONALCHANGE"_s, advice);
    m_emotional = textField(u"txtEmotionalChange"_s, u"EMOTIONALCHANGE"_s, m_upper);
    connect(m_emotional, &FieldTextEdit::editingFinished, this,
            [this] { commitField(Field::EmotionalChange, m_emotional); });
    m_adviceConflict = AdviceButton::make(m_upper, u"cmdAdviceConflict"_s,
                                          u"IBADVICECONFLICT"_s, advice);
    m_conflictLabel = label(u"CONFLICT"_s, u"lblConflict"_s, m_upper);
    m_conflict = textField(u"txtConflict"_s, u"CONFLICT"_s, m_upper);
    connect(m_conflict, &FieldTextEdit::editingFinished, this,
            [this] { commitField(Field::Conflict, m_conflict); });
    m_startLabel = label(u"IBSTARTDATETIME"_s, u"lblStartDateTime"_s, m_upper);
    m_start = label(QString(), u"txtStartDateTime"_s, m_upper);
    m_endLabel = label(u"IBENDDATETIME"_s, u"lblEndDateTime"_s, m_upper);
    m_end = label(QString(), u"txtEndDateTime"_s, m_upper);
    // Both buttons are built alike; the tuple carries the address of the member so that the loop
    // can store the button it made, and the date field its click asks for.
    for (auto [button, which, name] : {std::tuple{&m_pickStart, DateField::Start, u"cmdPickStartDate"_s},
                                       std::tuple{&m_pickEnd, DateField::End, u"cmdPickEndDate"_s}}) {
        *button = new QPushButton(QString::fromUtf8("\u2026"), m_upper);
        (*button)->setObjectName(name);
        (*button)->setToolTip(localizedString(u"SELECTDATE"_s));
        connect(*button, &QPushButton::clicked, this, [this, which] { selectDate(which); });
    }

    m_elementLabel = label(u"IBELEMENT"_s, u"lblElement"_s, m_lower);
    QPalette elementPalette = m_elementLabel->palette();
    elementPalette.setColor(QPalette::WindowText, QColor(170, 170, 170));
    m_elementLabel->setPalette(elementPalette);
    m_save = new QPushButton(localizedString(u"SAVE"_s), m_lower);
    m_save->setObjectName(u"cmdSave"_s);
    // Hidden until the script is edited. It goes again when saveScript() succeeds or showScript()
    // shows the script anew.
    m_save->hide();
    connect(m_save, &QPushButton::clicked, this, &SceneFullView::saveScript);
    m_editor = new ScriptTextEdit(m_lower);
    m_editor->setModel(&m_script.model(), int(m_shownStory.projectType()));
    connect(m_editor, &ScriptTextEdit::scriptEdited, m_save, &QWidget::show);
    // Leaving the script saves it, so the button is needed only while the cursor stays in the
    // text.
    connect(m_editor, &ScriptTextEdit::focusLeft, this, &SceneFullView::saveScript);
    // Only a screenplay gets the element combo. For other writing m_element stays null, which is
    // why themeChanged() and layoutControls() test it before use.
    if (m_script.model().writing() == ScriptModel::Writing::Screenplay) {
        m_element = new QComboBox(m_lower);
        m_element->setObjectName(u"cmbElement"_s);
        // The entries are added in the order of their codes' indexes, because the index the combo
        // reports is passed to chooseElement() unchanged.
        for (int i = 0; i < ScriptElements::kComboCount; ++i)
            m_element->addItem(QString::fromLatin1(ScriptElements::comboText(i)));
        connect(m_element, &QComboBox::activated, m_editor, &ScriptTextEdit::chooseElement);
        connect(m_editor, &ScriptTextEdit::elementShown, m_element, [this](int index) {
            // A negative index means no element to show, and the combo keeps its last one. Setting
            // the index from code does not send activated, so the choice does not travel back into
            // the editor.
            if (index >= 0)
                m_element->setCurrentIndex(index);
        });
    } else {
        m_elementLabel->hide();
    }

    m_lists = new QWidget(m_root);
    m_lists->setObjectName(u"vLists"_s);
    auto *factories = new ListFactories;
    // A card's edit button asks for the editor of what it shows.
    const auto editCard = [this](CardViewController::Target target, const QString &uuid,
                                 const QString &) {
        // A card whose target has no editor kind leaves the click without effect.
        if (const auto kind = AnnotationEditorKinds::ofCardTarget(target))
            emit editRequested(AnnotationEditorKinds::request(*kind, uuid));
    };
    factories->cards.setHandlers(editCard, {});
    // The boards tab's cards open what they show: their editor in this window,
    // a scene or a sequence in its own.
    factories->boards.setHandlers(editCard, {});
    factories->boards.setEditWanted([this](CardViewController::Target target, const QString &uuid) {
        act(AnnotationEditorKinds::ofBoardCard(m_session.project(), target, uuid));
    });
    m_factories = factories;
    // Owned by the lists' widget and kept as a plain QObject; selectTab(), showBoard() and
    // letGoOfBoard() cast it back to ListFactories, so nothing else may be stored in m_factories.
    m_factories->setParent(m_lists);
    m_board = std::make_unique<ChosenBoard>(m_session.project(), m_shownStory);
    m_handlers.addAnnotation = [this](const DividerAddRequest &request) {
        if (!m_list || !takesDrops())
            return;
        // What is typed goes into the project before the new record is made and its editor asked
        // for.
        storePendingEdits();
        // Nothing added gives no request, and then no editor is asked for.
        if (const std::optional<EditRequest> edit = ChooserHandlers::addTo(*m_list, request))
            emit editRequested(*edit);
    };
    m_handlers.addToScene = [this](int mode, const QString &uuid) { addToScene(mode, uuid); };
    m_handlers.boardChosen = [this](const Board &board) { showBoard(board); };
    m_handlers.typeAdded = [this] { reloadList(); };
    m_handlers.adviceWanted = [this](const QString &identifier) { emit adviceWanted(identifier); };
    m_tabs = new BeatSectionTabViewController(m_shownStory, m_lists);
    m_tabs->setParent(this);
    m_tabs->view()->setObjectName(u"tabStrip"_s);
    m_tabs->setBoardEntityType(kSceneStrip);
    m_tabs->zoomPercentageChanged();
    connect(m_tabs, &BeatSectionTabViewController::tabSelected, this, [this](qint64 id) {
        // The strip tells the tab's id, while selectTab() takes its position in the table of tabs,
        // hence the conversion.
        if (!m_showing)
            selectTab(positionOf(id));
    });

    // Every text control but the script, which zooms its own formats.
    for (QWidget *control : m_root->findChildren<QWidget *>()) {
        // Runs at the end of build(), when the controls exist; one created below this loop would
        // not follow the zoom. A font set in pixels reports a point size of -1 and is left out.
        if (control != m_editor && !m_editor->isAncestorOf(control)
            && control->font().pointSizeF() > 0)
            m_designedFonts.emplace_back(control, control->font().pointSizeF());
    }
    applyZoomToFonts();
}

// Multiplies the size each control was designed with, not its present one, so repeated changes do
// not add up: 12 points at 1.5 become 18, and back at 1.0 they are 12 again.
void SceneFullView::applyZoomToFonts()
{
    const qreal z = zoom();
    for (const auto &[control, designed] : m_designedFonts) {
        if (!control)
            continue;
        QFont font = control->font();
        font.setPointSizeF(designed * z);
        control->setFont(font);
    }
}

void SceneFullView::zoomPercentageChanged()
{
    // Typed text is stored first, since the steps below rebuild the list and set the script's
    // formats anew.
    storePendingEdits();
    applyZoomToFonts();
    m_editor->setZoom(zoom());
    // The list's cards are made at the zoom: the stored tab's list is made again.
    dropList();
    if (chooser())
        chooser()->zoomPercentageChanged();
    layoutControls();
    // selectTab() finds no list after dropList() and so makes one at the new zoom, then lays out
    // again with it. With no card bound there is no tab to fill.
    if (m_presenter.isBound())
        selectTab(positionOf(m_tabs->currentSectionSelected()));
}

// Does nothing while no card is bound; showCard() calls it after binding, so a theme changed in
// between is still picked up.
void SceneFullView::themeChanged()
{
    if (!m_presenter.isBound())
        return;
    constexpr int kSceneCardTheme = 9;
    // The lower pane is themed here along with the others, so its greys have to be set after this
    // loop or they would be lost.
    for (QWidget *view : {m_root, m_upper, m_lower})
        ThemeAppliers::setThemeColorsForCustomView(view, kSceneCardTheme);
    ThemeAppliers::setThemeBorderForControl(m_lists, kSceneCardTheme);
    ThemeAppliers::setThemeColorsForControlContainer(m_lists, kSceneCardTheme);
    ThemeAppliers::setThemeColorsForCustomView(m_location, kSceneCardTheme);
    // The script's pane keeps its greys whatever the theme.
    const QColor paneGrey(85, 85, 85);
    QPalette lowerPalette = m_lower->palette();
    lowerPalette.setColor(QPalette::Window, paneGrey);
    m_lower->setPalette(lowerPalette);
    QPalette labelPalette = m_elementLabel->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(170, 170, 170));
    m_elementLabel->setPalette(labelPalette);
    if (m_element) {
        QPalette comboPalette = m_element->palette();
        comboPalette.setColor(QPalette::Base, paneGrey);
        comboPalette.setColor(QPalette::Button, paneGrey);
        comboPalette.setColor(QPalette::Text, Qt::white);
        comboPalette.setColor(QPalette::ButtonText, Qt::white);
        m_element->setPalette(comboPalette);
    }
    showFields();                           // the emotional change's colour
}

void SceneFullView::bind(const QString &boardEntityUUID)
{
    // Has to come before the follower moves on: the text still in the controls belongs to the card
    // bound until now, and committed later it would land in the new one.
    storePendingEdits();
    m_follower.bind(boardEntityUUID);
    m_headingEdited = false;
    showCard();
}

// Commits what the writer has typed but not left yet. The heading goes by its own flag, the three
// text fields by whether they are being edited, and the script decides in its own save.
void SceneFullView::storePendingEdits()
{
    if (m_headingEdited)
        commitHeading();
    for (auto [field, edit] : {std::pair{Field::Description, m_description},
                               std::pair{Field::EmotionalChange, m_emotional},
                               std::pair{Field::Conflict, m_conflict}}) {
        if (edit->isEditing())
            commitField(field, edit);
    }
    saveScript();
}

bool SceneFullView::hasPendingEdits() const
{
    // Asks about the same controls storePendingEdits() stores. A field added to one has to be
    // added to the other, or its text is either lost or not announced.
    return m_headingEdited || m_description->isEditing() || m_emotional->isEditing()
           || m_conflict->isEditing() || m_script.hasPendingChanges();
}

// Gives the slot as the presenter counts it: the third square is at index 2 and gives 3. A label
// that is none of the squares gives 0.
int SceneFullView::slotOf(const CustomDropLabel *label) const
{
    const auto found = std::find(m_colors.begin(), m_colors.end(), label);
    return found == m_colors.end() ? 0 : int(found - m_colors.begin()) + 1;
}

unsigned SceneFullView::customDropLabelWantsToRegisterForDraggedTypes(CustomDropLabel *)
{
    return DragPayload::StringType;
}

// Answers 0, no drop, when the view takes none or when the presenter finds no colour code in the
// dragged string.
int SceneFullView::customDropLabelRequestsIfDroppedStringIsValid(CustomDropLabel *,
                                                                 const QString &string, bool)
{
    if (!takesDrops())
        return 0;
    return m_presenter.colorCodeOfDrag(string).isEmpty() ? 0 : 2;   // link
}

void SceneFullView::customDropLabelReceivedDroppedString(CustomDropLabel *label,
                                                         const QString &string, QPointF)
{
    // Tested again at the drop and not only during the drag, as the card or the project's state
    // may have changed in between.
    if (takesDrops() && m_presenter.dropColorCode(slotOf(label), string))
        showColors();
}

// Fills the whole view from the follower, also when nothing could be bound: the fields are then
// shown from an unbound presenter and disabled, and tab, list and divider are left alone.
void SceneFullView::showCard()
{
    const bool bound = m_presenter.isBound();
    // A read-only project shows its card but lets nothing in these controls be changed.
    const bool editable = bound && !m_session.project().fileIsReadOnly();
    for (QWidget *field : std::initializer_list<QWidget *>{m_heading, m_description, m_emotional,
                                                            m_conflict, m_location,
                                                            m_emotionalLabel, m_pickStart,
                                                            m_pickEnd})
        field->setEnabled(editable);
    m_editor->setReadOnly(!editable);
    m_page->setText(m_follower.page());
    showPrimaryImage();
    showFields();
    showLocations();
    showScript();
    if (bound) {
        // The stored tab is passed through openingTab(), which answers with the id of the tab to
        // open.
        const int id = SceneViewTabs::openingTab(m_follower.storedTab());
        m_tabs->selectSection(id);
        // The strip only marks the tab; this call puts the matching list and chooser under it.
        selectTab(positionOf(id));
        // Applied at every layout until the writer moves the divider: the
        // view's height is the window's only once the window shows.
        m_upperShare = m_follower.storedUpperShare().value_or(0.5);
    }
    layoutControls();
    // Comes after binding because themeChanged() returns early without a card. It also calls
    // showFields(), so the colours derived from the panes are taken again from the new palette.
    themeChanged();
    emit titleChanged(windowTitle());
}

void SceneFullView::showFields()
{
    // While this is set, commitField() and locationTyped() ignore the signals that filling the
    // controls may cause. The flag is a plain bool, so methods that set it must not be called
    // between here and its reset.
    m_showing = true;
    m_heading->setText(m_presenter.field(Field::Heading));
    m_description->showText(m_presenter.field(Field::Description));
    m_emotional->showText(m_presenter.field(Field::EmotionalChange));
    m_conflict->showText(m_presenter.field(Field::Conflict));
    // The heading now shows the presenter's own text, so there is nothing left to commit.
    m_headingEdited = false;
    const SceneCard *card = m_presenter.card();
    m_start->setText(m_presenter.dateText(DateField::Start));
    m_end->setText(m_presenter.dateText(DateField::End));
    QPalette palette = m_emotionalLabel->palette();
    // Type 0, also used when there is no card, takes the pane's background, 1 is green and 2 is
    // red. For another value the button keeps the colour it had.
    const qint64 type = card ? card->emotionalChangeType() : 0;
    if (type == 0)
        palette.setColor(QPalette::Button, m_upper->palette().color(QPalette::Window));
    else if (type == 1)
        palette.setColor(QPalette::Button, QColor(0, 255, 0));
    else if (type == 2)
        palette.setColor(QPalette::Button, QColor(255, 0, 0));
    m_emotionalLabel->setPalette(palette);
    m_showing = false;
    showColors();
}

void SceneFullView::showColors()
{
    const QString hint = localizedString(u"TTSCENECARDCOLORCODE"_s);
    for (int n = 0; n < 6; ++n) {
        QLabel *colorLabel = m_colors[std::size_t(n)];
        // An empty slot is white and has only the hint; a filled one replaces both below, with its
        // title set above the hint.
        QColor fill(Qt::white);
        QString tip = hint;
        if (const auto look = m_presenter.colorLook(n + 1)) {
            const ColorText::RgbaColor rgba = ColorText::colorFromColorString(look->fillColor);
            fill = QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue),
                                    float(rgba.alpha));
            tip = look->title + u"\n\n"_s + hint;
        }
        QPalette palette = colorLabel->palette();
        palette.setColor(QPalette::Window, fill);
        colorLabel->setPalette(palette);
        colorLabel->setToolTip(tip);
    }
}

void SceneFullView::showLocations()
{
    // Filling the combo sets its text from code, which also clears the line edit's modified flag.
    // locationTyped() and the locationsChanged handler rely on that flag to tell a typed name from
    // one merely shown.
    m_showing = true;
    m_location->clear();
    m_location->addItems(m_presenter.locationTitles());
    // Set after the entries are added, because a combo that was empty chooses its first entry by
    // itself. A scene without a location has a negative index and must not seem to have the first
    // one.
    m_location->setCurrentIndex(m_presenter.locationIndex());
    if (m_presenter.locationIndex() < 0)
        m_location->setEditText(QString());
    m_showing = false;
}

void SceneFullView::showScript()
{
    m_editor->setZoom(zoom());
    m_editor->showModel();
    // Hidden last, so that an edit signal sent while the model is being shown cannot leave the
    // button on view.
    m_save->hide();
}

void SceneFullView::commitHeading()
{
    if (!m_headingEdited || !m_presenter.isBound())
        return;
    // Cleared before the commit: Return and the loss of focus after it both end the editing, and
    // the second call then finds nothing to do.
    m_headingEdited = false;
    m_presenter.commit(Field::Heading, m_heading->text());
    // Shows the heading as the presenter now holds it, which need not be the text as typed.
    showFields();
}

// Takes no account of whether the text has changed; that is left to the presenter. The guard
// matters because an editingFinished may arrive while showFields() is filling the fields.
void SceneFullView::commitField(Field field, FieldTextEdit *edit)
{
    if (m_showing || !m_presenter.isBound())
        return;
    m_presenter.commit(field, edit->toPlainText());
    showFields();
}

void SceneFullView::saveScript()
{
    // The button stays when save() answers false, and with it the writer's way to try again.
    if (m_script.save())
        m_save->hide();
}

void SceneFullView::showPrimaryImage()
{
    QImage image;
    if (const std::optional<QByteArray> &bytes = m_follower.picture())
        image = decodedPicture(*bytes);
    // Both a scene without a picture and one whose bytes cannot be decoded end here, with the
    // application's scene image.
    if (image.isNull())
        image = ImageHelpers::applicationImage(u"tbScene"_s);
    m_picture->setImage(image);
}

// The condition for whatever changes the scene from outside its fields: drops, additions from the
// list's dividers and the clearing of a colour code. A card must be bound and the project
// writable.
bool SceneFullView::takesDrops() const
{
    return m_presenter.isBound() && !m_session.project().fileIsReadOnly();
}

void SceneFullView::customViewReceivedDroppedTextString(CustomView *, const QString &text, QPointF)
{
    if (!takesDrops())
        return;
    // The tab is turned before the record is made, so that the reload below refills the list in
    // which the new record shows.
    showTabForDrop(0);
    if (m_presenter.dropText(text))
        reloadList();
}

void SceneFullView::customViewReceivedDroppedFile(CustomView *, const QString &path, QPointF)
{
    dropFile(path, false);
}

void SceneFullView::customViewReceivedDroppedTIFF(CustomView *, const QImage &image, QPointF)
{
    dropImage(image, false);
}

std::optional<unsigned> SceneFullView::customImageViewWantsToRegisterForDraggedTypes(
    CustomImageView *)
{
    return kDropTypes;
}

std::optional<int> SceneFullView::customImageViewRequestsIfDroppedStringIsValid(
    CustomImageView *, const QString &string, bool)
{
    // Only the picture takes an image link; text, files and images are judged by the same rules as
    // a drop on the view itself.
    return takesDrops() && m_presenter.acceptsImageLink(string) ? DropDecision::Copy
                                                                : DropDecision::None;
}

std::optional<int> SceneFullView::customImageViewRequestsIfDroppedTextStringIsValid(
    CustomImageView *, const QString &text, bool entering)
{
    return customViewRequestsIfDroppedTextStringIsValid(nullptr, text, entering);
}

std::optional<int> SceneFullView::customImageViewRequestsIfDroppedFileIsValid(
    CustomImageView *, const QString &path, bool entering)
{
    return customViewRequestsIfDroppedFileIsValid(nullptr, path, entering);
}

std::optional<int> SceneFullView::customImageViewRequestsIfTIFFIsValidWithDraggingEntered(
    CustomImageView *, bool entering)
{
    return customViewRequestsIfTIFFIsValidWithDraggingEntered(nullptr, entering);
}

void SceneFullView::customImageViewReceivedDroppedString(CustomImageView *, const QString &string,
                                                         QPointF)
{
    // Turns to no tab, unlike the other drops; the list on show is reloaded in case the link
    // appears in it.
    if (takesDrops() && m_presenter.dropImageLink(string))
        reloadList();
}

void SceneFullView::customImageViewReceivedDroppedTextString(CustomImageView *,
                                                             const QString &text, QPointF point)
{
    // The handler is called without a view, so it must go on working without using that argument.
    customViewReceivedDroppedTextString(nullptr, text, point);
}

void SceneFullView::customImageViewReceivedDroppedFile(CustomImageView *, const QString &path,
                                                       QPointF)
{
    dropFile(path, true);
}

void SceneFullView::customImageViewReceivedDroppedTIFF(CustomImageView *, const QImage &image,
                                                       QPointF)
{
    dropImage(image, true);
}

// Shared by the view and its picture; onPicture tells the presenter which of them was hit. The
// picture itself is not redrawn here but when the follower sends pictureChanged.
void SceneFullView::dropFile(const QString &path, bool onPicture)
{
    if (!takesDrops())
        return;
    showTabForDrop(1);
    if (m_presenter.dropFile(path, onPicture))
        reloadList();
}

void SceneFullView::dropImage(const QImage &image, bool onPicture)
{
    if (!takesDrops())
        return;
    const QByteArray data = ImageHelpers::tiffRepresentation(image);
    // Tested before the tab is turned, so an image that cannot be encoded leaves the view as it
    // was.
    if (data.isEmpty())
        return;
    showTabForDrop(1);
    if (m_presenter.dropImageData(data, onPicture))
        reloadList();
}

void SceneFullView::showTabForDrop(int tabId)
{
    storePendingEdits();
    turnToTab(tabId);
}

// Takes a tab's id, not its position. An unknown id has a negative position and is ignored. A tab
// already open is not loaded again, so a caller that has added a record reloads the list itself.
void SceneFullView::turnToTab(int tabID)
{
    const int position = positionOf(tabID);
    if (position < 0 || !m_presenter.isBound() || m_tabs->currentSectionSelected() == tabID)
        return;
    m_tabs->selectSection(tabID);
    selectTab(position);
}

void SceneFullView::reloadList()
{
    // There is no list before the first card is bound, nor after dropList().
    if (m_list)
        m_list->model()->reload();
}

void SceneFullView::activate(const CardListActivation &activation)
{
    act(AnnotationEditorKinds::ofActivation(activation));
}

// An action holds an editor to open, or else a record to open in its own window; with neither,
// nothing happens and nothing is stored. Typed text is stored first, so that what opens finds it
// in the project.
void SceneFullView::act(const AnnotationEditorKinds::ListAction &action)
{
    if (action.edit) {
        storePendingEdits();
        emit editRequested(*action.edit);
    } else if (action.open) {
        storePendingEdits();
        emit openRequested(*action.open, action.uuid);
    }
}

void SceneFullView::selectDate(DateField which)
{
    // One picker at a time: a second click while m_picker is set is ignored.
    if (!m_presenter.isBound() || m_picker)
        return;
    storePendingEdits();
    auto *picker = new DatePickerDialog(m_root);
    picker->setWindowModality(Qt::WindowModal);
    picker->setPalette(m_root->palette());
    picker->datePicker()->setDateTime(m_presenter.pickerDate(which));
    m_picker = picker;
    // Remembered because the picker does not block: open() returns at once, and by the time of the
    // answer another card may be bound.
    m_pickerCardUUID = m_presenter.sceneCardUUID();
    connect(picker, &QDialog::finished, this, [this, picker, which](int answer) {
        // Read before the dialog is given up, and m_picker is cleared before the answer is
        // handled, so that a new picker can be opened from then on.
        const QDateTime picked = picker->datePicker()->dateTime();
        picker->deleteLater();
        m_picker = nullptr;
        dateAnswered(which, answer, picked);
    });
    picker->open();
}

void SceneFullView::dateAnswered(DateField which, int answer, const QDateTime &picked)
{
    // Another scene may have been bound from elsewhere while the picker was open.
    if (m_pickerCardUUID != m_presenter.sceneCardUUID())
        return;
    if (answer == DatePickerDialog::Save) {
        // Asked before the date is stored, while the card still has its earlier dates. The date is
        // stored even when there is an alert: the message informs and does not refuse.
        const QString alertKey = m_presenter.dateOrderAlertKey(which, picked);
        m_presenter.storeDate(which, picked);
        // Points at the other date, the one the picked date is out of order with: a start date
        // picked wrongly marks the end field.
        if (!alertKey.isEmpty())
            showDateAlert(which == DateField::Start ? m_end : m_start, alertKey);
    } else if (answer == DatePickerDialog::Clear) {
        // An invalid date stands for none. An answer that is neither Save nor Clear stores
        // nothing.
        m_presenter.storeDate(which, QDateTime());
    }
    showFields();
}

void SceneFullView::showDateAlert(QWidget *anchor, const QString &messageKey)
{
    // An alert still open is closed first, so at most one is shown from here.
    dismissDateAlert();
    auto *alert = new AlertViewController(u"messageOnly"_s, localizedString(u"SELECTDATE"_s),
                                          localizedString(messageKey), localizedString(u"OK"_s),
                                          QString(), QString(), 1, 0, m_root);
    m_alert.show(anchor, alert);
}

void SceneFullView::dismissDateAlert()
{
    m_alert.dismiss();
}

void SceneFullView::locationTyped()
{
    // The question takes the focus from the combo, which ends the editing once more; without the
    // test for an open alert the same name would be asked about twice.
    if (m_showing || !m_presenter.isBound() || m_alert.current())
        return;
    // Only a name the writer typed is taken: the combo left untouched names
    // no new location, even when the one it showed was renamed meanwhile.
    if (!m_location->lineEdit()->isModified())
        return;
    // For example, " old mill " is trimmed to "old mill" and looked up. When it is not listed, the
    // question names it "OLD MILL", and that is the title added.
    const QString typed = m_location->currentText().trimmed();
    if (typed.isEmpty()) {
        showLocations();            // nothing named: the card's own shows again
        return;
    }
    if (const int index = m_presenter.indexOfLocationTitle(typed); index >= 0) {
        // A listed name is the choice of that location.
        if (index != m_presenter.locationIndex())
            m_presenter.chooseLocation(index);
        showLocations();
        return;
    }
    const QString title = typed.toUpper();
    auto *alert = new AlertViewController(
        u"addLocation"_s, localizedString(u"LOCATION"_s),
        title + u' ' + localizedString(u"WANTTOADDLOCATION"_s), localizedString(u"YES"_s),
        localizedString(u"NO"_s), QString(), 1, 0, m_root);
    alert->setInfo(title);
    // The name must not change while it is being asked about. locationAnswered() enables the field
    // again whatever the answer.
    m_location->lineEdit()->setEnabled(false);
    m_alert.show(m_location, alert, this,
                 [this, title](int button) { locationAnswered(title, button); });
}

void SceneFullView::locationAnswered(const QString &title, int button)
{
    m_location->lineEdit()->setEnabled(true);
    // Button 1 is YES; another answer adds nothing.
    if (button == 1)
        m_presenter.addLocation(title);
    // Added, the new location shows chosen; refused, the card's own shows again.
    showLocations();
}

// Puts the list and chooser of a tab in place for the bound card. It takes the position in the
// table of tabs, and one out of range, such as -1 for an unknown id, is ignored. Called again for
// the same tab, it loads the list afresh.
void SceneFullView::selectTab(int position)
{
    if (position < 0 || position >= SceneViewTabs::kCount || !m_presenter.isBound())
        return;
    const SceneViewTabs::Tab &tab = SceneViewTabs::kTabs[position];
    m_follower.storeTab(tab.id);
    // The boards tab's list is made of the chosen board's cards.
    const bool boards = tab.chooserMode == AddEntityChooser::SceneCardBoards;
    // A list gets its row factory when it is constructed, so going to or from the boards tab needs
    // a new one. Between other tabs the same list is reused.
    if (m_list && m_listShowsBoards != boards)
        dropList();
    if (!m_list) {
        auto *factories = static_cast<ListFactories *>(m_factories);
        m_list = new CardListView(boards ? static_cast<CardRowFactory &>(factories->boards)
                                         : factories->cards,
                                  m_lists);
        m_listShowsBoards = boards;
        m_list->setObjectName(u"fullViewList"_s);
        m_list->setModel(new CardListModel(m_session, m_shownStory, m_list));
        connect(m_list, &CardListView::activated, this, &SceneFullView::activate);
        connect(m_list, &CardListView::addRequested, this, [this](const DividerAddRequest &request) {
            // These handlers run later than the list was made, so list, host and the right to
            // change the scene are tested at the time of the click.
            if (!m_list || !m_host || !takesDrops())
                return;
            storePendingEdits();
            ChooserHandlers::addFromDivider(
                *m_list, request, *m_host, this,
                [this](const EditRequest &edit) { emit editRequested(edit); });
        });
        m_list->show();
    }
    CardListModel *model = m_list->model();
    // The rows are cleared before the board and the entity change, so that none is left drawn from
    // a board already let go. The display type is set last, when the model knows which scene to
    // load.
    model->setDisplayType(DisplayTypes::kCleared);
    letGoOfBoard();
    model->setEntity(kSceneEntityType, m_presenter.sceneCardUUID());
    model->setDisplayType(tab.displayType);
    // The note types' chooser stays while another card is bound: the types
    // are those of every scene. The first board is told as the chooser is
    // set up: the list is placed first.
    m_handlers.show(m_session, m_shownStory, m_lists, tab.chooserMode, kSceneEntityType,
                    m_presenter.sceneCardUUID(), [this] { layoutControls(); });
    // Laid out once more because the chooser may now differ in height from the last tab's, which
    // moves the top of the list.
    layoutControls();
}

CardListView *SceneFullView::list() const
{
    return m_list;
}

void SceneFullView::dropList()
{
    if (!m_list)
        return;
    // Cleared before it goes, so that the list's place is kept.
    m_list->model()->setDisplayType(DisplayTypes::kCleared);
    letGoOfBoard();
    m_list->hide();
    // Deleted later and not at once, as this can be reached from a signal of the list itself. It
    // is hidden and the pointer cleared now, so the rest of the view already counts it as gone.
    m_list->deleteLater();
    m_list = nullptr;
}

void SceneFullView::showBoard(const Board &board)
{
    // Only the boards tab's list is drawn by the factory that knows boards; a choice that arrives
    // for another list is dropped.
    if (!m_list || !m_listShowsBoards)
        return;
    CardListModel *model = m_list->model();
    // The rows let go of the board loaded before it is read again.
    model->setDisplayType(DisplayTypes::kCleared);
    letGoOfBoard();
    const CurrentBoards *window = m_windowBoards ? m_windowBoards() : nullptr;
    // When the board cannot be loaded the method ends with the list already cleared, so no rows of
    // the former board remain.
    Board *loaded = m_board->load(board, window).get();
    if (!loaded)
        return;                             // its cards could not be read
    auto *factories = static_cast<ListFactories *>(m_factories);
    // Factory and model are both given the same board before the display type is set, since that
    // is what makes the rows.
    factories->boards.setBoard(loaded);
    model->setBoard(loaded, m_shownStory.storyFileType() != 1);
    // The list of a scene's board is about the card's placement on it.
    model->setEntity(kSceneEntityType, m_presenter.boardEntityUUID());
    model->setDisplayType(kSceneBoardList);
}

// Undoes showBoard() in the opposite order: model and factory drop their pointers before m_board
// releases the board, so neither is left pointing at one that may be gone. Harmless when no board
// is shown.
void SceneFullView::letGoOfBoard()
{
    if (m_list)
        m_list->model()->setBoard(nullptr, false);
    static_cast<ListFactories *>(m_factories)->boards.setBoard(nullptr);
    m_board->letGo(m_windowBoards ? m_windowBoards() : nullptr);
}

void SceneFullView::addToScene(int mode, const QString &uuid)
{
    if (!m_presenter.isBound() || m_session.project().fileIsReadOnly())
        return;
    // Stored before room is made for the editor, so the typed text is kept even if an open editor
    // stops the addition.
    storePendingEdits();
    if (!EditPopovers::makeRoom(m_root))
        return;                             // an open editor waits for an answer
    const QString link =
        SceneLinkLists::addLink(m_session, mode, m_presenter.sceneCardUUID(), uuid);
    // An empty UUID means that no link was made, so there is nothing to reload or to edit.
    if (link.isEmpty())
        return;
    reloadList();
    // The new link's editor opens, as a new link's.
    if (const auto kind = AnnotationEditorKinds::ofSceneLinkList(mode))
        emit editRequested(AnnotationEditorKinds::request(*kind, link, true));
}

// Shows where a search found its text. Four search fields are this view's own controls, where the
// text is selected; another one is looked up among the tabs, which only turns to that tab. False
// means the hit could not be shown here.
bool SceneFullView::selectText(const QString &text, const SearchResultObject &hit)
{
    if (boundUUID().isEmpty())
        return false;
    switch (hit.searchField) {
    case 54: return SearchTextFields::select(m_heading, text);
    case 55: return SearchTextFields::select(m_description, text);
    case 57: return SearchTextFields::select(m_emotional, text);
    case 58: return SearchTextFields::select(m_conflict, text);
    default: break;
    }
    const int tabID = SceneViewTabs::tabOfSearchField(hit.searchField);
    if (tabID < 0)
        return false;
    turnToTab(tabID);
    return true;
}

// Places everything from the outside in: the root's children, then the splitter's panes, then the
// controls inside the panes. The order matters because the upper pane's layout reads the size the
// splitter has just given it.
void SceneFullView::layoutControls()
{
    // Setting the frames below resizes the root's panes, whose resized() calls this method again;
    // the flag ends those calls at once.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const qreal z = zoom();
    const qreal width = m_root->width();
    const qreal height = m_root->height();
    // A margin of 11 on both sides: a root 400 wide leaves 378. The beat's label lies the same way
    // at the bottom, at 576 for a height of 600.
    const QRectF act(11, 4, std::max<qreal>(0, width - 22), 20);
    const QRectF beat(11, height - 24, std::max<qreal>(0, width - 22), 20);
    BaseView::setFrame(m_act, act);
    BaseView::setFrame(m_beat, beat);

    SceneViewLayout::ViewInput in;
    in.view = QSizeF(width, height);
    in.zoom = z;
    in.act = act;
    in.beat = beat;
    in.image = QRectF(QPointF(), m_picture->size());
    in.splitterX = 30;
    const QList<int> sizes = m_splitter->sizes();
    // The stored share of the view's height, until the writer moves the divider.
    const bool share = m_upperShare && height > 0;
    // A stored share of 0.5 in a view 800 high asks for 400. Without a share the upper pane's
    // present height is taken, so a resize keeps what the writer has set.
    in.upperPaneHeight = share ? *m_upperShare * height : sizes.isEmpty() ? 0 : sizes[0];
    in.handleWidth = m_splitter->handleWidth();
    const QSizeF elementSize = m_elementLabel->sizeHint();
    in.elementLabel = QRectF(QPointF(8, 8), elementSize);
    // Leaves room for the element combo between label and button, whether or not there is one:
    // with a label 60 wide the button starts at 8 + 60 + 5 + 166 + 12 = 251.
    in.save = QRectF(QPointF(8 + elementSize.width() + 5 + 166 + 12, 8), m_save->sizeHint());
    in.hasElementCombo = m_element != nullptr;
    const SceneViewLayout::ViewFrames frames = SceneViewLayout::layoutView(in);

    for (int n = 0; n < 6; ++n)
        BaseView::setFrame(m_colors[std::size_t(n)], frames.colors[std::size_t(n)]);
    BaseView::setFrame(m_lists, frames.lists);
    BaseView::setFrame(m_splitter, frames.splitter);
    // The splitter is only touched when the layout asks for another height or a stored share
    // applies; otherwise its sizes remain the writer's.
    if (frames.upperPaneHeight || share) {
        // Rounded up to whole pixels. With a splitter 600 high, an upper pane of 300 and a handle
        // of 5, the lower pane gets 295, and never less than 0.
        const int upper = int(std::ceil(frames.upperPaneHeight.value_or(in.upperPaneHeight)));
        // The sizes are the panes' own: the divider's width is not theirs to share.
        m_splitter->setSizes({upper, std::max(0, int(frames.splitter.height()) - upper
                                                     - m_splitter->handleWidth())});
    }
    BaseView::setFrame(m_tabs->view(), QRectF(0, 0, frames.lists.width(), m_tabs->view()->height()));
    m_tabs->zoomPercentageChanged();
    // The chooser lies under the strip at its zoomed height, the list under both.
    qreal listTop = m_tabs->view()->height();
    if (AddEntityNoteViewController *bar = chooser()) {
        const qreal barHeight = BaseView::frame(bar->view()).height();
        BaseView::setFrame(bar->view(),
                           QRectF(1, listTop, std::max<qreal>(0, frames.lists.width() - 2),
                                  barHeight));
        listTop += barHeight;
    }
    if (m_list)
        BaseView::setFrame(m_list, QRectF(0, listTop, frames.lists.width(),
                                          std::max<qreal>(0, frames.lists.height() - listTop)));

    SceneViewLayout::PaneInput pane;
    // Read only now, after setSizes(), or the fields would be laid out for the pane's former size.
    pane.pane = m_upper->size();
    pane.image = QRectF(QPointF(), m_picture->size());
    pane.headingLabel = m_headingLabel->sizeHint();
    pane.pageLabel = m_pageLabel->sizeHint();
    pane.page = m_page->sizeHint();
    pane.locationLabel = m_locationLabel->sizeHint();
    pane.descriptionLabel = m_descriptionLabel->sizeHint();
    pane.emotionalLabel = m_emotionalLabel->sizeHint();
    pane.conflictLabel = m_conflictLabel->sizeHint();
    pane.startLabel = m_startLabel->sizeHint();
    pane.endLabel = m_endLabel->sizeHint();
    pane.fieldHeight = m_heading->sizeHint().height();
    pane.dateFieldHeight = pane.fieldHeight;
    // The date buttons are square, as high as a line of text.
    pane.picker = QSizeF(pane.fieldHeight, pane.fieldHeight);
    pane.adviceButton = m_adviceConflict->size();
    const SceneViewLayout::PaneFrames upper = SceneViewLayout::layoutUpperPane(pane);
    BaseView::setFrame(m_picture, QRectF(QPointF(11, 8), m_picture->size()));
    BaseView::setFrame(m_headingLabel, upper.headingLabel);
    BaseView::setFrame(m_heading, upper.heading);
    BaseView::setFrame(m_pageLabel, upper.pageLabel);
    BaseView::setFrame(m_page, upper.page);
    BaseView::setFrame(m_locationLabel, upper.locationLabel);
    BaseView::setFrame(m_location, upper.location);
    BaseView::setFrame(m_descriptionLabel, upper.descriptionLabel);
    BaseView::setFrame(m_description, upper.description);
    BaseView::setFrame(m_adviceEmotional, upper.emotionalAdvice);
    BaseView::setFrame(m_emotionalLabel, upper.emotionalLabel);
    BaseView::setFrame(m_emotional, upper.emotional);
    BaseView::setFrame(m_adviceConflict, upper.conflictAdvice);
    BaseView::setFrame(m_conflictLabel, upper.conflictLabel);
    BaseView::setFrame(m_conflict, upper.conflict);
    BaseView::setFrame(m_startLabel, upper.startLabel);
    BaseView::setFrame(m_start, upper.start);
    BaseView::setFrame(m_endLabel, upper.endLabel);
    BaseView::setFrame(m_end, upper.end);
    BaseView::setFrame(m_pickStart, upper.startPicker);
    BaseView::setFrame(m_pickEnd, upper.endPicker);

    BaseView::setFrame(m_elementLabel, in.elementLabel);
    if (m_element)
        BaseView::setFrame(m_element, frames.elementCombo);
    BaseView::setFrame(m_save, frames.save);
    BaseView::setFrame(m_editor, frames.script);
    m_layingOut = false;
}

// Called before the view goes, while session and follower can still be written to. Typed text and
// the divider's place are stored first; only then are the connections cut, so that late signals
// find no half-dismantled view, and the list goes last.
void SceneFullView::cleanHouse()
{
    dismissDateAlert();
    if (m_picker) {
        // A picker still open when the view goes stores nothing.
        disconnect(m_picker, nullptr, this, nullptr);
        m_picker->deleteLater();
    }
    storePendingEdits();
    const QList<int> sizes = m_splitter->sizes();
    // Stored as a share of the view's height and not in pixels, so that it fits a window of
    // another size: 240 of 600 is kept as 0.4. A view that was never given a height has nothing to
    // store.
    if (m_presenter.isBound() && !sizes.isEmpty() && m_root->height() > 0)
        m_follower.storeUpperShare(double(sizes[0]) / m_root->height());
    disconnect(&m_session, nullptr, this, nullptr);
    disconnect(&m_follower, nullptr, this, nullptr);
    NotificationCenter::shared().removeObserver(this);
    m_handlers.drop();
    dropList();
}
