/*
 * Runs one project window: it takes in a project file or a member story, lays out the title, beat,
 * board and notes sections, and joins menus, toolbar, undo and notices to the helpers that answer
 * them. Layout work is handed to the please-wait panel and comes back through performWork. A
 * window owns its file and session or, as an episode, borrows both from its parent, so code
 * reaches them through currentStory, thisStory and session. Sections are kept through a zoom
 * rebuild but go with their project, before the session and file they work on.
 */
#include "Document.h"

#include "app/AppDelegate.h"
#include "app/OnlineExtras.h"
#include "controls/ProgressViewController.h"
#include "core/Story.h"
#include "viewmodels/boards/BoardCommands.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/cardlists/CardListView.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "document/ReportCommands.h"
#include "document/SearchHitReveal.h"
#include "document/search/SearchWindows.h"
#include "views/common/ProjectDialogs.h"
#include "views/beats/BeatSection.h"
#include "views/fullviews/BeatFullView.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/beats/TitlePaneSection.h"
#include "document/BoardWindowCommands.h"
#include "views/boards/BoardsSection.h"
#include "views/editors/EditorFactory.h"
#include "views/notes/GeneralNotesSection.h"
#include "document/ToolbarRules.h"
#include "document/ViewController.h"
#include "document/VisitedHistory.h"
#include "master/MasterData.h"
#include "app/preferences/Preferences.h"
#include "app/preferences/ProjectPreferenceMenus.h"
#include "platform/LogSink.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFile.h"
#include "viewmodels/fullviews/ToolbarDrops.h"
#include "views/beats/BeatAreaCommands.h"
#include "views/beats/StoryWorldArea.h"
#include "records/beatsheets/BeatSheet.h"
#include "viewmodels/beats/BeatSheetCommands.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "records/project/Writer.h"
#include "session/ProjectSession.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "document/DocumentFiles.h"
#include "document/DocumentSync.h"
#include "document/DocumentZoom.h"
#include "document/EpisodeWindows.h"
#include "document/StartPage.h"
#include "document/WindowQuestions.h"
#include "document/MainScreenCover.h"
#include "document/SectionLayout.h"
#include "document/UndoItems.h"
#include "document/WindowTheme.h"
#include "document/MainSplitView.h"
#include "document/menus/DocumentMenus.h"
#include "document/menus/LoglineMenus.h"
#include "views/fullviews/SceneFullView.h"
#include "document/guide/DocumentGuide.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QFileInfo>
#include <QTimer>
#include <QToolBar>
#include <QUuid>

namespace {

// These names are also the keys by which observe() tells that a notice is already followed.
const QString kThemeChanged = NotificationCenter::name(Notice::ThemeChanged);
const QString kDisableMainScreen = QStringLiteral("DisableMainScreenNotification");
const QString kEnableMainScreen = QStringLiteral("EnableMainScreenNotification");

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

// Makes the helpers that last as long as the document. The sections, the session and the full
// views come later and may go and come again, so the hooks are lambdas that look them up at each
// call; a pointer taken here would be null or go stale.
Document::Document(DocumentController &controller)
    : m_controller(controller),
      m_documentID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
    // Made first, because addMenuSection, called several times below, passes its answers on to
    // m_menus.
    m_menus = std::make_unique<DocumentMenus>(*this, DocumentMenus::Hooks{
        [this] { return m_beatArea.get(); }, [this] { return syncRuns(); },
        [this] { return findAndResignFirstResponder(); }});
    installMenuAnswers();
    m_projectPreferenceMenus = std::make_unique<ProjectPreferenceMenus>(
        app().menus(), [this] { return hasProject() ? currentStory() : nullptr; },
        [this] { return hasProject() ? thisStory() : nullptr; }, [this] { reportFailedSave(); },
        [this](int listType) {
            // The session is fetched when the item is chosen, and without a project nothing opens.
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
    m_projectPreferenceMenus->setWritingStyleChanged([this] { m_menus->configure(); });
    // The helpers below take this window or its content view by reference, so it has to exist
    // before them.
    m_window.reset(new MainWindowController(*this));
    ViewController *content = m_window->documentViewController();
    // The file is handed over as a lookup since m_file changes whenever a project is adopted or
    // closed.
    m_files = std::make_unique<DocumentFiles>(*this, [this] { return m_file.get(); });
    m_episodes = std::make_unique<EpisodeWindows>(*this);
    m_startPage = std::make_unique<StartPage>(*content, *this);
    m_questions = std::make_unique<WindowQuestions>(WindowQuestions::Hooks{
        [this] { return hasProject() ? session() : nullptr; }, [this] { return currentStory(); },
        [this] { return thisStory(); }, [this] { return m_beatArea.get(); },
        [this](const QString &title, const QString &message, WindowQuestions::Answered answered) {
            askNoOrYes(title, message, std::move(answered));
        }});
    // Whatever work is queued with lowerThenPerform ends up in performWork, which also says when
    // the panel may go.
    m_pleaseWait = std::make_unique<PleaseWaitPanel>(*m_window, *content,
                                                     [this](Work work) { performWork(work); });
    // One hook queues a rebuild of the whole window, the next only reloads the boards. The boards
    // section is tested because there is none before the first layout or on the start page.
    m_zoom = std::make_unique<DocumentZoom>(DocumentZoom::Hooks{
        [this]() -> QWidget * { return m_window.get(); }, [this] { return thisStory(); },
        [this] { m_pleaseWait->lowerThenPerform(Work::ZoomRebuild); },
        [this] {
            if (m_boardsSection)
                m_boardsSection->reload();
        },
        [this] { reportFailedSave(); },
        [this](const QString &title, const QString &message) {
            m_controller.showMessage(title, message, m_window.get());
        }});
    // Got It may have switched the tour off: the item to switch it on shows.
    m_guide = std::make_unique<DocumentGuide>(*this, [this] { m_menus->configure(); });
    addMenuSection(nullptr, &m_guide->answers());
    // The hook that tests m_storyWorld gives a session only after observeSession has run, so not
    // yet while a project is merely adopted.
    m_layout = std::make_unique<SectionLayout>(*content, SectionLayout::Hooks{
        [this] { return hasProject() ? thisStory() : nullptr; }, [this] { saveThisStory(); },
        [this] { return m_storyWorld ? session() : nullptr; },
        [this] { return findAndResignFirstResponder(); }, [this] { relayoutSections(); },
        [this](const QString &titleKey, const QString &messageKey) {
            showMessage(localizedString(titleKey), localizedString(messageKey));
        },
        [this] { return m_menus->state(m_menus->projectShown()); },
        [this](std::unique_ptr<QMenu> menu, QAction *item) { m_menus->popUp(std::move(menu), item); }});
    addMenuSection(nullptr, &m_layout->answers());
    m_theme = std::make_unique<WindowTheme>(m_controller.preferences().themes(), *m_window,
                                            *content);
    m_cover = std::make_unique<MainScreenCover>(*content, m_documentID);
    m_undo = std::make_unique<UndoItems>(UndoItems::Hooks{
        [this] { return hasProject() ? session() : nullptr; }, [this] { return m_effects.get(); },
        [this] { return m_fullViews.get(); }, [this] { return syncRuns(); },
        [this] { reportFailedSave(); }});
    addMenuSection(nullptr, &m_undo->answers());
    // Both toolbar drops go to the same method of m_questions and differ only in the target they
    // name.
    m_window->setToolbarDrop(ToolbarItem::tbTrash, [this](const QString &dropped) {
        m_questions->dropped(ToolbarDrops::Trash, dropped);
    });
    m_window->setToolbarDrop(ToolbarItem::tbBlotbox, [this](const QString &dropped) {
        m_questions->dropped(ToolbarDrops::HoldingArea, dropped);
    });
    m_window->setToolbarValidation(
        [this](ToolbarItem item) { return m_menus->toolbarItemEnabled(item); });
    m_window->setToolbarDropValidation(
        [this](ToolbarItem item) { return m_menus->toolbarDropEnabled(item); });
    content->dividerMoved = [this](DividerRules::Split split, double position) {
        m_layout->dividerMoved(split, position);
    };
    // The window is also resized while the start page shows or a project is still being laid out;
    // the dividers then have no finished layout to follow.
    content->resized = [this] {
        if (m_menus->projectShown())
            m_layout->contentResized();
    };
}

// Takes the document apart from the outside in: the sections, then the episode windows, the
// notices and the window's callbacks, then the session, and the database last. Each part goes
// while what it was built on still exists.
Document::~Document()
{
    if (m_searchWindows)
        m_searchWindows->closeAll();
    m_notesSection.reset();
    m_fullViews.reset();
    m_beatSection.reset();
    m_beatArea.reset();
    m_storyWorld.reset();
    m_reportCommands.reset();
    m_titlePaneSection.reset();
    m_boardCommands.reset();
    m_boardsSection.reset();
    // Done while m_file is still set: an episode cleans up only if currentStory(), which it reads
    // through this document, still answers. Later its story would be dropped without its
    // statements being finalised.
    for (Document *episode : m_episodes->windows())
        episode->setEpisodeStory({});
    // The handlers capture this document, so no notice may reach them from here on.
    NotificationCenter::shared().removeObserver(this);
    // The window goes after the document, once control is back in the event
    // loop: hidden now, and no longer calling in.
    ViewController *content = m_window->documentViewController();
    content->dividerMoved = {};
    content->resized = {};
    m_window->hide();
    if (m_session) {
        // Needs the living session to find its list, so it comes before the reset below.
        m_controller.preferences().closeProjectList(*m_session);
        // The session's last signals (its undo stack emptied as it goes) reach
        // no document half taken down, nor the controller's list it is in.
        disconnect(m_session.get(), nullptr, this, nullptr);
    }
    // WindowEffects was made on the session and so goes before it.
    m_effects.reset();
    m_session.reset();
    if (m_file)
        closeCurrentDatabase();
}

// The project's main story: from the window's own file, else from the parent of an episode window.
// Null when there is neither, as on the start page.
Story *Document::currentStory() const
{
    if (m_file)
        return &m_file->story();
    return m_episodeParent && isEpisode() ? m_episodeParent->currentStory() : nullptr;
}

// The story this window shows. In an episode window that is the member story, while currentStory()
// stays the main one; in a project window both are the same.
Story *Document::thisStory() const
{
    return m_episodeStory ? m_episodeStory.get() : currentStory();
}

// An episode window has no session of its own and works on its parent's, so both windows share one
// undo state.
ProjectSession *Document::session() const
{
    if (m_session)
        return m_session.get();
    return m_episodeParent && isEpisode() ? m_episodeParent->session() : nullptr;
}

// An episode window is named after its story; any other after its file, whose name is empty on the
// start page.
QString Document::windowTitle() const
{
    if (m_episodeStory)
        return m_episodeStory->title();
    return WindowRules::windowTitle(m_thisFileName);
}

// Shows a member story in this window, or takes it away when story is empty. The old story is
// cleaned up first, and the new one is laid out later through the please-wait panel, so the
// sections do not exist yet when this returns.
void Document::setEpisodeStory(Retained<Story> story, Document *parent)
{
    // A call without a parent keeps the one known, since the clean-up below still reads the
    // project through it.
    if (parent)
        m_episodeParent = parent;
    if (m_episodeStory && currentStory()) {
        // Torn down while the old story is still set: the shared connection stays open.
        m_episodeStory->removeAllObjects();
        // With no m_file of its own, the window closes no database in the clean-up that follows,
        // so the statements prepared for this story have to be finalised here.
        m_episodeStory->finalizeAllStoryStatements();
        cleanHouseForThisProject();
    }
    // Replaced only after the clean-up, which works on the old story.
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

ViewController *Document::documentViewController() const
{
    return m_window ? m_window->documentViewController() : nullptr;
}

// An empty path asks for the start page and counts as success. Otherwise the controller picks the
// window for the file, and the answer is true only if it picked this one: a project already shown
// elsewhere gives false.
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
    if (!hasProject() && !m_startPage->options())
        m_pleaseWait->lowerThenPerform(Work::StartPage);
}

// Takes ownership of an opened file and makes it the window's project. A project shown before is
// cleaned away whole, so that its sections and session never outlive its story. The layout is only
// queued, and the messages below come before it.
void Document::adoptProjectFile(std::unique_ptr<ProjectFile> file)
{
    if (m_file)
        cleanHouseForThisProject();
    m_file = std::move(file);
    // Built on the story inside m_file, so the file is stored first and has to outlast the
    // session.
    m_session = std::make_unique<ProjectSession>(m_file->story());
    m_thisFileName = m_file->path();
    m_window->synchronizeWindowTitle();
    if (m_file->isReadOnly()) {
        logLine("%s", qPrintable(QStringLiteral("%1: %2").arg(m_thisFileName, m_file->readOnlyNotice())));
        m_controller.showMessage(localizedString(QStringLiteral("PROJECT_READ_ONLY_TITLE")),
                                 aboutFile(m_thisFileName, m_file->readOnlyNotice()), m_window.get());
    }
    // A project kept in the cloud drive may be damaged while it is copied: the
    // writer is told, and the project opens all the same.
    if (m_thisFileName.contains(QLatin1String("com~apple~CloudDocs")))
        m_controller.showMessage(localizedString(QStringLiteral("iCloud")),
                                 localizedString(QStringLiteral("ICLOUDWARNING")), m_window.get());
    // A change the read-only file refused is told, never lost silently; the
    // changes of one command are told once.
    connect(m_session.get(), &ProjectSession::readOnlyWriteRefused, this, [this] {
        // The first refusal of a command sets the flag and queues one message; with three refused
        // writes in a row, the second and third return here.
        if (m_tellingReadOnly)
            return;
        m_tellingReadOnly = true;
        QTimer::singleShot(0, this, [this] {
            // Cleared before the message shows, so that a refusal arriving meanwhile queues a
            // message of its own.
            m_tellingReadOnly = false;
            reportFailedSave();
        });
    });
    // Works on the file by reference, which is why cleanHouseForThisProject drops it before
    // m_file.
    m_sync = std::make_unique<DocumentSync>(*this, *m_file);
    // The usage log of an opened project; the online extras send it only when the user
    // turned it on, and its reply is not read.
    Story &story = m_file->story();
    app().onlineExtras().logAppUsage(int(story.storyFileType()), int(story.projectType()));
    m_pleaseWait->lowerThenPerform(Work::Layout);
}

void Document::closeCurrentProject()
{
    if (m_window)
        m_window->closeCurrentProject();
}

// Closes the database but keeps m_file, its story and the path, which
// reopenCurrentProductionDatabase needs to open it again.
void Document::closeCurrentDatabase()
{
    if (m_file)
        m_file->close();
}

// Opens the database again after closeCurrentDatabase, for writing and at the same path. False
// without a project, when it is open already or when opening fails; the story is joined to it
// again only on success.
bool Document::reopenCurrentProductionDatabase()
{
    if (!m_file || m_file->database().isOpen())
        return false;
    if (!m_file->database().open(m_thisFileName, Database::Mode::ReadWrite))
        return false;
    m_file->story().setDatabase(&m_file->database());
    return true;
}

// Does the work queued with the please-wait panel. Layout and ZoomRebuild share one path and
// differ in what comes before and after it. The panel is raised at the end, except for a new
// project, which raises it itself.
void Document::performWork(Work work)
{
    if (work == Work::NewProject) {
        m_files->createNewProjectFile();    // raises the panel when the file is made
        return;
    }
    if (work == Work::StartPage) {
        configureForStartupPage();
    } else {
        // The old controls go first, while the section objects stay and are configured again by
        // the layout.
        if (work == Work::ZoomRebuild)
            removeControlsForCurrentProject();
        currentStory_LayoutFullProject();
        // Told after the layout, which may itself have changed the story's zoom percentage.
        if (work == Work::ZoomRebuild && m_fullViews)
            m_fullViews->zoomPercentageChanged();
    }
    raisePleaseWait();
}

void Document::raisePleaseWait()
{
    m_pleaseWait->finished();
}

// Saves the story this window shows, which in an episode window is the member story. Having no
// story is no failure.
void Document::saveThisStory()
{
    ChangeContext none;
    Story *story = thisStory();
    if (story && !story->save(none))
        reportFailedSave();
}

// Tells why a change was not saved. An episode window has no file, so the name and the reason come
// from its parent, yet the message shows over the episode window. Without a file there is nothing
// to tell.
void Document::reportFailedSave()
{
    const Document *project = isEpisode() && m_episodeParent ? m_episodeParent.data() : this;
    if (!project->m_file)
        return;
    // A read-only file explains itself with its notice; otherwise the database's last failure is
    // the reason.
    ProjectFile &file = *project->m_file;
    const QString why = file.isReadOnly() ? file.readOnlyNotice() : file.database().failureText();
    m_controller.showMessage(localizedString(QStringLiteral("CHANGE_NOT_SAVED_TITLE")),
                             aboutFile(project->m_thisFileName, why), m_window.get());
}

// Lays the window out for its story, the first time and after each rebuild. A section is made and
// connected only if it is missing, then configured every time. The order matters: boards come
// before the beat section that uses them, all sections before observeSession, and the menus last.
void Document::currentStory_LayoutFullProject()
{
    Story *story = thisStory();
    if (!story)
        return;
    ViewController *content = documentViewController();
    // Stays set until the sections are filled, so that the tabShown handler below leaves the menus
    // alone in between.
    content->setIsLoading(true);
    m_startPage->remove();
    // Reached again on each rebuild; observe() then ignores the three names.
    observe(kThemeChanged, [this](const QString &) { applyTheme(); });
    observe(kDisableMainScreen, [this](const QString &object) { m_cover->disable(object); });
    observe(kEnableMainScreen, [this](const QString &object) { m_cover->enable(object); });
    m_window->tbMainToolbar()->show();

    bool zoomRaised = false;
    // The zoom may be raised for opening, and only then is the story written, so that merely
    // opening a project changes nothing on this account.
    story->setZoomPercentage(WindowRules::openingZoom(float(story->zoomPercentage()), &zoomRaised));
    if (zoomRaised)
        saveThisStory();
    m_window->restoreFrame(*story);

    content->splLogline()->show();
    m_layout->placeDividers();
    // The menus are configured once, for the project shown, when the sections are made.
    becomeKeyWindow(false);

    // Kept through rebuilds of the window, so that an import goes on.
    if (!m_boardsSection) {
        // The connections are made together with the section and inside the same test; made on
        // each layout, they would run their handlers once more after every rebuild.
        m_boardsSection = std::make_unique<BoardsSection>(*this);
        connect(m_boardsSection.get(), &BoardsSection::boardsShown, this,
                &Document::boards_ConfigureMenusAndToolbars);
        // Boards can show before observeSession has made the full views, hence the test.
        connect(m_boardsSection.get(), &BoardsSection::boardsShown, this, [this] {
            if (m_fullViews)
                m_fullViews->windowBoardsChanged();
        });
        connect(m_boardsSection.get(), &BoardsSection::boardZoomWanted, this,
                [this](Board *board) { m_zoom->selectBoardZoom(*thisStory(), *board); });
        // Keeps a reference to the section, so m_boardCommands has to be reset before
        // m_boardsSection wherever both go.
        m_boardCommands = std::make_unique<BoardWindowCommands>(*this, *m_boardsSection);
        // The notes section and the full views are made further down, so these callbacks look for
        // them when they are called.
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
        m_boardCommands->sceneWindow = [this] {
            return m_fullViews ? m_fullViews->sceneWindow() : nullptr;
        };
        m_boardCommands->resignFocus = [this] { return findAndResignFirstResponder(); };
        m_boardCommands->openStory = [this](const QString &uuid) { m_episodes->open(uuid); };
        m_boardCommands->openColorCodes = [this] {
            if (ProjectSession *projectSession = hasProject() ? session() : nullptr)
                m_controller.preferences().manageProjectList(33, *projectSession, m_window.get());
        };
    }
    // Outside the test above: a section kept through a rebuild had its controls removed and is
    // configured anew.
    m_boardsSection->configure(content->splBoard()->widget(0), content->vBlotbox(),
                               WindowTheme::boardTheme());
    // The board is asked for by a callback, since another one may be shown by the time a report is
    // wanted.
    if (!m_reportCommands)
        m_reportCommands = std::make_unique<ReportCommands>(*this, app().masterData(),
                                                            [this] { return currentBoardUUID(); });
    if (!m_titlePaneSection) {
        m_titlePaneSection = std::make_unique<TitlePaneSection>(*this);
        connect(m_titlePaneSection.get(), &TitlePaneSection::adviceWanted, this,
                &Document::infoButtonForIdentifier);
        // This is how a refused title edit reaches findAndResignFirstResponder, which reads the
        // flag right after taking the focus away.
        connect(m_titlePaneSection.get(), &TitlePaneSection::editRefused, this,
                [this] { m_controlResignedFirstResponder = false; });
    }
    if (!m_beatSection) {
        // Works on the boards section, so it is made after it and reset before it.
        m_beatSection = std::make_unique<BeatSection>(*this, *m_boardsSection);
        connect(m_beatSection.get(), &BeatSection::adviceWanted, this,
                &Document::infoButtonForIdentifier);
        connect(m_beatSection.get(), &BeatSection::currentBeatSheetChosen, this,
                [this](const QString &uuid) {
                    // Choosing the sheet already shown must not reload the boards.
                    if (uuid == m_currentBeatSheetUUID)
                        return;
                    m_currentBeatSheetUUID = uuid;
                    m_boardsSection->reload();
                });
        // The Story menu's beat-sheet items are shown while the selector is.
        connect(m_beatSection.get(), &BeatSection::tabShown, this, [this](int tab) {
            m_theme->colourBeatPane(thisStory(), tab);
            // While the window is laid out, its last step configures them.
            if (!documentViewController()->isLoading())
                m_menus->configure();
        });
        connect(m_beatSection.get(), &BeatSection::storyCountRaiseConfirmed, this,
                [this](const QString &storyGroupUUID, qint64 oldCount, qint64 newCount) {
                    // The beat area is made only in observeSession, later than this connection.
                    if (m_beatArea)
                        m_beatArea->raiseStoryCount(storyGroupUUID, oldCount, newCount);
                });
    }
    if (!m_notesSection) {
        m_notesSection = std::make_unique<GeneralNotesSection>(*this, m_documentID);
        m_notesSection->theme = [] { return WindowTheme::notesBoardTheme(); };
        m_notesSection->popovers().setFactory(makeEditorFactory(*this));
        connect(m_notesSection.get(), &GeneralNotesSection::layoutShown, this,
                &DocumentMenus::checkNotesLayout);
    }
    // Has to follow the making of the sections, whose signals it connects without testing for
    // them.
    observeSession();
    if (m_sync)
        m_sync->startChecksWithPartners(*story);
    // The sheet is settled before the boards load, just as a later change of sheet is followed by
    // a reload.
    if (story->storyFileType() == 1)
        selectBeatSheet();
    m_boardsSection->reload();
    m_titlePaneSection->configure(content->titlePane());
    m_beatSection->configure(content->beatPane(), false);
    // A notes board made just now took the theme as it was made.
    const bool notesBoardThemed = !m_notesSection->board();
    // The board was looked for before this call because the call may make it. With none before,
    // applyTheme gets false and leaves the notes alone; with one kept from an earlier layout it
    // gets true.
    m_notesSection->refreshView(content->notesPane());
    applyTheme(!notesBoardThemed);
    m_guide->startTourIfDue(*story);
    app().setJustStartedNewProject(false);
    content->setIsLoading(false);
    // From here on resizes of the content reach the dividers. Set before the menus are configured,
    // because their state is taken from it.
    m_menus->setProjectShown(true);
    m_menus->configure(true);
}

// Picks the sheet to show. The flag starts true and is turned by a failed save only; the sheet is
// then shown all the same and the failure told.
void Document::selectBeatSheet()
{
    bool saved = true;
    m_currentBeatSheetUUID = BeatSheetCommands::shownBeatSheet(*thisStory(), saved);
    if (!saved)
        reportFailedSave();
}

// Empties the sections but keeps the objects, for a rebuild. cleanHouseForThisProject calls it
// after resetting the sections; then just the beat sheet is left to forget.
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

// Takes the project out of the window and leaves it ready for another one or for the start page.
// It also runs with no project open, so each step has to put up with finding nothing. Sections go
// first, then the session, and the file after all that was built on it.
void Document::cleanHouseForThisProject()
{
    NotificationCenter::shared().removeObserver(this);
    // Cleared along with the observers; a name left in the list would make observe() skip it for
    // the next project.
    m_observations.clear();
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
    // Called while the session still lives, as its list is found by it.
    if (m_session)
        m_controller.preferences().closeProjectList(*m_session);
    // An empty m_effects also lets observeSession run again for the next project.
    m_effects.reset();
    m_session.reset();
    // Without its observers a cover could never be lifted.
    m_cover->clear();
    m_sync.reset();
    m_beatArea.reset();
    m_storyWorld.reset();
    m_menus->release();
    closeCurrentDatabase();
    m_file.reset();
    m_thisFileName.clear();
    // Stops resizes from moving the dividers of a project that is gone.
    m_menus->setProjectShown(false);
    // Makes the next becomeKeyWindow build the toolbar even when the next project gives the same
    // input.
    m_toolbarInput.reset();
    if (ViewController *content = documentViewController())
        content->splLogline()->hide();
    if (m_window)
        m_window->synchronizeWindowTitle();
}

// Follows a notice until the project goes. A second call with the same name is ignored and its
// handler dropped, not put in place of the first. The handler gets only the notice's object.
void Document::observe(const QString &name, std::function<void(const QString &object)> handler)
{
    // A rebuild lays the window out again: one observation per name.
    for (const auto &[observed, token] : m_observations) {
        if (observed == name)
            return;
    }
    const int token = NotificationCenter::shared().addObserver(
        name, this, [handler = std::move(handler)](const QString &, const QString &object) {
            handler(object);
        });
    m_observations.emplace_back(name, token);
}

// The project's own events, once per laid-out project (a rebuild keeps them).
void Document::observeSession()
{
    // m_effects marks that the events are already followed: a rebuild finds it set and connects
    // nothing twice. An episode window gets its parent's session here but effects of its own.
    ProjectSession *projectSession = session();
    if (!projectSession || m_effects)
        return;
    // Made before everything below that connects to it. Its sections count from 0 and those of the
    // layout from 1, so section 0 is revealed as 1.
    m_effects = std::make_unique<WindowEffects>(*projectSession, *this);
    DocumentSync::followRefusedEdits(*this, *projectSession);
    // An undo that shows an object of a hidden section shows the section: no step, no alert.
    connect(m_effects.get(), &WindowEffects::sectionShowRequested, this,
            [this](WindowSection section) { m_layout->revealSection(int(section) + 1); });
    connect(m_titlePaneSection.get(), &TitlePaneSection::loglinesMenuWanted, this,
            [this](const QPoint &position) {
                m_menus->popUpAt(m_menus->loglineMenus().popUpMenu(), position);
            });
    m_storyWorld = std::make_unique<StoryWorldArea>(
        *this, *this, *projectSession, [this](FullViewKind kind, const QString &uuid) {
            if (m_fullViews)
                m_fullViews->open(kind, uuid);
        });
    // Reset together with the session's other users in cleanHouseForThisProject, and made anew
    // with the next project.
    m_beatArea = std::make_unique<BeatAreaCommands>(*this, *this);
    connect(m_beatSection.get(), &BeatSection::addRequested, this,
            [this](const DividerAddRequest &request) {
                if (m_storyWorld)
                    m_storyWorld->commands().addObject(request);
            });
    showEffectsOfReplays();
    m_boardsSection->observe(*projectSession);
    m_titlePaneSection->observe(*m_effects);
    m_beatSection->observe(*projectSession, *m_effects);
    // Comes after the effects and the beat section, both of which it connects to.
    openFullViews();
    // The undo items belong to menus that all windows share, so only the key document may set
    // them. A window in the background catches up when becomeKeyWindow refreshes them.
    connect(projectSession, &ProjectSession::undoStateChanged, this, [this] {
        if (m_controller.keyDocument() == this)
            m_undo->refresh();
    });
    m_menus->follow(*projectSession);
    // Only a window with its own file has a DocumentSync; an episode window skips this.
    if (m_sync)
        connect(projectSession, &ProjectSession::dataChangeLogged, m_sync.get(),
                &DocumentSync::checkForUpdates);
}

// The tests run in this order and stop at the first objection, so the full views are not validated
// while the cover or one of them already prevents closing. Having no full views is no objection.
bool Document::okToClose() const
{
    // The full views are asked as their windows' close buttons ask them.
    return !m_cover->preventsClosing()
           && !(m_fullViews && (m_fullViews->preventsClosing() || !m_fullViews->validateAll()));
}

// The full-view windows open from a double click on a card of the beat
// section's list and when an undo or redo asks for one.
void Document::openFullViews()
{
    BeatFullView::setMasterData(app().masterData());
    m_fullViews = std::make_unique<FullViewWindows>(
        *this, VisitedHistory::of([this] { return currentStory(); }, [this] { return thisStory(); }));
    // Each full view carries its own menu bar, filled from the menus the application shares.
    m_fullViews->prepareWindow = [](QMainWindow &window) {
        app().menus().installMenuBar(window.menuBar());
    };
    // A full view coming to the front makes this document the key one, so the shared menus answer
    // for its project.
    connect(m_fullViews.get(), &FullViewWindows::windowBecameKey, this, &Document::windowBecameKey);
    connect(m_fullViews.get(), &FullViewWindows::objectAddRequested, this,
            [this](const DividerAddRequest &request) {
                if (m_storyWorld)
                    m_storyWorld->commands().addObject(request);
            });
    connect(m_fullViews.get(), &FullViewWindows::colorCodesWanted, this, [this](QWidget *over) {
        // Opens the same list as the board's openColorCodes, but over the window that asked.
        if (ProjectSession *projectSession = hasProject() ? session() : nullptr)
            m_controller.preferences().manageProjectList(33, *projectSession, over);
    });
    // The placement is passed on as addScene's mode, so 1 adds before and 2 after the scene shown.
    connect(m_fullViews.get(), &FullViewWindows::sceneAddRequested, this, [this](int placement) {
        if (m_boardCommands)
            m_boardCommands->addScene(placement);
    });
    connect(m_fullViews.get(), &FullViewWindows::editRequested, this,
            [this](const EditRequest &request, QWidget *parent) {
                if (m_notesSection)
                    m_notesSection->popovers().open(request, parent);
            });
    // The connection belongs to the full views and ends with them, so the handler may use
    // m_fullViews without a test.
    connect(m_effects.get(), &WindowEffects::fullViewOpenRequested, m_fullViews.get(),
            [this](FullViewKind kind, const QString &uuid) {
                // When no window opened there is none to bring to the front.
                if (!m_fullViews->open(kind, uuid))
                    return;
                // In front and active once the project window's views have
                // taken the replay's rows and events, whatever focus they moved.
                m_effects->whenTheRowsAreShown([this, kind] {
                    // Runs later than the request, and the project may have been closed in
                    // between.
                    if (!m_fullViews)
                        return;
                    m_fullViews->bringToFront(kind);
                    // A redo chosen in a menu runs while the menu's popup still
                    // lets go of the pointer and the keyboard, and a window
                    // manager may drop an activation asked for then, leaving the
                    // window behind: once control is back in the event loop (the
                    // popup gone, the views' deferred work done) it is asked again.
                    QTimer::singleShot(0, m_fullViews.get(), [views = m_fullViews.get(), kind] {
                        // The plain pointer is good here because the same object is the timer's
                        // context: once it is deleted the call is dropped.
                        views->bringToFront(kind);
                    });
                });
            });
    connect(m_beatSection.get(), &BeatSection::listActivated, m_fullViews.get(),
            [this](const CardListActivation &activation) { openFromBeatList(activation); });
    // A wish to edit a card is first turned into an activation, so that it takes the same way as a
    // double click.
    connect(m_beatSection.get(), &BeatSection::cardEditWanted, m_fullViews.get(),
            [this](CardViewController::Target target, const QString &uuid, const QString &sheet) {
                openFromBeatList(BeatSection::editActivation(target, uuid, sheet));
            });
    // Comes last, so that the windows reopened here find their signals connected.
    m_fullViews->reopenShownWindows();
}

// A full view, a member story's episode window or a chapter's title editor.
void Document::openFromBeatList(const CardListActivation &activation)
{
    using A = CardListActivation::Action;
    // An action whose section is missing matches none of the other branches either, so nothing
    // opens. The episodes need no test, as m_episodes lasts as long as the document.
    if (activation.action == A::FullView && m_fullViews)
        m_fullViews->open(activation.kind, activation.uuid);
    else if (activation.action == A::OpenStoryGroupStory)
        m_episodes->open(activation.uuid);
    else if (activation.action == A::EditChapter && m_notesSection)
        m_notesSection->popovers().open({EditRequest::Kind::Chapter, activation.uuid, false});
}

// What an undo or redo asks of this window that it has the means for yet.
void Document::showEffectsOfReplays()
{
    WindowEffects *effects = m_effects.get();
    connect(effects, &WindowEffects::splittersConfigurationRequested, this,
            [this] { m_layout->placeDividers(); });
    // The same rebuild as the window's own section commands ask for, which
    // the queue then takes once.
    connect(effects, &WindowEffects::windowRelayoutRequested, this,
            [this] { relayoutSections(); });
    connect(effects, &WindowEffects::messageRequested, this,
            [this](const QString &title, const QString &message) { showMessage(title, message); });
    // The board of a card, sequence or label the replay moved or changed
    // becomes the board shown, without a step of its own.
    connect(effects, &WindowEffects::boardActivationRequested, this, [this](const QString &board) {
        // No boards means nothing to bring up and no message; only a bringUp that answers false is
        // reported as a failed save.
        ProjectSession *projectSession = session();
        if (projectSession && boards() && !BoardCommands::bringUp(*projectSession, *boards(), board))
            reportFailedSave();
    });
}

std::vector<VisitedItem> Document::visitedItems() const
{
    return VisitedHistory::items(currentStory(), thisStory());
}

// Empty while there is no boards section, as on the start page.
QString Document::currentBoardUUID() const
{
    return m_boardsSection ? m_boardsSection->currentBoardUUID() : QString();
}

// This and the two selector getters below give no value without a beat section, which differs from
// a value that is empty.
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

// The pointers are lent and may be null. cleanHouseForThisProject deletes what they point to, so
// callers should ask again instead of keeping them.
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
    // A message no window asked for shows over the project's window the
    // writer is in: a full view whose menu asked, else the project window.
    QWidget *shownOver = over ? over->window() : m_window.get();
    if (QWidget *active = QApplication::activeWindow(); !over && active && m_fullViews) {
        // Goes through the kinds by number and so relies on them running from 1 to Sequence
        // without a gap; a new kind placed after Sequence would be missed. If no window matches,
        // the project window stays chosen.
        for (int type = 1; type <= int(FullViewKind::Sequence); ++type) {
            if (active == m_fullViews->window(FullViewKind(type)))
                shownOver = active;
        }
        // The scene and sequence windows are also asked for through their own getters.
        if (active == m_fullViews->sceneWindow() || active == m_fullViews->sequenceWindow())
            shownOver = active;
    }
    m_controller.showMessage(title, message, shownOver);
}

// A popover is placed at a view, so the default is the content view and not the window.
void Document::showPopoverMessage(const QString &title, const QString &message,
                                  const QString &caption, QWidget *over) const
{
    m_controller.showPopoverMessage(title, message, caption,
                                    over ? over : documentViewController());
}

// The question belongs to a whole window: a widget given as over stands for the window it is in.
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

// Passing false for notesBoard leaves out the notes section, for a layout that has just made its
// board with the theme.
void Document::applyTheme(bool notesBoard)
{
    m_theme->apply(thisStory());
    if (notesBoard && m_notesSection)
        m_notesSection->themeChanged();
}

// The board menu follows the window that shows its board or became key.
void Document::boards_ConfigureMenusAndToolbars()
{
    // The menus are shared, so a background window whose boards reload must not set them. The
    // section and the story may both be null here.
    if (m_controller.keyDocument() == this)
        BoardWindowCommands::configureMenus(app().menus(), m_boardsSection.get(), thisStory(),
                                      !m_currentBeatSheetUUID.isEmpty());
}

// Turns the window into the start page. The project goes first, so that the menus configured
// afterwards find no story and no boards.
void Document::configureForStartupPage()
{
    cleanHouseForThisProject();
    m_window->tbMainToolbar()->hide();
    if (!m_window->isMaximized())
        m_window->showMaximized();
    boards_ConfigureMenusAndToolbars();     // no story: the Board menu goes
    m_menus->configure(false);
    m_startPage->show();
    // The start page has just been shown and could lie over the panel, which stays in front until
    // performWork raises it.
    if (m_pleaseWait->view())
        m_pleaseWait->view()->raise();
}

void Document::openProject(const QString &path)
{
    m_files->openProject(path);
}

void Document::windowBecameKey()
{
    becomeKeyWindow(true);
}

// Makes this the document that the shared menus and the undo items speak for, then fits the
// toolbar to the story. The layout passes false because it configures the menus itself at its end.
// Without a story the method stops before the toolbar.
void Document::becomeKeyWindow(bool configureMenus)
{
    m_guide->bringTourToFront();
    // Set before the calls below: boards_ConfigureMenusAndToolbars does nothing for a document
    // that is not the key one.
    m_controller.setKeyDocument(this);
    m_undo->refresh();
    boards_ConfigureMenusAndToolbars();
    m_projectPreferenceMenus->configureMenus();
    if (configureMenus)
        m_menus->configure();
    Story *story = thisStory();
    if (!story || !m_window)
        return;
    // Held until the last line of the method. A return added in between would leave the layout
    // held for good.
    m_layout->setHeld(true);
    ToolbarRules::Input input;
    input.storyFileType = story->storyFileType();
    input.projectType = story->projectType();
    input.memberUUID = DocumentSync::memberUUID();
    Story &project = *currentStory();
    input.published = !project.publishedUTCDateTime().isEmpty();
    // False in an episode window that shows a member story, whose UUID differs from the project's.
    input.showsMainStory = story->storyUUID() == project.storyUUID();
    // A standing that cannot be read (logged) shows the items of a reader.
    if (!input.memberUUID.isEmpty())
        input.userIsWriter = Writer::userIsMember(project, input.memberUUID);
    // The toolbar follows from the input alone, so comparing inputs is enough to know whether it
    // has to be rebuilt.
    const ToolbarRules::Toolbar toolbar = ToolbarRules::toolbarFor(input);
    // The items are rebuilt only when the story or the user's standing changed.
    if (m_toolbarInput != input) {
        // Remembered so that merely switching between windows rebuilds no items.
        m_toolbarInput = input;
        m_window->setToolbarItems(toolbar);
        // An episode window leaves the sharing checks to its project's window.
        if (m_sync && !isEpisode())
            m_sync->attachToolbar(m_window->tbMainToolbar(), toolbar.checksSharing);
    }
    // The menu items are every window's: they follow the key window.
    for (MenuItem partners :
         {MenuItem::mnuSWritingPartners, MenuItem::mnuSWritingPartnersDivider}) {
        // Outside the comparison above on purpose: if window A shows the partners and window B
        // hides them, going back to A finds its input unchanged, yet the shared items have to be
        // shown again.
        if (QAction *item = app().menus().action(partners))
            item->setVisible(toolbar.showsWritingPartners);
    }
    m_layout->setHeld(false);
}

// Ends the edit in progress and tells whether it could end. The flag starts true and a refusal
// sets it to false, but only one that comes while clearFocus runs counts, since the flag is read
// straight after. With no field in focus the answer is true.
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

// Opens the search on the project's story, the story shown and the current board. Null when there
// is no project or no story to search.
SearchWindow *Document::findAndReplace()
{
    ProjectSession *projectSession = hasProject() ? session() : nullptr;
    if (!projectSession || !currentStory() || !thisStory())
        return nullptr;
    return searchWindows().open(*projectSession, *currentStory(), *thisStory(),
                                currentBoardUUID(), windowWidget());
}

// Made on first use and then kept: closing a project closes the windows but not this object, so
// the handler for hits is set just once.
SearchWindows &Document::searchWindows()
{
    if (!m_searchWindows) {
        m_searchWindows = std::make_unique<SearchWindows>();
        // A double-clicked hit is shown in this window.
        m_searchWindows->setShowHit([this](const SearchResultObject &hit, const QString &criteria) {
            SearchHitReveal::show(*this, hit, criteria);
        });
    }
    return *m_searchWindows;
}

// Called early in the constructor, before m_files and m_zoom exist. That works because the
// handlers reach them through this document only when an item is chosen.
void Document::installMenuAnswers()
{
    // One test serves all items here: they are enabled while a project is open.
    const MenuAnswers::Validate withProject = [this] { return hasProject(); };
    m_menuAnswers.add(MenuItem::mnuFClose, withProject,
                      [this](QAction *) { closeCurrentProject(); });
    m_menuAnswers.add(MenuItem::mnuFSaveAs, withProject,
                      [this](QAction *) { m_files->saveDocumentAs(); });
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
    // The kind is captured by value, since the table is gone when the item is chosen.
    for (const auto &[item, kind] : kindWindows)
        m_menuAnswers.add(item, withProject, [this, kind](QAction *) {
            // A project can be open before its first layout has made the full views; the item then
            // does nothing.
            if (m_fullViews)
                m_fullViews->openKind(kind);
        });
    m_menuAnswers.add(MenuItem::mnuSWritingPartners, withProject, [this](QAction *) {
        if (m_sync)
            m_sync->writingPartnersCommand(m_window.get());
    });
    m_menuAnswers.add(MenuItem::mnuEProjectFindReplace, withProject,
                      [this](QAction *) { findAndReplace(); });
}

bool Document::syncRuns() const
{
    // An episode window has no run of its own: it follows its project's session.
    const ProjectSession *projectSession = session();
    // True during a run of this window's own or while the session refuses edits, which is how an
    // episode window notices a run of its project.
    return (m_sync && m_sync->isRunning()) || (projectSession && projectSession->editsRefused());
}

// The answers are passed by address, and removeMenuSection finds them by the same address.
void Document::addMenuSection(QWidget *root, const MenuAnswers *answers)
{
    m_menus->addSection(root, answers);
}

void Document::removeMenuSection(const MenuAnswers *answers)
{
    m_menus->removeSection(answers);
}

std::vector<const MenuAnswers *> Document::menuAnswerChain() const
{
    return m_menus->answerChain(m_menuAnswers);
}

bool Document::isCovered() const
{
    return m_cover->isCovered();
}

// The rebuild is only queued while the menus are configured at once; the layout configures them
// again when it has finished.
void Document::relayoutSections()
{
    m_pleaseWait->lowerThenPerform(Work::ZoomRebuild);
    m_menus->configure(true);
}

MasterData *Document::masterData() const
{
    return app().masterData();
}

// Null until a project has been laid out, and again once it is closed, so callers have to test it.
StoryWorldCommands *Document::storyWorld() const
{
    return m_storyWorld ? &m_storyWorld->commands() : nullptr;
}

void Document::infoButtonForIdentifier(const QString &identifier)
{
    m_guide->showInfo(identifier);
}
