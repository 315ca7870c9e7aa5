/*
 * Writes change records for undo and data sharing as text and cuts such texts apart again.
 * RecordWriter builds a record, plain elements first and columns last, and escapes column values
 * when told to. Undo texts are read in place: forEachPart cuts the text into records, a record
 * into elements and a column part into columns, and readUndoRecords copies the resulting views
 * into owned strings. Writer and reader must use the same divider code, and escape and unescape
 * must stay exact inverses.
 */
#include "ChangeTexts.h"

#include "core/DateHelpers.h"
#include "core/TextScrambler.h"
#include "platform/LogSink.h"

#include <QDateTime>
#include <QRegularExpression>

#include <array>
#include <functional>

namespace ChangeTexts {

namespace {

// "<" kind divider ">"; undoMarker is the same for the undo divider, static
// data because undo texts build and read many.
QString marker(char kind, const QString &divider, const QString &undoMarker)
{
    if (divider == kUndoDivider)
        return undoMarker;
    return QStringLiteral("<") + QLatin1Char(kind) + divider + QLatin1Char('>');
}

} // namespace

QString recordEnd(const QString &divider)
{
    return marker('r', divider, QStringLiteral("<r|>"));
}

QString elementSeparator(const QString &divider)
{
    return marker('e', divider, QStringLiteral("<e|>"));
}

QString columnSeparator(const QString &divider)
{
    return marker('c', divider, QStringLiteral("<c|>"));
}

QString valueSeparator(const QString &divider)
{
    return marker('v', divider, QStringLiteral("<v|>"));
}

// Reals get six decimals, so 1.5 becomes "1.500000". A type without a case of its own falls to the
// default and answers its text member, so a new numeric type needs a case here.
QString valueText(DataType type, const FieldValue &value)
{
    switch (type) {
    case DataType::Integer:
        return QString::number(value.integer);
    case DataType::Real:
        return QString::asprintf("%f", double(value.real));
    case DataType::AttachmentObject:
    case DataType::Thumbnail:
    case DataType::None:
        return QString();
    default:
        return value.text;
    }
}

namespace {

const QRegularExpression &separatorRun()
{
    // Group 1 is the kind letter, group 2 the bars that adjustBars counts. One bar or more
    // matches, so runs that already look escaped are found too.
    static const QRegularExpression run(QStringLiteral("<([recv])(\\|+)>"));
    return run;
}

bool hasSeparatorRun(const QString &value)
{
    return value.contains(QLatin1Char('<')) && separatorRun().match(value).hasMatch();
}

// Copies the text between runs as it stands and rebuilds each run with delta more bars: with +1,
// "a<c|>b" becomes "a<c||>b". With -1 a run needs at least two bars, or it would end up as "<c>".
QString adjustBars(const QString &value, int delta)
{
    QString result;
    qsizetype last = 0;
    auto matches = separatorRun().globalMatch(value);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const qsizetype bars = match.capturedLength(2) + delta;
        result += value.mid(last, match.capturedStart() - last);
        result += QLatin1Char('<') + match.captured(1) + QString(bars, QLatin1Char('|'))
                  + QLatin1Char('>');
        last = match.capturedEnd();
    }
    result += value.mid(last);
    return result;
}

} // namespace

// Longer runs gain a bar as well, which keeps the step reversible: "<c|>" goes to "<c||>" and
// "<c||>" to "<c|||>". A search for the separator "<c|>" then finds nothing inside the value.
QString escapeUndoValue(const QString &value)
{
    return hasSeparatorRun(value) ? adjustBars(value, +1) : value;
}

QString unescapeUndoValue(const QString &value)
{
    // An escaped value has every run at two bars or more; one that needed no
    // escape has no run at all.
    return hasSeparatorRun(value) ? adjustBars(value, -1) : value;
}

// m_text refers to this object's own m_own, one reason the class is not copyable: a copied
// reference would still point into the first writer.
RecordWriter::RecordWriter(const QString &divider, bool escapeValues)
    : m_divider(divider), m_text(m_own), m_escapeValues(escapeValues)
{
}

// The target must outlive the writer. Its earlier content stays in front, and as m_hasElement
// starts false, no separator is put before the new record's first element.
RecordWriter::RecordWriter(const QString &divider, bool escapeValues, QString &target)
    : m_divider(divider), m_text(target), m_escapeValues(escapeValues)
{
}

RecordWriter &RecordWriter::element(const QString &text)
{
    if (m_hasElement)
        m_text += elementSeparator(m_divider);
    m_text += text;
    m_hasElement = true;
    return *this;
}

RecordWriter &RecordWriter::element(qint64 number)
{
    return element(QString::number(number));
}

// The first column is joined to the elements by the element separator, later ones to each other by
// the column separator. With the undo divider, elements U, 5, k and columns 3 = a, 4 = b give
// "U<e|>5<e|>k<e|>3<v|>a<c|>4<v|>b". m_inColumns is not reset, so plain elements have to come
// before the first column.
RecordWriter &RecordWriter::column(int number, const QString &value)
{
    if (m_inColumns)
        m_text += columnSeparator(m_divider);
    else if (m_hasElement)
        m_text += elementSeparator(m_divider);
    m_text += QString::number(number);
    m_text += valueSeparator(m_divider);
    m_text += m_escapeValues ? escapeUndoValue(value) : value;
    m_inColumns = true;
    m_hasElement = true;
    return *this;
}

std::vector<QStringList> readRecords(const QString &text, const QString &divider)
{
    std::vector<QStringList> records;
    // Empty records are dropped but empty elements stay, so each element keeps its position in the
    // list; forEachUndoRecord drops both.
    for (const QString &record : text.split(recordEnd(divider), Qt::SkipEmptyParts))
        records.push_back(record.split(elementSeparator(divider)));
    return records;
}

namespace {

// Calls visit with each part of text between the separators "<" kind divider
// ">", leaving out empty parts, as QString::split with Qt::SkipEmptyParts cuts
// them. A separator starts with "<", so the scan jumps from one "<" to the
// next. Stops early when visit answers false.
template <class Visit>
void forEachPart(QStringView text, QChar kind, QStringView divider, Visit visit)
{
    // "<", the kind and ">" add 3 to the divider, which makes 4 characters for "|". The size test
    // in the loop relies on this to keep the reads behind "<" within the text.
    const qsizetype separator = divider.size() + 3;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at)) {
        if (at + separator > text.size())
            break;
        if (text[at + 1] != kind || text.sliced(at + 2, divider.size()) != divider
            || text[at + 2 + divider.size()] != u'>') {
            ++at;
            continue;
        }
        // Two separators in a row, or one at the very start, leave at equal to start, so no empty
        // part reaches visit.
        if (at > start && !visit(text.sliced(start, at - start)))
            return;
        start = at + separator;
        at = start;
    }
    if (start < text.size())
        visit(text.sliced(start));
}

// The column elements of a column part, read in place, with their values as
// they stand in the text.
void readColumnViews(QStringView part, const QString &divider, std::vector<ColumnView> &columns)
{
    columns.clear();
    const QString value = valueSeparator(divider);
    forEachPart(part, u'c', divider, [&](QStringView element) {
        // The first value separator ends the number. With nothing behind it, as in "3<v|>", the
        // column still counts and its value is empty.
        const qsizetype at = element.indexOf(value);
        bool numbered = false;
        const int number = at < 0 ? 0 : element.left(at).toInt(&numbered);
        if (numbered)           // else no column element: skipped, as an unknown column is
            columns.push_back({number, element.sliced(at + value.size())});
        return true;
    });
}

std::vector<ColumnValue> columnValues(const std::vector<ColumnView> &views, bool escapedValues)
{
    std::vector<ColumnValue> columns;
    columns.reserve(views.size());
    for (const ColumnView &view : views) {
        const QString text = view.value.toString();
        columns.push_back({view.number, escapedValues ? unescapeUndoValue(text) : text});
    }
    return columns;
}

} // namespace

std::vector<ColumnValue> readColumnPart(const QString &part, const QString &divider,
                                        bool escapedValues)
{
    std::vector<ColumnView> views;
    readColumnViews(part, divider, views);
    return columnValues(views, escapedValues);
}

void forEachUndoRecord(const QString &text, const std::function<void(const UndoRecordView &)> &visit,
                       const QString &divider)
{
    // One object serves all records, so the column vector can reuse its memory; a visitor must
    // copy whatever it wants to keep.
    UndoRecordView read;
    forEachPart(text, u'r', divider, [&](QStringView record) {
        // The first elements in place; a fifth only tells that there are too many.
        std::array<QStringView, 5> elements;
        std::size_t count = 0;
        forEachPart(record, u'e', divider, [&](QStringView element) {
            elements[count++] = element;
            return count < elements.size();
        });
        // A record made up only of element separators is passed over without a log line.
        if (count == 0)
            return true;
        bool numbered = false;
        read.tableNumber = count > 1 ? elements[1].toLongLong(&numbered) : 0;
        const QStringView operation = elements[0];
        const bool update = operation == QLatin1String("U");
        const bool known = update || operation == QLatin1String("D")
                           || operation == QLatin1String("R");
        read.columns.clear();
        // "D<e|>7<e|>k" has 3 elements and passes; a "D" with a column part has 4 and is logged.
        // As empty elements are not counted, an update with an empty key arrives with 3 and is
        // refused too.
        if (known && numbered && count == (update ? 4 : 3)) {
            read.operation = operation.front();
            read.uuid = elements[2];
            if (update)
                readColumnViews(elements[3], divider, read.columns);
            if (!update || !read.columns.empty()) {
                visit(read);
                return true;
            }
        }
        logLine("Error: %s",
                qPrintable(QStringLiteral("change record skipped: %1").arg(record)));
        return true;
    });
}

std::vector<UndoRecord> readUndoRecords(const QString &text, const QString &divider)
{
    std::vector<UndoRecord> records;
    forEachUndoRecord(
        text,
        [&records](const UndoRecordView &view) {
            // The views end with the call, so key and values are copied here, the values unescaped
            // on the way.
            records.push_back({view.operation, view.tableNumber, view.uuid.toString(),
                               columnValues(view.columns, true)});
        },
        divider);
    return records;
}

int attachmentFileCode(DataType type)
{
    switch (type) {
    case DataType::AttachmentObject:
        return -999;
    case DataType::Thumbnail:
        return -998;
    default:
        return 0;
    }
}

QString attachmentFileRecord(int tableNumber, const QString &key, int code,
                             const QString &fileName, const QString &divider)
{
    RecordWriter record(divider, false);
    record.element(QStringLiteral("U"))
        .element(tableNumber)
        .element(key)
        .element(code)
        .element(TextScrambler::stringWithEncryption(fileName));
    return record.text();
}

QString utcDateForSharing()
{
    return DateHelpers::stringWithUTCDateFromDate(QDateTime::currentDateTimeUtc());
}

QString utcDateTimeForLog()
{
    return DateHelpers::stringWithUTCDateTimeFromDate(QDateTime::currentDateTimeUtc());
}

} // namespace ChangeTexts
