#include "Story.h"

#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "platform/LogSink.h"

#include <optional>

Story::Story() : RecordOwner(StoryDatabaseTables::tableSet())
{
    setOwner(this);
}

Story::~Story() = default;

// Loads the first row of tblStory that meets where; the object keeps its
// connection and its given key when there is none.
void Story::loadRow(const QString &where, const SqlValues &values, RecordOwner *preparedBy)
{
    m_loadResult = LoadResult::Failed;
    if (!connection()) {
        logLine("Error: %s", "story has no open database");
        return;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM tblStory WHERE %2")
                            .arg(columnList().join(QLatin1Char(',')), where);
    // A member story is read by the project's prepared statement: a board of a
    // series reads every member story at each reload.
    std::optional<QueryStatement> kept;
    std::optional<Statement> own;
    Statement *statement = nullptr;
    if (preparedBy) {
        kept.emplace(*preparedBy, sql);
        if (!kept->isValid()) {
            logLine("Error: %s", qPrintable(kept->errorMessage()));
            return;
        }
        statement = &**kept;
    } else {
        own.emplace(*connection(), sql);
        if (!own->isValid()) {
            logLine("Error: %s", qPrintable(own->prepareError()));
            return;
        }
        statement = &*own;
    }
    statement->bindAll(values);
    if (statement->stepRow()) {
        readRow(*statement);
        m_loadResult = LoadResult::Found;
    } else if (statement->stepFailed()) {
        logLine("Error: %s", qPrintable(statement->errorMessage()));
    } else {
        m_loadResult = LoadResult::Missing;
    }
    clearAllDirtyFlags();
}

std::shared_ptr<Story> Story::createWithDatabase(Database &database, bool /*justLooking*/)
{
    auto story = std::make_shared<Story>();
    story->setConnection(&database);
    story->m_fileIsReadOnly = database.isReadOnly();
    story->loadRow(mainRowCondition(), {});
    return story;
}

std::shared_ptr<Story> Story::createWithPrimaryKey(const QString &uuid, Story &mainStory)
{
    auto story = std::make_shared<Story>();
    story->setUUID(uuid);
    story->setConnection(mainStory.connection());
    story->m_fileIsReadOnly = mainStory.fileIsReadOnly();
    story->loadRow(QStringLiteral("StoryUUID = ? AND DeletedFlag = 0"), {uuid}, &mainStory);
    return story;
}

std::pair<std::shared_ptr<Story>, LoadResult> Story::loadForRetain(RecordOwner &project,
                                                                   const QString &uuid)
{
    auto *main = dynamic_cast<Story *>(&project);
    if (!main) {
        logLine("Error: %s", "member stories are held by the project object");
        return {nullptr, LoadResult::Failed};
    }
    std::shared_ptr<Story> story = createWithPrimaryKey(uuid, *main);
    const LoadResult result = story->m_loadResult;
    return {std::move(story), result};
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

QString Story::mainRowCondition()
{
    // SQLite reads a table in rowid order, so this is also the row a plain
    // "StoryGroupUUID = ''" query gives first.
    return QStringLiteral("rowid = (SELECT MIN(rowid) FROM tblStory WHERE StoryGroupUUID = '')");
}

// Read from the main story's own row, whatever other rows the table holds. A
// stored date that is no date reads as no date, as the loaded story reads it.
// A row that cannot be read counts as published, so that a change is never
// written without its change-log row: the log write then fails and the change
// with it.
bool Story::hasStoryBeenPubished() const
{
    if (!connection())
        return false;
    Statement statement(*connection(), QStringLiteral("SELECT PublishedUTCDateTime FROM tblStory "
                                                      "WHERE ")
                                           + mainRowCondition()
                                           + QStringLiteral(" AND DeletedFlag = 0"));
    QString published;
    if (statement.stepRow())
        published = DateText::heldFromStored(DataType::DateTime, statement.columnText(0))
                        .value_or(QString());
    if (!statement.isValid() || statement.stepFailed()) {
        logLine("Error: %s", qPrintable(statement.isValid() ? statement.errorMessage()
                                                            : statement.prepareError()));
        return true;
    }
    return !published.isEmpty();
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
    const DataChangeLog::LogResult result = DataChangeLog::logChange(
        *connection(), changeType, tableName, recordID, columnName, deleteGroupUUID);
    if (result == DataChangeLog::LogResult::Changed)
        queueChangeNotification(DataChangeLog::kLoggedNotification);
    return result != DataChangeLog::LogResult::Failed;
}
