/*
 * Turns records into text lines that can be compared between sessions, and finds the story a
 * follower built on another session reads from. A table number picks its record class through
 * tables.def; that table's rows are then read from the project, written as lines and sorted.
 */
#include "ComparableFollower.h"

#include "core/BaseDatabaseObject.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/ProjectRecords.h"
#include "session/ProjectSession.h"

namespace {

template <class Record>
QStringList rowLines(Story &project)
{
    RecordList<Record> rows;
    records<Record>(project).retainAll(rows);
    QStringList lines;
    for (const auto &row : rows)
        lines << ComparableFollower::recordLine(*row);
    rows.release();
    // The order in which the rows were read must not count as a difference, so the lines are
    // sorted.
    lines.sort();
    return lines;
}

} // namespace

QStringList ComparableFollower::tableLines(Story &project, int table)
{
    switch (table) {
#define QM_TABLE(number, table, recordClass, keyColumn)                                            \
    case number:                                                                                   \
        return rowLines<recordClass>(project);
#include "core/tables.def"
    default:
        return {};
    }
}

std::shared_ptr<Story> ComparableFollower::storyOn(ProjectSession &session, const QString &uuid)
{
    Story &project = session.project();
    if (uuid.isEmpty())
        return nullptr;
    // An empty owner with the project's address: the last copy to go deletes nothing.
    if (project.uuid() == uuid)
        return std::shared_ptr<Story>(std::shared_ptr<Story>(), &project);   // the session owns it
    if (std::shared_ptr<Story> cached = records<Story>(project).forUUID(uuid))
        return cached;
    std::shared_ptr<Story> member = Story::createWithPrimaryKey(uuid, project);
    // A story that did not load counts as none.
    return member && member->loaded() ? member : nullptr;
}

QString ComparableFollower::recordLine(const BaseDatabaseObject &record)
{
    QStringList values;
    for (int column = 0; column < record.tableInfo().columnCount(); ++column)
        values << record.valueText(column);
    return record.tableInfo().name() + u' ' + values.join(u'|');
}
