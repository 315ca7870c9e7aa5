#pragma once

#include "app/ProjectWindowOpener.h"

#include <QObject>
#include <QString>

#include <functional>

class Document;
class ProjectFile;

// The File menu's panels of one project window: a new project (created at
// the chosen path behind the please-wait panel), opening a project file, and
// Save As (a copy of the project, opened in a window of its own).
class DocumentFiles final : public QObject
{
    Q_OBJECT

public:
    // file: the open project file of the window, or none.
    DocumentFiles(Document &document, std::function<ProjectFile *()> file);

    // Where the file panels start: the folder of the last new project, else
    // the master data file's, else the Documents folder.
    static QString lastSaveFolder();

    // Asks for the new file and creates a project of the kind, behind the
    // please-wait panel; a start-page window then shows it, another window
    // keeps its project and the new one opens in a window of its own.
    void newProject(ProjectKind kind);
    // The please-wait panel's turn: creates the file asked for.
    void createNewProjectFile();
    void chooseProjectToOpen();
    // Opens the path chosen in the open panel, and lists it as recently opened.
    void openChosenPath(const QString &path);
    // Opens a project file: in this window while it shows the start page,
    // else in a window of its own.
    void openProject(const QString &path);
    void saveDocumentAs();
    // Copies the project to path and opens the copy in a window of its own;
    // an episode's window copies its parent's file. Refused with an alert
    // when path is the project itself or a file open in any window; a copy
    // that fails is reported. True when copied.
    bool saveCopyTo(const QString &path);

private:
    // The files of the window that has the project file open: an episode's
    // parent's, else this window's own; none once the parent is gone.
    const DocumentFiles *projectFiles() const;
    void createNewProjectAt(const QString &path);
    void newProjectFinished(bool ok, const QString &path, const QString &message);
    void tell(const QString &titleKey, const QString &message) const;

    Document &m_document;
    std::function<ProjectFile *()> m_file;
    ProjectKind m_settingUpKind;
    QString m_newFilePath;
};
