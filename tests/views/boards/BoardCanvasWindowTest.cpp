#include "DocumentFixture.h"

#include "TableDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/BaseView.h"
#include "controls/QtColor.h"
#include "controls/FilledLabel.h"
#include "core/Database.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentZoom.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/SequenceType.h"
#include "records/scenes/SceneCard.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/world/Character.h"
#include "session/ProjectSession.h"
#include "session/RecordChanges.h"
#include "session/UndoableEdit.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/ColourCodeStrip.h"
#include "views/cards/SceneCardViewController.h"
#include "views/cards/CardTextEditing.h"
#include "views/cards/PaintedCardTexts.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/cards/TrackingItems.h"
#include "views/common/ZoomSelectorViewController.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <memory>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <climits>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

constexpr ProjectKind kMovie{1, 1};

class BoardCanvasWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Canvas"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        ASSERT_NE(section(), nullptr);
        ASSERT_NE(board(), nullptr);
    }

    BoardsSection *section() const { return document->sections().boardsSection; }
    Board *board() const
    {
        return section()->boards() ? section()->boards()->currentBoard() : nullptr;
    }
    BoardViewController *canvas() const { return section()->canvas(); }
    // The canvas card of the sequence with the key; nullptr for none.
    SequenceCardViewController *sequenceCardOf(const QString &uuid) const
    {
        for (CardViewController *made : canvas()->controls()) {
            auto *typed = qobject_cast<SequenceCardViewController *>(made);
            if (typed && typed->boardSequence()->uuid() == uuid)
                return typed;
        }
        return nullptr;
    }
    Story &project() const { return *document->currentStory(); }
    QString value(const QString &sql) const { return fileValue(file, sql); }

    QColor theme(const QString &key) const
    {
        MasterData &master = *fixture.app().masterData();
        const auto setting = master.getMasterThemeSetting(master.currentThemeUUID(), key);
        return QtColor::fromColorString(setting ? setting->settingValue() : QString());
    }

    // A card of the character on the board on show, written without undo.
    std::shared_ptr<BoardEntity> characterCard(const QString &characterUUID, float left)
    {
        return inserted<BoardEntity>(project(), [&](BoardEntity &e) {
            e.setBoardUUID(board()->boardUUID());
            e.setEntityType(1);
            e.setEntityUUID(characterUUID);
            e.setOnBoardFlag(1);
            e.setPercentageLeft(left);
            e.setPercentageTop(0.1f);
            e.setWidth(300);
            e.setHeight(70);
        });
    }

    template <class Card>
    Card *cardOf(const QString &boardEntityUUID) const
    {
        for (CardViewController *card : canvas()->controls()) {
            auto *typed = qobject_cast<Card *>(card);
            if (typed && card->boardEntity() && card->boardEntity()->uuid() == boardEntityUUID)
                return typed;
        }
        return nullptr;
    }

    // The card of a board entity among the cards made so far (none is made
    // for the asking).
    CardViewController *madeCard(const QString &boardEntityUUID) const
    {
        for (CardViewController *card : canvas()->madeCards()) {
            if (card->boardEntity() && card->boardEntity()->uuid() == boardEntityUUID)
                return card;
        }
        return nullptr;
    }

    // Every board entity on the board, the first at fractions (from, from),
    // each next one step further along the diagonal; written without undo.
    void placeOnADiagonal(float from, float step)
    {
        ChangeContext none;
        float at = from;
        for (const auto &entity : board()->boardEntities) {
            entity->setOnBoardFlag(1);
            entity->setPercentageLeft(at);
            entity->setPercentageTop(at);
            entity->setBeatBoardSectionUUID(QString());
            ASSERT_TRUE(entity->save(none));
            at += step;
        }
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
};

} // namespace

// A scene card of the canvas is made at the board's zoom; it has the fonts,
// frames and pixels of a card made at its designed fonts and then zoomed, at
// the zoom it is made at and after a later zoom.
TEST_F(BoardCanvasWindow, ASceneCardMadeAtTheZoomMatchesOneZoomedAfterwards)
{
    for (const float zoom : {0.75f, 1.5f}) {
        SCOPED_TRACE(zoom);
        board()->setZoomPercentage(zoom);
        ChangeContext none;
        ASSERT_TRUE(board()->save(none));
        section()->reload();
        ASSERT_NE(canvas(), nullptr);
        SceneCardViewController *made = nullptr;
        for (CardViewController *card : canvas()->controls()) {
            if (auto *scene = qobject_cast<SceneCardViewController *>(card))
                made = scene;
        }
        ASSERT_NE(made, nullptr);
        // The card belongs to its view, which the canvas would otherwise keep.
        auto *twinCard = new SceneCardViewController(canvas()->view());
        const std::unique_ptr<QWidget> designedView(twinCard->view());
        SceneCardViewController &designed = *twinCard;
        designed.setContext(made->context());
        designed.setBoard(board(), true);
        designed.setOnCanvas(true);
        // Placed as the canvas places a card: at its stored, unzoomed size.
        const BoardEntity &entity = *made->boardEntity();
        BaseView::setFrame(designed.view(),
                           QRectF(BaseView::frame(made->view()).topLeft(),
                                  QSizeF(entity.width() > 0 ? entity.width() : 250, entity.height())));
        const auto compare = [&] {
            EXPECT_EQ(BaseView::frame(designed.view()), BaseView::frame(made->view()));
            const QList<QWidget *> children = made->view()->findChildren<QWidget *>(
                QString(), Qt::FindDirectChildrenOnly);
            ASSERT_FALSE(children.isEmpty());
            for (QWidget *child : children) {
                SCOPED_TRACE(child->objectName().toStdString());
                auto *twin = designed.view()->findChild<QWidget *>(child->objectName(),
                                                                   Qt::FindDirectChildrenOnly);
                ASSERT_NE(twin, nullptr);
                EXPECT_EQ(twin->font(), child->font());
                EXPECT_EQ(twin->font().resolveMask(), child->font().resolveMask());
                EXPECT_EQ(twin->font().pointSizeF(), child->font().pointSizeF());
                EXPECT_EQ(twin->testAttribute(Qt::WA_SetFont), child->testAttribute(Qt::WA_SetFont));
                EXPECT_EQ(BaseView::frame(twin), BaseView::frame(child));
                EXPECT_EQ(twin->isHidden(), child->isHidden());
            }
            designed.view()->show();
            EXPECT_EQ(designed.view()->grab().toImage(), made->view()->grab().toImage());
        };
        designed.setBoardEntity(made->boardEntity());
        compare();
        board()->setZoomPercentage(1.0f);
        made->setZoom(1.0);
        designed.setZoom(1.0);
        compare();
    }
}

// The board shows its frame and its cards at their stored places and sizes
// at the board's zoom; the frame's pixels are the theme's.
TEST_F(BoardCanvasWindow, TheBoardShowsItsFrameAndCards)
{
    ASSERT_NE(canvas(), nullptr);
    ASSERT_FALSE(board()->boardEntities.empty());
    // One scene card at fractions (0.5, 0.25) of a 2000 x 1200 board at 0.75.
    const std::shared_ptr<BoardEntity> scene = board()->boardEntities.front();
    ASSERT_EQ(scene->entityType(), 7);
    scene->setPercentageLeft(0.5f);
    scene->setPercentageTop(0.25f);
    scene->setBeatBoardSectionUUID(QString());
    scene->setWidth(250);
    scene->setHeight(175);
    board()->setBoardWidth(2000);
    board()->setBoardHeight(1200);
    board()->setZoomPercentage(0.75f);
    ChangeContext none;
    ASSERT_TRUE(scene->save(none));
    ASSERT_TRUE(board()->save(none));
    // The other starter cards wait in the holding area, off the frame.
    for (const auto &other : board()->boardEntities) {
        if (other == scene)
            continue;
        other->setOnBoardFlag(2);
        ASSERT_TRUE(other->save(none));
    }
    section()->reload();
    ASSERT_NE(canvas(), nullptr);

    EXPECT_EQ(canvas()->view()->size(), QSize(1500, 900));
    EXPECT_EQ(canvas()->controls().size(), 1u + board()->boardLabels.size()
                                               + board()->boardSequences.size());
    auto *card = cardOf<SceneCardViewController>(scene->uuid());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(BaseView::frame(card->view()), QRectF(750, 225, 187.5, 131.25));
    EXPECT_EQ(card->view()->parentWidget(), canvas()->view());

    const QImage pixels = canvas()->view()->grab().toImage();
    EXPECT_EQ(QColor(pixels.pixel(1, 450)), theme(QStringLiteral("QMKBoardBorderColor")));
    const BoardCanvasLayout::Frame &frame = canvas()->frame();
    ASSERT_FALSE(frame.bandLabels.empty());
    const QRectF act = frame.bandLabels.front().frame;
    EXPECT_EQ(QColor(pixels.pixel(int(act.x()) + 5, int(act.center().y()))),
              theme(QStringLiteral("QMKActFillColor")));
    ASSERT_FALSE(frame.rows.empty());
    ASSERT_FALSE(frame.rows.front().labels.empty());
    const BoardCanvasGeometry::ColumnLabel &beat = frame.rows.front().labels.front();
    const QString fillKey = beat.themeKind == 10 ? QStringLiteral("QMKBeatSinglePageFillColor")
                                                 : QStringLiteral("QMKBeatMultiPageFillColor");
    EXPECT_EQ(QColor(pixels.pixel(int(beat.frame.x()) + 2, int(beat.frame.y()) + 2)), theme(fillKey));
    // Every card on the canvas sits at the frame the layout gives it.
    EXPECT_EQ(canvas()->controls().size(),
              BoardCanvasLayout::placedObjects(project(), *board(), false, true).size());
}

// A character renamed through the record API retitles its card; Edit > Undo
// of the rename shows the old name again.
TEST_F(BoardCanvasWindow, CardsFollowARenameAndItsUndo)
{
    const auto character = inserted<Character>(project(), [](Character &c) {
        c.setCharacterName(QStringLiteral("Ann"));
    });
    ASSERT_NE(character, nullptr);
    const auto entity = characterCard(character->uuid(), 0.3f);
    ASSERT_NE(entity, nullptr);
    section()->reload();
    auto *card = cardOf<CharacterViewController>(entity->uuid());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Ann"));
    // A non-scene card stored 300 wide is drawn 250 wide, without a save.
    EXPECT_EQ(BaseView::frame(card->view()).width(), 250 * board()->layoutZoom());
    EXPECT_EQ(value(QStringLiteral("SELECT Width FROM tblBoardEntity WHERE BoardEntityUUID = '%1'")
                        .arg(entity->uuid())),
              QStringLiteral("300"));

    {
        UndoableEdit edit(*document->session(), QStringLiteral("Rename"));
        const auto held = records<Character>(project()).getForUUID(character->uuid());
        ASSERT_NE(held, nullptr);
        held->setCharacterName(QStringLiteral("Bea"));
        ASSERT_TRUE(held->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    card = cardOf<CharacterViewController>(entity->uuid());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Bea"));
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    card = cardOf<CharacterViewController>(entity->uuid());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Ann"));
}

// Choosing another board from View > Boards makes it active in one step;
// Edit > Undo shows the first board again.
TEST_F(BoardCanvasWindow, AnotherBoardFromTheMenuAndItsUndo)
{
    const QString first = board()->boardUUID();
    const auto second = inserted<Board>(project(), [&](Board &b) {
        b.setEntityUUID(board()->entityUUID());
        b.setTitle(QStringLiteral("Second"));
        b.setBoardWidth(1200);
        b.setBoardHeight(800);
        b.setBoardView(1);
        b.setZoomPercentage(1);
    });
    ASSERT_NE(second, nullptr);
    section()->reload();
    document->windowBecameKey();
    QMenu *boards = fixture.app().menus().submenu(MenuItem::mnuBViewBoard);
    ASSERT_NE(boards, nullptr);
    ASSERT_EQ(boards->actions().size(), 1);
    EXPECT_EQ(boards->actions().front()->text(), QStringLiteral("Second"));

    boards->actions().front()->trigger();
    EXPECT_EQ(section()->currentBoardUUID(), second->uuid());
    EXPECT_EQ(value(QStringLiteral("SELECT ActiveBoardFlag FROM tblBoard WHERE BoardUUID = '%1'")
                        .arg(first)),
              QStringLiteral("0"));
    ASSERT_NE(canvas(), nullptr);
    EXPECT_EQ(canvas()->currentBoard()->boardUUID(), second->uuid());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("CHANGEDBOARDS")));
    // Choosing the active board again changes nothing.
    EXPECT_TRUE(section()->changeActiveBoard(second->uuid()));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("CHANGEDBOARDS")));

    undo->trigger();
    EXPECT_EQ(section()->currentBoardUUID(), first);
    ASSERT_NE(canvas(), nullptr);
    EXPECT_EQ(canvas()->currentBoard()->boardUUID(), first);
    EXPECT_EQ(value(QStringLiteral("SELECT ActiveBoardFlag FROM tblBoard WHERE BoardUUID = '%1'")
                        .arg(first)),
              QStringLiteral("1"));
}

// The tracking entries of a card stack by their types' orders, then their
// own; a linked entry's text is shown without writing it; show and hide are
// one step each.
TEST_F(BoardCanvasWindow, TrackingItemsInOrderAndOneStepEach)
{
    const auto character = inserted<Character>(project(), [](Character &c) {
        c.setCharacterName(QStringLiteral("Ann"));
    });
    const auto entity = characterCard(character->uuid(), 0.2f);
    const auto typeOrder = [&](qint64 order) {
        return inserted<EntityTrackingType>(project(), [&](EntityTrackingType &t) {
            t.setTitle(QStringLiteral("Type %1").arg(order));
            t.setSortOrder(order);
        });
    };
    const auto second = typeOrder(2);
    const auto first = typeOrder(1);
    const auto objectEntry = inserted<EntityTracking>(project(), [&](EntityTracking &t) {
        t.setEntityType(1);
        t.setEntityUUID(character->uuid());
        t.setDescription(QStringLiteral("linked text"));
    });
    struct Entry {
        std::shared_ptr<EntityTrackingType> type;
        qint64 order;
        QString text;
    };
    for (const Entry &entry : {Entry{second, 5, "two-five"}, Entry{first, 7, ""},
                               Entry{first, 3, "one-three"}}) {
        inserted<EntityTracking>(project(), [&](EntityTracking &t) {
            t.setEntityType(1);
            t.setEntityUUID(entity->uuid());
            t.setEntityTrackingTypeUUID(entry.type->uuid());
            t.setSortOrder(entry.order);
            t.setDescription(entry.text);
            if (entry.text.isEmpty())
                t.setLinkedToEntityTrackingUUID(objectEntry->uuid());
        });
    }
    section()->reload();
    auto *card = cardOf<CharacterViewController>(entity->uuid());
    ASSERT_NE(card, nullptr);
    const QRectF hidden = BaseView::frame(card->view());

    section()->toggleTracking(card);
    TrackingItems *items = canvas()->trackingItemsOf(card);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->shownTexts(),
              (QStringList{"one-three", "linked text", "two-five"}));
    EXPECT_GT(BaseView::frame(card->view()).height(), hidden.height());
    EXPECT_EQ(value(QStringLiteral("SELECT TrackingVisibleFlag FROM tblBoardEntity WHERE "
                                   "BoardEntityUUID = '%1'").arg(entity->uuid())),
              QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblEntityTracking WHERE Description = "
                                   "'linked text'")),
              QStringLiteral("1"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("SHOWHIDETRACKING")));

    // An entry added elsewhere (a full view's tracking list) shows at once.
    {
        UndoableEdit edit(*document->session(), QStringLiteral("Add Tracking"));
        auto added = std::make_shared<EntityTracking>();
        added->setEntityType(1);
        added->setEntityUUID(entity->uuid());
        added->setEntityTrackingTypeUUID(first->uuid());
        added->setSortOrder(9);
        added->setDescription(QStringLiteral("added later"));
        ASSERT_TRUE(added->insertIntoDatabase(project(), true, edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    card = cardOf<CharacterViewController>(entity->uuid());
    ASSERT_NE(card, nullptr);
    items = canvas()->trackingItemsOf(card);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->shownTexts(),
              (QStringList{"one-three", "linked text", "added later", "two-five"}));

    section()->toggleTracking(card);
    EXPECT_EQ(canvas()->trackingItemsOf(card), nullptr);
    EXPECT_EQ(BaseView::frame(card->view()), hidden);
    EXPECT_EQ(value(QStringLiteral("SELECT TrackingVisibleFlag FROM tblBoardEntity WHERE "
                                   "BoardEntityUUID = '%1'").arg(entity->uuid())),
              QStringLiteral("0"));
}

// Showing the board again and again, and a theme change, leave one frame on
// the canvas and the same number of observers; closing leaves none.
TEST_F(BoardCanvasWindow, RepeatedShowsKeepOneFrameAndTheirObservers)
{
    ASSERT_NE(canvas(), nullptr);
    const std::size_t cards = canvas()->controls().size();
    section()->reload();
    const int observers = NotificationCenter::shared().observerCount(canvas());
    EXPECT_EQ(observers, 1);
    for (int i = 0; i < 3; ++i) {
        section()->reload();
        NotificationCenter::shared().post(Notice::ThemeChanged, QString());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(canvas(), nullptr);
    EXPECT_EQ(canvas()->controls().size(), cards);
    EXPECT_EQ(NotificationCenter::shared().observerCount(canvas()), observers);
    const QList<QWidget *> children =
        canvas()->view()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The cards, one overlay of labels and dividers, the beat strip and the
    // strip's one title per band: nothing else.
    EXPECT_EQ(std::size_t(children.size()), cards + 2 + canvas()->frame().bandLabels.size());
    QPointer<QWidget> shown = canvas()->view();
    section()->removeControls();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(section()->canvas(), nullptr);
}

// The scroll place is stored when the board goes and restored when it is
// shown again.
TEST_F(BoardCanvasWindow, TheScrollPlaceRoundTrips)
{
    board()->setBoardWidth(4000);
    board()->setBoardHeight(3000);
    ChangeContext none;
    ASSERT_TRUE(board()->save(none));
    section()->reload();
    ASSERT_NE(section()->scrollArea(), nullptr);
    section()->scrollArea()->horizontalScrollBar()->setValue(400);
    section()->scrollArea()->verticalScrollBar()->setValue(300);
    section()->reload();
    ASSERT_NE(section()->scrollArea(), nullptr);
    EXPECT_EQ(section()->scrollArea()->horizontalScrollBar()->value(), 400);
    EXPECT_EQ(section()->scrollArea()->verticalScrollBar()->value(), 300);
    EXPECT_NEAR(value(QStringLiteral("SELECT LastHorizontalScrollPercentage FROM tblBoard WHERE "
                                     "BoardUUID = '%1'").arg(board()->boardUUID())).toDouble(),
                0.1, 1e-6);
}

// The holding area lists the cards that wait off the board; a board whose
// layout is the list shows its cards under their act and section headers,
// with the cards the canvas would show.
TEST_F(BoardCanvasWindow, HoldingAreaAndTheBoardAsAList)
{
    ASSERT_GE(board()->boardEntities.size(), 2u);
    const std::shared_ptr<BoardEntity> waiting = board()->boardEntities.front();
    waiting->setOnBoardFlag(2);
    ChangeContext none;
    ASSERT_TRUE(waiting->save(none));
    document->thisStory()->setBlotboxSectionShowing(1);
    ASSERT_TRUE(document->thisStory()->save(none));
    section()->reload();
    CardListView *holding = section()->holdingAreaList();
    ASSERT_NE(holding, nullptr);
    EXPECT_GE(holding->model()->indexOf(QStringLiteral("BoardEntity"), waiting->uuid()), 0);
    const std::size_t onCanvas = canvas()->controls().size();

    board()->setBoardView(2);
    ASSERT_TRUE(board()->save(none));
    section()->reload();
    EXPECT_EQ(section()->canvas(), nullptr);
    CardListView *list = section()->boardList();
    ASSERT_NE(list, nullptr);
    const CardListModel &model = *list->model();
    std::size_t cards = 0;
    ASSERT_GT(model.rowCount(), 0);
    EXPECT_TRUE(model.row(0).isDivider());            // the first act's header
    for (int row = 0; row < model.rowCount(); ++row) {
        if (!model.row(row).isDivider())
            ++cards;
    }
    EXPECT_EQ(cards, onCanvas);
    EXPECT_LT(model.indexOf(QStringLiteral("BoardEntity"), waiting->uuid()), 0);
    EXPECT_NE(section()->holdingAreaList(), nullptr);
}

// A scene card shows its colour codes and follows an edit of one; a sequence
// without a type reads black on white, with its number of scenes.
TEST_F(BoardCanvasWindow, SceneColoursAndUntypedSequences)
{
    const auto code = inserted<ColorCode>(project(), [](ColorCode &c) {
        c.setTitle(QStringLiteral("Night"));
        c.setFillColor(ColorText::stringFromColor(QtColor::toRgba(QColor(10, 20, 30))));
    });
    ASSERT_NE(code, nullptr);
    const std::shared_ptr<BoardEntity> entity = board()->boardEntities.front();
    ASSERT_EQ(entity->entityType(), 7);
    {
        const auto scene = records<SceneCard>(project()).getForUUID(entity->entityUUID());
        ASSERT_NE(scene, nullptr);
        scene->setColorCode2UUID(code->uuid());
        ChangeContext none;
        ASSERT_TRUE(scene->save(none));
    }
    const auto sequence = inserted<BoardSequence>(project(), [&](BoardSequence &q) {
        q.setBoardUUID(board()->boardUUID());
        q.setTitle(QStringLiteral("Chase"));
        q.setOnBoardFlag(1);
        q.setPercentageLeft(0.6f);
        q.setPercentageTop(0.6f);
        q.setWidth(250);
        q.setHeight(100);
    });
    ASSERT_NE(sequence, nullptr);
    section()->reload();
    auto *card = cardOf<SceneCardViewController>(entity->uuid());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->colourStrip()->fillOf(1), QColor(10, 20, 30));
    EXPECT_TRUE(card->colourStrip()->toolTipOf(1).startsWith(QStringLiteral("Night\n\n")));
    {
        UndoableEdit edit(*document->session(), QStringLiteral("Colour"));
        const auto held = records<ColorCode>(project()).getForUUID(code->uuid());
        held->setFillColor(ColorText::stringFromColor(QtColor::toRgba(QColor(200, 0, 0))));
        ASSERT_TRUE(held->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    EXPECT_EQ(card->colourStrip()->fillOf(1), QColor(200, 0, 0));

    SequenceCardViewController *shown = nullptr;
    for (CardViewController *candidate : canvas()->controls()) {
        auto *typed = qobject_cast<SequenceCardViewController *>(candidate);
        if (typed && typed->boardSequence()->uuid() == sequence->uuid())
            shown = typed;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->textColour(), QColor(Qt::black));
    using Sequence = SequenceCardViewController::Field;
    EXPECT_EQ(shown->texts()->fill(int(Sequence::Title)).color(QPalette::WindowText),
              QColor(Qt::black));
    EXPECT_EQ(shown->fieldText(Sequence::Scenes),
              QStringLiteral("0 ") + localizedString(QStringLiteral("SCENES")));
    EXPECT_TRUE(shown->editButton()->isHidden());
}

// A TV series' board: one band per story group with a label for each of its
// member stories, the stories' columns laid out from x = 4.
TEST(BoardCanvasSeries, StoryGroupBandsAndStoryLabels)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.completedProjectFile({2, 2}, QStringLiteral("Series")));
    ASSERT_NE(document, nullptr);
    BoardsSection *section = document->sections().boardsSection;
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->boards(), nullptr);
    Board *board = section->boards()->currentBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->storyGroups.empty());
    ASSERT_NE(section->canvas(), nullptr);
    const BoardCanvasLayout::Frame &frame = section->canvas()->frame();
    EXPECT_EQ(frame.bandLabels.size(), board->storyGroups.size());
    std::size_t stories = 0;
    for (const auto &members : board->storyGroupStories)
        stories += members.size();
    std::size_t labels = 0;
    for (const auto &row : frame.rows)
        labels += row.labels.size();
    EXPECT_EQ(labels, stories);
    ASSERT_FALSE(board->storyGroupStoriesData.empty());
    EXPECT_EQ(board->storyGroupStoriesData.front().left, 4);
    ASSERT_FALSE(frame.labelStoryUUIDs.empty());
    EXPECT_EQ(frame.labelStoryUUIDs.front(), board->storyGroupStories.front().front()->storyUUID());
}

// A card whose row an edit deletes leaves the canvas and the loaded boards
// when the edit commits; the undo brings it back.
TEST_F(BoardCanvasWindow, ARemovedCardLeavesTheCanvasAndTheBoards)
{
    ASSERT_NE(canvas(), nullptr);
    const std::shared_ptr<BoardEntity> entity = board()->boardEntities.front();
    const QString uuid = entity->uuid();
    ASSERT_NE(cardOf<SceneCardViewController>(uuid), nullptr);
    const std::size_t cards = canvas()->controls().size();
    {
        UndoableEdit edit(*document->session(), QStringLiteral("Delete"));
        entity->setDeletedFlag(1);
        ASSERT_TRUE(edit.isActive() && entity->save(edit.context()) && edit.commit());
    }
    ASSERT_NE(canvas(), nullptr);
    EXPECT_EQ(cardOf<SceneCardViewController>(uuid), nullptr);
    EXPECT_EQ(canvas()->controls().size(), cards - 1);
    for (const auto &remaining : board()->boardEntities)
        EXPECT_NE(remaining->uuid(), uuid);
    document->session()->undo(*static_cast<CommandHost &>(*document).effects());
    ASSERT_NE(canvas(), nullptr);
    EXPECT_NE(cardOf<SceneCardViewController>(uuid), nullptr);
    EXPECT_EQ(canvas()->controls().size(), cards);
}

// A card whose row a partner's batch deletes outright (not flagged) leaves the canvas and
// the loaded boards as the batch is applied.
TEST_F(BoardCanvasWindow, ACardWhoseRowAPartnerDeletesLeavesTheCanvas)
{
    ASSERT_NE(canvas(), nullptr);
    // A scene card no other card hangs from, so that the boards need not be read again.
    QString uuid;
    for (const auto &entity : board()->boardEntities) {
        const bool hangs = std::any_of(board()->boardEntities.begin(), board()->boardEntities.end(),
                                       [&](const auto &other) {
                                           return other->sceneCardBoardEntityUUID() == entity->uuid();
                                       });
        if (entity->entityType() == BoardEntity::kSceneCardType && !hangs)
            uuid = entity->uuid();
    }
    ASSERT_NE(cardOf<SceneCardViewController>(uuid), nullptr);
    const BoardViewController *shown = canvas();
    const std::size_t cards = canvas()->controls().size();
    ASSERT_TRUE(project().database()->exec(
        QStringLiteral("DELETE FROM tblBoardEntity WHERE BoardEntityUUID = '%1'").arg(uuid)));
    RecordChanges batch;
    batch.setSource(RecordChanges::Source::Sync);
    batch.add(BoardEntity::kTableNumber, uuid, RecordChange::Deleted);
    document->session()->publishChanges(batch);
    ASSERT_EQ(canvas(), shown);
    EXPECT_EQ(cardOf<SceneCardViewController>(uuid), nullptr);
    EXPECT_EQ(canvas()->controls().size(), cards - 1);
    for (const auto &remaining : board()->boardEntities)
        EXPECT_NE(remaining->uuid(), uuid);
}

// A card's widget is made when its frame comes into view: scrolling to it
// makes it at its placed frame; a card asked for by code is made at its
// frame too, and one removed before it was made never shows.
TEST_F(BoardCanvasWindow, CardsAreMadeAsTheyComeIntoView)
{
    board()->setBoardWidth(4000);
    board()->setBoardHeight(3000);
    board()->setZoomPercentage(1);
    ChangeContext none;
    ASSERT_TRUE(board()->save(none));
    const std::shared_ptr<BoardEntity> far = board()->boardEntities.front();
    ASSERT_EQ(far->entityType(), 7);
    far->setPercentageLeft(0.9f);
    far->setPercentageTop(0.9f);
    far->setBeatBoardSectionUUID(QString());
    ASSERT_TRUE(far->save(none));
    const auto character = inserted<Character>(project(), [](Character &c) {
        c.setCharacterName(QStringLiteral("Ann"));
    });
    ASSERT_NE(character, nullptr);
    const auto asked = characterCard(character->uuid(), 0.9f);
    const auto removed = characterCard(character->uuid(), 0.8f);
    ASSERT_NE(asked, nullptr);
    ASSERT_NE(removed, nullptr);
    section()->reload();
    ASSERT_NE(canvas(), nullptr);
    QScrollArea *area = section()->scrollArea();
    ASSERT_NE(area, nullptr);
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);

    std::map<QString, QRectF> placed;
    const auto objects = BoardCanvasLayout::placedObjects(project(), *board(), false, true);
    for (const auto &object : objects) {
        if (const auto entity = BoardObjects::entity(object.object))
            placed[entity->uuid()] = object.frame;
    }
    ASSERT_EQ(placed.count(far->uuid()), 1u);
    const auto made = [this](const QString &uuid) { return madeCard(uuid); };
    const QRect visible(QPoint(0, 0), area->viewport()->size());
    ASSERT_FALSE(visible.intersects(placed[far->uuid()].toAlignedRect().adjusted(-20, -20, 20, 20)));
    EXPECT_EQ(made(far->uuid()), nullptr);
    EXPECT_EQ(made(asked->uuid()), nullptr);
    EXPECT_GE(canvas()->waitingCardCount(), 3u);

    // Down, then right: the card at the top right stays out of view.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    CardViewController *scrolledTo = made(far->uuid());
    ASSERT_NE(scrolledTo, nullptr);
    EXPECT_EQ(BaseView::frame(scrolledTo->view()),
              QRectF(placed[far->uuid()].topLeft(), QSizeF(250, 175)));
    EXPECT_TRUE(scrolledTo->view()->isVisible());
    EXPECT_EQ(made(asked->uuid()), nullptr);

    EXPECT_TRUE(canvas()->removeBoardObject(removed->uuid()));
    auto *onDemand = cardOf<CharacterViewController>(asked->uuid());
    ASSERT_NE(onDemand, nullptr);
    EXPECT_EQ(canvas()->waitingCardCount(), 0u);
    EXPECT_EQ(BaseView::frame(onDemand->view()).topLeft(), placed[asked->uuid()].topLeft());
    EXPECT_EQ(BaseView::frame(onDemand->view()).width(), 250);
    EXPECT_EQ(cardOf<CharacterViewController>(removed->uuid()), nullptr);
    EXPECT_EQ(canvas()->controls().size(), objects.size() - 1);
}

// A novel by chapter lists every sequence of its board, those waiting in the
// holding area too, and its canvas shows the one on the board; a series
// keeps no sequences.
TEST_F(BoardCanvasWindow, StoryGroupBoardsListTheirSequencesByKind)
{
    const struct {
        ProjectKind kind;
        std::size_t listed;
        std::size_t waiting;
        std::size_t cards;
    } cases[] = {{{4, 3}, 2, 1, 1}, {{2, 2}, 0, 0, 0}};
    for (const auto &c : cases) {
        const QString path =
            fixture.completedProjectFile(c.kind, QStringLiteral("Groups%1").arg(c.kind.fileType));
        Document *opened = fixture.open(path);
        ASSERT_NE(opened, nullptr) << c.kind.fileType;
        BoardsSection *groups = opened->sections().boardsSection;
        ASSERT_TRUE(groups->boards() && groups->boards()->currentBoard()) << c.kind.fileType;
        Board *shown = groups->boards()->currentBoard();
        ASSERT_FALSE(shown->storyGroupStoriesData.empty());
        const QString story = shown->storyGroupStoriesData.front().storyUUID;
        for (const qint64 flag : {1, 2}) {
            ASSERT_NE((inserted<BoardSequence>(*opened->currentStory(), [&](BoardSequence &s) {
                          s.setBoardUUID(shown->boardUUID());
                          s.setOnBoardFlag(flag);
                          s.setBeatBoardSectionUUID(story);
                          s.setPercentageLeft(0.2f);
                          s.setPercentageTop(0.2f);
                          s.setWidth(250);
                          s.setHeight(100);
                      })),
                      nullptr);
        }
        groups->reload();
        shown = groups->boards()->currentBoard();
        EXPECT_EQ(shown->boardSequences.size(), c.listed) << c.kind.fileType;
        EXPECT_EQ(shown->blotboxSequences.size(), c.waiting) << c.kind.fileType;
        ASSERT_NE(groups->canvas(), nullptr);
        std::size_t cards = 0;
        for (CardViewController *card : groups->canvas()->controls())
            cards += qobject_cast<SequenceCardViewController *>(card) != nullptr;
        EXPECT_EQ(cards, c.cards) << c.kind.fileType;
    }
}

// View > Zoom of the board stores the board's zoom without an undo step and
// lays the board out again at it; the story keeps its zoom.
TEST_F(BoardCanvasWindow, TheBoardZoomFromTheMenuLaysTheBoardOutAgain)
{
    const std::shared_ptr<BoardEntity> scene = board()->boardEntities.front();
    ASSERT_EQ(scene->entityType(), 7);
    scene->setWidth(250);
    scene->setHeight(175);
    ChangeContext none;
    ASSERT_TRUE(scene->save(none));
    board()->setZoomPercentage(1);
    ASSERT_TRUE(board()->save(none));
    section()->reload();
    const QString undoText = undo->text();
    const float storyZoom = float(document->thisStory()->zoomPercentage());
    const QSize unzoomed = canvas()->view()->size();

    QAction *zoom = fixture.app().menus().action(MenuItem::mnuBZoom);
    ASSERT_NE(zoom, nullptr);
    document->windowBecameKey();
    ASSERT_TRUE(zoom->isEnabled());
    zoom->trigger();
    ASSERT_NE(document->zoom().zoomSelector(), nullptr);
    document->zoom().zoomSelector()->slider()->setValue(50);
    document->zoom().zoomSelector()->save();
    EXPECT_EQ(document->zoom().zoomSheet(), nullptr);

    ASSERT_NE(canvas(), nullptr);
    EXPECT_FLOAT_EQ(board()->zoomPercentage(), 0.5f);
    EXPECT_EQ(value(QStringLiteral("SELECT ZoomPercentage FROM tblBoard WHERE BoardUUID = '%1'")
                        .arg(board()->boardUUID())),
              QStringLiteral("0.5"));
    // The width halves; the height still fills the view, as a short board's does.
    EXPECT_EQ(canvas()->view()->width(), unzoomed.width() / 2);
    auto *card = cardOf<SceneCardViewController>(scene->uuid());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(BaseView::frame(card->view()).size(), QSizeF(125, 87.5));
    EXPECT_EQ(undo->text(), undoText);
    EXPECT_FLOAT_EQ(float(document->thisStory()->zoomPercentage()), storyZoom);
}

// Show and hide all tracking from the menu: every card with entries shows
// them, each command one step; Edit > Undo hides them again.
TEST_F(BoardCanvasWindow, AllTrackingFromTheMenuIsOneStepEach)
{
    const auto character = inserted<Character>(project(), [](Character &c) {
        c.setCharacterName(QStringLiteral("Ann"));
    });
    const auto tracked = characterCard(character->uuid(), 0.2f);
    const auto untracked = characterCard(character->uuid(), 0.5f);
    const auto type = inserted<EntityTrackingType>(project(), [](EntityTrackingType &t) {
        t.setTitle(QStringLiteral("Arc"));
        t.setSortOrder(1);
    });
    inserted<EntityTracking>(project(), [&](EntityTracking &t) {
        t.setEntityType(1);
        t.setEntityUUID(tracked->uuid());
        t.setEntityTrackingTypeUUID(type->uuid());
        t.setDescription(QStringLiteral("falls"));
    });
    section()->reload();
    document->windowBecameKey();
    const auto flag = [&](const QString &uuid) {
        return value(QStringLiteral("SELECT TrackingVisibleFlag FROM tblBoardEntity WHERE "
                                    "BoardEntityUUID = '%1'").arg(uuid));
    };
    const QString undoShow = QStringLiteral("Undo ") + localizedString(QStringLiteral("SHOWHIDETRACKING"));

    QAction *showAll = fixture.app().menus().action(MenuItem::mnuVBShowAllTracking);
    ASSERT_TRUE(showAll && showAll->isEnabled());
    const QPointer<CharacterViewController> shown = cardOf<CharacterViewController>(tracked->uuid());
    ASSERT_NE(shown, nullptr);
    showAll->trigger();
    auto *card = cardOf<CharacterViewController>(tracked->uuid());
    ASSERT_NE(card, nullptr);
    // The canvas shows its own write: the card stays, it is not made again.
    EXPECT_EQ(card, shown.data());
    ASSERT_NE(canvas()->trackingItemsOf(card), nullptr);
    EXPECT_EQ(canvas()->trackingItemsOf(card)->shownTexts(), QStringList{"falls"});
    EXPECT_EQ(canvas()->trackingItemsOf(cardOf<CharacterViewController>(untracked->uuid())), nullptr);
    EXPECT_EQ(flag(tracked->uuid()), QStringLiteral("1"));
    EXPECT_EQ(flag(untracked->uuid()), QStringLiteral("1"));
    EXPECT_EQ(undo->text(), undoShow);

    fixture.app().menus().action(MenuItem::mnuVBHideAllTracking)->trigger();
    card = cardOf<CharacterViewController>(tracked->uuid());
    EXPECT_EQ(canvas()->trackingItemsOf(card), nullptr);
    EXPECT_EQ(flag(tracked->uuid()), QStringLiteral("0"));

    undo->trigger();                    // the hide: shown again
    EXPECT_EQ(flag(tracked->uuid()), QStringLiteral("1"));
    card = cardOf<CharacterViewController>(tracked->uuid());
    ASSERT_NE(card, nullptr);
    EXPECT_NE(canvas()->trackingItemsOf(card), nullptr);
    undo->trigger();                    // the show: hidden, as before it
    EXPECT_EQ(flag(tracked->uuid()), QStringLiteral("0"));
    card = cardOf<CharacterViewController>(tracked->uuid());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(canvas()->trackingItemsOf(card), nullptr);
}

// A board shown again at its stored scroll place makes the cards in view
// there, not those at the canvas's top left.
TEST_F(BoardCanvasWindow, AShownBoardMakesTheCardsAtItsScrollPlace)
{
    ASSERT_GE(board()->boardEntities.size(), 2u);
    board()->setBoardWidth(4000);
    board()->setBoardHeight(3000);
    board()->setZoomPercentage(1);
    ChangeContext none;
    ASSERT_TRUE(board()->save(none));
    const std::shared_ptr<BoardEntity> near = board()->boardEntities[0];
    const std::shared_ptr<BoardEntity> far = board()->boardEntities[1];
    for (const auto &[entity, at] : {std::pair{near, 0.0f}, std::pair{far, 0.9f}}) {
        entity->setPercentageLeft(at);
        entity->setPercentageTop(at);
        entity->setBeatBoardSectionUUID(QString());
        ASSERT_TRUE(entity->save(none));
    }
    section()->reload();
    QScrollArea *area = section()->scrollArea();
    ASSERT_NE(area, nullptr);
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QPoint scrolled(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    ASSERT_GT(scrolled.x(), 400);
    ASSERT_GT(scrolled.y(), 400);

    section()->reload();
    area = section()->scrollArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()),
              scrolled);
    EXPECT_NE(madeCard(far->uuid()), nullptr);
    EXPECT_EQ(madeCard(near->uuid()), nullptr);
    EXPECT_NE(canvas()->waitingCardCount(), 0u);
}

// Cards that paint every pixel of their frame are opaque to Qt, which then
// skips what they cover: the canvas paints the same pixels as when every
// card is painted in full, for cards stacked over each other at a zoom
// below 1, a sequence among them.
TEST_F(BoardCanvasWindow, OpaqueCardsPaintAsCardsPaintedInFull)
{
    board()->setZoomPercentage(0.75f);
    ChangeContext none;
    ASSERT_TRUE(board()->save(none));
    placeOnADiagonal(0.1f, 0.03f);
    ASSERT_NE(inserted<BoardSequence>(project(), [&](BoardSequence &q) {
                  q.setBoardUUID(board()->boardUUID());
                  q.setTitle(QStringLiteral("Chase"));
                  q.setDescription(QStringLiteral("Over the roofs"));
                  q.setOnBoardFlag(1);
                  q.setPercentageLeft(0.12f);
                  q.setPercentageTop(0.12f);
                  q.setWidth(250);
                  q.setHeight(100);
              }),
              nullptr);
    section()->reload();
    ASSERT_NE(canvas(), nullptr);
    const std::vector<CardViewController *> &cards = canvas()->controls();
    const auto opaque = std::count_if(cards.begin(), cards.end(), [](CardViewController *card) {
        return card->view()->testAttribute(Qt::WA_OpaquePaintEvent);
    });
    ASSERT_GE(opaque, 2);

    const QImage culled = canvas()->view()->grab().toImage();
    for (CardViewController *card : cards)
        card->view()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage full = canvas()->view()->grab().toImage();
    EXPECT_EQ(culled, full);
}

// A sequence card paints its texts in one child: at a zoom below 1, in its
// type's colours, enabled and disabled, it shows the pixels of a label at
// each field (the filled ones with the underline, or the box of one that
// wraps, that the card's view draws for a filled label).
TEST_F(BoardCanvasWindow, PaintedSequenceTextsPaintAsLabels)
{
    board()->setZoomPercentage(0.75f);
    ChangeContext none;
    ASSERT_TRUE(board()->save(none));
    const auto type = inserted<SequenceType>(project(), [](SequenceType &t) {
        t.setTitle(QStringLiteral("Pursuit"));
        t.setFillColor(ColorText::stringFromColor(QtColor::toRgba(QColor(250, 230, 120))));
        t.setTextColor(ColorText::stringFromColor(QtColor::toRgba(QColor(20, 40, 160))));
    });
    ASSERT_NE(type, nullptr);
    const auto sequence = inserted<BoardSequence>(project(), [&](BoardSequence &q) {
        q.setBoardUUID(board()->boardUUID());
        q.setSequenceTypeUUID(type->uuid());
        q.setTitle(QStringLiteral("Chase over the roofs of the old town"));
        q.setDescription(QStringLiteral("The thief runs, the guard follows; a tile gives way "
                                        "and both hang over the square."));
        q.setPageNumber(12);
        q.setOnBoardFlag(1);
        q.setPercentageLeft(0.3f);
        q.setPercentageTop(0.3f);
        q.setWidth(250);
        q.setHeight(110);
    });
    ASSERT_NE(sequence, nullptr);
    section()->reload();
    SequenceCardViewController *card = sequenceCardOf(sequence->uuid());
    ASSERT_NE(card, nullptr);
    using F = SequenceCardViewController::Field;
    PaintedCardTexts *texts = card->texts();
    ASSERT_TRUE(texts->fill(int(F::Description)).color(QPalette::Window) == QColor(250, 230, 120));
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        setCardTextEditingEnabled(card->view(), enabled);
        texts->show();
        const QImage painted = card->view()->grab().toImage();
        // The reference: a label at each field, as the card made them.
        std::vector<std::unique_ptr<QLabel>> labels;
        for (const auto &[field, filled] : {std::pair{F::Title, true}, {F::Page, true},
                                            {F::Description, true}, {F::Scenes, false},
                                            {F::Footer, true}}) {
            const int i = int(field);
            if (!texts->isShown(i))
                continue;
            auto label = filled ? std::make_unique<FilledLabel>(card->view())
                                : std::make_unique<QLabel>(card->view());
            label->setGeometry(card->fieldRect(field));
            label->setFont(texts->fieldFont(i));
            label->setPalette(filled ? texts->fill(i) : texts->palette());
            label->setAlignment(Qt::Alignment(texts->drawFlags(i))
                                & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask));
            label->setWordWrap(texts->wordWrap(i));
            label->setTextInteractionFlags(Qt::NoTextInteraction);
            label->setEnabled(texts->isFieldEnabled(i));
            label->setText(texts->paintedText(i));
            label->show();
            labels.push_back(std::move(label));
        }
        ASSERT_EQ(labels.size(), 5u);
        texts->hide();
        EXPECT_EQ(painted, card->view()->grab().toImage());
    }
    texts->show();
}

// A text longer than its field ends in an ellipsis where the field cuts it,
// on one line and wrapped; a text that fits is drawn whole. What is drawn
// fits the field.
TEST_F(BoardCanvasWindow, PaintedTextsTooLongForTheirFieldEndInAnEllipsis)
{
    const QString longTitle = QStringLiteral("Chase over the roofs of the old town at the dead of night");
    QString longDescription;
    for (int i = 0; i < 30; ++i)
        longDescription += QStringLiteral("The thief runs and the guard follows. ");
    const QString shortDescription = QStringLiteral("A tile gives way.");
    for (const float zoom : {1.0f, 0.75f}) {
        board()->setZoomPercentage(zoom);
        ChangeContext none;
        ASSERT_TRUE(board()->save(none));
        const auto sequence = inserted<BoardSequence>(project(), [&](BoardSequence &q) {
            q.setBoardUUID(board()->boardUUID());
            q.setTitle(longTitle);
            q.setDescription(longDescription);
            q.setOnBoardFlag(1);
            q.setPercentageLeft(0.3f);
            q.setPercentageTop(0.3f);
            q.setWidth(250);
            q.setHeight(175);
        });
        ASSERT_NE(sequence, nullptr);
        section()->reload();
        SequenceCardViewController *card = sequenceCardOf(sequence->uuid());
        ASSERT_NE(card, nullptr);
        using F = SequenceCardViewController::Field;
        PaintedCardTexts *texts = card->texts();
        struct Case {
            F field;
            QString text;
        };
        for (const Case &c : {Case{F::Title, longTitle}, Case{F::Description, longDescription}}) {
            const int i = int(c.field);
            SCOPED_TRACE(texts->name(i).toStdString() + " at " + std::to_string(zoom));
            const QString drawn = texts->paintedText(i);
            EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << drawn.toStdString();
            EXPECT_TRUE(c.text.startsWith(drawn.left(10)));
            const QRect room = texts->fieldRect(i);
            const QRect needed = QFontMetrics(texts->fieldFont(i))
                                     .boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                                   texts->drawFlags(i), drawn);
            EXPECT_LE(needed.width(), room.width());
            if (texts->wordWrap(i)) {
                EXPECT_LE(needed.height(), room.height());
            }
        }
        // The painted texts a window check reads are the ones drawn.
        bool listed = false;
        for (const QVariant &entry : texts->property("paintedTexts").toList()) {
            const QVariantMap field = entry.toMap();
            if (field.value(QStringLiteral("name")).toString() == texts->name(int(F::Title))) {
                EXPECT_EQ(field.value(QStringLiteral("text")).toString(), texts->paintedText(int(F::Title)));
                listed = true;
            }
        }
        EXPECT_TRUE(listed);
        texts->setText(int(F::Description), shortDescription);
        EXPECT_EQ(texts->paintedText(int(F::Description)), shortDescription);
    }
}

// At a zoom below 1 the canvas makes, at a scroll place, every card whose
// frame meets the visible part.
TEST_F(BoardCanvasWindow, CardsInViewAreMadeAtAZoomBelowOne)
{
    board()->setBoardWidth(4000);
    board()->setBoardHeight(3000);
    board()->setZoomPercentage(0.5f);
    ChangeContext none;
    ASSERT_TRUE(board()->save(none));
    placeOnADiagonal(0.97f, -0.04f);
    section()->reload();
    QScrollArea *area = section()->scrollArea();
    ASSERT_NE(area, nullptr);
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const std::vector<CardViewController *> made = canvas()->madeCards();
    const QRectF visible = canvas()->visibleRect();
    int inView = 0;
    for (CardViewController *card : canvas()->controls()) {
        if (!BaseView::frame(card->view()).intersects(visible))
            continue;
        ++inView;
        EXPECT_NE(std::find(made.begin(), made.end(), card), made.end())
            << card->view()->geometry().x() << "," << card->view()->geometry().y();
    }
    EXPECT_GE(inView, 2);
}

namespace {

// A board of scene cards "Scene 0" … in a grid of columns × rows over the
// whole canvas, written in one transaction without undo; the keys of their
// board entities in reading order.
std::vector<QString> fillWithScenes(Story &project, Story &shown, Board &board, int columns,
                                    int rows)
{
    std::vector<QString> keys;
    board.setBoardWidth(columns * 320);
    board.setBoardHeight(rows * 240);
    board.setZoomPercentage(1.0f);
    board.setLastHorizontalScrollPercentage(0);
    board.setLastVerticalScrollPercentage(0);
    ChangeContext none;
    if (!board.save(none))
        return keys;
    SavePoint writing(*project.database(), "qm_test_scenes");
    for (int i = 0; i < columns * rows; ++i) {
        const auto scene = inserted<SceneCard>(project, [&](SceneCard &s) {
            s.setStoryUUID(shown.storyUUID());
            s.setSceneHeading(QStringLiteral("Scene %1").arg(i));
        });
        const auto entity = scene ? inserted<BoardEntity>(project, [&](BoardEntity &e) {
            e.setBoardUUID(board.boardUUID());
            e.setEntityType(BoardEntity::kSceneCardType);
            e.setEntityUUID(scene->uuid());
            e.setOnBoardFlag(1);
            e.setPercentageLeft((float(i % columns) + 0.1f) / float(columns));
            e.setPercentageTop((float(i / columns) + 0.1f) / float(rows));
            e.setWidth(250);
            e.setHeight(175);
        }) : nullptr;
        if (!entity)
            return {};
        keys.push_back(entity->uuid());
    }
    writing.release();
    return keys;
}

// A press on the widget at from, one move by `by` with the button down and
// the release there, as the writer drags.
void dragWidget(QWidget *widget, const QPoint &from, const QPoint &by)
{
    const QPoint global = widget->mapToGlobal(from + by);
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(global), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(global));
}

// Runs the event loop's posted work and the deletions it leaves.
void settleEvents()
{
    for (int pass = 0; pass < 2; ++pass) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

// A board of 1,600 cards has widgets only for the cards near the view: those
// scrolled to are made and show their texts, those left far behind go, and
// come back when scrolled to again; a card scrolled to moves as the writer
// drags it, and one far out of view is made when asked for by its record.
TEST_F(BoardCanvasWindow, ALargeBoardMakesOnlyTheCardsNearTheView)
{
    const std::vector<QString> keys = fillWithScenes(project(), *document->thisStory(), *board(),
                                                     40, 40);
    ASSERT_EQ(keys.size(), 1600u);
    section()->reload();
    QScrollArea *area = section()->scrollArea();
    ASSERT_NE(area, nullptr);
    settleEvents();
    const std::size_t onBoard = canvas()->madeCards().size() + canvas()->waitingCardCount();
    ASSERT_GE(onBoard, keys.size());
    const auto inView = [this] {
        std::vector<CardViewController *> shown;
        const QRectF visible = canvas()->visibleRect();
        for (CardViewController *card : canvas()->madeCards()) {
            if (BaseView::frame(card->view()).intersects(visible))
                shown.push_back(card);
        }
        return shown;
    };
    const auto showsItsScene = [](CardViewController *card) {
        auto *scene = qobject_cast<SceneCardViewController *>(card);
        return scene && scene->sceneCard() && scene->view()->isVisible()
               && scene->fieldText(SceneCardViewController::Field::Heading)
                      == scene->sceneCard()->sceneHeading()
               && scene->fieldText(SceneCardViewController::Field::Heading)
                      .startsWith(QLatin1String("Scene "));
    };
    EXPECT_NE(madeCard(keys.front()), nullptr);
    EXPECT_LT(canvas()->madeCards().size(), 200u);

    // To the end, in the steps of a scroll bar dragged: the cards there show
    // their scenes, the first ones went.
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        for (int at = 0; at <= bar->maximum(); at += 500) {
            bar->setValue(at);
            settleEvents();
        }
        bar->setValue(bar->maximum());
        settleEvents();
    }
    EXPECT_EQ(madeCard(keys.front()), nullptr);
    ASSERT_NE(madeCard(keys.back()), nullptr);
    const std::vector<CardViewController *> atTheEnd = inView();
    ASSERT_GE(atTheEnd.size(), 4u);
    for (CardViewController *card : atTheEnd)
        EXPECT_TRUE(showsItsScene(card)) << card->boardEntity()->uuid().toStdString();
    EXPECT_LT(canvas()->madeCards().size(), 200u);
    EXPECT_EQ(canvas()->madeCards().size() + canvas()->waitingCardCount(), onBoard);

    // The last card dragged by its title bar: its new place is stored and it
    // stays on the canvas where it was put.
    auto *last = qobject_cast<SceneCardViewController *>(madeCard(keys.back()));
    ASSERT_NE(last, nullptr);
    const QPointF before = BaseView::frame(last->view()).topLeft();
    const QString storedLeft = value(
        QStringLiteral("SELECT PercentageLeft FROM tblBoardEntity WHERE BoardEntityUUID = '%1'")
            .arg(keys.back()));
    dragWidget(last->titleBar(), QPoint(20, 5), QPoint(-40, -30));
    settleEvents();
    EXPECT_NE(value(QStringLiteral(
                  "SELECT PercentageLeft FROM tblBoardEntity WHERE BoardEntityUUID = '%1'")
                        .arg(keys.back())),
              storedLeft);
    CardViewController *moved = madeCard(keys.back());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(BaseView::frame(moved->view()).topLeft(), before + QPointF(-40, -30));

    // The first card, far out of view, is made when asked for by its record.
    const std::vector<CardViewController *> asked = canvas()->cardsOf(keys.front());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(showsItsScene(asked.front()));

    // Back to the start: the cards there are made again and show their scenes.
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    settleEvents();
    const std::vector<CardViewController *> atTheStart = inView();
    ASSERT_GE(atTheStart.size(), 4u);
    for (CardViewController *card : atTheStart)
        EXPECT_TRUE(showsItsScene(card));
    EXPECT_EQ(madeCard(keys.front()), asked.front());
    EXPECT_NE(madeCard(keys.back()), nullptr) << "a card the writer used stays";
}

// Scenes > Add Scene puts one card on the canvas shown, without reading the
// board again: the canvas and its other cards stay, the board holds the new
// card, and its undo takes the card away.
TEST_F(BoardCanvasWindow, AddSceneAddsOneCardToTheCanvasShown)
{
    ASSERT_NE(canvas(), nullptr);
    const QPointer<BoardViewController> shownCanvas(canvas());
    const std::vector<CardViewController *> made = canvas()->madeCards();
    ASSERT_FALSE(made.empty());
    const QPointer<QWidget> firstCard(made.front()->view());
    const std::size_t held = board()->boardEntities.size();
    const QString last = value(QStringLiteral("SELECT max(rowid) FROM tblBoardEntity"));

    fixture.app().menus().perform(MenuItem::mnuSSAddScene);
    settleEvents();
    const QString added = value(
        QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity WHERE rowid > %1 AND BoardUUID = '%2'")
            .arg(last, board()->boardUUID()));
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(canvas(), shownCanvas.data());
    EXPECT_FALSE(firstCard.isNull());
    EXPECT_EQ(board()->boardEntities.size(), held + 1);
    EXPECT_TRUE(board()->boardEntities.containsUUID(added));
    CardViewController *card = madeCard(added);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->view()->isVisible());
    EXPECT_TRUE(canvas()->visibleRect().intersects(BaseView::frame(card->view())));

    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    settleEvents();
    EXPECT_EQ(madeCard(added), nullptr);
    EXPECT_FALSE(board()->boardEntities.containsUUID(added));
    EXPECT_EQ(board()->boardEntities.size(), held);
}
