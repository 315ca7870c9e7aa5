#include "DocumentFixture.h"

#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "views/common/NextPrevViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Three characters of one type, so that one stands between the ends.
const char *kCharacters =
    "DELETE FROM tblCharacterType;"
    "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('hero', 'Hero', 1, 0);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterTypeUUID, "
    "SortOrder, DeletedFlag) SELECT v.*, 0 FROM (SELECT 'ann', (SELECT StoryUUID FROM tblStory "
    "LIMIT 1), 'ANN', 'hero', 1 UNION SELECT 'bob', (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "'BOB', 'hero', 2 UNION SELECT 'cal', (SELECT StoryUUID FROM tblStory LIMIT 1), 'CAL', "
    "'hero', 3) v;";

class FullViewButtons_ : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.projectFile(kMovie, QStringLiteral("Buttons"), QString::fromLatin1(kCharacters));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
    }

    // View > Characters, as the window first shows.
    FullViewWindow *charactersWindow()
    {
        document->windowBecameKey();
        fixture.app().menus().perform(MenuItem::mnuVDCharacters);
        FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Character);
        if (window && !QTest::qWaitForWindowExposed(window))
            ADD_FAILURE() << "the window did not show";
        return window;
    }

    QColor themeColour(const QString &key) const
    {
        MasterData &master = *fixture.app().masterData();
        const auto setting = master.getMasterThemeSetting(master.currentThemeUUID(), key);
        return setting ? QtColor::fromColorString(setting->settingValue()) : QColor();
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
};

// How many pixels of the picture inside the rectangle are nearer the
// colour than the other: the glyph's pixels on its fill, say.
int pixelsNearer(const QImage &picture, const QRect &inside, const QColor &colour,
                 const QColor &other)
{
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
               + std::abs(a.blue() - b.blue());
    };
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (distance(pixel, colour) < distance(pixel, other))
                ++count;
        }
    }
    return count;
}

} // namespace

// The previous and next buttons show their arrow on every object, at the
// ends and between them: an enabled one white on its theme colour, a
// disabled one grey on its own.
TEST_F(FullViewButtons_, SideButtonsShowTheirArrowsOnEveryObject)
{
    FullViewWindow *window = charactersWindow();
    ASSERT_NE(window, nullptr);
    FullObjectViewController &view = *window->objectView();
    ASSERT_EQ(view.shownUUID(), QStringLiteral("ann"));
    const QColor enabledFill = themeColour(QStringLiteral("QMKCharacterDetailEnabledButtonColor"));
    const QColor disabledFill = themeColour(QStringLiteral("QMKCharacterDetailDisabledButtonColor"));
    ASSERT_TRUE(enabledFill.isValid() && disabledFill.isValid());
    const QColor enabledText(Qt::white);
    const QColor disabledText(128, 128, 128);
    for (const char *shown : {"ann", "bob", "cal"}) {
        SCOPED_TRACE(shown);
        ASSERT_EQ(view.shownUUID(), QString::fromLatin1(shown));
        const QImage picture = window->grab().toImage();
        for (NextPrevViewController *control : {view.previousControl(), view.nextControl()}) {
            SCOPED_TRACE(control->button()->text().toStdString());
            const bool leads = control->enabled();
            EXPECT_EQ(leads, control == view.previousControl() ? QByteArray(shown) != "ann"
                                                               : QByteArray(shown) != "cal");
            const QRect at(control->view()->mapTo(window, QPoint(0, 0)), control->view()->size());
            const int area = at.width() * at.height();
            const QColor fill = leads ? enabledFill : disabledFill;
            const QColor text = leads ? enabledText : disabledText;
            // Mostly the fill, with the glyph on it.
            EXPECT_GT(pixelsNearer(picture, at, fill, text), area * 3 / 4);
            EXPECT_GT(pixelsNearer(picture, at, text, fill), 6);
        }
        if (view.nextControl()->enabled())
            QTest::mouseClick(view.nextControl()->button(), Qt::LeftButton);
    }
}
