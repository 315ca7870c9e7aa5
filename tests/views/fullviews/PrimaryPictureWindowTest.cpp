#include "DocumentFixture.h"
#include "PlatformDrag.h"
#include "ReportPrinting.h"
#include "TabStripClicks.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/CustomImageView.h"
#include "core/Story.h"
#include "document/Document.h"
#include "platform/ImageHelpers.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/beats/BeatSection.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/CardListView.h"
#include "views/common/CardRowWidget.h"
#include "views/cards/CharacterViewController.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewSlider.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr ProjectKind kMovie{1, 1};
constexpr qint64 kCharacterType = 1;

// The pixels of the image near the colour, each channel within 40: a picture
// stored as a JPEG, scaled or drawn smoothly keeps most of its pixels that close.
int pixelsNear(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor shown = image.pixelColor(x, y);
            if (std::abs(shown.red() - colour.red()) < 40 && std::abs(shown.green() - colour.green()) < 40
                && std::abs(shown.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

// The card of the attachment's link in a full view's attachments list.
QWidget *rowOf(CardListView &list, const QString &link)
{
    const int row = list.model()->indexOf(QStringLiteral("EntityAttachment"), link);
    CardRowWidget *shown = row >= 0 ? list.rowWidget(row) : nullptr;
    return shown ? shown->widget() : nullptr;
}

int pixelsNear(QWidget *widget, const QColor &colour, QRect within = {})
{
    if (!widget)
        return -1;
    const QImage shown = widget->grab(within.isEmpty() ? widget->rect() : within).toImage();
    return pixelsNear(shown, colour);
}

// A completed film project in its window with the character MAYA, listed in
// the beat section's characters tab and lying on the board, and her full
// view open on her as a double click on her card opens it.
class PrimaryPictureWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Pictures"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        Story &project = *document->currentStory();
        // Of the first character type: the characters list groups by type.
        const QString type = fileValue(file, QStringLiteral(
            "SELECT CharacterTypeUUID FROM tblCharacterType WHERE DeletedFlag = 0 "
            "ORDER BY SortOrder LIMIT 1"));
        ASSERT_FALSE(type.isEmpty());
        const auto maya = inserted<Character>(project, [&](Character &made) {
            made.setCharacterName(QStringLiteral("MAYA"));
            made.setCharacterTypeUUID(type);
            made.setStoryUUID(document->thisStory()->uuid());
        });
        ASSERT_NE(maya, nullptr);
        character = maya->uuid();
    }

    // MAYA on the board, in the beat section's characters tab and in her
    // full view.
    void showMaya()
    {
        Story &project = *document->currentStory();
        Board *board = document->boards()->currentBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->beatBoardSections.empty());
        ASSERT_NE(inserted<BoardEntity>(project, [&](BoardEntity &entity) {
                      entity.setBoardUUID(board->boardUUID());
                      entity.setEntityType(kCharacterType);
                      entity.setEntityUUID(character);
                      entity.setOnBoardFlag(1);
                      entity.setWidth(300);
                      entity.setHeight(70);
                      entity.setBeatBoardSectionUUID(board->beatBoardSections.front()->uuid());
                  }),
                  nullptr);
        document->sections().boardsSection->reload();
        // The beat section's characters tab.
        QTest::mouseClick(document->sections().beatSection->tabStrip()->button(2), Qt::LeftButton);
        ASSERT_NE(listCard(), nullptr);
        ASSERT_NE(boardCard(), nullptr);
        ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character, character));
        window = document->sections().fullViews->window(FullViewKind::Character);
        ASSERT_NE(window, nullptr);
        frame = window->objectView()->fullView();
        ASSERT_NE(frame, nullptr);
    }

    // An image attachment of one colour linked to MAYA, her picture when
    // primary: the key of its link. Written without undo, as a former session
    // left it.
    QString attachedPicture(const QColor &colour, bool primary, int sortOrder)
    {
        return attachedPicture(kCharacterType, character, colour, primary, sortOrder);
    }
    QString attachedPicture(qint64 entityType, const QString &entityUUID, const QColor &colour,
                            bool primary, int sortOrder)
    {
        Story &project = *document->currentStory();
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        if (!image.save(&buffer, "PNG"))
            return QString();
        const auto attachment = inserted<Attachment>(project, [&](Attachment &made) {
            made.setObjectType(Attachment::ImageObject);
            made.setStoryUUID(document->thisStory()->uuid());
            made.setTitle(QStringLiteral("Portrait"));
        });
        ChangeContext none;
        if (!attachment || !attachment->saveObjectFromData(png, none)
            || !attachment->saveThumbnail(png, none))
            return QString();
        const std::shared_ptr<EntityAttachmentType> type =
            EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(project, entityType);
        const auto link = inserted<EntityAttachment>(project, [&](EntityAttachment &made) {
            made.setEntityType(entityType);
            made.setEntityUUID(entityUUID);
            made.setAttachmentUUID(attachment->uuid());
            made.setEntityAttachmentTypeUUID(type ? type->uuid() : QString());
            made.setSortOrder(sortOrder);
            made.setPrimaryImageFlag(primary ? 1 : 0);
        });
        return link ? link->uuid() : QString();
    }

    CharacterViewController *listCard() const
    {
        CardListView *list = document->sections().beatSection->list();
        const int row = list && list->model() ? list->model()->indexOf(QStringLiteral("Character"), character) : -1;
        return row >= 0 ? dynamic_cast<CharacterViewController *>(list->rowWidget(row)) : nullptr;
    }
    CharacterViewController *boardCard() const
    {
        for (CardViewController *made : document->sections().boardsSection->canvas()->controls()) {
            auto *card = qobject_cast<CharacterViewController *>(made);
            if (card && card->shownEntityUUID() == character)
                return card;
        }
        return nullptr;
    }
    // MAYA's card of the full view's slider, in the slider's pixels.
    int sliderPixels(const QColor &colour) const
    {
        FullViewSlider *slider = window->objectView()->slider();
        const std::vector<FullViewSlider::Card> &cards = slider->cards();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i].uuid == character)
                return pixelsNear(slider, colour, slider->cardRect(int(i)));
        }
        return -1;
    }
    // The picture beside MAYA's name in Character Biographies, printed from
    // the Print menu to a PDF file and drawn at 72 dots an inch (a point a
    // pixel): the 36-point square at the left margin, level with the name's
    // top, left of the name (the attachments section further down shows her
    // attachments whether they are her picture or not).
    int biographyPixels(const QColor &colour)
    {
        const QString pdf = fixture.path(QStringLiteral("biographies-%1.pdf").arg(++printed));
        if (!printToPdf(fixture, MenuItem::mnuPCharacterBiographies, pdf))
            return -1;
        const std::unique_ptr<Poppler::Document> read = Poppler::Document::load(pdf);
        if (!read)
            return -1;
        for (int page = 0; page < read->numPages(); ++page) {
            const std::unique_ptr<Poppler::Page> shown = read->page(page);
            for (const std::unique_ptr<Poppler::TextBox> &word : shown->textList()) {
                if (word->text() != QStringLiteral("MAYA"))
                    continue;
                const QRectF name = word->boundingBox();
                const QRect square(0, int(name.top()) - 4, int(name.left()), 46);
                return pixelsNear(shown->renderToImage(72, 72).copy(square), colour);
            }
        }
        return -1;
    }

    // Every place the writer sees MAYA's picture shows the colour, or (none)
    // none of it.
    void expectPictureEverywhere(const QColor &colour, bool shown, const char *step)
    {
        SCOPED_TRACE(step);
        const auto expectShown = [&](int pixels, const char *where) {
            if (shown)
                EXPECT_GT(pixels, 200) << where;
            else
                EXPECT_EQ(pixels, 0) << where;
        };
        expectShown(pixelsNear(frame->picture(), colour), "the full view's picture");
        expectShown(pixelsNear(listCard() ? listCard()->widget() : nullptr, colour), "the list card");
        expectShown(pixelsNear(boardCard() ? boardCard()->widget() : nullptr, colour), "the board card");
        expectShown(sliderPixels(colour), "the slider card");
        // The report prints the picture in a 36-point square.
        const int printed = biographyPixels(colour);
        if (shown)
            EXPECT_GT(printed, 36 * 36 * 3 / 4) << "the biography";
        else
            EXPECT_EQ(printed, 0) << "the biography";
    }
    QString primaryFlags() const
    {
        return fileValue(file, QStringLiteral("SELECT group_concat(PrimaryImageFlag, ',') FROM "
                                              "(SELECT PrimaryImageFlag FROM tblEntityAttachment "
                                              "WHERE EntityUUID = '%1' AND DeletedFlag = 0 "
                                              "ORDER BY SortOrder, rowid)")
                                   .arg(character));
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QString character;
    FullViewWindow *window = nullptr;
    FullViewFrame *frame = nullptr;
    int printed = 0;
};

} // namespace

// Without a picture the full view's picture spot shows the kind's own picture
// ("detailcharacter72x72"), not an empty spot.
TEST_F(PrimaryPictureWindow, ThePictureSpotShowsTheKindsPictureWithoutOne)
{
    ASSERT_NO_FATAL_FAILURE(showMaya());
    const QImage stock = ImageHelpers::applicationImage(QStringLiteral("detailcharacter72x72"));
    ASSERT_FALSE(stock.isNull());
    const QImage shown = frame->picture()->grab().toImage();
    // The spot is not one flat colour: the kind's picture is drawn in it.
    const QColor corner = shown.pixelColor(0, 0);
    EXPECT_LT(pixelsNear(shown, corner), shown.width() * shown.height() * 9 / 10);
    EXPECT_EQ(frame->picture()->image(), stock);
}

// The writer's two ways of giving MAYA a picture in her full view: her image
// attachment's row dragged with the mouse from the attachments tab onto the
// picture spot (one step "CHANGEDPRIMARYIMAGE", the old mark cleared), and an
// image file dropped on the spot (attached and made her picture in one step).
// Either way the picture shows on the spot, her list card, her board card,
// her slider card and her page of Character Biographies; Edit > Undo takes it
// away from every one of them.
TEST_F(PrimaryPictureWindow, APictureMadePrimaryShowsEverywhereUntilUndone)
{
    const QColor magenta(255, 0, 255), cyan(0, 255, 255);
    // A former picture of hers, which the drag must unmark.
    ASSERT_FALSE(attachedPicture(QColor(0, 0, 255), true, 0).isEmpty());
    const QString link = attachedPicture(magenta, false, 1);
    ASSERT_FALSE(link.isEmpty());
    ASSERT_NO_FATAL_FAILURE(showMaya());
    ASSERT_TRUE(clickTab(frame->tabStrip(), 1));
    CardListView *list = frame->list();
    ASSERT_NE(list, nullptr);
    QWidget *card = rowOf(*list, link);
    ASSERT_NE(card, nullptr);
    expectPictureEverywhere(magenta, false, "before the drag");

    ASSERT_TRUE(dragWithTheMouse(card, card->rect().center(), frame->picture(),
                                 frame->picture()->rect().center()));
    EXPECT_EQ(primaryFlags(), QStringLiteral("0,1"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("CHANGEDPRIMARYIMAGE"));
    expectPictureEverywhere(magenta, true, "the row dropped on the picture");
    // The picture already made primary is refused.
    card = rowOf(*list, link);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(dragWithTheMouse(card, card->rect().center(), frame->picture(),
                                  frame->picture()->rect().center()));
    undo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(primaryFlags(), QStringLiteral("1,0"));
    expectPictureEverywhere(magenta, false, "the drag undone");

    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(cyan);
    const QString path = fixture.path(QStringLiteral("maya.png"));
    ASSERT_TRUE(image.save(path));
    dropFiles(frame->picture(), {path});
    fixture.settle();
    EXPECT_EQ(primaryFlags(), QStringLiteral("0,0,1"));
    expectPictureEverywhere(cyan, true, "the file dropped on the picture");
    undo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(primaryFlags(), QStringLiteral("1,0"));
    expectPictureEverywhere(cyan, false, "the file's drop undone");
}

namespace {

// A new object of the kind with a title, written without undo; its key.
template <class T>
QString newObject(Story &project, const QString &storyUUID, const char *title)
{
    const auto made = inserted<T>(project, [&](T &object) {
        object.setTitle(QLatin1String(title));
        object.setStoryUUID(storyUUID);
    });
    return made ? made->uuid() : QString();
}

} // namespace

// In the full view of every kind with a picture spot (location, thing,
// relationship and scene), the object's image attachment dragged with the
// mouse from its attachments tab onto the spot becomes its picture, in one
// step that Edit > Undo takes back.
TEST_F(PrimaryPictureWindow, AnAttachmentRowDroppedOnTheSpotOfEachKindBecomesItsPicture)
{
    Story &project = *document->currentStory();
    const QString story = document->thisStory()->uuid();
    Board *board = document->boards()->currentBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->boardEntities.empty());
    const struct {
        FullViewKind kind;
        qint64 entityType;
        QString object;     // what the view opens on
        QString pictured;   // what the picture is linked to
    } kinds[] = {
        {FullViewKind::SceneLocation, 2, newObject<SceneLocation>(project, story, "HARBOUR"), {}},
        {FullViewKind::Thing, 3, newObject<Thing>(project, story, "LOCKET"), {}},
        {FullViewKind::Relationship, 4, newObject<Relationship>(project, story, "RIVALS"), {}},
        {FullViewKind::SceneCard, 7, board->boardEntities.front()->uuid(),
         board->boardEntities.front()->entityUUID()},
    };
    const QColor green(0, 200, 0);
    for (const auto &kind : kinds) {
        SCOPED_TRACE(int(kind.entityType));
        ASSERT_FALSE(kind.object.isEmpty());
        const QString pictured = kind.pictured.isEmpty() ? kind.object : kind.pictured;
        const QString link = attachedPicture(kind.entityType, pictured, green, false, 1);
        ASSERT_FALSE(link.isEmpty());
        ASSERT_TRUE(document->sections().fullViews->open(kind.kind, kind.object));
        CustomImageView *spot = nullptr;
        BeatSectionTabViewController *tabs = nullptr;
        CardListView *list = nullptr;
        QWidget *shownWindow = nullptr;
        if (kind.kind == FullViewKind::SceneCard) {
            SceneFullViewWindow *scenes = document->sections().fullViews->sceneWindow();
            ASSERT_NE(scenes, nullptr);
            SceneFullView *view = scenes->sceneView();
            ASSERT_TRUE(clickTab(view->tabStrip(), 1));
            spot = view->picture();
            list = view->list();
            shownWindow = scenes;
        } else {
            FullViewWindow *shown = document->sections().fullViews->window(kind.kind);
            ASSERT_NE(shown, nullptr);
            FullViewFrame *view = shown->objectView()->fullView();
            ASSERT_TRUE(clickTab(view->tabStrip(), 1));
            spot = view->picture();
            list = view->list();
            shownWindow = shown;
        }
        ASSERT_NE(list, nullptr);
        QWidget *row = rowOf(*list, link);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(pixelsNear(spot, green), 0);
        ASSERT_TRUE(dragWithTheMouse(row, row->rect().center(), spot, spot->rect().center()));
        EXPECT_GT(pixelsNear(spot, green), 200);
        EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("CHANGEDPRIMARYIMAGE"));
        undo->trigger();
        QApplication::processEvents();
        EXPECT_EQ(pixelsNear(spot, green), 0);
        shownWindow->close();
        QApplication::processEvents();
    }
}
