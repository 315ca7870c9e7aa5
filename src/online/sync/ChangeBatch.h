#pragma once

#include "online/ServiceScrambler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class Story;

// The change batch of a published project: the rows of tblDataChangeLog, each written with the
// current values of its record, in the layout the account service reads.
//
// The file is the divider code "+!" followed, per log row, by the scrambled record and the
// scrambled record end. A record is kind, UTC time, table number and key, each closed by the
// element separator, then by kind: the delete group ("D"), the insert text ("I"), the column
// number and value ("U"), or -999 / -998 and the name of the file that holds an attachment's
// bytes ("U" for a "B" row or a binary column). A record that ends with the element separator
// gets one more.
namespace ChangeBatch {

inline const QString kDivider = QStringLiteral("+!");

struct Batch {
    QByteArray text;             // the whole file, UTF-8
    QStringList attachmentFiles; // paths of the files named by -999 / -998 records
    qint64 lastLogRowId = 0;     // the highest DataChangeLogID read; 0 for an empty log
    int recordCount = 0;
};

struct Result {
    bool ok = false;
    QString message; // for the user when !ok
    Batch batch;
};

// Writes the batch of the story's change log. Attachment files go into attachmentFolder,
// readable by the user only. A value holding a separator text of the divider refuses the
// batch with a message naming the object; a failed read fails it. On failure no attachment
// file is left. Log rows of a table without a number or of a record no longer in its table
// are left out (logged). progress(k) is told before row k, counting from 1. A maxLogRowId
// above 0 takes only the rows up to it: a batch sent again carries the rows it carried first.
Result write(Story &story, const QString &attachmentFolder,
             const ServiceScrambler &scrambler = ServiceScrambler::standard(),
             const std::function<void(int)> &progress = {}, qint64 maxLogRowId = 0);

// Removes the log rows up to and including lastLogRowId: the rows a batch carried. A change
// logged while the batch travelled has a higher id and goes with the next batch.
bool removeSentRows(Story &story, qint64 lastLogRowId);

// Whether text holds one of the separator texts of divider.
bool holdsSeparator(const QString &text, const QString &divider);

} // namespace ChangeBatch
