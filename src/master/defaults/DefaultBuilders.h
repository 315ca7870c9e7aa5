#pragma once

class MasterData;

namespace master_defaults {

// Adds what a master file of table version 2 to 6 lacks: the acts COLDOPENING
// and TAG, and the sitcom beat-sheet style with its sections and board sections,
// with the values a new file gets. A row whose UUID is already in its table is
// kept as it is, so that a file left between two versions comes out complete.
//
// Returns false when an insert fails (logged); the caller's savepoint then
// takes back the rows written before it.
bool addMasterSitcomActsAndStyle(MasterData &masterData);

} // namespace master_defaults
