#include "UndoProject.h"

#include "core/SqliteQueryFunctions.h"
#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

// Undoing a step that added two objects deletes both as one delete group: in a
// published project the partners get both deletions under the same non-empty
// group, so that restoring one restores the other.
TEST(UndoDeletes, TheDeletionsOfOneStepShareOneGroup)
{
    UndoProject project;
    Story &story = project.story();
    story.setPublishedUTCDateTime(QStringLiteral("01/02/2026 10:00:00"));
    ASSERT_TRUE(story.quickSave());
    Database &database = *story.database();

    QString step;
    const QString first = insertRow<CharacterRecord>(
        story, [](CharacterRecord &c) { c.setCharacterName(QStringLiteral("One")); }, &step);
    const QString second = insertRow<CharacterRecord>(
        story, [](CharacterRecord &c) { c.setCharacterName(QStringLiteral("Two")); }, &step);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    // The additions have gone to the partners.
    ASSERT_TRUE(database.exec(QStringLiteral("DELETE FROM tblDataChangeLog")));
    const QString redo = project.replay(step);
    ASSERT_FALSE(redo.isEmpty());

    const auto groupOf = [&database](const QString &uuid) {
        return SqliteQueryFunctions::stringScalarFromQuery(
            QStringLiteral("SELECT DeleteGroupUUID FROM tblDataChangeLog WHERE RecordUUID = ? "
                           "AND ChangeType = 'D'"),
            {uuid}, database);
    };
    EXPECT_EQ(SqliteQueryFunctions::integerScalarFromQuery(
                  QStringLiteral("SELECT count(*) FROM tblCharacter WHERE DeletedFlag = 1"), {},
                  database),
              2);
    EXPECT_EQ(groupOf(first).size(), 36);
    EXPECT_EQ(groupOf(first), groupOf(second));
}
