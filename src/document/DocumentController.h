#pragma once

#include "app/ProjectWindowOpener.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class AppDelegate;
class Document;
class Preferences;
class ProjectDialogs;
class QWidget;

// The application's list of documents, one per project window, and the
// operations the shell calls on them: new projects, the open panel, opening a
// file by path, the start page. Installed as the shell's ProjectWindowOpener.
//
// A project file is shown by at most one window: opening a file that a window
// shows brings that window to the front, and paths are compared in canonical
// form.
class DocumentController final : public QObject, public ProjectWindowOpener
{
    Q_OBJECT

public:
    explicit DocumentController(AppDelegate &app, QObject *parent = nullptr);
    ~DocumentController() override;

    // Makes this the shell's project window opener and installs the commands
    // that need no window (the default zoom).
    void install();

    AppDelegate &app() const { return m_app; }
    // The theme appliers, the preference menus and windows of the application.
    Preferences &preferences() const { return *m_preferences; }

    // ProjectWindowOpener
    void newProject(ProjectKind kind) override;
    void chooseProjectToOpen() override;
    void openProject(const QString &path) override;
    void openProjectInWindowOfItsOwn(const QString &path) override { openFile(path, nullptr); }
    bool hasOpenProject() const override;
    bool showsFile(const QString &path) const override { return documentForPath(path) != nullptr; }
    bool showStartPage() override;
    bool quitApplication() override;

    // A new document with its window, holding no project yet.
    Document *openUntitledDocument();
    // The one way a project file is opened. The path is made canonical once;
    // a window that shows the file already is brought to the front, and its
    // document answered. Otherwise the file is opened (ProjectFile::open)
    // before it is shown: in target, a window that holds no project, or in a
    // window of its own when target is null; that document is answered.
    // A file that cannot be opened is refused with an alert and answers
    // nullptr; a window left without a project then shows the start page.
    Document *openFile(const QString &path, Document *target);
    // Opens the file in a window of its own, or brings the window that shows it
    // to the front. False (with an alert) when it cannot be opened.
    bool openInNewWindow(const QString &path) { return openFile(path, nullptr) != nullptr; }
    std::vector<Document *> documents() const;
    // The document whose window shows the file; nullptr when none does.
    Document *documentForPath(const QString &path) const;
    // The document of the active window, else the first.
    Document *keyDocument() const;
    void setKeyDocument(Document *document);
    // Lets a document whose window closed go (later, outside its own calls).
    void documentClosed(Document *document);
    void bringToFront(Document *document);

    ProjectDialogs &dialogs() const { return *m_dialogs; }
    void setDialogs(std::unique_ptr<ProjectDialogs> dialogs);

    // A message for the user about a file: an alert shown modally over window.
    using MessagePresenter =
        std::function<void(const QString &title, const QString &message, QWidget *window)>;
    void setMessagePresenter(MessagePresenter presenter) { m_presenter = std::move(presenter); }
    void showMessage(const QString &title, const QString &message, QWidget *window) const;
    // The same as a popover at the middle of the anchor's right edge, with one
    // button of the caption; tests see it through the message presenter.
    void showPopoverMessage(const QString &title, const QString &message, const QString &caption,
                            QWidget *anchor) const;

    // A question for the user with the buttons No (1, the default) and Yes
    // (2), shown modally over window; answered gets the clicked button's number.
    using Answered = std::function<void(int button)>;
    using QuestionPresenter = std::function<void(const QString &title, const QString &message,
                                                 QWidget *window, Answered answered)>;
    void setQuestionPresenter(QuestionPresenter presenter) { m_questioner = std::move(presenter); }
    void askNoOrYes(const QString &title, const QString &message, QWidget *window,
                    Answered answered) const;

    // Opens a written file with the application the desktop associates with
    // it. False when the desktop could not.
    using FileOpener = std::function<bool(const QString &path)>;
    void setFileOpener(FileOpener opener) { m_opener = std::move(opener); }
    bool openWithDefaultApplication(const QString &path) const;

    // What quitting does once every window has closed (the application's quit
    // unless replaced).
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    // Quits the application: while a project is open the user is asked once
    // (No or Yes), then every window closes without asking again and the quit
    // handler runs. A project window that may not close now (a field that will
    // not end its edit, a covered window) stops the quit and comes to the front.
    void quit();

private:
    // The Default Zoom item names the master file's default zoom.
    void showDefaultZoomTitle();
    bool everyWindowMayClose();
    void closeEveryWindowAndQuit();
    Document *documentForCanonicalPath(const QString &canonical) const;

    AppDelegate &m_app;
    std::vector<std::unique_ptr<Document>> m_documents;
    std::vector<std::unique_ptr<Document>> m_closedDocuments;   // until the event loop runs
    QPointer<QObject> m_keyDocument;
    std::unique_ptr<ProjectDialogs> m_dialogs;
    MessagePresenter m_presenter;
    QuestionPresenter m_questioner;
    FileOpener m_opener;
    std::function<void()> m_quit;
    bool m_askingToQuit = false;
    std::unique_ptr<Preferences> m_preferences;
};
