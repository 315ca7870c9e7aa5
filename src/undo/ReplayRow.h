#pragma once

#include "core/BaseDatabaseObject.h"

#include <QString>

#include <memory>

class Story;

// One row of any project table as the undo replay changes it: loaded by key
// into the table's generated record base, changed through the record base's
// own operations (so every change appends its inverse record to the replay's
// text) and afterwards copied into the record that the project's cache holds
// for the row, if any, so that views sharing that record see the row as it is.
class ReplayRow
{
public:
    virtual ~ReplayRow();

    // The row of the table with that number; nullptr for a number that names
    // no project table. found() tells whether the row exists and was read;
    // readFailed() that it could not be read (an error, not a missing row).
    static std::unique_ptr<ReplayRow> load(Story &project, qint64 tableNumber, const QString &uuid);

    bool found() const { return m_found; }
    bool readFailed() const { return m_readFailed; }
    const TableInfo &table() const { return record().tableInfo(); }
    QString uuid() const { return record().uuid(); }
    bool isLive() const { return record().deletedFlag() == 0; }

    // Column values by name; the defaults for a name the table lacks.
    QString text(const char *column) const;
    qint64 integer(const char *column) const;
    float real(const char *column) const;

    // Sets one column from its text form (updateColumnNumberWithValue).
    virtual void applyColumn(qint64 number, const QString &value) = 0;

    // What a change operation did to the row.
    enum class Change {
        None,       // nothing to change: the row is as asked, nothing was written
        Made,       // written, with its inverse record appended
        Failed,     // the write failed (logged); the file may hold part of the step
    };

    // The change operations. Each writes only what changes the row (a save
    // without a changed column, a delete of a deleted row or a restore of a
    // live one writes and appends nothing).
    Change save(ChangeContext &context);
    Change remove(const QString &deleteGroupUUID, ChangeContext &context);
    Change restore(ChangeContext &context);

    // Reads the record that the project's cache holds for the row anew, as
    // the file has it: after a replay that changed it was rolled back.
    void reloadCached() { refreshCached(false); }

protected:
    explicit ReplayRow(Story &project) : m_project(project) {}
    virtual BaseDatabaseObject &record() = 0;
    virtual const BaseDatabaseObject &record() const = 0;
    // Reloads the cached record of the row; withdrawn from the hand-outs
    // when the row was deleted.
    virtual void refreshCached(bool deleted) = 0;
    void setLoadResult(LoadResult result)
    {
        m_found = result == LoadResult::Found;
        m_readFailed = result == LoadResult::Failed;
    }
    Story &project() const { return m_project; }

private:
    const FieldValue *field(const char *column) const;

    Story &m_project;
    bool m_found = false;
    bool m_readFailed = false;
};
