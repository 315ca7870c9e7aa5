#include "WorldRows.h"

#include "core/ProjectFixture.h"
#include "records/world/Character.h"

#include <gtest/gtest.h>

// An imported character goes after the live characters of its type: deleted
// ones and those of other types do not count.
TEST(CharacterSortOrder, HighestOfTheLiveCharactersOfTheType)
{
    ProjectFixture project;
    Story &story = *project.story;
    const auto add = [&](const char *type, qint64 sortOrder, qint64 deleted) {
        addRow<Character>(story, [&](Character &c) {
            c.setCharacterTypeUUID(QString::fromLatin1(type));
            c.setSortOrder(sortOrder);
            c.setDeletedFlag(deleted);
        });
    };
    EXPECT_EQ(Character::maxSortOrderForCharacterOfCharacterTypeUUID(story, "hero"), 0);
    add("hero", 3, 0);
    add("hero", 9, 1);
    add("villain", 7, 0);
    EXPECT_EQ(Character::maxSortOrderForCharacterOfCharacterTypeUUID(story, "hero"), 3);
}
