/*
 * Copies a master genre into a project row and compares genres by title.
 */
#include "Genre.h"

#include "master/MasterGenre.h"
#include "master/MasterOrdering.h"

void Genre::copyFromMasterGenre(const MasterGenre &master)
{
    copySameNamedColumns(master);
}

int Genre::sortGenresByTitle(const Genre &other) const
{
    return MasterOrdering::compareTitles(title(), other.title());
}
