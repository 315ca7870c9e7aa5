#pragma once

#include "document/search/SearchFind.h"

#include <QSizeF>
#include <QString>

// The search window's rules, widget-free.
namespace SearchWindowRules {

// Find is enabled when a kind and a field group are ticked, or any box that
// is searched by itself (the script box too, although it searches nothing).
// A kind without a field group, or a field group without a kind, is not enough.
bool findEnabled(const SearchFind::Options &options);

// Replace All is enabled when there is a criteria, a replacement and at least
// one hit: a criteria is never replaced by nothing.
bool replaceAllEnabled(const QString &criteria, const QString &replacement, int hitCount);

// The window's size at a zoom (1.0 is 100 per cent): its width fixed at the
// designed width times the zoom, its height at least the designed height
// times the zoom, and growing to any height.
struct SizeLimits {
    QSizeF minimum;
    QSizeF maximum;
};
SizeLimits sizeLimits(const QSizeF &designed, double zoom);

} // namespace SearchWindowRules
