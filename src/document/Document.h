#pragma once

#include "app/MenuRegistry.h"
#include "controls/ProgressViewController.h"
#include "app/ProjectWindowOpener.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/DocumentFiles.h"
#include "document/StartPage.h"
#include "document/WindowQuestions.h"
#include "viewmodels/beats/StoryGroupCommands.h"
#include "document/menus/TypeMenus.h"
#include "document/WindowTheme.h"
#include "document/MainWindowController.h"
#include "document/PleaseWaitPanel.h"
#include "document/ToolbarRules.h"
#include "document/VisitedObjectStack.h"
#include "document/WindowRules.h"
#include "session/WindowEffects.h"
#include "platform/DeleteLater.h"
#include "views/common/CommandHost.h"
#include "views/common/SectionHost.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class BeatAreaCommands;
class DocumentGuide;
class EpisodeWindows;
class DocumentSync;
class DocumentMenus;
class MainScreenCover;
class SectionLayout;
class UndoItems;
class DocumentZoom;
class BeatSection;
class ProjectPreferenceMenus;
class BoardWindowCommands;
class BoardsSection;
class DocumentController;
class FullViewWindows;
class ProjectFile;
class ReportCommands;
struct CardListActivation;
class SearchWindow;
class SearchWindows;
class StoryWorldArea;
class StoryWorldCommands;
class TitlePaneSection;
class ViewController;

// One project window's document: the open project file (its connection and
// the project object built on it), the window, the please-wait panel through
// which every (re)build runs, and the state the window's sections share.
//
// A document holds no project while its window shows the start page. Every
// change is written to the project file when it is made; a document is never
// saved as a whole.
class Document final : public QObject,
                       public MenuResponder,
                       public ProjectWindowOpener,
                       public SectionHost,
                       public WindowState,
                       public CommandHost
{
    Q_OBJECT

public:
    using Work = PleaseWaitQueue::Work;

    explicit Document(DocumentController &controller);
    ~Document() override;

    DocumentController &controller() const { return m_controller; }
    // A text naming this document in the notifications it posts and reads.
    QString documentID() const { return m_documentID; }

    // Opens the project file at path in this window and lays it out, or, for
    // the empty text, shows the start page; the opening is the controller's
    // (DocumentController::openFile). A file that cannot be opened (none
    // there, not a project file, of a newer version, damaged...) is refused
    // with an alert: no project object is built and the window shows the start
    // page. False when refused, and when another window shows the file (it is
    // brought to the front).
    bool setThisFileName(const QString &path);
    // Takes a project file the controller's open sequence has opened by its
    // canonical path, and lays it out.
    void adoptProjectFile(std::unique_ptr<ProjectFile> file);
    // After a refused file: the start page, unless the window shows a project
    // or the start page already.
    void showStartPageUnlessItHasProject();
    QString thisFileName() const { return m_thisFileName; }
    // Whether the window shows a project or, in an episode window, a member story.
    bool hasProject() const override { return m_file != nullptr || isEpisode(); }
    // The project object: the parent window's in an episode window; nullptr
    // without a project.
    Story *currentStory() const override;
    // The story on show: the member story in an episode window, else the project's.
    Story *thisStory() const override;
    // The open project's session (the parent window's in an episode window):
    // its undo stack and change events; nullptr without a project.
    ProjectSession *session() const override;

    // The episode windows this project window opened on member stories.
    EpisodeWindows &episodes() const { return *m_episodes; }
    // Switches the window to another member story of the parent's project, or
    // (nullptr) tears the episode's views down without touching the shared
    // connection.
    void setEpisodeStory(Retained<Story> story, Document *parent = nullptr);
    bool isEpisode() const { return bool(m_episodeStory); }
    Document *episodeParent() const { return m_episodeParent; }
    // The window title: the file name, the member story's title, or "Quillmark!".
    QString windowTitle() const;

    // Whether the window may close now: not while its main screen is covered,
    // nor while one of its full views holds a name it refused.
    bool okToClose() const;
    // Closes the project: the start page in this window when it is the last
    // document, else the window goes.
    void closeCurrentProject();

    void cleanHouseForThisProject();
    // The dividers and the show, hide and full-view commands of the sections.
    SectionLayout &sectionLayout() const { return *m_layout; }
    // The beat sheet on show (single stories); empty when there is none.
    QString currentBeatSheetUUID() const override { return m_currentBeatSheetUUID; }
    // The boards loaded for the beat sheet or story on show, and the one shown;
    // nullptr without a laid-out project.
    CurrentBoards *boards() const override;
    // The sections of the window; each nullptr without a laid-out project.
    struct Sections {
        BoardsSection *boardsSection = nullptr;
        // The commands on the boards of the toolbar and the Board menu.
        BoardWindowCommands *boardCommands = nullptr;
        TitlePaneSection *titlePaneSection = nullptr;
        BeatSection *beatSection = nullptr;
        // The general notes board, its editors and the green-light checklist.
        GeneralNotesSection *notesSection = nullptr;
        FullViewWindows *fullViews = nullptr;
    };
    Sections sections() const;

    // Whether the main screen is covered for an edit in another window.
    bool isCovered() const;

    MainWindowController *mainWindowController() const { return m_window.get(); }
    ViewController *documentViewController() const;
    void windowBecameKey();
    // Ends the edit in progress; false when the field keeps it.
    bool findAndResignFirstResponder();

    // The owners of the window's other jobs: the please-wait panel, the start
    // page's options (nullptr unless shown), New, Open and Save As, the zoom
    // sheet, the menus and toolbar items, the questions, the search windows,
    // the tour and information windows, and the writing partners' commands
    // (nullptr without a project).
    PleaseWaitPanel &pleaseWait() const { return *m_pleaseWait; }
    OpenProjectOptionsViewController *startPage() const { return m_startPage->options(); }
    DocumentFiles &files() const { return *m_files; }
    DocumentZoom &zoom() const { return *m_zoom; }
    DocumentMenus &menus() const { return *m_menus; }
    WindowQuestions &questions() const { return *m_questions; }
    SearchWindows &searchWindows();
    DocumentGuide &guide() const { return *m_guide; }
    DocumentSync *sync() const { return m_sync.get(); }

    // The add commands of the story-world objects and the commands of the beat
    // area (beat sheets, story groups, loglines); nullptr without a laid-out project.
    StoryWorldCommands *storyWorld() const;
    BeatAreaCommands *beatAreaCommands() const { return m_beatArea.get(); }

private:
    // The window as the key window: its shared menu items and toolbar; the
    // menus are configured too unless the caller configures them after.
    void becomeKeyWindow(bool configureMenus);
    // SectionHost: the window's panels and alerts for its sections.
    QWidget *windowWidget() const override;
    QWidget *contentWidget() const override;
    // WindowState: the visited objects, and the story group the selector edits.
    std::vector<VisitedItem> visitedItems() const override;
    std::optional<QString> selectorStoryGroupUUID() const override;
    // Shows the information window of an advice button's identifier.
    void infoButtonForIdentifier(const QString &identifier) override;
    // The effects of undo and redo in this window; nullptr until laid out.
    WindowEffects *windowEffects() const { return m_effects.get(); }
    // Closes the connection after the project object gave back its statements;
    // then reopens it in place.
    void closeCurrentDatabase();
    bool reopenCurrentProductionDatabase();
    void currentStory_LayoutFullProject();
    void removeControlsForCurrentProject();
    // SectionHost: the menu answers of a section (DocumentMenus::addSection).
    void addMenuSection(QWidget *root, const MenuAnswers *answers) override;
    void removeMenuSection(const MenuAnswers *answers) override;
    // Colours the window and, unless notesBoard is false, its notes board for
    // the current theme.
    void applyTheme(bool notesBoard = true);
    void raisePleaseWait();
    void configureForStartupPage();
    // MenuResponder: the focused section, the owners without a widget, the document.
    std::vector<const MenuAnswers *> menuAnswerChain() const override;
    ProjectDialogs &dialogs() const override;
    QString panelFolder() const override { return DocumentFiles::lastSaveFolder(); }
    void showMessage(const QString &title, const QString &message,
                     QWidget *over = nullptr) const override;
    void showPopoverMessage(const QString &title, const QString &message, const QString &caption,
                            QWidget *over = nullptr) const override;
    void askNoOrYes(const QString &title, const QString &message, Answered answered,
                    QWidget *over = nullptr) const override;
    bool openWithDefaultApplication(const QString &path) const override;
    // WindowState: what an undo or redo reads of this window.
    Story &shownStory() override { return *thisStory(); }
    QString currentBoardUUID() const override;
    QStringList loadedBoardUUIDs() const override;
    std::optional<int> beatListDisplayType() const override;
    std::optional<QString> selectorBeatSheetUUID() const override;
    bool holdingAreaListShown() const override { return false; }
    // Lays the window out again from the shown story's section fields, behind
    // the please-wait panel, and sets the menus for it.
    void relayoutSections();
    // CommandHost: what the sections' commands ask of this window.
    bool resignFocus() override { return findAndResignFirstResponder(); }
    void ask(const AskedQuestion &question) override { m_questions->ask(question); }
    WindowEffects *effects() const override { return m_effects.get(); }
    MasterData *masterData() const override;
    int beatSectionTab() const override { return WindowTheme::rememberedBeatSectionTab(thisStory()); }
    void themeChanged() override { applyTheme(); }
    // Edit > Find/Replace: a new search window on the project and the board
    // on show, closed with this window; nullptr without a project.
    SearchWindow *findAndReplace();
    // ProjectWindowOpener, for the start page shown in this window.
    void newProject(ProjectKind kind) override { m_files->newProject(kind); }
    void chooseProjectToOpen() override { m_files->chooseProjectToOpen(); }
    void openProject(const QString &path) override;
    bool hasOpenProject() const override { return hasProject(); }
    void installMenuAnswers();
    // Whether a publish or download run goes on: then nothing is undone or redone.
    bool syncRuns() const;
    void performWork(Work work);
    void selectBeatSheet();
    void observe(const QString &name, std::function<void(const QString &object)> handler);
    void observeSession();
    void openFullViews();
    void openFromBeatList(const CardListActivation &activation);
    void showEffectsOfReplays();
    // Saves the story on show; a save the file does not take is reported.
    void saveThisStory();
    // Tells the user that a change was not saved: the read-only notice for a
    // read-only project, else why the file took no write.
    void reportFailedSave();
    void boards_ConfigureMenusAndToolbars();

    DocumentController &m_controller;
    QString m_documentID;
    QString m_thisFileName;
    std::unique_ptr<ProjectFile> m_file;
    // The publish and download commands of the project in m_file.
    std::unique_ptr<DocumentSync> m_sync;
    std::unique_ptr<ProjectSession> m_session;      // with m_file, before it goes
    std::unique_ptr<WindowEffects> m_effects;
    std::unique_ptr<MainWindowController, DeleteLater> m_window;
    // Before the sections, whose menu answers it holds until they go.
    std::unique_ptr<DocumentMenus> m_menus;
    std::unique_ptr<SectionLayout> m_layout;
    std::unique_ptr<WindowTheme> m_theme;
    std::unique_ptr<MainScreenCover> m_cover;
    std::unique_ptr<UndoItems> m_undo;

    std::unique_ptr<DocumentFiles> m_files;
    std::unique_ptr<PleaseWaitPanel> m_pleaseWait;
    std::unique_ptr<DocumentZoom> m_zoom;
    std::unique_ptr<StartPage> m_startPage;
    std::unique_ptr<WindowQuestions> m_questions;

    std::vector<std::pair<QString, int>> m_observations;   // name, token
    bool m_controlResignedFirstResponder = false;
    bool m_tellingReadOnly = false;     // a refused change's message is on its way
    QString m_currentBeatSheetUUID;
    MenuAnswers m_menuAnswers;          // Close, Save As, Zoom
    std::unique_ptr<StoryWorldArea> m_storyWorld;
    std::unique_ptr<BeatAreaCommands> m_beatArea;  // with m_storyWorld
    std::unique_ptr<BoardsSection> m_boardsSection;
    std::unique_ptr<BoardWindowCommands> m_boardCommands;     // acts on m_boardsSection
    std::unique_ptr<TitlePaneSection> m_titlePaneSection;
    std::unique_ptr<BeatSection> m_beatSection;
    std::unique_ptr<ReportCommands> m_reportCommands;
    std::unique_ptr<ProjectPreferenceMenus> m_projectPreferenceMenus;
    std::unique_ptr<GeneralNotesSection> m_notesSection;
    std::unique_ptr<FullViewWindows> m_fullViews;   // before the session they edit through
    std::unique_ptr<SearchWindows> m_searchWindows;
    std::optional<ToolbarRules::Input> m_toolbarInput;   // what the toolbar was built for

    QPointer<Document> m_episodeParent;
    Retained<Story> m_episodeStory;
    std::unique_ptr<EpisodeWindows> m_episodes;

    std::unique_ptr<DocumentGuide> m_guide;     // before the window its tour covers goes
};
