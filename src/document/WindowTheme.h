#pragma once

#include "views/boards/BoardTheme.h"
#include "views/notes/GeneralNotesSection.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;
class Story;
class ThemeApplier;
class ViewController;

// The current theme on one project window: the colours of its split views,
// holding-area strip and beat pane, and the looks its boards and notes board
// take from the theme.
class WindowTheme final
{
public:
    WindowTheme(ThemeApplier &themes, QWidget &window, ViewController &content);

    // The colour of a theme setting of the current theme ("QMKBoardBorderColor").
    static QColor colour(const QString &key);
    static BoardTheme boardTheme();
    // The corkboard colour, and its picture as a tiling brush when it has one.
    static GeneralNotesSection::Theme notesBoardTheme();
    // The beat section's tab the story remembers (0 without a story).
    static int rememberedBeatSectionTab(Story *story);

    // Colours the window for the current theme; the beat pane for the story's
    // remembered tab while the story shows its beat section.
    void apply(Story *story);
    // The beat pane's colour for a tab, while the story shows its beat section.
    void colourBeatPane(Story *story, int tab);

private:
    ThemeApplier &m_themes;
    QWidget &m_window;
    ViewController &m_content;
};
