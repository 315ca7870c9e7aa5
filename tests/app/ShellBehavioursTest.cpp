#include "AppFixture.h"

#include "app/AppDelegate.h"
#include "app/ProjectWindowOpener.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "controls/AlertViewController.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Escape, pressed on the alert or on one of its buttons, ends no question: the
// alert stays up in every presentation and answers nothing until a button is
// clicked.
TEST(AlertQuestions, EscapeLeavesTheQuestionOpen)
{
    enum class Shown { Popover, Sheet, Modal };
    for (Shown shown : {Shown::Popover, Shown::Sheet, Shown::Modal}) {
        SCOPED_TRACE(int(shown));
        QWidget owner;
        owner.resize(400, 300);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        QPointer<AlertViewController> alert = new AlertViewController(
            QStringLiteral("CloseProject"), QStringLiteral("Close"), QStringLiteral("Close it?"),
            QStringLiteral("No"), QStringLiteral("Yes"), QString(), 2, 1);
        QList<int> answers;
        QObject::connect(alert, &AlertViewController::answered,
                         [&answers](int button) { answers << button; });
        switch (shown) {
        case Shown::Popover:
            alert->presentAsPopover(&owner, QRect(owner.mapToGlobal(QPoint(10, 10)), QSize(40, 20)));
            break;
        case Shown::Sheet: alert->presentAsSheet(&owner); break;
        case Shown::Modal:
            AppDelegate::showModalAlert(alert, [&answers](int button) { answers << -button; }, &owner);
            break;
        }
        QPointer<QWidget> window = alert->window();
        ASSERT_NE(window, &owner);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        auto *yes = alert->findChild<QPushButton *>(QStringLiteral("cmdButton2"));
        QTest::keyClick(alert, Qt::Key_Escape);
        QTest::keyClick(yes, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Escape);
        QCoreApplication::processEvents();
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(answers.isEmpty());

        QTest::mouseClick(yes, Qt::LeftButton);
        EXPECT_EQ(answers, shown == Shown::Modal ? QList<int>({2, -2}) : QList<int>({2}));
        EXPECT_TRUE(spinUntil([&] { return window.isNull() && alert.isNull(); }));
    }
}

namespace {

// A project window that shows a project already when the start page is due.
struct ShowingOpener : ProjectWindowOpener {
    void newProject(ProjectKind) override {}
    void chooseProjectToOpen() override {}
    void openProject(const QString &) override {}
    bool hasOpenProject() const override { return true; }
    bool showStartPage() override
    {
        ++startPages;
        return true;
    }
    int startPages = 0;
};

} // namespace

// A launch whose project window shows a project by the time the start page is
// due opens no start page beside it.
TEST(Launching, NoStartPageBesideAProjectAlreadyOpen)
{
    TempFolder home;
    const QString master = home.path(QStringLiteral("Quillmark4MasterData.qmkma"));
    ASSERT_TRUE(makeMasterFile(master));
    auto defaults = std::make_unique<UserDefaults>(home.path(QStringLiteral("d.ini")));
    defaults->setObject(master, UserDefaults::QMK4MasterFilePath);
    AppDelegate app(std::move(defaults));
    ShowingOpener opener;
    app.setProjectWindowOpener(&opener);
    launchWithoutDelays(app, home.root());
    ASSERT_NE(app.masterData(), nullptr);
    EXPECT_EQ(opener.startPages, 0);
    EXPECT_EQ(app.startPageWindow(), nullptr);
    app.setProjectWindowOpener(nullptr);
}
