#include "FullViewProject.h"

#include "core/SqliteQueryFunctions.h"
#include "platform/StringTable.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardThing.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/AddBarChoices.h"

#include <gtest/gtest.h>

namespace {

struct AddBarProject : FullViewProject {
    template <class T>
    QString type(int entityType, const QString &title, qint64 sortOrder)
    {
        T made;
        made.setEntityType(entityType);
        made.setTitle(title);
        made.setSortOrder(sortOrder);
        ChangeContext none;
        return made.insertIntoDatabase(story(), true, none) ? made.uuid() : QString();
    }
    QString value(const QString &sql) const
    {
        return SqliteQueryFunctions::stringScalarFromQuery(sql, {}, *story().database());
    }
};

} // namespace

// A board's row names its beat sheet in a single story, and the board after
// a slash unless both have the same title (letter case counts); elsewhere
// the board alone.
TEST(AddBarChoices, BoardRowTexts)
{
    struct Case {
        bool single;
        const char *sheet;
        const char *board;
        const char *row;
    };
    for (const Case &c : {Case{true, "Save the Cat", "Save the Cat", "Save the Cat"},
                          Case{true, "A", "B", "A/B"},
                          Case{true, "Hero", "hero", "Hero/hero"},
                          Case{false, "A", "B", "B"}}) {
        EXPECT_EQ(AddBarChoices::boardRowText(c.single, QLatin1String(c.sheet),
                                              QLatin1String(c.board)),
                  QLatin1String(c.row))
            << c.sheet << " " << c.board;
    }
}

// The note types of the owner's entity type only, in sort order; a title of
// another case names an existing type; a new one goes after every type of
// any entity type, of the bar's entity type, as one undo step that Undo
// takes back.
TEST(AddBarChoices, TypesOfTheEntityTypeAndANewOneLast)
{
    AddBarProject project;
    Story &story = project.story();
    story.database()->exec(QStringLiteral("UPDATE tblEntityNoteType SET DeletedFlag = 1"));
    const QString second = project.type<EntityNoteType>(3, "Second", 5);
    const QString first = project.type<EntityNoteType>(3, "First", 2);
    project.type<EntityNoteType>(1, "Of characters", 40);

    AddBarChoices choices(*project.session, story);
    ASSERT_TRUE(choices.setMode(9, 3, {}));
    EXPECT_EQ(choices.titles(), (QStringList{"First", "Second"}));
    EXPECT_EQ(choices.uuidAt(1), second);
    EXPECT_EQ(choices.indexOf(first), 0);
    EXPECT_TRUE(choices.typeExists(QStringLiteral("fIRST")));
    EXPECT_TRUE(choices.addType(QStringLiteral("first")).isEmpty());

    const QString added = choices.addType(QStringLiteral("Rumours"));
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(choices.titles(), (QStringList{"First", "Second", "Rumours"}));
    EXPECT_EQ(project.value("SELECT EntityType || '/' || SortOrder FROM tblEntityNoteType "
                            "WHERE EntityNoteTypeUUID = '" + added + "'"),
              QStringLiteral("3/41"));
    EXPECT_EQ(project.session->undoMenuTitle(), "Undo " + localizedString("ADDEDENTITYNOTETYPE"));
    project.undo();
    ASSERT_TRUE(choices.reload());
    EXPECT_EQ(choices.titles(), (QStringList{"First", "Second"}));

    // Fact topics take the white card and black text of their kind.
    ASSERT_TRUE(choices.setMode(19, 3, {}));
    const QString topic = choices.addType(QStringLiteral("Weight"));
    ASSERT_FALSE(topic.isEmpty());
    EXPECT_EQ(project.value("SELECT FillColor || ' ' || TextColor || ' ' || EntityType FROM "
                            "tblEntityFactTopic WHERE EntityFactTopicUUID = '" + topic + "'"),
              QStringLiteral("255|255|255|255 0|0|0|255 3"));
    EXPECT_EQ(project.session->undoMenuTitle(),
              "Undo " + localizedString("ADDEDENTITYFACTTOPIC"));
}

// The scene modes offer what is not linked to the scene yet, and take no
// typed titles.
TEST(AddBarChoices, TheThingsNotInTheScene)
{
    AddBarProject project;
    Story &story = project.story();
    const QString lamp = project.thing("LAMP", 1);
    project.thing("KEY", 2);
    SceneCard scene;
    ChangeContext none;
    ASSERT_TRUE(scene.insertIntoDatabase(story, true, none));
    SceneCardThing link;
    link.setSceneCardUUID(scene.uuid());
    link.setThingUUID(lamp);
    ASSERT_TRUE(link.insertIntoDatabase(story, true, none));

    AddBarChoices choices(*project.session, story);
    ASSERT_TRUE(choices.setMode(22, 7, scene.uuid()));
    EXPECT_EQ(choices.titles(), (QStringList{"KEY"}));
    EXPECT_TRUE(choices.addType(QStringLiteral("SPOON")).isEmpty());
    EXPECT_EQ(AddBarChoices::captionKey(22), QStringLiteral("THINGS"));
    EXPECT_EQ(AddBarChoices::captionKey(31), QStringLiteral("BOARDS"));
}
