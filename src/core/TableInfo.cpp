#include "TableInfo.h"

#include "core/Database.h"
#include "core/DateText.h"

#include <algorithm>

namespace {

bool isBinary(DataType type)
{
    return type == DataType::AttachmentObject || type == DataType::Thumbnail
           || type == DataType::None;
}

FieldValue defaultFor(const ColumnDescriptor &column)
{
    FieldValue value;
    const QString text = toQString(column.defaultValue);
    switch (column.type) {
    case DataType::Integer:
        value.integer = text.toLongLong();
        break;
    case DataType::Real:
        value.real = text.toFloat();
        break;
    default:
        value.text = text;
        break;
    }
    return value;
}

} // namespace

TableInfo::TableInfo(const TableDescriptor &descriptor)
    : m_descriptor(descriptor),
      m_name(toQString(descriptor.name)),
      m_recordClass(toQString(descriptor.recordClass)),
      m_keyColumn(toQString(descriptor.keyColumn))
{
    std::vector<const ColumnDescriptor *> numbered;
    for (const ColumnDescriptor &column : descriptor.columns) {
        const int number = columnNumberOf(descriptor.columns, column.name);
        if (number < 0)
            continue;
        if (int(numbered.size()) <= number)
            numbered.resize(number + 1, nullptr);
        numbered[number] = &column;
    }
    for (std::size_t number = 0; number < numbered.size(); ++number) {
        const ColumnDescriptor *column = numbered[number];
        Q_ASSERT(column);
        m_columnList << toQString(column->name);
        m_types.push_back(column->type);
        m_defaults.push_back(defaultFor(*column));
        if (!isBinary(column->type))
            m_valueColumns.push_back(int(number));
    }
    if (m_columnList.isEmpty())
        return;

    QStringList valueNames;
    QStringList placeholders;
    for (int number : m_valueColumns) {
        valueNames << m_columnList[number];
        placeholders << QStringLiteral("?");
    }
    m_selectAllSql =
        QStringLiteral("SELECT %1 FROM %2").arg(valueNames.join(QLatin1Char(',')), m_name);
    m_selectByKeySql = m_selectAllSql + QStringLiteral(" WHERE %1=?").arg(m_keyColumn);
    m_insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_name, valueNames.join(QLatin1Char(',')),
                           placeholders.join(QLatin1Char(',')));
    m_deleteSql = QStringLiteral("UPDATE %1 SET DeletedFlag = 1 WHERE %2=?").arg(m_name, m_keyColumn);
    m_restoreSql = QStringLiteral("UPDATE %1 SET DeletedFlag = 0 WHERE %2=?").arg(m_name, m_keyColumn);
}

qint64 TableInfo::columnNumberForColumnName(const QString &name) const
{
    if (m_columnList.isEmpty())
        return 0;
    const qsizetype index = m_columnList.indexOf(name);
    return index < 0 ? kNotFoundIndex : qint64(index);
}

QString TableInfo::columnNameForColumnNumber(qint64 number) const
{
    if (number < 0 || number >= m_columnList.size())
        return QString();
    return m_columnList[number];
}

DataType TableInfo::dataTypeForColumnNumber(qint64 number) const
{
    if (number < 0 || number >= qint64(m_types.size()))
        return DataType::None;
    return m_types[number];
}

FieldValue TableInfo::readField(const Statement &row, int column, DataType type)
{
    FieldValue field;
    switch (type) {
    case DataType::Integer:
        field.integer = row.columnInteger(column);
        break;
    case DataType::Real:
        field.real = float(row.columnReal(column));
        break;
    case DataType::Date:
    case DataType::Time:
    case DataType::DateTime:
        field.text = DateText::heldFromStored(type, row.columnText(column)).value_or(QString());
        break;
    default:
        field.text = row.columnText(column);
        break;
    }
    return field;
}

QString TableInfo::updateSql(quint64 columnMask) const
{
    QString sql = QStringLiteral("UPDATE ") + m_name + QStringLiteral(" SET ");
    bool first = true;
    for (int number = 1; number < columnCount(); ++number) {
        if (!(columnMask & (quint64(1) << number)))
            continue;
        if (!first)
            sql += QLatin1Char(',');
        sql += m_columnList[number] + QStringLiteral("=?");
        first = false;
    }
    return sql + QStringLiteral(" WHERE ") + m_keyColumn + QStringLiteral("=?");
}

QString TableInfo::createTableSql(bool ifNotExists) const
{
    QStringList columns;
    for (const ColumnDescriptor &column : m_descriptor.columns) {
        if (column.role == ColumnRole::Appended)
            continue;
        columns << toQString(column.name) + QLatin1Char(' ') + toQString(column.declaration);
    }
    return QStringLiteral("CREATE TABLE %1%2 (%3)")
        .arg(ifNotExists ? QStringLiteral("if not exists ") : QString(), m_name,
             columns.join(QStringLiteral(", ")));
}

QStringList TableInfo::createIndexSql() const
{
    QStringList statements;
    for (const IndexDescriptor &index : m_descriptor.indices) {
        statements << QStringLiteral("CREATE INDEX if not exists %1 ON %2 (%3)")
                          .arg(toQString(index.name), m_name, toQString(index.columns));
    }
    return statements;
}

std::vector<std::pair<QString, QString>> TableInfo::appendedColumns() const
{
    std::vector<std::pair<QString, QString>> columns;
    for (const ColumnDescriptor &column : m_descriptor.columns) {
        if (column.role != ColumnRole::Appended)
            continue;
        const QString name = toQString(column.name);
        columns.emplace_back(name, QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                                       .arg(m_name, name, toQString(column.declaration)));
    }
    return columns;
}

TableSet::TableSet(std::span<const TableDescriptor> descriptors)
{
    m_tables.reserve(descriptors.size());
    for (const TableDescriptor &descriptor : descriptors)
        m_tables.emplace_back(descriptor);
    for (const TableInfo &table : m_tables) {
        m_creationOrder.push_back(&table);
        if (int(m_byNumber.size()) <= table.number())
            m_byNumber.resize(table.number() + 1, nullptr);
        m_byNumber[table.number()] = &table;
    }
    for (const TableInfo *table : m_byNumber)
        m_tablesList << (table ? table->name() : QString());
}

qint64 TableSet::tableNumberForTable(const QString &table) const
{
    const qsizetype index = m_tablesList.indexOf(table);
    return index < 0 || table.isEmpty() ? kNotFoundIndex : qint64(index);
}

const TableInfo *TableSet::tableForNumber(qint64 number) const
{
    if (number < 0 || number >= qint64(m_byNumber.size()))
        return nullptr;
    return m_byNumber[number];
}

const TableInfo *TableSet::tableForName(const QString &table) const
{
    const qint64 number = tableNumberForTable(table);
    return number == kNotFoundIndex ? nullptr : tableForNumber(number);
}

qint64 TableSet::columnNumberForTableColumnName(const QString &table, const QString &column) const
{
    const TableInfo *info = tableForName(table);
    return info ? info->columnNumberForColumnName(column) : kNotFoundIndex;
}
