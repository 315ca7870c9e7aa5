#pragma once

#include "core/WindowKinds.h"
#include "viewmodels/cardlists/DividerForm.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/VisitedObjects.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class FullViewHost;
class ProjectSession;
class SectionHost;
class Story;

// The detached window of one kind's full object view, with the shared menu
// bar. It opens at the frame the story remembers for its kind (kept inside an
// available screen, the stored text left as it is), keeps its frame text in
// memory while it is moved or resized, and on closing ends the edit in
// progress, asks the full view whether it may close, and stores the frame
// text (a view setting: no undo, no change log).
class FullViewWindow final : public QMainWindow
{
    Q_OBJECT

public:
    FullViewWindow(SectionHost &host, ProjectSession &session, Story &shownStory,
                   FullViewKind kind, VisitedObjects visited);
    ~FullViewWindow() override;

    FullViewKind kind() const { return m_kind; }
    FullObjectViewController *objectView() const { return m_objectView; }
    // Shows the object (the remembered or first one for ""); false when the
    // objects could not be read.
    bool configure(const QString &uuid);
    // Shows another object of the kind.
    void refreshForEntityUUID(const QString &uuid);
    // The frame text as it stands now.
    QString frameText() const { return m_frameText; }

    // Closes the window when the full view agrees; false when it refused.
    bool closeWhenAllowed();
    // Closes the window without asking (the project closes): the edit in
    // progress is still stored and the frame remembered.
    void closeNow();

    // The window became the active one: the project window's menus answer.
    Q_SIGNAL void becameKey();
    // The window has closed and may go.
    Q_SIGNAL void closed(FullViewKind kind);
    // The back button names an object of another kind.
    Q_SIGNAL void openRequested(FullViewKind kind, const QString &uuid);
    // A row of the view's list asks for its editor, to be opened over parent
    // (the window's content).
    Q_SIGNAL void editRequested(const EditRequest &request, QWidget *parent);
    Q_SIGNAL void objectAddRequested(const DividerAddRequest &request);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStoredFrame();
    void recordFrame();
    void finish();

    SectionHost &m_host;
    std::unique_ptr<FullViewHost> m_viewHost;
    ProjectSession &m_session;
    Story &m_shownStory;
    FullViewKind m_kind;
    QPointer<FullObjectViewController> m_objectView;
    QString m_frameText;
    bool m_applying = false;
    bool m_closing = false;
    bool m_finished = false;
};
