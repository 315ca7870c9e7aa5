#pragma once

#include <QByteArray>
#include <QString>

// The outcome of an export or import: success, or failure with the string-table
// key of the message the user sees (detail is for the log).
struct InterchangeResult {
    bool ok = false;
    QString messageKey;
    QString detail;

    static InterchangeResult success(const QString &key) { return {true, key, {}}; }
    static InterchangeResult failure(const QString &key, const QString &detail = {})
    {
        return {false, key, detail};
    }
};

namespace InterchangeFile {
// Writes the bytes to a temporary file beside path and renames it into place,
// so that a failed write leaves an existing file as it was. False with error
// set when the file could not be written.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error);
} // namespace InterchangeFile
