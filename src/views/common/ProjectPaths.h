#pragma once

#include <QString>

// Project file paths as the windows compare them: two paths name the same
// file when their canonical forms (absolute, links resolved, "." and ".."
// gone) are equal.
namespace ProjectPaths {

// The canonical form of path; for a file that does not exist yet, its folder's
// canonical form joined with its name.
QString canonical(const QString &path);
bool sameFile(const QString &a, const QString &b);

// The name Save As proposes: "<name> Copy.qmkiv" in the source's folder.
QString copyProposal(const QString &sourcePath);
// The path with the project extension, added when the user left it out.
// The user's Documents folder, else the home folder.
QString documentsFolder();
QString withProjectExtension(const QString &path);
// The path with the extension added unless it ends in it (letter case aside).
QString withExtension(const QString &path, const QString &extension);
inline constexpr const char *kProjectExtension = "qmkiv";

} // namespace ProjectPaths
