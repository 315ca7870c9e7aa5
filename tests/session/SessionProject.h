#pragma once

#include "BareWindow.h"
#include "SmallMasterFile.h"

#include "projectfile/ProjectFile.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"

#include <memory>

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
};
