#include "DocumentFixture.h"
#include "PlatformDrag.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/AlertViewController.h"
#include "document/Document.h"
#include "document/MainWindowController.h"
#include "document/search/SearchWindow.h"
#include "document/search/SearchWindows.h"
#include "platform/StringTable.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/world/Character.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/SearchResultsView.h"
#include "views/cards/SearchHitCard.h"
#include "views/cardlists/CardListView.h"
#include "views/cards/CardViewController.h"
#include "views/cards/CharacterViewController.h"
#include "controls/CustomImageView.h"
#include "views/cards/SceneCardViewController.h"
#include "views/cards/SequenceCardViewController.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <QWindow>

#include <memory>

namespace {

constexpr ProjectKind kMovie{1, 1};

class ToolbarDropWindow : public ::testing::Test
{
protected:
    void SetUp() override { openWindow(QStringLiteral("Drops")); }

    // Opens the movie as a new window makes it, sql run on its file first.
    void openWindow(const QString &name, const char *sql = nullptr)
    {
        file = fixture.completedProjectFile(kMovie, name);
        if (sql)
            ASSERT_TRUE(executeOnFile(file, sql));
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

namespace {

constexpr const char *kSequence = "5e000000-0000-4000-8000-000000000001";

// A sequence on the board that holds its first two scene cards.
constexpr const char *kSequenceRows = R"(
            CREATE TEMP TABLE held AS SELECT BoardEntityUUID AS uuid, BoardUUID AS board,
                BeatBoardSectionUUID AS section FROM tblBoardEntity
                WHERE EntityType = 7 AND DeletedFlag = 0 AND OnBoardFlag = 1 ORDER BY rowid LIMIT 2;
            INSERT INTO tblBoardSequence (BoardSequenceUUID, BoardUUID, Title, Description,
                SequenceTypeUUID, BeatBoardSectionUUID, PageNumber, OnBoardFlag, PercentageLeft,
                PercentageTop, Width, Height, DeletedFlag)
                SELECT '5e000000-0000-4000-8000-000000000001', board, 'The Chase', '', '', section,
                    1, 1, 0.3, 0.3, 250, 175, 0 FROM held LIMIT 1;
            INSERT INTO tblBoardSequenceBoardSceneCard (BoardSequenceBoardSceneCardUUID,
                BoardSequenceUUID, SceneCardBoardEntityUUID, SortOrder, DeletedFlag)
                SELECT 'link-' || uuid, '5e000000-0000-4000-8000-000000000001', uuid, rowid, 0
                FROM held;
            UPDATE tblBoardEntity SET OnBoardFlag = 3 WHERE BoardEntityUUID IN (SELECT uuid FROM held);
)";

// The movie's window with a sequence on its board that holds its first two
// scene cards.
class SequenceToolbarDropWindow : public ToolbarDropWindow
{
protected:
    void SetUp() override
    {
        openWindow(QStringLiteral("SequenceDrops"), kSequenceRows);
        if (HasFatalFailure())
            return;
        held = value(QStringLiteral("SELECT group_concat(SceneCardBoardEntityUUID, '|') FROM"
                                    " tblBoardSequenceBoardSceneCard"))
                   .split(u'|');
        ASSERT_EQ(held.size(), 2);
    }

    bool sequenceOnCanvas() const
    {
        for (CardViewController *card : section()->canvas()->controls()) {
            const auto *sequence = qobject_cast<SequenceCardViewController *>(card);
            if (sequence && sequence->boardSequence()
                && sequence->boardSequence()->uuid() == QLatin1String(kSequence))
                return true;
        }
        return false;
    }
    QString sequenceValue(const char *column) const
    {
        return value(QStringLiteral("SELECT %1 FROM tblBoardSequence WHERE BoardSequenceUUID = '%2'")
                         .arg(QLatin1String(column), QLatin1String(kSequence)));
    }
    QString heldFlags() const
    {
        return value(QStringLiteral("SELECT group_concat(OnBoardFlag, '|') FROM tblBoardEntity"
                                    " WHERE BoardEntityUUID IN ('%1', '%2')")
                         .arg(held[0], held[1]));
    }

    QStringList held;
};

} // namespace

// A sequence dropped on the holding-area item moves there with its cards, and
// dropped on the trash asks what becomes of its cards: "Leave Them on the
// Board" deletes the sequence and puts its cards on the canvas. Each is one
// step that Undo takes back, the canvas following.
TEST_F(SequenceToolbarDropWindow, ASequenceDroppedOnTheToolbarItems)
{
    ASSERT_TRUE(sequenceOnCanvas());
    EXPECT_FALSE(onCanvas(held[0]));
    const QString dragged = QStringLiteral("BoardSequence:") + QLatin1String(kSequence);
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);

    ASSERT_TRUE(dropOn(QStringLiteral("tbBlotbox"), dragged));
    EXPECT_EQ(answer("YES"), localizedString(QStringLiteral("MOVETOBLOTBOX")));
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(sequenceValue("OnBoardFlag"), QStringLiteral("2"));
    EXPECT_FALSE(sequenceOnCanvas());
    EXPECT_EQ(heldFlags(), QStringLiteral("3|3"));
    undo->trigger();
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(sequenceValue("OnBoardFlag"), QStringLiteral("1"));
    EXPECT_TRUE(sequenceOnCanvas());

    ASSERT_TRUE(dropOn(QStringLiteral("tbTrash"), dragged));
    EXPECT_EQ(answer("DELETESEQUENCESCENESONBOARD"),
              localizedString(QStringLiteral("DELETEBOARDSEQUENCETITLE")));
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(sequenceValue("DeletedFlag"), QStringLiteral("1"));
    EXPECT_FALSE(sequenceOnCanvas());
    EXPECT_EQ(heldFlags(), QStringLiteral("1|1"));
    EXPECT_TRUE(onCanvas(held[0]));
    EXPECT_TRUE(onCanvas(held[1]));
    undo->trigger();
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(sequenceValue("DeletedFlag"), QStringLiteral("0"));
    EXPECT_TRUE(sequenceOnCanvas());
    EXPECT_EQ(heldFlags(), QStringLiteral("3|3"));
    EXPECT_FALSE(onCanvas(held[0]));
}

namespace {

// A character's card on the board whose picture is an image attachment of the
// notes board, linked to the character as its primary image.
class AttachmentToolbarDropWindow : public ToolbarDropWindow
{
protected:
    void SetUp() override
    {
        ToolbarDropWindow::SetUp();
        if (HasFatalFailure())
            return;
        Story &project = *document->currentStory();
        const auto character = inserted<Character>(project, [](Character &c) {
            c.setCharacterName(QStringLiteral("ANN"));
        });
        const auto card = inserted<BoardEntity>(project, [&](BoardEntity &e) {
            e.setBoardUUID(board()->uuid());
            e.setEntityType(1);
            e.setEntityUUID(character->uuid());
            e.setOnBoardFlag(1);
            e.setPercentageLeft(0.4f);
            e.setPercentageTop(0.4f);
        });
        attachment = inserted<Attachment>(project, [&](Attachment &a) {
            a.setStoryUUID(project.storyUUID());
            a.setTitle(QStringLiteral("Portrait"));
            a.setObjectType(Attachment::ImageObject);
        });
        ASSERT_TRUE(character && card && attachment);
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        ChangeContext none;
        ASSERT_TRUE(attachment->saveObjectFromData(png, none));
        ASSERT_TRUE(attachment->saveThumbnail(png, none));
        link = inserted<EntityAttachment>(project, [&](EntityAttachment &l) {
            l.setEntityType(1);
            l.setEntityUUID(character->uuid());
            l.setAttachmentUUID(attachment->uuid());
            l.setPrimaryImageFlag(1);
        });
        ASSERT_NE(link, nullptr);
        cardUUID = card->uuid();
        characterUUID = character->uuid();
        section()->reload();            // the rows were written past the views
        settle();
    }

    // Whether the card draws the red portrait: the pixel at its picture's
    // centre, as the card paints it.
    static bool drawsPortrait(const CharacterViewController &card)
    {
        QWidget *view = card.view();
        const QImage drawn = view->grab().toImage();
        const QPoint centre = card.picture()->mapTo(view, card.picture()->rect().center());
        return drawn.pixelColor(centre * drawn.devicePixelRatio()) == QColor(Qt::red);
    }

    // Whether the character's card on the canvas shows the red portrait.
    std::optional<bool> cardShowsPortrait() const
    {
        for (CardViewController *control : section()->canvas()->controls()) {
            auto *card = qobject_cast<CharacterViewController *>(control);
            if (!card || !card->boardEntity() || card->boardEntity()->uuid() != cardUUID)
                continue;
            return drawsPortrait(*card);
        }
        return std::nullopt;
    }

    // The search window of Edit > Find/Replace, its character names searched
    // for the character's: whether its hit card shows the red portrait.
    std::optional<bool> searchHitShowsPortrait()
    {
        if (!search) {
            document->windowBecameKey();
            fixture.app().menus().perform(MenuItem::mnuEProjectFindReplace);
            const std::vector<SearchWindow *> windows = document->searchWindows().windows();
            if (windows.empty())
                return std::nullopt;
            search = windows.back();
            search->clearAll();
            for (const char *name : {"chkCharacters", "chkNameTitle"}) {
                if (auto *box = search->findChild<QCheckBox *>(QLatin1String(name)))
                    box->setChecked(true);
            }
            if (auto *criteria = search->findChild<QLineEdit *>(QStringLiteral("txtCriteria")))
                criteria->setText(QStringLiteral("ANN"));
            search->find();
        }
        const SearchResults hits = search->hits();
        for (std::size_t row = 0; row < hits.size(); ++row) {
            SearchHitCard *hit = search->results()->imageCard(int(row));
            if (hit && hits[row].mainObject && hits[row].mainObject->uuid() == characterUUID)
                return drawsPortrait(*hit->card());
        }
        return std::nullopt;
    }

    std::shared_ptr<Attachment> attachment;
    std::shared_ptr<EntityAttachment> link;
    QString cardUUID;
    QString characterUUID;
    QPointer<SearchWindow> search;
};

} // namespace

// The character's link to its portrait dropped on the trash ("Remove"), and
// the portrait itself dropped there from the notes board ("Yes"): each goes in
// one step, and the card's picture follows, back to the stock picture and,
// after Undo, the portrait again. The character's search hit, found anew
// before each, shows the portrait until it is deleted, and then no more.
TEST_F(AttachmentToolbarDropWindow, DeletedAttachmentsTakeTheirPictureFromTheCards)
{
    ASSERT_EQ(cardShowsPortrait(), std::optional<bool>(true));
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    const struct {
        QString dragged;
        const char *table;
        QString uuid;
        const char *answer;         // Remove takes the link only, Yes the attachment
    } kDrops[] = {
        {QStringLiteral("EntityAttachment:") + link->uuid(), "EntityAttachment", link->uuid(),
         "REMOVE"},
        {QStringLiteral("Attachment:") + attachment->uuid(), "Attachment", attachment->uuid(),
         "YES"},
    };
    for (const auto &drop : kDrops) {
        SCOPED_TRACE(drop.table);
        search.clear();
        ASSERT_EQ(searchHitShowsPortrait(), std::optional<bool>(true));
        document->windowBecameKey();
        const QString deleted = QStringLiteral("SELECT DeletedFlag FROM tbl%1 WHERE %1UUID = '%2'")
                                    .arg(QLatin1String(drop.table), drop.uuid);
        ASSERT_TRUE(dropOn(QStringLiteral("tbTrash"), drop.dragged));
        ASSERT_NE(shownAlert(), nullptr);
        ASSERT_TRUE(clickAlertButton(shownAlert(), localizedString(QLatin1String(drop.answer))));
        ASSERT_TRUE(fixture.settle());
        EXPECT_EQ(value(deleted), QStringLiteral("1"));
        EXPECT_EQ(cardShowsPortrait(), std::optional<bool>(false));
        EXPECT_EQ(searchHitShowsPortrait(), std::optional<bool>(false));
        document->windowBecameKey();
        undo->trigger();
        ASSERT_TRUE(fixture.settle());
        EXPECT_EQ(value(deleted), QStringLiteral("0"));
        EXPECT_EQ(cardShowsPortrait(), std::optional<bool>(true));
    }
}

namespace {

// The platform's drag loop as Qt runs one inside the application: it takes
// the moves and the release for itself, the drag enters, moves over and drops
// on the widget under the point where the mouse lets go, and the release that
// ended it is posted to the window it came from, to arrive once the loop has
// returned.
DragPayload::DragLoop platformLoopDroppingOn(QWidget *target, QPoint at,
                                             Qt::KeyboardModifiers modifiers, bool *dropped,
                                             bool *askedWhileDragging)
{
    return [=](QDrag &drag, Qt::DropActions actions) {
        const auto [under, point] = widgetUnder(target, at);
        QMimeData *mime = drag.mimeData();
        QDragEnterEvent enter(point, actions, mime, Qt::LeftButton, modifiers);
        QApplication::sendEvent(under, &enter);
        Qt::DropAction action = Qt::IgnoreAction;
        if (enter.isAccepted()) {
            QDragMoveEvent move(point, actions, mime, Qt::LeftButton, modifiers);
            QApplication::sendEvent(under, &move);
            QDropEvent drop(QPointF(point), actions, mime, Qt::NoButton, modifiers);
            QApplication::sendEvent(under, &drop);
            *dropped = drop.isAccepted();
            // The drop ends the loop, which handles nothing posted since.
            *askedWhileDragging = shownAlert() != nullptr;
            action = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        }
        auto *source = qobject_cast<QWidget *>(drag.source());
        if (QWindow *window = source ? source->window()->windowHandle() : nullptr) {
            const QPoint global = target->mapToGlobal(at);
            const QPointF local = window->mapFromGlobal(global);
            QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, local,
                                                                local, QPointF(global),
                                                                Qt::LeftButton, Qt::NoButton,
                                                                modifiers));
        }
        return action;
    };
}

} // namespace

// A scene card dragged with Control onto the trash and the holding-area item:
// once the question is answered, the item shows no frame, and the next click
// on a theme item of the Themes menu, and on the holding-area item, does what
// it says.
TEST_F(ToolbarDropWindow, AfterACardIsDroppedOnTheToolbarTheNextClicksWork)
{
    SceneCardViewController *scene = nullptr;
    for (CardViewController *card : section()->canvas()->controls()) {
        if (auto *candidate = qobject_cast<SceneCardViewController *>(card);
            candidate && candidate->view()->isVisible())
            scene = candidate;
    }
    ASSERT_NE(scene, nullptr);
    QMenu *themes = fixture.app().menus().submenu(MenuItem::mnuQMKGThemes);
    ASSERT_NE(themes, nullptr);
    // Clicks the first theme item that is not checked; whether it is checked
    // afterwards.
    const auto clickTheme = [&] {
        QAction *other = nullptr;
        for (QAction *action : themes->actions()) {
            if (!other && action->isCheckable() && !action->isChecked())
                other = action;
        }
        if (!other)
            return false;
        const QString title = other->text();
        themes->popup(QPoint(100, 100));
        if (!QTest::qWaitForWindowExposed(themes))
            return false;
        QTest::mouseClick(themes, Qt::LeftButton, {}, themes->actionGeometry(other).center());
        settle();
        for (QAction *action : themes->actions()) {
            if (action->isCheckable() && action->text() == title)
                return action->isChecked();
        }
        return false;
    };
    for (const char *identifier : {"tbTrash", "tbBlotbox"}) {
        SCOPED_TRACE(identifier);
        QWidget *item = toolbarButton(QLatin1String(identifier));
        ASSERT_NE(item, nullptr);
        bool dropped = false;
        bool askedWhileDragging = false;
        DragPayload::setDragLoop(platformLoopDroppingOn(item, item->rect().center(),
                                                        Qt::ControlModifier, &dropped,
                                                        &askedWhileDragging));
        QTest::mousePress(scene->titleBar(), Qt::LeftButton, Qt::ControlModifier, QPoint(20, 5));
        DragPayload::setDragLoop({});
        ASSERT_TRUE(dropped);
        EXPECT_FALSE(askedWhileDragging);
        settle();
        ASSERT_NE(shownAlert(), nullptr);
        ASSERT_TRUE(clickAlertButton(shownAlert(), localizedString(QStringLiteral("NO"))));
        settle();
        EXPECT_FALSE(item->underMouse());
        EXPECT_TRUE(clickTheme());
    }
    ASSERT_EQ(section()->holdingAreaList(), nullptr);
    QTest::mouseClick(toolbarButton(QStringLiteral("tbBlotbox")), Qt::LeftButton);
    ASSERT_TRUE(fixture.settle());
    ASSERT_NE(section()->holdingAreaList(), nullptr);
    EXPECT_TRUE(section()->holdingAreaList()->isVisible());
}
