/*
 * Builds one shared QAction per row of a constant item table and decides, for each, whether it is
 * enabled and what it runs. Answers are looked up along a chain of tables: those of the current
 * responder first, then the registry's own m_commands. The first table with a row for the item
 * decides alone. Validation runs when a submenu opens, when the focus, clipboard or responder
 * changes, and when a command is set; perform() checks once more before running. Submenus can be
 * swapped at run time, so an item's action may be null and is tested before use.
 */
#include "MenuRegistry.h"

#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

using Kind = MenuRegistry::Kind;

// The rows come from menuItems.def through the two macros. A top menu has no parent, tag or
// setting, so QM_MENU fills those in with empty values.
constexpr MenuRegistry::ItemInfo kItems[] = {
#define QM_MENU(name, outlet) {MenuItem::name, std::nullopt, Kind::Menu, 0, "", "", outlet},
#define QM_MENU_ITEM(name, parent, kind, tag, settingKey, checkedValue, outlet) \
    {MenuItem::name, MenuItem::parent, Kind::kind, tag, settingKey, checkedValue, outlet},
#include "platform/menuItems.def"
};

// Heads are the kinds that get a submenu of their own and may therefore be named as a parent.
constexpr bool isHead(Kind kind)
{
    return kind == Kind::Menu || kind == Kind::Group || kind == Kind::Replaced;
}

// These kinds are enabled only while something answers them. The others, such as separators and
// submenu heads, are left out of validation and keep their enabled state.
constexpr bool isValidated(Kind kind)
{
    return kind == Kind::Command || kind == Kind::Check || kind == Kind::List;
}

// The table is indexed by item, and every parent heads a submenu listed before
// its items.
constexpr bool itemsAreInMenuOrder()
{
    if (std::size(kItems) != std::size_t(MenuItems::kCount))
        return false;
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
        const MenuRegistry::ItemInfo &item = kItems[i];
        // Fails when a row is out of place, when a top menu has a parent, or when any other kind
        // lacks one.
        if (item.item != MenuItem(i) || item.parent.has_value() == (item.kind == Kind::Menu))
            return false;
        if (!item.parent)
            continue;
        const std::size_t parent = std::size_t(*item.parent);
        // A parent must have a smaller index than its item. The constructor needs this to find the
        // parent's submenu already made, and replaceSubmenu() needs it for its single pass.
        if (parent >= i || !isHead(kItems[parent].kind))
            return false;
    }
    return true;
}
// A wrong row in the item list stops the build instead of shifting the index lookups at run time.
static_assert(itemsAreInMenuOrder());

// Standard key equivalents of the items that have one.
constexpr struct {
    MenuItem item;
    QKeySequence::StandardKey keys;
} kShortcuts[] = {
    {MenuItem::mnuQuit, QKeySequence::Quit},
    {MenuItem::mnuFOpen, QKeySequence::Open},
    {MenuItem::mnuFClose, QKeySequence::Close},
    {MenuItem::mnuFSaveAs, QKeySequence::SaveAs},
    {MenuItem::mnuEUndo, QKeySequence::Undo},
    {MenuItem::mnuERedo, QKeySequence::Redo},
    {MenuItem::mnuECut, QKeySequence::Cut},
    {MenuItem::mnuECopy, QKeySequence::Copy},
    {MenuItem::mnuEPaste, QKeySequence::Paste},
    {MenuItem::mnuESelectAll, QKeySequence::SelectAll},
    {MenuItem::mnuEProjectFindReplace, QKeySequence::Replace},
};

// The result can be empty even for a listed item, because a platform may have no binding for a
// standard key.
QKeySequence shortcutFor(MenuItem item)
{
    for (const auto &shortcut : kShortcuts) {
        if (shortcut.item == item)
            return QKeySequence(shortcut.keys);
    }
    return {};
}

QString nameOf(MenuItem item)
{
    return QString::fromLatin1(MenuItems::outletName(item));
}

// The text field that has the keyboard focus: what Cut, Copy, Paste and Select
// All act on. A field of an editable combo box is a line edit of its own.
struct FocusedText {
    // At most one of the three is set; all are null when the focus is not in a text field.
    QLineEdit *line = nullptr;
    QTextEdit *rich = nullptr;
    QPlainTextEdit *plain = nullptr;

    static FocusedText now()
    {
        FocusedText text;
        QWidget *focus = QApplication::focusWidget();
        // A combo box holding the focus itself is replaced by its line edit. For one that is not
        // editable this is null, and the casts below then give null too.
        if (auto *combo = qobject_cast<QComboBox *>(focus))
            focus = combo->lineEdit();
        text.line = qobject_cast<QLineEdit *>(focus);
        text.rich = qobject_cast<QTextEdit *>(focus);
        text.plain = qobject_cast<QPlainTextEdit *>(focus);
        return text;
    }

    bool any() const { return line || rich || plain; }
    // No field at all reads as read-only, so callers need no separate test before refusing a
    // change.
    bool readOnly() const
    {
        return line ? line->isReadOnly() : rich ? rich->isReadOnly() : plain ? plain->isReadOnly() : true;
    }
    bool hasSelection() const
    {
        // Selected text in a password field does not count as a selection, which keeps Cut and
        // Copy disabled there.
        if (line)
            return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        if (rich)
            return rich->textCursor().hasSelection();
        return plain && plain->textCursor().hasSelection();
    }
    bool isEmpty() const
    {
        if (line)
            return line->text().isEmpty();
        if (rich)
            return rich->document()->isEmpty();
        return !plain || plain->document()->isEmpty();
    }
    bool canPaste() const
    {
        if (!any() || readOnly())
            return false;
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        // HTML without plain text is accepted only by a rich text field that takes rich text; for
        // the other fields the clipboard must hold text.
        return data && (data->hasText() || (rich && rich->acceptRichText() && data->hasHtml()));
    }
};

} // namespace

std::span<const MenuRegistry::ItemInfo> MenuRegistry::items()
{
    return kItems;
}

const MenuRegistry::ItemInfo &MenuRegistry::info(MenuItem item)
{
    // Plain indexing is enough because the compile-time check ties each row's position to its
    // item.
    return kItems[std::size_t(item)];
}

QStringList MenuRegistry::outletNames()
{
    QStringList names;
    for (const ItemInfo &item : kItems) {
        if (item.isOutlet)
            names << nameOf(item.item);
    }
    return names;
}

// Submenus need a widget as parent and the registry is not one, so a hidden widget owns them. The
// loop makes heads before their items, so submenu() finds the parent menu ready.
MenuRegistry::MenuRegistry(QObject *parent)
    : QObject(parent), m_menuOwner(std::make_unique<QWidget>()), m_entries(std::size(kItems))
{
    for (const ItemInfo &item : kItems) {
        QMenu *parentMenu = item.parent ? submenu(*item.parent) : nullptr;
        // A separator shows no text; an "&" in a title stands for itself.
        const QString title = item.kind == Kind::Separator
            ? QString()
            : localizedLabel(QString::fromLatin1(MenuItems::titleKey(item.item)));
        // An item belongs to the menu it sits in and is deleted with it. That is why
        // replaceSubmenu() has to clear the entries of the old menu's items.
        auto *action = new QAction(title, parentMenu ? static_cast<QObject *>(parentMenu) : this);
        action->setObjectName(nameOf(item.item));
        if (item.kind == Kind::Separator)
            action->setSeparator(true);
        if (item.kind == Kind::Check)
            action->setCheckable(true);
        if (item.kind == Kind::List)
            action->setData(item.tag);
        // Starts disabled and stays so until a validation finds an answer. A disabled action does
        // not fire its shortcut either.
        if (isValidated(item.kind))
            action->setEnabled(false);
        if (const QKeySequence keys = shortcutFor(item.item); !keys.isEmpty()) {
            action->setShortcut(keys);
            // The shortcut works in whichever window of the application is active, not only in one
            // that shows this action.
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        Entry &entry = m_entries[std::size_t(item.item)];
        entry.action = action;
        if (isHead(item.kind)) {
            auto *menu = new QMenu(title, m_menuOwner.get());
            menu->setObjectName(nameOf(item.item));
            action->setMenu(menu);
            entry.submenu = menu;
            watch(item.item, menu);
        }
        if (parentMenu)
            parentMenu->addAction(action);
        // Captures the item's ID, not its handler, so the answer is looked up afresh at each
        // trigger.
        connect(action, &QAction::triggered, this, [this, id = item.item] { perform(id); });
    }
    answerTextFields();
    // What the key window answers can change with the section that has the focus.
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, [this] { validateAll(); });
}

MenuRegistry::~MenuRegistry() = default;

// Puts the four editing commands into m_commands, the last table of the chain, so a responder with
// its own row for Copy, for instance, takes precedence over the focused field.
void MenuRegistry::answerTextFields()
{
    // Each item does the field's own command on the focused field, whatever its kind.
    const auto onFocused = [](auto command) {
        return [command](QAction *) {
            // The focus is read when the command runs, not when it was validated. If no text field
            // has it by then, nothing happens.
            const FocusedText text = FocusedText::now();
            if (text.line)
                command(text.line);
            else if (text.rich)
                command(text.rich);
            else if (text.plain)
                command(text.plain);
        };
    };
    m_commands.add(
        MenuItem::mnuECut,
        [] { const FocusedText text = FocusedText::now(); return !text.readOnly() && text.hasSelection(); },
        onFocused([](auto *field) { field->cut(); }));
    // Copy needs just a selection, so it also works in a read-only field, where Cut is refused.
    m_commands.add(MenuItem::mnuECopy, [] { return FocusedText::now().hasSelection(); },
                   onFocused([](auto *field) { field->copy(); }));
    m_commands.add(MenuItem::mnuEPaste, [] { return FocusedText::now().canPaste(); },
                   onFocused([](auto *field) { field->paste(); }));
    m_commands.add(
        MenuItem::mnuESelectAll,
        [] { const FocusedText text = FocusedText::now(); return text.any() && !text.isEmpty(); },
        onFocused([](auto *field) { field->selectAll(); }));
    // What can be pasted changes with the clipboard.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { validateAll(); });
}

QAction *MenuRegistry::action(MenuItem item) const
{
    return m_entries[std::size_t(item)].action.data();
}

QMenu *MenuRegistry::submenu(MenuItem item) const
{
    return m_entries[std::size_t(item)].submenu.data();
}

// Takes over the given menu and puts it under the item's existing action, which stays in its
// parent menu. When the request is refused, because the menu is null, the item's action is gone or
// its kind is not Replaced, the given menu is deleted on return.
void MenuRegistry::replaceSubmenu(MenuItem item, std::unique_ptr<QMenu> owned)
{
    Entry &entry = m_entries[std::size_t(item)];
    if (!owned || !entry.action || info(item).kind != Kind::Replaced)
        return;
    QMenu *menu = owned.release();
    // The window flags are passed along because setParent() without them would clear the popup
    // window type, and the menu would become an ordinary child widget.
    menu->setParent(m_menuOwner.get(), menu->windowFlags());
    // The old submenu may be the one whose item is being chosen right now.
    if (QMenu *old = entry.submenu) {
        old->hide();
        old->deleteLater();
        // Its items (and theirs) read as released at once. Parents come first
        // in menu order, so one pass finds them all.
        std::vector<bool> released(std::size(kItems));
        // The flag spreads downwards. If the replaced item holds group B and B holds command C, B
        // is flagged through its parent and C then through B. The replaced item's own entry is not
        // cleared, since its action is still in use.
        released[std::size_t(item)] = true;
        for (const ItemInfo &inner : kItems) {
            if (!inner.parent || !released[std::size_t(*inner.parent)])
                continue;
            released[std::size_t(inner.item)] = true;
            m_entries[std::size_t(inner.item)] = Entry();
        }
    }
    // The title and object name the menu came with are overwritten, so it looks and is found like
    // the one it replaces.
    menu->setTitle(entry.action->text());
    menu->setObjectName(nameOf(item));
    entry.action->setMenu(menu);
    entry.submenu = menu;
    // The new menu has its own aboutToShow signal, which must be connected again for its items to
    // be validated.
    watch(item, menu);
}

// Adds just the top menus; their submenus come with the actions. The actions are shared, not
// handed over, so more than one bar can show them.
void MenuRegistry::installMenuBar(QMenuBar *bar) const
{
    for (const ItemInfo &item : kItems) {
        if (item.kind == Kind::Menu)
            bar->addAction(action(item.item));
    }
}

void MenuRegistry::setCommand(MenuItem item, Command command)
{
    // The empty validation means the item is enabled whenever this row is the one that answers.
    m_commands.add(item, {}, std::move(command));
    // Refreshed at once, since the next focus or menu event may be some time away. An earlier
    // table in the chain may still decide the result.
    if (QAction *shared = action(item))
        shared->setEnabled(validateItem(item));
}

void MenuRegistry::setResponder(MenuResponder *responder)
{
    m_responder = responder;
    validateAll();
}

// Built anew for each use, as the responder's tables may differ from one moment to the next.
// Without a responder the registry's own table is the whole chain.
MenuRegistry::Chain MenuRegistry::answerChain() const
{
    Chain chain = m_responder ? m_responder->menuAnswerChain() : Chain();
    chain.push_back(&m_commands);
    return chain;
}

// No row means disabled, a row without a validation means enabled, and otherwise the row's
// validation decides. A first row that refuses is final; later tables are not tried.
bool MenuRegistry::validate(MenuItem item, const Chain &chain) const
{
    const MenuAnswers::Row *row = MenuAnswers::firstRow(chain, item);
    return row && (!row->validate || row->validate());
}

void MenuRegistry::validateSubmenu(MenuItem head)
{
    const Chain chain = answerChain();
    for (const ItemInfo &item : kItems) {
        QAction *shared = action(item.item);
        // Covers the direct items of this submenu alone; a nested submenu is validated when it
        // opens itself.
        if (item.parent == head && shared && isValidated(item.kind))
            shared->setEnabled(validate(item.item, chain));
    }
}

void MenuRegistry::validateAll()
{
    const Chain chain = answerChain();
    // Finds the answering table of all items in one walk instead of searching the chain per item.
    // An entry is an index into chain, so 1 names the second table; a negative one means that no
    // table answers.
    MenuAnswers::answeringTables(chain, std::size(kItems), m_answeringTables);
    for (const ItemInfo &item : kItems) {
        QAction *shared = action(item.item);
        if (!shared || !isValidated(item.kind))
            continue;
        // A validation may change a table (a section rebuilding its rows):
        // a row not found where the walk saw it is looked up along the chain.
        const int table = m_answeringTables[std::size_t(item.item)];
        const MenuAnswers::Row *row = table >= 0 ? chain[std::size_t(table)]->find(item.item)
                                                 : nullptr;
        if (table >= 0 && !row)
            row = MenuAnswers::firstRow(chain, item.item);
        // Same rule as validate(), applied to the row found above.
        shared->setEnabled(row && (!row->validate || row->validate()));
    }
}

bool MenuRegistry::validateItem(MenuItem item) const
{
    return validate(item, answerChain());
}

// Runs the item's command after a fresh validation, because the state may have changed since the
// action was last enabled.
void MenuRegistry::perform(MenuItem item)
{
    QAction *shared = action(item);
    if (!shared)
        return;
    for (const MenuAnswers *answers : answerChain()) {
        const MenuAnswers::Row *row = answers->find(item);
        if (!row)
            continue;
        // A refusal ends the search, as in validate(): the command must not fall through to a
        // table further down the chain.
        if (row->validate && !row->validate())
            return;
        // The command may replace or drop the table that holds it.
        const MenuAnswers::Perform command = row->perform;
        if (command)
            command(shared);
        // The first row settles the matter even when its command is empty, in which case the
        // trigger does nothing.
        return;
    }
}

// Called for each submenu, both those made at the start and later replacements. It captures the
// head item, not the menu, because validateSubmenu() works from the item table.
void MenuRegistry::watch(MenuItem head, QMenu *menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, head] { validateSubmenu(head); });
}
