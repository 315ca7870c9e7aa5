#pragma once

#include "platform/MenuAnswers.h"
#include "platform/MenuItem.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <span>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// The key window (a project window): the answer tables of its menu items, in
// the order they are asked: the section that holds the keyboard focus, then
// the window's other owners and its document.
class MenuResponder
{
public:
    virtual ~MenuResponder() = default;
    virtual std::vector<const MenuAnswers *> menuAnswerChain() const = 0;
};

// The application's menu bar: one shared QAction per item, owned here and
// added to every window's menu bar, so that a change of title, check mark,
// visibility or submenu shows in all of them.
//
// An item is answered by the first table that has a row for it: the key
// window's chain first, then the application's commands (always enabled).
// An item that nobody answers is disabled. Validation runs before each menu
// shows, when the key window or the keyboard focus changes, and on
// validateAll(). Submenus that code builds at run time are swapped with
// replaceSubmenu(); the items of the old submenu are released, and action()
// then answers nullptr for them.
class MenuRegistry final : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Menu, Group, Replaced, Command, Check, List, Separator };

    struct ItemInfo {
        MenuItem item;
        std::optional<MenuItem> parent; // none for a top-level menu
        Kind kind;
        int tag;                        // the list type of a List item
        const char *settingKey;         // master setting behind a Check item, or ""
        const char *checkedValue;       // the setting's value that checks it
        bool isOutlet;                  // false for items of ours that no outlet names
    };

    // Every item in menu order (the order of MenuItem).
    static std::span<const ItemInfo> items();
    static const ItemInfo &info(MenuItem item);
    // The names of the outlets, in menu order.
    static QStringList outletNames();

    explicit MenuRegistry(QObject *parent = nullptr);
    ~MenuRegistry() override;

    // The item's action; nullptr once it has been released.
    QAction *action(MenuItem item) const;
    // The submenu of a Menu, Group or Replaced item.
    QMenu *submenu(MenuItem item) const;
    // Makes menu the submenu of the Replaced item; the old submenu and its
    // items are released. Any other item refuses the menu, which goes.
    void replaceSubmenu(MenuItem item, std::unique_ptr<QMenu> menu);

    // Adds the top-level menus to a window's menu bar.
    void installMenuBar(QMenuBar *bar) const;

    // Commands of the application, asked after the key window; an item with
    // one is always enabled.
    using Command = MenuAnswers::Perform;
    void setCommand(MenuItem item, Command command);
    bool hasCommand(MenuItem item) const { return m_commands.find(item) != nullptr; }

    // The key window; nullptr when no window answers. The responder must
    // outlive its registration or be replaced first.
    void setResponder(MenuResponder *responder);

    // Enables every item that someone answers and disables the others.
    void validateAll();
    // Whether the item would be enabled now.
    bool validateItem(MenuItem item) const;

    // Carries the item out as choosing it would, when it is enabled now.
    void perform(MenuItem item);

private:
    using Chain = std::vector<const MenuAnswers *>;
    Chain answerChain() const;
    bool validate(MenuItem item, const Chain &chain) const;
    // Cut, Copy, Paste and Select All on the focused text field.
    void answerTextFields();
    // Validates the items of the submenu that head heads.
    void validateSubmenu(MenuItem head);
    void watch(MenuItem head, QMenu *menu);

    struct Entry {
        QPointer<QAction> action;
        QPointer<QMenu> submenu;
    };
    // The parent of every submenu: menus have no window of their own, and go
    // with the registry.
    std::unique_ptr<QWidget> m_menuOwner;
    std::vector<Entry> m_entries;       // indexed by MenuItem
    MenuAnswers m_commands;
    std::vector<int> m_answeringTables;     // validateAll's, kept for its storage
    MenuResponder *m_responder = nullptr;
};
