#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

class QAction;
class QMenu;
class QMenuBar;

// Answers the menu items of the key window (a project window): which it
// handles, whether each is enabled now, and what choosing one does.
class MenuResponder
{
public:
    virtual ~MenuResponder() = default;
    virtual bool answersMenuItem(const QString &name) const = 0;
    virtual bool validateMenuItem(const QString &name) = 0;
    virtual void performMenuItem(const QString &name, QAction *item) = 0;
};

// The application's menu bar: one shared QAction per named item, owned here and
// added to every window's menu bar, so that a change of title, check mark,
// visibility or submenu shows in all of them.
//
// An item is enabled when someone answers it: the key window's responder first,
// else a command of the application (always enabled). Items nobody answers are
// disabled; validation runs before each menu shows and on validateAll().
// Submenus that code builds at run time are swapped with replaceSubmenu(); the
// items of the old submenu are released, and action() then answers nullptr for
// the named ones among them.
class MenuRegistry final : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Menu, Group, Replaced, Command, Check, List, Separator };

    struct ItemInfo {
        const char *name;
        const char *parent;             // "" for a top-level menu
        Kind kind;
        int tag;                        // the list type of a List item
        const char *settingKey;         // master setting behind a Check item, or ""
        const char *checkedValue;       // the setting's value that checks it
        bool isOutlet;                  // false for items of ours that no outlet names
    };

    // Every item in menu order.
    static std::span<const ItemInfo> items();
    static const ItemInfo *info(const QString &name);
    // The names of the outlets, in menu order.
    static QStringList outletNames();

    explicit MenuRegistry(QObject *parent = nullptr);
    ~MenuRegistry() override;

    // The item of that name, or nullptr once it has been released (or for an
    // unknown name).
    QAction *action(const QString &name) const;
    // The submenu of a Menu, Group or Replaced item.
    QMenu *submenu(const QString &name) const;
    // Makes menu the submenu of the Replaced item name (taking ownership); the
    // old submenu and its items are released.
    void replaceSubmenu(const QString &name, QMenu *menu);

    // Adds the top-level menus to a window's menu bar.
    void installMenuBar(QMenuBar *bar) const;

    // Commands of the application; an item with one is always enabled.
    using Command = std::function<void(QAction *item)>;
    void setCommand(const QString &name, Command command);
    bool hasCommand(const QString &name) const { return m_commands.contains(name); }

    // The key window's responder; nullptr when no window answers.
    void setResponder(MenuResponder *responder);

    // Enables the items of menu, and of every menu when validateAll().
    void validateMenu(QMenu *menu);
    void validateAll();
    // Whether the named item would be enabled now.
    bool validateItem(const QString &name);

    // Triggers the named item's command as choosing it would.
    void perform(const QString &name);

private:
    void watch(QMenu *menu);

    struct Entry {
        QPointer<QAction> action;
        const ItemInfo *info = nullptr;
    };
    QHash<QString, Entry> m_entries;
    QHash<QString, QPointer<QMenu>> m_submenus;
    QHash<QString, Command> m_commands;
    MenuResponder *m_responder = nullptr;
};
