/*
 * Reads and writes a theme's background pictures straight in the database, one column per call.
 * The four public methods only choose the column; readImage and writeImage do the work, both on
 * the connection that openDatabase takes from the record's owner. Failure reaches the caller as no
 * value or as false.
 */
#include "MasterTheme.h"

#include "core/RecordOwner.h"
#include "platform/LogSink.h"

#include <sqlite3.h>

namespace {

const QString kBoardImageColumn = QStringLiteral("BoardBackgroundImage");
const QString kNotesImageColumn = QStringLiteral("NotesBackgroundImage");

} // namespace

std::optional<QByteArray> MasterTheme::getBoardBackgroundImage() const
{
    return readImage(kBoardImageColumn);
}

std::optional<QByteArray> MasterTheme::getNotesBackgroundImage() const
{
    return readImage(kNotesImageColumn);
}

bool MasterTheme::saveBoardBackgroundImage(const QByteArray &image)
{
    return writeImage(kBoardImageColumn, image);
}

bool MasterTheme::saveNotesBackgroundImage(const QByteArray &image)
{
    return writeImage(kNotesImageColumn, image);
}

Database *MasterTheme::openDatabase() const
{
    // A record without an owner and an owner without a connection end alike, logged and null, so
    // callers test the result before they build a Statement on it.
    Database *database = owner() ? owner()->connection() : nullptr;
    if (!database)
        logLine("Error: %s", "record has no open database");
    return database;
}

// Each picture operation prepares a statement of its own: the pictures are
// rare, large and outside the record's cached row statements.
std::optional<QByteArray> MasterTheme::readImage(const QString &column) const
{
    Database *database = openDatabase();
    if (!database)
        return std::nullopt;
    // SQLite can bind values but not column names, so the column goes into the text. It is one of
    // the two constants above; the UUID is bound.
    Statement read(
        *database,
        QStringLiteral("SELECT %1 FROM tblMasterTheme WHERE MasterThemeUUID=?").arg(column));
    if (!read.isValid()) {
        logLine("Error: %s", qPrintable(read.prepareError()));
        return std::nullopt;
    }
    read.bind(1, uuid());
    if (!read.stepRow())
        return std::nullopt;
    return read.columnBlob(0);
}

bool MasterTheme::writeImage(const QString &column, const QByteArray &image)
{
    Database *database = openDatabase();
    if (!database)
        return false;
    Statement write(
        *database,
        QStringLiteral("UPDATE tblMasterTheme SET %1=? WHERE MasterThemeUUID=?").arg(column));
    if (!write.isValid()) {
        logLine("Error: %s", qPrintable(write.prepareError()));
        return false;
    }
    write.bind(1, image);
    write.bind(2, uuid());
    if (write.step() != SQLITE_DONE) {
        logLine("Error: %s", qPrintable(database->errorMessage()));
        return false;
    }
    // An UPDATE that matches no row still ends with SQLITE_DONE, so only the count of changed rows
    // tells that the theme is not in the table. The count belongs to the connection's latest write
    // and has to be read before another one.
    if (database->changes() == 0) {
        logLine("Error: %s", qPrintable(QStringLiteral("no row %1 in tblMasterTheme").arg(uuid())));
        return false;
    }
    return true;
}
