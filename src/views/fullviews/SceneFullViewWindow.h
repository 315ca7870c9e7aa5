#pragma once

#include <QMainWindow>
#include <QPointer>

class ProjectSession;
class SceneFullView;
class Story;

// The detached window of the full scene view, with the shared menu bar, at
// the size the scenes' window opens with. Closing it stores the edit in
// progress and the script's pending typing first.
class SceneFullViewWindow final : public QMainWindow
{
    Q_OBJECT

public:
    SceneFullViewWindow(ProjectSession &session, Story &shownStory);
    ~SceneFullViewWindow() override;

    SceneFullView *sceneView() const { return m_view; }
    // Shows the board placement's scene.
    void showEntity(const QString &boardEntityUUID);

    // The window became the active one: the project window's menus answer.
    Q_SIGNAL void becameKey();
    // The window has closed and may go.
    Q_SIGNAL void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPointer<SceneFullView> m_view;
    bool m_finished = false;
};
