/*
 * Works out a window's opening zoom, size, title and pane colour key from plain values, without
 * touching a widget, and tracks in a set what keeps the window covered.
 */
#include "WindowRules.h"

#include <QFileInfo>

#include <algorithm>

namespace WindowRules {

float openingZoom(float stored, bool *changed)
{
    const bool raised = stored <= 0.75f;
    if (changed)
        *changed = raised;
    return raised ? 1.0f : stored;
}

WindowFrame restoredFrame(qint64 windowState, qint64 width, qint64 height)
{
    WindowFrame frame;
    frame.zoomed = windowState == kZoomedWindowState;
    // Clamped while still 64 bits wide, so the narrowing to int cannot overflow: a stored width of
    // 0 gives 1200, one of 50000 gives 32768.
    frame.size = QSize(int(std::clamp<qint64>(width, kMinimumWindowWidth, 1 << 15)),
                       int(std::clamp<qint64>(height, kMinimumWindowHeight, 1 << 15)));
    return frame;
}

QString windowTitle(const QString &projectPath)
{
    if (projectPath.isEmpty())
        return QString::fromLatin1(kEmptyWindowTitle);
    return QFileInfo(projectPath).fileName();
}

QString beatPaneColourKey(int tab)
{
    static const char *const keys[] = {
        "QMKBeatsBackgroundFillColor",     "QMKCharactersBackgroundFillColor",
        "QMKLocationsBackgroundFillColor", "QMKThingsBackgroundFillColor",
        "QMKRelationshipsBackgroundFillColor", "QMKSetupsBackgroundFillColor",
        "QMKPayoffsBackgroundFillColor",
    };
    return tab >= 0 && tab < int(std::size(keys)) ? QString::fromLatin1(keys[tab]) : QString();
}

bool CoverCauses::disable(const QString &causingDocument, const QString &self)
{
    // The empty test comes first, so a notification that names no document covers even a window
    // whose own document is empty.
    if (!causingDocument.isEmpty() && causingDocument == self)
        return false;
    // The set holds a repeated cause once, so one enable lifts it however often it was disabled.
    m_causes.insert(causingDocument);
    return true;
}

void CoverCauses::enable(const QString &causingDocument)
{
    m_causes.erase(causingDocument);
    m_causes.erase(QString());
}

} // namespace WindowRules
