#include "TabStripClicks.h"
#include "DocumentFixture.h"
#include "ViewSnapshots.h"

#include "document/Document.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SetupPayoffView.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};
constexpr int kBoardsTab = 2;

// On the new movie's board: the first scene card ('sceneA') linked to the
// set-up 'su', the second ('sceneB') to the pay-off 'po' and to another
// set-up; beside them a card of each set-up, of the pay-off and of a
// character, copied from the first scene's placement.
const char *kBoardCards = R"SQL(
INSERT INTO tblSetup (SetupUUID, StoryUUID, Title, SortOrder, DeletedFlag)
  SELECT 'su', StoryUUID, 'THE GUN', 1, 0 FROM tblStory LIMIT 1;
INSERT INTO tblSetup (SetupUUID, StoryUUID, Title, SortOrder, DeletedFlag)
  SELECT 'other', StoryUUID, 'THE LETTER', 2, 0 FROM tblStory LIMIT 1;
INSERT INTO tblPayoff (PayoffUUID, StoryUUID, Title, SortOrder, DeletedFlag)
  SELECT 'po', StoryUUID, 'THE SHOT', 1, 0 FROM tblStory LIMIT 1;
INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, SortOrder, DeletedFlag)
  SELECT 'ch', StoryUUID, 'ANN', 1, 0 FROM tblStory LIMIT 1;
CREATE TEMP TABLE scenes AS SELECT BoardEntityUUID FROM tblBoardEntity
  WHERE EntityType = 7 AND OnBoardFlag = 1 AND DeletedFlag = 0 ORDER BY rowid LIMIT 2;
UPDATE tblBoardEntity SET BoardEntityUUID = 'sceneA'
  WHERE BoardEntityUUID = (SELECT BoardEntityUUID FROM scenes LIMIT 1);
UPDATE tblBoardEntity SET BoardEntityUUID = 'sceneB'
  WHERE BoardEntityUUID = (SELECT BoardEntityUUID FROM scenes LIMIT 1 OFFSET 1);
INSERT INTO tblBoardEntitySetup (BoardEntitySetupUUID, BoardEntityUUID, SetupUUID, DeletedFlag)
  VALUES ('link-su', 'sceneA', 'su', 0), ('link-other', 'sceneB', 'other', 0);
INSERT INTO tblBoardEntityPayoff (BoardEntityPayoffUUID, BoardEntityUUID, PayoffUUID, DeletedFlag)
  VALUES ('link-po', 'sceneB', 'po', 0);
CREATE TEMP TABLE placed AS SELECT * FROM tblBoardEntity WHERE BoardEntityUUID = 'sceneA';
UPDATE placed SET BoardEntityUUID = 'card-su', EntityType = 5, EntityUUID = 'su';
INSERT INTO tblBoardEntity SELECT * FROM placed;
UPDATE placed SET BoardEntityUUID = 'card-other', EntityType = 5, EntityUUID = 'other';
INSERT INTO tblBoardEntity SELECT * FROM placed;
UPDATE placed SET BoardEntityUUID = 'card-po', EntityType = 6, EntityUUID = 'po';
INSERT INTO tblBoardEntity SELECT * FROM placed;
UPDATE placed SET BoardEntityUUID = 'card-ch', EntityType = 1, EntityUUID = 'ch';
INSERT INTO tblBoardEntity SELECT * FROM placed;
)SQL";

struct BoardCardsCase {
    const char *name;
    FullViewKind kind;
    const char *uuid;
    int displayType;
    QSet<QString> listed;           // the board objects the Boards tab lists
};

const BoardCardsCase kCases[] = {
    {"set-up", FullViewKind::Setup, "su", 33, {"card-su", "sceneA"}},
    {"pay-off", FullViewKind::Payoff, "po", 34, {"card-po", "sceneB"}},
};

} // namespace

// The Boards tab of a set-up's or pay-off's window, clicked as the window
// first shows, lists the first board's cards concerning the object: its
// own card and the scene cards linked to it, and no other card.
TEST(SetupPayoffBoardCards, TheBoardsTabListsTheOwnCardAndTheLinkedScenesOnly)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("BoardCards"));
    ASSERT_TRUE(executeOnFile(file, kBoardCards));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    for (const BoardCardsCase &c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(document->sections().fullViews->open(c.kind, QLatin1String(c.uuid)));
        FullViewWindow *window = document->sections().fullViews->window(c.kind);
        auto *view = dynamic_cast<SetupPayoffView *>(window->objectView()->pane());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(clickTab(view->tabStrip(), kBoardsTab));
        fixture.settle();
        CardListModel *list = view->tabList()->model();
        EXPECT_EQ(list->displayType(), c.displayType);
        QSet<QString> listed;
        for (int i = 0; i < list->rowCount(); ++i) {
            if (!list->row(i).isDivider())
                listed.insert(list->row(i).uuid);
        }
        EXPECT_EQ(listed, c.listed);
        ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, c.name);
    }
}
