#include <gtest/gtest.h>

#include <QStandardPaths>

// Tests of widgets need the widget application object; the others only Gui.
#ifdef QM_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit follows the thread-local blocks of dynamically loaded
// libraries through its hook on __tls_get_addr; with this glibc the hook can
// hand it a stale block, and the check then crashes instead of reporting.
// Without the hook those blocks are not scanned; leaks are still reported.
extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Keeps per-user files of the tests away from the real ones.
    QStandardPaths::setTestModeEnabled(true);
    TestApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("QuillmarkTests"));
    return RUN_ALL_TESTS();
}
