#include "DocumentFixture.h"
#include "RedPictures.h"

#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "document/Document.h"
#include "platform/NotificationCenter.h"
#include "views/cards/CharacterViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewSlider.h"
#include "views/fullviews/FullViewSliderLook.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Three things, T1 to T3 in slider order.
const char *kThings =
    "INSERT INTO tblThing (ThingUUID, StoryUUID, Title, Description, SortOrder, DeletedFlag) "
    "SELECT 'thing-' || n, (SELECT StoryUUID FROM tblStory LIMIT 1), 'T' || n, 'about ' || n, n, 0 "
    "FROM (SELECT 1 AS n UNION SELECT 2 UNION SELECT 3);";

// Paints every custom view of the things' theme type in one fill and text colour.
class ThingColours final : public ThemeAppliers::Applier
{
public:
    void customView(QWidget *view, int kind) override
    {
        if (auto *custom = qobject_cast<CustomView *>(view); custom && kind == 5) {
            custom->setBackgroundColor(QColor(0x12, 0x34, 0x56));
            custom->setTextColor(QColor(0xfe, 0xdc, 0xba));
        }
    }
    void background(QWidget *, int) override {}
    void controlContainer(QWidget *, int) override {}
    void border(QWidget *, int) override {}
    void actColors(QWidget *) override {}
    void colorsForCustomView(QWidget *, const QString &, const QString &) override {}
    void noteControl(QWidget *, const QString &, const QString &) override {}
    bool showToolTips() override { return false; }
};

} // namespace

// The slider's cards of things show each thing's primary image, else the
// things' own picture, in the things' theme colours; while the mouse is over
// a card the read-only card of its thing stands 4 above it, centred on it as
// far as the view's width allows, and goes when the mouse leaves.
TEST(FullViewSliderCards, PicturesThemeColoursAndTheHoverCard)
{
    DocumentFixture fixture;
    Document *document =
        fixture.open(fixture.projectFile(kMovie, QStringLiteral("Slider"), QString::fromLatin1(kThings)));
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(giveRedPictures(*document->currentStory(), 3, {QStringLiteral("thing-2")}));
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, QStringLiteral("thing-1")));
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Thing);
    ASSERT_NE(window, nullptr);
    window->resize(1200, 700);
    QCoreApplication::processEvents();
    FullObjectViewController &view = *window->objectView();
    FullViewSlider *slider = view.slider();
    ASSERT_EQ(view.sliderItems().size(), 3u);
    ThingColours colours;
    // The project window's theme comes back however the test ends.
    const std::unique_ptr<ThemeAppliers::Applier, void (*)(ThemeAppliers::Applier *)> theme(
        ThemeAppliers::applier(), [](ThemeAppliers::Applier *kept) { ThemeAppliers::setApplier(kept); });
    ThemeAppliers::setApplier(&colours);
    NotificationCenter::shared().post(Notice::ThemeChanged);

    const QImage own = FullViewSliderLook::kindPicture(FullViewKind::Thing);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(view.sliderItems()[0].picture, own);
    EXPECT_EQ(view.sliderItems()[1].picture.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(view.sliderItems()[2].picture, own);
    const QImage painted = slider->grab().toImage();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect card = slider->cardRect(i);
        EXPECT_EQ(painted.pixelColor(card.left() + 4, card.top() + 2), QColor(0x12, 0x34, 0x56));
    }
    EXPECT_EQ(painted.pixelColor(slider->cardRect(1).center().x(), slider->cardRect(1).top() + 30),
              QColor(Qt::red));
    const QString pictures = qEnvironmentVariable("QM_WINDOW_PICTURES");

    // The hover cards of the first, middle and last things, in a wide window
    // and in one whose edges push the first and last cards in.
    QWidget *root = slider->parentWidget();
    const char *titles[] = {"T1", "T2", "T3"};
    for (const int width : {1200, 560}) {
        window->resize(width, 700);
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(QLatin1String(titles[i])).arg(width).toStdString());
            const QRect item = slider->cardRect(i).translated(slider->pos());
            // The mouse moving over the card, as the window system reports it.
            const QPointF at = slider->cardRect(i).center();
            QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(slider, &move);
            auto *card = qobject_cast<CharacterViewController *>(slider->hover().card());
            ASSERT_NE(card, nullptr);
            const QRect frame = card->view()->geometry();
            EXPECT_TRUE(card->view()->isVisible());
            EXPECT_EQ(card->view()->parentWidget(), root);
            EXPECT_EQ(card->titleLabel()->text(), QLatin1String(titles[i]));
            EXPECT_EQ(frame.width(), 350);
            EXPECT_EQ(frame.bottom() + 1, item.top() - 4);
            const int centred = item.x() + item.width() / 2 - 175;
            EXPECT_EQ(frame.left(), std::clamp(centred, 0, root->width() - 350));
            if (width < 600 && i == 0) {
                EXPECT_EQ(frame.left(), 0);
            }
            if (width < 600 && i == 2) {
                EXPECT_EQ(frame.right(), root->width() - 1);
            }
            if (!pictures.isEmpty()) {      // for looking at by eye
                QDir().mkpath(pictures);
                window->grab().save(QDir(pictures).filePath(
                    QStringLiteral("things-slider-hover-%1-%2.png").arg(width).arg(i)));
            }
        }
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(slider, &leave);
    EXPECT_EQ(slider->hover().card(), nullptr);

    // A theme change shows in the cards at once.
    ThemeAppliers::setApplier(theme.get());
    NotificationCenter::shared().post(Notice::ThemeChanged);
    const QImage plain = slider->grab().toImage();
    EXPECT_NE(plain.pixelColor(slider->cardRect(0).left() + 4, slider->cardRect(0).top() + 2),
              QColor(0x12, 0x34, 0x56));
}
