#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

class MasterGenre;

// A row of tblGenre: one genre of the project's list, offered to every story of
// the file. A story names its genre by GenreUUID, which for a copied genre is
// also the key of its master genre.
class Genre final : public CopyableRecord<GenreRecord>
{
public:
    // Takes the master genre's key, Title and UserDescription; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterGenre(const MasterGenre &master);
    // -1, 0 or 1 as this title sorts before, with or after the other's, without
    // regard to case; lists are sorted with MasterOrdering::sortByTitle.
    int sortGenresByTitle(const Genre &other) const;
};
