#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>

#include <iostream>

#include "platform/LogSink.h"
#include "platform/StringTable.h"

// Tests of widgets need the widget application object; the others only Gui.
#ifdef QM_WIDGET_TESTS
#include <QApplication>
#include "WindowTextCheck.h"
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

namespace {

// An upper-case key ("IBSCENEHEADING", "TTCOLORCODE") shows as itself when the
// table has no text for it. The account and sync texts are asked for by their
// English words, which show as they stand when missing, so they are no misses.
bool isKeyShaped(const QString &key)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Z][A-Z0-9_]{3,}$"));
    return shape.match(key).hasMatch();
}

// Every key a test asked the string table for without getting a text, with the
// tests that asked: a key that can reach the screen needs an English text.
class MissedKeys : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo &test) override
    {
        const QString name = QStringLiteral("%1.%2").arg(QLatin1String(test.test_suite_name()),
                                                          QLatin1String(test.name()));
        for (const QString &key : StringTable::takeMissedKeys()) {
            if (isKeyShaped(key))
                m_askedBy[key].append(name);
        }
    }

    // Writes the keys and who asked; false when there were any.
    bool report() const
    {
        if (m_askedBy.isEmpty())
            return true;
        std::cerr << "Keys without an English text in resources/strings:\n";
        for (auto it = m_askedBy.cbegin(); it != m_askedBy.cend(); ++it)
            std::cerr << "  MISSING TEXT " << it.key().toStdString() << "  (asked by "
                      << it.value().first().toStdString()
                      << (it.value().size() > 1 ? " and others" : "") << ")\n";
        return false;
    }

private:
    QMap<QString, QStringList> m_askedBy;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Keeps per-user files of the tests away from the real ones.
    QStandardPaths::setTestModeEnabled(true);
    StringTable::setRecordingMisses(true);
    // A broken invariant logged (two records of one row) fails the test that made it.
    LogSink::setFaultHandler([](const QString &line) {
        ADD_FAILURE() << line.toStdString();
    });
    TestApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("QuillmarkTests"));
    auto *missed = new MissedKeys;
    ::testing::UnitTest::GetInstance()->listeners().Append(missed);
#ifdef QM_WIDGET_TESTS
    WindowTextCheck::install();
#endif
    int result = RUN_ALL_TESTS();
    if (!missed->report())
        result = 1;
#ifdef QM_WIDGET_TESTS
    if (WindowTextCheck::unattributedProblems() > 0)
        result = 1;
#endif
    return result;
}
