#include "DocumentFixture.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/AlertViewController.h"
#include "document/Document.h"
#include "document/MainWindowController.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/CardListView.h"
#include "views/cards/CardViewController.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr ProjectKind kMovie{1, 1};

class ToolbarDropWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Drops"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        ASSERT_NE(board(), nullptr);
        // Wide enough for the toolbar to show its trash and holding-area items.
        document->mainWindowController()->resize(1600, 900);
        ASSERT_TRUE(fixture.settle());
    }

    BoardsSection *section() const { return document->sections().boardsSection; }
    Board *board() const
    {
        return section()->boards() ? section()->boards()->currentBoard() : nullptr;
    }
    QString value(const QString &sql) const { return fileValue(file, sql); }
    void settle() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget *toolbarButton(const QString &identifier) const
    {
        QToolBar *bar = document->mainWindowController()->tbMainToolbar();
        for (QAction *action : bar->actions()) {
            if (action->objectName() == identifier)
                return bar->widgetForAction(action);
        }
        return nullptr;
    }

    // Drags the object string over the toolbar item and drops it there, as a
    // drag of one of the views does; whether the item took the drag.
    bool dropOn(const QString &identifier, const QString &dragged)
    {
        QWidget *button = toolbarButton(identifier);
        if (!button || !button->isVisible() || !dropStrings(button, {dragged}))
            return false;
        settle();
        return true;
    }

    // Clicks the alert's button of the caption key; the alert's title, or
    // empty when none was shown.
    QString answer(const char *captionKey)
    {
        AlertViewController *alert = shownAlert();
        if (!alert)
            return QString();
        const QString title = alert->title();
        if (!clickAlertButton(alert, localizedString(QString::fromLatin1(captionKey))))
            ADD_FAILURE() << "no button " << captionKey;
        settle();
        return title;
    }

    bool onCanvas(const QString &uuid) const
    {
        if (!section()->canvas())
            return false;
        for (CardViewController *card : section()->canvas()->controls()) {
            if (const auto &entity = card->boardEntity(); entity && entity->uuid() == uuid)
                return true;
        }
        return false;
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
};

// A label dragged to the trash asks first: "No" keeps it, "Yes" deletes it
// from the file and the canvas in one step that Undo takes back.
TEST_F(ToolbarDropWindow, ALabelDraggedToTheTrashIsDeletedOnceConfirmed)
{
    QMenu *labels = section()->toolbar()->subMenuForBoardLabelTypes();
    ASSERT_FALSE(labels->actions().isEmpty());
    labels->actions().front()->trigger();
    settle();
    ASSERT_EQ(board()->boardLabels.size(), 1u);
    const QString uuid = board()->boardLabels.front()->uuid();
    const QString live = QStringLiteral("SELECT count(*) FROM tblBoardLabel WHERE DeletedFlag = 0");
    ASSERT_EQ(value(live), QStringLiteral("1"));

    ASSERT_TRUE(dropOn(QStringLiteral("tbTrash"), QStringLiteral("BoardLabel:") + uuid));
    EXPECT_EQ(answer("NO"), localizedString(QStringLiteral("DELETEBOARDLABELTITLE")));
    EXPECT_EQ(value(live), QStringLiteral("1"));
    EXPECT_EQ(board()->boardLabels.size(), 1u);

    ASSERT_TRUE(dropOn(QStringLiteral("tbTrash"), QStringLiteral("BoardLabel:") + uuid));
    EXPECT_EQ(answer("YES"), localizedString(QStringLiteral("DELETEBOARDLABELTITLE")));
    EXPECT_EQ(value(live), QStringLiteral("0"));
    EXPECT_TRUE(board()->boardLabels.empty());
    EXPECT_EQ(shownAlert(), nullptr);

    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    settle();
    EXPECT_EQ(value(live), QStringLiteral("1"));
}

// A scene card dropped on the holding-area item moves off the board into the
// holding area's list, also while the holding area is shown (when the item's
// click is off); a character row dropped there asks nothing.
TEST_F(ToolbarDropWindow, ACardDroppedOnTheHoldingAreaItemMovesThere)
{
    ASSERT_FALSE(board()->boardEntities.empty());
    std::shared_ptr<BoardEntity> card;
    for (const auto &entity : board()->boardEntities) {
        if (entity->entityType() == 7 && entity->onBoardFlag() == 1)
            card = entity;
    }
    ASSERT_NE(card, nullptr);
    const QString uuid = card->uuid();

    // Show the holding area through its toolbar item, which then turns off.
    QAction *item = nullptr;
    for (QAction *action : document->mainWindowController()->tbMainToolbar()->actions()) {
        if (action->objectName() == QLatin1String("tbBlotbox"))
            item = action;
    }
    ASSERT_NE(item, nullptr);
    if (item->isEnabled()) {
        item->trigger();
        ASSERT_TRUE(fixture.settle());
    }
    EXPECT_FALSE(item->isEnabled());
    ASSERT_NE(section()->holdingAreaList(), nullptr);

    EXPECT_TRUE(dropOn(QStringLiteral("tbBlotbox"), QStringLiteral("Character:C-1:0")));
    EXPECT_EQ(shownAlert(), nullptr);

    ASSERT_TRUE(dropOn(QStringLiteral("tbBlotbox"), QStringLiteral("BoardEntity:") + uuid));
    EXPECT_EQ(answer("YES"), localizedString(QStringLiteral("MOVETOBLOTBOX")));
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(value(QStringLiteral("SELECT OnBoardFlag FROM tblBoardEntity WHERE BoardEntityUUID = '%1'")
                        .arg(uuid)),
              QStringLiteral("2"));
    EXPECT_FALSE(onCanvas(uuid));
    ASSERT_NE(section()->holdingAreaList(), nullptr);
    EXPECT_GE(section()->holdingAreaList()->model()->indexOf(QStringLiteral("BoardEntity"), uuid), 0);
}

} // namespace
