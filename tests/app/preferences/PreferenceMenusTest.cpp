/*
 * Runs the preference menus against a whole application fixture and checks three places a choice
 * has to reach: the stored settings, the checks in the menus and the views of open windows. The
 * theme tests first shape the master store directly, then refresh the applier or the themes menu,
 * and only then choose a theme, because neither is assumed to notice a direct write. The global
 * and project toggles are run through the menu registry and read back from the store, the story or
 * the project file. A counter fed by the ThemeChanged notice shows how often a change was
 * announced.
 */
#include "TabStripClicks.h"
#include "DocumentFixture.h"
#include "ThemeFixtures.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/PreferenceMenus.h"
#include "app/preferences/Preferences.h"
#include "app/preferences/ThemeApplier.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/MainWindowController.h"
#include "document/DocumentZoom.h"
#include "document/DocumentController.h"
#include "document/MainSplitView.h"
#include "document/ViewController.h"
#include "controls/CustomView.h"
#include "master/MasterData.h"
#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "records/project/Setting.h"
#include "records/beatsheets/Beat.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "views/cardlists/CardListView.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/SceneCardViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

class PreferenceMenusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture.controller().install();     // as start-up does once the master file is open
        // Counts from here on, so a test that prepares themes of its own sets the counter to zero
        // just before the action it measures.
        NotificationCenter::shared().addObserver(
            Notice::ThemeChanged, &m_receiver,
            [this](const QString &, const QString &) { ++themeChanges; });
    }

    // Dereferences the store without a check, so it may be called only while the master file is
    // open.
    MasterData &store() { return *fixture.app().masterData(); }
    PreferenceMenus &menus() { return fixture.controller().preferences().menus(); }
    QString currentTheme() { return fixture.controller().preferences().themes().currentThemeUUID(); }

    // Reads the texts from the menu's own actions in menu order, so a test sees the list as shown
    // and not the rows of the store.
    QStringList themeTitles()
    {
        QStringList titles;
        for (QAction *item : menus().themeItems())
            titles << item->text();
        return titles;
    }

    // Leaves exactly the themes titled as given, the first one current.
    void keepThemes(const QStringList &titles)
    {
        // A fatal failure here leaves only this helper, before the refreshes; the calling test
        // still runs on.
        ASSERT_EQ(keepOnlyThemes(store(), titles).size(), titles.size());
        // The themes were changed directly in the store, so the applier and then the menu are made
        // to read them again.
        fixture.controller().preferences().themes().refreshMasterTheme();
        menus().refreshThemesMenu();
    }

    DocumentFixture fixture;
    QObject m_receiver;
    int themeChanges = 0;
};

} // namespace

TEST_F(PreferenceMenusTest, ThemesAreListedByTitleAfterTheFixedItems)
{
    // The titles are given out of order and beta is made current, so Alpha coming first shows that
    // neither the given order nor the current theme decides the place.
    keepThemes({QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("gamma")});
    EXPECT_EQ(themeTitles(), QStringList({"Alpha", "beta", "gamma"}));
    // Each item carries its position among the themes as data, not its position in the submenu:
    // the first theme has 0 although fixed entries share the submenu. This is the tag
    // selectTheme() takes.
    const QList<QAction *> items = menus().themeItems();
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->data().toInt(), i);
    QMenu *submenu = fixture.app().menus().submenu(MenuItem::mnuQMKGThemes);
    // Four fixed entries and three themes. The menu has been rebuilt at least once by now, so
    // entries left over from an earlier build would raise the count.
    ASSERT_EQ(submenu->actions().size(), 4 + 3);
    EXPECT_EQ(submenu->actions()[0], fixture.app().menus().action(MenuItem::mnuQMKGTManageThemes));
}

TEST_F(PreferenceMenusTest, ChoosingAThemeMakesItCurrentAndMovesTheCheck)
{
    // Sorting puts Alpha at 0 and beta at 1, while beta is current because keepThemes() was given
    // it first.
    keepThemes({QStringLiteral("beta"), QStringLiteral("Alpha")});
    ASSERT_TRUE(menus().themeItems()[1]->isChecked());    // beta is current
    // Drops notices from the preparation, so the count of 1 below belongs to the trigger alone.
    themeChanges = 0;
    menus().themeItems()[0]->trigger();     // Alpha
    // themesForMenu() runs parallel to themeItems(), so index 0 is the theme whose item was just
    // triggered.
    const QString alpha = menus().themesForMenu()[0]->masterThemeUUID();
    EXPECT_EQ(store().masterSettingValueForKey(QStringLiteral("QMKCurrentMasterTheme")), alpha);
    EXPECT_EQ(currentTheme(), alpha);
    EXPECT_EQ(themeChanges, 1);
    // Fetched again after the trigger, so the test does not rely on the earlier actions outliving
    // the switch.
    const QList<QAction *> items = menus().themeItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());
    menus().selectTheme(7);                 // no item of that tag: nothing happens
    EXPECT_EQ(currentTheme(), alpha);
}

TEST_F(PreferenceMenusTest, BackgroundStylesStoreTheirPictures)
{
    // Looks the record up anew at each call, so the checks see what the store holds after a choice
    // and not a copy read before it.
    auto theme = [this] { return records<MasterTheme>(store()).getForUUID(currentTheme()); };
    QMenu *boards = menus().backgroundMenu(PreferenceMenus::Background::Board);
    ASSERT_NE(boards, nullptr);
    // An item's position is its style number: triggering actions()[1] has to store style 1.
    ASSERT_EQ(boards->actions().size(), 4);
    EXPECT_EQ(boards->actions()[1]->text(), localizedString(QStringLiteral("CORK")));

    themeChanges = 0;
    boards->actions()[1]->trigger();
    EXPECT_EQ(theme()->boardBackgroundStyle(), 1);
    EXPECT_EQ(theme()->getBoardBackgroundImage().value_or(QByteArray()),
              PreferenceMenus::backgroundPicture(1));
    // Needed beside the comparison above, which turns a missing image into an empty one: if the
    // picture of style 1 were empty too, the two would match with nothing stored.
    EXPECT_FALSE(PreferenceMenus::backgroundPicture(1).isEmpty());
    EXPECT_EQ(themeChanges, 1);
    boards = menus().backgroundMenu(PreferenceMenus::Background::Board);
    QStringList checked;
    for (QAction *item : boards->actions())
        checked << (item->isChecked() ? "x" : "-");
    EXPECT_EQ(checked, QStringList({"-", "x", "-", "-"}));

    ASSERT_TRUE(menus().selectBackground(PreferenceMenus::Background::Board, 0));
    // Style 0 stores an empty picture. The fallback "x" in the next check is deliberately not
    // empty, so an absent value fails instead of passing for an empty one.
    EXPECT_EQ(theme()->boardBackgroundStyle(), 0);
    EXPECT_TRUE(theme()->getBoardBackgroundImage().value_or(QByteArray("x")).isEmpty());

    // The notes background has a style and an image of its own, apart from the board's, but draws
    // on the same numbered pictures.
    ASSERT_TRUE(menus().selectBackground(PreferenceMenus::Background::Notes, 3));
    EXPECT_EQ(theme()->notesBackgroundStyle(), 3);
    EXPECT_EQ(theme()->getNotesBackgroundImage().value_or(QByteArray()),
              PreferenceMenus::backgroundPicture(3));
}

TEST_F(PreferenceMenusTest, GlobalChecksFollowOnlyTheirOwnValue)
{
    // The seven global items, each with its setting and the text that checks it.
    const struct {
        MenuItem item;
        const char *key;
        // The one text that checks the item, compared exactly: "Y" for the tool tips, "1" for the
        // others.
        const char *checkedBy;
    } items[] = {
        {MenuItem::mnuQMKGPSSyncBeatCards, "QMKSyncBeatSceneCardsFlag", "1"},
        {MenuItem::mnuQMKGPSOCSetup, "QMKOptionalSceneCardsSetup", "1"},
        {MenuItem::mnuQMKGPSOCDebate, "QMKOptionalSceneCardsDebate", "1"},
        {MenuItem::mnuQMKGPSOCFunGames, "QMKOptionalSceneCardsFunAndGames", "1"},
        {MenuItem::mnuQMKGPSOCBadGuys, "QMKOptionalSceneCardsBadGuys", "1"},
        {MenuItem::mnuQMKGPSOCFinale, "QMKOptionalSceneCardsFivePointFinale", "1"},
        {MenuItem::mnuQMKGPShowToolTips, "QMKShowToolTips", "Y"},
    };
    MenuRegistry &registry = fixture.app().menus();
    // Each value is written to all seven settings at once. With "1" six items are checked and the
    // tool tips item is not, with "Y" it is the other way round, and with "0" or an empty text
    // none is.
    for (const char *value : {"1", "0", "Y", ""}) {
        SCOPED_TRACE(value);
        for (const auto &item : items)
            ASSERT_TRUE(store().saveMasterSettingValue(QString::fromLatin1(value),
                                                       QString::fromLatin1(item.key)));
        // The values went straight into the store, so the menus have to be configured again before
        // their checks mean anything.
        ASSERT_TRUE(fixture.app().globalPreferences_ConfigureMenus());
        for (const auto &item : items) {
            SCOPED_TRACE(item.key);
            EXPECT_EQ(registry.action(item.item)->isChecked(), qstrcmp(value, item.checkedBy) == 0);
        }
    }
}

TEST_F(PreferenceMenusTest, ToolTipsToggleTellsToReopenTheProject)
{
    // Starts from a known "N", so the first perform has to store "Y" and the second "N" again.
    ASSERT_TRUE(store().saveMasterSettingValue(QStringLiteral("N"), QStringLiteral("QMKShowToolTips")));
    fixture.messages.clear();
    fixture.app().menus().perform(MenuItem::mnuQMKGPShowToolTips);
    EXPECT_EQ(store().masterSettingValueForKey(QStringLiteral("QMKShowToolTips")), "Y");
    EXPECT_TRUE(fixture.app().menus().action(MenuItem::mnuQMKGPShowToolTips)->isChecked());
    EXPECT_TRUE(ThemeAppliers::showToolTips());     // the cards of a window opened now
    // Compares the whole list, so the notice must appear exactly once and with no other message
    // beside it.
    EXPECT_EQ(fixture.messages,
              QStringList({localizedString(QStringLiteral("CHANGEDTOOLTIPS")) + ": "
                           + localizedString(QStringLiteral("CLOSEANDOPENPROJECT"))}));
    fixture.app().menus().perform(MenuItem::mnuQMKGPShowToolTips);
    EXPECT_EQ(store().masterSettingValueForKey(QStringLiteral("QMKShowToolTips")), "N");
    EXPECT_FALSE(ThemeAppliers::showToolTips());
}

TEST_F(PreferenceMenusTest, DefaultZoomTitleShowsThePercentage)
{
    // Looks for the digits alone (1.25 becomes 125), which leaves the wording around them free to
    // change with the language.
    EXPECT_TRUE(DocumentZoom::defaultZoomMenuTitle(1.25f).contains(QStringLiteral("125")));
}

TEST_F(PreferenceMenusTest, ProjectTogglesWriteTheShownStorysSettings)
{
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Toggles")));
    ASSERT_NE(document, nullptr);
    Story &story = *document->thisStory();
    const QString key = QStringLiteral("QMKSyncBeatSceneCardsFlag");
    MenuRegistry &registry = fixture.app().menus();
    // The starting value is read and not assumed: "1" has to turn into "0", and anything else, an
    // empty value included, into "1".
    const QString before = Setting::settingValueForKey(story, key);
    registry.perform(MenuItem::mnuQMKPPSSyncBeatCards);
    const QString after = Setting::settingValueForKey(story, key);
    EXPECT_EQ(after, before == QLatin1String("1") ? "0" : "1");
    EXPECT_EQ(registry.action(MenuItem::mnuQMKPPSSyncBeatCards)->isChecked(), after == "1");

    registry.perform(MenuItem::mnuQMKPPSWSManuscript);
    EXPECT_EQ(story.writingStyle(), 2);
    // Asks the project file by SQL, so a style held only in the story object would not pass.
    EXPECT_EQ(fileValue(document->thisFileName(),
                        QStringLiteral("SELECT WritingStyle FROM tblStory WHERE StoryUUID = '%1'")
                            .arg(story.storyUUID())),
              "2");
    EXPECT_TRUE(registry.action(MenuItem::mnuQMKPPSWSManuscript)->isChecked());
    // The writing styles exclude each other: checking one has to clear the other.
    EXPECT_FALSE(registry.action(MenuItem::mnuQMKPPSWSScreenplay)->isChecked());
}

TEST_F(PreferenceMenusTest, ChoosingAThemeRecoloursEveryOpenWindow)
{
    Document *first = fixture.open(fixture.projectFile(kMovie, QStringLiteral("First")));
    Document *second = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Second")));
    ASSERT_TRUE(first && second);
    // Works on a copy, so the current theme keeps its own fill and the new colour can only come
    // from the switch.
    const QString copy = store().addThemeCopiedFromMasterThemeUUID(currentTheme());
    auto fill = store().getMasterThemeSetting(copy, QStringLiteral("QMKBoardBackgroundFillColor"));
    ASSERT_TRUE(fill);
    // Colours are stored as red|green|blue|alpha, so this text is the opaque QColor(12, 34, 56)
    // expected below.
    fill->setSettingValue(QStringLiteral("12|34|56|255"));
    ChangeContext none;
    ASSERT_TRUE(fill->save(none));
    // The copy is newer than the menu's list of themes, so the list is rebuilt before the copy is
    // chosen.
    menus().refreshThemesMenu();

    ASSERT_TRUE(menus().chooseTheme(copy));
    // Both documents are checked, since recolouring just the one opened last would miss the first.
    for (Document *document : {first, second}) {
        auto *board = qobject_cast<CustomView *>(document->documentViewController()->splBoard()->widget(0));
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->backgroundColor(), QColor(12, 34, 56));
    }
}

// A theme switch reaches every kind of view of an open window through the
// appliers: with every colour of the chosen theme one value, the window's
// panes, the title pane, the beat and scene cards, a full view and the card
// list of its tab all show it as their background.
TEST_F(PreferenceMenusTest, ChoosingAThemeRecoloursEveryKindOfView)
{
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Kinds"));
    {
        // The row is added through a separate connection before the document is opened, so the
        // full view below has a thing to show.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        // Takes the StoryUUID from the file's own story. With no story row the statement would
        // insert nothing and still return SQLITE_OK.
        const int added = sqlite3_exec(
            db, "INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag) "
                "SELECT 'thing-1', StoryUUID, 'Lantern', 1, 0 FROM tblStory LIMIT 1",
            nullptr, nullptr, nullptr);
        // Closed before the result is asserted, because a failed assertion returns from the test
        // at once and would leave the connection open.
        sqlite3_close(db);
        ASSERT_EQ(added, SQLITE_OK);
    }
    Document *document = fixture.open(file);
    ASSERT_TRUE(document);
    QWidget *window = document->mainWindowController();
    // The full view and its list are opened before the switch, so they must be recoloured in place
    // and cannot simply be built in the new colours.
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, QStringLiteral("thing-1")));
    FullViewWindow *fullView = document->sections().fullViews->window(FullViewKind::Thing);
    ASSERT_TRUE(fullView);
    FullViewFrame *frame = fullView->objectView()->fullView();
    ASSERT_TRUE(frame);
    clickTab(frame->tabStrip(), 0);
    ASSERT_TRUE(frame->list());
    ASSERT_EQ(frame->list()->model()->entityType(), 3);

    const QString copy = store().addThemeCopiedFromMasterThemeUUID(currentTheme());
    RecordList<MasterThemeSetting> settings;
    ASSERT_TRUE(store().retainMasterThemeSettingsForMasterThemeUUID(copy, settings));
    ChangeContext none;
    // With one value everywhere, the test needs no knowledge of which setting colours which view;
    // it shows only whether the switch reached the view.
    for (const auto &setting : settings) {
        setting->setSettingValue(QStringLiteral("12|34|56|255"));
        ASSERT_TRUE(setting->save(none));
    }
    menus().refreshThemesMenu();
    ASSERT_TRUE(menus().chooseTheme(copy));

    const QColor themed(12, 34, 56);
    // A CustomView keeps its background as a colour of its own, while other widgets have it in
    // their palette, so each kind is asked in its own way.
    auto background = [](QWidget *view) {
        if (auto *custom = qobject_cast<CustomView *>(view))
            return custom->backgroundColor();
        return view->palette().color(view->backgroundRole());
    };
    ViewController *content = document->documentViewController();
    EXPECT_EQ(background(content->splBoard()->widget(0)), themed) << "board canvas";
    EXPECT_EQ(background(content->splLogline()->widget(0)), themed) << "title pane";
    EXPECT_EQ(background(document->sections().titlePaneSection->pane()->view()), themed) << "title card";
    const auto beatCards = window->findChildren<BeatViewController *>();
    // Without this check the loop below would pass with no cards at all.
    EXPECT_FALSE(beatCards.isEmpty());
    // A list's spare cards are hidden and take the theme when they are next configured.
    for (BeatViewController *card : beatCards) {
        // isHidden() tells whether the card itself was hidden. isVisible() would also be false for
        // cards in a window that is not on screen, and they would be skipped.
        if (!card->view()->isHidden()) {
            EXPECT_EQ(card->view()->backgroundColor(), themed) << "beat card";
        }
    }
    const auto sceneCards = window->findChildren<SceneCardViewController *>();
    EXPECT_FALSE(sceneCards.isEmpty());
    // Unlike the beat cards, scene cards are all checked, hidden or not.
    for (SceneCardViewController *card : sceneCards)
        EXPECT_EQ(card->view()->backgroundColor(), themed) << "scene card";
    EXPECT_EQ(background(frame->view()), themed) << "full view";
    // An item view draws its rows on the viewport over the Base colour, so that role is read here
    // and not the background role.
    EXPECT_EQ(frame->list()->viewport()->palette().color(QPalette::Base), themed) << "card list";
}
