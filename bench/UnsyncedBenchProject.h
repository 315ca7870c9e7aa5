#pragma once

#include "master/MasterData.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileCreator.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A new project made by the creation code in folder, from a master file of its
// own, opened without the disk's syncs: both sides of a benchmark pair write
// the same rows, and without the syncs, which dwarf and blur them, the
// figures are the work of ours.
inline std::unique_ptr<ProjectFile> openUnsyncedBenchProject(const QTemporaryDir &folder)
{
    const QString master = folder.filePath(QStringLiteral("master.qmkma"));
    MasterData::open(master);
    ProjectFileCreator::Request request;
    request.path = folder.filePath(QStringLiteral("bench.qmkiv"));
    request.masterDataPath = master;
    ProjectFileCreator::create(request);
    std::unique_ptr<ProjectFile> file = ProjectFile::open(request.path);
    if (file)
        file->database().exec(QStringLiteral("PRAGMA synchronous = OFF"));
    return file;
}
