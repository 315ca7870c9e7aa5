#include "Document.h"

#include "app/AppDelegate.h"
#include "app/OnlineExtras.h"
#include "app/OpenProjectOptionsViewController.h"
#include "controls/ProgressViewController.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/QtColor.h"
#include "core/DateHelpers.h"
#include "core/Story.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "document/DocumentController.h"
#include "document/MainSplitView.h"
#include "document/MainWindowController.h"
#include "document/ProjectCopy.h"
#include "document/ReportCommands.h"
#include "document/SearchHitReveal.h"
#include "document/search/SearchWindows.h"
#include "views/common/ProjectDialogs.h"
#include "views/common/ProjectPaths.h"
#include "views/beats/BeatSection.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "controls/AlertViewController.h"
#include "views/fullviews/BeatFullView.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/beats/TitlePaneSection.h"
#include "document/BoardCommands.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardsSection.h"
#include "master/MasterTheme.h"
#include "views/boards/ScriptCommands.h"
#include "views/editors/EditorFactory.h"
#include "views/notes/GeneralNotesSection.h"
#include "records/board/BoardEntity.h"
#include "document/ToolbarRules.h"
#include "app/SyncCommands.h"
#include "app/preferences/WritingPartnersWindow.h"
#include "document/ViewController.h"
#include "master/MasterData.h"
#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"
#include "app/preferences/Preferences.h"
#include "app/preferences/ProjectPreferenceMenus.h"
#include "app/preferences/ThemeApplier.h"
#include "platform/LogSink.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/NewProjectCompletion.h"
#include "projectfile/ProjectFileCreator.h"
#include "projectfile/ProjectSeeding.h"
#include "document/commands/ProjectCommands.h"
#include "document/commands/SceneCommands.h"
#include "document/menus/BeatSheetMenus.h"
#include "viewmodels/fullviews/ToolbarDrops.h"
#include "viewmodels/fullviews/ToolbarTrash.h"
#include "views/beats/BeatAreaCommands.h"
#include "views/fullviews/FullObjectPane.h"
#include "views/fullviews/FullObjectViewController.h"
#include "document/menus/LoglineMenus.h"
#include "document/menus/MenuStates.h"
#include "document/menus/MenuPassCache.h"
#include "document/menus/SectionMenus.h"
#include "document/menus/TypeMenus.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/BoardEntity.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "records/project/Writer.h"
#include "session/ProjectSession.h"
#include "viewmodels/common/ZoomSelection.h"
#include "viewmodels/common/ZoomSetting.h"
#include "views/common/ZoomSelectorViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "document/DiscardWidget.h"
#include "document/DocumentZoom.h"
#include "document/guide/DocumentGuide.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QUuid>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Turns the shared item of a submenu off while the submenu is empty (it is
// shown disabled, not opened empty), and with enableOtherwise on while it has
// entries.
void disableIfEmpty(MenuRegistry &menus, MenuItem submenuItem, bool enableOtherwise)
{
    QAction *item = menus.action(submenuItem);
    if (!item)
        return;
    const bool empty = !item->menu() || item->menu()->isEmpty();
    if (empty || enableOtherwise)
        item->setEnabled(!empty);
}

const QString kThemeChanged = QStringLiteral("ThemeChangedNotification");
const QString kDisableMainScreen = QStringLiteral("DisableMainScreenNotification");
const QString kEnableMainScreen = QStringLiteral("EnableMainScreenNotification");
const QString kLastSelectedBeatSheet = QStringLiteral("QMKLastSelectedBeatSheetUUID");
constexpr int kDataSharingCheckMilliseconds = 3600 * 1000;
constexpr int kStartPageStripHeight = 28;
constexpr double kCoverAlpha = 63.75;

AppDelegate &app()
{
    return *AppDelegate::shared();
}

// A message about a project file: its name, then the text.
QString aboutFile(const QString &path, const QString &text)
{
    return QStringLiteral("%1\n\n%2").arg(QFileInfo(path).fileName(), text);
}

} // namespace

Document::Document(DocumentController &controller)
    : m_controller(controller),
      m_documentID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
    installMenuAnswers();
    m_passCache = std::make_unique<MenuPassCache>();
    m_typeMenus = std::make_unique<TypeMenus>(app().menus(), [this](TypeMenus::Family family, int tag) {
        switch (family) {
        case TypeMenus::Family::Characters:
            characters_CharacterAdd(tag);
            return;
        case TypeMenus::Family::Relationships:
            relationships_RelationshipAdd(tag);
            return;
        case TypeMenus::Family::Notes:
            notes_NoteAdd(tag);
            return;
        case TypeMenus::Family::Attachments:
            attachments_AttachmentAdd(tag);
            return;
        }
    });
    // The entries of the logline and beat-sheet menus run the beat area's commands.
    const auto beatArea = [this](void (BeatAreaCommands::*run)()) {
        return [this, run] {
            if (m_beatArea)
                (m_beatArea.get()->*run)();
        };
    };
    m_loglineMenus = std::make_unique<LoglineMenus>(
        app().menus(),
        [this](int tag) {
            if (m_beatArea)
                m_beatArea->makeCurrentLogline(m_loglineMenus->loglineForTag(tag));
        },
        [this](int tag) {
            if (!m_beatArea)
                return;
            if (tag == LoglineMenus::kDeleteCurrent)
                m_beatArea->askDeleteCurrentLogline();
            else
                m_beatArea->addLogline(tag);
        });
    m_beatSheetMenus = std::make_unique<BeatSheetMenus>(
        app().menus(),
        BeatSheetMenus::Commands{[this](int tag) {
                                     if (m_beatArea)
                                         m_beatArea->addBlankBeatSheet(
                                             m_beatSheetMenus->styleForTag(tag));
                                 },
                                 beatArea(&BeatAreaCommands::askCopyBeatSheet),
                                 beatArea(&BeatAreaCommands::askDeleteBeatSheet),
                                 beatArea(&BeatAreaCommands::askAddStoryGroup),
                                 beatArea(&BeatAreaCommands::askAddStory),
                                 beatArea(&BeatAreaCommands::askDeleteStoryGroup)});
    installCommandAnswers();
    m_projectPreferenceMenus = std::make_unique<ProjectPreferenceMenus>(
        app().menus(), [this] { return hasProject() ? currentStory() : nullptr; },
        [this] { return hasProject() ? thisStory() : nullptr; }, [this] { reportFailedSave(); },
        [this](int listType) {
            if (ProjectSession *projectSession = hasProject() ? session() : nullptr)
                m_controller.preferences().manageProjectList(listType, *projectSession,
                                                             m_window.get());
        },
        [this] {
            if (ProjectSession *projectSession = hasProject() ? session() : nullptr)
                m_controller.preferences().manageProjectBeatSheetStyles(
                    *projectSession, *thisStory(), m_window.get());
        });
    addMenuSection(nullptr, &m_projectPreferenceMenus->answers());
    // Items shown by writing style (Story > Export > Text) follow at once.
    m_projectPreferenceMenus->setWritingStyleChanged(
        [this] { main_ConfigureMenusAndToolbars(m_layoutDone); });
    m_window.reset(new MainWindowController(*this));
    m_pleaseWait = std::make_unique<PleaseWaitPanel>(*m_window, *m_window->documentViewController(),
                                                     [this](Work work) { performWork(work); });
    m_zoom = std::make_unique<DocumentZoom>(DocumentZoom::Hooks{
        [this]() -> QWidget * { return m_window.get(); }, [this] { return thisStory(); },
        [this] { m_pleaseWait->lowerThenPerform(Work::ZoomRebuild); },
        [this] {
            if (m_boardsSection)
                m_boardsSection->reload();
        }});
    // Got It may have switched the tour off: the item to switch it on shows.
    m_guide = std::make_unique<DocumentGuide>(
        *this, [this] { main_ConfigureMenusAndToolbars(m_layoutDone); });
    addMenuSection(nullptr, &m_guide->answers());
    m_window->setToolbarCommand(QStringLiteral("tbShowHide"), [this](QWidget *button) {
        m_sectionPopUp = subMenuForShowHideSection();
        popUpUnder(button, m_sectionPopUp.get());
    });
    m_window->setToolbarCommand(QStringLiteral("tbFullView"), [this](QWidget *button) {
        m_sectionPopUp = subMenuForFullView();
        popUpUnder(button, m_sectionPopUp.get());
    });
    m_window->setToolbarCommand(QStringLiteral("tbLogLines"), [this](QWidget *button) {
        m_sectionPopUp = m_loglineMenus->popUpMenu();
        popUpUnder(button, m_sectionPopUp.get());
    });
    m_window->setToolbarCommand(QStringLiteral("BeatsToolbarButton"), [this](QWidget *button) {
        m_sectionPopUp = menuForBeatsToolBarButton();
        popUpUnder(button, m_sectionPopUp.get());
    });
    for (const char *series : {"TVSeriesToolbarButton", "MovieSeriesToolbarButton", "BookToolbarButton"}) {
        m_window->setToolbarCommand(QString::fromLatin1(series), [this](QWidget *button) {
            m_sectionPopUp = menuForSeriesToolBarButton();
            popUpUnder(button, m_sectionPopUp.get());
        });
    }
    m_window->setToolbarCommand(QStringLiteral("tbBlotbox"), [this](QWidget *) { showHide_Section(3); });
    m_window->setToolbarDrop(QStringLiteral("tbTrash"), [this](const QString &dropped) {
        dropToolbarItemReceivedDroppedString(ToolbarDrops::Trash, dropped);
    });
    m_window->setToolbarDrop(QStringLiteral("tbBlotbox"), [this](const QString &dropped) {
        dropToolbarItemReceivedDroppedString(ToolbarDrops::HoldingArea, dropped);
    });
    m_window->setToolbarValidation([this](const QString &identifier) {
        return MenuRules::toolbarItemEnabled(identifier,
                                             m_passState ? *m_passState : menuState(m_layoutDone));
    });
    // The holding-area item shows the holding area, so its click is off while
    // that is shown; it still takes cards and sequences moved there.
    m_window->setToolbarDropValidation([this](const QString &identifier) {
        const MenuRules::State state = m_passState ? *m_passState : menuState(m_layoutDone);
        if (identifier == QLatin1String("tbBlotbox"))
            return state.hasStory && !state.readOnly;
        return MenuRules::toolbarItemEnabled(identifier, state);
    });
    m_checkForUpdatesTimer.setInterval(kDataSharingCheckMilliseconds);
    connect(&m_checkForUpdatesTimer, &QTimer::timeout, this,
            [this] { checkForDataSharingUpdates(QString()); });
    ViewController *content = m_window->documentViewController();
    content->dividerMoved = [this](DividerRules::Split split, double position) {
        splitViewDidResizeSubviews(split, position);
    };
    content->resized = [this] {
        if (m_layoutDone && !m_skipIt)
            mainConfigureSplitters();
    };
}

Document::~Document()
{
    if (m_searchWindows)
        m_searchWindows->closeAll();
    m_notesSection.reset();
    m_fullViews.reset();
    m_beatSection.reset();
    m_beatArea.reset();
    m_reportCommands.reset();
    m_titlePaneSection.reset();
    m_boardCommands.reset();
    m_boardsSection.reset();
    for (Document *episode : openEpisodes())
        episode->setEpisodeStory({});
    NotificationCenter::shared().removeObserver(this);
    // The window goes after the document, once control is back in the event
    // loop: hidden now, and no longer calling in.
    ViewController *content = m_window->documentViewController();
    content->dividerMoved = {};
    content->resized = {};
    m_window->hide();
    if (m_session) {
        m_controller.preferences().closeProjectList(*m_session);
        // The session's last signals (its undo stack emptied as it goes) reach
        // no document half taken down, nor the controller's list it is in.
        disconnect(m_session.get(), nullptr, this, nullptr);
    }
    m_effects.reset();
    m_session.reset();
    if (m_file)
        closeCurrentDatabase();
}

QString Document::lastSaveFolder()
{
    const QString stored = app().userDefaults().stringForKey(UserDefaults::QMKLastFileSavePath);
    return stored.isEmpty() ? ProjectPaths::documentsFolder() : stored;
}

Story *Document::currentStory() const
{
    if (m_file)
        return &m_file->story();
    return m_episodeParent && isEpisode() ? m_episodeParent->currentStory() : nullptr;
}

Story *Document::thisStory() const
{
    return m_episodeStory ? m_episodeStory.get() : currentStory();
}

ProjectSession *Document::session() const
{
    if (m_session)
        return m_session.get();
    return m_episodeParent && isEpisode() ? m_episodeParent->session() : nullptr;
}

QString Document::windowTitle() const
{
    if (m_episodeStory)
        return m_episodeStory->title();
    return WindowRules::windowTitle(m_thisFileName);
}

// ---------------------------------------------------------------------------
// Episode windows

Document *Document::openEpisodeWindow(const QString &memberStoryUUID)
{
    Story *project = currentStory();
    if (!project || isEpisode() || project->storyFileType() == 4)
        return nullptr;
    // One window per member story: an open one comes forward.
    for (Document *episode : openEpisodes()) {
        if (episode->thisStory() && episode->thisStory()->storyUUID() == memberStoryUUID) {
            m_controller.bringToFront(episode);
            return episode;
        }
    }
    Retained<Story> member = records<Story>(*project).retainForUUID(memberStoryUUID);
    if (!member || member->storyUUID() == project->storyUUID())
        return nullptr;
    for (Document *open : openEpisodes()) {
        if (open->thisStory() && open->thisStory()->storyUUID() == member->storyUUID()) {
            if (MainWindowController *window = open->mainWindowController()) {
                window->show();
                window->raise();
                window->activateWindow();
            }
            return open;
        }
    }
    Setting::storyDatabaseVerifySettingsForStory(*project, *member, false);
    Document *episode = m_controller.openUntitledDocument();
    episode->m_episodeParent = this;
    m_openEpisodes.emplace_back(episode);
    episode->setEpisodeStory(std::move(member));
    return episode;
}

void Document::setEpisodeStory(Retained<Story> story)
{
    if (m_episodeStory && currentStory()) {
        // Torn down while the old story is still set: the shared connection stays open.
        m_episodeStory->removeAllObjects();
        m_episodeStory->finalizeAllStoryStatements();
        cleanHouseForThisProject();
    }
    m_episodeStory = std::move(story);
    if (m_window)
        m_window->synchronizeWindowTitle();
    if (!m_episodeStory)
        return;
    // A novel's member story is written as a manuscript (saved with the story's next save).
    if (m_episodeStory->projectType() == 3 && m_episodeStory->writingStyle() == 1)
        m_episodeStory->setWritingStyle(2);
    m_pleaseWait->lowerThenPerform(Work::Layout);
}

std::vector<Document *> Document::openEpisodes() const
{
    std::vector<Document *> episodes;
    for (const QPointer<Document> &episode : m_openEpisodes) {
        if (episode)
            episodes.push_back(episode.data());
    }
    return episodes;
}

void Document::episodeClosing(Document *episode)
{
    std::erase_if(m_openEpisodes, [episode](const QPointer<Document> &open) {
        return !open || open.data() == episode;
    });
}

void Document::closeEpisodes()
{
    const std::vector<Document *> episodes = openEpisodes();
    m_openEpisodes.clear();
    for (Document *episode : episodes) {
        episode->setEpisodeStory({});
        if (MainWindowController *window = episode->mainWindowController())
            window->closeAfterConfirmation();
    }
}

ViewController *Document::documentViewController() const
{
    return m_window ? m_window->documentViewController() : nullptr;
}

bool Document::isOnlyDocument() const
{
    return m_controller.documents().size() == 1;
}

// ---------------------------------------------------------------------------
// The project file

bool Document::setThisFileName(const QString &path)
{
    if (path.isEmpty()) {
        m_pleaseWait->lowerThenPerform(Work::StartPage);
        return true;
    }
    // A file that another window shows is shown there, never twice.
    return m_controller.openFile(path, this) == this;
}

void Document::showStartPageUnlessItHasProject()
{
    if (!hasProject() && !m_startPage)
        m_pleaseWait->lowerThenPerform(Work::StartPage);
}

void Document::adoptProjectFile(std::unique_ptr<ProjectFile> file)
{
    if (m_file)
        cleanHouseForThisProject();
    m_file = std::move(file);
    m_session = std::make_unique<ProjectSession>(m_file->story());
    m_thisFileName = m_file->path();
    m_window->synchronizeWindowTitle();
    if (m_file->isReadOnly()) {
        logLine("%s", qPrintable(QStringLiteral("%1: %2").arg(m_thisFileName, m_file->readOnlyNotice())));
        m_controller.showMessage(localizedString(QStringLiteral("PROJECT_READ_ONLY_TITLE")),
                                 aboutFile(m_thisFileName, m_file->readOnlyNotice()), m_window.get());
    }
    ensureOwnerWriter();
    SyncCommands::Window syncWindow;
    syncWindow.askNoOrYes = [this](const QString &title, const QString &message,
                                   std::function<void()> yes) {
        askNoOrYes(title, message, [yes = std::move(yes)](bool answer) {
            if (answer)
                yes();
        });
    };
    syncWindow.tell = [this](const QString &title, const QString &message) {
        showMessage(title, message);
    };
    // While a sync run goes on the window, its menus and its full views take no edits (typing
    // in a full view is stored first, so the run sends it); its progress shows in the status
    // line.
    syncWindow.progress = [this](const QString &text) {
        if (m_fullViews) {
            if (!text.isEmpty() && m_window && m_window->isEnabled())
                m_fullViews->storePendingEdits();
            m_fullViews->setEnabled(text.isEmpty());
        }
        if (m_window) {
            const bool wasEnabled = m_window->isEnabled();
            m_window->setEnabled(text.isEmpty());
            m_window->statusBar()->showMessage(text);
            if (wasEnabled != text.isEmpty())
                app().menus().validateAll();    // the menus refuse this window's commands
        }
    };
    syncWindow.sheetParent = [this]() -> QWidget * { return documentViewController(); };
    // A partner's applied batch reaches the views as an edit's changes do.
    syncWindow.applied = [this](const RecordChanges &changes) {
        if (ProjectSession *projectSession = session())
            projectSession->publishChanges(changes);
    };
    // The reopen tears down the sync commands that call it, so it runs on its own turn.
    syncWindow.reopen = [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QString path = m_thisFileName;
                cleanHouseForThisProject();
                setThisFileName(path);
            },
            Qt::QueuedConnection);
    };
    syncWindow.partners = [this](const QString &member, const QString &supportAddress,
                                 bool managing, QWidget *parent) {
        auto *window = new WritingPartnersWindow(m_file->story(), app().service(), member,
                                                 supportAddress, managing, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::WindowModal);
        window->show();
    };
    m_syncCommands = std::make_unique<SyncCommands>(*m_file, std::move(syncWindow));
    // The usage log of an opened project; the online extras send it only when the user
    // turned it on, and its reply is not read.
    Story &story = m_file->story();
    app().onlineExtras().logAppUsage(int(story.storyFileType()), int(story.projectType()));
    m_pleaseWait->lowerThenPerform(Work::Layout);
}

QString Document::memberUUID() const
{
    return app().userDefaults().stringForKey(UserDefaults::QMK4MemberUUID);
}

// A signed-in user becomes the owner of a project that has no writer at all.
void Document::ensureOwnerWriter()
{
    Story *story = currentStory();
    const QString member = memberUUID();
    if (!story || member.isEmpty() || m_file->isReadOnly())
        return;
    const std::optional<bool> writers = Writer::anyLiveWriter(*story);
    if (!writers || *writers)
        return;                         // a count that could not be read adds nothing
    ChangeContext none;
    Writer::insertOwnerRow(*story, member,
                           app().userDefaults().stringForKey(UserDefaults::QMK4UserFirstName),
                           app().userDefaults().stringForKey(UserDefaults::QMK4UserLastName), none);
}

void Document::closeCurrentProject()
{
    if (m_window)
        m_window->closeCurrentProject();
}

void Document::closeCurrentDatabase()
{
    if (m_file)
        m_file->close();
}

bool Document::reopenCurrentProductionDatabase()
{
    if (!m_file || m_file->database().isOpen())
        return false;
    if (!m_file->database().open(m_thisFileName, Database::Mode::ReadWrite))
        return false;
    m_file->story().setDatabase(&m_file->database());
    return true;
}

void Document::windowDidClose()
{
    m_controller.documentClosed(this);
}

// ---------------------------------------------------------------------------
// Please-wait panel

void Document::performWork(Work work)
{
    switch (work) {
    case Work::Layout:
        currentStory_LayoutFullProject();
        raisePleaseWait();
        break;
    case Work::StartPage:
        configureForStartupPage();
        raisePleaseWait();
        break;
    case Work::ZoomRebuild:
        removeControlsForCurrentProject();
        currentStory_LayoutFullProject();
        if (m_fullViews)
            m_fullViews->zoomPercentageChanged();
        raisePleaseWait();
        break;
    case Work::NewProject:
        setupNewProjectFile();          // raises the panel when the file is made
        break;
    }
}

void Document::raisePleaseWait()
{
    m_pleaseWait->finished();
}

// ---------------------------------------------------------------------------
// Layout

DividerRules::Sections Document::dividerSections() const
{
    DividerRules::Sections s;
    if (Story *story = thisStory()) {
        s.title = story->titleSectionShowing() == 1;
        s.beats = story->beatSectionShowing() == 1;
        s.holdingArea = story->blotboxSectionShowing() == 1;
        s.notes = story->generalNotesSectionShowing() == 1;
        s.fullView = int(story->sectionInFullView());
        s.zoom = story->zoomPercentage();
        s.loglineShare = story->loglineSplitterPercentage();
        s.notesShare = story->generalNotesSplitterPercentage();
    }
    return s;
}

void Document::saveThisStory()
{
    ChangeContext none;
    Story *story = thisStory();
    if (story && !story->save(none))
        reportFailedSave();
}

void Document::reportFailedSave()
{
    const Document *project = isEpisode() && m_episodeParent ? m_episodeParent.data() : this;
    if (!project->m_file)
        return;
    ProjectFile &file = *project->m_file;
    const QString why = file.isReadOnly() ? file.readOnlyNotice() : file.database().failureText();
    m_controller.showMessage(localizedString(QStringLiteral("CHANGE_NOT_SAVED_TITLE")),
                             aboutFile(project->m_thisFileName, why), m_window.get());
}

void Document::currentStory_LayoutFullProject()
{
    Story *story = thisStory();
    if (!story)
        return;
    ViewController *content = documentViewController();
    content->setIsLoading(true);
    cleanHouseStartupPage();
    observe(kThemeChanged, &Document::main_ConfigureForCurrentTheme);
    observe(kDisableMainScreen, &Document::main_DisableMainScreen);
    observe(kEnableMainScreen, &Document::main_EnableMainScreen);
    m_window->tbMainToolbar()->show();

    bool zoomRaised = false;
    story->setZoomPercentage(WindowRules::openingZoom(float(story->zoomPercentage()), &zoomRaised));
    if (zoomRaised)
        saveThisStory();
    restoreWindowFrame();

    content->splLogline()->show();
    mainConfigureSplitters();
    windowBecameKey();

    // Kept through rebuilds of the window, so that an import goes on.
    if (!m_boardsSection) {
        m_boardsSection = std::make_unique<BoardsSection>(*this);
        connect(m_boardsSection.get(), &BoardsSection::boardsShown, this,
                &Document::boards_ConfigureMenusAndToolbars);
        connect(m_boardsSection.get(), &BoardsSection::boardsShown, this, [this] {
            if (m_fullViews)
                m_fullViews->windowBoardsChanged();
        });
        connect(m_boardsSection.get(), &BoardsSection::boardZoomWanted, this,
                [this](Board *board) { m_zoom->selectBoardZoom(*thisStory(), *board); });
        m_boardCommands = std::make_unique<BoardCommands>(*this, *m_boardsSection);
        m_boardCommands->openEditor = [this](const EditRequest &request) {
            if (m_notesSection)
                m_notesSection->popovers().open(request);
        };
        m_boardCommands->openSceneFullView = [this](const QString &boardEntityUUID) {
            if (m_fullViews)
                m_fullViews->open(FullViewKind::SceneCard, boardEntityUUID);
        };
        m_boardCommands->openSequenceFullView = [this](const QString &boardSequenceUUID) {
            if (m_fullViews)
                m_fullViews->open(FullViewKind::Sequence, boardSequenceUUID);
        };
        m_boardCommands->addScene = [this] { scenes_AddScene(SceneCommands::Middle); };
        m_boardCommands->openStory = [this](const QString &storyUUID) {
            openEpisodeWindow(storyUUID);
        };
        m_boardCommands->openColorCodes = [this] {
            if (ProjectSession *projectSession = hasProject() ? session() : nullptr)
                m_controller.preferences().manageProjectList(33, *projectSession, m_window.get());
        };
    }
    m_boardsSection->configure(content->splBoard()->widget(0), content->vBlotbox(), boardTheme());
    if (!m_reportCommands)
        m_reportCommands = std::make_unique<ReportCommands>(*this, app().masterData(),
                                                            [this] { return currentBoardUUID(); });
    if (!m_titlePaneSection) {
        m_titlePaneSection = std::make_unique<TitlePaneSection>(*this);
        connect(m_titlePaneSection.get(), &TitlePaneSection::adviceWanted, this,
                &Document::infoButtonForIdentifier);
        connect(m_titlePaneSection.get(), &TitlePaneSection::editRefused, this,
                [this] { m_controlResignedFirstResponder = false; });
    }
    if (!m_beatSection) {
        m_beatSection = std::make_unique<BeatSection>(*this, *m_boardsSection);
        connect(m_beatSection.get(), &BeatSection::adviceWanted, this,
                &Document::infoButtonForIdentifier);
        connect(m_beatSection.get(), &BeatSection::currentBeatSheetChosen, this,
                [this](const QString &uuid) {
                    if (uuid == m_currentBeatSheetUUID)
                        return;
                    m_currentBeatSheetUUID = uuid;
                    m_boardsSection->reload();
                });
        connect(m_beatSection.get(), &BeatSection::tabShown, this,
                &Document::beatSection_ConfigurForCurrentTheme);
        connect(m_beatSection.get(), &BeatSection::storyCountRaiseConfirmed, this,
                [this](const QString &storyGroupUUID, qint64 oldCount, qint64 newCount) {
                    if (m_beatArea)
                        m_beatArea->raiseStoryCount(storyGroupUUID, oldCount, newCount);
                });
    }
    if (!m_notesSection) {
        m_notesSection = std::make_unique<GeneralNotesSection>(*this, m_documentID);
        m_notesSection->theme = [this] { return notesBoardTheme(); };
        m_notesSection->popovers().setFactory(makeEditorFactory(*this));
        connect(m_notesSection.get(), &GeneralNotesSection::layoutShown, this,
                &Document::notes_ConfigureMenus);
    }
    observeSession();
    if (!memberUUID().isEmpty()) {
        if (Writer::anyNonOwnerWritingPartners(*story) && !m_checkForUpdatesTimer.isActive())
            m_checkForUpdatesTimer.start();
    }
    if (story->storyFileType() == 1)
        selectBeatSheet();
    m_boardsSection->reload();
    m_titlePaneSection->configure(content->titlePane());
    m_beatSection->configure(content->beatPane(), false);
    m_notesSection->refreshView(content->notesPane());
    main_ConfigureForCurrentTheme(QString());
    m_guide->startTourIfDue(*story);
    app().setJustStartedNewProject(false);
    content->setIsLoading(false);
    m_layoutDone = true;
    main_ConfigureMenusAndToolbars(true);
}

// A single story shows its remembered beat sheet, else its first, which it
// then remembers. A story without beat sheets shows none.
void Document::selectBeatSheet()
{
    Story &story = *thisStory();
    RecordList<BeatSheet> sheets;
    if (!BeatSheet::retainBeatSheetsForStoryUUIDIntoItems(story, story.storyUUID(), sheets)) {
        m_currentBeatSheetUUID.clear();
        return;
    }
    const QString remembered = Setting::settingValueForKey(story, kLastSelectedBeatSheet);
    m_currentBeatSheetUUID.clear();
    for (const std::shared_ptr<BeatSheet> &sheet : sheets) {
        if (sheet->beatSheetUUID() == remembered)
            m_currentBeatSheetUUID = remembered;
    }
    if (m_currentBeatSheetUUID.isEmpty() && !sheets.empty()) {
        m_currentBeatSheetUUID = sheets.front()->beatSheetUUID();
        ChangeContext none;
        if (!Setting::saveSettingValueForSettingKeyStoryUUID(story, m_currentBeatSheetUUID,
                                                             kLastSelectedBeatSheet,
                                                             story.storyUUID(), none, true))
            reportFailedSave();
    }
}

void Document::restoreWindowFrame()
{
    Story &story = *thisStory();
    const WindowRules::WindowFrame frame = WindowRules::restoredFrame(
        story.parentWindowState(), story.parentWindowWidth(), story.parentWindowHeight());
    if (frame.zoomed) {
        if (!m_window->isMaximized())
            m_window->showMaximized();
        return;
    }
    if (story.parentWindowWidth() != frame.size.width())
        story.setParentWindowWidth(frame.size.width());
    if (story.parentWindowHeight() != frame.size.height())
        story.setParentWindowHeight(frame.size.height());
    if (m_window->isMaximized() || m_window->isMinimized())
        m_window->showNormal();
    m_window->resize(frame.size);
    m_window->show();
}

void Document::mainConfigureSplitters()
{
    ViewController *content = documentViewController();
    if (!thisStory() || !content)
        return;
    m_skipIt = true;
    const DividerRules::Sections s = dividerSections();
    // Outer split views first: each placement changes the size of the next.
    using DividerRules::Split;
    for (Split split : {Split::Logline, Split::Notes, Split::Beats, Split::Board}) {
        const DividerRules::Extents extents{content->splLogline()->extent(),
                                            content->splNotes()->extent(),
                                            content->splBeats()->extent(),
                                            content->splBoard()->extent()};
        const DividerRules::Placement placement = DividerRules::placement(s, extents);
        const std::optional<double> position = split == Split::Logline ? placement.logline
                                               : split == Split::Notes ? placement.notes
                                               : split == Split::Beats ? placement.beats
                                                                       : placement.board;
        if (position)
            content->splitView(split)->setPosition(*position);
    }
    content->placeHoldingAreaStrip(s.zoom);
    m_skipIt = false;
}

void Document::splitViewDidResizeSubviews(DividerRules::Split split, double position)
{
    ViewController *content = documentViewController();
    Story *story = thisStory();
    if (!story || !content || content->isLoading() || m_skipIt)
        return;
    const DividerRules::Sections s = dividerSections();
    MainSplitView *moved = content->splitView(split);
    const double allowed =
        DividerRules::dragLimits(split, s, moved->extent(), moved->position(), position)
            .clamp(position);
    if (s.fullView == DividerRules::None) {
        using DividerRules::Split;
        const double logline = split == Split::Logline ? allowed : content->splLogline()->position();
        const double notes = split == Split::Notes ? allowed : content->splNotes()->position();
        story->setLoglineSplitterPercentage(
            DividerRules::shareOf(logline, content->splLogline()->extent()));
        story->setGeneralNotesSplitterPercentage(
            DividerRules::shareOf(notes, content->splNotes()->extent()));
        saveThisStory();
    }
    mainConfigureSplitters();
}

void Document::removeControlsForCurrentProject()
{
    // The section views come with their own controllers; the beat sheet and
    // boards on show are what this window keeps of them yet.
    if (m_titlePaneSection)
        m_titlePaneSection->removeControls();
    if (m_beatSection)
        m_beatSection->removeControls();
    if (m_notesSection)
        m_notesSection->cleanHouse();
    if (m_boardsSection)
        m_boardsSection->removeControls();
    m_currentBeatSheetUUID.clear();
}

void Document::cleanHouseForThisProject()
{
    NotificationCenter::shared().removeObserver(this);
    m_observations.clear();
    m_checkForUpdatesTimer.stop();
    m_guide->endTour();
    if (m_searchWindows)
        m_searchWindows->closeAll();
    m_notesSection.reset();
    m_fullViews.reset();
    m_beatSection.reset();
    m_titlePaneSection.reset();
    m_boardCommands.reset();
    m_boardsSection.reset();            // an import being read is dropped with its project
    removeControlsForCurrentProject();
    if (m_session)
        m_controller.preferences().closeProjectList(*m_session);
    m_effects.reset();
    m_session.reset();
    // Without its observers a cover could never be lifted.
    m_coverCauses.clear();
    updateCover();
    m_syncCommands.reset();
    m_beatArea.reset();
    m_commands.reset();
    m_typeMenus->releaseTypes();        // before the project's caches go
    m_passCache->clear();
    m_loglineMenus->release();
    m_beatSheetMenus->releaseStyles();
    closeCurrentDatabase();
    m_file.reset();
    m_thisFileName.clear();
    m_layoutDone = false;
    m_toolbarInput.reset();
    if (ViewController *content = documentViewController())
        content->splLogline()->hide();
    if (m_window)
        m_window->synchronizeWindowTitle();
}

void Document::observe(const QString &name, void (Document::*handler)(const QString &object))
{
    // A rebuild lays the window out again: one observation per name.
    for (const auto &[observed, token] : m_observations) {
        if (observed == name)
            return;
    }
    const int token = NotificationCenter::shared().addObserver(
        name, this, [this, handler](const QString &, const QString &object) {
            (this->*handler)(object);
        });
    m_observations.emplace_back(name, token);
}

int Document::observationCount() const
{
    return NotificationCenter::shared().observerCount(this);
}

// The project's own events, once per laid-out project (a rebuild keeps them).
void Document::observeSession()
{
    ProjectSession *projectSession = session();
    if (!projectSession || m_effects)
        return;
    m_effects = std::make_unique<WindowEffects>(*projectSession, *this);
    connect(m_effects.get(), &WindowEffects::loglinesMenuConfigurationRequested, this,
            &Document::loglines_ConfigureMenuAndToolbar);
    // An undo that shows an object of a hidden section shows the section: no step, no alert.
    connect(m_effects.get(), &WindowEffects::sectionShowRequested, this,
            [this](WindowSection section) { revealSection(int(section) + 1); });
    connect(m_titlePaneSection.get(), &TitlePaneSection::loglinesMenuWanted, this,
            [this](const QPoint &position) {
                if (!findAndResignFirstResponder())
                    return;
                m_sectionPopUp = m_loglineMenus->popUpMenu();
                m_sectionPopUp->popup(position);
            });
    m_commands = std::make_unique<ProjectCommands>(
        *projectSession, [this]() -> Story & { return *thisStory(); }, *this);
    m_beatArea = std::make_unique<BeatAreaCommands>(*this, *this);
    connect(m_beatSection.get(), &BeatSection::addRequested, this,
            [this](const DividerAddRequest &request) {
                if (m_commands)
                    m_commands->addObject(request);
            });
    showEffectsOfReplays();
    m_boardsSection->observe(*projectSession, *m_effects);
    m_titlePaneSection->observe(*projectSession, *m_effects);
    m_beatSection->observe(*projectSession, *m_effects);
    m_notesSection->observe(*projectSession, *m_effects);
    openFullViews();
    connect(projectSession, &ProjectSession::undoStateChanged, this, [this] {
        if (m_controller.keyDocument() == this)
            refreshUndoItems();
    });
    // The Story menu lists the beat sheets, the story groups and their stories: it follows
    // their rows, whoever wrote them (an undo, a redo or a partner's batch as well).
    projectSession->subscribe(this,
                              {BeatSheet::kTableNumber, StoryGroup::kTableNumber, Story::kTableNumber},
                              [this](const MatchedChanges &) {
                                  if (m_layoutDone)
                                      main_ConfigureMenusAndToolbars(true);
                              });
    if (!memberUUID().isEmpty())
        connect(projectSession, &ProjectSession::dataChangeLogged, this,
                [this] { checkForDataSharingUpdates(QString()); });
}

bool Document::okToClose() const
{
    // The full views are asked as their windows' close buttons ask them.
    return !m_preventDocumentFromClosing
           && !(m_fullViews && (m_fullViews->preventsClosing() || !m_fullViews->validateAll()));
}

// The full-view windows open from a double click on a card of the beat
// section's list and when an undo or redo asks for one.
void Document::openFullViews()
{
    VisitedObjects visited;
    visited.items = [this] { return visitedItems(); };
    visited.push = [this](int objectType, const QString &uuid) {
        if (currentStory())
            VisitedObjectStack::addEntity(*currentStory(), *thisStory(), objectType, uuid);
    };
    visited.popLast = [this] {
        if (currentStory())
            VisitedObjectStack::removeLastItem(*currentStory(), *thisStory());
    };
    BeatFullView::setMasterData(app().masterData());
    m_fullViews = std::make_unique<FullViewWindows>(*this, std::move(visited));
    m_fullViews->prepareWindow = [this](QMainWindow &window) {
        app().menus().installMenuBar(window.menuBar());
    };
    connect(m_fullViews.get(), &FullViewWindows::windowBecameKey, this, &Document::windowBecameKey);
    connect(m_fullViews.get(), &FullViewWindows::objectAddRequested, this,
            [this](const DividerAddRequest &request) {
                if (m_commands)
                    m_commands->addObject(request);
            });
    connect(m_fullViews.get(), &FullViewWindows::colorCodesWanted, this, [this](QWidget *over) {
        if (ProjectSession *projectSession = hasProject() ? session() : nullptr)
            m_controller.preferences().manageProjectList(33, *projectSession, over);
    });
    connect(m_fullViews.get(), &FullViewWindows::sceneAddRequested, this,
            [this](int placement) { scenes_AddScene(placement); });
    connect(m_fullViews.get(), &FullViewWindows::editRequested, this,
            [this](const EditRequest &request, QWidget *parent) {
                if (m_notesSection)
                    m_notesSection->popovers().open(request, parent);
            });
    connect(m_effects.get(), &WindowEffects::fullViewOpenRequested, m_fullViews.get(),
            [this](FullViewKind kind, const QString &uuid, const QString &) {
                m_fullViews->open(kind, uuid);
            });
    const auto openFromList = [this] {
        CardListView *list = m_beatSection ? m_beatSection->list() : nullptr;
        if (!list)
            return;
        connect(list, &CardListView::activated, m_fullViews.get(),
                [this](const CardListActivation &activation) { openFromBeatList(activation); });
    };
    connect(m_beatSection.get(), &BeatSection::listChanged, m_fullViews.get(), openFromList);
    openFromList();
    // A card's edit button opens what a double click on its row opens.
    connect(m_beatSection.get(), &BeatSection::cardEditWanted, m_fullViews.get(),
            [this](CardViewController::Target target, const QString &uuid, const QString &sheet) {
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
                activation.beatSheetUUID = sheet;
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
                openFromBeatList(activation);
            });
    m_fullViews->reopenShownWindows();
}

// A full view, a member story's episode window or a chapter's title editor.
void Document::openFromBeatList(const CardListActivation &activation)
{
    using A = CardListActivation::Action;
    if (activation.action == A::FullView && m_fullViews)
        m_fullViews->open(activation.kind, activation.uuid);
    else if (activation.action == A::OpenStoryGroupStory)
        openEpisodeWindow(activation.uuid);
    else if (activation.action == A::EditChapter && m_notesSection)
        m_notesSection->popovers().open({EditRequest::Kind::Chapter, activation.uuid, false});
}

// What an undo or redo asks of this window that it has the means for yet.
void Document::showEffectsOfReplays()
{
    WindowEffects *effects = m_effects.get();
    connect(effects, &WindowEffects::splittersConfigurationRequested, this,
            [this] { mainConfigureSplitters(); });
    connect(effects, &WindowEffects::windowRelayoutRequested, this,
            [this] { m_pleaseWait->lowerThenPerform(Work::Layout); });
    connect(effects, &WindowEffects::messageRequested, this,
            [this](const QString &title, const QString &message) { showMessage(title, message); });
}

std::vector<VisitedItem> Document::visitedItems() const
{
    std::vector<VisitedItem> items;
    if (!currentStory())
        return items;
    for (const VisitedObjectStack::Entry &entry :
         VisitedObjectStack::items(*currentStory(), *thisStory()))
        items.push_back({entry.objectType, entry.objectUUID});
    return items;
}

QString Document::currentBoardUUID() const
{
    return m_boardsSection ? m_boardsSection->currentBoardUUID() : QString();
}

std::optional<int> Document::beatListDisplayType() const
{
    return m_beatSection ? m_beatSection->beatListDisplayType() : std::nullopt;
}

std::optional<QString> Document::selectorBeatSheetUUID() const
{
    return m_beatSection ? m_beatSection->selectorBeatSheetUUID() : std::nullopt;
}

std::optional<QString> Document::selectorStoryGroupUUID() const
{
    return m_beatSection ? m_beatSection->selectorStoryGroupUUID() : std::nullopt;
}

CurrentBoards *Document::boards() const
{
    return m_boardsSection ? m_boardsSection->boards() : nullptr;
}

Document::Sections Document::sections() const
{
    return {m_boardsSection.get(), m_boardCommands.get(), m_titlePaneSection.get(),
            m_beatSection.get(), m_notesSection.get(),      m_fullViews.get()};
}

QWidget *Document::windowWidget() const
{
    return m_window.get();
}

QWidget *Document::contentWidget() const
{
    return documentViewController();
}

ProjectDialogs &Document::dialogs() const
{
    return m_controller.dialogs();
}

void Document::showMessage(const QString &title, const QString &message, QWidget *over) const
{
    m_controller.showMessage(title, message, over ? over->window() : m_window.get());
}

void Document::showPopoverMessage(const QString &title, const QString &message,
                                  const QString &caption, QWidget *over) const
{
    m_controller.showPopoverMessage(title, message, caption,
                                    over ? over : documentViewController());
}

void Document::askNoOrYes(const QString &title, const QString &message, Answered answered,
                          QWidget *over) const
{
    m_controller.askNoOrYes(title, message, over ? over->window() : m_window.get(),
                            std::move(answered));
}

bool Document::openWithDefaultApplication(const QString &path) const
{
    return m_controller.openWithDefaultApplication(path);
}

QStringList Document::loadedBoardUUIDs() const
{
    return m_boardsSection ? m_boardsSection->loadedBoardUUIDs() : QStringList();
}

void Document::refreshUndoItems()
{
    ProjectSession *projectSession = hasProject() ? session() : nullptr;
    MenuRegistry &menus = app().menus();
    if (QAction *undo = menus.action(MenuItem::mnuEUndo)) {
        undo->setText(projectSession ? projectSession->undoMenuTitle()
                                     : localizedString(QLatin1String(MenuItems::titleKey(MenuItem::mnuEUndo))));
        undo->setEnabled(projectSession && projectSession->canUndo());
    }
    if (QAction *redo = menus.action(MenuItem::mnuERedo)) {
        redo->setText(projectSession ? projectSession->redoMenuTitle()
                                     : localizedString(QLatin1String(MenuItems::titleKey(MenuItem::mnuERedo))));
        redo->setEnabled(projectSession && projectSession->canRedo());
    }
}

void Document::checkForDataSharingUpdates(const QString &)
{
    if (m_syncCommands && !memberUUID().isEmpty())
        m_syncCommands->checkForUpdates();
}

// ---------------------------------------------------------------------------
// Cover and theme

void Document::main_DisableMainScreen(const QString &object)
{
    if (m_coverCauses.disable(object, m_documentID))
        updateCover();
}

void Document::main_EnableMainScreen(const QString &object)
{
    m_coverCauses.enable(object);
    updateCover();
}

void Document::updateCover()
{
    m_preventDocumentFromClosing = m_coverCauses.covered();
    ViewController *content = documentViewController();
    if (m_coverCauses.covered() && !m_coverView && content) {
        m_coverView = new CustomView(content);
        m_coverView->setObjectName(QStringLiteral("coverView"));
        QColor colour = content->titlePane()->backgroundColor();
        if (!colour.isValid())
            colour = Qt::white;
        colour.setAlphaF(float(kCoverAlpha / 255.0));
        m_coverView->setBackgroundColor(colour);
        BaseView::setFrame(m_coverView, QRectF(0, 0, content->width(), content->height()));
        BaseView::setAutoresizingMask(m_coverView, Geometry::WidthSizable | Geometry::HeightSizable);
        m_coverView->raise();
        m_coverView->show();
    } else if (!m_coverCauses.covered()) {
        discardWidget(m_coverView);
    }
}

void Document::notes_ConfigureMenus(int code)
{
    struct Item {
        MenuItem item;
        int code;
    };
    static constexpr Item kItems[] = {{MenuItem::mnuVNLSMyLayout, 1},
                                      {MenuItem::mnuVNLSNotesAttachments, 2},
                                      {MenuItem::mnuVNLSAttachmentsNotes, 3},
                                      {MenuItem::mnuVNLSAlternatingLayout, 4}};
    for (const Item &row : kItems) {
        if (QAction *action = app().menus().action(row.item))
            action->setChecked(row.code == code);
    }
}

// The theme's corkboard colour, and its picture as a tiling brush when it
// has one.
GeneralNotesSection::Theme Document::notesBoardTheme() const
{
    GeneralNotesSection::Theme look;
    look.fill = themeColour(QStringLiteral("QMKCorkboardBackgroundFillColor"));
    MasterData *master = app().masterData();
    if (!master)
        return look;
    const std::shared_ptr<MasterTheme> theme =
        records<MasterTheme>(*master).getForUUID(master->currentThemeUUID());
    if (!theme || theme->notesBackgroundStyle() <= 0)
        return look;
    QImage image;
    const std::optional<QByteArray> bytes = theme->getNotesBackgroundImage();
    if (bytes && image.loadFromData(*bytes))
        look.texture = QBrush(image);
    return look;
}

void Document::main_ConfigureForCurrentTheme(const QString &)
{
    if (ViewController *content = documentViewController())
        m_controller.preferences().themes().documentViewController(
            {content->splLogline(), content->splBeats(), content->splBoard(), content->splNotes(),
             m_window.get()});
    setThemeForBlotboxTitle();
    if (m_notesSection)
        m_notesSection->themeChanged();
    beatSection_ConfigurForCurrentTheme(rememberedBeatSectionTab());
}

QColor Document::themeColour(const QString &key) const
{
    MasterData *master = app().masterData();
    if (!master || key.isEmpty())
        return QtColor::fromColorString(QString());
    const std::shared_ptr<MasterThemeSetting> setting =
        master->getMasterThemeSetting(master->currentThemeUUID(), key);
    return QtColor::fromColorString(setting ? setting->settingValue() : QString());
}

BoardTheme Document::boardTheme() const
{
    BoardTheme theme;
    theme.colour = [this](const QString &key) { return themeColour(key); };
    theme.backgroundImage = [this] {
        MasterData *master = app().masterData();
        const auto current = master ? records<MasterTheme>(*master).getForUUID(master->currentThemeUUID())
                                    : nullptr;
        if (!current || current->boardBackgroundStyle() <= 0)
            return QImage();
        const std::optional<QByteArray> bytes = current->getBoardBackgroundImage();
        return bytes ? QImage::fromData(*bytes) : QImage();
    };
    return theme;
}

// The board menu follows the window that shows its board or became key.
void Document::boards_ConfigureMenusAndToolbars()
{
    if (m_controller.keyDocument() == this)
        BoardCommands::configureMenus(app().menus(), m_boardsSection.get(), thisStory(),
                                      !m_currentBeatSheetUUID.isEmpty());
}

void Document::setThemeForBlotboxTitle()
{
    ViewController *content = documentViewController();
    if (!content)
        return;
    content->vBlotbox()->setBackgroundColor(themeColour(QStringLiteral("QMKBlotboxBackgroundFillColor")));
    QPalette text = content->lblBlotbox()->palette();
    text.setColor(QPalette::WindowText, themeColour(QStringLiteral("QMKBlotboxTextColor")));
    content->lblBlotbox()->setPalette(text);
    content->vBlotbox()->update();
}

void Document::beatSection_ConfigurForCurrentTheme(int tab)
{
    ViewController *content = documentViewController();
    if (!content || !thisStory() || thisStory()->beatSectionShowing() != 1)
        return;
    content->beatPane()->setBackgroundColor(themeColour(WindowRules::beatPaneColourKey(tab)));
    content->beatPane()->update();
}

int Document::rememberedBeatSectionTab() const
{
    Story *story = thisStory();
    return story ? Setting::settingValueForKey(*story, QStringLiteral("QMKLastBeatSectionSelected")).toInt()
                 : 0;
}

// ---------------------------------------------------------------------------
// Start page

void Document::configureForStartupPage()
{
    cleanHouseForThisProject();
    ViewController *content = documentViewController();
    m_window->tbMainToolbar()->hide();
    if (!m_window->isMaximized())
        m_window->showMaximized();
    main_ConfigureMenusAndToolbars(false);
    MasterData *master = app().masterData();
    if (!master || m_startPageArea)
        return;
    const QRectF area(0, 0, content->width(), content->height());
    m_topBanner = new CustomView(content);
    m_topBanner->setObjectName(QStringLiteral("topBanner"));
    m_topBanner->setBackgroundColor(QtColor::fromColorString(QStringLiteral("255|128|0|255")));
    BaseView::setFrame(m_topBanner, QRectF(0, 0, area.width(), kStartPageStripHeight));
    BaseView::setAutoresizingMask(m_topBanner, Geometry::MinXMargin | Geometry::WidthSizable
                                                   | Geometry::MaxXMargin);
    auto *scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("startPageArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Base);
    m_startPage = new OpenProjectOptionsViewController(*master, scroll);
    m_startPage->setDelegate(this);
    m_startPage->setFilesChanged([] { app().mainConfigureFileOpenMenus(); });
    scroll->setWidget(m_startPage);
    BaseView::setFrame(scroll, QRectF(0, kStartPageStripHeight, area.width(),
                                      std::max(0.0, area.height() - kStartPageStripHeight)));
    BaseView::setAutoresizingMask(scroll, Geometry::WidthSizable | Geometry::HeightSizable);
    m_startPageArea = scroll;
    m_topBanner->show();
    scroll->show();
    if (m_pleaseWait->view())
        m_pleaseWait->view()->raise();
}

void Document::cleanHouseStartupPage()
{
    discardWidget(m_topBanner);
    m_startPage = nullptr;              // it goes with its area
    discardWidget(m_startPageArea);
}

// ---------------------------------------------------------------------------
// New project

void Document::newDocument(ProjectKind kind)
{
    m_settingUpKind = kind;
    const QString name = ProjectFileCreator::defaultFileName(kind.fileType, kind.projectType);
    const QPointer<Document> guard(this);
    m_controller.dialogs().chooseSavePath(
        m_window.get(), localizedString(QStringLiteral("STARTNEWFILETITLE")), lastSaveFolder(),
        name, QLatin1String(ProjectPaths::kProjectExtension), [guard](const QString &path) {
            if (guard && !path.isEmpty())
                guard->createNewProjectAt(ProjectPaths::withProjectExtension(path));
        });
}

void Document::createNewProjectAt(const QString &path)
{
    // Replacing a file that a window has open would pull it from under its
    // connection.
    if (m_controller.documentForPath(path)) {
        m_controller.showMessage(localizedString(QStringLiteral("FILE_IS_OPEN_TITLE")),
                                 localizedString(QStringLiteral("NEW_PROJECT_TARGET_OPEN")),
                                 m_window.get());
        return;
    }
    m_newFilePath = ProjectPaths::canonical(path);
    m_pleaseWait->lowerThenPerform(Work::NewProject);
}

void Document::setupNewProjectFile()
{
    MasterData *master = app().masterData();
    if (!master) {
        newProjectFinished(false, QString(), localizedString(QStringLiteral("PROJECT_FILE_NOT_CREATED")));
        return;
    }
    ProjectFileCreator::Request request;
    request.path = m_newFilePath;
    request.masterDataPath = master->path();
    request.storyFileType = m_settingUpKind.fileType;
    request.projectType = m_settingUpKind.projectType;
    // The owner row, first logline and first story group or beat sheet are
    // written by the creation itself, inside its one transaction.
    request.completeProject = NewProjectCompletion::step(
        {memberUUID(), app().userDefaults().stringForKey(UserDefaults::QMK4UserFirstName),
         app().userDefaults().stringForKey(UserDefaults::QMK4UserLastName)});
    const QPointer<Document> guard(this);
    ProjectFileCreator::createInBackground(
        request, this,
        [guard](const ProjectFileCreator::Progress &step) {
            if (!guard || !guard->m_pleaseWait->view())
                return;
            guard->m_pleaseWait->view()->lblMessage()->setText(localizedString(step.labelKey));
            if (step.copyStep > 0) {
                const double width = guard->documentViewController()->width();
                guard->m_pleaseWait->view()->lblProgressBar()->setFixedWidth(
                    int(ProjectSeeding::progressBarWidth(0, float(width), step.copyStep)));
            }
            guard->m_pleaseWait->view()->repaint();
        },
        [guard](const ProjectFileCreator::Result &result) {
            if (guard)
                guard->newProjectFinished(result.ok, result.path, result.message);
        });
}

void Document::newProjectFinished(bool ok, const QString &path, const QString &message)
{
    if (ok) {
        app().userDefaults().setObject(QFileInfo(path).absolutePath(),
                                       UserDefaults::QMKLastFileSavePath);
        app().userDefaults().synchronize();
        app().addFileToRecentlyOpened(path);
        app().mainConfigureFileOpenMenus();
        app().setJustStartedNewProject(true);
    }
    raisePleaseWait();
    if (!ok) {
        m_controller.showMessage(localizedString(QStringLiteral("NEW_PROJECT_FAILED_TITLE")),
                                 message, m_window.get());
        return;
    }
    openProject(path);
}

// ---------------------------------------------------------------------------
// Open and Save As

void Document::selectDocumentToOpen()
{
    const QPointer<Document> guard(this);
    m_controller.dialogs().chooseOpenPath(
        m_window.get(), localizedString(QStringLiteral("OPENPROJECTFILETITLE")), lastSaveFolder(),
        QLatin1String(ProjectPaths::kProjectExtension), [guard](const QString &path) {
            if (guard && !path.isEmpty())
                guard->openChosenPath(path);
        });
}

void Document::openChosenPath(const QString &path)
{
    if (!m_controller.openFile(path, hasProject() ? nullptr : this))
        return;
    app().addFileToRecentlyOpened(path);
    QMetaObject::invokeMethod(qApp, [] {
        if (AppDelegate *delegate = AppDelegate::shared())
            delegate->mainConfigureFileOpenMenus();
    }, Qt::QueuedConnection);
}

void Document::openProject(const QString &path)
{
    // A window that shows a project keeps it; the file opens in one of its own.
    m_controller.openFile(path, hasProject() ? nullptr : this);
}

void Document::saveDocumentAs()
{
    if (!hasProject())
        return;
    const QString proposal = ProjectPaths::copyProposal(m_thisFileName);
    const QPointer<Document> guard(this);
    m_controller.dialogs().chooseSavePath(
        m_window.get(), localizedString(QStringLiteral("SAVEASTITLE")),
        QFileInfo(proposal).absolutePath(), QFileInfo(proposal).fileName(),
        QLatin1String(ProjectPaths::kProjectExtension),
        [guard](const QString &path) {
            if (guard && !path.isEmpty())
                guard->saveCopyTo(ProjectPaths::withProjectExtension(path));
        });
}

bool Document::saveCopyTo(const QString &path)
{
    if (!m_file)
        return false;
    if (ProjectPaths::sameFile(path, m_thisFileName)) {
        m_controller.showMessage(
            localizedString(QStringLiteral("Overwriting Original File")),
            localizedString(QStringLiteral("You are attempting to overwrite your original file. "
                                           "Please select another location or file name.")),
            m_window.get());
        return false;
    }
    if (m_controller.documentForPath(path)) {
        m_controller.showMessage(localizedString(QStringLiteral("FILE_IS_OPEN_TITLE")),
                                 localizedString(QStringLiteral("SAVE_AS_TARGET_OPEN")),
                                 m_window.get());
        return false;
    }
    const ProjectCopy::Result copied = ProjectCopy::copyOpenDatabase(m_file->database(), path);
    if (!copied.ok) {
        m_controller.showMessage(localizedString(QStringLiteral("PROJECT_COPY_FAILED_TITLE")),
                                 copied.message, m_window.get());
        return false;
    }
    app().addFileToRecentlyOpened(path);
    QMetaObject::invokeMethod(this, [this, path] {
        app().mainConfigureFileOpenMenus();
        m_controller.openInNewWindow(path);
    }, Qt::QueuedConnection);
    return true;
}

// ---------------------------------------------------------------------------
// Window

void Document::windowBecameKey()
{
    m_guide->bringTourToFront();
    m_controller.setKeyDocument(this);
    refreshUndoItems();
    boards_ConfigureMenusAndToolbars();
    m_projectPreferenceMenus->configureMenus();
    main_ConfigureMenusAndToolbars(m_layoutDone);
    Story *story = thisStory();
    if (!story || !m_window)
        return;
    m_skipIt = true;
    ToolbarRules::Input input;
    input.storyFileType = story->storyFileType();
    input.projectType = story->projectType();
    input.memberUUID = memberUUID();
    Story &project = *currentStory();
    input.published = !project.publishedUTCDateTime().isEmpty();
    input.showsMainStory = story->storyUUID() == project.storyUUID();
    // A standing that cannot be read (logged) shows the items of a reader.
    if (!input.memberUUID.isEmpty())
        input.userIsWriter = Writer::userIsMember(project, input.memberUUID);
    const ToolbarRules::Toolbar toolbar = ToolbarRules::toolbarFor(input);
    // The items are rebuilt only when the story or the user's standing changed.
    if (m_toolbarInput != input) {
        m_toolbarInput = input;
        m_window->setToolbarItems(toolbar);
        if (m_syncCommands && !isEpisode()) {
            m_syncCommands->attachToolbar(m_window->tbMainToolbar());
            if (toolbar.checksSharing)
                m_syncCommands->checkForUpdates();
        }
    }
    // The menu items are every window's: they follow the key window.
    for (MenuItem partners :
         {MenuItem::mnuSWritingPartners, MenuItem::mnuSWritingPartnersDivider}) {
        if (QAction *item = app().menus().action(partners))
            item->setVisible(toolbar.showsWritingPartners);
    }
    m_skipIt = false;
}

bool Document::findAndResignFirstResponder()
{
    m_controlResignedFirstResponder = true;
    // Taking the focus from the field being edited ends its edit; a field
    // that refuses clears the flag through the document.
    if (m_window) {
        if (QWidget *focused = m_window->focusWidget())
            focused->clearFocus();
    }
    return m_controlResignedFirstResponder;
}

// ---------------------------------------------------------------------------
// Find and replace

SearchWindow *Document::findAndReplace()
{
    ProjectSession *projectSession = hasProject() ? session() : nullptr;
    if (!projectSession || !currentStory() || !thisStory())
        return nullptr;
    return searchWindows().open(*projectSession, *currentStory(), *thisStory(),
                                currentBoardUUID(), windowWidget());
}

SearchWindows &Document::searchWindows()
{
    if (!m_searchWindows) {
        m_searchWindows = std::make_unique<SearchWindows>();
        // A double-clicked hit is shown in this window.
        m_searchWindows->setShowHit([this](const SearchResultObject &hit, const QString &criteria) {
            showObject(hit, criteria);
        });
    }
    return *m_searchWindows;
}

// ---------------------------------------------------------------------------
// Menu items

void Document::installMenuAnswers()
{
    const MenuAnswers::Validate withProject = [this] { return hasProject(); };
    m_menuAnswers.add(MenuItem::mnuFClose, withProject,
                      [this](QAction *) { closeCurrentProject(); });
    m_menuAnswers.add(MenuItem::mnuFSaveAs, withProject, [this](QAction *) { saveDocumentAs(); });
    m_menuAnswers.add(MenuItem::mnuVZoom, withProject,
                      [this](QAction *) { m_zoom->selectZoomPercentage(); });
    const std::pair<MenuItem, FullViewKind> kindWindows[] = {
        {MenuItem::mnuVDBeats, FullViewKind::Beat},
        {MenuItem::mnuVDCharacters, FullViewKind::Character},
        {MenuItem::mnuVDLocations, FullViewKind::SceneLocation},
        {MenuItem::mnuVDThings, FullViewKind::Thing},
        {MenuItem::mnuVDRelationships, FullViewKind::Relationship},
        {MenuItem::mnuVDSetups, FullViewKind::Setup},
        {MenuItem::mnuVDPayoffs, FullViewKind::Payoff},
        {MenuItem::mnuVDScenes, FullViewKind::SceneCard}};
    for (const auto &[item, kind] : kindWindows)
        m_menuAnswers.add(item, withProject, [this, kind](QAction *) {
            if (m_fullViews)
                m_fullViews->openKind(kind);
        });
    m_menuAnswers.add(MenuItem::mnuSWritingPartners, withProject, [this](QAction *) {
        if (m_syncCommands)
            m_syncCommands->writingPartnersCommand(m_window.get());
    });
    m_menuAnswers.add(MenuItem::mnuEProjectFindReplace, withProject,
                      [this](QAction *) { findAndReplace(); });
    m_menuAnswers.add(
        MenuItem::mnuEUndo, [this] { return canReplay(UndoDirection::Undo); },
        [this](QAction *) { replay(UndoDirection::Undo); });
    m_menuAnswers.add(
        MenuItem::mnuERedo, [this] { return canReplay(UndoDirection::Redo); },
        [this](QAction *) { replay(UndoDirection::Redo); });
}

bool Document::canReplay(UndoDirection direction)
{
    refreshUndoItems();
    ProjectSession *projectSession = hasProject() ? session() : nullptr;
    if (!projectSession || !m_effects || syncRuns())
        return false;
    // Typing pending in a full view is stored as a step before the undo.
    if (direction == UndoDirection::Undo && m_fullViews && m_fullViews->hasPendingEdits())
        return !projectSession->isEditing();
    return direction == UndoDirection::Undo ? projectSession->canUndo()
                                            : projectSession->canRedo();
}

bool Document::syncRuns() const
{
    return m_syncCommands && m_syncCommands->isRunning();
}

void Document::replay(UndoDirection direction)
{
    ProjectSession *projectSession = hasProject() ? session() : nullptr;
    // An undo during a publish or download would write over what the run sends or applies.
    if (!projectSession || !m_effects || syncRuns())
        return;
    if (m_fullViews)
        m_fullViews->storePendingEdits();   // typing not stored yet is undone as a step of its own
    const bool stored = direction == UndoDirection::Undo ? projectSession->undo(*m_effects)
                                                         : projectSession->redo(*m_effects);
    refreshUndoItems();
    if (!stored)
        reportFailedSave();
}

void Document::addMenuSection(QWidget *root, const MenuAnswers *answers)
{
    m_menuSections.push_back({root, root != nullptr, answers});
}

void Document::removeMenuSection(const MenuAnswers *answers)
{
    std::erase_if(m_menuSections,
                  [answers](const MenuSection &section) { return section.answers == answers; });
}

std::vector<const MenuAnswers *> Document::menuAnswerChain() const
{
    std::vector<const MenuAnswers *> chain;
    // The items the configuration disabled, and those refused now, first.
    m_vetoes = MenuAnswers();
    const MenuRules::State state = menuState(m_layoutDone);
    const auto refuse = [this](MenuItem item) {
        m_vetoes.add(item, [] { return false; }, {});
    };
    for (MenuItem item : m_configuredOff)
        refuse(item);
    for (MenuItem item : {MenuItem::mnuFClose, MenuItem::mnuFSaveAs,
                          MenuItem::mnuEProjectFindReplace, MenuItem::mnuBDeleteCurrentBoard}) {
        if (!MenuRules::menuItemEnabled(item, state))
            refuse(item);
    }
    chain.push_back(&m_vetoes);
    // From the focus widget outwards, so that the innermost section answers;
    // an active full-view window with no focus in it answers for its content.
    QWidget *focus = QApplication::focusWidget();
    if (auto *active = qobject_cast<QMainWindow *>(QApplication::activeWindow()); !focus && active)
        focus = active->centralWidget();
    for (QWidget *widget = focus; widget && chain.size() == 1;
         widget = widget->parentWidget()) {
        for (const MenuSection &section : m_menuSections) {
            if (section.hasRoot && section.root == widget) {
                chain.push_back(section.answers);
                break;
            }
        }
    }
    for (const MenuSection &section : m_menuSections) {
        if (!section.hasRoot)
            chain.push_back(section.answers);
    }
    chain.push_back(&m_menuAnswers);
    // While a publish or download run writes the file, no command of this window runs: an edit
    // would be lost for the partners or written over by the run.
    if (syncRuns()) {
        for (const MenuRegistry::ItemInfo &info : MenuRegistry::items()) {
            if (std::any_of(chain.begin() + 1, chain.end(), [&info](const MenuAnswers *answers) {
                    return answers->find(info.item) != nullptr;
                }))
                refuse(info.item);
        }
    }
    return chain;
}

// ---------------------------------------------------------------------------
// Project commands and their menus

MenuRules::State Document::menuState(bool projectShown) const
{
    MenuRules::State state;
    state.projectShown = projectShown && hasProject();
    state.hasFileName = !m_thisFileName.isEmpty()
                        || (isEpisode() && m_episodeParent && !m_episodeParent->m_thisFileName.isEmpty());
    Story *project = hasProject() ? currentStory() : nullptr;
    Story *story = hasProject() ? thisStory() : nullptr;
    state.hasStory = project != nullptr;
    if (project)
        state.readOnly = project->fileIsReadOnly();
    if (ProjectSession *projectSession = hasProject() ? session() : nullptr)
        state.collaborating = projectSession->collaborating();
    if (story) {
        state.storyFileType = story->storyFileType();
        state.writingStyle = story->writingStyle();
        state.zoomPercentage = float(story->zoomPercentage());
        state.sectionShowing[0] = story->titleSectionShowing();
        state.sectionShowing[1] = story->beatSectionShowing();
        state.sectionShowing[2] = story->blotboxSectionShowing();
        state.sectionShowing[3] = story->generalNotesSectionShowing();
        state.sectionInFullView = story->sectionInFullView();
    }
    if (CurrentBoards *loaded = boards())
        state.boardCount = int(loaded->boards().size());
    state.hasBeatSheet = !m_currentBeatSheetUUID.isEmpty();
    if (BeatSheetSelectorViewController *selector = m_beatSection ? m_beatSection->selector() : nullptr) {
        state.hasSelector = true;
        state.selectorCount = int(selector->selection().titles().size());
    }
    // The kind of the full-view window in front, when it is one of this window's.
    if (m_fullViews) {
        for (int type = 1; type <= 9; ++type) {
            const FullViewWindow *window = m_fullViews->window(FullViewKind(type));
            if (window && window->isActiveWindow())
                state.fullViewShowingType = type;
        }
    }
    state.showOnBoardStory = app().userDefaults().stringForKey(UserDefaults::ShowOnBoardStory);
    return state;
}

void Document::main_ConfigureMenusAndToolbars(bool projectShown)
{
    if (m_controller.keyDocument() != this)
        return;                         // the shared items follow the key window
    MenuRegistry &menus = app().menus();
    MenuRules::State state = menuState(projectShown);
    if (state.projectShown)
        state.notesLayout = m_passCache->notesLayout(*currentStory(), *thisStory());
    Story *project = state.hasStory ? currentStory() : nullptr;
    for (TypeMenus::Family family : {TypeMenus::Family::Characters, TypeMenus::Family::Relationships,
                                     TypeMenus::Family::Notes, TypeMenus::Family::Attachments})
        m_typeMenus->rebuild(family, project);
    loglines_ConfigureMenuAndToolbar();
    m_beatSheetMenus->rebuild(project && state.storyFileType == 1 ? project : nullptr);
    m_configuredOff.clear();
    applyMenuStates(menus, m_passCache->configured(state), &m_configuredOff);
    disableIfEmpty(menus, MenuItem::mnuBViewBoard, false);
    disableIfEmpty(menus, MenuItem::mnuSLLMyOtherLoglines, true);
    menus.validateAll();
    if (m_window) {
        m_passState = state;            // one reading of the window for every item
        m_window->validateToolbarItems();
        m_passState.reset();
    }
}

void Document::installCommandAnswers()
{
    const MenuAnswers::Validate withCommands = [this] { return m_commands != nullptr; };
    const auto command = [this](auto run) {
        return [this, run](QAction *) {
            if (m_commands && findAndResignFirstResponder())
                run(*m_commands);
        };
    };
    m_commandAnswers.add(MenuItem::mnuSLAddLocation, withCommands,
                         command([](ProjectCommands &c) { c.addLocation(); }));
    m_commandAnswers.add(MenuItem::mnuSTAddThing, withCommands,
                         command([](ProjectCommands &c) { c.addThing(); }));
    m_commandAnswers.add(MenuItem::mnuSSAddSetup, withCommands,
                         command([](ProjectCommands &c) { c.addSetup(); }));
    m_commandAnswers.add(MenuItem::mnuSPAddPayoff, withCommands,
                         command([](ProjectCommands &c) { c.addPayoff(); }));
    // A scene needs a board to stand on.
    m_commandAnswers.add(MenuItem::mnuSSAddScene,
                         [this] { return m_commands && boards() && !boards()->boards().empty(); },
                         [this](QAction *) { scenes_AddScene(SceneCommands::Middle); });
    // The View menu's section items, with their section codes.
    const struct {
        MenuItem item;
        int code;
        bool fullView;
    } kSectionItems[] = {
        {MenuItem::mnuVHideTitle, 1, false}, {MenuItem::mnuVHideBeats, 2, false},
        {MenuItem::mnuVHideBlotbox, 3, false}, {MenuItem::mnuVHideNotes, 4, false},
        {MenuItem::mnuVFullTitle, 1, true}, {MenuItem::mnuVFullBeats, 2, true},
        {MenuItem::mnuVFullBoard, 3, true}, {MenuItem::mnuVFullNotes, 4, true},
        {MenuItem::mnuVRestore, 5, true},
    };
    for (const auto &row : kSectionItems) {
        m_commandAnswers.add(row.item, withCommands, [this, row](QAction *) {
            if (row.fullView)
                fullView_ShowSection(row.code);
            else
                showHide_Section(row.code);
        });
    }
    addMenuSection(nullptr, &m_commandAnswers);
}

void Document::characters_CharacterAdd(int tag)
{
    const QString type = m_typeMenus->typeUUIDForTag(TypeMenus::Family::Characters, tag);
    if (m_commands && !type.isEmpty() && findAndResignFirstResponder())
        m_commands->addCharacterOfType(type);
}

void Document::relationships_RelationshipAdd(int tag)
{
    const QString type = m_typeMenus->typeUUIDForTag(TypeMenus::Family::Relationships, tag);
    if (m_commands && !type.isEmpty() && findAndResignFirstResponder())
        m_commands->addRelationshipOfType(type);
}

QPointF Document::notesAddPoint() const
{
    // The centre of the visible part of the notes board, moved up and left by
    // half a new card's zoomed size; the board applies its own bounds.
    QRectF visible;
    if (QScrollArea *scroll = m_notesSection ? m_notesSection->scrollArea() : nullptr) {
        visible = QRectF(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value(),
                         scroll->viewport()->width(), scroll->viewport()->height());
    }
    const double zoom = thisStory()->zoomPercentage();
    return QPointF(visible.x() + visible.width() * 0.5 - 311 * zoom * 0.5,
                   visible.y() + visible.height() * 0.5 - 148 * zoom * 0.5);
}

void Document::notes_NoteAdd(int tag)
{
    const QString type = m_typeMenus->typeUUIDForTag(TypeMenus::Family::Notes, tag);
    GeneralNotesBoard *board = m_notesSection ? m_notesSection->board() : nullptr;
    if (m_commands && board && !type.isEmpty() && findAndResignFirstResponder())
        board->addNoteOfTypeAtLocation(type, notesAddPoint());
}

void Document::attachments_AttachmentAdd(int tag)
{
    const QString type = m_typeMenus->typeUUIDForTag(TypeMenus::Family::Attachments, tag);
    GeneralNotesBoard *board = m_notesSection ? m_notesSection->board() : nullptr;
    if (!m_commands || !board || !board->chooseFile || type.isEmpty()
        || !findAndResignFirstResponder())
        return;
    // The board or the window may go while the panel is open.
    board->chooseFile([guard = QPointer<Document>(this), board = QPointer<GeneralNotesBoard>(board),
                       type](const QString &path) {
        if (guard && board && !path.isEmpty())
            board->addAttachmentOfTypeWithFileAtLocation(type, path, guard->notesAddPoint());
    });
}

std::unique_ptr<QMenu> Document::subMenuForShowHideSection()
{
    return SectionMenus::showHidePopUp(menuState(m_layoutDone), this,
                                       [this](int code) { showHide_Section(code); });
}

std::unique_ptr<QMenu> Document::subMenuForFullView()
{
    Story *story = hasProject() ? thisStory() : nullptr;
    return SectionMenus::fullViewPopUp(story && story->sectionInFullView() != 0, this,
                                       [this](int code) { fullView_ShowSection(code); });
}

void Document::popUpUnder(QWidget *button, QMenu *menu)
{
    if (!menu || menu->isEmpty() || !findAndResignFirstResponder())
        return;
    menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

void Document::showHide_Section(int code)
{
    if (m_commands && findAndResignFirstResponder())
        m_commands->showHideSection(code);
}

void Document::fullView_ShowSection(int code)
{
    if (m_commands && findAndResignFirstResponder())
        m_commands->fullViewSection(code);
}

void Document::revealSection(int code)
{
    Story *story = hasProject() ? thisStory() : nullptr;
    if (!story || story->sectionInFullView() > 0)
        return;
    switch (code) {
    case 1: story->setTitleSectionShowing(1); break;
    case 2: story->setBeatSectionShowing(1); break;
    case 3: story->setBlotboxSectionShowing(1); break;
    case 4: story->setGeneralNotesSectionShowing(1); break;
    default: return;
    }
    if (!story->isDirty())
        return;                         // shown already
    saveThisStory();
    relayoutSections();
}

void Document::showObject(const SearchResultObject &hit, const QString &criteria)
{
    SearchHitReveal::show(*this, hit, criteria);
}

void Document::showCommandMessage(const QString &titleKey, const QString &messageKey)
{
    showMessage(localizedString(titleKey), localizedString(messageKey));
}

void Document::relayoutSections()
{
    m_pleaseWait->lowerThenPerform(Work::ZoomRebuild);
    main_ConfigureMenusAndToolbars(true);
}

MasterData *Document::masterData() const
{
    return app().masterData();
}

void Document::openFullView(FullViewKind kind, const QString &uuid)
{
    if (m_fullViews)
        m_fullViews->open(kind, uuid);
}

void Document::loglines_ConfigureMenuAndToolbar()
{
    const bool shown = hasProject() && thisStory();
    m_loglineMenus->rebuild(shown ? currentStory() : nullptr, shown ? thisStory() : nullptr);
    if (m_controller.keyDocument() == this)
        disableIfEmpty(app().menus(), MenuItem::mnuSLLMyOtherLoglines, true);
}



void Document::dropToolbarItemReceivedDroppedString(int target, const QString &dropped)
{
    if (!hasProject() || !session())
        return;
    if (const std::optional<AskedQuestion> question =
            ToolbarTrash::questionFor(target, dropped, *currentStory(), *thisStory()))
        ask(*question);
}

void Document::ask(const AskedQuestion &question)
{
    const QPointer<Document> guard(this);
    const QString title = localizedString(question.titleKey);
    const QStringList buttonKeys = questionButtonKeys(question.id);
    const auto answered = [guard, id = question.id, info = question.info](int button) {
        // It answers after the window may have gone.
        if (guard)
            guard->confirmationAnswered(id, button, info);
    };
    if (buttonKeys.size() < 3) {
        // The window's question's buttons are No (1) and Yes (2); the row's
        // own are Yes (1) and No (2).
        askNoOrYes(title, question.message,
                   [answered](int button) { answered(button == 2 ? 1 : 2); });
        return;
    }
    auto *alert = new AlertViewController(questionName(question.id), title, question.message,
                                          localizedString(buttonKeys[0]),
                                          localizedString(buttonKeys[1]),
                                          localizedString(buttonKeys[2]), 1, 0);
    AppDelegate::showModalAlert(alert, answered);
}

void Document::confirmationAnswered(QuestionId id, int button, const QString &info)
{
    if (!hasProject() || !session())
        return;
    if (questionAnswer(id) == QuestionAnswer::Selector) {
        if (m_beatArea)
            m_beatArea->answer(id, button, info);
        return;
    }
    ToolbarTrash::answer(*session(), id, button, info);
}

std::unique_ptr<QMenu> Document::menuForBeatsToolBarButton()
{
    const MenuRules::State state = menuState(m_layoutDone);
    const bool selector = state.sectionShowing[1] == 1 && state.hasSelector;
    return m_beatSheetMenus->beatsPopUp(selector && state.hasBeatSheet,
                                        selector && state.selectorCount > 1);
}

std::unique_ptr<QMenu> Document::menuForSeriesToolBarButton()
{
    const MenuRules::State state = menuState(m_layoutDone);
    return m_beatSheetMenus->seriesPopUp(
        state.storyFileType,
        state.sectionShowing[1] == 1 && state.hasSelector && state.selectorCount > 1);
}

void Document::scenes_AddScene(int mode)
{
    ProjectSession *projectSession = hasProject() ? session() : nullptr;
    CurrentBoards *loaded = boards();
    if (!projectSession || !loaded || loaded->boards().empty() || !findAndResignFirstResponder())
        return;
    SceneFullViewWindow *sceneWindow = m_fullViews ? m_fullViews->sceneWindow() : nullptr;
    QString nextTo;
    if (mode != SceneCommands::Before && mode != SceneCommands::After) {
        mode = SceneCommands::Middle;
        if (sceneWindow)
            sceneWindow->close();       // the new card goes where the user looks instead
        sceneWindow = nullptr;
    } else if (sceneWindow && sceneWindow->sceneView()) {
        nextTo = sceneWindow->sceneView()->boundUUID();
    }
    SceneCommands::View view;
    const qint64 fullView = thisStory()->sectionInFullView();
    view.boardVisible = fullView == 0 || fullView == 3;
    if (QScrollArea *scroll = m_boardsSection ? m_boardsSection->scrollArea() : nullptr) {
        view.visible = QRectF(scroll->horizontalScrollBar()->value(),
                              scroll->verticalScrollBar()->value(), scroll->viewport()->width(),
                              scroll->viewport()->height());
    }
    if (CardListView *list = m_boardsSection ? m_boardsSection->boardList() : nullptr;
        list && list->model() && loaded->currentBoard()) {
        const std::vector<BoardListPlacement::Row> rows =
            BoardListPlacement::rowsOf(*loaded->currentBoard(), list->model()->rows());
        // A divider across the middle gives way to the card below it.
        const int atMiddle = list->rowAt(list->viewport()->height() / 2);
        std::size_t middle = atMiddle >= 0 ? std::size_t(atMiddle) : rows.size();
        while (middle < rows.size() && rows[middle].isDivider())
            ++middle;
        if (middle < rows.size())
            view.listMiddle = rows[middle].place;
        const auto last = std::find_if(rows.rbegin(), rows.rend(),
                                       [](const auto &row) { return !row.isDivider(); });
        if (last != rows.rend())
            view.listEnd = last->place;
    }
    const SceneCommands::Added added = SceneCommands::addScene(
        *projectSession, *thisStory(), *loaded, SceneCommands::Mode(mode), nextTo, view);
    if (added.sceneCardUUID.isEmpty())
        return;
    if (added.shownBoardEntityUUID.isEmpty())
        return;
    if (sceneWindow)
        sceneWindow->showEntity(added.shownBoardEntityUUID);
    else if (added.openInSceneWindow && m_fullViews)
        m_fullViews->open(FullViewKind::SceneCard, added.shownBoardEntityUUID);
}

void Document::infoButtonForIdentifier(const QString &identifier)
{
    m_guide->showInfo(identifier);
}
