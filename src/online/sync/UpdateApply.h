#pragma once

#include "online/sync/UpdateFile.h"
#include "session/RecordChanges.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class Database;

// Applies the records of an update file straight to a project file: no undo text, no change
// log row, no notification (the result tells the rows it wrote). Everything runs in one
// transaction with the new last batch number, each record in a savepoint of its own: a record
// whose statement fails by its own fault (a constraint, a value SQLite refuses) is logged and
// left out alone, and the batch is taken as any other; a failure of the file (I/O, a lock)
// rolls everything back, so a copy then keeps none of the file's changes and the old number.
namespace UpdateApply {

// The bytes of the attachment files an update file names, by file name.
using AttachmentBytes = QHash<QString, QByteArray>;

struct Options {
    // Stored in LastDataSharingBatchIDDownloaded in the same transaction: of the row with
    // mainStoryUUID, or of every story row when it is empty; unless that row holds a higher
    // number, which is kept (logged).
    std::optional<qint64> lastBatch;
    QString mainStoryUUID;
    // The member this copy is signed in as: no batch deletes its writer row, nor, when it owns
    // the project, any writer row.
    QString memberUUID;
    // The update file of a whole project's download, which holds this member's own batches
    // too: in the owner's copy it adds and removes writing partners as the owner did.
    bool wholeProject = false;
    // Told before each record: its place from 1 and the number of records.
    std::function<void(int, int)> progress;
};

struct Result {
    bool ok = false;
    QString error;     // the failed statement's message, for the log
    int applied = 0;   // records that were written
    int unchanged = 0; // inserts of keys already there
    int refused = 0;   // records left out (logged), those that failed among them
    // The last batch number the file now holds, when Options::lastBatch was given.
    std::optional<qint64> lastBatch;
    // The rows the records wrote, for the open windows of the project (source Sync); complete
    // only when ok.
    RecordChanges changes;
};

// The rules: "I" inserts the row unless its key is there (then nothing changes); "U" and "B"
// set one column, also of a deleted row, which stays deleted; "D" and "R" set and clear
// DeletedFlag. Values bind by their column's data type in item order (reals read in single
// precision); dates go to the stored form, the empty date to the stored empty date; a -999 /
// -998 record binds the bytes of its file, NULL when there are none. Every record outside what
// a copy's own log can hold (SharedChanges) is refused: a change its table does not take (an
// update or restore of a writer row, say), an update of a column set when the record is made,
// of the deleted flag or of a per-copy column (an insert gives those this copy's defaults), a
// value outside the range its window keeps to, a second main story or a delete of the main
// story row, in the owner's copy an insert of a writer row (only it adds one), a delete of the
// owner's writer row, of this copy's member's and, in the owner's copy, of any writer row (these
// two but in a whole project's download). So are updates of this copy's pending-batch settings,
// inserts of a second owner, values that do not read as their type (reals that are no finite
// number, text in a number column), and updates whose key matches no row (each logged).
// An insert of a scene link whose scene and object are linked live already keeps the link with
// the lower key live in every copy.
Result apply(Database &database, const UpdateFile::Content &content,
             const AttachmentBytes &attachments, const Options &options);

} // namespace UpdateApply
