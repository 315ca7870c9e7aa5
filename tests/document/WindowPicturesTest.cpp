/*
 * Opens projects of nine kinds in real windows, runs the text check on each and saves pictures
 * when a folder is named for them. A project is prepared as a file first, its window size and zoom
 * written by SQL, and opened only afterwards, so the values are in place when the document is
 * read. Full views are entered and left through the app's menu items. The second test opens two
 * movie projects in one app and compares where widgets of the same name stand.
 */
#include "DocumentFixture.h"
#include "WindowTextCheck.h"
#include "WindowPicture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"

#include <QAction>
#include <QDir>

#include <iostream>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The name goes into project and picture names, so two kinds sharing one would overwrite each
// other's pictures.
struct Kind {
    ProjectKind kind;
    const char *name;
};

// The movie has to stay first: the second-window test takes kKinds[0] by position.
constexpr Kind kKinds[] = {
    {{1, 1}, "movie"},        {{1, 2}, "tv-half-hour"}, {{1, 3}, "novel"},
    {{1, 4}, "tv-hour"},      {{2, 2}, "tv-series"},    {{2, 4}, "tv-hour-series"},
    {{3, 1}, "movie-series"}, {{3, 3}, "novel-series"}, {{4, 3}, "novel-by-chapter"},
};

// A project of the kind as a new window makes it, in a 1440 x 900 window at zoom.
QString sizedProject(DocumentFixture &fixture, const Kind &kind, double zoom)
{
    // int() cuts the fraction off: zoom 0.8 gives "movie 80" and zoom 1 gives "movie 100", so the
    // two runs of a kind get different names.
    const QString path = fixture.completedProjectFile(
        kind.kind, QStringLiteral("%1 %2").arg(QLatin1String(kind.name)).arg(int(zoom * 100)));
    const QByteArray sql = QStringLiteral("UPDATE tblStory SET ParentWindowState = 0, "
                                          "ParentWindowWidth = 1440, ParentWindowHeight = 900, "
                                          "ZoomPercentage = %1")
                               .arg(zoom)
                               .toUtf8();
    // An empty path tells the caller that the update failed.
    return executeOnFile(path, sql.constData()) ? path : QString();
}

void expectNoProblems(QWidget *window, const QString &what)
{
    const QStringList problems = WindowTextCheck::problems(window);
    // When the check is not enforced, problems are only printed and the test still passes.
    if (!WindowTextCheck::enforced()) {
        for (const QString &problem : problems)
            std::cerr << qPrintable(what) << ": " << qPrintable(problem) << '\n';
        return;
    }
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(what) << ":\n  "
                                    << qPrintable(problems.join(QStringLiteral("\n  ")));
}

} // namespace

// Every kind of project window, and each of its full views, at zoom 1 and at
// the smallest zoom: no text cut, overlapped or shown as a key.
TEST(WindowPictures, EveryKindAndFullViewShowsItsTextsWhole)
{
    DocumentFixture fixture;
    const MenuItem fullViews[] = {MenuItem::mnuVFullTitle, MenuItem::mnuVFullBeats,
                                  MenuItem::mnuVFullBoard, MenuItem::mnuVFullNotes};
    for (const double zoom : {1.0, 0.8}) {
        for (const Kind &kind : kKinds) {
            const QString name = QStringLiteral("%1-%2").arg(QLatin1String(kind.name)).arg(int(zoom * 100));
            const QString path = sizedProject(fixture, kind, zoom);
            ASSERT_FALSE(path.isEmpty());
            Document *document = fixture.open(path);
            ASSERT_NE(document, nullptr) << qPrintable(name);
            QWidget *window = document->mainWindowController();
            window->activateWindow();
            // The condition is never true, so this waits out its full time while the window
            // settles.
            spinUntil([] { return false; }, 100);
            expectNoProblems(window, name);
            picture(window, name);
            for (const MenuItem item : fullViews) {
                // A kind that does not offer this view is passed over, not failed.
                if (!fixture.app().menus().validateItem(item))
                    continue;
                fixture.app().menus().perform(item);
                spinUntil([] { return false; }, 100);
                const QString full = name + QLatin1Char('-')
                                     + QString::fromLatin1(MenuItems::outletName(item));
                expectNoProblems(window, full);
                picture(window, full);
                // The same item switches the view off again; without this the next view would
                // start from a full view.
                fixture.app().menus().perform(item);     // back to the four sections
                spinUntil([] { return false; }, 50);
            }
        }
    }
}

// A window opened while another is open is laid out as the first one was.
TEST(WindowPictures, ASecondWindowIsLaidOutAsTheFirst)
{
    DocumentFixture fixture;
    const Kind movie = kKinds[0];
    Document *first = fixture.open(sizedProject(fixture, movie, 1.0));
    ASSERT_NE(first, nullptr);
    const QString second = fixture.completedProjectFile(movie.kind, QStringLiteral("second"));
    ASSERT_TRUE(executeOnFile(second, "UPDATE tblStory SET ParentWindowState = 0, "
                                      "ParentWindowWidth = 1440, ParentWindowHeight = 900"));
    Document *later = fixture.open(second);
    ASSERT_NE(later, nullptr);
    ASSERT_NE(later, first);
    spinUntil([] { return false; }, 100);
    QWidget *one = first->mainWindowController();
    QWidget *two = later->mainWindowController();
    picture(two, QStringLiteral("second-window"));
    // Positions are compared point for point below, which says little in windows of unequal size,
    // so a difference ends the test here.
    ASSERT_EQ(one->size(), two->size());
    for (const char *name : {"lblTitle", "txtTitle", "lblGenre", "cmbGenre", "lblLogline"}) {
        QWidget *a = one->findChild<QWidget *>(QLatin1String(name));
        QWidget *b = two->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(a->isVisible(), b->isVisible()) << name;
        // Each position is taken within its own window, so where the two windows stand on the
        // screen does not count.
        EXPECT_EQ(a->mapTo(one, QPoint()), b->mapTo(two, QPoint())) << name;
        EXPECT_EQ(a->size(), b->size()) << name;
    }
    expectNoProblems(two, QStringLiteral("second window"));
}
