/*
 * Drives the theme manager window against the fixture application's store. Each test first reduces
 * the store to known themes, opens the window through its menu command, and then acts on the combo
 * box, the window's own methods or the colour list. Outcomes are read back from the window and
 * from the store, since a change has to reach both. The test class also counts ThemeChanged
 * notices and records the names of alerts; tests set the notice counter to zero just before the
 * step they measure, so notices from opening or selecting are left out.
 */
#include "DocumentFixture.h"
#include "ThemeFixtures.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/PreferenceMenus.h"
#include "app/preferences/Preferences.h"
#include "app/preferences/ThemeApplier.h"
#include "app/preferences/ThemesManagementWindow.h"
#include "document/DocumentController.h"
#include "master/MasterData.h"
#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "views/cardlists/ThemeColorListView.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ThemesManagementWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture.controller().install();
        NotificationCenter::shared().addObserver(
            Notice::ThemeChanged, &m_receiver,
            [this](const QString &, const QString &) { ++themeChanges; });
    }

    MasterData &store() { return *fixture.app().masterData(); }

    // Leaves the themes titled as given (copies of the current theme) and
    // opens the manager on them, every question answered with button 1.
    void openWith(const QStringList &titles)
    {
        // The first title becomes the current theme, so the order given here matters even though
        // the window sorts by title. The function returns void because the ASSERT macros require
        // it.
        ASSERT_EQ(keepOnlyThemes(store(), titles).size(), titles.size());
        // keepOnlyThemes writes straight to the store, so the preferences' themes are refreshed
        // before the window is opened on them.
        fixture.controller().preferences().themes().refreshMasterTheme();
        fixture.app().menus().perform(MenuItem::mnuQMKGTManageThemes);
        window = fixture.controller().preferences().themesWindow();
        ASSERT_NE(window, nullptr);
        // The presenter answers at once, inside the call that raised the alert. A test can
        // therefore check the result right after deleteTheme without running an event loop.
        window->setAlertPresenter([this](const QString &name, const QString &, const QString &,
                                         const QStringList &, std::function<void(int)> answered) {
            alerts << name;
            answered(1);
        });
    }

    QStringList titles() const
    {
        // The titles come in the window's order, not in the order passed to openWith.
        QStringList result;
        for (const auto &theme : window->themes())
            result << theme->title();
        return result;
    }
    QString current() { return store().currentThemeUUID(); }
    QString uuidTitled(const QString &title) const
    {
        // The first match wins, so a test using this needs distinct titles. An unknown title gives
        // an empty string.
        for (const auto &theme : window->themes()) {
            if (theme->title() == title)
                return theme->masterThemeUUID();
        }
        return {};
    }

    DocumentFixture fixture;
    // Borrowed from the preferences and set by openWith. After the window has been closed it must
    // not be used until openWith has set it again.
    ThemesManagementWindow *window = nullptr;
    QStringList alerts;
    QObject m_receiver;
    int themeChanges = 0;
};

} // namespace

TEST_F(ThemesManagementWindowTest, OpensOnTheCurrentThemeByTitle)
{
    openWith({QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("gamma")});
    EXPECT_EQ(titles(), QStringList({"Alpha", "beta", "gamma"}));
    // The current theme was given first but stands second by title, so index 1 tells selecting the
    // current theme apart from selecting the first row.
    EXPECT_EQ(window->comboBox()->selectedIndex(), 1);      // beta is current
    EXPECT_EQ(window->shownThemeUUID(), current());
    EXPECT_FALSE(window->deleteButton()->isHidden());
}

TEST_F(ThemesManagementWindowTest, DeletingMakesTheNeighbourCurrent)
{
    // The themes by title, the one deleted, and the neighbour made current: the next
    // one after the first, else the one before.
    const struct {
        QStringList titles;
        int deleted;
        const char *madeCurrent;
    } cases[] = {
        {{"One", "Two"}, 0, "Two"},
        {{"One", "Two"}, 1, "One"},
        {{"One", "Three", "Two"}, 2, "Three"},
        {{"One", "Three", "Two"}, 1, "One"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.titles.join(',').toStdString() + " " + std::to_string(c.deleted));
        openWith(c.titles);
        // The UUID is looked up before the deletion, so the check afterwards does not depend on
        // how the window lists the themes by then.
        const QString neighbour = uuidTitled(QString::fromLatin1(c.madeCurrent));
        window->comboBox()->setSelectedIndex(c.deleted);
        // Reset after the selection, so the single notice expected below belongs to the deletion.
        themeChanges = 0;
        window->deleteTheme();
        EXPECT_EQ(alerts.last(), "deleteTheme");
        EXPECT_EQ(current(), neighbour);
        QStringList left = c.titles;
        left.removeAt(c.deleted);
        EXPECT_EQ(titles(), left);
        // The button is hidden once a single theme is left: deleting from two themes hides it,
        // deleting from three leaves two and keeps it shown.
        EXPECT_EQ(window->deleteButton()->isHidden(), left.size() == 1);
        EXPECT_EQ(themeChanges, 1);
        window->close();
        // The preferences let go of the closed window only after events have run. Without the wait
        // the next case could be handed the window that is closing.
        ASSERT_TRUE(spinUntil([this] { return !fixture.controller().preferences().themesWindow(); }));
    }
}

TEST_F(ThemesManagementWindowTest, DeletingWithNothingSelectedDoesNothing)
{
    openWith({QStringLiteral("One"), QStringLiteral("Two")});
    // An index of -1 means no selection, so there is no theme for deleteTheme to act on.
    window->comboBox()->setSelectedIndex(-1);
    window->deleteTheme();
    EXPECT_EQ(titles(), QStringList({"One", "Two"}));
}

TEST_F(ThemesManagementWindowTest, AddingCopiesTheShownTheme)
{
    openWith({QStringLiteral("Dusk")});
    const QString dusk = current();
    themeChanges = 0;
    window->addTheme();
    // The expected title is built from the localized word, so the test holds whichever language is
    // loaded. Being longer than the original, it sorts after it, which puts the copy at index 1.
    const QString copyTitle = QStringLiteral("Dusk ") + localizedString(QStringLiteral("COPY"));
    EXPECT_EQ(titles(), QStringList({"Dusk", copyTitle}));
    const QString copy = uuidTitled(copyTitle);
    EXPECT_EQ(current(), copy);
    EXPECT_EQ(window->comboBox()->selectedIndex(), 1);
    EXPECT_EQ(themeChanges, 1);
    RecordList<MasterThemeSetting> source, copied;
    ASSERT_TRUE(store().retainMasterThemeSettingsForMasterThemeUUID(dusk, source));
    ASSERT_TRUE(store().retainMasterThemeSettingsForMasterThemeUUID(copy, copied));
    // The records belong to different themes, so only key and value are compared. Both lists are
    // sorted first because the order in which settings are read does not matter here.
    ASSERT_EQ(source.size(), copied.size());
    QStringList sourceValues, copiedValues;
    for (const auto &s : source)
        sourceValues << s->settingKey() + "=" + s->settingValue();
    for (const auto &s : copied)
        copiedValues << s->settingKey() + "=" + s->settingValue();
    sourceValues.sort();
    copiedValues.sort();
    EXPECT_EQ(copiedValues, sourceValues);
}

TEST_F(ThemesManagementWindowTest, RenamingKeepsTheTitleAsTypedAndRefusesADuplicate)
{
    openWith({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    const QString alpha = current();
    themeChanges = 0;
    // This is the delegate call the combo box makes for text that matches no item. The window
    // takes it as a new title for the shown theme, not as a request to add one; the lookup by the
    // old UUID confirms that.
    window->zylComboBoxNewItemEntered(window->comboBox(), QStringLiteral("Writer's"));
    EXPECT_EQ(records<MasterTheme>(store()).getForUUID(alpha)->title(), QStringLiteral("Writer's"));
    EXPECT_EQ(themeChanges, 0);                             // renaming recolours nothing
    QStringList menu;
    for (QAction *item : fixture.controller().preferences().menus().themeItems())
        menu << item->text();
    EXPECT_TRUE(menu.contains(QStringLiteral("Writer's")));

    window->zylComboBoxNewItemEntered(window->comboBox(), QStringLiteral("Beta"));
    EXPECT_EQ(alerts, QStringList({"messageOnly"}));
    EXPECT_EQ(records<MasterTheme>(store()).getForUUID(alpha)->title(), QStringLiteral("Writer's"));
    // Renaming may move the theme to another row, so the expected index is worked out from where
    // alpha now stands: 0 if it is first, otherwise 1.
    EXPECT_EQ(window->comboBox()->selectedIndex(), window->themes()[0]->masterThemeUUID() == alpha ? 0 : 1);
}

TEST_F(ThemesManagementWindowTest, ACaseDifferentTitleSelectsThatTheme)
{
    openWith({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    const QString beta = uuidTitled(QStringLiteral("Beta"));
    // Ending the edit sends the text through the combo box's own matching. It finds Beta despite
    // the lower-case letter, so Beta becomes current and Alpha is not renamed.
    window->comboBox()->textField()->setText(QStringLiteral("beta"));
    window->comboBox()->controlTextDidEndEditing();
    EXPECT_EQ(current(), beta);
    EXPECT_EQ(titles(), QStringList({"Alpha", "Beta"}));
}

TEST_F(ThemesManagementWindowTest, TheColourListShowsTheCurrentThemeAndStoresAPick)
{
    openWith({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    const QString alpha = current();
    ThemeColorListView *list = window->colourList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->themeUUID(), alpha);
    int dividers = 0, wells = 0;
    // The conditional yields one of the two counters itself, so each row adds to exactly one of
    // them. The totals of 16 and 131 have to be updated when rows are added to or removed from the
    // list.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        (list->model()->isDivider(row) ? dividers : wells) += 1;
    EXPECT_EQ(dividers, 16);
    EXPECT_EQ(wells, 131);
    // Showing the colours wrote nothing back.
    RecordList<MasterThemeSetting> settings;
    ASSERT_TRUE(store().retainMasterThemeSettingsForMasterThemeUUID(alpha, settings));
    QStringList before;
    for (const auto &s : settings)
        before << s->settingKey() + "=" + s->settingValue();

    // The row is found by its key because dividers shift the positions. If the key is missing, -1
    // remains and the assertion stops the test before a colour is picked.
    int payoffFill = -1;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        if (list->model()->settingKey(row) == QLatin1String("QMKPayoffFillColor"))
            payoffFill = row;
    }
    ASSERT_GE(payoffFill, 0);
    themeChanges = 0;
    // A half channel is 0.5 × 255 = 127.5 and is stored as 127, so the fraction is dropped, not
    // rounded up.
    list->pickColor(payoffFill, QColor::fromRgbF(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(store().getMasterThemeSetting(alpha, QStringLiteral("QMKPayoffFillColor"))->settingValue(),
              QStringLiteral("255|127|0|255"));
    EXPECT_EQ(themeChanges, 1);
    settings.release();
    ASSERT_TRUE(store().retainMasterThemeSettingsForMasterThemeUUID(alpha, settings));
    QStringList after;
    for (const auto &s : settings) {
        if (s->settingKey() != QLatin1String("QMKPayoffFillColor"))
            after << s->settingKey() + "=" + s->settingValue();
    }
    // The picked key is left out of both lists, so their equality shows that the other settings
    // kept their values. The lists are not sorted, so the reading order has to stay the same too.
    before.removeIf([](const QString &line) { return line.startsWith("QMKPayoffFillColor="); });
    EXPECT_EQ(after, before);

    // Choosing another theme shows its colours in the same list.
    window->zylComboBoxSelectedItemAtIndex(window->comboBox(), 1);
    EXPECT_EQ(window->colourList(), list);
    EXPECT_EQ(list->model()->themeUUID(), uuidTitled(QStringLiteral("Beta")));
    // A choice in the box does more than change what is shown: it also makes that theme the
    // store's current one.
    EXPECT_EQ(current(), uuidTitled(QStringLiteral("Beta")));
}
