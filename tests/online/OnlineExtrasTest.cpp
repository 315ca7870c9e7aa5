#include "AppFixture.h"
#include "MenuClicks.h"
#include "Standin.h"
#include "TestSupport.h"

#include "app/AccountMenu.h"
#include "app/AppDelegate.h"
#include "app/MarqueeViewController.h"
#include "app/MenuRegistry.h"
#include "app/OnlineExtras.h"
#include "app/QtvViewController.h"
#include "app/StartPageWindow.h"
#include "app/WebWindowController.h"
#include "master/MasterData.h"
#include "online/FileDownload.h"
#include "online/ServiceEndpoint.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMediaPlayer>
#include <QMenu>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Extras {
    TempFolder folder;
    UserDefaults defaults{folder.path("defaults.ini")};
    std::unique_ptr<ServiceClient> client = Standin::client();
    MenuRegistry menus;
    OnlineSettings settings;
    std::unique_ptr<OnlineExtras> extras;
    QList<QUrl> opened;
    QStringList projects;
    QString savePath = folder.path("sample.qmkiv");

    // adjust changes the stand-in's settings before the extras start.
    explicit Extras(const std::function<void(OnlineSettings &)> &adjust = {})
    {
        settings.serviceAddress = Standin::address();
        settings.mediaStoreAddress = Standin::address();
        settings.webSiteAddress = Standin::address();
        if (adjust)
            adjust(settings);
        extras = std::make_unique<OnlineExtras>(menus, defaults, *client, settings);
        extras->setLinkOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        extras->setSaveLocationChooser([this](const QString &, auto chosen) { chosen(savePath); });
        extras->setProjectOpener([this](const QString &path) { projects << path; });
    }
    ~Extras()
    {
        // The windows go with the event loop's deferred deletes.
        extras.reset();
        spinUntil([] { return false; }, 20);
    }
    int tagOf(const QString &title) const
    {
        for (int i = 0; i < int(extras->sampleFiles().size()); ++i)
            if (extras->sampleFiles()[std::size_t(i)].title == title)
                return i;
        return -1;
    }
};

// The files in the test's folder other than the defaults.
QStringList filesBeside(const Extras &e)
{
    QStringList files = QDir(e.folder.root()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("defaults.ini"));
    return files;
}

QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

// The item of a submenu (or of one of its submenus) shown with the text.
QAction *itemTitled(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction *inner = itemTitled(action->menu(), text))
                return inner;
    }
    return nullptr;
}

// A window with the shared menu bar, as the writer meets it.
struct MenuWindow {
    QMainWindow window;
    explicit MenuWindow(const MenuRegistry &menus)
    {
        menus.installMenuBar(window.menuBar());
        // Wide enough for the whole bar: Help is its last menu.
        window.resize(window.menuBar()->sizeHint().width() + 40, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// The writer's way to an item of a submenu built at run time: a click on the menu bar, the
// keys down to each submenu's item and right to open it, then a click on the item.
void clickThroughSubmenus(QMainWindow &window, QAction *item)
{
    ASSERT_NE(item, nullptr);
    QList<QAction *> path;
    QMenu *menu = clickMenuBarHeadingTo(window.menuBar(), item, path);
    ASSERT_NE(menu, nullptr) << item->text().toStdString();
    for (QAction *submenu : path) {
        for (int step = 0; step <= menu->actions().size() && menu->activeAction() != submenu; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), submenu) << submenu->text().toStdString();
        QTest::keyClick(menu, Qt::Key_Right);
        menu = submenu->menu();
        ASSERT_TRUE(spinUntil([menu] { return menu->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    }
    ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

} // namespace

TEST(OnlineExtras, SamplesAreListedByKindAndOpenedOnlyWhenDownloaded)
{
    Extras e;
    e.extras->checkForSampleFiles();
    ASSERT_TRUE(spinUntil([&e] { return !e.extras->sampleFiles().empty(); }));
    EXPECT_EQ(menuTexts(e.menus.submenu(MenuItem::mnuHDownloadSamples)),
              (QStringList{"MOVIES", "  Harbour Lights", "  Missing File", "TV SHOWS",
                           "  Night Shift", "NOVELS", "  The Long Winter"}));

    std::optional<bool> finished;
    QObject::connect(e.extras.get(), &OnlineExtras::downloadFinished,
                     [&finished](bool ok, const QString &) { finished = ok; });
    e.extras->downloadSampleFile(e.tagOf("Missing File"));   // the server answers 404
    ASSERT_TRUE(spinUntil([&finished] { return finished.has_value(); }));
    EXPECT_FALSE(*finished);
    EXPECT_FALSE(QFile::exists(e.savePath));
    EXPECT_TRUE(e.projects.isEmpty());
    EXPECT_EQ(filesBeside(e), QStringList());
    ASSERT_NE(e.extras->lastAlert(), nullptr);
    e.extras->lastAlert()->alertPanelButtonClicked(1);

    finished.reset();
    e.extras->downloadSampleFile(e.tagOf("Harbour Lights"));
    ASSERT_TRUE(spinUntil([&finished] { return finished.has_value(); }));
    EXPECT_TRUE(*finished);
    EXPECT_EQ(fileBytes(e.savePath), QByteArray("SQLite format 3", 16));
    EXPECT_EQ(e.projects, QStringList{e.savePath});

    e.extras->downloadSampleFile(99);   // a stale tag does nothing
    e.extras->downloadSampleFile(-1);
    EXPECT_EQ(e.extras->currentDownload(), nullptr);

    // A file a project window shows is never replaced: its later edits would be lost.
    writeFile(e.savePath, "shown");
    e.extras->setShownInWindow([&e](const QString &path) { return path == e.savePath; });
    e.extras->downloadSampleFile(e.tagOf("Harbour Lights"));
    EXPECT_EQ(e.extras->currentDownload(), nullptr);
    ASSERT_NE(e.extras->lastAlert(), nullptr);
    EXPECT_TRUE(e.extras->lastAlert()->message().startsWith("The project cannot be saved over"));
    EXPECT_EQ(fileBytes(e.savePath), QByteArray("shown"));
    EXPECT_EQ(e.projects.size(), 1);
}

// The Help menu's sample items, clicked: the save panel suggests the sample shown on the
// item (the tags follow the sorted list), Cancel fetches and opens nothing, and a chosen
// place receives that sample and opens it.
TEST(OnlineExtras, ChoosingASampleItemSavesAndOpensThatSample)
{
    Extras e;
    QStringList suggested;
    QString answer;   // Cancel first
    e.extras->setSaveLocationChooser([&](const QString &name, auto chosen) {
        suggested << name;
        chosen(answer);
    });
    MenuWindow shown(e.menus);
    e.extras->checkForSampleFiles();
    ASSERT_TRUE(spinUntil([&e] { return !e.extras->sampleFiles().empty(); }));
    QMenu *samples = e.menus.submenu(MenuItem::mnuHDownloadSamples);

    clickThroughSubmenus(shown.window, itemTitled(samples, "  Night Shift"));
    EXPECT_EQ(suggested, QStringList{"Night Shift.qmkiv"});
    EXPECT_EQ(e.extras->currentDownload(), nullptr);
    spinUntil([] { return false; }, 200);
    EXPECT_EQ(filesBeside(e), QStringList());
    EXPECT_TRUE(e.projects.isEmpty());

    answer = e.savePath;
    std::optional<bool> finished;
    QObject::connect(e.extras.get(), &OnlineExtras::downloadFinished,
                     [&finished](bool ok, const QString &) { finished = ok; });
    clickThroughSubmenus(shown.window, itemTitled(samples, "  Harbour Lights"));
    ASSERT_TRUE(spinUntil([&finished] { return finished.has_value(); }));
    EXPECT_EQ(suggested.last(), "Harbour Lights.qmkiv");
    EXPECT_TRUE(*finished);
    EXPECT_EQ(fileBytes(e.savePath), QByteArray("SQLite format 3", 16));
    EXPECT_EQ(e.projects, QStringList{e.savePath});
}

TEST(OnlineExtras, FailedDownloadsLeaveNothing)
{
    struct Case {
        const char *name;
        const char *path;
        bool cancel;
    };
    const Case cases[] = {
        {"not found", "/downloads/Nothing.qmk", false},
        {"empty body", "/downloads/Empty.qmk", false},
        {"cancelled", "/downloads/Night%20Shift.qmk", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Extras e;
        FileDownload download(*e.client, QUrl(Standin::address(QString::fromLatin1(c.path))),
                              e.savePath);
        std::optional<bool> result;
        QObject::connect(&download, &FileDownload::finished, [&result](bool ok) { result = ok; });
        ASSERT_TRUE(download.start());
        if (c.cancel)
            download.cancel();
        ASSERT_TRUE(spinUntil([&result] { return result.has_value(); }));
        EXPECT_FALSE(*result);
        EXPECT_EQ(filesBeside(e), QStringList());
    }
    Extras e;
    FileDownload refused(*e.client, QUrl("http://media.example.test/downloads/a.qmk"), e.savePath);
    EXPECT_FALSE(refused.start());
    EXPECT_EQ(filesBeside(e), QStringList());
}

TEST(OnlineExtras, AdviceOpensOnlyWebLinks)
{
    Extras e;
    e.extras->checkForAdvice();
    ASSERT_TRUE(spinUntil([&e] { return !e.extras->advice().empty(); }));
    QMenu *menu = e.menus.submenu(MenuItem::mnuHAdviceFromTheQuill);
    EXPECT_EQ(menuTexts(menu), (QStringList{"Structure", "Habits"}));
    e.extras->openAdvice(0);
    ASSERT_EQ(e.opened.size(), 1);
    EXPECT_EQ(e.opened[0].toString(), "https://example.invalid/advice/ending");
    e.extras->openAdvice(3);   // past the end
    EXPECT_EQ(e.opened.size(), 1);
}

// An advice item, clicked in its group's submenu, opens its own page in the browser.
TEST(OnlineExtras, AnAdviceItemOpensItsPage)
{
    Extras e;
    MenuWindow shown(e.menus);
    e.extras->checkForAdvice();
    ASSERT_TRUE(spinUntil([&e] { return !e.extras->advice().empty(); }));
    QMenu *advice = e.menus.submenu(MenuItem::mnuHAdviceFromTheQuill);
    EXPECT_EQ(menuTexts(itemTitled(advice, "Structure")->menu()),
              (QStringList{"Start with the ending", "Know your theme"}));
    clickThroughSubmenus(shown.window, itemTitled(advice, "Know your theme"));
    ASSERT_EQ(e.opened.size(), 1);
    EXPECT_EQ(e.opened[0].toString(), "https://example.invalid/advice/theme");
}

// The how-to list fills the Help menu, one item per video behind one blank, remembers the
// IDs of the list in its order and tells of a video whose ID it did not remember.
TEST(OnlineExtras, HowToVideosAreListedAndNewOnesAnnounced)
{
    const struct {
        const char *stored;
        bool announced;
    } cases[] = {{"", true}, {"0|1|2", false}, {"2|0|1", false}, {"0|2", true}, {"1|2|0|9", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Extras e;
        e.defaults.setObject(QString::fromLatin1(c.stored), UserDefaults::QMKPreviousHowToVideos);
        e.extras->checkForHowToVideos();
        ASSERT_TRUE(spinUntil([&e] { return !e.extras->howToVideos().empty(); }));
        EXPECT_EQ(e.defaults.stringForKey(UserDefaults::QMKPreviousHowToVideos), "0|1|2");
        EXPECT_EQ(e.extras->lastAlert() != nullptr, c.announced);
        if (AlertViewController *alert = e.extras->lastAlert()) {
            EXPECT_EQ(alert->title(), "How-To");
            EXPECT_EQ(alert->message(), "There are new How-To videos. Check under the Help menu.");
            alert->alertPanelButtonClicked(1);
        }
    }
    Extras e;
    e.defaults.setObject("0|1|2", UserDefaults::QMKPreviousHowToVideos);
    MenuWindow shown(e.menus);
    e.extras->checkForHowToVideos();
    ASSERT_TRUE(spinUntil([&e] { return !e.extras->howToVideos().empty(); }));
    QMenu *videos = e.menus.submenu(MenuItem::mnuHHowToVideos);
    EXPECT_EQ(menuTexts(videos), (QStringList{" Welcome", " Your First Board", " Beat Sheets"}));
    clickThroughSubmenus(shown.window, itemTitled(videos, " Your First Board"));
    ASSERT_EQ(e.opened.size(), 1);
    EXPECT_EQ(e.opened[0].toString(), Standin::address("/qmktv/board.mp4"));
}

// The About window shows the version and nothing else.
TEST(OnlineExtras, AboutShowsTheVersionAlone)
{
    Extras e;
    MenuWindow shown(e.menus);
    clickMenuBarItem(&shown.window, e.menus.action(MenuItem::mnuAbout));
    ASSERT_NE(e.extras->lastAlert(), nullptr);
    EXPECT_EQ(e.extras->lastAlert()->message(), QStringLiteral(QM_APP_VERSION));
    e.extras->lastAlert()->alertPanelButtonClicked(1);
}

// A newer version shows the update page in the web window, which fetches nothing the page
// names and opens its links in the browser.
TEST(OnlineExtras, NewerVersionShowsItsUpdatePageInTheWebWindow)
{
    // The page lies on the service's host, whatever the web site's address.
    Extras e([](OnlineSettings &settings) {
        settings.webSiteAddress = QStringLiteral("https://127.0.0.1:1");
    });
    QString version;
    QObject::connect(e.extras.get(), &OnlineExtras::updateAvailable,
                     [&version](const QString &v) { version = v; });
    e.menus.perform(MenuItem::mnuHCheckForUpdates);
    ASSERT_TRUE(spinUntil([&version] { return !version.isEmpty(); }));
    EXPECT_EQ(version, "4.0.1");
    WebWindowController *web = e.extras->webWindow();
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->isVisible());
    EXPECT_EQ(web->windowTitle(), "Update Available");
    EXPECT_EQ(e.extras->lastAlert(), nullptr);
    ASSERT_TRUE(spinUntil([web] {
        return web->wvPage()->toPlainText().contains("A new version is ready.");
    }));
    EXPECT_TRUE(e.opened.isEmpty()) << "nothing opens in the browser by itself";
    // The page was asked for with the running version.
    EXPECT_TRUE(web->wvPage()->toPlainText().contains("You have " QM_APP_VERSION "."))
        << web->wvPage()->toPlainText().toStdString();

    // The page's link, clicked where it shows.
    QTextBrowser *page = web->wvPage();
    const qsizetype at = page->toPlainText().indexOf("Get it");
    ASSERT_GE(at, 0);
    QTextCursor cursor(page->document());
    cursor.setPosition(int(at) + 2);
    const QPoint point = page->cursorRect(cursor).center();
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, point);
    ASSERT_EQ(e.opened.size(), 1);
    EXPECT_EQ(e.opened[0].toString(), "https://example.invalid/setup");

    // A page that would read this machine's files gets nothing from the window.
    EXPECT_FALSE(page->loadResource(QTextDocument::ImageResource,
                                    QUrl::fromLocalFile(e.folder.path("defaults.ini")))
                     .isValid());

    // Asked from the menu without a connection, the check says so.
    MenuRegistry menus;
    ServiceClient unreachable(ServiceEndpoint::fromAddress(QStringLiteral("https://127.0.0.1:1")),
                              QString());
    OnlineExtras offline(menus, e.defaults, unreachable, e.settings);
    menus.perform(MenuItem::mnuHCheckForUpdates);
    ASSERT_TRUE(spinUntil([&offline] { return offline.lastAlert() != nullptr; }));
    EXPECT_EQ(offline.lastAlert()->message(), localizedString("NOINTERNETCONNECTION"));
    EXPECT_EQ(offline.webWindow(), nullptr);
    offline.lastAlert()->alertPanelButtonClicked(1);
}

// Start-up's own update check is silent when it finds no newer version: here the probe page
// answers and the service does not, which Help > Check for Updates reports.
TEST(OnlineExtras, StartUpsUpdateCheckSaysNothingWithoutAnUpdate)
{
    TempFolder home;
    UserDefaults defaults(home.path("d.ini"));
    defaults.setBool(true, UserDefaults::QMKShowedHowToVideo);
    ServiceClient unreachable(ServiceEndpoint::fromAddress(QStringLiteral("https://127.0.0.1:1")),
                              Standin::caCertificate());
    OnlineSettings settings;
    settings.firstProbeAddress = Standin::address("/downloads/Chapter.rtf");
    MenuRegistry menus;
    OnlineExtras extras(menus, defaults, unreachable, settings);
    QList<QUrl> opened;
    extras.setLinkOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    QSignalSpy checked(&extras, &OnlineExtras::connectionChecked);
    extras.start();
    ASSERT_TRUE(spinUntil([&checked] { return checked.count() == 1; }));
    ASSERT_TRUE(checked.at(0).at(0).toBool());
    spinUntil([] { return false; }, 1500);
    EXPECT_EQ(extras.lastAlert(), nullptr);
    EXPECT_EQ(extras.webWindow(), nullptr);

    menus.perform(MenuItem::mnuHCheckForUpdates);
    ASSERT_TRUE(spinUntil([&extras] { return extras.lastAlert() != nullptr; }));
    EXPECT_EQ(extras.lastAlert()->message(), localizedString("NOINTERNETCONNECTION"));
    extras.lastAlert()->alertPanelButtonClicked(1);
}

TEST(OnlineExtras, TheWebWindowShowsARichTextDocumentAsItsText)
{
    const struct {
        QByteArray rtf;
        std::optional<QString> text;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}{\\colortbl;\\red0\\green0\\blue0;}"
         "\\f0 Chapter \\b Three\\b0\\par Caf\\'e9\\tab x\\u8212? y \\{z\\}"
         "{\\*\\generator Writer;}}",
         QString::fromUtf8("Chapter Three\nCaf\u00e9\tx\u2014 y {z}")},
        {"<html>not rtf</html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebWindowController::plainTextOfRtf(c.rtf), c.text) << c.rtf.constData();

    Extras e;
    WebWindowController web(*e.client);
    std::optional<bool> shown;
    QObject::connect(&web, &WebWindowController::loaded, [&shown](bool ok) { shown = ok; });
    ASSERT_TRUE(web.showRTF(QUrl(Standin::address("/downloads/Chapter.rtf"))));
    ASSERT_TRUE(spinUntil([&shown] { return shown.has_value(); }));
    EXPECT_TRUE(*shown);
    EXPECT_EQ(web.tvDocument()->toPlainText(), "Chapter Three\nCaf\u00e9");
    EXPECT_TRUE(web.windowTitle().isEmpty());

    // What is no RTF leaves the document as it was.
    shown.reset();
    ASSERT_TRUE(web.showRTF(QUrl(Standin::address("/downloads/Night%20Shift.qmk"))));
    ASSERT_TRUE(spinUntil([&shown] { return shown.has_value(); }));
    EXPECT_FALSE(*shown);
    EXPECT_EQ(web.tvDocument()->toPlainText(), "Chapter Three\nCaf\u00e9");
    EXPECT_FALSE(web.showRTF(QUrl("file:///etc/passwd")));
}

// The three help links open in the browser; without their addresses they say they cannot.
TEST(OnlineExtras, HelpLinksOpenInTheBrowserOrSaySoWithoutAnAddress)
{
    Extras e;
    for (MenuItem item : {MenuItem::mnuHUserGuide, MenuItem::mnuHGoToWebsite,
                          MenuItem::mnuHDownloadChapter3})
        e.menus.perform(item);
    ASSERT_EQ(e.opened.size(), 3);
    EXPECT_EQ(e.opened[0].path(), "/downloads/Quillmark!4UserGuide.pdf");
    EXPECT_EQ(e.opened[1].toString(), Standin::address());
    EXPECT_EQ(e.opened[2].path(), "/downloads/QuillmarkRevisitedChapter3.pdf");

    MenuRegistry menus;
    OnlineExtras bare(menus, e.defaults, *e.client, OnlineSettings());
    const struct {
        MenuItem item;
        const char *message;
    } cases[] = {{MenuItem::mnuHUserGuide, "Unable to connect to download."},
                 {MenuItem::mnuHGoToWebsite, "Unable to connect to the website."},
                 {MenuItem::mnuHDownloadChapter3, "Unable to connect to download."}};
    for (const auto &c : cases) {
        EXPECT_TRUE(menus.action(c.item)->isEnabled());
        menus.action(c.item)->trigger();
        ASSERT_NE(bare.lastAlert(), nullptr);
        EXPECT_EQ(bare.lastAlert()->message(), c.message);
        bare.lastAlert()->alertPanelButtonClicked(1);
    }
}

// The banner asks for new messages whenever it opens, by the timed check or the menu: the new
// ones come first, the highest ID is kept, and the dates show in the user's short form.
TEST(OnlineExtras, BannerKeepsNewMessagesFirstAndDeletesLocally)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "Help > Message Banner" : "the timed check");
        Extras e;
        e.defaults.setObject("3|1", UserDefaults::QMKUndeletedMarqueMessageIDs);
        e.defaults.setInteger(3, UserDefaults::QMKLastMarqueeMessageID);
        if (fromMenu) {
            e.menus.perform(MenuItem::mnuHMessageBanner);
        } else {
            e.extras->setBannerDelays(0, 3600000);
            e.extras->start();
        }
        ASSERT_TRUE(spinUntil([&e] { return e.extras->marqueeWindow() != nullptr; }));
        MarqueeViewController *banner = e.extras->marqueeWindow();
        ASSERT_TRUE(spinUntil([banner] { return banner->messages().size() == 5; }));
        EXPECT_EQ(e.defaults.stringForKey(UserDefaults::QMKUndeletedMarqueMessageIDs), "7|6|5|3|1");
        EXPECT_EQ(e.defaults.integerForKey(UserDefaults::QMKLastMarqueeMessageID), 7);
        EXPECT_EQ(banner->messages()[0].title, "Contest");
        QWidget *cell = banner->findChild<QWidget *>("MarqueeItem7");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->findChild<QLabel *>("lblDate")->text(), "03.03.26");
        EXPECT_EQ(cell->findChild<QLabel *>("lblFrom")->text(), "The Team");

        banner->moreInfo(7);
        ASSERT_FALSE(e.opened.isEmpty());
        EXPECT_EQ(e.opened.last().toString(), "https://example.invalid/contest");
        banner->deleteMessage(7);
        EXPECT_EQ(e.defaults.stringForKey(UserDefaults::QMKUndeletedMarqueMessageIDs), "6|5|3|1");
        EXPECT_EQ(banner->messages().size(), 4u);
    }
    QLocale::setDefault(before);
}

// The banner's buttons where the writer meets them: More Info shows only on a message with a
// link and opens that link; Delete takes its own message away, for this run and the next.
TEST(OnlineExtras, BannerButtonsActOnTheirOwnMessage)
{
    Extras e;
    e.defaults.setObject("3|1", UserDefaults::QMKUndeletedMarqueMessageIDs);
    e.defaults.setInteger(3, UserDefaults::QMKLastMarqueeMessageID);
    MenuWindow shown(e.menus);
    clickMenuBarItem(&shown.window, e.menus.action(MenuItem::mnuHMessageBanner));
    ASSERT_NE(e.extras->marqueeWindow(), nullptr);
    MarqueeViewController *banner = e.extras->marqueeWindow();
    ASSERT_TRUE(spinUntil([banner] { return banner->messages().size() == 5; }));
    EXPECT_TRUE(banner->isVisible());
    const auto button = [banner](qint64 id, const char *caption) -> QPushButton * {
        QWidget *cell = banner->findChild<QWidget *>(QStringLiteral("MarqueeItem%1").arg(id));
        if (!cell)
            return nullptr;
        for (QPushButton *b : cell->findChildren<QPushButton *>())
            if (b->text() == localizedString(QLatin1String(caption)))
                return b;
        return nullptr;
    };
    for (const qint64 id : {7, 5})
        EXPECT_NE(button(id, "More Info"), nullptr) << id;
    for (const qint64 id : {6, 3, 1})
        EXPECT_EQ(button(id, "More Info"), nullptr) << id;   // no link, no button

    // Each cell fetches its own picture; a message without one shows none.
    const auto picture = [banner](qint64 id) {
        QWidget *cell = banner->findChild<QWidget *>(QStringLiteral("MarqueeItem%1").arg(id));
        return cell ? cell->findChild<QLabel *>("imgImage") : nullptr;
    };
    ASSERT_NE(picture(5), nullptr);
    ASSERT_TRUE(spinUntil([&] { return !picture(5)->pixmap().isNull(); }));
    EXPECT_TRUE(picture(7)->pixmap().isNull());

    QTest::mouseClick(button(5, "More Info"), Qt::LeftButton);
    ASSERT_EQ(e.opened.size(), 1);
    EXPECT_EQ(e.opened[0].toString(), "https://example.invalid/webinar");

    QTest::mouseClick(button(5, "Delete"), Qt::LeftButton);
    EXPECT_EQ(e.defaults.stringForKey(UserDefaults::QMKUndeletedMarqueMessageIDs), "7|6|3|1");
    ASSERT_TRUE(spinUntil([&] { return button(5, "Delete") == nullptr; }));
    EXPECT_NE(button(7, "Delete"), nullptr);
    EXPECT_EQ(banner->messages().size(), 4u);

    // The next opening shows what is kept; the deleted message does not come back.
    e.menus.perform(MenuItem::mnuHMessageBanner);
    ASSERT_TRUE(spinUntil([&] { return banner->messages().size() == 4 && button(7, "Delete"); }));
    EXPECT_EQ(button(5, "Delete"), nullptr);
}

// Without a connection the timed check asks nothing and the banner stays shut.
TEST(OnlineExtras, TheTimedCheckNeedsAConnection)
{
    Extras e([](OnlineSettings &settings) {
        settings.firstProbeAddress = QStringLiteral("https://127.0.0.1:1/probe");
    });
    e.defaults.setInteger(3, UserDefaults::QMKLastMarqueeMessageID);
    QSignalSpy checked(e.extras.get(), &OnlineExtras::connectionChecked);
    e.extras->setBannerDelays(0, 3600000);
    e.extras->start();
    ASSERT_TRUE(spinUntil([&checked] { return checked.count() == 1; }));
    EXPECT_FALSE(checked.at(0).at(0).toBool());
    // The start-up lists come from the service all the same; the timed check went first.
    ASSERT_TRUE(spinUntil([&e] { return !e.extras->howToVideos().empty(); }));
    spinUntil([] { return false; }, 1500);
    EXPECT_EQ(e.extras->marqueeWindow(), nullptr);
}

// Start-up's channel check opens the channel when the list holds a video not yet watched.
TEST(OnlineExtras, TheChannelOpensByItselfOnlyForAnUnwatchedVideo)
{
    const struct {
        const char *watched;
        bool opens;
    } cases[] = {{"0|1|2", false}, {"2|1|0|7", false}, {"2|0", true}, {"", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.watched);
        Extras e;
        e.defaults.setObject(QString::fromLatin1(c.watched), UserDefaults::QMKWatchedEpisodes);
        e.extras->checkForNewHowToVideos();
        if (c.opens) {
            ASSERT_TRUE(spinUntil([&e] { return e.extras->videoChannelWindow() != nullptr; }));
            EXPECT_TRUE(e.extras->videoChannelWindow()->isVisible());
            e.extras->videoChannelWindow()->close();
            ASSERT_TRUE(spinUntil([&e] { return e.extras->videoChannelWindow() == nullptr; }));
        } else {
            spinUntil([] { return false; }, 1500);
            EXPECT_EQ(e.extras->videoChannelWindow(), nullptr);
        }
    }
}

// A help link the browser does not take says so, as a missing address does.
TEST(OnlineExtras, AHelpLinkTheBrowserRefusesSaysSo)
{
    Extras e;
    e.extras->setLinkOpener([](const QUrl &) { return false; });
    MenuWindow shown(e.menus);
    clickMenuBarItem(&shown.window, e.menus.action(MenuItem::mnuHGoToWebsite));
    ASSERT_NE(e.extras->lastAlert(), nullptr);
    EXPECT_EQ(e.extras->lastAlert()->title(), localizedString("Website"));
    EXPECT_EQ(e.extras->lastAlert()->message(), "Unable to connect to the website.");
    e.extras->lastAlert()->alertPanelButtonClicked(1);
}

// An episode clicked in the channel's lists: a new one shows, is marked watched and stands
// among the reruns at the next check; a rerun clicked stores nothing. The window is not
// shown: Qt Multimedia keeps the backing store of an exposed video window once a source was
// set, which the leak check reports.
TEST(OnlineExtras, ClickedEpisodesAreWatchedAndRerunNextTime)
{
    Extras e;
    e.defaults.setObject("1", UserDefaults::QMKWatchedEpisodes);
    QtvViewController channel(*e.client, e.defaults, e.settings.mediaStoreAddress);
    channel.reload();
    ASSERT_TRUE(spinUntil([&channel] { return !channel.videos().empty(); }));
    const auto clickRow = [&channel](const char *list, int row) {
        auto *view = channel.findChild<QListWidget *>(QLatin1String(list));
        ASSERT_NE(view, nullptr);
        ASSERT_LT(row, view->count());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualItemRect(view->item(row)).center());
    };
    // New: [Getting Started] Welcome, [Structure] Beat Sheets. Reruns: [Getting Started] Your First Board.
    clickRow("tvNewEpisodes", 3);
    EXPECT_EQ(channel.titleLabel()->text(), "Beat Sheets");
    EXPECT_EQ(e.defaults.stringForKey(UserDefaults::QMKWatchedEpisodes), "1|2");
    clickRow("tvReruns", 1);
    EXPECT_EQ(channel.titleLabel()->text(), "Your First Board");
    EXPECT_EQ(e.defaults.stringForKey(UserDefaults::QMKWatchedEpisodes), "1|2");

    channel.reload();
    ASSERT_TRUE(spinUntil([&channel] { return channel.rows(QtvViewController::Side::Reruns).size() == 4; }));
    clickRow("tvReruns", 3);
    EXPECT_EQ(channel.titleLabel()->text(), "Beat Sheets");
}

TEST(OnlineExtras, VideoChannelMarksOnlyNewEpisodesAndNeverPlaysByItself)
{
    Extras e;
    e.defaults.setObject("1", UserDefaults::QMKWatchedEpisodes);
    // Not shown: Qt Multimedia's video window keeps its backing store once it was exposed.
    auto window = std::make_unique<QtvViewController>(*e.client, e.defaults, e.settings.mediaStoreAddress);
    QtvViewController *channel = window.get();
    channel->reload();
    ASSERT_TRUE(spinUntil([channel] { return !channel->videos().empty(); }));
    using Side = QtvViewController::Side;
    ASSERT_EQ(channel->rows(Side::NewEpisodes).size(), 4u);   // [Getting Started] 0, [Structure] 2
    channel->selectRow(Side::NewEpisodes, 0);                   // a group row: nothing
    EXPECT_EQ(e.defaults.stringForKey(UserDefaults::QMKWatchedEpisodes), "1");
    channel->selectRow(Side::NewEpisodes, 1);
    EXPECT_EQ(e.defaults.stringForKey(UserDefaults::QMKWatchedEpisodes), "1|0");   // video ID 0
    EXPECT_EQ(channel->titleLabel()->text(), "Welcome");
    EXPECT_EQ(channel->lengthLabel()->text(), "1:30");
    EXPECT_EQ(channel->player()->source().path(), "/qmktv/welcome.mp4");
    EXPECT_NE(channel->player()->playbackState(), QMediaPlayer::PlayingState);
    channel->selectRow(Side::Reruns, 1);
    EXPECT_EQ(e.defaults.stringForKey(UserDefaults::QMKWatchedEpisodes), "1|0");

    // Each episode row fetches its thumbnail; one the media store lacks stays empty.
    const auto picture = [channel](int row) {
        return channel->episodeRow(Side::NewEpisodes, row)->findChild<QLabel *>("imgThumbnail");
    };
    ASSERT_TRUE(spinUntil([&] { return !picture(1)->pixmap().isNull(); }));
    EXPECT_TRUE(picture(3)->pixmap().isNull());   // beats.png is not on the store
    EXPECT_EQ(channel->episodeRow(Side::NewEpisodes, 0), nullptr);
}

TEST(OnlineExtras, UsageLogIsSentOnlyWhenTurnedOn)
{
    Extras e;
    EXPECT_FALSE(e.extras->logAppUsage(1, 1));
    e.defaults.setBool(true, UserDefaults::QMKSendUsageLog);
    EXPECT_TRUE(e.extras->logAppUsage(1, 1));
}

TEST(OnlineExtras, StartPageShowsAtOnceWhenTheServiceCannotBeReached)
{
    // A port that takes connections and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    TempFolder home;
    const QString masterPath = home.path("Quillmark4MasterData.qmkma");
    ASSERT_TRUE(makeMasterFile(masterPath));
    auto defaults = std::make_unique<UserDefaults>(home.path("d.ini"));
    defaults->setObject(masterPath, UserDefaults::QMK4MasterFilePath);
    const QString address = QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort());
    defaults->setObject(address, UserDefaults::QMKAccountServiceAddress);
    defaults->setObject(address + "/probe", UserDefaults::QMKFirstProbeAddress);
    defaults->setObject("member-1", UserDefaults::QMK4MemberUUID);

    QElapsedTimer timer;
    timer.start();
    AppDelegate app(std::move(defaults));
    launchWithoutDelays(app, home.root());
    ASSERT_NE(app.startPageWindow(), nullptr);
    EXPECT_TRUE(app.startPageWindow()->isVisible());
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_FALSE(app.hasInternetConnection());   // the probe has not answered
    EXPECT_TRUE(app.menus().action(MenuItem::mnuHDownloadSamples)->isVisible());
    EXPECT_EQ(app.menus().action(MenuItem::menuLogInLogOut)->text(), "Log Out");
}

namespace {

// Defaults of an installation that names the stand-in as its private service, trusting
// its authority through QMKServiceCACertificate; signed in, so no log-in window shows.
std::unique_ptr<UserDefaults> standinDefaults(const TempFolder &home, const QString &masterPath)
{
    auto defaults = std::make_unique<UserDefaults>(home.path("d.ini"));
    defaults->setObject(masterPath, UserDefaults::QMK4MasterFilePath);
    defaults->setObject(Standin::address(), UserDefaults::QMKAccountServiceAddress);
    defaults->setObject(Standin::address(), UserDefaults::QMKMediaStoreAddress);
    defaults->setObject(Standin::caCertificate(), UserDefaults::QMKServiceCACertificate);
    defaults->setObject("member-1", UserDefaults::QMK4MemberUUID);
    return defaults;
}

} // namespace

// The first launch with the service reachable opens the tour video from the media store,
// once: with the start page, and with a project file asked for at launch, after which the
// online extras start all the same; a later launch does not open it again.
TEST(OnlineExtras, TheFirstLaunchOpensTheTourVideoOnce)
{
    for (const bool withProjectFile : {false, true}) {
        SCOPED_TRACE(withProjectFile);
        TempFolder home;
        const QString masterPath = home.path("Quillmark4MasterData.qmkma");
        ASSERT_TRUE(makeMasterFile(masterPath));
        QList<QUrl> opened;
        auto launch = [&] {
            AppDelegate app(standinDefaults(home, masterPath));
            app.onlineExtras().setLinkOpener([&opened](const QUrl &url) {
                opened << url;
                return true;
            });
            app.setOpeningFromURL(withProjectFile);
            launchWithoutDelays(app, home.root());
            // The extras' lists come once the probe answered.
            EXPECT_TRUE(spinUntil([&app] { return !app.onlineExtras().sampleFiles().empty(); }));
            EXPECT_TRUE(app.hasInternetConnection());
        };
        launch();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].path(), "/downloads/Quillmark!4macTour.mp4");
        // The media store serves the video there.
        std::unique_ptr<ServiceClient> client = Standin::client();
        QNetworkReply *reply = client->get(opened[0]);
        ASSERT_NE(reply, nullptr);
        ASSERT_TRUE(spinUntil([reply] { return reply->isFinished(); }));
        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
        EXPECT_EQ(reply->readAll(), "video");
        reply->deleteLater();
        EXPECT_TRUE(UserDefaults(home.path("d.ini")).boolForKey(UserDefaults::QMKShowedHowToVideo));

        launch();
        EXPECT_EQ(opened.size(), 1);
    }
}

// Without a connection the tour video waits for a launch that has one.
TEST(OnlineExtras, NoTourVideoWithoutAConnection)
{
    QTcpServer silent;      // takes connections and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    TempFolder home;
    const QString masterPath = home.path("Quillmark4MasterData.qmkma");
    ASSERT_TRUE(makeMasterFile(masterPath));
    auto defaults = standinDefaults(home, masterPath);
    defaults->setObject(QStringLiteral("https://127.0.0.1:%1/probe").arg(silent.serverPort()),
                        UserDefaults::QMKFirstProbeAddress);
    QList<QUrl> opened;
    AppDelegate app(std::move(defaults));
    app.onlineExtras().setLinkOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    QSignalSpy checked(&app.onlineExtras(), &OnlineExtras::connectionChecked);
    launchWithoutDelays(app, home.root());
    ASSERT_TRUE(spinUntil([&checked] { return !checked.isEmpty(); }, 30000));
    EXPECT_FALSE(checked.front().front().toBool());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(UserDefaults(home.path("d.ini")).boolForKey(UserDefaults::QMKShowedHowToVideo));
}

// With no probe page the service's own replies tell whether it can be reached: a first launch
// whose service refuses every call opens no tour video and keeps it for a later launch.
TEST(OnlineExtras, NoTourVideoWhenTheServiceCannotBeReachedWithoutAProbePage)
{
    QTcpServer closed;      // a free port nothing listens on: every call is refused at once
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("https://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    TempFolder home;
    const QString masterPath = home.path("Quillmark4MasterData.qmkma");
    ASSERT_TRUE(makeMasterFile(masterPath));
    auto defaults = standinDefaults(home, masterPath);
    defaults->setObject(address, UserDefaults::QMKAccountServiceAddress);
    QList<QUrl> opened;
    AppDelegate app(std::move(defaults));
    app.onlineExtras().setLinkOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    QSignalSpy checked(&app.onlineExtras(), &OnlineExtras::connectionChecked);
    launchWithoutDelays(app, home.root());
    ASSERT_TRUE(spinUntil([&checked] { return !checked.isEmpty(); }, 30000));
    EXPECT_FALSE(checked.front().front().toBool());
    EXPECT_FALSE(app.hasInternetConnection());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(UserDefaults(home.path("d.ini")).boolForKey(UserDefaults::QMKShowedHowToVideo));
}

// After the first run's set-up the tour video opens, whether or not the service can be
// reached, and no log-in window comes while the tour has not been shown; once it has been,
// a signed-out set-up brings the log-in window.
TEST(OnlineExtras, TheFirstRunShowsTheTourVideoInPlaceOfTheLogInWindow)
{
    for (const auto &[tourShownBefore, reachable] :
         {std::pair{false, false}, {false, true}, {true, false}}) {
        SCOPED_TRACE(testing::Message() << "tour shown before " << tourShownBefore
                                        << ", service reachable " << reachable);
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        const QString address = reachable
                                    ? Standin::address()
                                    : QStringLiteral("https://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        TempFolder home;
        QDir().mkpath(home.path("chosen"));
        auto defaults = std::make_unique<UserDefaults>(home.path("d.ini"));
        defaults->setObject(address, UserDefaults::QMKAccountServiceAddress);
        defaults->setObject(Standin::address(), UserDefaults::QMKMediaStoreAddress);
        defaults->setObject(Standin::caCertificate(), UserDefaults::QMKServiceCACertificate);
        defaults->setBool(tourShownBefore, UserDefaults::QMKShowedHowToVideo);
        QList<QUrl> opened;
        AppDelegate app(std::move(defaults));
        app.onlineExtras().setLinkOpener([&opened](const QUrl &url) {
            opened << url;
            return true;
        });
        app.setDefaultMasterFolder(home.path("data"));
        app.setFolderChooser(
            std::make_unique<ScriptedFolderChooser>(QStringList{home.path("chosen")}));
        app.setSetupPrompts(std::make_unique<ScriptedPrompts>());
        app.setQuitHandler([] {});
        app.setCreationDelay(0);
        QSignalSpy checked(&app.onlineExtras(), &OnlineExtras::connectionChecked);
        app.applicationDidFinishLaunching();
        ASSERT_TRUE(spinUntil([&app] { return app.startPageWindow() != nullptr; }));
        QTest::qWait(20);
        EXPECT_EQ(app.menus().action(MenuItem::menuLogInLogOut)->text(), "Log In");
        if (tourShownBefore) {
            EXPECT_TRUE(opened.isEmpty());
            ASSERT_NE(app.accountMenu().loginWindow(), nullptr);
            EXPECT_TRUE(app.accountMenu().loginWindow()->isVisible());
            app.accountMenu().loginWindow()->close();
        } else {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0].path(), "/downloads/Quillmark!4macTour.mp4");
            EXPECT_EQ(app.accountMenu().loginWindow(), nullptr);
            EXPECT_TRUE(
                UserDefaults(home.path("d.ini")).boolForKey(UserDefaults::QMKShowedHowToVideo));
        }
        // The checks of start-up open nothing more, and bring no log-in window.
        ASSERT_TRUE(spinUntil([&checked] { return !checked.isEmpty(); }, 30000));
        EXPECT_EQ(checked.front().front().toBool(), reachable);
        QTest::qWait(50);
        EXPECT_EQ(opened.size(), tourShownBefore ? 0 : 1);
        if (!tourShownBefore)
            EXPECT_EQ(app.accountMenu().loginWindow(), nullptr);
    }
}

// A video of the channel comes from a private service whose authority only
// QMKServiceCACertificate names: with it the video's bytes arrive, without it the
// connection is refused.
TEST(OnlineExtras, ChannelVideosComeFromAPrivateServiceItsAuthorityTrusted)
{
    for (const bool trusted : {true, false}) {
        SCOPED_TRACE(trusted);
        TempFolder home;
        UserDefaults defaults(home.path("d.ini"));
        defaults.setObject(Standin::address(), UserDefaults::QMKAccountServiceAddress);
        defaults.setObject(Standin::address(), UserDefaults::QMKMediaStoreAddress);
        if (trusted)
            defaults.setObject(Standin::caCertificate(), UserDefaults::QMKServiceCACertificate);
        std::unique_ptr<ServiceClient> client = ServiceClient::fromDefaults(defaults);
        ASSERT_NE(client, nullptr);
        QtvViewController channel(*client, defaults, Standin::address());
        channel.reload();
        if (!trusted) {
            // Not even the list comes.
            spinUntil([] { return false; }, 1500);
            EXPECT_TRUE(channel.videos().empty());
            continue;
        }
        ASSERT_TRUE(spinUntil([&channel] { return !channel.videos().empty(); }));
        channel.selectRow(QtvViewController::Side::NewEpisodes, 1);   // Welcome
        auto *reply = qobject_cast<const QNetworkReply *>(channel.player()->sourceDevice());
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->url().path(), "/qmktv/welcome.mp4");
        ASSERT_TRUE(spinUntil([reply] { return reply->isFinished(); }));
        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    }
}
