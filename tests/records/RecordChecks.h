#pragma once

#include "core/BaseDatabaseObject.h"
#include "core/Database.h"
#include "core/RecordAccessor.h"

#include <QStringList>

#include <gtest/gtest.h>

// Gives every value column of a record a value of its own, read through the
// loader's row reader: texts "<table>.<column>", integers 100 plus the column
// number, DeletedFlag 1.
void fillWithDistinctValues(BaseDatabaseObject &record, Database &database);

// Checks a copy made from source: every column of the copy but the untouched
// ones holds the value of the source column of its name (a "Master" in a source
// UUID column's name left out), and the untouched ones hold their defaults.
void expectCopiedFrom(const BaseDatabaseObject &copy, const BaseDatabaseObject &source,
                      const QStringList &untouched);

// The keys of a list's records, in list order.
template <class T> QStringList uuidsOf(const RecordList<T> &list)
{
    QStringList uuids;
    for (const auto &record : list)
        uuids << record->uuid();
    return uuids;
}

class Story;

// Restores, through the record base, every row that an undo text's restore
// records ("R<e|>table<e|>key<r|>") name: what undoing a deletion cascade does
// to the file. Returns how many rows were restored, or -1 when a record is
// malformed or a restore failed.
int restoreRowsOfUndoText(Story &story, const QString &undoText);

// Undoes, through the record base, every record of an undo text, the last
// first: "R" restores the row, "D" soft-deletes it and "U" sets the columns
// to the values the record carries and saves. What the undo replay does to
// the file. Returns how many records were undone, or -1 when one is malformed
// or could not be undone.
int undoRecordsOfUndoText(Story &story, const QString &undoText);

// Checks a retain of a story's rows that reads them whole in one query
// (retain) against the retain that loads each by key (byKey), over the rows
// the caller made: a row the cache held (edited, the edit not saved) keeps its
// object and its edit; the retain gives the same objects in the same order as
// byKey, each with the values a load by key reads and no dirty flag; once the
// lists let go, the cache holds none of them.
template <class T, class Retain, class ByKey>
void expectRowsReadAsLoadedByKey(Story &story, Retain retain, ByKey byKey,
                                 const QString &heldUUID, const QString &heldTitle)
{
    Retained<T> held = records<T>(story).retainForUUID(heldUUID);
    ASSERT_TRUE(held);
    held->setTitle(heldTitle);

    RecordList<T> read;
    ASSERT_TRUE(retain(read));
    RecordList<T> loaded;
    ASSERT_TRUE(byKey(loaded));
    ASSERT_EQ(uuidsOf(read), uuidsOf(loaded));
    EXPECT_TRUE(read.containsUUID(heldUUID));
    for (size_t i = 0; i < read.size(); ++i) {
        const std::shared_ptr<T> &record = read[i];
        SCOPED_TRACE(record->uuid().toStdString());
        EXPECT_EQ(record.get(), loaded[i].get());
        EXPECT_EQ(records<T>(story).forUUID(record->uuid()), record);
        if (record->uuid() == heldUUID) {
            EXPECT_EQ(record.get(), held.get());
            EXPECT_EQ(record->title(), heldTitle);
            continue;
        }
        T byItself;
        ASSERT_EQ(byItself.loadForUUID(story, record->uuid()), LoadResult::Found);
        for (int number : T::staticTableInfo().valueColumns()) {
            EXPECT_EQ(record->valueText(number), byItself.valueText(number)) << number;
            EXPECT_FALSE(record->columnIsDirty(number)) << number;
        }
        EXPECT_FALSE(record->isDirty());
    }
    read.release();
    loaded.release();
    held.release();
    EXPECT_TRUE(records<T>(story).cachedRecords().empty());
}
