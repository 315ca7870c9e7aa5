#pragma once

#include <QString>

#include <functional>

// Every log line of the system goes through here: to standard error and to
// "quillmark.log" in the per-user data folder. Safe to call from any thread.
class LogSink
{
public:
    using Observer = std::function<void(const QString &line)>;

    static void write(const QString &line);

    // Sets an observer that sees every line after it was written; tests use it
    // to check what was logged. Returns the previous observer.
    static Observer setObserver(Observer observer);

    // A line that tells of a broken invariant of the program (two records of
    // one row): written as any line, then handed to the fault handler when one
    // is set. The test programs set one that fails the running test, so that
    // the fault cannot hide in a passing run's log. Returns the previous handler.
    static void reportFault(const QString &line);
    static Observer setFaultHandler(Observer handler);

    // Where the log file goes; empty means the default in the per-user data folder.
    static void setLogFilePath(const QString &path);
    static QString logFilePath();
};

// printf-style convenience: logLine("Error: %s", message). %s takes a UTF-8 char*.
void logLine(const char *format, ...) __attribute__((format(printf, 1, 2)));
