#pragma once

#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "core/RecordAccessor.h"
#include "master/MasterData.h"
#include "viewmodels/cardlists/PreferenceListModel.h"

#include <gtest/gtest.h>

#include <memory>

// A project of the small master file with the master file open beside it,
// for the pick lists of both scopes, and the helpers that write list items
// without undo, as the files hold them before an edit.
struct PreferenceListProject : SessionProject {
    std::unique_ptr<MasterData> masterData = MasterData::open(master.path());

    PreferenceListScope projectScope() { return PreferenceListScope::ofProject(*session, *masterData); }
    PreferenceListScope masterScope() { return PreferenceListScope::ofMaster(*masterData); }

    // Sets columns of a stored record and saves it without undo.
    template <class T, class Owner, class Set>
    void edit(Owner &owner, const QString &uuid, Set set)
    {
        Retained<T> record = records<T>(owner).retainForUUID(uuid);
        ASSERT_TRUE(record) << qPrintable(uuid);
        set(*record);
        ASSERT_TRUE(record->quickSave());
    }

    // Inserts a record set up by set without undo; its key.
    template <class T, class Owner, class Set>
    QString insert(Owner &owner, Set set)
    {
        T record;
        set(record);
        ChangeContext none;
        EXPECT_TRUE(record.insertIntoDatabase(owner, true, none));
        return record.uuid();
    }
};

// The titles of a list in row order.
inline QStringList titlesOf(const PreferenceListModel &model)
{
    QStringList titles;
    for (int i = 0; i < model.rowCount(); ++i)
        titles << model.titleAt(i);
    return titles;
}
