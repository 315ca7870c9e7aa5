#pragma once

#include "document/DividerRules.h"
#include "document/menus/MenuRules.h"
#include "platform/MenuAnswers.h"
#include "viewmodels/common/EditStep.h"

#include <QObject>

#include <functional>
#include <memory>

class ProjectSession;
class QAction;
class QMenu;
class Story;
class ViewController;

// The sections of a project window on its main split views: where the
// dividers stand for the story's shown sections and shares, what a dragged
// divider may do, and the commands that show, hide or fill the window with a
// section (the View menu's items and the toolbar's pop-up menus).
class SectionLayout final : public QObject
{
    Q_OBJECT

public:
    struct Hooks {
        std::function<Story *()> story;              // the story on show, or none
        std::function<void()> saveStory;             // saves it, reporting a failure
        std::function<ProjectSession *()> session;   // none without a laid-out project
        std::function<bool()> resignFocus;           // ends the edit in progress
        std::function<void()> relayout;              // lays the sections out again
        // A message with one OK button, by the string-table keys of its texts.
        std::function<void(const QString &titleKey, const QString &messageKey)> message;
        std::function<MenuRules::State()> menuState;
        // Pops a menu up under the toolbar button of item.
        std::function<void(std::unique_ptr<QMenu> menu, QAction *item)> popUp;
    };
    SectionLayout(ViewController &content, Hooks hooks);

    // Places the dividers for the story's sections, outer split views first.
    void placeDividers();
    // The window was resized: the dividers are placed again unless they are
    // being placed or held.
    void contentResized();
    // While held, a resize of the content places no divider.
    void setHeld(bool held) { m_held = held; }
    // The user moved a divider: the limits, the remembered shares, the placement.
    void dividerMoved(DividerRules::Split split, double position);

    // Shows or hides a section (1 to 4), or lets one fill the window (1 to 4)
    // or restores the normal view (5); each one undo step, after which the
    // window is laid out again. Showing or hiding while a section fills the
    // window is refused with a message.
    void showHideSection(int code);
    void fullViewSection(int code);
    // Shows a hidden section for an undo or a search: no step, no alert.
    void revealSection(int code);
    // The toolbar's pop-up menus of the sections, built anew at each request.
    std::unique_ptr<QMenu> showHidePopUp();
    std::unique_ptr<QMenu> fullViewPopUp();

    // The View menu's show, hide and full-view items, and the toolbar's
    // show/hide, full-view and holding-area items.
    const MenuAnswers &answers() const { return m_answers; }

private:
    DividerRules::Sections dividerSections() const;
    // Lays the window out again after a section command that took.
    void relayoutAfter(EditOutcome outcome);

    ViewController &m_content;
    Hooks m_hooks;
    MenuAnswers m_answers;
    bool m_placing = false;
    bool m_held = false;
};
