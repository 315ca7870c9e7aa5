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
