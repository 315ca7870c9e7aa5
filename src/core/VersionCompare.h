#pragma once

#include <QString>

// Dotted version texts such as "4.1.2": major, minor and patch, each read by its
// leading number (0 when it has none); parts after the third are ignored.
namespace VersionCompare {

// 1 when first is the higher version, -1 when it is the lower, 0 when their first
// three parts are equal. A part that a text does not have reads as 0, so "4.1"
// equals "4.1.0".
qint64 compareVersionWithVersion(const QString &first, const QString &second);

} // namespace VersionCompare
