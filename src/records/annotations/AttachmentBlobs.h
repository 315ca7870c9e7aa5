#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class Attachment;

// The one place where the BLOB columns of tblAttachment (AttachmentObject and
// Thumbnail) are read and written, by bound statement parameters against the
// record's connection. The record itself never holds the bytes.
namespace AttachmentBlobs {

// The column's bytes: std::nullopt when no row has the record's key (or the
// read failed, logged), empty data when the column is NULL.
std::optional<QByteArray> readBlob(const Attachment &attachment, const QString &column);

// Stores bytes in the column (NULL for a null QByteArray), then, in a
// published project, logs a "B" change of the column; row and log row are one
// savepoint. Undo and data-sharing texts get nothing: partners receive the
// bytes through the change sync. False, nothing changed, when no row has the
// key, the bytes are larger than the file can hold (errorMessage tells so) or a
// step failed.
bool writeBlob(Attachment &attachment, const QString &column, const QByteArray &bytes,
               QString *errorMessage = nullptr);

// The largest BLOB the record's connection stores, in bytes.
qint64 maximumBlobSize(const Attachment &attachment);

// The clear error for bytes too large to store; empty when they fit.
QString sizeError(const Attachment &attachment, qint64 size);

} // namespace AttachmentBlobs
