#pragma once

#include <QString>

#include <functional>

class CustomView;
class QWidget;

// The seam through which controls get their theme colours: the preferences
// layer installs the applier of the current theme; until then controls keep
// their own colours. Kinds: 1 title, 2 beat, 3 character, 4 location, 5 thing,
// 6 relationship, 7 set-up, 8 pay-off, 9 scene card, 10 single-page and 11
// multi-page beat section, 12 board, 13 board background, 14 toolbar.
namespace ThemeAppliers {

// The appliers of the current theme. Each reads the theme's settings afresh,
// so an edited colour shows on the next call; only the given view and its
// direct children are coloured.
class Applier
{
public:
    virtual ~Applier() = default;
    // The full recolouring of a view from an object group (kinds 1 to 11).
    virtual void customView(QWidget *view, int kind) = 0;
    // A section background from its fill and text pair (kinds 2 to 11, 13, 14).
    virtual void background(QWidget *view, int kind) = 0;
    // Only the background of a custom view or a table.
    virtual void controlContainer(QWidget *view, int kind) = 0;
    // A thin custom view whose background is a line in the kind's text colour.
    virtual void border(QWidget *view, int kind) = 0;
    // An act divider.
    virtual void actColors(QWidget *view) = 0;
    // The recolouring pass with two colour texts in place of theme settings.
    virtual void colorsForCustomView(QWidget *view, const QString &fill, const QString &text) = 0;
    // A note or attachment card from its type's colour texts.
    virtual void noteControl(QWidget *view, const QString &fill, const QString &text) = 0;
    // Whether views set their tool tips.
    virtual bool showToolTips() = 0;
};

// The applier stays owned by its installer, which installs nullptr before it goes.
void setApplier(Applier *applier);
Applier *applier();

using CustomViewApplier = std::function<void(CustomView *view, int kind)>;

// A function in place of the applier's custom-view call (tests).
void setCustomViewApplier(CustomViewApplier applier);
void setThemeColorsForCustomViewOfType(CustomView *view, int kind);
// The other appliers; nothing happens while none is installed.
void setThemeColorsForCustomView(QWidget *view, int kind);
void setThemeColorsForBackground(QWidget *view, int kind);
void setThemeColorsForControlContainer(QWidget *view, int kind);
void setThemeBorderForControl(QWidget *view, int kind);
void setActColors(QWidget *view);
void setColorsForCustomView(QWidget *view, const QString &fill, const QString &text);
void setNoteControl(QWidget *view, const QString &fill, const QString &text);
// False while no applier is installed.
bool showToolTips();

} // namespace ThemeAppliers
