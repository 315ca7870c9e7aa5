/*
 * Connects the beat area's menu items to the commands for beat sheets, story groups and loglines.
 * Some commands act at once; others put a question to the window together with the key they
 * concern, and the work is done when answer receives the same id and key back. Deleting a logline
 * uses a callback instead. Since the project can close between question and reply, both reply
 * paths check for project and session again. After a change the window is brought up to date
 * through its effects.
 */
#include "BeatAreaCommands.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/project/ProjectSettings.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"
#include "viewmodels/beats/BeatSheetCommands.h"
#include "viewmodels/beats/LoglineCommands.h"
#include "viewmodels/beats/StoryGroupCommands.h"
#include "views/common/CommandHost.h"
#include "views/common/SectionHost.h"

namespace {

QString text(const char *key)
{
    return localizedString(QLatin1String(key));
}

// The story group the window's selector edits, else the one the project remembers.
QString currentStoryGroupUUID(const std::optional<QString> &selected, Story &project)
{
    // An unset selection and an empty one are treated alike: both fall back to the remembered
    // group, and to "" when none is remembered.
    if (selected && !selected->isEmpty())
        return *selected;
    return StorySettings::QMKLastSelectedStoryGroupUUID.read(project).value_or(QString());
}

} // namespace

BeatAreaCommands::BeatAreaCommands(SectionHost &host, CommandHost &window)
    : m_host(host), m_window(window)
{
    // The answers are filled in before the section is handed to the host, which is given a pointer
    // to them.
    installMenuAnswers();
    m_host.addMenuSection(nullptr, &m_answers);
}

BeatAreaCommands::~BeatAreaCommands()
{
    // The host was given the address of a member, so the section must be taken out before that
    // member is destroyed, which happens right after this body.
    m_host.removeMenuSection(&m_answers);
}

void BeatAreaCommands::installMenuAnswers()
{
    const struct {
        MenuItem item;
        int kind;
    } kLoglineItems[] = {
        {MenuItem::mnuSLLBlankLogline, LoglineCommands::Blank},
        {MenuItem::mnuSLLShortFormLogline, LoglineCommands::ShortForm},
        {MenuItem::mnuSLLLongFormLogline, LoglineCommands::LongForm},
        {MenuItem::mnuSLLLoglineFromCopy, LoglineCommands::FromCopy},
    };
    // The row is captured by value because the table is local and gone once this method returns,
    // while the lambdas run later from the menu. Choosing mnuSLLShortFormLogline, for example,
    // calls addLogline with LoglineCommands::ShortForm.
    for (const auto &row : kLoglineItems)
        m_answers.add(row.item, {}, [this, row](QAction *) { addLogline(row.kind); });
    const struct {
        MenuItem item;
        void (BeatAreaCommands::*ask)();
    } kSelectorItems[] = {
        {MenuItem::mnuSBSCopyBeatSheet, &BeatAreaCommands::askCopyBeatSheet},
        {MenuItem::mnuSBSDeleteCurrentBeatSheet, &BeatAreaCommands::askDeleteBeatSheet},
        {MenuItem::mnuSSGAddStoryGroup, &BeatAreaCommands::askAddStoryGroup},
        {MenuItem::mnuSSGAddStoryGroupStory, &BeatAreaCommands::askAddStory},
        {MenuItem::mnuSSGDeleteStoryGroup, &BeatAreaCommands::askDeleteStoryGroup},
    };
    // Here the row carries a pointer to a member function, called on this object when the item is
    // chosen; it is copied for the same reason as above.
    for (const auto &row : kSelectorItems)
        m_answers.add(row.item, {}, [this, row](QAction *) { (this->*row.ask)(); });
    m_answers.add(MenuItem::mnuSLLDeleteCurrentLogline, {},
                  [this](QAction *) { askDeleteCurrentLogline(); });
}

// ---------------------------------------------------------------------------
// Beat sheets and story groups

void BeatAreaCommands::addBlankBeatSheet(const std::optional<QString> &style)
{
    ProjectSession *projectSession = m_host.hasProject() ? m_host.session() : nullptr;
    MasterData *master = m_window.masterData();
    // resignFocus stands last so that the focus is disturbed only when the other conditions hold;
    // if it answers false the command stops.
    if (!projectSession || !master || m_host.thisStory()->storyFileType() != 1
        || !m_window.resignFocus())
        return;
    if (!style)
        return;                         // a tag outside the list, or a style deleted since
    const QString chosen = BeatSheetCommands::styleForNewBeatSheet(
        *m_host.currentStory(), *style, m_host.currentBeatSheetUUID(), *master);
    // An empty key means no sheet was added, so neither the tab nor the selector moves.
    if (BeatSheetCommands::addBlank(*projectSession, *m_host.thisStory(), chosen, *master).isEmpty())
        return;
    showStoryTab();
    showBeatSheetChange();
}

void BeatAreaCommands::askCopyBeatSheet()
{
    // The key is read now and travels with the question, so the reply acts on the sheet shown when
    // the user asked, even if another is on show by then.
    const QString shown = m_host.currentBeatSheetUUID();
    if (!m_host.hasProject() || !m_host.session() || shown.isEmpty() || !m_window.resignFocus())
        return;
    const QuestionRow &row = questionRow(QuestionId::copyBeatSheet);
    m_window.ask({row.id, QString::fromLatin1(row.titleKey), text(row.messageKey), shown});
}

void BeatAreaCommands::askDeleteBeatSheet()
{
    const QString shown = m_host.currentBeatSheetUUID();
    if (!m_host.hasProject() || !m_host.session() || shown.isEmpty() || !m_window.resignFocus())
        return;
    const QuestionRow &row = questionRow(QuestionId::deleteBeatSheet);
    m_window.ask({row.id, QString::fromLatin1(row.titleKey), text(row.messageKey), shown});
}

void BeatAreaCommands::askAddStoryGroup()
{
    askStoryGroupQuestion(QuestionId::addNewStoryGroup);
}

void BeatAreaCommands::askAddStory()
{
    askStoryGroupQuestion(QuestionId::addNewStory);
}

void BeatAreaCommands::askDeleteStoryGroup()
{
    askStoryGroupQuestion(QuestionId::deleteStoryGroup);
}

void BeatAreaCommands::askStoryGroupQuestion(QuestionId id)
{
    const StoryGroupCommands::Keys *keys =
        m_host.hasProject() ? StoryGroupCommands::keysFor(m_host.currentStory()->storyFileType())
                            : nullptr;
    // A file type without keys has no story groups, and the test comes first so that such a
    // project keeps its focus.
    if (!keys || !m_window.resignFocus())
        return;                         // the commands of series projects only
    // The texts for adding a group are the default; the two branches below replace them for adding
    // a story and for deleting a group.
    const char *titleKey = keys->addGroupTitle;
    const char *messageKey = keys->addGroupMessage;
    if (id == QuestionId::addNewStory) {
        titleKey = keys->addStoryTitle;
        messageKey = keys->addStoryMessage;
    } else if (id == QuestionId::deleteStoryGroup) {
        titleKey = keys->deleteGroupTitle;
        messageKey = keys->deleteGroupMessage;
    }
    // A new group names none; the others act on the group the window edits.
    const QString group =
        id == QuestionId::addNewStoryGroup
            ? QString()
            : currentStoryGroupUUID(m_window.selectorStoryGroupUUID(), *m_host.currentStory());
    m_window.ask({id, QString::fromLatin1(titleKey), text(messageKey), group});
}

void BeatAreaCommands::raiseStoryCount(const QString &storyGroupUUID, qint64 oldCount,
                                       qint64 newCount)
{
    ProjectSession *projectSession = m_host.hasProject() ? m_host.session() : nullptr;
    MasterData *master = m_window.masterData();
    if (!projectSession || !master)
        return;
    // The views are told only when the count really changed; any other outcome ends quietly.
    if (StoryGroupCommands::raiseStoryCount(*projectSession, storyGroupUUID, oldCount, newCount,
                                            *master)
        == EditOutcome::Changed)
        showStoryGroupChange(storyGroupUUID);
}

void BeatAreaCommands::answer(QuestionId id, int button, const QString &info)
{
    ProjectSession *session = m_host.hasProject() ? m_host.session() : nullptr;
    MasterData *master = m_window.masterData();
    if (!session || !master)
        return;
    ProjectSession &projectSession = *session;
    Story &shown = *m_host.thisStory();
    // Copying is the one question with two answers that go ahead: button 1 passes true to copy and
    // button 2 passes false. For the other questions only button 1 continues, so button 2 on
    // deleteBeatSheet returns here.
    const bool copyAnswer = id == QuestionId::copyBeatSheet && (button == 1 || button == 2);
    if (button != 1 && !copyAnswer)
        return;                         // No, or Cancel
    switch (id) {
    case QuestionId::copyBeatSheet:
        if (!BeatSheetCommands::copy(projectSession, shown, info, button == 1).isEmpty()) {
            showStoryTab();
            showBeatSheetChange();
        }
        break;
    case QuestionId::deleteBeatSheet:
        if (BeatSheetCommands::deleteBeatSheet(projectSession, shown, info) == EditOutcome::Changed)
            showBeatSheetChange();
        break;
    case QuestionId::addNewStoryGroup: {
        // The tab comes forward before the group is added, so it shows even when the add yields
        // nothing. The copy case above switches only after success.
        showStoryTab();
        const QString added = StoryGroupCommands::addStoryGroup(projectSession, *master);
        if (!added.isEmpty())
            showStoryGroupChange(added);
        break;
    }
    case QuestionId::addNewStory:
        showStoryTab();
        // For this question info is the key of the group that receives the story, not of the new
        // story, so the same key is passed on afterwards.
        if (!StoryGroupCommands::addStory(projectSession, info, *master).isEmpty())
            showStoryGroupChange(info);
        break;
    case QuestionId::deleteStoryGroup:
        showStoryTab();
        if (StoryGroupCommands::deleteStoryGroup(projectSession, info) == EditOutcome::Changed)
            showStoryGroupChange(QString());
        break;
    case QuestionId::deleteStoryGroupStory:
        if (StoryGroupCommands::deleteStory(projectSession, info) == EditOutcome::Changed)
            showStoryGroupChange(QString());
        break;
    default:
        break;
    }
}

void BeatAreaCommands::showBeatSheetChange()
{
    WindowEffects *effects = m_window.effects();
    // Without effects the theme refresh below is skipped too.
    if (!effects)
        return;
    // The selector and the boards follow the beat sheet the story remembers.
    effects->makeLastSelectedBeatSheetCurrent();
    m_window.themeChanged();
}

// The beat section's selector and the menus follow the story groups' rows themselves.
void BeatAreaCommands::showStoryGroupChange(const QString &) {}

// Brings the beat section's story tab to the front.
void BeatAreaCommands::showStoryTab()
{
    WindowEffects *effects = m_window.effects();
    // The tab is selected only when another one is in front, so calling this repeatedly does
    // nothing further.
    if (effects && m_window.beatSectionTab() != 0)
        effects->selectBeatSection(0);
}

// ---------------------------------------------------------------------------
// Loglines

void BeatAreaCommands::makeCurrentLogline(Logline *chosen)
{
    ProjectSession *projectSession = m_host.hasProject() ? m_host.session() : nullptr;
    // A null logline is accepted and ignored, so a caller need not test its choice first.
    if (!chosen || !projectSession)
        return;
    LoglineCommands::makeCurrent(*projectSession, *m_host.thisStory(), *chosen);
}

void BeatAreaCommands::addLogline(int kind)
{
    ProjectSession *projectSession = m_host.hasProject() ? m_host.session() : nullptr;
    // The project test comes before resignFocus, so without a project the focus stays where it is.
    if (!projectSession || !m_window.resignFocus())
        return;
    LoglineCommands::add(*projectSession, *m_host.thisStory(), kind);
}

void BeatAreaCommands::askDeleteCurrentLogline()
{
    if (!m_host.hasProject() || !m_host.session())
        return;
    // The question answers after the commands may have gone with their project.
    m_host.askNoOrYes(text("DELETECURRENTLOGLINETITLE"), text("DELETECURRENTLOGLINE"),
                      [this, alive = std::weak_ptr<int>(m_alive)](int button) {
                          // The order matters. The weak pointer expires together with m_alive, and
                          // it is tested before m_host because reading a member of a destroyed
                          // object would be undefined. Yes is button 2 in this question, while
                          // answer takes button 1 as the go-ahead.
                          if (button != 2 || alive.expired() || !m_host.hasProject()
                              || !m_host.session())
                              return;
                          // No key was stored with the question, so this acts on the logline that
                          // is current when the reply arrives, unlike the beat sheet questions,
                          // which carry theirs.
                          LoglineCommands::deleteCurrent(*m_host.session(), *m_host.thisStory());
                      });
}
