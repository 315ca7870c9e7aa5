#pragma once

#include "BareWindow.h"
#include "SmallMasterFile.h"

#include "projectfile/ProjectFile.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"

#include <memory>
#include <vector>

// A project made by the creation code from a small master file, opened, with
// its session and one bare window.
struct SessionProject {
    SmallMasterFile master;
    std::unique_ptr<ProjectFile> file;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<BareWindow> state;
    std::unique_ptr<WindowEffects> window;

    SessionProject();
    ~SessionProject();
    Story &story() const { return file->story(); }
    QString path() const { return file->path(); }

    // The file opened afresh in a new project object with a session of its
    // own: what a window opened now would read.
    struct Afresh {
        std::unique_ptr<ProjectFile> file;
        std::unique_ptr<ProjectSession> session;   // goes first: it observes the project
        Story &story() const { return file->story(); }
    };
    Afresh afresh() const;
    // A partner's batch as a sync run applies it: the statement runs on the
    // file, the row is read into the cache and the session tells the row.
    void partnersBatch(const QString &sql, int table, const QString &key, RecordChange change,
                       std::vector<int> columns = {});
};
