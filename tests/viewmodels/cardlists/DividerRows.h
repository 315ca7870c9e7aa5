#pragma once

#include "core/BaseDatabaseObject.h"
#include "viewmodels/cardlists/CardListRow.h"

#include <QString>

#include <memory>

// A divider row as the list models make one: of a type record, or a header
// (no record) of class "HEADER".
inline CardListRow dividerRow(DividerKind kind, std::shared_ptr<BaseDatabaseObject> record,
                              bool canAdd = false)
{
    CardListRow row;
    row.kind = CardRowKind::Divider;
    row.divider = kind;
    row.record = record;
    row.uuid = record ? record->uuid() : QString();
    row.recordClass = record ? record->tableInfo().recordClass() : QStringLiteral("HEADER");
    row.canAdd = canAdd;
    return row;
}
