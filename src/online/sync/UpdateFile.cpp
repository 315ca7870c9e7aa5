/*
 * Turns the bytes of an update file into a Content of checked records, without writing to a
 * database. The text is decoded, its first two characters give the divider code, and the rest is
 * cut at the scrambled record end; each piece is then unscrambled and split into kind, table
 * number, key and what the kind needs. A fault of the whole text ends the read with an error,
 * while a fault of one record goes through skip and the loop carries on with the next piece.
 */
#include "UpdateFile.h"

#include "core/StoryDatabaseTables.h"
#include "online/sync/BlobStore.h"
#include "platform/LogSink.h"

#include <QStringDecoder>

namespace UpdateFile {

namespace {

// Only counts and logs: the caller must continue to its next piece itself, or the faulty record
// would still be kept.
void skip(Content &content, const QString &why)
{
    ++content.skipped;
    logLine("Error: %s", qPrintable(QStringLiteral("an update record was skipped: ") + why));
}

// The column number of text, when it names a numbered column of the table other than the key.
std::optional<int> columnNumber(const TableInfo &table, QStringView text)
{
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber);
    // Column 0 is the key, so a table of 5 columns takes 1 to 4. The range check also comes before
    // the narrowing to int.
    if (!isNumber || number < 1 || number >= table.columnCount())
        return std::nullopt;
    return int(number);
}

// The items of an insert text, which carries its own divider code: the two characters after
// its first "<v".
std::optional<std::vector<ChangeTexts::ColumnValue>> insertItems(const TableInfo &table,
                                                                 const QString &text)
{
    std::vector<ChangeTexts::ColumnValue> items;
    // An empty text is an insert of the key alone and gives an empty list; nullopt is kept for
    // text that cannot be read.
    if (text.isEmpty())
        return items;
    const qsizetype at = text.indexOf(QLatin1String("<v"));
    // Four characters are needed from the match on: "<v" and the two of the code. In "3<vab" the
    // match is at 1, 1 + 4 equals the size 5, and the code is "ab".
    if (at < 0 || at + 4 > text.size())
        return std::nullopt;
    const QString divider = text.mid(at + 2, 2);
    const QString valueSeparator = ChangeTexts::valueSeparator(divider);
    for (const QString &item : text.split(ChangeTexts::columnSeparator(divider))) {
        // The first separator ends the column number, so a later one stays part of the value. One
        // unreadable item gives up the whole insert rather than keeping half a row.
        const qsizetype split = item.indexOf(valueSeparator);
        if (split < 0)
            return std::nullopt;
        const std::optional<int> number = columnNumber(table, item.left(split));
        if (!number)
            return std::nullopt;
        items.push_back({*number, item.mid(split + valueSeparator.size())});
    }
    return items;
}

} // namespace

Content read(const QByteArray &bytes, const ServiceScrambler &scrambler)
{
    Content content;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.size() < 2) {
        content.error = QStringLiteral("the update file is no text with a divider code");
        return content;
    }
    const QString divider = text.left(2);
    // Record ends stand scrambled in the file, so the body is split before its pieces are
    // unscrambled.
    const QString recordEnd = scrambler.encrypt(ChangeTexts::recordEnd(divider));
    // Pieces and elements are read as views of the text: only what is unscrambled or kept is
    // copied.
    const QStringView body = QStringView(text).mid(2);
    // A body that is empty passes and gives no records.
    if (!body.isEmpty() && !body.endsWith(recordEnd)) {
        content.error = QStringLiteral("the update file is cut short");
        return content;
    }
    QList<QStringView> pieces = body.split(recordEnd);
    pieces.removeLast(); // the empty piece behind the last record end
    content.records.reserve(std::size_t(pieces.size()));

    const TableSet &tables = StoryDatabaseTables::tableSet();
    const QString element = ChangeTexts::elementSeparator(divider);
    for (const QStringView piece : pieces) {
        // The elements are views into this string, so it must live as long as they are used, and
        // what is kept is copied out.
        const QString record = scrambler.decrypt(piece.toString());
        const QList<QStringView> elements = QStringView(record).split(element);
        if (elements.size() < 3) {
            skip(content, QStringLiteral("too few elements"));
            continue;
        }
        Record kept;
        const QStringView kind = elements[0];
        // The size test is needed because contains would also accept an empty kind or a run such
        // as "IU".
        if (kind.size() != 1 || !QStringLiteral("IUBDR").contains(kind)) {
            skip(content, QStringLiteral("unknown kind ") + kind.left(8).toString());
            continue;
        }
        kept.kind = kind[0];
        bool isNumber = false;
        const qint64 tableNumber = elements[1].toLongLong(&isNumber);
        kept.table = isNumber ? tables.tableForNumber(tableNumber) : nullptr;
        if (!kept.table || kept.table->columnList().isEmpty()) {
            skip(content, QStringLiteral("table number ") + elements[1].left(12).toString());
            continue;
        }
        kept.uuid = elements[2].toString();
        if (kept.uuid.isEmpty()) {
            skip(content, QStringLiteral("no key"));
            continue;
        }
        // "D" and "R" take neither branch: table and key are all they carry.
        if (kept.kind == QLatin1Char('I')) {
            auto items =
                insertItems(*kept.table, scrambler.decrypt(elements.value(3).toString()));
            // value(3) gives an empty view when the insert has only three elements, where
            // elements[3] would be out of range.
            if (!items) {
                skip(content, QStringLiteral("an insert text that cannot be read"));
                continue;
            }
            kept.columns = std::move(*items);
        } else if (kept.kind == QLatin1Char('U') || kept.kind == QLatin1Char('B')) {
            if (elements.size() < 5) {
                skip(content, QStringLiteral("an update without its value"));
                continue;
            }
            const QString value = scrambler.decrypt(elements[4].toString());
            const qint64 code = elements[3].toLongLong(&isNumber);
            // These two codes stand in the place of a column number, and the value is then a file
            // name. The table must have a column of the matching type.
            if (isNumber && (code == -999 || code == -998)) {
                const DataType wanted =
                    code == -999 ? DataType::AttachmentObject : DataType::Thumbnail;
                bool hasColumn = false;
                for (int number = 0; number < kept.table->columnCount(); ++number)
                    hasColumn =
                        hasColumn || kept.table->dataTypeForColumnNumber(number) == wanted;
                if (!hasColumn || value.isEmpty()) {
                    skip(content,
                         QStringLiteral("an attachment code on table ") + kept.table->name());
                    continue;
                }
                // A name the blob store cannot hold in the container (a path, say) names
                // no file any copy sent.
                if (!BlobStore::isPlainName(value)) {
                    skip(content, QStringLiteral("an attachment file named ") + value.left(64));
                    continue;
                }
                kept.attachmentCode = int(code);
                kept.attachmentName = value;
            } else {
                const std::optional<int> number = columnNumber(*kept.table, elements[3]);
                // A column whose type has an attachment file code is refused by plain number; an
                // update reaches it only through the code.
                if (!number
                    || ChangeTexts::attachmentFileCode(
                        kept.table->dataTypeForColumnNumber(*number))) {
                    skip(content, QStringLiteral("column number ")
                                      + elements[3].left(12).toString()
                                      + QStringLiteral(" of ") + kept.table->name());
                    continue;
                }
                kept.columns.push_back({*number, value});
            }
        }
        content.records.push_back(std::move(kept));
    }
    // Set even when records were skipped, so a caller learns of those from the skipped count.
    content.ok = true;
    return content;
}

} // namespace UpdateFile
