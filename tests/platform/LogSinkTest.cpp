/*
 * Sends one formatted line through logLine and checks that both the capture and the log file
 * receive it.
 */
#include "platform/LogSink.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(LogSink, WritesFormattedLineToObserverAndFile)
{
    TempFolder folder;
    LogSink::setLogFilePath(folder.path(QStringLiteral("test.log")));
    LogCapture capture;
    logLine("Error: %s", "disk I/O error");
    ASSERT_EQ(capture.lines(), QStringList{QStringLiteral("Error: disk I/O error")});

    QFile file(LogSink::logFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the end is compared, which leaves room for a prefix; trimming removes the line break.
    EXPECT_TRUE(file.readAll().trimmed().endsWith("Error: disk I/O error"));
    LogSink::setLogFilePath(QString());
}
