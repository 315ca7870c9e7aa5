#pragma once

#include "core/ChangeTexts.h"
#include "online/ServiceScrambler.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TableInfo;

// An update file of partners' batches as the account service assembles it: its divider code D
// in characters 0 and 1, then records, each scrambled and closed by the scrambled "<rD>". A
// record's elements are kind, table number and key, then for "I" the insert text and for "U"
// and "B" the column number (or -999 / -998) and the value (or the attachment file's name),
// each of these scrambled once more.
namespace UpdateFile {

struct Record {
    QChar kind; // 'I', 'U', 'B', 'D' or 'R'
    const TableInfo *table = nullptr;
    QString uuid;
    std::vector<ChangeTexts::ColumnValue> columns; // "I": the items; "U": one column
    int attachmentCode = 0;                        // -999 / -998 for an attachment file
    QString attachmentName;
};

struct Content {
    bool ok = false;
    QString error; // why the file was refused, for the log
    std::vector<Record> records;
    int skipped = 0; // records left out (logged)
};

// Reads a whole update file. A file that is no UTF-8, has no divider code or does not end
// with a record end (cut short) is refused. Records of an unknown kind, of a table number
// outside the project tables list, with a column number outside the table's column list or
// with an attachment code on a column of another type or an attachment file name that is no
// plain blob name (BlobStore::isPlainName) are skipped and logged.
Content read(const QByteArray &bytes,
             const ServiceScrambler &scrambler = ServiceScrambler::standard());

} // namespace UpdateFile
