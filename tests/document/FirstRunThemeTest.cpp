#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/MasterFileSetup.h"
#include "app/StartPageWindow.h"
#include "controls/CustomView.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFileCreator.h"
#include "views/notes/GeneralNotesBoard.h"
#include "views/notes/GeneralNotesSection.h"

#include <QAction>
#include <QBrush>
#include <QCoreApplication>
#include <QDir>
#include <QFileOpenEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The first-run set-up answered at once: the set-up alert read, the folder
// chosen, no failure to answer.
class ChosenFolder final : public FolderChooser
{
public:
    explicit ChosenFolder(QString folder) : m_folder(std::move(folder)) {}
    void chooseFolder(const QString &, std::function<void(const QString &)> chosen) override
    {
        chosen(m_folder);
    }

private:
    QString m_folder;
};

class ReadAlerts final : public MasterSetupPrompts
{
public:
    explicit ReadAlerts(std::function<void()> shown = {}) : m_shown(std::move(shown)) {}
    void showSetUpAlert(std::function<void()> done) override
    {
        if (m_shown)
            m_shown();
        done();
    }
    void showOpenFailure(const QString &, const QString &, std::function<void(bool)> answered) override
    {
        answered(false);
    }
    void showProgress() override {}
    void closeProgress() override {}

private:
    std::function<void()> m_shown;
};

// One launch of the application and its document controller over the user
// defaults at home; with folder set the launch is a first run that makes the
// master file there.
struct Launch {
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<DocumentController> controller;
    ScriptedDialogs *dialogs = nullptr;
    QStringList messages;

    // The windows open while the set-up alert was up.
    std::vector<std::size_t> windowsAtAlert;

    // paths: the project files the system asks to open at launch, before it
    // starts; desktop: one it asks for by an open event once it has started.
    Launch(const TempFolder &home, const QString &folder, const QStringList &paths = {},
           const QString &desktop = {})
    {
        app = std::make_unique<AppDelegate>(
            std::make_unique<UserDefaults>(home.path(QStringLiteral("defaults.ini"))));
        app->setDefaultMasterFolder(home.path(QStringLiteral("data")));
        if (!folder.isEmpty())
            app->setFolderChooser(std::make_unique<ChosenFolder>(folder));
        app->setSetupPrompts(std::make_unique<ReadAlerts>([this, desktop] {
            if (!desktop.isEmpty()) {
                QFileOpenEvent opened(desktop);
                QCoreApplication::sendEvent(QCoreApplication::instance(), &opened);
            }
            windowsAtAlert.push_back(controller->documents().size());
        }));
        app->setCreationDelay(0);
        app->setQuitHandler([] {});
        app->setStartPageDelay(-1);
        controller = std::make_unique<DocumentController>(*app);
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        controller->setDialogs(std::move(scripted));
        controller->setMessagePresenter([this](const QString &title, const QString &message, QWidget *) {
            messages << title + QStringLiteral(": ") + message;
        });
        controller->setQuitHandler([] {});
        // As the application starts: the controller first, then the launch.
        controller->install();
        for (const QString &path : paths)
            app->openFileFromSystem(path);
        app->applicationDidFinishLaunching();
        controller->install();
    }

    ~Launch()
    {
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool idle() const
    {
        for (Document *document : controller->documents()) {
            if (!document->pleaseWait().queue().isIdle())
                return false;
        }
        return true;
    }
};

// The colours of the window's custom views and labels on show, by their place.
std::map<QString, QString> coloursOf(QWidget *window)
{
    // A custom view takes its default colours at its first paint: the window
    // is painted whole first, so that both launches are read painted.
    window->grab();
    std::map<QString, QString> colours;
    std::map<QString, int> seen;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        QString colour;
        if (auto *custom = qobject_cast<CustomView *>(widget))
            colour = custom->backgroundColor().name(QColor::HexArgb) + QLatin1Char('/')
                     + custom->textColor().name(QColor::HexArgb);
        else if (auto *label = qobject_cast<QLabel *>(widget))
            colour = label->palette().color(QPalette::WindowText).name(QColor::HexArgb);
        else
            continue;
        QStringList path;
        for (QWidget *w = widget; w && w != window; w = w->parentWidget())
            path.prepend(w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className())
                                                   : w->objectName());
        QString place = path.join(QLatin1Char('/'));
        place += QStringLiteral(" #%1").arg(seen[place]++);
        colours[place] = colour;
    }
    return colours;
}

} // namespace

// After the first-run set-up the Preferences menu offers the new master
// file's themes, and the first project window is painted in the theme the
// file names, as the same project is in a later launch.
TEST(FirstRunTheme, TheFirstProjectWindowShowsTheThemeOfLaterLaunches)
{
    TempFolder home;
    const QString folder = home.path(QStringLiteral("chosen"));
    QDir().mkpath(folder);
    const QString movie = home.path(QStringLiteral("First Movie.qmkiv"));
    std::map<QString, QString> first;
    {
        Launch launch(home, folder);
        ASSERT_TRUE(spinUntil([&] { return !launch.controller->documents().empty() && launch.idle(); },
                              kWaitMilliseconds));
        // The themes of the new master file are offered, the current one checked.
        QStringList themes;
        for (QAction *item : launch.app->menus().submenu(MenuItem::mnuQMKGThemes)->actions()) {
            if (item->isCheckable())
                themes << item->text() + (item->isChecked() ? QStringLiteral(" *") : QString());
        }
        EXPECT_EQ(themes.size(), 4) << qPrintable(themes.join(QLatin1String(", ")));
        EXPECT_EQ(themes.filter(QStringLiteral(" *")).size(), 1) << qPrintable(themes.join(QLatin1String(", ")));
        // The Default Zoom item names the new file's default zoom.
        EXPECT_EQ(launch.app->menus().action(MenuItem::mnuQMKGPSDefaultZoomPercentage)->text(),
                  QStringLiteral("Default Zoom - (100%)"));
        launch.dialogs->answers << home.path(QStringLiteral("First Movie"));
        launch.controller->newProject({1, 1});
        ASSERT_TRUE(spinUntil([&] { return launch.controller->documentForPath(movie) && launch.idle(); },
                              kWaitMilliseconds));
        Document *document = launch.controller->documentForPath(movie);
        first = coloursOf(document->mainWindowController());
    }
    ASSERT_FALSE(first.empty());

    Launch later(home, QString());
    ASSERT_TRUE(spinUntil([&] { return !later.controller->documents().empty() && later.idle(); },
                          kWaitMilliseconds));
    later.controller->openProject(movie);
    ASSERT_TRUE(spinUntil([&] { return later.controller->documentForPath(movie) && later.idle(); },
                          kWaitMilliseconds))
        << qPrintable(later.messages.join(QLatin1Char('\n')));
    const std::map<QString, QString> again = coloursOf(later.controller->documentForPath(movie)->mainWindowController());
    QStringList differences;
    for (const auto &[place, colour] : again) {
        const auto found = first.find(place);
        if (found != first.end() && found->second != colour)
            differences << QStringLiteral("%1: first %2, later %3").arg(place, found->second, colour);
    }
    EXPECT_TRUE(differences.isEmpty()) << qPrintable(differences.mid(0, 20).join(QLatin1Char('\n')));
}

// Each picture chosen for the notes board from the Preferences menu shows on
// the open window's notes board, the first one again once chosen again, and
// none once none is chosen.
TEST(FirstRunTheme, TheNotesBoardShowsEachChosenBackground)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.completedProjectFile({1, 1}, QStringLiteral("notes")));
    ASSERT_NE(document, nullptr);
    const auto choose = [&](int style) {
        QMenu *styles = fixture.app().menus().submenu(MenuItem::mnuQMKGTCorkForNotes);
        EXPECT_NE(styles, nullptr);
        if (!styles || style >= styles->actions().size())
            return QBrush();
        styles->actions().at(style)->trigger();
        fixture.settle();
        return document->sections().notesSection->board()->view()->texture();
    };
    const QBrush cork = choose(1);
    const QBrush chalkboard = choose(3);
    ASSERT_EQ(cork.style(), Qt::TexturePattern);
    ASSERT_EQ(chalkboard.style(), Qt::TexturePattern);
    EXPECT_NE(cork.textureImage(), chalkboard.textureImage());
    EXPECT_EQ(choose(1).textureImage(), cork.textureImage());
    EXPECT_EQ(choose(0).style(), Qt::NoBrush);
}

// Project files asked for at launch on a first run, one named on the command
// line and one opened from the desktop while the set-up alert is up: no window
// opens behind the set-up. Once the master file is made the start page shows,
// and each file opens in a window of its own.
TEST(FirstRunTheme, AFileOpenedAtLaunchWaitsForTheSetUpThenOpensBesideTheStartPage)
{
    TempFolder home;
    const QString folder = home.path(QStringLiteral("chosen"));
    QDir().mkpath(folder);
    const QString otherMaster = home.path(QStringLiteral("other.qmkma"));
    MasterData::open(otherMaster);
    const auto project = [&](const QString &name, ProjectKind kind) {
        ProjectFileCreator::Request request;
        request.path = home.path(name + QStringLiteral(".qmkiv"));
        request.masterDataPath = otherMaster;
        request.storyFileType = kind.fileType;
        request.projectType = kind.projectType;
        EXPECT_TRUE(ProjectFileCreator::create(request).ok);
        return request.path;
    };
    const QString named = project(QStringLiteral("Named"), {1, 1});
    const QString desktop = project(QStringLiteral("Desktop"), {2, 2});
    Launch launch(home, folder, {named}, desktop);
    EXPECT_EQ(launch.windowsAtAlert, std::vector<std::size_t>{0});
    ASSERT_TRUE(spinUntil([&] { return launch.controller->documents().size() == 3 && launch.idle(); },
                          kWaitMilliseconds))
        << launch.controller->documents().size() << qPrintable(launch.messages.join(QLatin1Char('\n')));
    EXPECT_TRUE(launch.messages.isEmpty()) << qPrintable(launch.messages.join(QLatin1Char('\n')));
    ASSERT_NE(launch.app->masterData(), nullptr);
    EXPECT_EQ(launch.app->masterData()->path(),
              QDir(folder).filePath(QStringLiteral("Quillmark4MasterData.qmkma")));
    // The start page first, then the two projects each in its own window.
    const std::vector<Document *> documents = launch.controller->documents();
    EXPECT_FALSE(documents[0]->hasProject());
    EXPECT_NE(documents[0]->startPage(), nullptr);
    EXPECT_TRUE(documents[0]->mainWindowController()->isVisible());
    for (const QString &file : {named, desktop}) {
        Document *document = launch.controller->documentForPath(file);
        ASSERT_NE(document, nullptr) << qPrintable(file);
        EXPECT_NE(document, documents[0]);
        EXPECT_TRUE(document->mainWindowController()->isVisible());
        EXPECT_EQ(document->startPage(), nullptr);
    }
}
