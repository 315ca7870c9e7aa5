#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSavedSearch, with the typed properties of its columns.
class SavedSearch final : public SavedSearchRecord
{
};
