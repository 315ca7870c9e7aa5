#include "StoryWorldFixture.h"
#include "TableDump.h"
#include "WorldRows.h"

#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

// What the card deletion leaves: a card attached to one of its board entities
// is detached (an update in the same undo text) and stays live; the set-up
// links of its board entities, its facts, tracking entries and script stay.
TEST(SceneCardDeletion, DetachesAttachedCardsAndLeavesScriptsAndBoardEntityLinks)
{
    StoryWorldFixture project;
    Story &story = *project.story;
    Retained<BoardEntity> attached =
        records<BoardEntity>(story).retainForUUID(project.attachedBoardEntity);
    ASSERT_TRUE(attached);
    ASSERT_FALSE(attached->sceneCardBoardEntityUUID().isEmpty());
    const QString before = tableDump(project.path());

    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(SceneCard::deleteSceneCard(story, project.sceneCard, "group", context));
    EXPECT_EQ(attached->sceneCardBoardEntityUUID(), "");
    EXPECT_EQ(project.count(
                  "SELECT COUNT(*) FROM tblBoardEntity WHERE SceneCardBoardEntityUUID = '' "
                  "AND DeletedFlag = 0 AND BoardEntityUUID = '"
                  + project.attachedBoardEntity + "'"),
              1);
    EXPECT_EQ(undo.count("U<e|>24<e|>" + project.attachedBoardEntity), 1);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblBoardEntitySetup WHERE DeletedFlag = 0"), 2);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblScriptVersion WHERE DeletedFlag = 0"), 1);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblEntityFact WHERE DeletedFlag = 0 "
                            "AND EntityType = 7"),
              1);
    EXPECT_TRUE(story.cache(BoardEntity::staticTableInfo()).find(project.attachedBoardEntity));

    ASSERT_GT(applyUndoText(story, undo), 0);
    const QString after = tableDump(project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
    records<BoardEntity>(story).release(attached, false);
}

TEST(SceneCardDeletion, ACardWithoutBoardEntitiesTakesItsLinksAndAnnotations)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString card = addRow<SceneCard>(story, [](SceneCard &) {});
    addRow<SceneCardThing>(story, [&](SceneCardThing &l) { l.setSceneCardUUID(card); });
    addRow<EntityNote>(story, [&](EntityNote &n) { n.setEntityUUID(card); });
    addRow<EntityAttachment>(story, [&](EntityAttachment &a) { a.setEntityUUID(card); });
    // Held by other lists while it is deleted.
    Retained<SceneCard> held = records<SceneCard>(story).retainForUUID(card);
    Retained<SceneCard> alsoHeld = records<SceneCard>(story).retainForUUID(card);

    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(SceneCard::deleteSceneCard(story, card, "group", context));
    EXPECT_EQ(undo.count("R<e|>"), 4);
    // Not handed out again, and gone from the cache once its holders let go.
    EXPECT_FALSE(records<SceneCard>(story).retainForUUID(card));
    held.release();
    alsoHeld.release();
    EXPECT_FALSE(story.cache(SceneCard::staticTableInfo()).find(card));
}
