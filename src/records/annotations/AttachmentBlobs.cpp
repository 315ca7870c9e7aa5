/*
 * Reads and writes single BLOB columns of an attachment row straight against the database, so the
 * record object never carries the bytes. Both directions reach the connection through the record's
 * owner and find the row by the record's key. A write passes a size check, then an update and a
 * change-log entry inside one savepoint, which is released only when all of them succeeded.
 */
#include "AttachmentBlobs.h"

#include "core/Database.h"
#include "core/RecordOwner.h"
#include "platform/LogSink.h"
#include "records/annotations/Attachment.h"

#include <sqlite3.h>

namespace AttachmentBlobs {

namespace {

Database *connectionOf(const Attachment &attachment)
{
    return attachment.owner() ? attachment.owner()->connection() : nullptr;
}

QString selectSql(const QString &column)
{
    // A column name cannot be a bound parameter in SQL, so it is put into the text, while the key
    // is bound.
    return QStringLiteral("SELECT %1 FROM tblAttachment WHERE AttachmentUUID=?").arg(column);
}

} // namespace

std::optional<QByteArray> readBlob(const Attachment &attachment, const QString &column)
{
    Database *database = connectionOf(attachment);
    if (!database)
        return std::nullopt;
    Statement statement(*database, selectSql(column));
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return std::nullopt;
    }
    statement.bind(1, attachment.uuid());
    const int result = statement.step();
    if (result == SQLITE_ROW) {
        const QByteArray bytes = statement.columnBlob(0);
        // A NULL column becomes empty but non-null bytes, so an existing row stays distinct from
        // the std::nullopt of a missing one.
        return bytes.isNull() ? QByteArray("") : bytes;
    }
    if (result != SQLITE_DONE)
        logLine("Error: %s", qPrintable(database->errorMessage()));
    return std::nullopt;
}

qint64 maximumBlobSize(const Attachment &attachment)
{
    Database *database = connectionOf(attachment);
    if (!database || !database->handle())
        return 0;
    // A limit of -1 makes SQLite answer the current limit without changing it.
    return sqlite3_limit(database->handle(), SQLITE_LIMIT_LENGTH, -1);
}

QString sizeError(const Attachment &attachment, qint64 size)
{
    const qint64 maximum = maximumBlobSize(attachment);
    // A size equal to the maximum fits: with a maximum of 1000, 1000 bytes pass and 1001 give the
    // text. Without a connection the maximum is 0, so only empty data passes.
    if (size <= maximum)
        return QString();
    return QStringLiteral("The attachment is too large to store: %1 bytes, where a project file "
                          "holds at most %2 bytes in one attachment.")
        .arg(size)
        .arg(maximum);
}

bool writeBlob(Attachment &attachment, const QString &column, const QByteArray &bytes,
               QString *errorMessage)
{
    Database *database = connectionOf(attachment);
    if (!database) {
        logLine("Error: %s", "record has no open database");
        return false;
    }
    const QString tooLarge = sizeError(attachment, bytes.size());
    if (!tooLarge.isEmpty()) {
        logLine("Error: %s", qPrintable(tooLarge));
        if (errorMessage)
            *errorMessage = tooLarge;
        return false;
    }
    SavePoint savePoint(*database, "qm_blob");
    if (!savePoint.isActive())
        return false;
    Statement statement(*database,
                        QStringLiteral("UPDATE tblAttachment SET %1=? WHERE AttachmentUUID=?").arg(column));
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return false;
    }
    statement.bind(1, bytes);
    statement.bind(2, attachment.uuid());
    if (statement.step() != SQLITE_DONE) {
        logLine("Error: %s", qPrintable(database->errorMessage()));
        return false;
    }
    // An UPDATE that matches no row also ends in SQLITE_DONE, so only the change count reveals a
    // missing key.
    if (database->changes() != 1) {
        logLine("Error: %s",
                qPrintable(QStringLiteral("no attachment %1 to store into").arg(attachment.uuid())));
        return false;
    }
    RecordOwner *owner = attachment.owner();
    // The log row names the column and carries an empty value instead of the bytes. If logging
    // fails, returning before release() leaves the update uncommitted.
    if (owner->changesAreLogged()
        && !owner->logTableChange(QStringLiteral("B"), QStringLiteral("tblAttachment"),
                                  attachment.uuid(), column, QString()))
        return false;
    return savePoint.release();
}

} // namespace AttachmentBlobs
