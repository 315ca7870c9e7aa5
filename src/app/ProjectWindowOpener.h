#pragma once

#include <QString>

// The kind of a new project: the story file type (1 single story, 2 TV series,
// 3 series, 4 novel by chapter) and the project type (1 movie, 2 one-hour TV,
// 3 novel, 4 half-hour TV). 0 and 0 name no kind.
struct ProjectKind {
    int fileType = 0;
    int projectType = 0;
    bool operator==(const ProjectKind &) const = default;
};

// The project window's operations that the start page and the File menu call.
// The project window implements them; while none is installed, the start page's
// buttons and the File menu's project items open nothing.
class ProjectWindowOpener
{
public:
    virtual ~ProjectWindowOpener() = default;
    // Asks for the new file's name and place and creates the project.
    virtual void newProject(ProjectKind kind) = 0;
    // Shows the panel for opening a project file.
    virtual void chooseProjectToOpen() = 0;
    // Opens the project file at path: in the empty start-page window when there
    // is one, else in the window that shows it, else in a new window.
    virtual void openProject(const QString &path) = 0;
    // Opens the project file at path in a window of its own, leaving an empty
    // start-page window as it is.
    virtual void openProjectInWindowOfItsOwn(const QString &path) { openProject(path); }
    // Whether a project window is open (the start page is then not shown at launch).
    virtual bool hasOpenProject() const = 0;
    // Whether a project window shows the file at path (a download may not replace it).
    virtual bool showsFile(const QString &path) const 
    {
        (void)path;
        return false;
    }
    // Shows the start page in a project window; false leaves it to the shell's
    // own start-page window.
    virtual bool showStartPage() { return false; }
    // Closes every project window and quits the application, asking the user
    // at most once; the user may refuse. False leaves quitting to the shell.
    virtual bool quitApplication() { return false; }
};
