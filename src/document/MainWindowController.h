#pragma once

#include "controls/AlertViewController.h"
#include "document/ToolbarRules.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class Document;
class Story;
class QAction;
class QToolBar;
class ViewController;

// The window of one Document: the shared menu bar, the toolbar the document
// builds for the story on show, the content view controller, the title, and
// the confirmation before a project window closes.
class MainWindowController final : public QMainWindow, public AlertViewControllerDelegate
{
    Q_OBJECT

public:
    explicit MainWindowController(Document &document);
    ~MainWindowController() override;

    Document &document() const { return *m_document; }
    ViewController *documentViewController() const { return m_viewController; }
    QToolBar *tbMainToolbar() const { return m_toolbar; }

    // The title: the project file's name with its extension, or "Quillmark!".
    void synchronizeWindowTitle();
    // Restores the frame the story remembers: maximised, or its size (stored
    // back when the rules changed it), then shows the window.
    void restoreFrame(Story &story);

    // Replaces every toolbar item with those of the list. An item that stands
    // for a menu item gives that item's shared action: it is enabled with it
    // and triggers it, keeping its own label and picture. A Command item is
    // answered by its row in the document's menu answer chain, as a menu item
    // is: the first table with a row for it validates it and carries it out
    // (its perform gets the toolbar's action); an item nobody answers is
    // disabled.
    void setToolbarItems(const ToolbarRules::Toolbar &toolbar);
    QStringList toolbarIdentifiers() const;
    // The rule that may disable an item beside its answer or its menu item's
    // state; applied now and whenever an item's menu item changes.
    void setToolbarValidation(std::function<bool(ToolbarItem item)> allowed);
    void validateToolbarItems();
    // While held, a shared action's change leaves the toolbar items as they
    // are: a pass that changes many validates them once when it is done.
    void holdToolbarValidation(bool held) { m_toolbarValidationHeld = held; }
    // What a toolbar item does with the object strings dropped on it, once
    // the drag is over. Only drags that one of our views started are taken,
    // and only strings whose kind the trash knows.
    using ToolbarDrop = std::function<void(const QString &dropped)>;
    void setToolbarDrop(ToolbarItem item, ToolbarDrop drop);
    // Whether an item takes drops now; without a rule, while it is enabled. An
    // item may take drops while its click is disabled.
    void setToolbarDropValidation(std::function<bool(ToolbarItem item)> allowed);
    // The label the toolbar shows for an item; empty when there is no such item.
    QString toolbarLabel(const QString &identifier) const;

    // The close confirmation on show, if any.
    AlertViewController *closeAlert() const { return m_closeAlert; }
    bool windowShouldClose() const { return m_windowShouldClose; }
    // Closes this window's project: the start page when it is the last
    // document, else the window.
    void closeCurrentProject();
    // Closes the window without asking again (the close was confirmed or is
    // the parent's).
    void closeAfterConfirmation();
    // Closes the window and its project without asking, the last window too:
    // the application is quitting.
    void closeForQuit();

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The strings dropped on a toolbar item, once the drag is over.
    void customEvent(QEvent *event) override;

private:
    void followSharedAction(QAction *item, QAction *shared);
    // Carries a Command item out through its answer, when it is enabled now.
    void performToolbarItem(ToolbarItem item, QAction *action);
    // keepLastWindow: the application's only document shows the start page
    // instead of closing.
    void closeProject(bool keepLastWindow);

    // The window is deleted later than its document: it calls in only while
    // the document lives.
    QPointer<Document> m_document;
    ViewController *m_viewController = nullptr;
    QToolBar *m_toolbar = nullptr;
    QPointer<AlertViewController> m_closeAlert;
    std::vector<std::pair<QPointer<QAction>, ToolbarItem>> m_toolbarItems;   // as shown
    std::function<bool(ToolbarItem item)> m_toolbarAllowed;
    std::map<ToolbarItem, ToolbarDrop> m_toolbarDrops;
    std::function<bool(ToolbarItem item)> m_toolbarDropAllowed;
    bool m_windowShouldClose = false;
    bool m_toolbarValidationHeld = false;
};
