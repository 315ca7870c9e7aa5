#pragma once

#include "core/ChangeContext.h"
#include "core/TableInfo.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>

class RecordCache;
class RecordOwner;
class Statement;

// How a record reaches its owner: a handle that the owner clears when it goes
// away, so that a record (or a retained list) that outlives its owner finds
// none instead of a dangling pointer.
using OwnerLink = std::shared_ptr<RecordOwner *>;

// What a load by key found.
enum class LoadResult {
    Found,      // the row was read
    Missing,    // no row has the key: the record keeps its defaults and that key
    Failed,     // the row could not be read (logged): the record must not be used
};

// The base of every record of the project and master files, of Story and of
// MasterData. It holds the column values, their dirty flags and previous values
// (the value as last loaded or written, which undo texts carry), and runs the
// change operations on the owner's connection.
//
// Column numbers are those of the table's column list: 0 the key, 1 DeletedFlag.
// The values live in storage that the generated record base provides, one slot
// per column, so that a record and its values are one allocation; previous
// values take room only once a column is changed.
class BaseDatabaseObject : public std::enable_shared_from_this<BaseDatabaseObject>
{
public:
    virtual ~BaseDatabaseObject();
    BaseDatabaseObject(const BaseDatabaseObject &) = delete;
    BaseDatabaseObject &operator=(const BaseDatabaseObject &) = delete;

    const TableInfo &tableInfo() const { return m_table; }

    bool isDirty() const { return m_isDirty; }
    void setIsDirty(bool dirty) { m_isDirty = dirty; }
    // How many retained lists hold this record; counted by the accessor family alone.
    qint64 userCount() const { return m_userCount; }

    // The object whose connection, statements and caches the record uses;
    // nullptr before the record was loaded or inserted and after that object
    // went away (every write then fails and logs).
    RecordOwner *owner() const { return m_owner ? *m_owner : nullptr; }
    void setOwner(RecordOwner *owner);

    QString uuid() const { return textAt(0); }
    void setUUID(const QString &uuid) { setTextAt(0, uuid); }
    qint64 deletedFlag() const { return integerAt(1); }
    void setDeletedFlag(qint64 flag) { setIntegerAt(1, flag); }

    bool columnIsDirty(int number) const;
    // Clears isDirty and every column's dirty flag.
    void clearAllDirtyFlags();
    const FieldValue &value(int number) const { return m_fields[number]; }
    // The value as last loaded or written; a column that has not been set
    // since holds it as its current value.
    const FieldValue &previousValue(int number) const
    {
        return hasCapturedPrevious(number) ? m_previous[number] : m_fields[number];
    }
    // A column's current value in change-text form.
    QString valueText(int number) const;

    // Loads the row with the given key through the owner's cached statement
    // (the records' initWithPrimaryKey:). The key is set first, so a missing
    // row leaves a record with its class's defaults and that key. A row that
    // cannot be read (logged "Error: %s") answers Failed.
    LoadResult loadForUUID(RecordOwner &owner, const QString &uuid);
    // Reads the value columns from the current row of a statement that selects
    // them in number order, starting at firstColumn; with keyKnown the key
    // column is left as it is (a load by that key).
    void readRow(const Statement &statement, int firstColumn = 0, bool keyKnown = false);

    // The change operations share one write routine. Each writes the row
    // first; only when the file took the write does it log the change
    // (published projects: the row and its change-log rows in one savepoint,
    // and nothing is written when the savepoint cannot begin), append its undo
    // and data-sharing records to the context's texts, clear the dirty flags
    // and move the previous values forward, and then post the change
    // notifications. On failure it logs "Error: %s", keeps the flags and texts
    // as they were and returns false.
    bool save(ChangeContext &context);
    bool insertIntoDatabase(RecordOwner &owner, bool generateID, ChangeContext &context);
    bool deleteFromDatabaseWithGroupUUID(const QString &groupUUID, ChangeContext &context);
    bool restoreToDatabaseWithRestoreGroupUUID(const QString &groupUUID, ChangeContext &context);
    // Save and soft delete without texts; the quick delete also takes the record
    // out of the owner's cache with a user count of -1.
    bool quickSave();
    bool quickDelete();

    // The column part of a data-sharing insert record, from memory: columns 1
    // to n with the column separator between them and none after the last.
    QString dataSharingColumnPart(const QString &divider) const;

protected:
    // fields: table.columnCount() values, constructed before this base.
    BaseDatabaseObject(const TableInfo &table, FieldValue *fields);

    QString textAt(int number) const { return m_fields[number].text; }
    qint64 integerAt(int number) const { return m_fields[number].integer; }
    float realAt(int number) const { return m_fields[number].real; }
    void setTextAt(int number, const QString &value);
    void setIntegerAt(int number, qint64 value);
    void setRealAt(int number, float value);

    // The blob columns (attachment objects, thumbnails, theme pictures), which
    // the record never holds. The read answers the column's bytes (empty for
    // NULL), no value when the row is missing or cannot be read (logged). The
    // write stores the bytes (a null array stores NULL) through the write
    // routine: in a published project it logs one "B" row named after the
    // column; it appends nothing to the undo or data-sharing texts, since
    // replacing the bytes is not undone and partners fetch them for each "B"
    // row. The dirty flags and previous values stay as they are.
    std::optional<QByteArray> readBlob(std::string_view column) const;
    bool writeBlob(std::string_view column, const QByteArray &bytes, ChangeContext &context);

    // Whether a changed column gets a "U" row in the change log: every value column but
    // DeletedFlag (a delete or restore has rows of its own), the per-copy columns and those set
    // when the record is made (SharedChanges), which a save of a shared project never writes.
    virtual bool columnIsLogged(int number) const;
    // Whether this record's changes go to the change log now (a published project).
    virtual bool rowChangesAreLogged() const;
    // The log line of a failed save.
    virtual const char *saveErrorFormat() const { return "Error: %s"; }

private:
    friend class RecordCache;
    template <class T>
    friend class RecordAccessor;
    enum class WriteKind { Update, Insert, Delete, Restore, Blob };
    struct RowWrite;
    bool writeRow(const RowWrite &write, ChangeContext &context);
    static QString changeType(WriteKind kind);
    static QString undoType(WriteKind kind);
    void bindRow(const RowWrite &write, Statement &statement) const;
    bool logRow(const RowWrite &write);
    void appendChangeTexts(const RowWrite &write, ChangeContext &context) const;
    void finishWrite(const RowWrite &write);
    quint64 dirtyValueMask() const;
    void markDirty(int number);
    void moveValuesForward();
    bool hasCapturedPrevious(int number) const { return m_capturedPrevious & (quint64(1) << number); }
    // Keeps a column's value as its previous value before a setter changes it.
    void capturePrevious(int number);
    // Makes every previous value the current one again.
    void forgetPreviousValues();

    FieldValue &field(int number) { return m_fields[number]; }

    const TableInfo &m_table;
    OwnerLink m_owner;
    // Current values of the numbered columns, and the previous values of the
    // columns changed since the last load or write (m_capturedPrevious): a
    // load or a write copies no value, and a record read and given back never
    // allocates room for them.
    FieldValue *m_fields;
    std::unique_ptr<FieldValue[]> m_previous;
    int m_columnCount;
    quint64 m_dirtyColumns = 0;
    quint64 m_capturedPrevious = 0;
    bool m_isDirty = false;

    // Kept by the owner's cache of the record's table: the count of retained
    // lists, the record's slot in the cache (-1 outside it) and the hash of
    // its key there, the mark of the
    // list a retain is filling, and whether a forced release took it out of
    // the hand-outs while other lists still hold it.
    qint64 m_userCount = 0;
    qsizetype m_cacheSlot = -1;
    std::size_t m_cacheHash = 0;
    quint64 m_listMark = 0;
    bool m_withdrawn = false;
};

// The value storage of a generated record base: placed before BaseDatabaseObject
// among its bases, so that it exists when the base constructor fills it.
template <int ColumnCount>
struct RecordFieldStorage {
    FieldValue m_fieldStorage[ColumnCount > 0 ? ColumnCount : 1];
};
