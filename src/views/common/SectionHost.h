#pragma once

#include <QString>

#include <functional>

class CurrentBoards;
class MenuAnswers;
class ProjectDialogs;
class ProjectSession;
class QWidget;
class Story;

// What a section of a project window asks of the window that composes it:
// the project on show, the window's panels and alerts, and the menu dispatch.
// Sections never reach for the document itself, so that a section can be
// tested in a bare window and the document does not grow with its views.
class SectionHost
{
public:
    virtual ~SectionHost() = default;

    // Whether the window shows a project (or, in an episode window, a member story).
    virtual bool hasProject() const = 0;
    // The project object; nullptr without a project.
    virtual Story *currentStory() const = 0;
    // The story on show: the member story in an episode window, else the project's.
    virtual Story *thisStory() const = 0;
    // The open project's session; nullptr without a project.
    virtual ProjectSession *session() const = 0;
    // The beat sheet on show (single stories); empty when there is none.
    virtual QString currentBeatSheetUUID() const = 0;
    // The boards the window has loaded, with their cards; nullptr while it has none.
    virtual CurrentBoards *boards() const { return nullptr; }

    // The window, for modal alerts and panels, and its content, beside which
    // popover messages show.
    virtual QWidget *windowWidget() const = 0;
    virtual QWidget *contentWidget() const = 0;
    // The window's file panels, and the folder they start in for exports.
    virtual ProjectDialogs &dialogs() const = 0;
    virtual QString panelFolder() const = 0;

    // A message alert shown modally over the window (over: over the window
    // of that widget instead, a full-view window of the project).
    virtual void showMessage(const QString &title, const QString &message,
                             QWidget *over = nullptr) const = 0;
    // The same as a popover at the right edge of the window's content, with
    // one button of the caption.
    virtual void showPopoverMessage(const QString &title, const QString &message,
                                    const QString &caption, QWidget *over = nullptr) const = 0;
    // A question with the buttons No (1, the default) and Yes (2), shown
    // modally over the window; answered gets the clicked button's number.
    using Answered = std::function<void(int button)>;
    virtual void askNoOrYes(const QString &title, const QString &message, Answered answered,
                            QWidget *over = nullptr) const = 0;
    // Opens a written file with the application the desktop gives it; false
    // when none opened it.
    virtual bool openWithDefaultApplication(const QString &path) const = 0;

    // The section's menu answers, asked first while the focus is inside root
    // (root nullptr: whenever the window is key). Removed before they go.
    virtual void addMenuSection(QWidget *root, const MenuAnswers *answers) = 0;
    virtual void removeMenuSection(const MenuAnswers *answers) = 0;

    // Shows the advice window of an advice button's identifier, one per
    // identifier, brought to the front when it is open.
    virtual void infoButtonForIdentifier(const QString &identifier) = 0;
};
