#pragma once

#include "ProjectFixture.h"

#include "core/ChangeContext.h"

#include <gtest/gtest.h>

#include <memory>

// Inserts a new record of T into the fixture's project, with a new key, after
// fill has set its columns; writes no change texts.
template <class T, class Fill>
std::shared_ptr<T> addRecord(ProjectFixture &project, Fill fill)
{
    auto record = std::make_shared<T>();
    fill(*record);
    ChangeContext none;
    EXPECT_TRUE(record->insertIntoDatabase(*project.story, true, none));
    return record;
}

// The "R" records of an undo text as "table:key", in order.
QStringList restoredRowsOf(const QString &undoText);
