/*
 * Creates a project file from the small master file, opens it and sets a session and a window over
 * it. Each layer uses the ones made before it, so setup order matters and teardown runs backwards.
 */
#include "SessionProject.h"

#include "core/Database.h"
#include "projectfile/ProjectFileCreator.h"
#include "undo/CachedRecords.h"

#include <gtest/gtest.h>

#include <stdexcept>

SessionProject::SessionProject()
{
    ProjectFileCreator::Request request;
    request.path = master.folder.path(QStringLiteral("session.qmkiv"));
    request.masterDataPath = master.path();
    const ProjectFileCreator::Result created = ProjectFileCreator::create(request);
    // ASSERT returns from its function and so cannot be used in a constructor; a failure is
    // recorded here and the throw below stops the test.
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
    // The window was built on the session, so it goes first.
    window.reset();
    session.reset();        // before the project object it observes
}

SessionProject::Afresh SessionProject::afresh() const
{
    Afresh opened;
    opened.file = ProjectFile::open(path());
    if (!opened.file)
        throw std::runtime_error("the project file could not be opened afresh");
    opened.session = std::make_unique<ProjectSession>(opened.story());
    return opened;
}

void SessionProject::partnersBatch(const QString &sql, int table, const QString &key,
                                   RecordChange change, std::vector<int> columns)
{
    ASSERT_TRUE(story().connection()->exec(sql)) << sql.toStdString();
    // Comes after the statement and before publishing, so that subscribers told of the row find
    // its new values in the cache.
    CachedRecords::reload(story(), table, key, change == RecordChange::Deleted);
    RecordChanges changes;
    changes.setSource(RecordChanges::Source::Sync);
    changes.add(table, key, change, std::move(columns));
    session->publishChanges(changes);
}
