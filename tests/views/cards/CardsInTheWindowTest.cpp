#include "DocumentFixture.h"
#include "TabStripClicks.h"
#include "ViewSnapshots.h"

#include "controls/CustomImageView.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "records/picklists/ColorCode.h"
#include "records/scenes/SceneCard.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/ColourCodeStrip.h"
#include "views/cards/SceneCardViewController.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// A completed film project in its window, with a thing listed in the beat
// section and lying on the board.
class CardsInTheWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Cards"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        ASSERT_NE(document->boards(), nullptr);
        Board *board = document->boards()->currentBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->beatBoardSections.empty());
        auto made = inserted<Thing>(project(), [&](Thing &thing) {
            thing.setTitle(QStringLiteral("Locket"));
            thing.setDescription(QStringLiteral("Silver, on a chain"));
            thing.setStoryUUID(document->thisStory()->uuid());
        });
        ASSERT_NE(made, nullptr);
        thing = made->uuid();
        auto card = inserted<BoardEntity>(project(), [&](BoardEntity &entity) {
            entity.setBoardUUID(board->boardUUID());
            entity.setEntityType(3);
            entity.setEntityUUID(thing);
            entity.setOnBoardFlag(1);
            entity.setWidth(300);
            entity.setHeight(70);
            entity.setBeatBoardSectionUUID(board->beatBoardSections.front()->uuid());
        });
        ASSERT_NE(card, nullptr);
        document->sections().boardsSection->reload();
        // The beat section's things tab.
        QTest::mouseClick(document->sections().beatSection->tabStrip()->button(4), Qt::LeftButton);
        ASSERT_NE(listCard(), nullptr);
        ASSERT_NE(boardCard(), nullptr);
    }

    Story &project() const { return *document->currentStory(); }

    CharacterViewController *listCard() const
    {
        CardListView *list = document->sections().beatSection->list();
        const int row = list && list->model() ? list->model()->indexOf(QStringLiteral("Thing"), thing) : -1;
        return row >= 0 ? dynamic_cast<CharacterViewController *>(list->rowWidget(row)) : nullptr;
    }
    CharacterViewController *boardCard() const
    {
        BoardViewController *canvas = document->sections().boardsSection->canvas();
        if (!canvas)
            return nullptr;
        for (CardViewController *card : canvas->controls()) {
            auto *image = qobject_cast<CharacterViewController *>(card);
            if (image && image->shownEntityUUID() == thing)
                return image;
        }
        return nullptr;
    }
    QString stored(const char *column) const
    {
        return fileValue(file, QStringLiteral("SELECT %1 FROM tblThing WHERE ThingUUID = '%2'")
                                   .arg(QLatin1String(column), thing));
    }
    // Both cards draw the title and (the list's card) the description the
    // file holds.
    void expectCardsDrawTheFile(const char *step)
    {
        SCOPED_TRACE(step);
        ASSERT_NE(listCard(), nullptr);
        ASSERT_NE(boardCard(), nullptr);
        EXPECT_EQ(listCard()->titleLabel()->text(), stored("Title"));
        EXPECT_EQ(boardCard()->titleLabel()->text(), stored("Title"));
        EXPECT_EQ(listCard()->descriptionLabel()->text(), stored("Description"));
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QString thing;
};

} // namespace

// A rename typed in the thing's full view, its undo from the Edit menu and a
// partner's new description each reach the thing's list card and board card,
// which draw what the file then holds.
TEST_F(CardsInTheWindow, AThingsCardsDrawWhatTheFileHoldsAfterEachSource)
{
    expectCardsDrawTheFile("opened");
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, thing));
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Thing);
    ASSERT_NE(window, nullptr);
    // Keys move the focus only in the active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    FullViewFrame *view = window->objectView()->fullView();
    ASSERT_NE(view, nullptr);
    QWidget *name = view->nameField();
    name->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(name))
        line->selectAll();
    QTest::keyClicks(name, QStringLiteral("gold locket"));
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_NE(stored("Title"), QStringLiteral("Locket"));
    expectCardsDrawTheFile("renamed in the full view");

    undo->trigger();
    QApplication::processEvents();
    ASSERT_EQ(stored("Title"), QStringLiteral("Locket"));
    expectCardsDrawTheFile("undone");

    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblThing SET Description = 'Lost at sea' WHERE ThingUUID = '%1'")
                       .arg(thing)),
        Thing::kTableNumber, thing, RecordChange::Updated, {Thing::DescriptionColumn}));
    ASSERT_EQ(stored("Description"), QStringLiteral("Lost at sea"));
    expectCardsDrawTheFile("a partner's batch");
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "a partner's batch");
}

// A picture a partner makes the thing's primary image shows on both cards as
// the file holds it; the partner's deletion of the link brings the stock
// picture back.
TEST_F(CardsInTheWindow, AThingsCardsDrawThePrimaryPictureTheFileHolds)
{
    auto attachment = inserted<Attachment>(project(), [&](Attachment &made) {
        made.setObjectType(Attachment::ImageObject);
        made.setStoryUUID(document->thisStory()->uuid());
    });
    ASSERT_NE(attachment, nullptr);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    ChangeContext none;
    ASSERT_TRUE(attachment->saveObjectFromData(png, none));
    const auto pictureOf = [](const CharacterViewController *card) {
        return card->picture()->property("stockPicture").toString() + u' '
               + (card->picture()->image().isNull() ? QStringLiteral("none")
                                                    : card->picture()->image().pixelColor(0, 0).name());
    };
    const QString stock = pictureOf(listCard());

    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("INSERT INTO tblEntityAttachment (EntityAttachmentUUID, AttachmentUUID, "
                                  "EntityType, EntityUUID, PrimaryImageFlag) VALUES ('link', '%1', 3, '%2', 1)")
                       .arg(attachment->uuid(), thing)),
        EntityAttachment::kTableNumber, QStringLiteral("link"), RecordChange::Inserted));
    EXPECT_EQ(pictureOf(listCard()), QStringLiteral(" #ff0000"));
    EXPECT_EQ(pictureOf(boardCard()), QStringLiteral(" #ff0000"));

    ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                   "UPDATE tblEntityAttachment SET DeletedFlag = 1 WHERE "
                                   "EntityAttachmentUUID = 'link'",
                                   EntityAttachment::kTableNumber, QStringLiteral("link"),
                                   RecordChange::Deleted));
    EXPECT_EQ(pictureOf(listCard()), stock);
    EXPECT_EQ(pictureOf(boardCard()), stock);
}

// A heading typed in the scene window, its undo, a partner's new conflict
// and a partner's new colour of a colour code the scene wears each reach the
// scene's card on the board, which draws what the file then holds.
TEST_F(CardsInTheWindow, ASceneCardDrawsWhatTheFileHoldsAfterEachSource)
{
    Board *board = document->boards()->currentBoard();
    QString entity;
    for (const auto &placed : board->boardEntities) {
        if (placed->entityType() == 7 && entity.isEmpty())
            entity = placed->uuid();
    }
    ASSERT_FALSE(entity.isEmpty());
    const auto card = [&]() -> SceneCardViewController * {
        for (CardViewController *made : document->sections().boardsSection->canvas()->controls()) {
            auto *scene = qobject_cast<SceneCardViewController *>(made);
            if (scene && scene->boardEntity() && scene->boardEntity()->uuid() == entity)
                return scene;
        }
        return nullptr;
    };
    ASSERT_NE(card(), nullptr);
    const QString scene = card()->boardEntity()->entityUUID();
    const auto stored = [&](const char *column) {
        return fileValue(file, QStringLiteral("SELECT %1 FROM tblSceneCard WHERE SceneCardUUID = '%2'")
                                   .arg(QLatin1String(column), scene));
    };
    const auto expectCardDrawsTheFile = [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(card()->fieldText(SceneCardViewController::Field::Heading), stored("SceneHeading"));
        EXPECT_EQ(card()->fieldText(SceneCardViewController::Field::Conflict), stored("Conflict"));
    };
    expectCardDrawsTheFile("opened");

    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneCard, entity));
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit *heading = window->sceneView()->headingField();
    heading->setFocus();
    heading->selectAll();
    QTest::keyClicks(heading, QStringLiteral("int. attic"));
    QTest::keyClick(heading, Qt::Key_Return);
    ASSERT_EQ(stored("SceneHeading"), QStringLiteral("INT. ATTIC"));
    expectCardDrawsTheFile("a heading typed in the scene window");

    undo->trigger();
    QApplication::processEvents();
    ASSERT_NE(stored("SceneHeading"), QStringLiteral("INT. ATTIC"));
    expectCardDrawsTheFile("undone");

    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblSceneCard SET Conflict = 'The door sticks' WHERE SceneCardUUID = '%1'")
                       .arg(scene)),
        SceneCard::kTableNumber, scene, RecordChange::Updated, {SceneCard::ConflictColumn}));
    ASSERT_EQ(stored("Conflict"), QStringLiteral("The door sticks"));
    expectCardDrawsTheFile("a partner's conflict");

    const QString code = fileValue(file, QStringLiteral("SELECT ColorCodeUUID FROM tblColorCode WHERE DeletedFlag = 0 LIMIT 1"));
    ASSERT_FALSE(code.isEmpty());
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblSceneCard SET ColorCode1UUID = '%1' WHERE SceneCardUUID = '%2'")
                       .arg(code, scene)),
        SceneCard::kTableNumber, scene, RecordChange::Updated, {SceneCard::ColorCode1UUIDColumn}));
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblColorCode SET FillColor = '10|20|30|255' WHERE ColorCodeUUID = '%1'")
                       .arg(code)),
        ColorCode::kTableNumber, code, RecordChange::Updated, {ColorCode::FillColorColumn}));
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->colourStrip()->fillOf(0), QColor(10, 20, 30));
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "a partner's colour");
}
