#pragma once

#include "core/TableDescriptor.h"

#include <QString>
#include <QStringList>

#include <limits>
#include <span>
#include <vector>

class Statement;

// The value of one column as a record holds it. Texts, dates and date-times
// use text (dates in their held display form), integers integer, reals real.
struct FieldValue {
    QString text;
    qint64 integer = 0;
    float real = 0.0f;
};

// Name look-ups answer this for a name that is not in their list.
inline constexpr qint64 kNotFoundIndex = std::numeric_limits<qint64>::max();

// What the record engine derives once from a table's descriptor: the numbered
// column list, data types, defaults and the statement texts it reuses.
class TableInfo
{
public:
    explicit TableInfo(const TableDescriptor &descriptor);

    int number() const { return m_descriptor.number; }
    const QString &name() const { return m_name; }
    const QString &recordClass() const { return m_recordClass; }
    const QString &keyColumn() const { return m_keyColumn; }
    const TableDescriptor &descriptor() const { return m_descriptor; }

    // The column list: numbered columns in number order.
    const QStringList &columnList() const { return m_columnList; }
    int columnCount() const { return int(m_columnList.size()); }
    // A table without a column list (the master file's header table, whose
    // class is the store itself) answers 0 for every name.
    qint64 columnNumberForColumnName(const QString &name) const;
    // Empty for a number outside the list, so that callers can skip it.
    QString columnNameForColumnNumber(qint64 number) const;
    DataType dataTypeForColumnNumber(qint64 number) const;
    bool hasDeletedFlag() const { return m_columnList.size() > 1; }

    // Numbered columns that hold values in memory (all but the binary ones).
    const std::vector<int> &valueColumns() const { return m_valueColumns; }
    const std::vector<FieldValue> &defaults() const { return m_defaults; }

    // One column of a result row in the form a record holds it: texts (NULL
    // as empty text), integers, reals, and dates converted to their held form.
    static FieldValue readField(const Statement &row, int column, DataType type);

    const QString &selectByKeySql() const { return m_selectByKeySql; }  // value columns
    const QString &selectAllSql() const { return m_selectAllSql; }      // of every row
    const QString &insertSql() const { return m_insertSql; }
    const QString &deleteSql() const { return m_deleteSql; }
    const QString &restoreSql() const { return m_restoreSql; }
    QString updateSql(quint64 columnMask) const;

    // Schema texts: the CREATE TABLE without appended columns, its indices,
    // and one ALTER TABLE per appended column.
    QString createTableSql(bool ifNotExists = true) const;
    QStringList createIndexSql() const;
    std::vector<std::pair<QString, QString>> appendedColumns() const;  // name, ALTER TABLE text

private:
    const TableDescriptor &m_descriptor;
    QString m_name;
    QString m_recordClass;
    QString m_keyColumn;
    QStringList m_columnList;
    std::vector<DataType> m_types;
    std::vector<int> m_valueColumns;
    std::vector<FieldValue> m_defaults;
    QString m_selectAllSql;
    QString m_selectByKeySql;
    QString m_insertSql;
    QString m_deleteSql;
    QString m_restoreSql;
};

// A numbered list of tables: the project file's or the master file's.
class TableSet
{
public:
    explicit TableSet(std::span<const TableDescriptor> descriptors);

    // Tables in number order.
    const QStringList &tablesList() const { return m_tablesList; }
    qint64 tableNumberForTable(const QString &table) const;
    const TableInfo *tableForNumber(qint64 number) const;
    const TableInfo *tableForName(const QString &table) const;
    // The record class's column number; kNotFoundIndex for an unknown table or column.
    qint64 columnNumberForTableColumnName(const QString &table, const QString &column) const;
    int tableCount() const { return int(m_byNumber.size()); }

    // Tables in the order a new file creates them.
    const std::vector<const TableInfo *> &creationOrder() const { return m_creationOrder; }

private:
    std::vector<TableInfo> m_tables;
    std::vector<const TableInfo *> m_byNumber;
    std::vector<const TableInfo *> m_creationOrder;
    QStringList m_tablesList;
};

// The name look-ups of a file's table list, for a class Tables with a static
// tableSet(): StoryDatabaseTables and MasterDataDatabaseTables.
template <class Tables>
class TableNumbering
{
public:
    static const QStringList &tablesList() { return Tables::tableSet().tablesList(); }
    static qint64 tableNumberForTable(const QString &table)
    {
        return Tables::tableSet().tableNumberForTable(table);
    }
    static qint64 columnNumberForTableColumnName(const QString &table, const QString &column)
    {
        return Tables::tableSet().columnNumberForTableColumnName(table, column);
    }
};

// The column operations of a record class, answered from the table of a class
// with a static staticTableInfo(): the generated record bases and MasterData.
template <class Class>
struct ColumnLookups {
    static const QStringList &columnList() { return Class::staticTableInfo().columnList(); }
    static qint64 columnNumberForColumnName(const QString &name)
    {
        return Class::staticTableInfo().columnNumberForColumnName(name);
    }
    static QString columnNameForColumnNumber(qint64 number)
    {
        return Class::staticTableInfo().columnNameForColumnNumber(number);
    }
    static DataType dataTypeForColumnNumber(qint64 number)
    {
        return Class::staticTableInfo().dataTypeForColumnNumber(number);
    }
};

inline QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
