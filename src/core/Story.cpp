#include "Story.h"

#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "platform/LogSink.h"
#include "platform/NotificationCenter.h"

#include <QSet>

#include <sqlite3.h>

Story::Story() : RecordOwner(StoryDatabaseTables::tableSet())
{
    setOwner(this);
}

Story::~Story() = default;

namespace {

QString selectStoryColumns(const QString &where)
{
    return QStringLiteral("SELECT %1 FROM tblStory WHERE %2")
        .arg(Story::columnList().join(QLatin1Char(',')), where);
}

// Member stories are made by createWithPrimaryKey(), so that each owns itself,
// rather than by the generic loader, which would make the project their owner.
void appendLiveMemberStories(Story &project, RecordList<Story> &items, const QString &query,
                             const SqlValues &values)
{
    Statement statement(*project.connection(), query);
    if (!statement.isValid()) {
        logLine("Error retainStories:'%s'", qPrintable(statement.prepareError()));
        return;
    }
    statement.bindAll(values);
    QSet<QString> held;
    for (const std::shared_ptr<Story> &item : items)
        held.insert(item->storyUUID());
    while (statement.stepRow()) {
        const QString uuid = statement.columnText(0);
        if (uuid.isEmpty() || held.contains(uuid))
            continue;
        std::shared_ptr<Story> story = project.storyForUUID(uuid);
        if (!story) {
            story = Story::createWithPrimaryKey(uuid, project);
            if (!story->loaded())
                continue;               // a deleted or missing row is no member story
            project.cache(Story::staticTableInfo()).append(story);
        }
        story->setUserCount(story->userCount() + 1);
        items.push_back(story);
        held.insert(uuid);
    }
}

} // namespace

std::shared_ptr<Story> Story::createWithDatabase(Database &database, bool /*justLooking*/)
{
    auto story = std::make_shared<Story>();
    story->setConnection(&database);
    story->m_fileIsReadOnly = database.isReadOnly();
    Statement statement(database, selectStoryColumns(QStringLiteral("StoryGroupUUID = ''")));
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return story;
    }
    if (statement.stepRow()) {
        story->readRow(statement);
        story->m_loaded = true;
    }
    story->clearAllDirtyFlags();
    return story;
}

std::shared_ptr<Story> Story::createWithPrimaryKey(const QString &uuid, Story &mainStory)
{
    auto story = std::make_shared<Story>();
    story->setUUID(uuid);
    story->setConnection(mainStory.connection());
    story->m_fileIsReadOnly = mainStory.fileIsReadOnly();
    if (!mainStory.connection())
        return story;
    Statement statement(*mainStory.connection(),
                        selectStoryColumns(QStringLiteral("StoryUUID = ? AND DeletedFlag = 0")));
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return story;
    }
    statement.bind(1, uuid);
    if (statement.stepRow()) {
        story->readRow(statement);
        story->m_loaded = true;
    }
    story->clearAllDirtyFlags();
    return story;
}

void Story::removeAllObjects()
{
    removeAllCachedObjects(kTableNumber);
}

bool Story::insertIntoDatabase(Database &database, bool generateID, ChangeContext &context)
{
    setConnection(&database);
    m_fileIsReadOnly = database.isReadOnly();
    const bool inserted = BaseDatabaseObject::insertIntoDatabase(*this, generateID, context);
    // Story rows are inserted rarely and often by short-lived objects: keep no
    // statement that would hold the connection open.
    finalizeInsertStatement(staticTableInfo());
    return inserted;
}

int Story::sortStoryGroupStoriesBySortOrder(const Story &other) const
{
    return sortOrder() < other.sortOrder() ? -1 : 1;
}

bool Story::lessBySortOrder(const std::shared_ptr<Story> &a, const std::shared_ptr<Story> &b)
{
    if (a->sortOrder() != b->sortOrder())
        return a->sortOrder() < b->sortOrder();
    return a->storyUUID() < b->storyUUID();
}

void Story::copyFromStory(const Story &other)
{
    setStoryUUID(other.storyUUID());
    setStoryFileType(other.storyFileType());
    setTitle(other.title());
    setSubtitle(other.subtitle());
    setStoryGroupUUID(other.storyGroupUUID());
    setStoryNumber(other.storyNumber());
    setSortOrder(other.sortOrder());
}

bool Story::hasStoryBeenPubished() const
{
    if (!connection())
        return false;
    Statement statement(*connection(), QStringLiteral("SELECT PublishedUTCDateTime FROM tblStory "
                                                      "WHERE StoryGroupUUID = '' AND DeletedFlag = 0"));
    QString published;
    while (statement.stepRow())
        published = DateText::heldFromStored(DataType::DateTime, statement.columnText(0)).value_or(QString());
    return !published.isEmpty();
}

std::shared_ptr<Story> Story::storyForUUID(const QString &uuid) const
{
    return std::static_pointer_cast<Story>(cache(staticTableInfo()).find(uuid));
}

bool Story::storyGroupStorysContainsUUID(const RecordList<Story> &stories, const QString &uuid)
{
    return RecordAccessor<Story>::containsUUID(stories, uuid);
}

void Story::retainStoriesFromQuery(RecordList<Story> &items, const QString &query,
                                   const SqlValues &values)
{
    if (connection())
        appendLiveMemberStories(*this, items, query, values);
    flushUnretainedStoryGroupStories();
}

std::shared_ptr<Story> Story::getStoryForUUID(const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    if (std::shared_ptr<Story> cached = storyForUUID(uuid))
        return cached;
    std::shared_ptr<Story> story = createWithPrimaryKey(uuid, *this);
    return story->loaded() ? story : nullptr;
}

void Story::retainStoriesForStoryGroupUUIDIntoItems(const QString &storyGroupUUID,
                                                    RecordList<Story> &items)
{
    retainStoriesFromQuery(items,
                           QStringLiteral("SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = ?"
                                          " AND DeletedFlag = 0 ORDER BY SortOrder"),
                           {storyGroupUUID});
}

void Story::retainStoriesForAllStoryGroups(RecordList<Story> &items)
{
    retainStoriesFromQuery(items, QStringLiteral("SELECT StoryUUID FROM tblStory WHERE "
                                                 "StoryGroupUUID <> '' AND DeletedFlag = 0"));
}

void Story::releaseStorys(const RecordList<Story> &stories, bool alsoDeleting)
{
    records<Story>(*this).release(stories, alsoDeleting);
}

void Story::releaseStory(const std::shared_ptr<Story> &story, bool alsoDeleting)
{
    records<Story>(*this).release(story, alsoDeleting);
}

void Story::flushUnretainedStoryGroupStories()
{
    records<Story>(*this).flushUnretained();
}

void Story::clearDataChangesLog()
{
    if (connection())
        DataChangeLog::clear(*connection());
}

bool Story::logTableChange(const QString &changeType, const QString &tableName,
                           const QString &recordID, const QString &columnName,
                           const QString &deleteGroupUUID)
{
    if (!connection())
        return false;
    if (!DataChangeLog::logChange(*connection(), changeType, tableName, recordID, columnName,
                                  deleteGroupUUID))
        return false;
    NotificationCenter::shared().post(DataChangeLog::kLoggedNotification);
    return true;
}

bool Story::columnIsLogged(int number) const
{
    // Window, splitter, section, zoom, version and publishing columns are
    // written and undone, but partners never receive them.
    switch (number) {
    case StoryFileTypeColumn:
    case TitleColumn:
    case SubtitleColumn:
    case GenreUUIDColumn:
    case CreatedUTCDateTimeColumn:
    case CreatorSerialNumberColumn:
    case StoryGroupUUIDColumn:
    case StoryNumberColumn:
    case SortOrderColumn:
    case WritingStyleColumn:
    case ProjectTypeColumn:
    case ProjectLevelColumn:
        return true;
    default:
        return false;
    }
}
