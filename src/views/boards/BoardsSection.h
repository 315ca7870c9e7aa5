#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CurrentBoards;
class ProjectSession;
class ScriptCommands;
class SectionHost;
class WindowEffects;

// The boards section of a project window: the boards loaded for the beat
// sheet or story on show with the one shown, and the commands that read or
// change a whole board (the script exports and the import). It lives while
// its window shows the project, through rebuilds of the window's views, so
// that an import being read goes on.
class BoardsSection final : public QObject
{
    Q_OBJECT

public:
    explicit BoardsSection(SectionHost &host);
    ~BoardsSection() override;

    // Follows the project: an imported script reloads the boards (once for
    // the reloads asked for during one change), and so does an undo that
    // asks for it.
    void observe(ProjectSession &session, WindowEffects &effects);

    // Loads the boards again from the file, for the host's beat sheet.
    void reload();
    // Reloads once the current change has returned; requests made before
    // then are answered by one reload.
    void requestReload();
    // Lets the loaded boards go, while the window's views are rebuilt.
    void removeControls();

    // The boards loaded and the one shown; nullptr before the first load.
    CurrentBoards *boards() const { return m_boards.get(); }
    ScriptCommands &scriptCommands() const { return *m_scriptCommands; }
    QString currentBoardUUID() const;
    QStringList loadedBoardUUIDs() const;

private:
    SectionHost &m_host;
    std::unique_ptr<CurrentBoards> m_boards;
    std::unique_ptr<ScriptCommands> m_scriptCommands;
    bool m_reloadQueued = false;
};
