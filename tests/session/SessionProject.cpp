#include "SessionProject.h"

#include "projectfile/ProjectFileCreator.h"

#include <gtest/gtest.h>

#include <stdexcept>

SessionProject::SessionProject()
{
    ProjectFileCreator::Request request;
    request.path = master.folder.path(QStringLiteral("session.qmkiv"));
    request.masterDataPath = master.path();
    const ProjectFileCreator::Result created = ProjectFileCreator::create(request);
    EXPECT_TRUE(created.ok) << created.message.toStdString();
    file = ProjectFile::open(request.path);
    if (!file)
        throw std::runtime_error("the project file could not be opened");
    session = std::make_unique<ProjectSession>(story());
    state = std::make_unique<BareWindow>(story());
    window = std::make_unique<WindowEffects>(*session, *state);
}

SessionProject::~SessionProject()
{
    window.reset();
    session.reset();        // before the project object it observes
}
