#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordOwner.h"

#include <memory>
#include <utility>

class Database;

// One row of tblStory: the main story, which is the project object (it owns
// the connection pointer, the record caches and the statements of the open
// file), or a member story of a story group, which has caches and statements
// of its own on the main story's connection. The operations on story settings
// and member stories are those of the Setting and StoryGroup records, which
// take the project object.
class Story final : public StoryRecord, public RecordOwner
{
public:
    Story();
    ~Story() override;

    // The project object: the main story row (mainRowCondition). A file
    // without one gives an object with the values of a new story and no key;
    // loadFailed() tells that the row could not be read (logged), and such an
    // object must not be used as the project.
    static std::shared_ptr<Story> createWithDatabase(Database &database, bool justLooking = false);
    // A member story: the live row with that key on the main story's connection;
    // loaded() tells whether it was found, loadFailed() whether it could not be read.
    static std::shared_ptr<Story> createWithPrimaryKey(const QString &uuid, Story &mainStory);

    bool loaded() const { return m_loadResult == LoadResult::Found; }
    bool loadFailed() const { return m_loadResult == LoadResult::Failed; }
    Database *database() const { return connection(); }
    void setDatabase(Database *database) { setConnection(database); }

    // True when the opened file cannot be written.
    bool fileIsReadOnly() const { return m_fileIsReadOnly; }
    void setFileIsReadOnly(bool readOnly) { m_fileIsReadOnly = readOnly; }

    // Empties every cache but the member stories'; then statements can be finalised.
    void removeAllObjects();
    void finalizeAllStoryStatements() { finalizeAllStatements(); }

    // The story row's own insert takes the connection as its owner.
    bool insertIntoDatabase(Database &database, bool generateID, ChangeContext &context);
    using BaseDatabaseObject::insertIntoDatabase;

    // -1 when this story's SortOrder is the smaller, +1 otherwise; never 0.
    int sortStoryGroupStoriesBySortOrder(const Story &other) const;
    // A strict weak ordering for sorting: SortOrder, ties broken by key.
    static bool lessBySortOrder(const std::shared_ptr<Story> &a, const std::shared_ptr<Story> &b);
    void copyFromStory(const Story &other);

    // The WHERE condition of the main story row: the first row whose
    // StoryGroupUUID is empty, whatever other rows the table holds.
    static QString mainRowCondition();
    // Whether the file's main story row carries a publishing date. A stored
    // date that is no date counts as none; a row that cannot be read counts as
    // published, so that no change is written without its change-log row.
    bool hasStoryBeenPubished() const;
    void clearDataChangesLog();

    // The loader the accessor family uses for member stories, so that each
    // owns itself: project must be the project object.
    static std::pair<std::shared_ptr<Story>, LoadResult> loadForRetain(RecordOwner &project,
                                                                       const QString &uuid);

    // RecordOwner: records of this story log their changes while its
    // PublishedUTCDateTime is set.
    bool changesAreLogged() const override { return !publishedUTCDateTime().isEmpty(); }
    bool logTableChange(const QString &changeType, const QString &tableName,
                        const QString &recordID, const QString &columnName,
                        const QString &deleteGroupUUID) override;

protected:
    bool rowChangesAreLogged() const override { return hasStoryBeenPubished(); }
    const char *saveErrorFormat() const override { return "Error saving tblStory: %s"; }

private:
    void loadRow(const QString &where, const SqlValues &values,
                 RecordOwner *preparedBy = nullptr);

    bool m_fileIsReadOnly = false;
    LoadResult m_loadResult = LoadResult::Missing;
};
