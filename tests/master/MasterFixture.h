#pragma once

#include "TestSupport.h"

#include "core/ChangeContext.h"
#include "master/MasterData.h"

#include <memory>

// A master data file in a temporary folder, opened by its store. Unless asked
// for the default content, its lists start empty, so that each test holds just
// the rows it inserts.
struct MasterFixture {
    enum class Content { Empty, Defaults };

    TempFolder folder;
    std::unique_ptr<MasterData> store;

    explicit MasterFixture(Content content = Content::Empty);
    QString path() const { return folder.path(QStringLiteral("master.qmkma")); }
    qint64 count(const QString &sql, const SqlValues &values = {});
    // Rows the connection has written since it opened.
    qint64 totalChanges() const;

    // Inserts a record of T under key (a new key when empty) after setup has
    // given it its values; deleted rows are inserted with DeletedFlag 1.
    // Returns the key.
    template <class T, class Setup>
    QString insert(const QString &key, Setup setup, bool deleted = false)
    {
        T record;
        record.setUUID(key);
        setup(record);
        record.setDeletedFlag(deleted ? 1 : 0);
        ChangeContext none;
        if (!record.insertIntoDatabase(*store, key.isEmpty(), none))
            return QString();
        return record.uuid();
    }
};
