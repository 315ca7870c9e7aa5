#pragma once

#include "core/ChangeContext.h"
#include "core/TableInfo.h"

#include <QString>

#include <vector>

class RecordOwner;
class Statement;

// The base of every record of the project and master files, of Story and of
// MasterData. It holds the column values, their dirty flags and previous values
// (the value as last loaded or written, which undo texts carry), and runs the
// four change operations on the owner's connection.
//
// Column numbers are those of the table's column list: 0 the key, 1 DeletedFlag.
class BaseDatabaseObject
{
public:
    explicit BaseDatabaseObject(const TableInfo &table);
    virtual ~BaseDatabaseObject();
    BaseDatabaseObject(const BaseDatabaseObject &) = delete;
    BaseDatabaseObject &operator=(const BaseDatabaseObject &) = delete;

    const TableInfo &tableInfo() const { return m_table; }

    bool isDirty() const { return m_isDirty; }
    void setIsDirty(bool dirty) { m_isDirty = dirty; }
    qint64 userCount() const { return m_userCount; }
    void setUserCount(qint64 count) { m_userCount = count; }

    // The object whose connection, statements and caches the record uses.
    // Records must not be written after their owner is gone.
    RecordOwner *owner() const { return m_owner; }
    void setOwner(RecordOwner *owner) { m_owner = owner; }

    QString uuid() const { return textAt(0); }
    void setUUID(const QString &uuid) { setTextAt(0, uuid); }
    qint64 deletedFlag() const { return integerAt(1); }
    void setDeletedFlag(qint64 flag) { setIntegerAt(1, flag); }

    bool columnIsDirty(int number) const;
    // Clears isDirty and every column's dirty flag.
    void clearAllDirtyFlags();
    const FieldValue &value(int number) const { return m_fields[number]; }
    const FieldValue &previousValue(int number) const { return m_fields[m_columnCount + number]; }
    // A column's current value in change-text form.
    QString valueText(int number) const;

    // Loads the row with the given key through the owner's cached statement
    // (the records' initWithPrimaryKey:). The key is set first, so a missing
    // row leaves a record with its class's defaults and that key. Returns
    // whether the row was found; readFailed, when given, tells whether the
    // row could not be read (logged), which is no answer on the row at all.
    bool loadForUUID(RecordOwner &owner, const QString &uuid, bool *readFailed = nullptr);
    // Reads the value columns from the current row of a statement that selects
    // them in number order, starting at firstColumn.
    void readRow(const Statement &statement, int firstColumn = 0);

    // The change operations. Each writes the row first; only when the file took
    // the write does it log the change (published projects), append its undo
    // and data-sharing records to the context's texts, clear the dirty flags
    // and move the previous values forward. On failure it logs "Error: %s",
    // keeps the flags and texts as they were and returns false.
    bool save(ChangeContext &context);
    bool insertIntoDatabase(RecordOwner &owner, bool generateID, ChangeContext &context);
    bool deleteFromDatabaseWithGroupUUID(const QString &groupUUID, ChangeContext &context);
    bool restoreToDatabaseWithRestoreGroupUUID(const QString &groupUUID, ChangeContext &context);
    // Save and soft delete without texts; the quick delete also leaves the
    // owner's cache with a user count of -1.
    bool quickSave();
    bool quickDelete();

    // The column part of a data-sharing insert record, from memory: columns 1
    // to n with the column separator between them and none after the last.
    QString dataSharingColumnPart(const QString &divider) const;

protected:
    QString textAt(int number) const { return m_fields[number].text; }
    qint64 integerAt(int number) const { return m_fields[number].integer; }
    float realAt(int number) const { return m_fields[number].real; }
    void setTextAt(int number, const QString &value);
    void setIntegerAt(int number, qint64 value);
    void setRealAt(int number, float value);

    // Whether a changed column gets a "U" row in the change log.
    virtual bool columnIsLogged(int number) const { return number != 1; }
    // Whether this record's changes go to the change log now (a published project).
    virtual bool rowChangesAreLogged() const;
    // The log line of a failed save.
    virtual const char *saveErrorFormat() const { return "Error: %s"; }

private:
    enum class RowChange { Delete, Restore };
    bool changeDeletedFlag(RowChange change, const QString &groupUUID, ChangeContext &context);
    void markDirty(int number);
    void moveValuesForward();
    void appendSharingHead(ChangeContext &context, const QString &type) const;

    const TableInfo &m_table;
    RecordOwner *m_owner = nullptr;
    FieldValue &field(int number) { return m_fields[number]; }
    FieldValue &previousField(int number) { return m_fields[m_columnCount + number]; }

    // Current values of the numbered columns, then their previous values.
    std::vector<FieldValue> m_fields;
    int m_columnCount;
    quint64 m_dirtyColumns = 0;
    qint64 m_userCount = 0;
    bool m_isDirty = false;
};
