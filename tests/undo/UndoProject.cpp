/*
 * Creates and opens a project file for the undo tests; the text saveRow collects can go to replay,
 * and storedValue then shows what the database holds.
 */
#include "UndoProject.h"

#include "core/SqliteQueryFunctions.h"
#include "projectfile/ProjectFileCreator.h"

#include <gtest/gtest.h>

UndoProject::UndoProject()
{
    ProjectFileCreator::Request request;
    request.path = master.folder.path(QStringLiteral("undo.qmkiv"));
    request.masterDataPath = master.path();
    const ProjectFileCreator::Result created = ProjectFileCreator::create(request);
    EXPECT_TRUE(created.ok) << created.message.toStdString();
    file = ProjectFile::open(request.path);
    // A failed EXPECT_TRUE lets the constructor run on, so a null file has to stop here, before
    // story() dereferences it below.
    if (!file)
        throw std::runtime_error("the project file could not be opened");
    undo = std::make_unique<ProjectUndoStack>(story(), story(), view);
}

QString UndoProject::replay(const QString &text, UndoReplay::Source source)
{
    UndoReplay replay(story(), story(), view);
    return replay.processDataChange(text, source);
}

QString saveRow(BaseDatabaseObject &row)
{
    QString text;
    ChangeContext context = ChangeContext::undoOnly(&text);
    EXPECT_TRUE(row.save(context));
    return text;
}

QString storedValue(Story &story, const QString &table, const QString &column, const QString &uuid)
{
    // SQL parameters can't stand for identifiers, so the column, table and key column go into the
    // text and only the uuid is bound.
    const TableInfo *info = StoryDatabaseTables::tableSet().tableForName(table);
    return SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, info->keyColumn()),
        {uuid}, *story.database());
}
