#pragma once

#include <QSize>
#include <QString>

#include <set>

// The project window's rules apart from its widgets: the zoom a story opens
// with, the window size it restores, the window title, the holding-area strip
// and which documents keep a window covered.
namespace WindowRules {

// A stored zoom of 0.75 or less opens at 1.0; changed tells that the story
// must be saved with it.
float openingZoom(float stored, bool *changed = nullptr);

// The window a story restores: zoomed when its stored state is 2, else at
// least 1200 by 300 points.
inline constexpr int kZoomedWindowState = 2;
inline constexpr int kMinimumWindowWidth = 1200;
inline constexpr int kMinimumWindowHeight = 300;
struct WindowFrame {
    bool zoomed = false;
    QSize size;
};
WindowFrame restoredFrame(qint64 windowState, qint64 width, qint64 height);

// The file name with its extension, without the folders; the application's
// name for a window without a project.
QString windowTitle(const QString &projectPath);
inline constexpr const char *kEmptyWindowTitle = "Quillmark!";

// The holding-area title strip: its height and font size at a zoom.
inline constexpr double kHoldingAreaStripHeight = 25;
inline constexpr double kHoldingAreaFontSize = 12;

// The theme setting that colours the beat pane while a beat-section tab is
// shown (0 beats ... 6 pay-offs); empty, which is white, for any other tab.
QString beatPaneColourKey(int tab);

// The documents whose edits keep one window covered. A disabling notification
// names the document whose edit began, or no document (every window is to be
// covered); it does not cover the window of the document it names. An enabling
// notification from a document lifts that document's covers in every window,
// and those that named no document. The window is covered while any remains.
class CoverCauses
{
public:
    // Whether the notification covers this window (of document self).
    bool disable(const QString &causingDocument, const QString &self);
    void enable(const QString &causingDocument);
    bool covered() const { return !m_causes.empty(); }
    void clear() { m_causes.clear(); }

private:
    std::set<QString> m_causes;         // "" for a cover that named no document
};

} // namespace WindowRules
