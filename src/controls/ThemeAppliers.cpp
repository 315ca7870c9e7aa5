#include "ThemeAppliers.h"

namespace ThemeAppliers {

namespace {

CustomViewApplier &applier()
{
    static CustomViewApplier instance;
    return instance;
}

} // namespace

void setCustomViewApplier(CustomViewApplier customViewApplier)
{
    applier() = std::move(customViewApplier);
}

void setThemeColorsForCustomViewOfType(CustomView *view, int kind)
{
    if (applier())
        applier()(view, kind);
}

} // namespace ThemeAppliers
