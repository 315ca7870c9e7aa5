#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class Attachment;

// Attachments written out for the desktop to open, and their pictures
// decoded for a tile or an editor, without widgets.
namespace AttachmentFiles {

// Whether the desktop would run a file of that name rather than show it
// (programs, scripts, installers, desktop entries): the user is asked first.
bool isExecutableName(const QString &fileName);

// The outcome of writing an attachment out.
struct Export {
    QString path;           // "" when nothing was written
    QString error;          // why not
    bool executable = false;
};
// Writes the attachment's stored bytes into the application's private cache
// under a cleaned name of its own, never over a file and never executable,
// and remembers the path for this run; the project is not changed (the path
// is never stored in it).
Export exportForOpening(const Attachment &attachment);

// The file this run wrote out for the attachment; "" when it wrote none or the
// file is gone. Only such a file may be read back into the project.
QString exportedPath(const QString &attachmentUUID);
// Forgets every file written out (for tests).
void forgetExports();

// A picture of stored bytes, decoded within a limit on the memory the decoded
// picture may take; a null image for bytes that hold no picture or one
// larger than the limit.
QImage decodedPicture(const QByteArray &bytes);

// A stable key of a picture's stored bytes, for comparing what two views
// show: its length and digest; "none" without a picture.
QString pictureKey(const std::optional<QByteArray> &bytes);

} // namespace AttachmentFiles
