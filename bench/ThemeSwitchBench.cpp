// Switching the theme with the feature-sized project open in its window, until
// every view has recoloured itself through the theme appliers (the window's
// panes and sections, and a board of 300 cards each coloured as a scene card),
// beside a bare loop that sets the same colours on the same 300 cards from
// colours known in advance, in the same run. The ratio of the pair is the
// figure to watch: the appliers' look-ups and pass against the floor of
// setting the palettes alone.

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

#include <memory>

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
    const std::vector<CustomView *> &cards() const { return m_cards; }

private:
    CustomView m_view;
    std::vector<CustomView *> m_cards;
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

void BM_BarePaletteLoopOverTheSameCards(benchmark::State &state)
{
    Board board;
    const QColor fills[2] = {QColor(255, 255, 255), QColor(69, 69, 69)};
    const QColor texts[2] = {QColor(0, 0, 0), QColor(204, 204, 204)};
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % 2;
        for (CustomView *card : board.cards()) {
            card->setBackgroundColor(fills[next]);
            card->setTextColor(texts[next]);
            card->setUnderlineColor(texts[next]);
            for (QWidget *child : card->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                QPalette palette = child->palette();
                palette.setColor(QPalette::Text, texts[next]);
                palette.setColor(QPalette::WindowText, texts[next]);
                palette.setColor(QPalette::ButtonText, texts[next]);
                palette.setColor(QPalette::Base, fills[next]);
                child->setPalette(palette);
            }
            card->update();
        }
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_SwitchThemeUntilEveryViewRecoloured)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BarePaletteLoopOverTheSameCards)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { home(); });
}
