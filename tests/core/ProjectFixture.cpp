/*
 * Builds a project database on disk for a test to work on. Tables are created before they are
 * updated, and any main story is inserted before `story` is loaded from the same database.
 */
#include "ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "core/StoryDatabaseTables.h"

#include <gtest/gtest.h>

ProjectFixture::ProjectFixture(bool withMainStory)
{
    EXPECT_TRUE(database.open(path()));
    EXPECT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
    EXPECT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
    if (!withMainStory) {
        story = Story::createWithDatabase(database);
        return;
    }
    Story main;
    main.setTitle(QStringLiteral("Test Story"));
    main.setDatabaseVersion(StoryDatabaseTables::kCurrentVersion);
    ChangeContext none;
    EXPECT_TRUE(main.insertIntoDatabase(database, true, none));
    story = Story::createWithDatabase(database);
}

void ProjectFixture::publish()
{
    story->setPublishedUTCDateTime(QStringLiteral("01/02/2026 10:00:00"));
    EXPECT_TRUE(story->quickSave());
    // Must follow the save: it empties the change log, so a test counts just the entries its own
    // changes add.
    database.exec(QStringLiteral("DELETE FROM tblDataChangeLog"));
}

int ProjectFixture::count(const QString &sql)
{
    return int(SqliteQueryFunctions::integerScalarFromQuery(sql, {}, database));
}
