#include "TabStripClicks.h"
#include "DocumentFixture.h"
#include "ViewSnapshots.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/PreferenceListWindow.h"
#include "app/preferences/Preferences.h"
#include "controls/ZYLComboBox.h"
#include "platform/StringTable.h"
#include "views/cardlists/PreferenceListView.h"
#include "views/cardlists/PreferenceTitleSheet.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/world/Character.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/beats/BeatSection.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/cardlists/DividerRowWidget.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/SceneCardViewController.h"
#include "views/editors/EditNoteViewController.h"
#include "views/notes/EditPopovers.h"
#include "views/notes/GeneralNotesSection.h"
#include "controls/AlertViewController.h"
#include "controls/CustomTextField.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/FullViewSliderItem.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// A completed film project in its window, with the questions answered Yes.
class ViewFollowing : public ::testing::Test
{
protected:
    // The last slider card of the scene window opened on the first scene.
    FullViewSliderItem *sceneSliderItem()
    {
        const QString card = fileValue(file, QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity WHERE "
                                                            "EntityType = 7 AND DeletedFlag = 0 ORDER BY rowid LIMIT 1"));
        if (card.isEmpty() || !document->sections().fullViews->open(FullViewKind::SceneCard, card))
            return nullptr;
        SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
        return window && !window->sliderItems().empty() ? window->sliderItems().back() : nullptr;
    }

    // The writer types a page count in the beat section.
    void typePageCount(const QString &count)
    {
        CustomTextField *pages = document->sections().beatSection->selector()->txtPages();
        pages->selectAll();
        QTest::keyClick(pages, Qt::Key_Backspace);
        QTest::keyClicks(pages, count);
        QTest::keyClick(pages, Qt::Key_Return);
    }

    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Following"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        redo = fixture.app().menus().action(MenuItem::mnuERedo);
        fixture.controller().setQuestionPresenter(
            [](const QString &, const QString &, QWidget *, SectionHost::Answered answered) {
                answered(2);
            });
        ASSERT_NE(document->boards(), nullptr);
        ASSERT_NE(document->boards()->currentBoard(), nullptr);
    }

    Story &project() const { return *document->currentStory(); }
    Board &board() const { return *document->boards()->currentBoard(); }

    // Shows the beat section's tab at the position (2 characters, 4 things).
    void showTab(int position)
    {
        QTest::mouseClick(document->sections().beatSection->tabStrip()->button(position), Qt::LeftButton);
    }
    bool listed(const QString &recordClass, const QString &uuid) const
    {
        CardListView *list = document->sections().beatSection->list();
        return list && list->model() && list->model()->indexOf(recordClass, uuid) >= 0;
    }
    // A card of the object on the shown board, written without undo, the
    // boards read anew to show it.
    void cardOnBoard(int entityType, const QString &uuid)
    {
        ASSERT_FALSE(board().beatBoardSections.empty());
        auto card = inserted<BoardEntity>(project(), [&](BoardEntity &entity) {
            entity.setBoardUUID(board().boardUUID());
            entity.setEntityType(entityType);
            entity.setEntityUUID(uuid);
            entity.setOnBoardFlag(1);
            entity.setWidth(300);
            entity.setHeight(70);
            entity.setBeatBoardSectionUUID(board().beatBoardSections.front()->uuid());
        });
        ASSERT_NE(card, nullptr);
        document->sections().boardsSection->reload();
    }
    bool onCanvas(const QString &objectUUID) const
    {
        BoardViewController *canvas = document->sections().boardsSection->canvas();
        if (!canvas)
            return false;
        for (const CardViewController *card : canvas->controls()) {
            if (card->boardEntity() && card->boardEntity()->entityUUID() == objectUUID)
                return true;
        }
        return false;
    }
    // What every open window shows now equals what the same windows show on
    // the file opened afresh in a new project window.
    void expectViewsFollowTheFile(const char *step)
    {
        ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, step);
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
};

} // namespace

// Objects added and deleted in their full view, and the undo of both, reach
// the beat section's list of their kind and the board's cards.
TEST_F(ViewFollowing, AnObjectAddedOrDeletedInItsFullViewReachesTheListAndTheBoard)
{
    auto thing = inserted<Thing>(project(), [&](Thing &made) {
        made.setTitle(QStringLiteral("Locket"));
        made.setStoryUUID(document->thisStory()->uuid());
    });
    ASSERT_NE(thing, nullptr);
    cardOnBoard(3, thing->uuid());
    showTab(4);
    ASSERT_EQ(document->sections().beatSection->beatListDisplayType(), std::optional<int>(3));
    ASSERT_TRUE(listed(QStringLiteral("Thing"), thing->uuid()));
    ASSERT_TRUE(onCanvas(thing->uuid()));
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, thing->uuid()));
    FullObjectViewController &view = *document->sections().fullViews->window(FullViewKind::Thing)->objectView();

    QTest::mouseClick(view.addButton(), Qt::LeftButton);
    const QString added = view.shownUUID();
    ASSERT_NE(added, thing->uuid());
    EXPECT_TRUE(listed(QStringLiteral("Thing"), added));
    expectViewsFollowTheFile("added");

    ASSERT_TRUE(view.show(thing->uuid()));
    view.deleteCurrentObject();
    QApplication::processEvents();
    EXPECT_FALSE(listed(QStringLiteral("Thing"), thing->uuid()));
    EXPECT_FALSE(onCanvas(thing->uuid()));
    expectViewsFollowTheFile("deleted");

    undo->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(listed(QStringLiteral("Thing"), thing->uuid()));
    EXPECT_TRUE(onCanvas(thing->uuid()));
    expectViewsFollowTheFile("undone");
    redo->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(onCanvas(thing->uuid()));
    expectViewsFollowTheFile("redone");
}

// A character deleted in its full view leaves the characters tab of an open
// scene full view and the characters list.
TEST_F(ViewFollowing, ADeletedCharacterLeavesTheOpenSceneView)
{
    const std::shared_ptr<BoardEntity> sceneCard = board().boardEntities.front();
    ASSERT_EQ(sceneCard->entityType(), 7);
    auto ann = inserted<Character>(project(), [&](Character &made) {
        made.setCharacterName(QStringLiteral("Ann"));
        made.setStoryUUID(document->thisStory()->uuid());
    });
    ASSERT_NE(ann, nullptr);
    auto link = inserted<SceneCardCharacter>(project(), [&](SceneCardCharacter &made) {
        made.setSceneCardUUID(sceneCard->entityUUID());
        made.setCharacterUUID(ann->uuid());
    });
    ASSERT_NE(link, nullptr);
    showTab(2);
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneCard, sceneCard->uuid()));
    SceneFullView *scene = ViewSnapshots::sceneView(*document);
    ASSERT_NE(scene, nullptr);
    clickTab(scene->tabStrip(), 2);                          // characters
    ASSERT_NE(scene->list(), nullptr);
    ASSERT_GE(scene->list()->model()->indexOf(QStringLiteral("SceneCardCharacter"), link->uuid()), 0);

    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character, ann->uuid()));
    document->sections().fullViews->window(FullViewKind::Character)->objectView()->deleteCurrentObject();
    QApplication::processEvents();
    EXPECT_LT(scene->list()->model()->indexOf(QStringLiteral("SceneCardCharacter"), link->uuid()), 0);
    EXPECT_FALSE(listed(QStringLiteral("Character"), ann->uuid()));
    expectViewsFollowTheFile("deleted");

    undo->trigger();
    QApplication::processEvents();
    EXPECT_GE(scene->list()->model()->indexOf(QStringLiteral("SceneCardCharacter"), link->uuid()), 0);
    expectViewsFollowTheFile("undone");
}

// The first tracking entry of an object, added on its full view's tracking
// tab, brings the ≡ button to its board card; the entry dropped on the full
// view's trash takes it away again.
TEST_F(ViewFollowing, TrackingEntriesAddedAndTrashedReachTheBoardCard)
{
    auto thing = inserted<Thing>(project(), [&](Thing &made) {
        made.setTitle(QStringLiteral("Locket"));
        made.setStoryUUID(document->thisStory()->uuid());
    });
    ASSERT_NE(thing, nullptr);
    cardOnBoard(3, thing->uuid());
    const auto trackingShown = [&] {
        for (const CardViewController *card : document->sections().boardsSection->canvas()->controls()) {
            if (card->boardEntity() && card->boardEntity()->entityUUID() == thing->uuid())
                return ViewSnapshots::shownTexts(card->view()).contains(QStringLiteral("≡"));
        }
        return false;
    };
    ASSERT_FALSE(trackingShown());
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, thing->uuid()));
    FullObjectViewController &view = *document->sections().fullViews->window(FullViewKind::Thing)->objectView();
    FullViewFrame &frame = *view.fullView();
    clickTab(frame.tabStrip(), 6);                           // tracking
    CardListView *list = frame.list();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->model()->rowCount(), 0);
    ASSERT_TRUE(list->model()->row(0).isDivider());
    auto *divider = qobject_cast<DividerRowWidget *>(list->rowWidget(0)->widget());
    ASSERT_NE(divider, nullptr);
    QTest::mouseClick(divider->findChild<QPushButton *>(QStringLiteral("cmdAdd")), Qt::LeftButton);
    const QString entry = fileValue(file, QStringLiteral("SELECT EntityTrackingUUID FROM tblEntityTracking "
                                                         "WHERE DeletedFlag = 0 AND EntityUUID = '%1'")
                                              .arg(thing->uuid()));
    ASSERT_FALSE(entry.isEmpty());
    QApplication::processEvents();
    EXPECT_TRUE(trackingShown());
    expectViewsFollowTheFile("added");

    view.dropToolbarItemReceivedDroppedString(view.trash(),
                                              QStringLiteral("EntityTracking:%1:0").arg(entry));
    ASSERT_NE(view.trashAlert(), nullptr);
    view.trashAlert()->alertPanelButtonClicked(1);
    QApplication::processEvents();
    EXPECT_FALSE(trackingShown());
    expectViewsFollowTheFile("trashed");
}

// A new page count and its undo give the board's columns their page ranges.
TEST_F(ViewFollowing, TheBoardsColumnsFollowThePageCountAndItsUndo)
{
    const auto columns = [this] {
        const QStringList board = ViewSnapshots::board(*document);
        return board.isEmpty() ? QString() : board.front();
    };
    const QString before = columns();
    ASSERT_TRUE(before.startsWith(QStringLiteral("frame ")));
    CustomTextField *pages = document->sections().beatSection->selector()->txtPages();
    pages->selectAll();
    QTest::keyClick(pages, Qt::Key_Backspace);
    QTest::keyClicks(pages, QStringLiteral("1500"));
    QTest::keyClick(pages, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(columns(), before);
    expectViewsFollowTheFile("changed");
    undo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(columns(), before);
    expectViewsFollowTheFile("undone");
}

// A label's text edited in its editor, opened from the canvas, shows on the
// label at once and goes back with the undo.
TEST_F(ViewFollowing, ALabelShowsItsEditedText)
{
    auto label = inserted<BoardLabel>(project(), [&](BoardLabel &made) {
        made.setBoardUUID(board().boardUUID());
        made.setDescription(QStringLiteral("Before"));
        made.setWidth(200);
        made.setHeight(40);
    });
    ASSERT_NE(label, nullptr);
    document->sections().boardsSection->reload();
    const auto labelCard = [&]() -> EntityNoteViewController * {
        for (CardViewController *card : document->sections().boardsSection->canvas()->controls()) {
            if (auto *shown = qobject_cast<EntityNoteViewController *>(card);
                shown && shown->boardLabel() && shown->boardLabel()->uuid() == label->uuid())
                return shown;
        }
        return nullptr;
    };
    const auto shows = [&](const QString &text) {
        EntityNoteViewController *card = labelCard();
        return card && ViewSnapshots::shownTexts(card->view()).contains(text);
    };
    ASSERT_TRUE(shows(QStringLiteral("Before")));
    QTest::mouseDClick(labelCard()->view(), Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::processEvents();
    auto *editor = qobject_cast<EditNoteViewController *>(document->sections().notesSection->popovers().editor());
    ASSERT_NE(editor, nullptr);
    editor->noteField()->setPlainText(QStringLiteral("After"));
    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(shows(QStringLiteral("After")));
    expectViewsFollowTheFile("edited");
    undo->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(shows(QStringLiteral("Before")));
    expectViewsFollowTheFile("undone");
}

// A partner's batch that renames a thing reaches the name field (upper-cased) of its open
// full view; an edit of the name in another view and its undo do too.
TEST_F(ViewFollowing, AThingRenamedElsewhereShowsInItsOpenFullView)
{
    auto thing = inserted<Thing>(project(), [&](Thing &made) {
        made.setTitle(QStringLiteral("Locket"));
        made.setStoryUUID(document->thisStory()->uuid());
    });
    ASSERT_NE(thing, nullptr);
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, thing->uuid()));
    FullViewFrame *view = document->sections().fullViews->window(FullViewKind::Thing)->objectView()->fullView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->nameField()->text(), QStringLiteral("LOCKET"));
    // The record the view holds, as the writers elsewhere share it.
    thing = records<Thing>(project()).forUUID(thing->uuid());
    ASSERT_NE(thing, nullptr);

    // The batch writes the file without undo; the window publishes its rows.
    thing->setTitle(QStringLiteral("Silver Locket"));
    ChangeContext none;
    ASSERT_TRUE(thing->save(none));
    RecordChanges batch;
    batch.setSource(RecordChanges::Source::Sync);
    batch.add(Thing::kTableNumber, thing->uuid(), RecordChange::Updated, {Thing::TitleColumn});
    document->session()->publishChanges(batch);
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("SILVER LOCKET"));
    expectViewsFollowTheFile("partner's rename");

    {
        UndoableEdit edit(*document->session(), QStringLiteral("Rename"));
        ASSERT_TRUE(edit.isActive());
        thing->setTitle(QStringLiteral("Gold Locket"));
        ASSERT_TRUE(thing->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("GOLD LOCKET"));
    undo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("SILVER LOCKET"));
    expectViewsFollowTheFile("undone");
}

// A character type added in its pick-list window, and its undo, reach the
// character view's type chooser and the Story menu's Characters submenu.
TEST_F(ViewFollowing, ACharacterTypeAddedInItsWindowReachesTheCharacterViewAndTheStoryMenu)
{
    auto character = inserted<Character>(project(), [&](Character &made) {
        made.setCharacterName(QStringLiteral("Ann"));
        made.setStoryUUID(project().uuid());
    });
    ASSERT_NE(character, nullptr);
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character, character->uuid()));
    document->windowBecameKey();
    fixture.app().menus().action(MenuItem::mnuQMKPCharacterTypes)->trigger();
    PreferenceListWindow *types = fixture.controller().preferences().listWindow(1);
    ASSERT_NE(types, nullptr);
    QTest::mouseClick(types->addButton(), Qt::LeftButton);
    PreferenceTitleSheet *sheet = types->list()->titleSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->textField(), QStringLiteral("Sidekick"));
    QPushButton *save = nullptr;
    for (QPushButton *button : sheet->findChildren<QPushButton *>()) {
        if (button->text() == localizedString(QStringLiteral("SAVE")))
            save = button;
    }
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    const auto chooser = [this] {
        FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Character);
        const ZYLComboBox *box = window ? window->findChild<ZYLComboBox *>(QStringLiteral("cmbCharacterType")) : nullptr;
        return box ? box->items() : QStringList();
    };
    EXPECT_TRUE(chooser().contains(QStringLiteral("Sidekick")));
    const auto submenu = [] {
        QStringList lines;
        ViewSnapshots::menuEntries(AppDelegate::shared()->menus().submenu(MenuItem::mnuSCharacters),
                                   QStringLiteral("Characters"), lines);
        return lines.join(u'\n');
    };
    EXPECT_TRUE(submenu().contains(QStringLiteral("Sidekick")));
    expectViewsFollowTheFile("a type added in its window");
    types->close();
    ASSERT_TRUE(spinUntil([this] { return !fixture.controller().preferences().listWindow(1); }));
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_FALSE(chooser().contains(QStringLiteral("Sidekick")));
    EXPECT_FALSE(submenu().contains(QStringLiteral("Sidekick")));
    expectViewsFollowTheFile("its undo");
}

// The Story menu's beat-sheet items are shown while the beat section shows
// the beat sheets' tab, as the writer opens the menu after a click on a tab.
TEST_F(ViewFollowing, ATabOfTheBeatSectionSetsTheStoryMenusBeatSheetItems)
{
    QAction *copy = fixture.app().menus().action(MenuItem::mnuSBSCopyBeatSheet);
    ASSERT_NE(copy, nullptr);
    const auto copyShown = [] {
        QStringList lines;
        ViewSnapshots::menuEntries(AppDelegate::shared()->menus().submenu(MenuItem::mnuStory),
                                   QStringLiteral("Story"), lines);
        const QString entry = QStringLiteral(">") + AppDelegate::shared()->menus().action(
                                                        MenuItem::mnuSBSCopyBeatSheet)->text();
        for (const QString &line : lines) {
            if (line.contains(entry))
                return !line.contains(QStringLiteral("(hidden)"));
        }
        return false;
    };
    showTab(1);
    EXPECT_TRUE(copyShown());
    showTab(2);
    EXPECT_FALSE(copyShown());
    showTab(1);
    EXPECT_TRUE(copyShown());
}

// The hover card of a slider card in the scene window shows its scene's
// record as the board placed it: resting the mouse there, and a new page
// count that reloads the boards, leave the record's page and beat as the file
// has them.
TEST_F(ViewFollowing, ASceneWindowsHoverCardLeavesItsRecordWhereTheBoardPutIt)
{
    FullViewSliderItem *item = sceneSliderItem();
    ASSERT_NE(item, nullptr);
    const QString place = QStringLiteral("SELECT PageNumber || ' ' || BeatBoardSectionUUID FROM tblBoardEntity "
                                         "WHERE BoardEntityUUID = '%1'").arg(item->uuid());
    const auto held = [this, item] {
        const auto entity = records<BoardEntity>(project()).forUUID(item->uuid());
        return entity ? QStringLiteral("%1 %2").arg(entity->pageNumber()).arg(entity->beatBoardSectionUUID())
                      : QString();
    };
    ViewSnapshots::hover(item);
    ASSERT_NE(item->hover().card(), nullptr);
    EXPECT_EQ(held().toStdString(), fileValue(file, place).toStdString());
    // Twice: the boards the first reload replaced are gone by the second.
    for (const QString count : {QStringLiteral("150"), QStringLiteral("120")}) {
        typePageCount(count);
        fixture.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // as the event loop does
        ASSERT_EQ(fileValue(file, QStringLiteral("SELECT PageCount FROM tblBeatSheet WHERE BeatSheetUUID = '%1'")
                                      .arg(document->currentBeatSheetUUID())),
                  count);
        ASSERT_NE(item->hover().card(), nullptr);
        EXPECT_EQ(held().toStdString(), fileValue(file, place).toStdString());
    }
}

// The hover card of a slider card in the scene window follows the page
// count: it shows the page a card made afresh shows.
TEST_F(ViewFollowing, ASceneWindowsHoverCardShowsThePageOfTheNewPageCount)
{
    FullViewSliderItem *item = sceneSliderItem();
    ASSERT_NE(item, nullptr);
    const auto shownPage = [item] {
        const auto *hovered = dynamic_cast<SceneCardViewController *>(item->hover().card());
        return hovered ? hovered->fieldText(SceneCardViewController::Field::Page) : QString();
    };
    // The writer types the count in the beat section, or a partner's batch
    // writes it.
    const auto typeCount = [this](qint64 count) { typePageCount(QString::number(count)); };
    const auto partnerWritesCount = [this](qint64 count) {
        const auto sheet = records<BeatSheet>(project()).getForUUID(document->currentBeatSheetUUID());
        ASSERT_TRUE(sheet);
        sheet->setPageCount(count);
        ChangeContext none;
        ASSERT_TRUE(sheet->save(none));
        RecordChanges batch;
        batch.setSource(RecordChanges::Source::Sync);
        batch.add(BeatSheet::kTableNumber, sheet->uuid(), RecordChange::Updated, {BeatSheet::PageCountColumn});
        document->session()->publishChanges(batch);
    };
    // The writer's count places the cards anew and saves them: the card
    // shows the new page. A partner's batch of the count alone moves no card:
    // the page stays as a card made afresh shows it.
    const struct {
        const char *how;
        qint64 count;
        std::function<void(qint64)> write;
        bool moves;
    } cases[] = {{"typed", 400, typeCount, true}, {"partner", 30, partnerWritesCount, false},
                 {"typed", 60, typeCount, true}};
    ViewSnapshots::hover(item);
    for (const auto &each : cases) {
        const QString before = shownPage();
        ASSERT_FALSE(before.isEmpty());
        each.write(each.count);
        fixture.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString followed = shownPage();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(item, &leave);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ViewSnapshots::hover(item);
        EXPECT_EQ(followed.toStdString(), shownPage().toStdString()) << each.how << " " << each.count;
        EXPECT_EQ(each.moves, before != followed) << each.how << " " << each.count;
    }
}
