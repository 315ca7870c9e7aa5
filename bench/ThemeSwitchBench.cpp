// Switching the theme with the feature-sized project open in its window, until
// every view has recoloured itself through the theme appliers (the window's
// panes and sections, and a board of 300 cards each coloured as a scene card)
// and the window is painted, beside a bare loop over the same open window and
// cards that sets every widget the palette and custom-view colours a switch
// gave it, known in advance, and paints, in the same run. The ratio of the
// pair is the figure to watch: the appliers' look-ups and pass against the
// floor of setting the palettes and painting alone.

#include "app/AppDelegate.h"
#include "app/preferences/PreferenceMenus.h"
#include "app/preferences/Preferences.h"
#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterData.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include "FeatureProject.h"
#include "BenchHome.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <QPointer>

#include <memory>
#include <vector>

namespace {

constexpr int kCards = 300;

class BenchHome
{
public:
    BenchHome()
    {
        m_master = project.besideIt(QStringLiteral("master.qmkma"));
        MasterData::open(m_master);
        UserDefaults defaults(defaultsPath());
        defaults.setObject(m_master, UserDefaults::QMK4MasterFilePath);
        defaults.synchronize();
    }
    QString defaultsPath() const { return project.besideIt(QStringLiteral("Quillmark.ini")); }
    QString dataFolder() const { return project.besideIt(QStringLiteral("data")); }

    FeatureProject::TemporaryFile project;

private:
    QString m_master;
};

BenchHome &home()
{
    static BenchHome shared;
    return shared;
}

// A board of cards, each a custom view with a title, a field, a text and a
// button, recolouring itself as the cards do when the theme changes.
class Board
{
public:
    Board()
    {
        for (int i = 0; i < kCards; ++i) {
            auto *card = new CustomView(&m_view);
            new QLabel(QStringLiteral("Scene"), card);
            new QLineEdit(QStringLiteral("INT. HARBOUR"), card);
            new QTextEdit(card);
            (new QPushButton(card))->setFlat(true);
            m_cards.push_back(card);
            NotificationCenter::shared().addObserver(
                QStringLiteral("ThemeChangedNotification"), card,
                [card](const QString &, const QString &) {
                    ThemeAppliers::setThemeColorsForCustomViewOfType(card, 9);
                });
        }
    }

private:
    CustomView m_view;
    std::vector<CustomView *> m_cards;
};

// The colours a theme left on every widget of the application's windows: the
// palette of each widget that has one of its own, and a custom view's colours.
class Colouring
{
public:
    static Colouring ofEveryWindow()
    {
        Colouring colouring;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            colouring.take(top);
            for (QWidget *widget : top->findChildren<QWidget *>())
                colouring.take(widget);
        }
        return colouring;
    }

    // Sets every colour again, as the appliers set them, with nothing to look up.
    void apply() const
    {
        for (const Shown &shown : m_shown) {
            if (!shown.widget)
                continue;
            if (auto *custom = qobject_cast<CustomView *>(shown.widget.data())) {
                custom->setBackgroundColor(shown.background);
                custom->setTextColor(shown.text);
                custom->setUnderlineColor(shown.underline);
            }
            if (shown.ownPalette)
                shown.widget->setPalette(shown.palette);
            shown.widget->update();
        }
    }

private:
    struct Shown {
        QPointer<QWidget> widget;
        bool ownPalette = false;
        QPalette palette;
        QColor background;
        QColor text;
        QColor underline;
    };

    void take(QWidget *widget)
    {
        Shown shown;
        shown.widget = widget;
        shown.ownPalette = widget->testAttribute(Qt::WA_SetPalette);
        auto *custom = qobject_cast<CustomView *>(widget);
        if (!shown.ownPalette && !custom)
            return;
        shown.palette = widget->palette();
        if (custom) {
            shown.background = custom->backgroundColor();
            shown.text = custom->textColor();
            shown.underline = custom->underlineColor();
        }
        m_shown.push_back(shown);
    }

    std::vector<Shown> m_shown;
};

struct OpenProject {
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<DocumentController> controller;
    std::unique_ptr<Board> board;
    QStringList themes;

    OpenProject()
    {
        app = std::make_unique<AppDelegate>(std::make_unique<UserDefaults>(home().defaultsPath()));
        app->setDefaultMasterFolder(home().dataFolder());
        app->setStartPageDelay(-1);
        controller = std::make_unique<DocumentController>(*app);
        controller->setMessagePresenter([](const QString &, const QString &, QWidget *) {});
        controller->install();
        app->applicationDidFinishLaunching();
        controller->install();
        settleDocuments(*controller, 20000);
        controller->openProject(home().project.path());
        settleDocuments(*controller, 20000);
        board = std::make_unique<Board>();
        for (const auto &theme : controller->preferences().menus().themesForMenu())
            themes << theme->masterThemeUUID();
    }
    ~OpenProject()
    {
        board.reset();
        controller.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void BM_SwitchThemeUntilEveryViewRecoloured(benchmark::State &state)
{
    OpenProject open;
    if (open.themes.size() < 2 || !open.controller->documentForPath(home().project.path())) {
        state.SkipWithError("no project window or fewer than two themes");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % 2;
        if (!open.controller->preferences().menus().chooseTheme(open.themes[next]))
            state.SkipWithError("theme not chosen");
        QApplication::processEvents();
    }
}

void BM_BarePaletteLoopOverTheSameWindow(benchmark::State &state)
{
    OpenProject open;
    if (open.themes.size() < 2 || !open.controller->documentForPath(home().project.path())) {
        state.SkipWithError("no project window or fewer than two themes");
        return;
    }
    // What each of the two themes leaves on the widgets, taken once.
    std::vector<Colouring> colourings;
    for (int theme = 0; theme < 2; ++theme) {
        if (!open.controller->preferences().menus().chooseTheme(open.themes[theme])) {
            state.SkipWithError("theme not chosen");
            return;
        }
        QApplication::processEvents();
        colourings.push_back(Colouring::ofEveryWindow());
    }
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % 2;
        colourings[std::size_t(next)].apply();
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_SwitchThemeUntilEveryViewRecoloured)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BarePaletteLoopOverTheSameWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { home(); });
}
