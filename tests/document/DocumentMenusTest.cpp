#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/DragPayload.h"
#include "document/Document.h"
#include "document/menus/DocumentMenus.h"
#include "document/DocumentZoom.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "document/ViewController.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr ProjectKind kMovie{1, 1};

// The toolbar item of that identifier as the window shows it now.
QAction *toolbarItem(Document *document, const QString &identifier)
{
    for (QAction *action : document->mainWindowController()->tbMainToolbar()->actions()) {
        if (action->objectName() == identifier)
            return action;
    }
    return nullptr;
}

// Gives widget the keyboard focus in its active window.
bool focus(QWidget *widget)
{
    QWidget *window = widget->window();
    window->activateWindow();
    if (!spinUntil([window] { return QApplication::activeWindow() == window; }))
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    return spinUntil([widget] { return QApplication::focusWidget() == widget; });
}

} // namespace

TEST(DocumentMenus, TheFocusedSectionAnswersFirstThenTheDocumentThenTheApplication)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Sections")));
    ASSERT_NE(document, nullptr);
    MenuRegistry &menus = fixture.app().menus();

    // A section of the window: a root with a field inside, beside a field outside it.
    ViewController *content = document->documentViewController();
    auto *root = new QWidget(content);
    auto *inside = new QLineEdit(root);
    auto *outside = new QLineEdit(content);
    root->show();
    outside->show();
    QStringList performed;
    MenuAnswers section;
    section.add(MenuItem::mnuVZoom, {}, [&performed](QAction *) { performed << "section zoom"; });
    section.add(MenuItem::mnuSSAddScene, {},
                [&performed](QAction *) { performed << "section scene"; });
    document->menus().addSection(root, &section);
    menus.setCommand(MenuItem::mnuVZoom,
                     [&performed](QAction *) { performed << "application zoom"; });

    ASSERT_TRUE(focus(inside));
    EXPECT_TRUE(menus.action(MenuItem::mnuSSAddScene)->isEnabled());   // the focus revalidated
    EXPECT_TRUE(toolbarItem(document, QStringLiteral("tbBoardAddSceneCard"))->isEnabled());
    menus.perform(MenuItem::mnuVZoom);
    EXPECT_EQ(performed, QStringList({"section zoom"}));
    EXPECT_EQ(document->zoom().zoomSheet(), nullptr);
    EXPECT_TRUE(menus.validateItem(MenuItem::mnuFClose));                // the document's, below

    // Outside the section the document answers, before the application.
    ASSERT_TRUE(focus(outside));
    EXPECT_FALSE(menus.action(MenuItem::mnuSSAddScene)->isEnabled());  // no board to add it to
    EXPECT_FALSE(toolbarItem(document, QStringLiteral("tbBoardAddSceneCard"))->isEnabled());
    menus.perform(MenuItem::mnuSSAddScene);
    menus.perform(MenuItem::mnuVZoom);
    EXPECT_EQ(performed, QStringList({"section zoom"}));
    EXPECT_NE(document->zoom().zoomSheet(), nullptr);                          // the document's zoom
    document->zoom().zoomSelector()->cancel();

    // A section whose root is gone answers nothing, even with the focus where it was.
    ASSERT_TRUE(focus(inside));
    delete root;
    EXPECT_FALSE(menus.validateItem(MenuItem::mnuSSAddScene));
    document->menus().removeSection(&section);
}

TEST(DocumentMenus, ToolbarItemsFollowAndTriggerTheirSharedActions)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Toolbar")));
    ASSERT_NE(document, nullptr);
    MenuRegistry &menus = fixture.app().menus();

    QAction *scene = toolbarItem(document, QStringLiteral("tbBoardAddSceneCard"));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->text(), localizedString(QStringLiteral("tbBoardAddSceneCard")));    // its own label
    EXPECT_NE(scene->text(), menus.action(MenuItem::mnuSSAddScene)->text());
    EXPECT_FALSE(scene->isEnabled());                    // no board to add a scene to

    // A focused section of the window answers it: the toolbar item follows the shared action.
    bool enabled = true;
    int scenes = 0;
    MenuAnswers answers;
    answers.add(MenuItem::mnuSSAddScene, [&enabled] { return enabled; },
                [&scenes](QAction *) { ++scenes; });
    auto *root = new QLineEdit(document->documentViewController());
    root->show();
    ASSERT_TRUE(focus(root));
    document->menus().addSection(root, &answers);
    menus.validateAll();
    EXPECT_TRUE(menus.action(MenuItem::mnuSSAddScene)->isEnabled());
    EXPECT_TRUE(scene->isEnabled());
    scene->trigger();
    EXPECT_EQ(scenes, 1);
    enabled = false;
    menus.validateAll();
    EXPECT_FALSE(scene->isEnabled());
    scene->trigger();
    EXPECT_EQ(scenes, 1);

    // A type item pops up the Story menu's submenu, the one on show now.
    QAction *notes = toolbarItem(document, QStringLiteral("tbNoteAdd"));
    ASSERT_NE(notes, nullptr);
    auto owned = std::make_unique<QMenu>();
    QMenu *noteTypes = owned.get();
    noteTypes->addAction(QStringLiteral("Add Idea"));
    menus.replaceSubmenu(MenuItem::mnuSNotes, std::move(owned));
    EXPECT_TRUE(notes->isEnabled());
    notes->trigger();
    EXPECT_TRUE(noteTypes->isVisible());
    noteTypes->hide();
    menus.action(MenuItem::mnuSNotes)->setEnabled(false);
    EXPECT_FALSE(notes->isEnabled());

    // The beats item pops its menu up; the trash takes drops.
    EXPECT_TRUE(toolbarItem(document, QStringLiteral("BeatsToolbarButton"))->isEnabled());
    EXPECT_TRUE(toolbarItem(document, QStringLiteral("tbTrash"))->isEnabled());
    document->menus().removeSection(&answers);
}

// The trash takes only what a drag of one of our views carries: the same
// character's string asks its question when handed over and when dropped in
// our views' type, and is ignored as another program's plain text.
TEST(DocumentMenus, TheTrashIgnoresDropsOfOtherPrograms)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(
        kMovie, QStringLiteral("Drops"),
        QStringLiteral("INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, DeletedFlag)"
                       " SELECT '0b7e8f5c-9a1d-4c2e-8f3b-6d5a4c3b2a19', StoryUUID, 'Ann', 0"
                       " FROM tblStory LIMIT 1"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    QStringList asked;
    fixture.controller().setQuestionPresenter(
        [&asked](const QString &title, const QString &, QWidget *, auto answered) {
            asked << title;
            answered(1);                // No
        });
    const QString dropped = QStringLiteral("Character:0b7e8f5c-9a1d-4c2e-8f3b-6d5a4c3b2a19:2");
    document->questions().dropped(1, dropped);
    ASSERT_EQ(asked, QStringList({localizedString(QStringLiteral("DELETECHARACTER"))}));
    asked.clear();

    QWidget *trash = nullptr;
    for (QWidget *child : document->mainWindowController()->findChildren<QWidget *>()) {
        if (child->property("qmToolbarDrop") == QVariant(int(ToolbarItem::tbTrash)))
            trash = child;
    }
    ASSERT_NE(trash, nullptr);
    const std::unique_ptr<QMimeData> ours(DragPayload::mimeDataForStrings({dropped}));
    ASSERT_TRUE(DragPayload::isOurs(ours.get()));
    QMimeData foreign;
    foreign.setText(dropped);
    // Straight to the window's toolbar filter: a drop of our views' type asks
    // its question once the drag is over; plain text of another program is
    // ignored.
    QObject *window = document->mainWindowController();
    QDropEvent fromUs(QPointF(2, 2), Qt::MoveAction, ours.get(), Qt::LeftButton, Qt::NoModifier);
    window->eventFilter(trash, &fromUs);
    EXPECT_TRUE(fromUs.isAccepted());
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, QStringList({localizedString(QStringLiteral("DELETECHARACTER"))}));
    asked.clear();
    QDropEvent drop(QPointF(2, 2), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    window->eventFilter(trash, &drop);
    EXPECT_FALSE(drop.isAccepted());
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty());
}

// Cut, Copy, Paste and Select All of the window's Edit menu act on the focused
// text field, and are enabled only where they can.
TEST(DocumentMenus, TheEditMenuCutsCopiesAndPastesInTheFocusedField)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Clipboard")));
    ASSERT_NE(document, nullptr);
    MainWindowController *window = document->mainWindowController();
    auto *title = window->findChild<QLineEdit *>(QStringLiteral("txtTitle"));
    auto *logline = window->findChild<QLineEdit *>(QStringLiteral("txtLogline"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(logline, nullptr);
    QMenu *edit = nullptr;
    for (QAction *top : window->menuBar()->actions()) {
        if (top->menu() && top->menu()->objectName() == QLatin1String("mnuEdit"))
            edit = top->menu();
    }
    ASSERT_NE(edit, nullptr);
    const auto item = [edit](const char *name) -> QAction * {
        for (QAction *action : edit->actions()) {
            if (action->objectName() == QLatin1String(name))
                return action;
        }
        return nullptr;
    };
    QAction *cut = item("mnuECut");
    QAction *copy = item("mnuECopy");
    QAction *paste = item("mnuEPaste");
    QAction *selectAll = item("mnuESelectAll");
    ASSERT_TRUE(cut && copy && paste && selectAll);
    EXPECT_EQ(cut->shortcut(), QKeySequence(QKeySequence::Cut));
    EXPECT_EQ(paste->text(), QStringLiteral("Paste"));
    // The menu's separators show no names.
    for (QAction *action : edit->actions()) {
        if (action->isSeparator()) {
            EXPECT_TRUE(action->text().isEmpty()) << qPrintable(action->objectName());
        }
    }
    const auto validated = [edit] {
        edit->popup(QPoint(0, 0));      // validates before it shows
        edit->hide();
    };

    QGuiApplication::clipboard()->setText(QStringLiteral("Before"));
    ASSERT_TRUE(focus(title));
    title->setText(QStringLiteral("Night Train"));
    title->deselect();
    validated();
    EXPECT_FALSE(cut->isEnabled());     // nothing selected
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(selectAll->isEnabled());

    selectAll->trigger();
    EXPECT_EQ(title->selectedText(), QStringLiteral("Night Train"));
    title->setSelection(0, 5);
    validated();
    ASSERT_TRUE(cut->isEnabled());
    cut->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Night"));
    EXPECT_EQ(title->text(), QStringLiteral(" Train"));

    ASSERT_TRUE(focus(logline));
    logline->clear();
    validated();
    EXPECT_FALSE(selectAll->isEnabled());   // an empty field
    paste->trigger();
    EXPECT_EQ(logline->text(), QStringLiteral("Night"));
    logline->selectAll();
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Night"));

    // A read-only field copies, and cuts or pastes nothing.
    logline->setReadOnly(true);
    logline->selectAll();
    validated();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(cut->isEnabled());
    EXPECT_FALSE(paste->isEnabled());
    logline->setReadOnly(false);
}
