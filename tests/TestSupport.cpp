#include "TestSupport.h"

LogCapture::LogCapture()
{
    m_previous = LogSink::setObserver([this](const QString &line) { m_lines.append(line); });
}

LogCapture::~LogCapture()
{
    LogSink::setObserver(m_previous);
}

bool LogCapture::contains(const QString &fragment) const
{
    for (const QString &line : m_lines) {
        if (line.contains(fragment))
            return true;
    }
    return false;
}
