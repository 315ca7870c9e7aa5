/*
 * Shows one object of a kind in a pane, with a slider of cards, step and back controls, and
 * buttons to add, delete and close. The follower keeps the list and the shown object; show() moves
 * the list, binds the pane to it and updates the controls, and the slider, the steps and a changed
 * list all lead there. Moves by the user first ask openEditorEnded(), so an editor that stays open
 * holds the view in place. configure() must run after construction to bind the first object, and
 * cleanHouse() ends the following.
 */
#include "views/fullviews/FullObjectViewController.h"

#include "controls/BaseView.h"
#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Beat.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "viewmodels/common/CardAppearance.h"
#include "viewmodels/fullviews/VisitedTargets.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/fullviews/FullViewNavigation.h"
#include "viewmodels/fullviews/FullViewTraits.h"
#include "viewmodels/fullviews/SliderLayout.h"
#include "controls/CustomView.h"
#include "views/common/NextPrevViewController.h"
#include "views/common/SectionHost.h"
#include "views/fullviews/BeatFullView.h"
#include "views/fullviews/CharacterFullView.h"
#include "views/fullviews/FullViewButtons.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewSliderLook.h"
#include "views/fullviews/RelationshipFullView.h"
#include "views/fullviews/ResizedView.h"
#include "views/fullviews/SelectionLine.h"
#include "views/fullviews/SetupPayoffView.h"
#include "views/notes/EditPopovers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <functional>

namespace {

// The root paints the kind's section colour behind the title and buttons,
// whose captions take the theme's title colour on it.
using ObjectViewRoot = ResizedView<CustomView>;

// Every kind but a location gets the thing's traits. This holds only because fullViewOf takes
// characters and relationships out first, and build() makes the views of set-ups, pay-offs and
// beats without coming here.
const FullViewTraits &traitsOf(FullViewKind kind)
{
    return kind == FullViewKind::SceneLocation ? FullViewTraits::sceneLocation()
                                               : FullViewTraits::thing();
}

// The full view of a kind: the frame, or the character's or relationship's own.
FullViewFrame *fullViewOf(FullViewKind kind, SectionHost &host, ProjectSession &session,
                          Story &shownStory, FullViewRecords &records, QWidget *parent)
{
    if (kind == FullViewKind::Character)
        return new CharacterFullView(host, session, shownStory, records, parent);
    if (kind == FullViewKind::Relationship)
        return new RelationshipFullView(host, session, shownStory, records, parent);
    return new FullViewFrame(host, session, shownStory, traitsOf(kind), records, parent);
}

// The theme's label colour setting of a kind: its slider cards' edge lines.
const char *labelColorKey(FullViewKind kind)
{
    switch (kind) {
    case FullViewKind::Beat: return "QMKBeatLabelColor";
    case FullViewKind::Character: return "QMKCharacterLabelColor";
    case FullViewKind::SceneLocation: return "QMKLocationLabelColor";
    case FullViewKind::Thing: return "QMKThingLabelColor";
    case FullViewKind::Relationship: return "QMKRelationshipLabelColor";
    case FullViewKind::Setup: return "QMKSetupLabelColor";
    case FullViewKind::Payoff: return "QMKPayoffLabelColor";
    // A kind not listed takes the scene card's setting, so a new kind needs its own case here and
    // in titleColorKey.
    default: return "QMKSceneCardLabelColor";
    }
}

// The theme's title colour setting of a kind.
const char *titleColorKey(FullViewKind kind)
{
    switch (kind) {
    case FullViewKind::Beat: return "QMKBeatsDetailTitleTextColor";
    case FullViewKind::Character: return "QMKCharacterDetailTitleTextColor";
    case FullViewKind::SceneLocation: return "QMKLocationDetailTitleTextColor";
    case FullViewKind::Thing: return "QMKThingDetailTitleTextColor";
    case FullViewKind::Relationship: return "QMKRelationshipDetailTitleTextColor";
    case FullViewKind::Setup: return "QMKSetupDetailTitleTextColor";
    case FullViewKind::Payoff: return "QMKPayoffDetailTitleTextColor";
    default: return "QMKSceneDetailTitleTextColor";
    }
}

// The result multiplies font sizes and goes into the layout, so a stored zoom of 0 or less counts
// as 1: a factor of 0 would leave fonts without a size.
qreal zoomOf(const Story &story)
{
    const qreal zoom = story.zoomPercentage();
    return zoom > 0 ? zoom : 1.0;
}

} // namespace

FullObjectViewController::FullObjectViewController(SectionHost &host, ProjectSession &session,
                                                   Story &shownStory, FullViewKind kind,
                                                   VisitedObjects visited, QWidget *parent)
    : m_host(host), m_session(session), m_shownStory(shownStory),
      m_visited(std::move(visited)),
      m_follower(new FullObjectFollower(session, shownStory, kind, this))
{
    // Comes before the connections, so that the pane and the slider exist when the follower's
    // first signal arrives.
    build(parent);
    // The follower tells the objects and pictures as any view, an undo or
    // redo, or a partner's batch writes them. The full view follows its own
    // object's rows.
    connect(m_follower, &FullObjectFollower::objectsChanged, this,
            &FullObjectViewController::objectsRead);
    // New pictures change only the cards: the pane is not bound again, and a field being edited is
    // left alone.
    connect(m_follower, &FullObjectFollower::picturesChanged, this,
            &FullObjectViewController::refreshSlider);
    // The window title names the story.
    connect(m_follower, &FullObjectFollower::storyTitleChanged, this,
            [this] { emit titleChanged(m_pane->windowTitle()); });
}

FullObjectViewController::~FullObjectViewController() = default;

void FullObjectViewController::build(QWidget *parent)
{
    auto *root = new ObjectViewRoot(parent);
    root->setObjectName(QStringLiteral("fullObjectView"));
    root->resized = [this] { layout(); };
    m_root = root;
    setParent(m_root);                      // the controller goes with its view
    const FullViewKinds::Kind &row = FullViewKinds::of(kind());

    m_title = new QLabel(localizedString(QLatin1String(row.titleKey)), m_root);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    const FullViewButtons buttons = FullViewButtons::make(m_root, row, this,
                                                          !m_session.project().fileIsReadOnly());
    m_add = buttons.add;
    m_trash = buttons.trash;
    m_close = buttons.close;
    connect(m_add, &QPushButton::clicked, this, &FullObjectViewController::addObject);
    connect(m_trash, &QToolButton::clicked, this, &FullObjectViewController::deleteCurrentObject);
    // Goes through validate(), so an open editor that stays, or a pane that refuses, keeps the
    // view from asking to be closed.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (validate())
            emit closeRequested();
    });
    m_back = new QPushButton(localizedString(QStringLiteral("FULLVIEWBACK")), m_root);
    m_back->setObjectName(QStringLiteral("cmdPreviousFullView"));
    m_back->setFlat(true);                  // as the close button
    connect(m_back, &QPushButton::clicked, this, &FullObjectViewController::goBack);

    m_slider = new FullViewSlider(m_root);
    // The context is built each time a card is made, so the card takes the zoom and the tooltip
    // setting of that moment.
    m_slider->hover().make = [this](const QString &uuid, QWidget *parent) {
        const CardRowContext context{&m_session.project(), &m_shownStory, &m_session,
                                     zoomOf(m_shownStory), ThemeAppliers::showToolTips()};
        return FullViewSliderLook::makeHoverCard(kind(), uuid, context, QString(), parent);
    };
    connect(m_slider, &FullViewSlider::pressed, this, [this](const QString &uuid) {
        // A press on the card already shown ends here and adds no second entry to the visited
        // trail. The editor is asked before the push, or a refused move would still be recorded as
        // a visit.
        if (uuid == m_follower->list().shownUUID() || !openEditorEnded())
            return;
        if (m_visited.push)
            m_visited.push(int(kind()), uuid);
        show(uuid);
    });

    m_line = SelectionLine::make(m_root, m_title->palette().color(QPalette::WindowText));

    // FullObjectPane is no QObject and declares no signals, so they must be connected through the
    // concrete pane type. The generic lambda does this once for all the panes, while m_pane keeps
    // the common interface for the rest of the class. A new pane type needs both signals to
    // compile here.
    const auto wire = [this](auto *pane) {
        using Pane = std::remove_pointer_t<decltype(pane)>;
        m_pane = pane;
        connect(pane, &Pane::nameStored, this,
                [this] { emit titleChanged(m_pane->windowTitle()); });
        connect(pane, &Pane::deleteRequested, this,
                &FullObjectViewController::deleteCurrentObject);
    };
    if (kind() == FullViewKind::Setup || kind() == FullViewKind::Payoff) {
        auto *setupPayoff = new SetupPayoffView(
            m_host, m_session, m_shownStory,
            kind() == FullViewKind::Setup ? SetupPayoffPresenter::Use::Setup
                                          : SetupPayoffPresenter::Use::Payoff,
            m_root);
        wire(setupPayoff);
        connect(setupPayoff, &SetupPayoffView::openRequested, this,
                &FullObjectViewController::openRequested);
    } else if (kind() == FullViewKind::Beat) {
        // The beat view has only the two signals that wire() connects; it gets no route to
        // openRequested or editRequested.
        wire(new BeatFullView(m_host, m_session, m_shownStory, m_root));
    } else {
        // The frame works on the follower's own records, the same ones that addObject() and
        // deleteCurrentObject() read the type and the name from.
        m_frame = fullViewOf(kind(), m_host, m_session, m_shownStory, m_follower->records(), m_root);
        wire(m_frame);
        connect(m_frame, &FullViewFrame::editRequested, this,
                &FullObjectViewController::editRequested);
        connect(m_frame, &FullViewFrame::openRequested, this,
                &FullObjectViewController::openRequested);
        connect(m_frame, &FullViewFrame::objectAddRequested, this,
                &FullObjectViewController::objectAddRequested);
    }

    const int type = int(kind());
    m_previous = new NextPrevViewController(NextPrevViewController::Previous, type, nullptr, m_root);
    m_next = new NextPrevViewController(NextPrevViewController::Next, type, nullptr, m_root);
    connect(m_previous, &NextPrevViewController::wantsToSelectObjectFor, this,
            [this] { stepNext(false); });
    connect(m_next, &NextPrevViewController::wantsToSelectObjectFor, this,
            [this] { stepNext(true); });

    // Base fonts for the zoom, taken before it is first applied. Every zoom is worked out from
    // them: going from 1.5 to 2 gives twice the base size, where scaling the current font would
    // give three times.
    m_titleFont = m_title->font();
    m_buttonFont = m_close->font();
    // Registered under this object, which is the key cleanHouse() uses to take the observer off
    // again.
    NotificationCenter::shared().addObserver(Notice::ThemeChanged, this,
                                             [this](const QString &, const QString &) {
                                                 themeChanged();
                                             });
    // Both calls reach the buttons, the line and the step controls, so they must stay behind the
    // creation of all of these.
    themeChanged();
    zoomPercentageChanged();
}

void FullObjectViewController::themeChanged()
{
    // The section colours of the kind: 2 beats, 3 characters ... 8 pay-offs.
    ThemeAppliers::setThemeColorsForBackground(m_root, std::min(int(kind()) + 1, 9));
    const QString text = CardAppearance::themeColorText(QLatin1String(titleColorKey(kind())));
    // A theme without this setting gives an empty text, and the title is then white.
    const QColor colour = text.isEmpty() ? QColor(Qt::white) : QtColor::fromColorString(text);
    QPalette title = m_title->palette();
    title.setColor(QPalette::WindowText, colour);
    m_title->setPalette(title);
    for (QPushButton *button : {m_close, m_back}) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, colour);
        button->setPalette(palette);
    }
    SelectionLine::setColour(m_line, colour);
    const QString lines = CardAppearance::themeColorText(QLatin1String(labelColorKey(kind())));
    // Unlike the title, a missing line colour gets no substitute here: the slider is handed an
    // invalid QColor.
    m_slider->setLineColour(lines.isEmpty() ? QColor() : QtColor::fromColorString(lines));
    m_slider->themeChanged();
    // The step controls redraw in the new colours.
    m_previous->setEnabled(m_previous->enabled());
    m_next->setEnabled(m_next->enabled());
}

void FullObjectViewController::zoomPercentageChanged()
{
    const qreal zoom = zoomOf(m_shownStory);
    // Must be set before layout() runs. layout() calls this method whenever the story's zoom
    // differs from the applied one, so a late assignment would make the two call each other
    // without end.
    m_zoomApplied = zoom;
    QFont title = m_titleFont;
    title.setPointSizeF(m_titleFont.pointSizeF() * zoom);
    m_title->setFont(title);
    QFont button = m_buttonFont;
    button.setPointSizeF(m_buttonFont.pointSizeF() * zoom);
    for (QWidget *control : std::initializer_list<QWidget *>{m_add, m_close, m_back, m_trash})
        control->setFont(button);
    if (!m_root->testAttribute(Qt::WA_PendingResizeEvent))
        layout();
}

bool FullObjectViewController::configure(const QString &initialUUID)
{
    // The slider is filled before show(), which places the selection line on a card's frame. The
    // result tells whether the follower could read; show() runs either way and binds an empty pane
    // when the list has no shown object.
    const bool read = m_follower->configure(initialUUID);
    refreshSlider();
    show(m_follower->list().shownUUID());
    return read;
}

bool FullObjectViewController::show(const QString &uuid)
{
    // An empty UUID skips the search, and the object the list already holds as shown is bound. For
    // any other UUID the list itself moves as part of this test.
    if (!uuid.isEmpty() && !m_follower->list().show(uuid)) {
        // An object an undo or redo has just brought back is listed once
        // the list is read again.
        m_follower->reload();
        // The reload may have changed the list, so the cards are rebuilt even if the second search
        // fails too.
        refreshSlider();
        // A second miss returns before the pane is bound or the title told.
        if (!m_follower->list().show(uuid))
            return false;
    }
    // Binds what the list now says is shown and not the argument, so the pane and the slider
    // cannot name different objects.
    m_pane->bind(m_follower->list().shownUUID());
    markShown();
    emit titleChanged(m_pane->windowTitle());
    return true;
}

bool FullObjectViewController::selectText(const QString &text, const SearchResultObject &hit)
{
    return m_pane && m_pane->selectText(text, hit);
}

void FullObjectViewController::layout()
{
    const qreal width = m_root->width();
    const qreal height = m_root->height();
    const qreal zoom = zoomOf(m_shownStory);
    // Catches a zoom that changed without a call to zoomPercentageChanged(). The fonts must follow
    // first, since the title's size hint below depends on them.
    if (zoom != m_zoomApplied) {
        zoomPercentageChanged();            // lays the view out at the new zoom
        return;
    }
    const QSize title = m_title->sizeHint();
    // Centred on the view: a title 200 wide in a view 1000 wide starts at 500 - 100 = 400.
    BaseView::setFrame(m_title, QRectF(QPointF(width * 0.5 - title.width() * 0.5, 10), title));
    FullViewButtons{m_add, m_trash, m_close}.layOut(m_back, width);

    // Asks for frames for as many cards as the slider holds now, which is why refreshSlider() sets
    // the cards before it lays out. The full view's frame is then worked out from these frames, so
    // this order must stay.
    const std::vector<QRectF> frames = SliderLayout::itemFrames(
        kind(), width, height, int(m_slider->cards().size()), zoom);
    m_slider->setFrames(frames);
    const qreal titleBottom = 10 + title.height();
    const QRectF full = SliderLayout::fullViewFrame(
        width, height, titleBottom, FullViewKinds::of(kind()).sideMargin, frames, zoom);
    BaseView::setFrame(m_pane->view(), full);
    // The previous and next controls stand beside the full view, a quarter of its height.
    const qreal controlHeight = full.height() / 4;
    // Centres the control on the full view: with a top of 60 and a height of 400 the control is
    // 100 high and starts at 60 + 200 - 50 = 210.
    const qreal controlTop = full.top() + full.height() / 2 - controlHeight / 2;
    // Leaves 4 on either side of the control: a full view starting at 40 gives a width of 32, so
    // the previous control runs from 4 to 36. With a margin of 8 or less the difference would be
    // zero or negative, hence the minimum of 1.
    const qreal controlWidth = std::max<qreal>(1, full.left() - 8);
    BaseView::setFrame(m_previous->view(), QRectF(full.left() - 4 - controlWidth, controlTop,
                                                  controlWidth, controlHeight));
    BaseView::setFrame(m_next->view(), QRectF(full.right() + 4, controlTop, controlWidth,
                                              controlHeight));
    // The back button does not follow the size: it is set when an object shows.
    placeSelection();
}

const std::vector<FullViewSlider::Card> &FullObjectViewController::sliderItems() const
{
    return m_slider->cards();
}

void FullObjectViewController::refreshSlider()
{
    std::vector<FullViewSlider::Card> cards;
    cards.reserve(m_follower->cards().size());
    for (const FullObjectFollower::Card &card : m_follower->cards()) {
        // An empty fill is passed on as an invalid QColor, which leaves the card's colour to the
        // slider.
        cards.push_back({card.uuid, card.title,
                         card.fill.isEmpty() ? QColor() : QtColor::fromColorString(card.fill),
                         card.picture.image, card.themeType});
    }
    m_slider->setCards(std::move(cards));
    // The beats' title is their sheet's, which a reload may change.
    if (!*FullViewKinds::of(kind()).titleKey)
        m_title->setText(m_follower->listTitle());
    // A view not shown yet is laid out by the resize it gets when it shows,
    // at its real size: laying it out before that is wasted.
    if (!m_root->testAttribute(Qt::WA_PendingResizeEvent))
        layout();
}

void FullObjectViewController::markShown()
{
    placeSelection();
    // An owner that gave no trail function counts as having an empty trail.
    const std::vector<VisitedItem> visited =
        m_visited.items ? m_visited.items() : std::vector<VisitedItem>();
    // The trail can name objects deleted since the visit, so the button's visibility depends on a
    // test against the project and not on the trail's length alone.
    m_back->setVisible(FullViewNavigation::canGoBack(
        visited, [this](const VisitedItem &item) { return objectExists(item); }));
}

void FullObjectViewController::placeSelection()
{
    // The steps are worked out from the slider's order, so they have to be renewed after every
    // change of the list or of the shown object; layout() and markShown() both come here.
    const FullViewNavigation::Steps steps =
        FullViewNavigation::stepsFor(m_follower->list().slider(), m_follower->list().shownUUID());
    m_previous->setEnabled(steps.previous);
    m_next->setEnabled(steps.next);
    const QRectF shownCard = m_slider->cardFrame(steps.shown);
    // An empty frame gives the line no place to stand, so it is moved and shown only for a card
    // that has one.
    if (!shownCard.isEmpty()) {
        BaseView::setFrame(m_line, SliderLayout::selectionLine(shownCard));
        m_line->show();
        // The pane and the step controls are made after the line and so stack above it; raising
        // keeps it in front.
        m_line->raise();
    }
}

bool FullObjectViewController::objectExists(const VisitedItem &item) const
{
    return VisitedTargets::exists(item, m_session.project(), m_shownStory);
}

bool FullObjectViewController::openEditorEnded() const
{
    // More than a question: makeRoom ends the editor open in the window, and false means that one
    // stays. Callers therefore ask before they change anything.
    return EditPopovers::makeRoom(m_root);
}

void FullObjectViewController::stepNext(bool forward)
{
    if (!openEditorEnded())
        return;
    const QString uuid = FullViewNavigation::stepped(m_follower->list().slider(), m_follower->list().shownUUID(), forward);
    // An empty UUID means there is no object to step to in that direction, and the view stays as
    // it is.
    if (!uuid.isEmpty())
        show(uuid);
}

void FullObjectViewController::goBack()
{
    if (!openEditorEnded())
        return;
    // Both functions are needed: a trail that can be read but not shortened would offer the same
    // step again and again.
    if (!m_visited.items || !m_visited.popLast)
        return;
    const FullViewNavigation::Back back = FullViewNavigation::backStep(
        m_visited.items(), [this](const VisitedItem &item) { return objectExists(item); });
    if (!back.target)
        return;
    // Taken off before the target is shown, so that show(), or the owner answering openRequested,
    // already sees the shortened trail. With pops at 2 the last two entries go.
    for (int i = 0; i < back.pops; ++i)
        m_visited.popLast();
    // This view serves a single kind for its whole life, so a target of another kind has to be
    // opened by the owner.
    const FullViewKind targetKind = FullViewKind(back.target->objectType);
    if (targetKind == kind())
        show(back.target->objectUUID);
    else
        emit openRequested(targetKind, back.target->objectUUID);
    markShown();
}

void FullObjectViewController::addObject()
{
    // Stores the field's pending edit while its object is still the shown one; the add may move
    // the view to another.
    m_pane->endEditing();
    if (!openEditorEnded())
        return;
    using K = DividerAddRequest::Kind;
    DividerAddRequest request;
    // A character or relationship takes the type of the one shown, so that it
    // lists among its type's objects at once.
    request.typeUUID = m_follower->records().boundTypeUUID();
    switch (kind()) {
    case FullViewKind::Character: request.kind = K::CharacterOfType; break;
    case FullViewKind::Relationship: request.kind = K::RelationshipOfType; break;
    case FullViewKind::SceneLocation: request.kind = K::Location; break;
    case FullViewKind::Thing: request.kind = K::Thing; break;
    case FullViewKind::Setup: request.kind = K::Setup; break;
    case FullViewKind::Payoff: request.kind = K::Payoff; break;
    // A beat, or any other kind not listed, has no add request, so nothing is emitted.
    default: return;
    }
    // The project window's add command makes the object and shows it here.
    const QPointer<FullObjectViewController> self(this);
    // The signal returns no result, so a change of the shown UUID is the sign that an object was
    // added. This relies on the add being finished when the emit returns.
    const QString before = m_follower->list().shownUUID();
    emit objectAddRequested(request);
    // A slot may have destroyed this view during the emit, so self is tested before any member is
    // read. If the add was refused, the UUID is unchanged and the focus stays where it was.
    if (self && m_follower->list().shownUUID() != before)
        m_pane->focusFirstField();
}

void FullObjectViewController::deleteCurrentObject()
{
    const QString uuid = m_follower->list().shownUUID();
    // canAdd rules deletion too: a kind whose objects cannot be added here cannot have them
    // deleted here either.
    if (uuid.isEmpty() || !FullViewKinds::of(kind()).canAdd || !openEditorEnded())
        return;
    // Read before the question is put, since the shown object may have changed by the time it is
    // answered.
    const QString name = m_follower->records().field(0);
    QPointer<FullObjectViewController> self(this);
    // Only button 2 deletes; any other answer leaves the object alone. The guarded pointer and the
    // copied UUID cover a view that closed or moved on while the question stood.
    m_host.askNoOrYes(localizedString(QStringLiteral("DELETECURRENTOBJECT")),
                      localizedString(QStringLiteral("AREYOUSUREYOUWANTTODELETE")) + u' ' + name
                          + u'?',
                      [self, uuid](int button) {
                          // The object asked about, if it is still the one shown.
                          if (!self || button != 2 || self->m_follower->list().shownUUID() != uuid)
                              return;
                          // The slider follows the deletion's rows: the object
                          // after it shows, or the view closes on the last.
                          self->m_follower->list().deleteShown();
                      });
}

void FullObjectViewController::objectsRead(bool shownChanged)
{
    // Comes before the branches, because the selection line and the step controls are placed by
    // the new cards.
    refreshSlider();
    // The last object is gone: the pane is bound to none before the owner is told, so it no longer
    // holds the deleted object while the close is handled.
    if (m_follower->list().isEmpty()) {
        m_pane->bind(QString());
        emit closeRequested();
        return;
    }
    if (!shownChanged) {
        markShown();                        // a visited object may have gone
        return;
    }
    // The shown object is another one now, so the pane must be bound again; show() also renews the
    // title and the back button.
    show(m_follower->list().shownUUID());
}

bool FullObjectViewController::validate()
{
    // The order matters: the pane is asked only when no editor is left open, so the user meets one
    // refusal at a time.
    return openEditorEnded() && m_pane->validate();
}

void FullObjectViewController::dropToolbarItemReceivedDroppedString(DropToolbarItem *,
                                                                    const QString &string)
{
    if (m_alert || !openEditorEnded())
        return;                             // one question at a time
    // Kept in a member because the alert's answer brings only a button number. A dropped string
    // that leads to no question leaves this empty, and no alert is made.
    m_question = TrashDrops::questionFor(m_session, string);
    if (!m_question)
        return;
    const QStringList &keys = m_question->buttonKeys;
    // The alert takes three captions, whatever the question has: with two keys the third caption
    // is an empty string.
    const auto caption = [&keys](int i) {
        return i < keys.size() ? localizedString(keys[i]) : QString();
    };
    auto *alert = new AlertViewController(questionName(m_question->id),
                                          localizedString(m_question->titleKey),
                                          m_question->message, caption(0),
                                          caption(1), caption(2), 1, 0);
    alert->setDelegate(this);
    alert->setInfo(m_question->info);
    // Set before the sheet is presented, since the answer is accepted only from the alert held
    // here and a further drop is refused while it is set.
    m_alert = alert;
    alert->presentAsSheet(m_root->window());
}

void FullObjectViewController::alertViewControllerDidClickButton(AlertViewController *alert,
                                                                 int button)
{
    alert->dismiss();
    // An answer from an alert that is not the current one is dismissed and otherwise ignored.
    if (alert != m_alert.data() || !m_question)
        return;
    m_alert = nullptr;
    // The question is moved out and both members are cleared before the answer is carried out, so
    // whatever the write sets off finds no question pending and the same one cannot be answered
    // twice.
    const TrashDrops::Question question = *std::exchange(m_question, std::nullopt);
    // Only a real change makes the lists stale; any other outcome leaves the pane untouched.
    if (TrashDrops::answer(m_session, question, button) == EditOutcome::Changed)
        m_pane->reloadList();
}

void FullObjectViewController::cleanHouse()
{
    // The theme observer goes first, so that no theme notice reaches the view while the pane is
    // being taken down.
    NotificationCenter::shared().removeObserver(this);
    m_pane->cleanHouse();
    // A view setting: a write the file refuses costs only the next opening's place.
    m_follower->list().storeRemembered();
    // Later writes to the session no longer reach this object. Without this, a change of the list
    // could bind the pane again after it has let its own lists go.
    disconnect(&m_session, nullptr, this, nullptr);
    disconnect(m_follower, nullptr, this, nullptr);
}
