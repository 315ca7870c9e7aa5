/*
 * Handles attachment content outside the records: it judges file names, writes copies for opening,
 * decodes pictures and makes keys that tell picture contents apart. exportForOpening() notes each
 * written copy in a table shared by the whole process, and exportedPath() looks it up there until
 * forgetExports() empties it.
 */
#include "viewmodels/editors/AttachmentFiles.h"

#include "records/annotations/Attachment.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMimeDatabase>
#include <QSet>

namespace AttachmentFiles {

namespace {

// Megabytes a decoded picture may take: a 4,000 x 4,000 picture of 32 bits.
constexpr int kAllocationLimitMB = 64;

// Suffixes the desktops of every system run (or install) when asked to open.
const QSet<QString> &executableSuffixes()
{
    // Entries are lower case and without a dot, the form isExecutableName() looks up.
    static const QSet<QString> suffixes = {
        QStringLiteral("app"),     QStringLiteral("appimage"), QStringLiteral("bash"),
        QStringLiteral("bat"),     QStringLiteral("bin"),      QStringLiteral("cmd"),
        QStringLiteral("com"),     QStringLiteral("command"),  QStringLiteral("cpl"),
        QStringLiteral("csh"),     QStringLiteral("deb"),      QStringLiteral("desktop"),
        QStringLiteral("exe"),     QStringLiteral("flatpakref"), QStringLiteral("hta"),
        QStringLiteral("jar"),     QStringLiteral("js"),       QStringLiteral("jse"),
        QStringLiteral("ksh"),     QStringLiteral("lnk"),      QStringLiteral("msi"),
        QStringLiteral("msp"),     QStringLiteral("pif"),      QStringLiteral("pkg"),
        QStringLiteral("pl"),      QStringLiteral("ps1"),      QStringLiteral("py"),
        QStringLiteral("rb"),      QStringLiteral("reg"),      QStringLiteral("rpm"),
        QStringLiteral("run"),     QStringLiteral("scr"),      QStringLiteral("sh"),
        QStringLiteral("snap"),    QStringLiteral("vbe"),      QStringLiteral("vbs"),
        QStringLiteral("workflow"), QStringLiteral("ws"),      QStringLiteral("wsf"),
        QStringLiteral("zsh"),
    };
    return suffixes;
}

// The files written out in this run, by attachment key.
QHash<QString, QString> &exports()
{
    static QHash<QString, QString> paths;
    return paths;
}

} // namespace

bool isExecutableName(const QString &fileName)
{
    QString name = fileName;
    // Backslashes count as separators on every system, so "C:\docs\run.EXE" is cut to "run.EXE"
    // and matches "exe". Only the last suffix counts: "notes.txt.sh" gives "sh".
    name.replace(u'\\', u'/');
    const QFileInfo info(name.section(u'/', -1));
    if (executableSuffixes().contains(info.suffix().toLower()))
        return true;
    // Matches by name alone, so the file need not exist. inherits() also catches types derived
    // from those listed.
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    for (const char *kind : {"application/x-executable", "application/x-shellscript",
                             "application/x-desktop", "application/x-ms-dos-executable",
                             "application/x-msdownload", "application/x-sharedlib"}) {
        if (mime.inherits(QLatin1String(kind)))
            return true;
    }
    return false;
}

Export exportForOpening(const Attachment &attachment)
{
    Export result;
    result.executable = isExecutableName(attachment.fileName());
    result.path = attachment.writeCopyForOpening(&result.error);
    // A failed write adds nothing and leaves an earlier path in place; a later success replaces
    // it.
    if (!result.path.isEmpty())
        exports().insert(attachment.attachmentUUID(), result.path);
    return result;
}

QString exportedPath(const QString &attachmentUUID)
{
    const QString path = exports().value(attachmentUUID);
    // Existence is checked at each call, because the copy may have been removed since it was
    // written.
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

void forgetExports()
{
    // Drops the paths only; the files stay on disk.
    exports().clear();
}

QImage decodedPicture(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    // Set before read(), which gives a null image for a picture over the limit. In Qt this setting
    // is static, so it holds for every QImageReader in the process.
    reader.setAllocationLimit(kAllocationLimitMB);
    return reader.read();
}

QString pictureKey(const std::optional<QByteArray> &bytes)
{
    // No value differs from empty bytes, whose key starts with "0 " and a digest. Three bytes give
    // "3 " and 32 hex digits.
    if (!bytes)
        return QStringLiteral("none");
    const QByteArray digest = QCryptographicHash::hash(*bytes, QCryptographicHash::Md5).toHex();
    return QStringLiteral("%1 %2").arg(bytes->size()).arg(QString::fromLatin1(digest));
}

} // namespace AttachmentFiles
