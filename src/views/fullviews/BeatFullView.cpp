/*
 * Shows one beat in a full view: its description, the current logline, its section's reminders and
 * the list of its notes with a chooser for adding more. bind() picks the beat in the presenter,
 * and the show functions copy the presenter's values into the fields. In the other direction a
 * field that finishes editing calls its commit function, which hands the text to the presenter and
 * puts the stored text back where the outcome calls for it. Changes to the stored rows come back
 * through the presenter's signals. Double-clicked and added notes open in the view's popovers, and
 * cleanHouse() ends its work.
 */
#include "views/fullviews/BeatFullView.h"

#include "core/EntityType.h"
#include "controls/AdviceButton.h"
#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/SearchResultObject.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListActivation.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/fullviews/BeatFullViewLayout.h"
#include "views/cardlists/CardListView.h"
#include "views/common/SearchTextFields.h"
#include "views/common/SectionHost.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/editors/EditorFactory.h"
#include "views/fullviews/AnnotationEditorKinds.h"
#include "views/fullviews/FieldTextEdit.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QPointer>

namespace {

// One pointer for all beat views, not owned here and null until setMasterData() is called. A view
// passes it to its presenter while being constructed, so it has to be set before the first view is
// made.
MasterData *g_masterData = nullptr;
constexpr int kBeatEntityType = int(entityCode(EntityType::Beat));

QString text(const char *key)
{
    return localizedString(QLatin1String(key));
}

QLabel *label(const char *key, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text(key), parent);
    label->setObjectName(name);
    return label;
}

} // namespace

void BeatFullView::setMasterData(MasterData *masterData)
{
    g_masterData = masterData;
}

BeatFullView::BeatFullView(SectionHost &host, ProjectSession &session, Story &shownStory,
                           QWidget *parent)
    : m_host(host), m_session(session), m_shownStory(shownStory),
      m_presenter(session, shownStory, g_masterData), m_popovers(host, QString())
{
    // The notes list's model follows what the editors and the chooser store,
    // as every card list does.
    m_popovers.setFactory(makeEditorFactory(host));
    // Creates the fields that the connected functions and showLogline() below write to, so it has
    // to run before them.
    build(parent);
    setParent(m_root);                      // last, so the list goes before its factories
    // The beat's description, its section's title and reminders and the
    // current logline follow their rows, as the follower tells: the view's
    // own stored edit comes back as the text its field holds, which stays as
    // it is.
    connect(&m_presenter, &BeatFullViewPresenter::descriptionChanged, this,
            [this] { m_beat->showText(m_presenter.description()); });
    connect(&m_presenter, &BeatFullViewPresenter::sectionChanged, this, &BeatFullView::showSection);
    connect(&m_presenter, &BeatFullViewPresenter::loglineChanged, this, &BeatFullView::showLogline);
    m_connected = true;
    // The logline does not depend on the beat, and bind() does not fill it, so it is shown once
    // here and then on each change.
    showLogline();
}

BeatFullView::~BeatFullView() = default;

void BeatFullView::build(QWidget *parent)
{
    m_root = new QWidget(parent);
    m_root->setObjectName(QStringLiteral("fullViewBeat"));
    // The root is a plain widget, so its resize events are caught by this object's event filter,
    // which lays out the controls.
    m_root->installEventFilter(this);
    m_title = new QLabel(m_root);
    m_title->setObjectName(QStringLiteral("lblBeatTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    // Made without an identifier; showSection() gives it one for the section shown.
    m_adviceBeat = AdviceButton::make(
        m_root, QStringLiteral("cmdAdviceBeat"), QString(),
        [this](const QString &identifier) { m_host.infoButtonForIdentifier(identifier); });
    m_beatLabel = label("BEATDESCRIPTION", QStringLiteral("lblBeat"), m_root);
    m_beat = new FieldTextEdit(m_root);
    m_beat->setObjectName(QStringLiteral("txtBeat"));
    m_loglineLabel = label("CURRENTLOGLINE", QStringLiteral("lblCurrentLogline"), m_root);
    m_logline = new FieldTextEdit(m_root);
    m_logline->setObjectName(QStringLiteral("txtCurrentLogline"));
    m_remindersLabel = label("BEATREMINDERS", QStringLiteral("lblReminders"), m_root);
    m_reminders = new FieldTextEdit(m_root);
    m_reminders->setObjectName(QStringLiteral("txtReminders"));
    m_notesLabel = label("BEATNOTES", QStringLiteral("lblNotes"), m_root);
    // Tab goes from the description to the logline and the reminders.
    for (FieldTextEdit *field : {m_beat, m_logline, m_reminders})
        field->setTabChangesFocus(true);
    QWidget::setTabOrder(m_beat, m_logline);
    QWidget::setTabOrder(m_logline, m_reminders);
    connect(m_beat, &FieldTextEdit::editingFinished, this, &BeatFullView::commitDescription);
    connect(m_logline, &FieldTextEdit::editingFinished, this, &BeatFullView::commitLogline);
    connect(m_reminders, &FieldTextEdit::editingFinished, this, &BeatFullView::commitReminders);

    m_notes = new CardListView(m_cards, m_root);
    m_notes->setObjectName(QStringLiteral("vLists"));
    m_notes->setModel(new CardListModel(m_session, m_shownStory, m_notes));
    connect(m_notes, &CardListView::activated, this, [this](const CardListActivation &activation) {
        // Only an EntityNote row asking for its editor is answered; other activations of the list
        // are ignored.
        if (activation.action == CardListActivation::Action::EditAnnotation
            && activation.recordClass == QLatin1String("EntityNote"))
            m_popovers.open(
                AnnotationEditorKinds::request(EditRequest::Kind::EntityNote, activation.uuid));
    });

    // The chooser offers the note types of beats.
    m_handlers.addAnnotation = [this](const DividerAddRequest &request) {
        // A field still being edited is finished first, before the list changes and a popup opens
        // over it.
        endEditing();
        // The request is present when the added note is to be edited at once; otherwise there is
        // no popup to open.
        if (const std::optional<EditRequest> edit = ChooserHandlers::addTo(*m_notes, request))
            m_popovers.open(*edit);
    };
    connect(m_notes, &CardListView::addRequested, this, [this](const DividerAddRequest &request) {
        endEditing();
        ChooserHandlers::addFromDivider(*m_notes, request, m_host, this,
                                        [this](const EditRequest &edit) { m_popovers.open(edit); });
    });
    // The chooser is given the address of m_handlers, so addAnnotation is filled in above before
    // the chooser is made.
    m_chooser = new AddEntityNoteViewController(m_session, m_shownStory, m_root, &m_handlers);
    connect(m_chooser, &AddEntityNoteViewController::infoRequested, this,
            [this](const QString &identifier) { m_host.infoButtonForIdentifier(identifier); });
    m_chooser->setSelectingObjectType(AddEntityChooser::EntityNoteTypes);
    m_chooser->setEntityType(kBeatEntityType);
}

bool BeatFullView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_root && event->type() == QEvent::Resize)
        layoutControls();
    // The resize is watched, not consumed: the base class's answer lets the root handle the event
    // as well.
    return QObject::eventFilter(watched, event);
}

void BeatFullView::layoutControls()
{
    // The layout is computed apart from the widgets, from the root's size and the size hints of
    // the title and the labels, and then applied frame by frame.
    BeatFullViewLayout::Inputs in;
    in.view = m_root->size();
    in.titleHeight = m_title->sizeHint().height();
    in.beatLabel = m_beatLabel->sizeHint();
    in.loglineLabel = m_loglineLabel->sizeHint();
    in.remindersLabel = m_remindersLabel->sizeHint();
    in.notesLabel = m_notesLabel->sizeHint();
    const BeatFullViewLayout::Frames f = BeatFullViewLayout::frames(in);
    BaseView::setFrame(m_title, f.title);
    // The advice button at x 12, centred on the title.
    const QSizeF advice = m_adviceBeat->size();
    // With the title's centre at y 20 and a button 16 high, the button's top comes to 20 - 8 = 12.
    BaseView::setFrame(m_adviceBeat,
                       QRectF(QPointF(12, f.title.center().y() - advice.height() / 2), advice));
    BaseView::setFrame(m_beatLabel, f.beatLabel);
    BaseView::setFrame(m_beat, f.beat);
    BaseView::setFrame(m_loglineLabel, f.loglineLabel);
    BaseView::setFrame(m_logline, f.logline);
    BaseView::setFrame(m_remindersLabel, f.remindersLabel);
    BaseView::setFrame(m_reminders, f.reminders);
    BaseView::setFrame(m_notesLabel, f.notesLabel);
    // The chooser keeps its zoomed height at the top of the notes' place.
    const qreal barHeight = BaseView::frame(m_chooser->view()).height();
    // Inset by one point on each side: a notes place at x 400, 300 wide, gives a chooser at 401,
    // 298 wide. In a very narrow window the width stops at 0 and does not turn negative.
    BaseView::setFrame(m_chooser->view(), QRectF(f.notes.x() + 1, f.notes.y(),
                                                 std::max<qreal>(0, f.notes.width() - 2),
                                                 barHeight));
    // Only the top edge moves, so the list gives up the chooser's height: a place at y 50, 400
    // high, with a bar of 30 leaves a list at y 80, 370 high.
    BaseView::setFrame(m_notes, f.notes.adjusted(0, barHeight, 0, 0));
}

void BeatFullView::bind(const QString &uuid)
{
    // Has to come before the presenter changes beats, because a field that finishes afterwards
    // would commit the old beat's text to the new one.
    endEditing();
    m_presenter.bind(uuid);
    showRecord();
}

void BeatFullView::showRecord()
{
    showSection();
    m_beat->showText(m_presenter.description());
    enableFields();
    CardListModel *notes = m_notes->model();
    // The entity is set before the display type, so that the type chosen next applies to the beat
    // now bound. With no beat bound the list is cleared.
    notes->setEntity(kBeatEntityType, m_presenter.boundUUID());
    notes->setDisplayType(m_presenter.isBound() ? 9 : DisplayTypes::kCleared);
}

void BeatFullView::showSection()
{
    m_title->setText(m_presenter.titleText());
    // A beat without a section counts as order 0, for the placeholder as for the advice.
    const qint64 order = m_presenter.section() ? m_presenter.section()->sortOrder() : 0;
    // Set every time, so that a beat past the fifteenth shows none.
    const QString placeholder = BeatFullViewPresenter::placeholderKey(order);
    m_beat->setPlaceholderText(placeholder.isEmpty() ? QString() : localizedString(placeholder));
    // The advice of the section's place in the beat sheet; none without a section.
    AdviceButton::setIdentifier(m_adviceBeat, BeatFullViewPresenter::adviceIdentifier(order));
    m_adviceBeat->setVisible(m_presenter.hasSection());
    m_reminders->showText(m_presenter.reminders());
}

void BeatFullView::showLogline()
{
    m_logline->showText(m_presenter.logline());
    enableFields();
}

void BeatFullView::enableFields()
{
    // Each field depends on the record it writes to: the description and the chooser on the beat,
    // the reminders on its section, the logline on a current logline. A read-only project disables
    // them all.
    const bool editable = !m_session.project().fileIsReadOnly();
    m_beat->setEnabled(editable && m_presenter.isBound());
    m_reminders->setEnabled(editable && m_presenter.hasSection());
    m_logline->setEnabled(editable && m_presenter.hasLogline());
    m_chooser->view()->setEnabled(editable && m_presenter.isBound());
}

void BeatFullView::endEditing()
{
    for (FieldTextEdit *field : {m_beat, m_logline, m_reminders}) {
        // Fields not being edited are left out, so that this can be called at any time, as bind()
        // and the add handlers do.
        if (field->isEditing())
            field->endEditing();
    }
}

void BeatFullView::commitDescription()
{
    // Only a failure brings the stored description back; after any other outcome the field keeps
    // what was typed.
    if (m_presenter.commitDescription(m_beat->toPlainText()) == EditOutcome::Failed)
        m_beat->showText(m_presenter.description());
}

void BeatFullView::commitLogline()
{
    // Stricter than the description: unless the logline changed, the field goes back to the stored
    // text.
    if (m_presenter.commitLogline(m_logline->toPlainText()) != EditOutcome::Changed)
        m_logline->showText(m_presenter.logline());
}

void BeatFullView::commitReminders()
{
    const EditOutcome outcome = m_presenter.commitReminders(m_reminders->toPlainText());
    // A failed or refused edit shows the stored reminders again and asks nothing. An edit that
    // changed nothing also ends before the question, but leaves the field alone.
    if (outcome == EditOutcome::Failed || outcome == EditOutcome::Refused) {
        m_reminders->showText(m_presenter.reminders());
        return;
    }
    if (outcome != EditOutcome::Changed)
        return;
    // The answer may come after the view has been deleted, which the QPointer shows as null.
    QPointer<BeatFullView> self(this);
    // Copied now, because by the time of the answer the view may show another beat, whose
    // reminders must not be copied in place of these.
    const QString section = m_presenter.section()->uuid();
    m_host.askNoOrYes(text("UPDATEMASTERPREFERENCES"), text("SAVETOMASTERPREFERENCES"),
                      [self, section](int button) {
                          // The section asked about, if it is still the one shown.
                          if (!self || button != 2 || !self->m_presenter.section()
                              || self->m_presenter.section()->uuid() != section)
                              return;
                          // Reached only with button 2. If the master data has no section to take
                          // the reminders, the writer is told so; the edit to the beat's own
                          // section stays.
                          if (self->m_presenter.copyRemindersToMaster()
                              == BeatFullViewPresenter::MasterCopy::NoMasterSection)
                              self->m_host.showPopoverMessage(text("UPDATEMASTERPREFERENCES"),
                                                              text("NOMASTERBEATSHEETSECTION"),
                                                              text("OK"));
                      });
}

void BeatFullView::reloadList()
{
    // A cleared list belongs to no beat, so there is nothing to load again.
    if (m_notes->model()->displayType() != DisplayTypes::kCleared)
        m_notes->model()->reload();
}

bool BeatFullView::selectText(const QString &text, const SearchResultObject &hit)
{
    // Hits in any other search field return false before the description is touched, so its
    // selection stays as it was.
    return hit.searchField == 2 && SearchTextFields::select(m_beat, text);
}

void BeatFullView::focusFirstField()
{
    m_beat->setFocus();
}

void BeatFullView::cleanHouse()
{
    // Finishes an open field while the presenter still has its beat, so that the commit has a
    // record to go to.
    endEditing();
    if (m_connected) {
        disconnect(&m_session, nullptr, this, nullptr);
        m_connected = false;
    }
    // From here on reloadList() leaves the list alone, until a new bind() gives it a display type
    // again.
    m_notes->model()->setDisplayType(DisplayTypes::kCleared);
}
