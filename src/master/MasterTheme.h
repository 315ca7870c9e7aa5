#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

#include <QByteArray>

#include <optional>

// A row of tblMasterTheme: a named colour theme. Its colours are rows of
// tblMasterThemeSetting; its two background pictures are blob columns that the
// record never holds: the record base's blob accessors read and write them
// straight from and to the file.
class MasterTheme final : public MasterThemeRecord
{
public:
    // -1, 0 or +1 by title ignoring letter case. Sort lists with
    // MasterOrdering::sortByTitle().
    int sortMasterThemes(const MasterTheme &other) const
    {
        return MasterOrdering::compareTitles(title(), other.title());
    }

    // The bytes of a background picture: empty when the column is NULL, no
    // value when the theme has no row or the file cannot be read (logged).
    // Assumes the record was loaded from, or inserted into, its store.
    std::optional<QByteArray> getBoardBackgroundImage() const { return readBoardBackgroundImage(); }
    std::optional<QByteArray> getNotesBackgroundImage() const { return readNotesBackgroundImage(); }

    // Writes a background picture; a null array stores NULL. Touches neither the
    // record's values nor its dirty flags, and master changes are never logged.
    // False (logged) when the row was not written: a failed statement, a
    // read-only file or a theme with no row.
    bool saveBoardBackgroundImage(const QByteArray &image)
    {
        ChangeContext none;
        return writeBoardBackgroundImage(image, none);
    }
    bool saveNotesBackgroundImage(const QByteArray &image)
    {
        ChangeContext none;
        return writeNotesBackgroundImage(image, none);
    }
};
