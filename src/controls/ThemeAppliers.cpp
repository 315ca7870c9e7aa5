/*
 * Routes colouring requests from controls to one process-wide applier, held as a plain pointer
 * that is tested before each use. Requests made while it is null do nothing. Colouring a custom
 * view by type has a second route, a replaceable function that is tried first.
 */
#include "ThemeAppliers.h"

#include "CustomView.h"

namespace ThemeAppliers {

namespace {

CustomViewApplier &customViewFunction()
{
    static CustomViewApplier instance;
    return instance;
}

// Returns a reference to the pointer itself, so that setApplier() can assign through it.
Applier *&installed()
{
    static Applier *instance = nullptr;
    return instance;
}

} // namespace

void setApplier(Applier *applier)
{
    installed() = applier;
}

Applier *applier()
{
    return installed();
}

void setCustomViewApplier(CustomViewApplier customViewApplier)
{
    customViewFunction() = std::move(customViewApplier);
}

void setThemeColorsForCustomViewOfType(CustomView *view, int kind)
{
    // A function that is set takes the call alone; setting an empty one hands these calls back to
    // the applier.
    if (customViewFunction())
        customViewFunction()(view, kind);
    else if (installed())
        installed()->customView(view, kind);
}

void setThemeColorsForCustomView(QWidget *view, int kind)
{
    if (installed())
        installed()->customView(view, kind);
}

void setThemeColorsForBackground(QWidget *view, int kind)
{
    if (installed())
        installed()->background(view, kind);
}

void setThemeColorsForControlContainer(QWidget *view, int kind)
{
    if (installed())
        installed()->controlContainer(view, kind);
}

void setThemeBorderForControl(QWidget *view, int kind)
{
    if (installed())
        installed()->border(view, kind);
}

void setActColors(QWidget *view)
{
    if (installed())
        installed()->actColors(view);
}

void setColorsForCustomView(QWidget *view, const QString &fill, const QString &text)
{
    if (installed())
        installed()->colorsForCustomView(view, fill, text);
}

void setNoteControl(QWidget *view, const QString &fill, const QString &text)
{
    if (installed())
        installed()->noteControl(view, fill, text);
}

bool showToolTips()
{
    return installed() && installed()->showToolTips();
}

} // namespace ThemeAppliers
