#pragma once

#include "TestSupport.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "master/MasterData.h"
#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// The live rows of T whose column holds value, to read at once: the counts
// are given back before this returns.
template <class T>
std::vector<std::shared_ptr<T>> liveRows(Story &story, ColumnOf<T> column, const QString &value)
{
    RecordList<T> rows;
    EXPECT_TRUE(RecordQueries::retainWhere(story, rows, column, value));
    return rows.records();
}
