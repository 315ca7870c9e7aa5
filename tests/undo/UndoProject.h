#pragma once

#include "RecordingViewEffects.h"
#include "SmallMasterFile.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "projectfile/ProjectFile.h"
#include "records/ColumnUpdate.h"
#include "undo/ProjectUndoStack.h"
#include "undo/UndoReplay.h"

#include <functional>
#include <memory>

// A project made by the creation code from a small master file, opened, with
// a recording window and the project's undo stack.
struct UndoProject {
    SmallMasterFile master;
    std::unique_ptr<ProjectFile> file;
    RecordingViewEffects view;
    std::unique_ptr<ProjectUndoStack> undo;

    UndoProject();
    Story &story() const { return file->story(); }
    QString path() const { return file->path(); }

    // Replays a change text as an undo and answers its inverse text.
    QString replay(const QString &text, UndoReplay::Source source = UndoReplay::Source::Undo);
};

// A row of the record base Base, loaded by key, to edit through its setters.
template <class Base>
std::unique_ptr<ColumnUpdatable<Base>> loadRow(Story &story, const QString &uuid)
{
    auto row = std::make_unique<ColumnUpdatable<Base>>();
    row->loadForUUID(story, uuid);
    return row;
}

// Inserts a new row of Base, filled by fill, appending its undo record to
// undoText when given; answers its key.
template <class Base>
QString insertRow(Story &story, const std::function<void(Base &)> &fill = {},
                  QString *undoText = nullptr)
{
    ColumnUpdatable<Base> row;
    if (fill)
        fill(row);
    ChangeContext context = undoText ? ChangeContext::undoOnly(undoText) : ChangeContext::none();
    return row.insertIntoDatabase(story, true, context) ? row.uuid() : QString();
}

// Saves the row's changes, appending its undo record to undoText.
QString saveRow(BaseDatabaseObject &row);

// One column of a stored row, as text.
QString storedValue(Story &story, const QString &table, const QString &column, const QString &uuid);
