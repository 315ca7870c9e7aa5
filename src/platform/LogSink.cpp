#include "LogSink.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

std::mutex &logMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogSink::Observer &observerSlot()
{
    static LogSink::Observer observer;
    return observer;
}

LogSink::Observer &faultHandlerSlot()
{
    static LogSink::Observer handler;
    return handler;
}

QString &pathSlot()
{
    static QString path;
    return path;
}

} // namespace

void LogSink::write(const QString &line)
{
    Observer observer;
    {
        std::lock_guard lock(logMutex());
        const QByteArray utf8 = line.toUtf8();
        std::fprintf(stderr, "%s\n", utf8.constData());

        QFile file(logFilePath());
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            const QByteArray stamp = QDateTime::currentDateTime()
                                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss "))
                                         .toUtf8();
            file.write(stamp + utf8 + '\n');
        }
        observer = observerSlot();
    }
    if (observer)
        observer(line);
}

LogSink::Observer LogSink::setObserver(Observer observer)
{
    std::lock_guard lock(logMutex());
    std::swap(observerSlot(), observer);
    return observer;
}

void LogSink::reportFault(const QString &line)
{
    write(line);
    Observer handler;
    {
        std::lock_guard lock(logMutex());
        handler = faultHandlerSlot();
    }
    if (handler)
        handler(line);
}

LogSink::Observer LogSink::setFaultHandler(Observer handler)
{
    std::lock_guard lock(logMutex());
    std::swap(faultHandlerSlot(), handler);
    return handler;
}

void LogSink::setLogFilePath(const QString &path)
{
    std::lock_guard lock(logMutex());
    pathSlot() = path;
}

QString LogSink::logFilePath()
{
    if (!pathSlot().isEmpty())
        return pathSlot();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/quillmark.log");
}

void logLine(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    QByteArray buffer(size > 0 ? size : 0, '\0');
    if (size > 0)
        std::vsnprintf(buffer.data(), size + 1, format, args);
    va_end(args);
    LogSink::write(QString::fromUtf8(buffer));
}
