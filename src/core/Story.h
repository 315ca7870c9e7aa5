#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "core/RecordOwner.h"

#include <memory>

class Database;
class Setting;

// One row of tblStory: the main story, which is the project object (it owns
// the record caches and statements of the open file), or a member story of a
// story group, which has caches and statements of its own on the main story's
// connection.
class Story final : public StoryRecord, public RecordOwner
{
public:
    Story();
    ~Story() override;

    // The project object: the first row whose StoryGroupUUID is empty. A file
    // without one gives an object with the values of a new story and no key.
    static std::shared_ptr<Story> createWithDatabase(Database &database, bool justLooking = false);
    // A member story: the live row with that key on the main story's connection;
    // loaded() tells whether it was found.
    static std::shared_ptr<Story> createWithPrimaryKey(const QString &uuid, Story &mainStory);

    bool loaded() const { return m_loaded; }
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

    static const QStringList &columnList() { return staticTableInfo().columnList(); }
    static qint64 columnNumberForColumnName(const QString &name)
    {
        return staticTableInfo().columnNumberForColumnName(name);
    }
    static QString columnNameForColumnNumber(qint64 number)
    {
        return staticTableInfo().columnNameForColumnNumber(number);
    }
    static DataType dataTypeForColumnNumber(qint64 number)
    {
        return staticTableInfo().dataTypeForColumnNumber(number);
    }

    // -1 when this story's SortOrder is the smaller, +1 otherwise; never 0.
    int sortStoryGroupStoriesBySortOrder(const Story &other) const;
    // A strict weak ordering for sorting: SortOrder, ties broken by key.
    static bool lessBySortOrder(const std::shared_ptr<Story> &a, const std::shared_ptr<Story> &b);
    void copyFromStory(const Story &other);

    // Whether the file's main story row carries a publishing date.
    bool hasStoryBeenPubished() const;
    void clearDataChangesLog();

    // Member stories, held in this project object's tblStory cache. Each is
    // loaded with createWithPrimaryKey() and owns its own caches and statements
    // on this object's connection. Only live rows are retained.
    std::shared_ptr<Story> storyForUUID(const QString &uuid) const;
    static bool storyGroupStorysContainsUUID(const RecordList<Story> &stories,
                                             const QString &uuid);
    // Runs a query whose first column is StoryUUID (values bound to its "?" in
    // order) and appends the live member stories it names, each counted once
    // for items; then drops the records nobody holds.
    void retainStoriesFromQuery(RecordList<Story> &items, const QString &query,
                                const SqlValues &values = {});
    // The cached member story, else a freshly loaded one that is not cached;
    // nullptr for an empty UUID or one that names no live row.
    std::shared_ptr<Story> getStoryForUUID(const QString &uuid);
    // The group's live member stories, by SortOrder.
    void retainStoriesForStoryGroupUUIDIntoItems(const QString &storyGroupUUID,
                                                 RecordList<Story> &items);
    // Every live member story of the file, in no defined order.
    void retainStoriesForAllStoryGroups(RecordList<Story> &items);
    void releaseStorys(const RecordList<Story> &stories, bool alsoDeleting);
    void releaseStory(const std::shared_ptr<Story> &story, bool alsoDeleting);
    void flushUnretainedStoryGroupStories();

    // Soft-deletes a member story and what is filed under it, all through
    // currentStory (the project object) and under deleteGroupUUID: its row,
    // then one off its group's StoryCount, the renumbering of the remaining
    // member stories (per group in a series, over the whole file for chapters),
    // in a series its beat sheets, scene cards, set-ups and pay-offs, and for
    // every kind the board items in its board section and its settings.
    // Defined with the story-group record (records/project/StoryGroup.cpp).
    //
    // Refuses (false, nothing written) a UUID that names no live member story.
    // Otherwise each failed write is logged and the rest goes on; false tells
    // that something was left undone.
    bool deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(const QString &storyUUID,
                                                          Story &currentStory,
                                                          const QString &deleteGroupUUID,
                                                          ChangeContext &context);

    // Story settings: rows of tblSetting by story UUID and key, read and
    // written through this object's Setting cache; every value is bound.
    // Defined with the Setting record (records/project/Setting.cpp).
    void retainSettingsForStoryUUIDIntoItems(const QString &storyUUID, RecordList<Setting> &items);
    // The first live row of the key and story in storage order, not left
    // retained: the cached object when another holder has it, else a loaded
    // one that is no longer cached. nullptr when there is none.
    std::shared_ptr<Setting> getSettingForStoryUUID(const QString &key, const QString &storyUUID);
    // The value of this story's own row of the key; "" when there is none.
    QString settingValueForKey(const QString &key);
    // Inserts a row with the default value, with rowUUID as its key or a new
    // one when rowUUID is empty, unless the story has a live row of the key.
    // False when the rows could not be read or the insert failed.
    bool verifySettingExistsDefaultValueForStoryWithUUID(const QString &key,
                                                         const QString &defaultValue,
                                                         const QString &storyUUID,
                                                         const QString &rowUUID);
    // Sets and saves the value of the story's existing row of the key; no row
    // means nothing is written. False only when the save failed.
    bool saveSettingValueForSettingKeyStoryUUID(const QString &value, const QString &key,
                                                const QString &storyUUID, ChangeContext &context,
                                                bool logChanges);
    // Gives story (the main story when mainStory, else a member story) a live
    // row of every story setting it lacks, through database, the project
    // object; existing values are kept. Stops at the first key whose rows
    // could not be read or written, and answers false.
    static bool storyDatabaseVerifySettingsForStory(Story &database, Story &story, bool mainStory);

    // RecordOwner: records of this story log their changes while its
    // PublishedUTCDateTime is set.
    bool changesAreLogged() const override { return !publishedUTCDateTime().isEmpty(); }
    bool logTableChange(const QString &changeType, const QString &tableName,
                        const QString &recordID, const QString &columnName,
                        const QString &deleteGroupUUID) override;

protected:
    bool columnIsLogged(int number) const override;
    bool rowChangesAreLogged() const override { return hasStoryBeenPubished(); }
    const char *saveErrorFormat() const override { return "Error saving tblStory: %s"; }

private:
    bool m_fileIsReadOnly = false;
    bool m_loaded = false;
};
