/*
 * Compares and builds project file paths from text and the file system, keeping no state.
 * sameFile() rests on canonical(), so its answer can change as files and links come and go.
 */
#include "ProjectPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ProjectPaths {

QString canonical(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString existing = info.canonicalFilePath();
    if (!existing.isEmpty())
        return existing;
    // Qt gives an empty canonical path for a missing file. With "/link" leading to "/data", a new
    // "/link/a.txt" becomes "/data/a.txt"; if the folder is missing too, the cleaned absolute path
    // stands.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/')
                           + info.fileName());
}

bool sameFile(const QString &a, const QString &b)
{
    // Two empty paths do not count as the same file.
    return !a.isEmpty() && !b.isEmpty() && canonical(a) == canonical(b);
}

QString copyProposal(const QString &sourcePath)
{
    // Only the last suffix goes: "a.b.qmkiv" proposes "a.b Copy.qmkiv".
    const QFileInfo info(sourcePath);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
           + QStringLiteral(" Copy.") + QLatin1String(kProjectExtension);
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString withExtension(const QString &path, const QString &extension)
{
    // Another suffix is kept: "a.txt" with "fdx" becomes "a.txt.fdx".
    if (path.isEmpty() || QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + extension;
}

QString withProjectExtension(const QString &path)
{
    return withExtension(path, QLatin1String(kProjectExtension));
}

} // namespace ProjectPaths
