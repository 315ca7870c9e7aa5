/*
 * Runs a project's main window: its toolbar, the drops on that toolbar, and the steps that close
 * the project. Toolbar items either follow a shared menu action or look up their command in the
 * document's answer chain, and validateToolbarItems decides which are enabled. Drops are caught by
 * an event filter and handed on later through a posted event. Closing goes through closeEvent,
 * which lets the window go only once m_windowShouldClose is set. The document can go before its
 * window, so the methods test m_document first.
 */
#include "MainWindowController.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/DragPayload.h"
#include "controls/DropToolbarItem.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/EpisodeWindows.h"
#include "document/ViewController.h"
#include "document/WindowRules.h"
#include "master/MasterData.h"
#include "platform/LogSink.h"
#include "platform/MenuAnswers.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Whether the application shows tool tips: the master setting says so.
bool showsToolTips()
{
    // With no application object or no master data the answer is no.
    MasterData *master = AppDelegate::shared() ? AppDelegate::shared()->masterData() : nullptr;
    return master
           && master->masterSettingValueForKey(QStringLiteral("QMKShowToolTips")) == QLatin1String("Y");
}

} // namespace

MainWindowController::MainWindowController(Document &document)
    : m_document(&document)
{
    setObjectName(QStringLiteral("Document Window Controller"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    if (AppDelegate *app = AppDelegate::shared())
        app->menus().installMenuBar(menuBar());
    m_toolbar = addToolBar(QStringLiteral("tbMainToolbar"));
    m_toolbar->setObjectName(QStringLiteral("tbMainToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolbar->hide();
    m_viewController = new ViewController(this);
    setCentralWidget(m_viewController);
    // Comes after the view controller is made, since the tool tip is set on one of its views.
    if (showsToolTips())
        m_viewController->bxBlotbox()->setToolTip(localizedString(QStringLiteral("TTBLOTBOX")));
    synchronizeWindowTitle();
}

// The close confirmation is a sheet on this window and goes with it.
MainWindowController::~MainWindowController() = default;

void MainWindowController::synchronizeWindowTitle()
{
    if (!m_document)
        return;
    setWindowTitle(m_document->windowTitle());
}

void MainWindowController::setToolbarItems(const ToolbarRules::Toolbar &toolbar)
{
    using ToolbarItems::Kind;
    // The buttons and the list that describes them are emptied together, so validation does not
    // meet items of the previous toolbar.
    m_toolbar->clear();
    m_toolbarItems.clear();
    MenuRegistry *menus = AppDelegate::shared() ? &AppDelegate::shared()->menus() : nullptr;
    for (const ToolbarRules::Item &item : toolbar.items) {
        const ToolbarItems::Info &row = ToolbarItems::info(item.item);
        if (row.kind == Kind::Space) {
            // The expanding widget takes up the free width and pushes later items along. It is not
            // entered in m_toolbarItems, so validation passes it by.
            auto *space = new QWidget(m_toolbar);
            space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            m_toolbar->addWidget(space)->setObjectName(item.identifier);
            continue;
        }
        // An item without a label of its own uses its identifier as the key of the string table.
        const QString label = localizedString(item.label.isEmpty() ? item.identifier : item.label);
        QAction *action = m_toolbar->addAction(label);
        action->setObjectName(item.identifier);
        if (!item.image.isEmpty())
            action->setProperty("qmImage", item.image);
        m_toolbarItems.emplace_back(action, item.item);
        QAction *shared = menus && item.menuItem ? menus->action(*item.menuItem) : nullptr;
        if (row.kind == Kind::Menu && shared) {
            followSharedAction(action, shared);
        } else if (row.kind == Kind::Command) {
            connect(action, &QAction::triggered, this,
                    [this, action, id = item.item] { performToolbarItem(id, action); });
        } else {
            action->setEnabled(false);  // a drop target until validated, or wired by its owner
        }
    }
    // Runs after all buttons exist, because widgetForAction has nothing to return before that. An
    // item registered for drops but not on this toolbar finds no button and is skipped.
    for (const auto &[item, drop] : m_toolbarDrops) {
        for (const auto &[action, shown] : m_toolbarItems) {
            QWidget *button = shown == item && action ? m_toolbar->widgetForAction(action) : nullptr;
            if (!button)
                continue;
            button->setAcceptDrops(true);
            // The property carries the item's number, which eventFilter reads to find the handler.
            button->setProperty("qmToolbarDrop", int(item));
            button->installEventFilter(this);
        }
    }
    if (!m_toolbarDrops.empty()) {
        m_toolbar->setAcceptDrops(true);
        // The toolbar stays across rebuilds while its buttons are replaced, so its filter is taken
        // off before it is put on again.
        m_toolbar->removeEventFilter(this);
        m_toolbar->installEventFilter(this);
    }
    validateToolbarItems();
}

void MainWindowController::setToolbarDrop(ToolbarItem item, ToolbarDrop drop)
{
    // Only stores the handler. The button gets its filter and property in setToolbarItems, so a
    // first handler for an item has to be set before the toolbar is built.
    m_toolbarDrops[item] = std::move(drop);
}

void MainWindowController::setToolbarDropValidation(std::function<bool(ToolbarItem item)> allowed)
{
    m_toolbarDropAllowed = std::move(allowed);
}

namespace {

// The strings a drop left on a toolbar item, handed to the item's owner once
// the drag is over. The drop comes inside the platform's drag loop, and a
// question asked there would open its modal alert while the drag still holds
// the pointer and has not handled what it posts as it ends; posted below the
// normal priority, the strings come after all of that.
class DroppedOnToolbar final : public QEvent
{
public:
    DroppedOnToolbar(ToolbarItem item, QStringList strings)
        : QEvent(kind()), item(item), strings(std::move(strings))
    {
    }
    static QEvent::Type kind()
    {
        // The static local registers the type once, so the event that is posted and the test in
        // customEvent compare the same number.
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    ToolbarItem item;
    QStringList strings;
};

// The object strings of a drag that one of our views started, of the kinds
// the trash knows; none for a drag of another program.
QStringList droppableStrings(const QDropEvent *event)
{
    QStringList strings;
    if (!DragPayload::isOurs(event->mimeData()))
        return strings;
    for (const DragPayload::DraggedString &dragged : DragPayload::read(event->mimeData()).strings) {
        if (dragged.isObject && DropToolbarItem::validDroppedItem(dragged.text) != 0)
            strings << dragged.text;
    }
    return strings;
}

} // namespace

bool MainWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled button gets no drag events: the toolbar gets them, for the
    // button under the pointer.
    QObject *target = watched;
    if (watched == m_toolbar) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // Drag enter and drag move events both derive from QDropEvent, so this cast holds for
            // all three cases. The position is in the toolbar's coordinates, as are the geometries
            // of its direct children.
            const QPointF at = static_cast<QDropEvent *>(event)->position();
            for (QWidget *button : m_toolbar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (button->isVisible() && button->geometry().contains(at.toPoint())
                    && button->property("qmToolbarDrop").isValid())
                    target = button;
            }
            break;
        }
        default:
            return QMainWindow::eventFilter(watched, event);
        }
    }
    // A widget without the property gives an invalid value and so no handler. A button then gets
    // the normal handling, while the toolbar refuses the drag.
    const QVariant dropItem = target->property("qmToolbarDrop");
    const auto drop = dropItem.isValid() ? m_toolbarDrops.find(ToolbarItem(dropItem.toInt()))
                                         : m_toolbarDrops.end();
    if (drop == m_toolbarDrops.end()) {
        if (watched != m_toolbar)
            return QMainWindow::eventFilter(watched, event);
        event->ignore();                // the toolbar itself takes nothing
        return true;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        const auto *widget = qobject_cast<QWidget *>(target);
        // A validation function, when set, decides alone, and the button's enabled state is not
        // asked. That is how a disabled button can still take a drop; without the function the
        // enabled state counts.
        const bool takesDrops = m_toolbarDropAllowed ? m_toolbarDropAllowed(drop->first)
                                                     : widget && widget->isEnabled();
        if (takesDrops && !droppableStrings(drag).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // The event stops here whether it was accepted or ignored, so the default handling cannot
        // change the answer.
        return true;
    }
    case QEvent::Drop: {
        auto *dropped = static_cast<QDropEvent *>(event);
        // The frame is ended on both widgets, as they differ when the toolbar received the event
        // on behalf of a button.
        DropToolbarItem::endDragFrame(qobject_cast<QWidget *>(watched));
        DropToolbarItem::endDragFrame(qobject_cast<QWidget *>(target));
        QStringList strings = droppableStrings(dropped);
        if (strings.isEmpty()) {
            dropped->ignore();
            return true;
        }
        dropped->acceptProposedAction();
        // postEvent takes ownership of the event, so it must be on the heap and is not deleted
        // here. The strings move into it and outlive the drop event.
        QCoreApplication::postEvent(this, new DroppedOnToolbar(drop->first, std::move(strings)),
                                    Qt::LowEventPriority);
        return true;
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

void MainWindowController::customEvent(QEvent *event)
{
    if (event->type() != DroppedOnToolbar::kind()) {
        QMainWindow::customEvent(event);
        return;
    }
    const auto *dropped = static_cast<DroppedOnToolbar *>(event);
    // Looked up afresh, because the handlers may have changed between the posting and the arrival
    // of the event.
    const auto drop = m_toolbarDrops.find(dropped->item);
    if (!m_document || drop == m_toolbarDrops.end())
        return;                         // the handlers are the document's
    // The handler may replace the toolbar and its drops.
    const ToolbarDrop handler = drop->second;
    for (const QString &string : dropped->strings)
        handler(string);
}

void MainWindowController::setToolbarValidation(std::function<bool(ToolbarItem)> allowed)
{
    m_toolbarAllowed = std::move(allowed);
    // Applies the new rule at once to the items already on show.
    validateToolbarItems();
}

void MainWindowController::validateToolbarItems()
{
    using ToolbarItems::Kind;
    if (!m_document)
        return;                         // the rule is the document's
    MenuRegistry *menus = AppDelegate::shared() ? &AppDelegate::shared()->menus() : nullptr;
    // The chain is fetched once and serves every command item in this pass.
    const std::vector<const MenuAnswers *> chain =
        static_cast<const MenuResponder &>(*m_document).menuAnswerChain();
    for (const auto &[action, item] : m_toolbarItems) {
        const ToolbarItems::Info &row = ToolbarItems::info(item);
        bool answered = false;
        if (row.kind == Kind::Menu) {
            // A menu item without a shared action keeps the state it has.
            QAction *shared = menus && row.menuItem ? menus->action(*row.menuItem) : nullptr;
            if (!shared)
                continue;
            answered = shared->isEnabled();
        } else if (row.kind == Kind::Command) {
            // The first row in the chain that answers the item decides. A row with no validate
            // function counts as allowed, and no row at all disables the item.
            const MenuAnswers::Row *answer = MenuAnswers::firstRow(chain, item);
            answered = answer && (!answer->validate || answer->validate());
        } else if (row.kind == Kind::Drop && m_toolbarDrops.count(item)) {
            answered = true;
        } else {
            continue;                   // a space, or wired by its owner
        }
        // The extra rule can only narrow the answer: an item is enabled when it was answered and
        // the rule, if there is one, agrees.
        if (action)
            action->setEnabled(answered && (!m_toolbarAllowed || m_toolbarAllowed(item)));
    }
}

void MainWindowController::performToolbarItem(ToolbarItem item, QAction *action)
{
    if (!m_document)
        return;
    const MenuAnswers::Row *answer = MenuAnswers::firstRow(
        static_cast<const MenuResponder &>(*m_document).menuAnswerChain(), item);
    // Validated again at the click, since the state may have changed after the button was last
    // enabled.
    if (!answer || (answer->validate && !answer->validate()))
        return;
    // The command may replace or drop the table that holds it.
    const MenuAnswers::Perform perform = answer->perform;
    if (perform)
        perform(action);
}

void MainWindowController::followSharedAction(QAction *item, QAction *shared)
{
    item->setEnabled(shared->isEnabled());
    // The toolbar action is the context, so the connection ends when a rebuild deletes that
    // action. While m_toolbarValidationHeld is set, changes of the shared action cause no
    // validation here.
    connect(shared, &QAction::enabledChanged, item, [this] {
        if (!m_toolbarValidationHeld)
            validateToolbarItems();
    });
    // The guarded pointer turns null if the shared action is deleted first, and the click then
    // does nothing.
    connect(item, &QAction::triggered, this, [this, item, guard = QPointer<QAction>(shared)] {
        if (!guard)
            return;
        // A submenu item pops its very submenu up under the toolbar button.
        if (QMenu *menu = guard->menu()) {
            const QWidget *button = m_toolbar->widgetForAction(item);
            // The menu opens at the button's lower left corner, or at the pointer when the item
            // has no button.
            menu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
            return;
        }
        guard->trigger();
    });
}

QStringList MainWindowController::toolbarIdentifiers() const
{
    QStringList identifiers;
    // Spaces are listed too, since their actions were also given an identifier as object name.
    for (const QAction *action : m_toolbar->actions())
        identifiers << action->objectName();
    return identifiers;
}

QString MainWindowController::toolbarLabel(const QString &identifier) const
{
    // The first action with the identifier wins; an unknown identifier gives an empty string.
    for (const QAction *action : m_toolbar->actions()) {
        if (action->objectName() == identifier)
            return action->text();
    }
    return QString();
}

void MainWindowController::closeEvent(QCloseEvent *event)
{
    logLine("windowShouldClose");
    if (!m_document) {
        event->accept();        // its document has gone: the window only waits to be deleted
        return;
    }
    // Closing a start-page window quits the application; a quit that goes
    // ahead closes this window with the others.
    if (!m_windowShouldClose && !m_document->hasProject())
        m_document->controller().quit();
    // The flag is tested again after quit(), as closing for the quit may have set it in the
    // meantime.
    if (m_windowShouldClose) {
        event->accept();
        m_document->controller().documentClosed(m_document.data());
        return;
    }
    // Refused for now. If the user agrees in the sheet below, closeProject sets the flag and the
    // window closes without a second question.
    event->ignore();
    if (!m_document->hasProject())
        return;
    // The order matters: the field being edited gives up focus first, then the document is asked
    // whether it may close. A sheet that is already open keeps a second one from appearing.
    if (!m_document->findAndResignFirstResponder() || !m_document->okToClose() || m_closeAlert)
        return;
    m_closeAlert = new AlertViewController(
        QStringLiteral("CloseProject"), localizedString(QStringLiteral("Close Project")),
        localizedString(QStringLiteral("Are you sure you want to close this project?")),
        localizedString(QStringLiteral("No")), localizedString(QStringLiteral("Yes")), QString(), 1,
        1);
    m_closeAlert->setDelegate(this);
    m_closeAlert->presentAsSheet(this);
}

void MainWindowController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    // Worked out before m_closeAlert is cleared, because the comparison needs it. Button 2 is Yes;
    // button 1, No, only dismisses the sheet.
    const bool close = alert == m_closeAlert && button == 2;
    alert->dismiss();                   // which deletes it later
    // Cleared before the project closes, so that a window which stays open can ask again next
    // time.
    if (alert == m_closeAlert)
        m_closeAlert = nullptr;
    if (close)
        closeCurrentProject();
}

void MainWindowController::closeCurrentProject()
{
    // Passing true keeps the window for the start page when it is the last one.
    closeProject(true);
}

void MainWindowController::closeForQuit()
{
    // A question still on screen is withdrawn, since the quit has already decided the matter.
    if (m_closeAlert)
        m_closeAlert->dismiss();
    closeProject(false);
}

void MainWindowController::closeProject(bool keepLastWindow)
{
    if (!m_document)
        return;
    // Set before any close() below, because closeEvent would otherwise refuse and ask the user.
    m_windowShouldClose = true;
    if (m_document->isEpisode()) {
        // Fetched before the story is cleared, while the episode still has its parent.
        Document *parent = m_document->episodeParent();
        m_document->setEpisodeStory({});
        // The parent drops the episode from its list, so a later open() for the same story makes a
        // new window.
        if (parent)
            parent->episodes().closing(m_document.data());
        close();
        return;
    }
    // Episode windows share this project's object and connection, so they are closed before the
    // project is cleaned up.
    m_document->episodes().closeAll();
    // The count is taken after the episode windows were told to close. With one document left the
    // window stays and is given an empty file name; with two or more it closes.
    if (keepLastWindow && m_document->controller().documents().size() == 1) {
        // The project goes at once, before the start page's panel slides in:
        // work still under way for it (an import being read) goes with it.
        m_document->cleanHouseForThisProject();
        m_document->setThisFileName(QString());
        // The window lives on, so the flag is taken back. Left set, it would let the next close go
        // through without the question.
        m_windowShouldClose = false;
        return;
    }
    m_document->cleanHouseForThisProject();
    close();
}

void MainWindowController::closeAfterConfirmation()
{
    // Closes the window without touching the project. EpisodeWindows::closeAll uses it after it
    // has already taken the story away.
    m_windowShouldClose = true;
    close();
}

void MainWindowController::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The event comes when the window loses activation as well as when it gains it; isActiveWindow
    // lets only the gain through.
    if (m_document && event->type() == QEvent::ActivationChange && isActiveWindow()) {
        logLine("%s", qPrintable(QStringLiteral("title %1").arg(windowTitle())));
        m_document->windowBecameKey();
    }
}

void MainWindowController::restoreFrame(Story &story)
{
    const WindowRules::WindowFrame frame = WindowRules::restoredFrame(
        story.parentWindowState(), story.parentWindowWidth(), story.parentWindowHeight());
    // A zoomed window leaves the stored width and height as they are, so they still hold the size
    // for the normal state.
    if (frame.zoomed) {
        if (!isMaximized())
            showMaximized();
        return;
    }
    // Written back only when the restored size differs from the stored one, so opening a story
    // whose size fits does not change its record.
    if (story.parentWindowWidth() != frame.size.width())
        story.setParentWindowWidth(frame.size.width());
    if (story.parentWindowHeight() != frame.size.height())
        story.setParentWindowHeight(frame.size.height());
    // The window returns to its normal state first, so that the resize applies to the normal frame
    // and not to a maximized or minimized one.
    if (isMaximized() || isMinimized())
        showNormal();
    resize(frame.size);
    show();
}
