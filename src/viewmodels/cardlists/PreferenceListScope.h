#pragma once

class MasterData;
class ProjectSession;

// Where a list of the preference, style and theme windows keeps its records:
// the master file alone (the global windows), or a project, whose edits are
// undoable steps of its session, with the master file beside it for the
// master copies of its items.
struct PreferenceListScope {
    MasterData *master = nullptr;
    ProjectSession *session = nullptr;     // none: the master file's own list

    static PreferenceListScope ofMaster(MasterData &master) { return {&master, nullptr}; }
    static PreferenceListScope ofProject(ProjectSession &session, MasterData &master)
    {
        return {&master, &session};
    }
    bool isMaster() const { return session == nullptr; }
};
