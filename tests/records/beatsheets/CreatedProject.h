#pragma once

#include "TestSupport.h"

#include "core/Story.h"
#include "master/MasterData.h"
#include "projectfile/ProjectFile.h"
#include "records/RecordQueries.h"

#include <memory>

class BeatSheetStyle;

// A project made by the project-creation code from a master data file with
// the default content (the four built-in styles, every starter-card group on),
// opened, with the master store kept open for the beat-sheet operations.
struct CreatedProject {
    TempFolder folder;
    std::unique_ptr<MasterData> master;
    std::unique_ptr<ProjectFile> file;

    explicit CreatedProject(qint64 projectType = 1);
    QString path() const { return file->path(); }
    Story &story() const { return file->story(); }
    // The project's copy of a master style.
    std::shared_ptr<BeatSheetStyle> style(const char *uuid) const;
    // Adds a beat sheet of the style to the main story; "" on failure.
    QString addBeatSheet(const char *styleUUID, ChangeContext &context) const;
    int count(const QString &sql) const;
};

// The live rows of T whose column holds value, to read at once: given back
// before this returns.
template <class T>
RecordList<T> liveRows(Story &story, const char *column, const QString &value)
{
    RecordList<T> rows;
    RecordQueries::retainWhere(story, rows, QString::fromLatin1(column), value);
    records<T>(story).release(rows, false);
    return rows;
}
