/*
 * Builds a project on disk by opening a master data store, creating the project file from it and
 * opening the result, then serves the tests' lookups on that project. The helpers dereference
 * master and file without a check, so they rely on the constructor having succeeded.
 */
#include "CreatedProject.h"

#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "projectfile/ProjectFileCreator.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetStyle.h"

#include <gtest/gtest.h>

CreatedProject::CreatedProject(qint64 projectType)
{
    QString message;
    master = MasterData::open(folder.path(QStringLiteral("master.qmkma")), &message);
    // EXPECT is used because ASSERT contains a return statement with a value form that a
    // constructor does not allow.
    EXPECT_TRUE(master) << qPrintable(message);
    ProjectFileCreator::Request request;
    request.path = folder.path(QStringLiteral("project.qmkiv"));
    request.masterDataPath = master ? master->path() : QString();
    request.projectType = projectType;
    const ProjectFileCreator::Result created = ProjectFileCreator::create(request);
    EXPECT_TRUE(created.ok) << qPrintable(created.message);
    file = ProjectFile::open(request.path, &message);
    EXPECT_TRUE(file) << qPrintable(message);
}

std::shared_ptr<BeatSheetStyle> CreatedProject::style(const char *uuid) const
{
    const std::shared_ptr<BeatSheetStyle> found =
        records<BeatSheetStyle>(story()).getForUUID(QString::fromLatin1(uuid));
    // A record without a title counts as a missing style, and the uuid names it in the failure.
    EXPECT_FALSE(found->title().isEmpty()) << uuid;
    return found;
}

QString CreatedProject::addBeatSheet(const char *styleUUID, ChangeContext &context) const
{
    return BeatSheet::addBeatSheetToStory(story(), story(), *style(styleUUID), *master, context);
}

int CreatedProject::count(const QString &sql) const
{
    return int(SqliteQueryFunctions::integerScalarFromQuery(sql, {}, file->database()));
}
