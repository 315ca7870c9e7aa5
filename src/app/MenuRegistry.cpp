#include "MenuRegistry.h"

#include "platform/StringTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

using Kind = MenuRegistry::Kind;

constexpr MenuRegistry::ItemInfo kItems[] = {
#define QM_MENU_ITEM(name, parent, kind, tag, key, value) \
    {#name, #parent, Kind::kind, tag, key, value, true},
#define QM_MENU_EXTRA(name, parent, kind) {#name, #parent, Kind::kind, 0, "", "", false},
#include "app/menuItems.def"
};

bool isHead(Kind kind)
{
    return kind == Kind::Menu || kind == Kind::Group || kind == Kind::Replaced;
}

bool isValidated(Kind kind)
{
    return kind == Kind::Command || kind == Kind::Check || kind == Kind::List;
}

// Standard key equivalents of the items that have one.
QKeySequence shortcutFor(const QString &name)
{
    static const QHash<QString, QKeySequence> shortcuts = {
        {QStringLiteral("mnuQuit"), QKeySequence::Quit},
        {QStringLiteral("mnuFOpen"), QKeySequence::Open},
        {QStringLiteral("mnuFClose"), QKeySequence::Close},
        {QStringLiteral("mnuFSaveAs"), QKeySequence::SaveAs},
        {QStringLiteral("mnuEUndo"), QKeySequence::Undo},
        {QStringLiteral("mnuERedo"), QKeySequence::Redo},
        {QStringLiteral("mnuEProjectFindReplace"), QKeySequence::Replace},
    };
    return shortcuts.value(name);
}

} // namespace

std::span<const MenuRegistry::ItemInfo> MenuRegistry::items()
{
    return kItems;
}

const MenuRegistry::ItemInfo *MenuRegistry::info(const QString &name)
{
    for (const ItemInfo &item : kItems) {
        if (name == QLatin1String(item.name))
            return &item;
    }
    return nullptr;
}

QStringList MenuRegistry::outletNames()
{
    QStringList names;
    for (const ItemInfo &item : kItems) {
        if (item.isOutlet)
            names << QString::fromLatin1(item.name);
    }
    return names;
}

MenuRegistry::MenuRegistry(QObject *parent) : QObject(parent)
{
    for (const ItemInfo &item : kItems) {
        const QString name = QString::fromLatin1(item.name);
        const QString parentName = QString::fromLatin1(item.parent);
        QMenu *parentMenu = m_submenus.value(parentName);
        auto *action = new QAction(localizedString(name), parentMenu ? static_cast<QObject *>(parentMenu)
                                                                     : this);
        action->setObjectName(name);
        if (item.kind == Kind::Separator)
            action->setSeparator(true);
        if (item.kind == Kind::Check)
            action->setCheckable(true);
        if (item.kind == Kind::List)
            action->setData(item.tag);
        if (isValidated(item.kind))
            action->setEnabled(false);
        if (const QKeySequence keys = shortcutFor(name); !keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        if (isHead(item.kind)) {
            auto *menu = new QMenu(localizedString(name));
            menu->setObjectName(name);
            action->setMenu(menu);
            m_submenus.insert(name, menu);
            watch(menu);
        }
        if (parentMenu)
            parentMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, name] { perform(name); });
        m_entries.insert(name, {action, &item});
    }
}

MenuRegistry::~MenuRegistry()
{
    // Menus have no parent widget; they go with the registry, their items with them.
    for (const QPointer<QMenu> &menu : std::as_const(m_submenus))
        delete menu.data();
}

QAction *MenuRegistry::action(const QString &name) const
{
    return m_entries.value(name).action.data();
}

QMenu *MenuRegistry::submenu(const QString &name) const
{
    return m_submenus.value(name).data();
}

void MenuRegistry::replaceSubmenu(const QString &name, QMenu *menu)
{
    const Entry entry = m_entries.value(name);
    if (!entry.action || !entry.info || entry.info->kind != Kind::Replaced) {
        delete menu;
        return;
    }
    // The old submenu may be the one whose item is being chosen right now.
    if (QMenu *old = m_submenus.value(name)) {
        old->hide();
        old->deleteLater();
        // Named items of the old submenu read as released at once.
        for (QAction *item : old->actions()) {
            auto named = m_entries.find(item->objectName());
            if (named != m_entries.end() && named->action == item)
                named->action = nullptr;
        }
    }
    menu->setTitle(entry.action->text());
    menu->setObjectName(name);
    entry.action->setMenu(menu);
    m_submenus.insert(name, menu);
    watch(menu);
}

void MenuRegistry::installMenuBar(QMenuBar *bar) const
{
    for (const ItemInfo &item : kItems) {
        if (item.kind == Kind::Menu)
            bar->addAction(action(QString::fromLatin1(item.name)));
    }
}

void MenuRegistry::setCommand(const QString &name, Command command)
{
    m_commands.insert(name, std::move(command));
    if (QAction *item = action(name))
        item->setEnabled(validateItem(name));
}

void MenuRegistry::setResponder(MenuResponder *responder)
{
    m_responder = responder;
    validateAll();
}

void MenuRegistry::validateMenu(QMenu *menu)
{
    if (!menu)
        return;
    for (QAction *item : menu->actions()) {
        const auto entry = m_entries.constFind(item->objectName());
        if (entry == m_entries.constEnd() || entry->action != item || !isValidated(entry->info->kind))
            continue;
        item->setEnabled(validateItem(item->objectName()));
    }
}

void MenuRegistry::validateAll()
{
    for (const QPointer<QMenu> &menu : std::as_const(m_submenus))
        validateMenu(menu);
}

bool MenuRegistry::validateItem(const QString &name)
{
    if (m_responder && m_responder->answersMenuItem(name))
        return m_responder->validateMenuItem(name);
    return m_commands.contains(name);
}

void MenuRegistry::perform(const QString &name)
{
    QAction *item = action(name);
    if (!item || !validateItem(name))
        return;
    if (m_responder && m_responder->answersMenuItem(name)) {
        m_responder->performMenuItem(name, item);
        return;
    }
    if (const auto command = m_commands.constFind(name); command != m_commands.constEnd())
        (*command)(item);
}

void MenuRegistry::watch(QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { validateMenu(menu); });
}
