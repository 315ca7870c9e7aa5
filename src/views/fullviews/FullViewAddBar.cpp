/*
 * Lets the user pick something to add to an object, or a board to show, and reports the pick by
 * signal. AddBarChoices holds the candidates and the mode; setMode, reload and the answer about a
 * new type all end in showChoices, which fills the combo box and decides which controls show.
 * Pressing the button only emits addChosen, so the linking is the listener's work.
 * followSceneLinks connects such a listener and keeps the bar and a card list within one
 * rectangle, watching the list's geometry through an event filter.
 */
#include "views/fullviews/FullViewAddBar.h"

#include "controls/BaseView.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/cardlists/SceneLinkLists.h"
#include "views/cardlists/CardListView.h"
#include "views/common/SectionHost.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The theme's background kind of the bar, by the owner's entity type (1 to 8).
int backgroundKindOf(int entityType)
{
    // Index 0 is a filler, so that the entity type indexes the table directly: type 1 gives 3,
    // type 7 gives 9 and type 8 gives 2. The 0 returned for a type out of range tells themeChanged
    // to leave the colours alone.
    constexpr int kinds[] = {0, 3, 4, 5, 6, 7, 8, 9, 2};
    return entityType >= 1 && entityType <= 8 ? kinds[entityType] : 0;
}

} // namespace

FullViewAddBar::FullViewAddBar(ProjectSession &session, Story &shownStory, SectionHost *host,
                               QWidget *parent)
    : QWidget(parent), m_session(session), m_shown(shownStory), m_host(host),
      m_choices(session, shownStory)
{
    setObjectName(QStringLiteral("addBar"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblNoteTypeLabel"));
    m_combo = new ZYLComboBox(this);
    m_combo->setObjectName(QStringLiteral("cmbNoteTypes"));
    m_combo->setDelegate(this);
    m_combo->tag = 7;
    m_combo->numberOfItemsToShow = 10;
    m_combo->timerSeconds = 5;
    m_combo->thisStory = &m_shown;
    m_combo->setCanAddNewItems(true);
    BaseView::setFrame(m_combo, QRectF(0, 0, 200, 20));   // its designed size
    m_combo->configure();
    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("cmdAddNote"));
    m_add->setText(QStringLiteral("+"));
    connect(m_add, &QToolButton::clicked, this, &FullViewAddBar::addItem);
    m_notOnBoards = new QLabel(localizedString(QStringLiteral("NOTFOUNDONBOARDS")), this);
    m_notOnBoards->setObjectName(QStringLiteral("lblNotOnBoards"));
    m_notOnBoards->hide();
    // Read before the first scaling below, so that every later zoom starts from the unscaled size.
    m_designedPointSize = m_caption->font().pointSizeF();
    // The scene modes follow links made and removed elsewhere.
    const auto sceneLinksChanged = [this](int mode) {
        if (m_choices.mode() == mode)
            reload();
    };
    // Each handler holds its own copy of the lambda above, which is a local that ends with the
    // constructor.
    connect(&m_session, &ProjectSession::sceneCardCharacterChanged, this,
            [sceneLinksChanged] { sceneLinksChanged(21); });
    connect(&m_session, &ProjectSession::sceneCardThingChanged, this,
            [sceneLinksChanged] { sceneLinksChanged(22); });
    connect(&m_session, &ProjectSession::sceneCardRelationshipChanged, this,
            [sceneLinksChanged] { sceneLinksChanged(23); });
    zoomPercentageChanged();
}

FullViewAddBar::~FullViewAddBar()
{
    // The combo box is a child widget and outlives this body, while its delegate is this bar: it
    // is cleaned up while the bar is still whole.
    m_combo->cleanHouse();
}

qreal FullViewAddBar::zoom() const
{
    // A zoom of zero or less counts as 1, since the bar's sizes are multiplied by it.
    const qreal zoom = m_shown.zoomPercentage();
    return zoom > 0 ? zoom : 1.0;
}

int FullViewAddBar::barHeight() const
{
    // Rounded to whole pixels: at a zoom of 1.25 the designed 30 becomes 37.5 and the bar is 38
    // high.
    return qRound(kDesignedHeight * zoom());
}

void FullViewAddBar::setMode(int mode, int entityType, const QString &uuid)
{
    const QString key = AddBarChoices::captionKey(mode);
    m_caption->setText(key.isEmpty() ? localizedString(QStringLiteral("NOTETYPE"))
                                     : localizedString(key));
    // Only the type modes take a typed title; the board and scene modes pick.
    const bool typed = AddBarChoices::offersTypes(mode) && m_host;
    m_combo->setCanEdit(typed);
    m_combo->setCanAddNewItems(typed);
    // The choices change first: showChoices reads the mode and the count from them, and
    // themeChanged the entity type.
    m_choices.setMode(mode, entityType, uuid);
    showChoices(0);
    themeChanged();
}

void FullViewAddBar::reload()
{
    // Remembered by uuid and not by row, as the rows may move when they are read again. A choice
    // no longer listed falls back to row 0.
    const QString chosen = m_choices.uuidAt(m_combo->selectedIndex());
    m_choices.reload();
    showChoices(std::max(0, m_choices.indexOf(chosen)));
}

// Refills the box and sets which controls show. A board mode without boards swaps the box for the
// label; any other empty mode keeps the box and disables the button. An empty box gets the index
// -1, so no row counts as chosen.
void FullViewAddBar::showChoices(int selected)
{
    m_combo->clearItems();
    m_combo->setItems(m_choices.titles());
    const bool any = m_choices.count() > 0;
    const bool boards = AddBarChoices::isBoardMode(m_choices.mode());
    m_add->setVisible(!boards);
    m_add->setEnabled(any);
    m_combo->setVisible(!boards || any);
    m_notOnBoards->setVisible(boards && !any);
    m_combo->setSelectedIndex(any ? selected : -1);
    layoutControls();
    // The board shown first is told at once.
    if (boards && any)
        emit boardChosen(m_choices.boardAt(selected));
}

void FullViewAddBar::addItem()
{
    const QString uuid = m_choices.uuidAt(m_combo->selectedIndex());
    // The method can be called without the button, so it checks for itself that a candidate is
    // chosen and that the mode is one that adds.
    if (uuid.isEmpty() || AddBarChoices::isBoardMode(m_choices.mode()))
        return;
    emit addChosen(m_choices.mode(), uuid);
}

void FullViewAddBar::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    if (AddBarChoices::isBoardMode(m_choices.mode())) {
        if (const std::shared_ptr<Board> board = m_choices.boardAt(index))
            emit boardChosen(board);
    }
}

void FullViewAddBar::zylComboBoxNewItemEntered(ZYLComboBox *, const QString &typed)
{
    const int mode = m_choices.mode();
    if (!m_host || !AddBarChoices::offersTypes(mode) || typed.isEmpty()
        || m_choices.typeExists(typed))
        return;
    // The field takes no typing while the question is open.
    m_combo->textField()->setEnabled(false);
    // The answer comes through a callback that may run after the bar is gone, so it holds a
    // guarded pointer and not this.
    QPointer<FullViewAddBar> self(this);
    m_host->askNoOrYes(localizedString(AddBarChoices::questionTitleKey(mode)),
                       localizedString(AddBarChoices::questionMessageKey(mode)),
                       [self, typed, mode](int button) {
                           if (!self)
                               return;
                           self->m_combo->textField()->setEnabled(true);
                           // Button 2 is the Yes. The mode is compared because setMode may have
                           // run while the question was open, and the typed title belongs to the
                           // mode it was typed in. An empty result also covers a type that could
                           // not be added.
                           const QString added = button == 2 && self->m_choices.mode() == mode
                                                     ? self->m_choices.addType(typed)
                                                     : QString();
                           if (added.isEmpty()) {
                               // Declined: the text goes and the first row is chosen.
                               self->showChoices(0);
                               return;
                           }
                           self->showChoices(self->m_choices.indexOf(added));
                           emit self->typeAdded(mode, added);
                       });
}

void FullViewAddBar::zoomPercentageChanged()
{
    // A font sized in pixels reports -1 as its point size, and then the fonts are left as they
    // are.
    if (m_designedPointSize > 0) {
        QFont font = m_caption->font();
        font.setPointSizeF(m_designedPointSize * zoom());
        m_caption->setFont(font);
        m_notOnBoards->setFont(font);
        m_add->setFont(font);
    }
    m_combo->zoomPercentageChanged();
    layoutControls();
}

void FullViewAddBar::themeChanged()
{
    const int kind = backgroundKindOf(m_choices.entityType());
    if (kind == 0)
        return;
    ThemeAppliers::setThemeColorsForBackground(this, kind);
    ThemeAppliers::setThemeColorsForBackground(m_combo, kind);
}

void FullViewAddBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void FullViewAddBar::layoutControls()
{
    const qreal z = zoom();
    const qreal h = height();
    const qreal button = 22 * z;
    const QSize caption = m_caption->sizeHint();
    BaseView::setFrame(m_caption, QRectF(4 * z, (h - caption.height()) / 2, caption.width(),
                                         caption.height()));
    const qreal left = 4 * z + caption.width() + 6 * z;
    const qreal right = width() - (m_add->isVisible() ? button + 8 * z : 4 * z);
    // The box is centred: with a height of 30 at zoom 1 its top is (30 - 16) / 2 - 2 = 5 and its
    // height 20, leaving 5 below.
    const QRectF box(left, (h - 16 * z) / 2 - 2 * z, std::max<qreal>(0, right - left),
                     20 * z);
    BaseView::setFrame(m_combo, box);
    BaseView::setFrame(m_notOnBoards, box);
    BaseView::setFrame(m_add, QRectF(width() - button - 4 * z, (h - button) / 2, button, button));
}

FullViewAddBar *FullViewAddBar::followSceneLinks(CardListView &list)
{
    CardListModel *model = list.model();
    if (!model || !list.parentWidget())
        return nullptr;
    // Made as a sibling of the list, so that both geometries are in the same parent's coordinates.
    // It has no host, so typed titles are not offered here.
    auto *bar = new FullViewAddBar(model->session(), model->shownStory(), nullptr,
                                   list.parentWidget());
    bar->m_list = &list;
    bar->m_watched = &list;
    bar->hide();
    list.installEventFilter(bar);
    connect(&list, &QObject::destroyed, bar, [bar] { bar->m_watched = nullptr; });
    const auto follow = [bar, model] {
        const int type = model->displayType();
        const bool links = model->entityType() == 7 && SceneLinkLists::isLinkList(type)
                           && !model->entityUUID().isEmpty();
        // The mode is set again only when the list type or the scene differs, so a plain reset of
        // the model keeps the candidate chosen.
        if (links && (bar->mode() != type || bar->choices().objectUUID() != model->entityUUID()))
            bar->setMode(type, 7, model->entityUUID());
        if (links != bar->m_sharing) {
            bar->m_sharing = links;
            // No resize or move of the list has been seen yet, so its present geometry is taken as
            // the owner's.
            if (bar->m_ownerFrame.isNull())
                bar->m_ownerFrame = bar->m_list->geometry();
            bar->shareListPlace();
        }
    };
    connect(model, &QAbstractItemModel::modelReset, bar, follow);
    connect(bar, &FullViewAddBar::addChosen, bar, [bar](int mode, const QString &uuid) {
        if (!bar->m_list)
            return;
        CardListModel *links = bar->m_list->model();
        const QString link =
            SceneLinkLists::addLink(links->session(), mode, links->entityUUID(), uuid);
        if (link.isEmpty())
            return;
        // The list reads its rows again before linkAdded is told, so a listener finds the new link
        // listed.
        links->reload();
        emit bar->linkAdded(mode, link);
    });
    follow();
    return bar;
}

void FullViewAddBar::shareListPlace()
{
    setVisible(m_sharing);
    QRect place = m_ownerFrame;
    if (m_sharing) {
        const int h = std::min(barHeight(), place.height());
        setGeometry(place.x(), place.y(), place.width(), h);
        // Only the top edge moves down. A place 400 high at (0, 0) with a bar of 30 leaves the
        // list at y 30 with a height of 370.
        place.adjust(0, h, 0, 0);
        raise();
    }
    // Noted before the list is moved: the events that setGeometry sends come back through
    // eventFilter, which ignores a geometry equal to this one. Noted later, the list would shrink
    // by another bar's height.
    m_givenListFrame = place;
    m_list->setGeometry(place);
}

bool FullViewAddBar::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as objects: the list may be part way through its destruction.
    if (watched == m_watched && (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        && m_list && m_list->geometry() != m_givenListFrame) {
        // The owner placed the list: the bar takes the top of that place.
        m_ownerFrame = m_list->geometry();
        shareListPlace();
    }
    // The event is passed on, as the list still has to handle its own move or resize.
    return QWidget::eventFilter(watched, event);
}
