#include "TableDump.h"
#include "WorldRows.h"

#include "core/ProjectFixture.h"
#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

// A card shown on two boards, each of its board entities in a sequence, with
// a link of each kind: deleting it deletes all of them in its delete group and
// leaves another card's rows live; one undo gives the file back.
TEST(SceneCardDeletionLinks, EveryLinkAndEveryBoardPlaceGoesInTheOneGroup)
{
    ProjectFixture project;
    Story &story = *project.story;
    const auto linksOf = [&](const QString &card) {
        addRow<SceneCardCharacter>(story, [&](SceneCardCharacter &l) { l.setSceneCardUUID(card); });
        addRow<SceneCardThing>(story, [&](SceneCardThing &l) { l.setSceneCardUUID(card); });
        addRow<SceneCardRelationship>(story,
                                      [&](SceneCardRelationship &l) { l.setSceneCardUUID(card); });
        for (const char *board : {"board one", "board two"}) {
            const QString entity = addRow<BoardEntity>(story, [&](BoardEntity &e) {
                e.setBoardUUID(QString::fromLatin1(board));
                e.setEntityType(7);
                e.setEntityUUID(card);
            });
            addRow<BoardSequenceBoardSceneCard>(story, [&](BoardSequenceBoardSceneCard &l) {
                l.setBoardSequenceUUID(QStringLiteral("sequence"));
                l.setSceneCardBoardEntityUUID(entity);
            });
        }
    };
    const QString card = addRow<SceneCard>(story, [](SceneCard &) {});
    const QString other = addRow<SceneCard>(story, [](SceneCard &) {});
    linksOf(card);
    linksOf(other);
    const QString before = tableDump(project.path());

    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(SceneCard::deleteSceneCard(story, card, QStringLiteral("group"), context));
    const char *const tables[] = {"tblSceneCard", "tblSceneCardCharacter", "tblSceneCardThing",
                                  "tblSceneCardRelationship", "tblBoardEntity",
                                  "tblBoardSequenceBoardSceneCard"};
    for (const char *table : tables) {
        SCOPED_TRACE(table);
        // Each table held the same rows for both cards: half are deleted now.
        EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 1")
                                    .arg(QLatin1String(table))),
                  project.count(QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 0")
                                    .arg(QLatin1String(table))));
    }
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblSceneCard WHERE DeletedFlag = 0 "
                                           "AND SceneCardUUID = '%1'").arg(other)),
              1);
    ASSERT_GT(applyUndoText(story, undo), 0);
    const QString after = tableDump(project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
}
