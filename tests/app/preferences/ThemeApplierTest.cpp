/*
 * Checks how theme settings become colours on widgets, at three depths. The first test hands fixed
 * roles straight to the colouring pass; the next ones go through an applier that reads the current
 * theme from a master file in a temporary folder; the last goes through the static ThemeAppliers
 * calls after install(). The applier works from the theme it last read, so a change made in the
 * store has to be followed by a refresh or a notice before the next colouring call can show it.
 */
#include "TestSupport.h"

#include "app/preferences/ThemeApplier.h"
#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

namespace {

// Parses the stored red|green|blue|alpha notation, so expectations can be written just as the
// settings are.
QColor colour(const char *text)
{
    return QtColor::fromColorString(QString::fromLatin1(text));
}

// Roles with a colour of their own each, so a palette tells which role it got.
ThemeResolver::Roles distinctRoles()
{
    ThemeResolver::Roles roles;
    // Only the red part differs, from 1 to 12, so a failure names the role that was used: red 7
    // where 6 is expected means a field's text got the field background.
    roles.viewBackground = QStringLiteral("1|0|0|255");
    roles.viewText = QStringLiteral("2|0|0|255");
    roles.underline = QStringLiteral("3|0|0|255");
    roles.buttonTitle = QStringLiteral("4|0|0|255");
    roles.label = QStringLiteral("5|0|0|255");
    roles.fieldText = QStringLiteral("6|0|0|255");
    roles.fieldBackground = QStringLiteral("7|0|0|255");
    roles.multilineText = QStringLiteral("8|0|0|255");
    roles.multilineBackground = QStringLiteral("9|0|0|255");
    roles.boxFill = QStringLiteral("10|0|0|255");
    roles.boxBorder = QStringLiteral("11|0|0|255");
    roles.table = QStringLiteral("12|0|0|255");
    return roles;
}

class ThemeApplierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_store = MasterData::open(m_folder.path(QStringLiteral("master.qmkma")));
        ASSERT_TRUE(m_store);
        // The applier was constructed before the store was opened, so it has to read the current
        // theme now.
        m_applier.refreshMasterTheme();
    }

    QString setting(const QString &key)
    {
        auto row = m_store->getMasterThemeSetting(m_applier.currentThemeUUID(), key);
        // A key without a row gives an empty string and no failure.
        return row ? row->settingValue() : QString();
    }

    // The order of these members matters, as they are destroyed in reverse: first the applier that
    // reads the store, then the store, and last the folder holding its file.
    TempFolder m_folder;
    std::unique_ptr<MasterData> m_store;
    // Takes a function and not a pointer, because m_store is still null when the applier is
    // constructed and is filled only in SetUp().
    ThemeApplier m_applier{[this] { return m_store.get(); }};
};

} // namespace

TEST_F(ThemeApplierTest, PassColoursDirectChildrenByKind)
{
    // The view is never shown, so the pass cannot go by what is on screen: the hidden controls
    // below are those on which hide() was called. Children belong to the view, and inBox to the
    // box, so they are deleted with them.
    CustomView view;
    auto *label = new QLabel(QStringLiteral("Label"), &view);
    auto *field = new QLineEdit(&view);
    auto *tagged = new QLineEdit(&view);
    BaseView::setViewTag(tagged, -9999);
    auto *multi = new QTextEdit(&view);
    auto *bordered = new QPushButton(QStringLiteral("B"), &view);
    auto *flat = new QPushButton(QStringLiteral("F"), &view);
    flat->setFlat(true);
    auto *hiddenField = new QLineEdit(&view);
    hiddenField->hide();
    auto *box = new QGroupBox(&view);
    box->hide();
    auto *inBox = new QLineEdit(box);
    auto *table = new QTableView(&view);
    // Default palettes differ between platforms and styles, so the colours that must stay are
    // noted before the pass and not written as constants.
    const QColor untouchedText = hiddenField->palette().color(QPalette::Text);
    const QColor boxedText = inBox->palette().color(QPalette::Text);
    const QColor borderedTitle = bordered->palette().color(QPalette::ButtonText);
    const QColor taggedBase = tagged->palette().color(QPalette::Base);

    // The roles are handed in directly, so neither the store nor the current theme plays a part in
    // this test.
    ThemeApplier::applyRoles(&view, distinctRoles());

    EXPECT_EQ(view.backgroundColor(), colour("1|0|0|255"));
    EXPECT_EQ(view.textColor(), colour("2|0|0|255"));
    EXPECT_EQ(view.underlineColor(), colour("3|0|0|255"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), colour("5|0|0|255"));
    EXPECT_EQ(field->palette().color(QPalette::Text), colour("6|0|0|255"));
    EXPECT_EQ(field->palette().color(QPalette::Base), colour("7|0|0|255"));
    // Tagged -9999: a label, so only its text colour changes.
    EXPECT_EQ(tagged->palette().color(QPalette::Text), colour("5|0|0|255"));
    EXPECT_EQ(tagged->palette().color(QPalette::Base), taggedBase);
    EXPECT_EQ(multi->palette().color(QPalette::Text), colour("8|0|0|255"));
    EXPECT_EQ(multi->palette().color(QPalette::Base), colour("9|0|0|255"));
    // With a theme's roles only a flat button takes the title colour; a bordered one keeps its
    // own.
    EXPECT_EQ(bordered->palette().color(QPalette::ButtonText), borderedTitle);
    EXPECT_EQ(flat->palette().color(QPalette::ButtonText), colour("4|0|0|255"));
    // A hidden control keeps its colours; a hidden box is no control and is
    // coloured, but what it holds is not visited.
    EXPECT_EQ(hiddenField->palette().color(QPalette::Text), untouchedText);
    EXPECT_EQ(box->palette().color(QPalette::Window), colour("10|0|0|255"));
    EXPECT_EQ(box->palette().color(QPalette::Dark), colour("11|0|0|255"));
    EXPECT_EQ(inBox->palette().color(QPalette::Text), boxedText);
    EXPECT_EQ(table->palette().color(QPalette::Base), colour("12|0|0|255"));

    // Given colours recolour the bordered button too.
    ThemeApplier::applyRoles(&view, ThemeResolver::givenRoles(QStringLiteral("0|0|255|255"),
                                                              QStringLiteral("0|255|0|255")));
    // Of the two given colours the second, green, is the text colour, and so it becomes the
    // button's title.
    EXPECT_EQ(bordered->palette().color(QPalette::ButtonText), colour("0|255|0|255"));
}

TEST_F(ThemeApplierTest, AppliersReadTheCurrentTheme)
{
    ASSERT_FALSE(m_applier.currentThemeUUID().isEmpty());
    CustomView card;
    auto *field = new QLineEdit(&card);
    // The same code gives a different colour in each of the three calls. For 9, customView() takes
    // the scene card's fill, controlContainer() the board's fill and border() the scene card's
    // text colour.
    m_applier.customView(&card, 9);
    EXPECT_EQ(card.backgroundColor(), QtColor::fromColorString(setting("QMKSceneCardFillColor")));
    EXPECT_EQ(field->palette().color(QPalette::Base),
              QtColor::fromColorString(setting("QMKSceneCardEditBackgroundColor")));

    CustomView container;
    m_applier.controlContainer(&container, 9);
    EXPECT_EQ(container.backgroundColor(),
              QtColor::fromColorString(setting("QMKBoardBackgroundFillColor")));
    CustomView line;
    m_applier.border(&line, 9);
    // A border is a thin view filled with the text colour, so it is the background that is
    // compared.
    EXPECT_EQ(line.backgroundColor(), QtColor::fromColorString(setting("QMKSceneCardTextColor")));

    // A plain view is no container: nothing changes.
    QWidget plain;
    const QPalette before = plain.palette();
    m_applier.controlContainer(&plain, 9);
    // Compares the whole palette, so a change to any role would show.
    EXPECT_EQ(plain.palette(), before);

    // Codes 10 and 11 on a text field: its colours and its background drawn.
    QLineEdit section;
    m_applier.customView(&section, 11);
    EXPECT_EQ(section.palette().color(QPalette::Base),
              QtColor::fromColorString(setting("QMKBeatMultiPageFillColor")));
    EXPECT_EQ(section.palette().color(QPalette::Text),
              QtColor::fromColorString(setting("QMKBeatMultiPageTextColor")));
    EXPECT_TRUE(section.autoFillBackground());
}

TEST_F(ThemeApplierTest, ACopiedThemeMadeCurrentColoursTheNextCall)
{
    const QString copy = m_store->addThemeCopiedFromMasterThemeUUID(m_applier.currentThemeUUID());
    ASSERT_FALSE(copy.isEmpty());
    auto fill = m_store->getMasterThemeSetting(copy, QStringLiteral("QMKBeatFillColor"));
    ASSERT_TRUE(fill);
    fill->setSettingValue(QStringLiteral("10|20|30|255"));
    ChangeContext none;
    ASSERT_TRUE(fill->save(none));
    // Names the copy as current in the store alone. The applier goes on with the theme it read
    // before, which is why the next call must not show 10|20|30 until refreshMasterTheme() has
    // run.
    ASSERT_TRUE(m_store->saveMasterSettingValue(copy, QStringLiteral("QMKCurrentMasterTheme")));

    CustomView beat;
    m_applier.customView(&beat, 2);
    EXPECT_NE(beat.backgroundColor(), colour("10|20|30|255"));    // not current yet
    m_applier.refreshMasterTheme();
    EXPECT_EQ(m_applier.currentThemeUUID(), copy);
    m_applier.customView(&beat, 2);
    EXPECT_EQ(beat.backgroundColor(), colour("10|20|30|255"));
}

TEST_F(ThemeApplierTest, ToolTipsOnlyForY)
{
    // The match is exact: a small "y" and the "1" that other flags use both leave the tool tips
    // off.
    const struct {
        const char *value;
        bool shown;
    } cases[] = {{"Y", true}, {"y", false}, {"N", false}, {"1", false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(m_store->saveMasterSettingValue(QString::fromLatin1(c.value),
                                                    QStringLiteral("QMKShowToolTips")));
        // The value was saved without the applier's knowledge, so it is told before it is asked.
        m_applier.showToolTipsChanged();    // as the preference's menu item tells it
        EXPECT_EQ(m_applier.showToolTips(), c.shown);
    }
}

TEST_F(ThemeApplierTest, InstalledApplierServesTheSeam)
{
    // From here on the static ThemeAppliers calls are served by this applier.
    m_applier.install();
    CustomView beat;
    ThemeAppliers::setThemeColorsForCustomViewOfType(&beat, 2);
    EXPECT_EQ(beat.backgroundColor(), QtColor::fromColorString(setting("QMKBeatFillColor")));
    // A colour edited and announced shows on the next call.
    auto fill = m_store->getMasterThemeSetting(m_applier.currentThemeUUID(),
                                               QStringLiteral("QMKBeatFillColor"));
    ASSERT_TRUE(fill);
    fill->setSettingValue(QStringLiteral("9|8|7|255"));
    ChangeContext none;
    ASSERT_TRUE(fill->save(none));
    // No refreshMasterTheme() follows the save, so the installed applier has to take up the edited
    // colour by way of this notice.
    NotificationCenter::shared().post(Notice::ThemeChanged);
    ThemeAppliers::setThemeColorsForCustomViewOfType(&beat, 2);
    EXPECT_EQ(beat.backgroundColor(), colour("9|8|7|255"));
    {
        // Installing a second applier replaces the first. When it is destroyed at the end of the
        // block the place is left empty: the earlier applier is not put back, although it still
        // exists.
        ThemeApplier other{[this] { return m_store.get(); }};
        other.install();
    }
    EXPECT_EQ(ThemeAppliers::applier(), nullptr);    // the gone applier took itself back
}
