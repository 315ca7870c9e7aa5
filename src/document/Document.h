#pragma once

#include "app/MenuRegistry.h"
#include "app/OpenProjectOptionsViewController.h"
#include "controls/ProgressViewController.h"
#include "app/ProjectWindowOpener.h"
#include "controls/CustomView.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/DividerRules.h"
#include "document/commands/CommandViews.h"
#include "viewmodels/beats/StoryGroupCommands.h"
#include "document/menus/MenuRules.h"
#include "document/MainWindowController.h"
#include "document/PleaseWaitPanel.h"
#include "document/ToolbarRules.h"
#include "document/VisitedObjectStack.h"
#include "document/WindowRules.h"
#include "session/WindowEffects.h"
#include "viewmodels/common/Questions.h"
#include "platform/DeleteLater.h"
#include "views/boards/BoardTheme.h"
#include "views/common/CommandHost.h"
#include "views/common/SectionHost.h"
#include "views/notes/GeneralNotesSection.h"

#include <QDialog>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class BeatAreaCommands;
class DocumentGuide;
class DocumentZoom;
class BeatSection;
class ProjectPreferenceMenus;
class BoardCommands;
class BoardsSection;
class CurrentBoards;
class DocumentController;
class FullViewWindows;
class HighlighterView;
class InfoWindows;
class NewProjectTour;
class OnBoardingViewController;
class ProjectFile;
class SyncCommands;
class ProjectSession;
class ProjectCommands;
class TypeMenus;
class MenuPassCache;
class BeatSheetMenus;
class LoglineMenus;
class QMenu;
class ReportCommands;
class ScriptCommands;
struct CardListActivation;
struct SearchResultObject;
class SearchWindow;
class SearchWindows;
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
                       public CommandViews,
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

    // -- The project file --------------------------------------------------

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
    // The effects of undo and redo in this window; nullptr until laid out.
    WindowEffects *windowEffects() const { return m_effects.get(); }

    // Episode windows: a second window on one member story of a story group,
    // sharing this window's project object and connection. nullptr when the
    // project is a novel by chapter or the story is not one of its live rows.
    Document *openEpisodeWindow(const QString &memberStoryUUID);
    // Switches the window to another member story, or (nullptr) tears the
    // episode's views down without touching the shared connection.
    void setEpisodeStory(Retained<Story> story);
    bool isEpisode() const { return bool(m_episodeStory); }
    Document *episodeParent() const { return m_episodeParent; }
    std::vector<Document *> openEpisodes() const;
    void episodeClosing(Document *episode);
    void closeEpisodes();
    // The window title: the file name, the member story's title, or "Quillmark!".
    QString windowTitle() const;

    bool isOnlyDocument() const;
    // Whether the window may close now: not while its main screen is covered,
    // nor while one of its full views holds a name it refused.
    bool okToClose() const;
    // Closes the project: the start page in this window when it is the last
    // document, else the window goes.
    void closeCurrentProject();
    // The window closed: the controller lets the document go.
    void windowDidClose();

    // -- Layout --------------------------------------------------------------

    void cleanHouseForThisProject();
    // The user moved a divider: the limits, the remembered shares, the placement.
    void splitViewDidResizeSubviews(DividerRules::Split split, double position);
    // The beat sheet on show (single stories); empty when there is none.
    QString currentBeatSheetUUID() const override { return m_currentBeatSheetUUID; }
    // The boards loaded for the beat sheet or story on show, and the one shown;
    // nullptr without a laid-out project.
    CurrentBoards *boards() const override;
    // The sections of the window; each nullptr without a laid-out project.
    struct Sections {
        BoardsSection *boardsSection = nullptr;
        // The commands on the boards of the toolbar and the Board menu.
        BoardCommands *boardCommands = nullptr;
        TitlePaneSection *titlePaneSection = nullptr;
        BeatSection *beatSection = nullptr;
        // The general notes board, its editors and the green-light checklist.
        GeneralNotesSection *notesSection = nullptr;
        FullViewWindows *fullViews = nullptr;
    };
    Sections sections() const;

    // Covers and uncovers the main screen for edits in other windows.
    bool isCovered() const { return m_coverView != nullptr; }

    // -- Please-wait panel ---------------------------------------------------

    PleaseWaitPanel &pleaseWait() const { return *m_pleaseWait; }

    // -- Start page, new project, open, Save As ---------------------------------

    OpenProjectOptionsViewController *startPage() const { return m_startPage; }

    // Asks for the new file and creates a project of the kind, behind the
    // please-wait panel; a start-page window then shows it, another window
    // keeps its project and the new one opens in a window of its own.
    void newDocument(ProjectKind kind);
    void selectDocumentToOpen();
    // Opens the path chosen in this window's open panel.
    void openChosenPath(const QString &path);
    void saveDocumentAs();
    // Copies the project to path and opens the copy in a window of its own.
    // Refused with an alert when path is the project itself or a file open in
    // any window; a copy that fails is reported. True when copied.
    bool saveCopyTo(const QString &path);

    // -- Window ----------------------------------------------------------------

    MainWindowController *mainWindowController() const { return m_window.get(); }
    ViewController *documentViewController() const;
    void windowBecameKey();
    bool findAndResignFirstResponder();

    // -- Zoom ------------------------------------------------------------------

    DocumentZoom &zoom() const { return *m_zoom; }

    // -- What the document observes (for the checks of its tear-down) ------------

    int observationCount() const;
    bool hasUpdateCheckTimer() const { return m_checkForUpdatesTimer.isActive(); }

    // -- Menu items ----------------------------------------------------------------

    // Registers the menu answers of a section of this window: they are asked
    // first while the keyboard focus is inside root (the innermost section's,
    // when roots nest). An owner without a widget (root nullptr) is asked
    // whenever the window is key, after the focused section and before the
    // document's own answers. A section whose root is gone is not asked.
    // The answers must be removed before they go.
    void addMenuSection(QWidget *root, const MenuAnswers *answers) override;
    void removeMenuSection(const MenuAnswers *answers) override;

    // SectionHost: the window's panels and alerts for its sections.
    QWidget *windowWidget() const override;
    QWidget *contentWidget() const override;
    // WindowState: the visited objects, and the story group the selector edits.
    std::vector<VisitedItem> visitedItems() const override;
    std::optional<QString> selectorStoryGroupUUID() const override;

    // -- Project commands and their menus ------------------------------------------

    // Sets the menu and toolbar items for what the window shows: projectShown
    // once a project is laid out, false for the start page. The items this pass
    // disables stay disabled until the next pass.
    void main_ConfigureMenusAndToolbars(bool projectShown);
    // The commands of the laid-out project; nullptr without one.
    ProjectCommands *projectCommands() const { return m_commands.get(); }
    // The Story menu's type submenus, rebuilt by every configuration pass.
    TypeMenus &typeMenus() const { return *m_typeMenus; }
    // A type submenu's entry: adds an object of the type its tag names. A tag
    // outside the list, or naming a type deleted since, adds nothing.
    void characters_CharacterAdd(int tag);
    // A general note of the type, or an attachment of the type from a file the
    // user chooses, centred on the visible part of the notes board; the board
    // makes it as one step and opens its editor.
    void notes_NoteAdd(int tag);
    void attachments_AttachmentAdd(int tag);
    LoglineMenus &loglineMenus() const { return *m_loglineMenus; }
    // The toolbar's pop-up menus of the sections, built anew at each request.
    std::unique_ptr<QMenu> subMenuForShowHideSection();
    std::unique_ptr<QMenu> subMenuForFullView();
    // Shows or hides a section (1 to 4), or lets one fill the window (1 to 4)
    // or restores the normal view (5); each one undo step.
    void showHide_Section(int code);
    void fullView_ShowSection(int code);
    // Shows or hides the section for an undo or a search: no step, no alert.
    void revealSection(int code);
    // A search window's hit: its section, full view or board card comes up
    // with the criteria's first piece selected (SearchHitReveal).
    void showObject(const SearchResultObject &hit, const QString &criteria);

    // A string dropped on the trash (target 1) or the holding-area item (2):
    // the question it asks, answered by confirmationAnswered.
    void dropToolbarItemReceivedDroppedString(int target, const QString &dropped);
    // Carries out the answer (1 the first button) to a question of this window;
    // the rows it writes reach every window on the project.
    void confirmationAnswered(QuestionId id, int button, const QString &info);

    // The menus of the beat sheets and story groups, and the commands of the
    // beat area (beat sheets, story groups, loglines); nullptr without a
    // laid-out project.
    BeatSheetMenus &beatSheetMenus() const { return *m_beatSheetMenus; }
    BeatAreaCommands *beatAreaCommands() const { return m_beatArea.get(); }
    // The toolbar's beats and series pop-up menus, built anew at each request.
    std::unique_ptr<QMenu> menuForBeatsToolBarButton();
    // CommandViews: shows the object in this window's full view of its kind.
    void openFullView(FullViewKind kind, const QString &uuid) override;

    // The window's search windows; what a double click on a hit does is set here.
    SearchWindows &searchWindows();

    // -- New-project tour and information windows ------------------------------

    DocumentGuide &guide() const { return *m_guide; }
    // Shows the information window of an advice button's identifier.
    void infoButtonForIdentifier(const QString &identifier) override;

private:
    // Closes the connection after the project object gave back its statements;
    // then reopens it in place.
    void closeCurrentDatabase();
    bool reopenCurrentProductionDatabase();
    void currentStory_LayoutFullProject();
    void removeControlsForCurrentProject();
    void mainConfigureSplitters();
    DividerRules::Sections dividerSections() const;
    // Theme colours of the holding-area strip, and of the beat pane for a tab.
    void setThemeForBlotboxTitle();
    void beatSection_ConfigurForCurrentTheme(int tab);
    void raisePleaseWait();
    void configureForStartupPage();
    void cleanHouseStartupPage();
    // Creates the project at path (what the save panel answered).
    void createNewProjectAt(const QString &path);
    // Where the file panels start: the folder of the last new project, else
    // the Documents folder.
    static QString lastSaveFolder();
    // MenuResponder: the focused section, the owners without a widget, the document.
    std::vector<const MenuAnswers *> menuAnswerChain() const override;
    ProjectDialogs &dialogs() const override;
    QString panelFolder() const override { return lastSaveFolder(); }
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
    // What the menu and toolbar rules read of this window now.
    MenuRules::State menuState(bool projectShown) const;
    void relationships_RelationshipAdd(int tag);
    // The loglines menus of the shown story, rebuilt by every configuration
    // pass and after every logline command.
    void loglines_ConfigureMenuAndToolbar();
    std::unique_ptr<QMenu> menuForSeriesToolBarButton();
    // Adds a scene card with a card on every loaded board (mode 0 in the middle
    // of the visible board, 1 before or 2 after the scene of the scene window).
    void scenes_AddScene(int mode);
    // CommandViews: what the project commands ask of this window.
    void showCommandMessage(const QString &titleKey, const QString &messageKey) override;
    void relayoutSections() override;
    // CommandHost: what the sections' commands ask of this window.
    bool resignFocus() override { return findAndResignFirstResponder(); }
    void ask(const AskedQuestion &question) override;
    WindowEffects *effects() const override { return m_effects.get(); }
    MasterData *masterData() const override;
    int beatSectionTab() const override { return rememberedBeatSectionTab(); }
    void themeChanged() override { main_ConfigureForCurrentTheme(QString()); }
    void menusChanged() override { main_ConfigureMenusAndToolbars(true); }
    void loglinesChanged() override { loglines_ConfigureMenuAndToolbar(); }
    // Edit > Find/Replace: a new search window on the project and the board
    // on show, closed with this window; nullptr without a project.
    SearchWindow *findAndReplace();
    // Brings the Edit menu's Undo and Redo to this window's project.
    void refreshUndoItems();
    // ProjectWindowOpener, for the start page shown in this window.
    void newProject(ProjectKind kind) override { newDocument(kind); }
    void chooseProjectToOpen() override { selectDocumentToOpen(); }
    void openProject(const QString &path) override;
    bool hasOpenProject() const override { return hasProject(); }
    // Where a general note or attachment added from a menu goes on the notes board.
    QPointF notesAddPoint() const;
    void installMenuAnswers();
    void installCommandAnswers();
    void popUpUnder(QWidget *button, QMenu *menu);
    enum class UndoDirection { Undo, Redo };
    bool canReplay(UndoDirection direction);
    // Whether a publish or download run goes on: then nothing is undone or redone.
    bool syncRuns() const;
    void replay(UndoDirection direction);
    void performWork(Work work);
    void setupNewProjectFile();
    void newProjectFinished(bool ok, const QString &path, const QString &message);
    void ensureOwnerWriter();
    void selectBeatSheet();
    void restoreWindowFrame();
    void observe(const QString &name, void (Document::*handler)(const QString &object));
    void observeSession();
    void openFullViews();
    void openFromBeatList(const CardListActivation &activation);
    void showEffectsOfReplays();
    void main_DisableMainScreen(const QString &object);
    void main_EnableMainScreen(const QString &object);
    void main_ConfigureForCurrentTheme(const QString &object);
    void checkForDataSharingUpdates(const QString &object);
    void updateCover();
    // Checks the notes layout menu item of the layout on show.
    void notes_ConfigureMenus(int code);
    GeneralNotesSection::Theme notesBoardTheme() const;
    // Saves the story on show; a save the file does not take is reported.
    void saveThisStory();
    // Tells the user that a change was not saved: the read-only notice for a
    // read-only project, else why the file took no write.
    void reportFailedSave();
    QString memberUUID() const;
    QColor themeColour(const QString &key) const;
    BoardTheme boardTheme() const;
    void boards_ConfigureMenusAndToolbars();
    int rememberedBeatSectionTab() const;

    DocumentController &m_controller;
    QString m_documentID;
    QString m_thisFileName;
    std::unique_ptr<ProjectFile> m_file;
    // The publish and download commands of the project in m_file.
    std::unique_ptr<SyncCommands> m_syncCommands;
    std::unique_ptr<ProjectSession> m_session;      // with m_file, before it goes
    std::unique_ptr<WindowEffects> m_effects;
    std::unique_ptr<MainWindowController, DeleteLater> m_window;

    std::unique_ptr<PleaseWaitPanel> m_pleaseWait;
    std::unique_ptr<DocumentZoom> m_zoom;

    ProjectKind m_settingUpKind;
    QString m_newFilePath;

    QPointer<OpenProjectOptionsViewController> m_startPage;
    QPointer<QWidget> m_startPageArea;
    QPointer<CustomView> m_topBanner;

    std::vector<std::pair<QString, int>> m_observations;   // name, token
    QTimer m_checkForUpdatesTimer;      // runs while partners' changes are checked for
    WindowRules::CoverCauses m_coverCauses;
    QPointer<CustomView> m_coverView;
    bool m_preventDocumentFromClosing = false;
    bool m_controlResignedFirstResponder = false;
    bool m_skipIt = false;
    bool m_layoutDone = false;
    QString m_currentBeatSheetUUID;
    struct MenuSection {
        QPointer<QWidget> root;
        bool hasRoot = false;
        const MenuAnswers *answers = nullptr;
    };
    std::vector<MenuSection> m_menuSections;
    MenuAnswers m_menuAnswers;          // Close, Save As, Zoom
    MenuAnswers m_commandAnswers;       // the project commands
    // The items the last configuration pass disabled, and those refused now:
    // asked first, so that no other owner enables them.
    std::vector<MenuItem> m_configuredOff;
    mutable MenuAnswers m_vetoes;
    // What a configuration pass read of the window, for its toolbar items.
    std::optional<MenuRules::State> m_passState;
    std::unique_ptr<TypeMenus> m_typeMenus;
    std::unique_ptr<MenuPassCache> m_passCache;
    std::unique_ptr<LoglineMenus> m_loglineMenus;
    std::unique_ptr<BeatSheetMenus> m_beatSheetMenus;
    std::unique_ptr<ProjectCommands> m_commands;
    std::unique_ptr<BeatAreaCommands> m_beatArea;  // with m_commands
    // The toolbar's section pop-ups: the last built of each.
    std::unique_ptr<QMenu> m_sectionPopUp;
    std::unique_ptr<BoardsSection> m_boardsSection;
    std::unique_ptr<BoardCommands> m_boardCommands;     // acts on m_boardsSection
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
    std::vector<QPointer<Document>> m_openEpisodes;

    std::unique_ptr<DocumentGuide> m_guide;     // before the window its tour covers goes
};
