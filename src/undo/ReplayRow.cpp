/*
 * Changes one row through a private record, m_row, kept apart from the one the cache shares. load
 * picks the class pair for the table number; save, remove and restore write through m_row, and
 * after a successful write refreshCached has the cached record read the row back from the file.
 */
#include "ReplayRow.h"

#include "records/ColumnUpdate.h"
#include "records/ProjectRecords.h"
#include "undo/CachedRecords.h"

namespace {

// The row in the table's generated record base, and the record class whose
// cache may hold the same row.
template <class Record, class Base>
class TypedReplayRow final : public ReplayRow
{
public:
    TypedReplayRow(Story &project, const QString &uuid) : ReplayRow(project)
    {
        // Loaded here because m_row does not exist yet while the ReplayRow base is being built.
        setLoadResult(m_row.loadForUUID(project, uuid));
    }

    void applyColumn(qint64 number, const QString &value) override
    {
        m_row.updateColumnNumberWithValue(number, value);
    }

protected:
    BaseDatabaseObject &record() override { return m_row; }
    const BaseDatabaseObject &record() const override { return m_row; }

    void refreshCached(bool deleted) override
    {
        CachedRecords::reload(project(), table().number(), m_row.uuid(), deleted);
    }

private:
    ColumnUpdatable<Base> m_row;
};

} // namespace

ReplayRow::~ReplayRow() = default;

std::unique_ptr<ReplayRow> ReplayRow::load(Story &project, qint64 tableNumber, const QString &uuid)
{
    switch (tableNumber) {
#define QM_TABLE(number, table, recordClass, keyColumn) \
    case number:                                        \
        return std::make_unique<TypedReplayRow<recordClass, recordClass##Record>>(project, uuid);
#include "core/tables.def"
    default:
        return nullptr;
    }
}

const FieldValue *ReplayRow::field(const char *column) const
{
    const qint64 number = table().columnNumberForColumnName(QString::fromLatin1(column));
    // The getters turn this null into an empty text or zero, so a caller can ask a row of any
    // table for OnBoardFlag.
    if (number < 0 || number >= table().columnCount())
        return nullptr;
    return &record().value(int(number));
}

QString ReplayRow::text(const char *column) const
{
    const FieldValue *value = field(column);
    return value ? value->text : QString();
}

qint64 ReplayRow::integer(const char *column) const
{
    const FieldValue *value = field(column);
    return value ? value->integer : 0;
}

float ReplayRow::real(const char *column) const
{
    const FieldValue *value = field(column);
    return value ? value->real : 0.0f;
}

ReplayRow::Change ReplayRow::save(ChangeContext &context)
{
    if (!m_found || !record().isDirty())
        return Change::None;
    // The text may already hold the inverse records of earlier rows, so its growth is what counts:
    // 120 characters before and 120 after give None, 180 after give Made. Without a text, a
    // successful save counts as Made.
    const qsizetype before = context.undoingRedoingData ? context.undoingRedoingData->size() : 0;
    if (!record().save(context))
        return Change::Failed;
    refreshCached(false);
    const bool appended =
        !context.undoingRedoingData || context.undoingRedoingData->size() > before;
    return appended ? Change::Made : Change::None;
}

ReplayRow::Change ReplayRow::remove(const QString &deleteGroupUUID, ChangeContext &context)
{
    if (!m_found || !isLive())
        return Change::None;
    if (!record().deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context))
        return Change::Failed;
    // Brings the record in memory in line with the write: isLive() is now false, so a second
    // remove returns None, and with no dirty flags a later save has nothing to write.
    record().setDeletedFlag(1);
    record().clearAllDirtyFlags();
    refreshCached(true);
    return Change::Made;
}

ReplayRow::Change ReplayRow::restore(ChangeContext &context)
{
    if (!m_found || isLive())
        return Change::None;
    if (!record().restoreToDatabaseWithRestoreGroupUUID(QString(), context))
        return Change::Failed;
    // With the flag at 0 the row is live again, so a second restore on this object returns None
    // before any write.
    record().setDeletedFlag(0);
    record().clearAllDirtyFlags();
    refreshCached(false);
    return Change::Made;
}
