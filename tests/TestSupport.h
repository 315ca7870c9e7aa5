#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/LogSink.h"

// Collects the log lines written while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    const QStringList &lines() const { return m_lines; }
    bool contains(const QString &fragment) const;

private:
    QStringList m_lines;
    LogSink::Observer m_previous;
};

// A temporary folder for one test's files.
class TempFolder
{
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
