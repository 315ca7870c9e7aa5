#include "views/beats/BeatSection.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"
#include "viewmodels/beats/BeatSectionTabs.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/PlainCardRow.h"
#include "views/cards/ObjectCardFactory.h"
#include "views/common/SectionHost.h"

namespace {

double bottomOf(const QWidget *widget)
{
    const QRectF frame = BaseView::frame(widget);
    return frame.y() + frame.height();
}

} // namespace

BeatSection::BeatSection(SectionHost &host, BoardsSection &boards) : m_host(host), m_boards(boards)
{
}

BeatSection::~BeatSection()
{
    removeControls();
}

void BeatSection::observe(ProjectSession &session, WindowEffects &effects)
{
    connect(&effects, &WindowEffects::beatSectionSelectRequested, this, [this](int tab) {
        selectSection(tab, m_strip ? m_strip->currentSectionSelected() : -1);
    });
    connect(&effects, &WindowEffects::lastSelectedBeatSheetRequested, this,
            [this] { makeRememberedBeatSheetCurrent(); });
    // The selector and the beat sheet on show follow the rows of every
    // change: an edit in any window, an undo or redo, a partner's batch.
    session.subscribe(Follower::BeatSection, this,
                      {BeatSheet::kTableNumber, StoryGroup::kTableNumber, Story::kTableNumber,
                       Setting::kTableNumber},
                      [this](const MatchedChanges &changes) { follow(changes); });
}

// A replay's or a partner's change of whether the story shows the section
// shows or removes it (the window's own edits lay it out as they go); a
// change of the beat sheets, the story groups or the one the story remembers
// shows in the selector, and the beat sheet it then names is the one on show.
void BeatSection::follow(const MatchedChanges &changes)
{
    Story *shown = m_host.thisStory();
    if (!shown)
        return;
    if (WindowEffects::layoutColumnsChanged(changes, shown->uuid(),
                                            {Story::BeatSectionShowingColumn}))
        configure(m_pane, false);
    bool selection = changes.any([](const RecordChangeRow &row) {
        return row.table == BeatSheet::kTableNumber || row.table == StoryGroup::kTableNumber;
    });
    if (!selection && changes.any([](const RecordChangeRow &row) {
            return row.table == Setting::kTableNumber;
        })) {
        const QString key = BeatSheetSelection::rememberedKey(*shown);
        const std::shared_ptr<Setting> remembered =
            Setting::getSettingForStoryUUID(*shown, key, shown->storyUUID());
        selection = remembered && changes.any([&remembered](const RecordChangeRow &row) {
                        return row.table == Setting::kTableNumber && row.key == remembered->uuid();
                    });
    }
    if (!selection)
        return;
    if (m_selector)
        refreshSelector();
    else
        makeRememberedBeatSheetCurrent();
}

bool BeatSection::isShown() const
{
    const Story *shown = m_host.thisStory();
    return shown && m_host.session()
           && (shown->sectionInFullView() == 2
               || (shown->sectionInFullView() == 0 && shown->beatSectionShowing() == 1));
}

void BeatSection::configure(QWidget *pane, bool rebuild)
{
    m_pane = pane;
    if (!pane || !isShown()) {
        removeControls();
        return;
    }
    if (rebuild)
        m_strip.reset();
    Story &shown = *m_host.thisStory();
    if (!m_strip) {
        m_strip = std::make_unique<BeatSectionTabViewController>(shown, pane);
        connect(m_strip.get(), &BeatSectionTabViewController::tabSelected, this,
                &BeatSection::selectSection);
    }
    m_strip->setBoardEntityType(BeatSectionTabs::kBeatSectionKind);
    m_strip->zoomPercentageChanged();
    const qint64 remembered = BeatSectionTabs::rememberedTab(shown);
    m_strip->selectSection(remembered);
    selectSection(remembered, -1);
}

void BeatSection::selectSection(qint64 tab, qint64 previous)
{
    Story *shown = m_host.thisStory();
    Story *project = m_host.currentStory();
    if (!shown || !project || !m_pane || !m_strip)
        return;
    dropList();
    if (previous == 0)
        m_selector.reset();
    // A view setting: no undo text.
    BeatSectionTabs::rememberTab(*project, *shown, tab);
    m_strip->selectSection(tab);
    const double top = bottomOf(m_strip->view());
    if (tab == 0) {
        if (!m_selector)
            makeSelector();
        m_selector->zoomPercentageChanged();
        emit tabShown(0);
        showFirstTabList();
    } else if (const std::optional<int> type = BeatSectionTabs::displayTypeForTab(tab)) {
        showList(*type, QString(), top);
        emit tabShown(int(tab));
    }
}

void BeatSection::makeSelector()
{
    m_selector = std::make_unique<BeatSheetSelectorViewController>(
        *m_host.session(), *m_host.thisStory(), m_pane, [this] { return m_boards.boards(); });
    CustomView *view = m_selector->view();
    const QRectF strip = BaseView::frame(m_strip->view());
    BaseView::setFrame(view, QRectF(0, strip.y() + strip.height(), strip.width(),
                                    BaseView::frame(view).height()));
    BeatSheetSelectorViewController *selector = m_selector.get();
    connect(selector, &BeatSheetSelectorViewController::beatSheetChosen, this,
            &BeatSection::beatSheetChosen);
    connect(selector, &BeatSheetSelectorViewController::storyGroupChosen, this,
            [this] { showFirstTabList(); });
    connect(selector, &BeatSheetSelectorViewController::pageCountChanged, this, [this] {
        // The boards on show take their new columns; the beats are listed anew.
        m_boards.reload();
        showFirstTabList();
    });
    connect(selector, &BeatSheetSelectorViewController::storyCountRaiseConfirmed, this,
            &BeatSection::storyCountRaiseConfirmed);
    connect(selector, &BeatSheetSelectorViewController::adviceWanted, this,
            &BeatSection::adviceWanted);
}

void BeatSection::showFirstTabList()
{
    dropList();
    if (!m_selector)
        return;
    const QString uuid = m_selector->selectedUUID();
    const bool single = m_selector->selection().isSingleStory();
    if (single && uuid.isEmpty())
        return;             // no beat sheet: the selector alone
    // A beat sheet lists its beats, a story group its member stories.
    showList(single ? 0 : 8, uuid, bottomOf(m_selector->view()));
}

namespace {

// The card factories of one list: the object cards, and the dividers through
// the plain factory. They go with the list area, after its list view.
class ListFactories final : public QObject
{
public:
    PlainCardFactory dividers;
    ObjectCardFactory cards{dividers};
};

} // namespace

void BeatSection::showList(int displayType, const QString &uuid, double top)
{
    if (!m_pane)
        return;
    m_listArea = new CustomView(m_pane);
    m_listArea->setObjectName(QStringLiteral("beatSectionListArea"));
    BaseView::setFrame(m_listArea, QRectF(0, top, m_pane->width(), std::max(0.0, m_pane->height() - top)));
    BaseView::setAutoresizingMask(m_listArea, Geometry::WidthSizable | Geometry::HeightSizable);
    m_listArea->show();
    m_displayType = displayType;
    m_listedUUID = uuid;
    makeList(displayType, uuid);
    emit listChanged(displayType, uuid);
}

void BeatSection::makeList(int displayType, const QString &uuid)
{
    ProjectSession *session = m_host.session();
    Story *shown = m_host.thisStory();
    if (!session || !shown)
        return;
    auto *factories = new ListFactories;
    // The cards go with the list area, which may outlive the section by a
    // turn of the event loop.
    const QPointer<BeatSection> section(this);
    factories->cards.setHandlers(
        [section](CardViewController::Target target, const QString &key, const QString &sheet) {
            if (section)
                emit section->cardEditWanted(target, key, sheet);
        },
        [section](const QString &identifier) {
            if (section)
                emit section->adviceWanted(identifier);
        });
    auto *list = new CardListView(factories->cards, m_listArea);
    connect(list, &CardListView::activated, this, &BeatSection::listActivated);
    connect(list, &CardListView::addRequested, this, &BeatSection::addRequested);
    factories->setParent(m_listArea);       // after the list, which uses them to the end
    list->setObjectName(QStringLiteral("beatSectionList"));
    BaseView::setFrame(list, QRectF(QPointF(0, 0), BaseView::frame(m_listArea).size()));
    BaseView::setAutoresizingMask(list, Geometry::WidthSizable | Geometry::HeightSizable);
    // The model goes with the list, after the list has given its rows back.
    auto *model = new CardListModel(*session, *shown, list);
    if (shown->storyFileType() == 1)
        model->setBeatSheetUUID(uuid);
    else
        model->setStoryGroupUUID(uuid);
    list->setModel(model);
    model->setDisplayType(displayType);
    list->show();
    m_list = list;
}

void BeatSection::dropList()
{
    const bool hadList = m_displayType.has_value();
    // Cleared before it goes, so that the list's place is kept.
    if (m_list && m_list->model())
        m_list->model()->setDisplayType(-1);
    m_list = nullptr;
    if (m_listArea) {
        m_listArea->hide();
        m_listArea->deleteLater();
    }
    m_listArea = nullptr;
    m_displayType.reset();
    m_listedUUID.clear();
    if (hadList)
        emit listChanged(-1, QString());
}

void BeatSection::removeControls()
{
    dropList();
    m_selector.reset();
    m_strip.reset();
}

QWidget *BeatSection::listArea() const
{
    return m_listArea;
}

std::optional<QString> BeatSection::selectorBeatSheetUUID() const
{
    if (!m_selector || !m_selector->selection().isSingleStory())
        return m_selector ? std::optional<QString>(QString()) : std::nullopt;
    return m_selector->selectedUUID();
}

std::optional<QString> BeatSection::selectorStoryGroupUUID() const
{
    if (!m_selector || m_selector->selection().isSingleStory())
        return m_selector ? std::optional<QString>(QString()) : std::nullopt;
    return m_selector->selectedUUID();
}

void BeatSection::beatSheetChosen(const QString &uuid)
{
    emit currentBeatSheetChosen(uuid);
    showFirstTabList();
}

// The beat sheet the story remembers, else its first, which it then
// remembers, becomes the one on show.
void BeatSection::makeRememberedBeatSheetCurrent()
{
    ProjectSession *session = m_host.session();
    Story *shown = m_host.thisStory();
    if (!session || !shown || shown->storyFileType() != 1)
        return;
    BeatSheetSelection remembered(*session, *shown);
    if (!remembered.reload())
        return;
    if (!remembered.hasSelection())
        remembered.choose(0);
    emit currentBeatSheetChosen(remembered.selectedUUID());
    if (m_selector) {
        m_selector->refreshView();
        showFirstTabList();
    }
}

// After a change of the beat sheets or story groups: the selector shows the
// list and the remembered record; a remembered beat
// sheet that is gone gives way to the first, which becomes the one on show.
void BeatSection::refreshSelector()
{
    if (!m_selector)
        return;
    const QString before = m_selector->selectedUUID();
    m_selector->refreshView();
    BeatSheetSelection &selection = m_selector->selection();
    if (selection.isSingleStory() && !selection.hasSelection() && selection.choose(0)) {
        m_selector->refreshView();
    }
    if (m_selector->selectedUUID() != before || !m_displayType) {
        if (selection.isSingleStory())
            emit currentBeatSheetChosen(m_selector->selectedUUID());
        showFirstTabList();
    }
}

CardListActivation BeatSection::editActivation(CardViewController::Target target,
                                               const QString &uuid, const QString &beatSheetUUID)
{
    using T = CardViewController::Target;
    static const std::pair<T, FullViewKind> kinds[] = {
        {T::Beat, FullViewKind::Beat},
        {T::Character, FullViewKind::Character},
        {T::SceneLocation, FullViewKind::SceneLocation},
        {T::Thing, FullViewKind::Thing},
        {T::Relationship, FullViewKind::Relationship},
        {T::Setup, FullViewKind::Setup},
        {T::Payoff, FullViewKind::Payoff},
    };
    CardListActivation activation;
    activation.uuid = uuid;
    activation.beatSheetUUID = beatSheetUUID;
    if (target == T::Story)
        activation.action = CardListActivation::Action::OpenStoryGroupStory;
    else if (target == T::Chapter)
        activation.action = CardListActivation::Action::EditChapter;
    for (const auto &[from, kind] : kinds) {
        if (from == target) {
            activation.action = CardListActivation::Action::FullView;
            activation.kind = kind;
        }
    }
    return activation;
}
