/*
 * Tests the zoom sheet for a story, a board and the master default, and then the previous and next
 * buttons. A sheet test opens the controller on its object, moves the slider, saves, and checks
 * the stored value and what the delegate heard. The slider counts in whole percent while the
 * values kept are fractions, so 90 on the slider stands for 0.9. The small delegates only record
 * their calls, which lets a test compare the full sequence.
 */
#include "controls/NextPrevViewController.h"
#include "controls/QtColor.h"
#include "controls/ZoomSelectorViewController.h"
#include "controls/ZoomSetting.h"

#include "core/ProjectFixture.h"
#include "master/MasterFixture.h"
#include "master/MasterThemeSetting.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>

#include <clocale>

namespace {

// Since tests compare the whole list, an extra or misplaced callback fails them as surely as a
// missing one.
struct Owner : ZoomSelectorViewDelegate {
    QStringList heard;
    // Stays 0 until the master callback arrives, so a call that never came cannot pass for a zoom.
    float masterFraction = 0;
    void zoomSelectorViewWantsToCancel(ZoomSelectorViewController *) override { heard << "cancel"; }
    void zoomSelectorViewChangedStoryZoomPercentage(ZoomSelectorViewController *) override
    {
        heard << "story";
    }
    void zoomSelectorViewChangedMasterZoomPercentageTo(ZoomSelectorViewController *,
                                                       float fraction) override
    {
        heard << "master";
        masterFraction = fraction;
    }
    void zoomSelectorViewChangedZoomPercentageForBoard(ZoomSelectorViewController *,
                                                       Board *) override
    {
        heard << "board";
    }
};

// Sets a German locale for Qt and, where the machine has one, for C.
class GermanLocale
{
public:
    GermanLocale()
        : m_previous(QLocale())
    {
        // German writes a decimal comma, so any number formatted or parsed by the default locale
        // turns 0.9 into "0,9".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // With a null locale setlocale only reports the current one. Its string may be overwritten
        // by the next call, so it is copied before the change below.
        if (const char *c = std::setlocale(LC_NUMERIC, nullptr))
            m_previousC = c;
        // Where the machine lacks this locale the call changes nothing, and the test then covers
        // only the Qt side.
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    // Both settings hold for the whole process, so they are put back for the tests that follow.
    ~GermanLocale()
    {
        QLocale::setDefault(m_previous);
        std::setlocale(LC_NUMERIC, m_previousC.c_str());
    }

private:
    QLocale m_previous;
    std::string m_previousC = "C";
};

} // namespace

TEST(ZoomSelector, StorySheetOpensAtItsZoomAndSavesWithoutUndo)
{
    ProjectFixture project;
    Owner owner;
    {
        // The sheet lives in a block of its own, so the checks after it see what save left in the
        // story and the database once the sheet is gone.
        ZoomSelectorViewController sheet(*project.story);
        EXPECT_EQ(sheet.slider()->value(), 100);
        EXPECT_EQ(sheet.percentageLabel()->text(), QStringLiteral("100"));
        EXPECT_EQ(sheet.view()->size(), sheet.baseSize().toSize());
        sheet.delegate = &owner;
        sheet.slider()->setValue(90);
        // The label opens as a bare "100" and gains the percent sign when the slider moves.
        EXPECT_EQ(sheet.percentageLabel()->text(), QStringLiteral("90%"));
        sheet.save();
    }
    EXPECT_FLOAT_EQ(float(project.story->zoomPercentage()), 0.9f);
    // Compared with a tolerance because 0.9 kept as a float is about 0.89999998, which an exact
    // comparison would miss.
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblStory WHERE "
                                           "abs(ZoomPercentage - 0.9) < 1e-6")),
              1);
    EXPECT_EQ(owner.heard, QStringList{"story"});
}

TEST(ZoomSelector, BoardSheetIsScaledByTheBoardsZoom)
{
    ProjectFixture project;
    Board board;
    board.setTitle(QStringLiteral("Main board"));
    board.setZoomPercentage(1.25);
    ChangeContext none;
    ASSERT_TRUE(board.insertIntoDatabase(*project.story, true, none));
    Owner owner;
    ZoomSelectorViewController sheet(*project.story, board);
    sheet.delegate = &owner;
    EXPECT_EQ(sheet.slider()->value(), 125);
    // The sheet opens at its base size times the board's zoom.
    EXPECT_EQ(sheet.view()->size(), (sheet.baseSize() * 1.25).toSize());
    sheet.slider()->setValue(80);
    sheet.save();
    EXPECT_FLOAT_EQ(float(board.zoomPercentage()), 0.8f);
    // Saving for a board must leave the zoom of its story alone.
    EXPECT_FLOAT_EQ(float(project.story->zoomPercentage()), 1.0f);
    sheet.cancel();
    EXPECT_EQ(owner.heard, (QStringList{"board", "cancel"}));
}

TEST(ZoomSelector, MasterDefaultSavedAndReadUnderAGermanLocale)
{
    MasterFixture master(MasterFixture::Content::Defaults);
    ASSERT_TRUE(master.store);
    // Stays in force to the end of the test, so storing, reading and the sheet itself all run
    // under the decimal comma.
    GermanLocale german;
    ASSERT_TRUE(ZoomSetting::storeDefaultZoom(*master.store, 0.9f));
    // Six decimals with a point, whatever the locale; a locale-aware "%f" would write "0,900000"
    // here.
    EXPECT_EQ(master.store->masterSettingValueForKey(QStringLiteral("QMKDefaultZoomPercentage")),
              QStringLiteral("0.900000"));
    // The value went in as a float, but the text rounds it to six decimals, so it reads back as
    // the double 0.9 and not as 0.89999998.
    EXPECT_DOUBLE_EQ(ZoomSetting::defaultZoom(*master.store), 0.9);
    // A decimal comma is not understood as 1.5; the result is the full size of 1.0.
    EXPECT_DOUBLE_EQ(ZoomSetting::fractionOfSettingText(QStringLiteral("1,5")), 1.0);

    Owner owner;
    ZoomSelectorViewController sheet(*master.store);
    sheet.delegate = &owner;
    EXPECT_EQ(sheet.slider()->value(), 90);
    EXPECT_EQ(sheet.percentageLabel()->text(), QStringLiteral("90"));
    EXPECT_EQ(sheet.view()->size(), (sheet.baseSize() * 0.9).toSize());
    // Centred title.
    EXPECT_EQ(sheet.titleLabel()->text(), localizedString(QStringLiteral("DEFAULTZOOMPERCENTAGE")));
    sheet.slider()->setValue(110);
    sheet.save();
    // The master callback carries the new fraction as an argument: 110 percent arrives as 1.1.
    EXPECT_FLOAT_EQ(owner.masterFraction, 1.1f);
}

namespace {

struct Browser : NextPrevViewDelegate {
    QList<int> usages;
    void nextPrevViewWantsToSelectObjectFor(NextPrevViewController *, int usage) override
    {
        usages << usage;
    }
};

} // namespace

TEST(NextPrevView, ThemeColoursClicksAndState)
{
    EXPECT_EQ(NextPrevViewController::enabledColorKey(9),
              QStringLiteral("QMKSceneDetailEnabledButtonColor"));
    EXPECT_EQ(NextPrevViewController::disabledColorKey(1),
              QStringLiteral("QMKBeatDetailDisabledButtonColor"));
    // A kind without a colour gives an empty key.
    EXPECT_TRUE(NextPrevViewController::enabledColorKey(10).isEmpty());
    EXPECT_EQ(NextPrevViewController::themeKind(8), 9);
    EXPECT_EQ(NextPrevViewController::themeKind(1), 2);

    MasterFixture master(MasterFixture::Content::Defaults);
    ASSERT_TRUE(master.store);
    const QString theme = master.store->currentThemeUUID();
    // The expected colour is read from the current theme, so the test does not depend on a
    // particular colour.
    const auto enabled = master.store->getMasterThemeSetting(
        theme, QStringLiteral("QMKSceneDetailEnabledButtonColor"));
    ASSERT_TRUE(enabled);

    Browser browser;
    NextPrevViewController previous(NextPrevViewController::Previous, 9, master.store.get());
    NextPrevViewController next(NextPrevViewController::Next, 9, master.store.get());
    previous.delegate = &browser;
    next.delegate = &browser;
    EXPECT_EQ(previous.button()->text(), QStringLiteral("<"));
    EXPECT_EQ(next.button()->text(), QStringLiteral(">"));

    next.setEnabled(true);
    EXPECT_EQ(next.view()->backgroundColor(), QtColor::fromColorString(enabled->settingValue()));
    EXPECT_EQ(next.button()->palette().color(QPalette::ButtonText), QColor(Qt::white));
    previous.setEnabled(false);
    EXPECT_EQ(previous.button()->palette().color(QPalette::ButtonText), QColor(128, 128, 128));
    previous.button()->click();         // disabled: ignored
    next.button()->click();
    // Calling the handler directly reports just as a click does.
    next.nextPrevClicked();
    previous.setEnabled(true);
    previous.button()->click();
    // The two 2s are the click on next and the direct call; the 1 is the click on previous after
    // it was enabled. The click while it was disabled left no entry.
    EXPECT_EQ(browser.usages, (QList<int>{2, 2, 1}));
}
