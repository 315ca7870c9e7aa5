#include "DocumentFixture.h"
#include "ViewSnapshots.h"

#include "document/Document.h"
#include "records/board/BoardSequence.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/CardViewController.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/SequenceCardViewController.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A second story group whose one member story sorts first among the stories
// while its group sorts last: the first group ('first', sort order 1) holds
// the project's first member story, given sort order 2; the new group
// ('second', sort order 2) holds 'late', of sort order 1.
const char *kSecondGroup = R"SQL(
CREATE TEMP TABLE firstStory AS SELECT StoryUUID AS uuid, StoryGroupUUID AS grp FROM tblStory
  WHERE StoryGroupUUID <> '' AND DeletedFlag = 0 ORDER BY SortOrder, rowid LIMIT 1;
UPDATE tblStoryGroup SET SortOrder = 1 WHERE StoryGroupUUID = (SELECT grp FROM firstStory);
UPDATE tblStory SET SortOrder = 2 WHERE StoryUUID = (SELECT uuid FROM firstStory);
CREATE TEMP TABLE grp AS SELECT * FROM tblStoryGroup
  WHERE StoryGroupUUID = (SELECT grp FROM firstStory);
UPDATE grp SET StoryGroupUUID = 'second', SortOrder = 2;
INSERT INTO tblStoryGroup SELECT * FROM grp;
CREATE TEMP TABLE member AS SELECT * FROM tblStory WHERE StoryUUID = (SELECT uuid FROM firstStory);
UPDATE member SET StoryUUID = 'late', StoryGroupUUID = 'second', SortOrder = 1;
INSERT INTO tblStory SELECT * FROM member;
CREATE TEMP TABLE storyBoard AS SELECT BoardUUID FROM tblBoard WHERE DeletedFlag = 0 AND
  EntityUUID = (SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1);
)SQL";

// Two objects of a kind on the story's own board, at the top left of each
// member story's cell: the one in the first group tall enough to reach
// past the other, whose texts it leaves whole.
const char *kTwoLabels = R"SQL(
INSERT INTO tblBoardLabel (BoardLabelUUID, BoardUUID, BoardLabelTypeUUID, Description,
  PercentageLeft, PercentageTop, Width, Height, BeatBoardSectionUUID, DeletedFlag)
  SELECT 'over', BoardUUID, '', 'FIRST GROUP', 0.0, 0.0, 600, 700,
    (SELECT uuid FROM firstStory), 0 FROM storyBoard;
INSERT INTO tblBoardLabel (BoardLabelUUID, BoardUUID, BoardLabelTypeUUID, Description,
  PercentageLeft, PercentageTop, Width, Height, BeatBoardSectionUUID, DeletedFlag)
  SELECT 'under', BoardUUID, '', 'SECOND GROUP', 0.0, 0.0, 250, 100, 'late', 0
    FROM storyBoard;
)SQL";

const char *kTwoSequences = R"SQL(
INSERT INTO tblBoardSequence (BoardSequenceUUID, BoardUUID, OnBoardFlag, Title, SequenceTypeUUID,
  PercentageLeft, PercentageTop, Width, Height, BeatBoardSectionUUID, DeletedFlag)
  SELECT 'over', BoardUUID, 1, 'FIRST GROUP', '', 0.0, 0.0, 600, 700,
    (SELECT uuid FROM firstStory), 0 FROM storyBoard;
INSERT INTO tblBoardSequence (BoardSequenceUUID, BoardUUID, OnBoardFlag, Title, SequenceTypeUUID,
  PercentageLeft, PercentageTop, Width, Height, BeatBoardSectionUUID, DeletedFlag)
  SELECT 'under', BoardUUID, 1, 'SECOND GROUP', '', 0.0, 0.0, 250, 175, 'late', 0
    FROM storyBoard;
)SQL";

struct OrderCase {
    const char *name;
    ProjectKind kind;
    const char *objects;
};

const OrderCase kCases[] = {
    {"series labels", {2, 2}, kTwoLabels},
    {"novel by chapter labels", {4, 3}, kTwoLabels},
    {"novel by chapter sequences", {4, 3}, kTwoSequences},
};

// The key of the label or sequence a card of the canvas shows.
QString keyOf(CardViewController *card)
{
    if (auto *label = qobject_cast<EntityNoteViewController *>(card))
        return label->boardLabel() ? label->boardLabel()->uuid() : QString();
    if (auto *sequence = qobject_cast<SequenceCardViewController *>(card))
        return sequence->boardSequence() ? sequence->boardSequence()->uuid() : QString();
    return QString();
}

} // namespace

// On a story-group board the canvas lays labels and sequences out by their
// story group's sort order before their member story's: the card of the
// later group lies over the card of the earlier one where they cross, even
// when its member story sorts first.
TEST(StoryGroupBoardOrder, ACardOfALaterGroupLiesOverOneOfAnEarlierGroup)
{
    for (const OrderCase &c : kCases) {
        SCOPED_TRACE(c.name);
        DocumentFixture fixture;
        const QString file = fixture.completedProjectFile(c.kind, QStringLiteral("Groups"));
        ASSERT_TRUE(executeOnFile(file, (QByteArray(kSecondGroup) + c.objects).constData()));
        Document *document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        fixture.settle();
        BoardViewController *canvas = document->sections().boardsSection->canvas();
        ASSERT_NE(canvas, nullptr);
        CardViewController *over = nullptr;
        CardViewController *under = nullptr;
        for (CardViewController *card : canvas->controls()) {
            const QString key = keyOf(card);
            if (key == QLatin1String("over"))
                over = card;
            else if (key == QLatin1String("under"))
                under = card;
        }
        ASSERT_NE(over, nullptr);
        ASSERT_NE(under, nullptr);
        QWidget *board = canvas->view();
        const QRect overFrame(over->view()->mapTo(board, QPoint()), over->view()->size());
        const QRect underFrame(under->view()->mapTo(board, QPoint()), under->view()->size());
        // Inside the crossing's edges, where a rounded corner of one card
        // shows the other's border.
        const QRect crossing = overFrame.intersected(underFrame).adjusted(4, 4, -4, -4);
        ASSERT_FALSE(crossing.isEmpty()) << "the two cards do not cross";

        const QImage shown = board->grab(crossing).toImage().convertToFormat(QImage::Format_RGB32);
        const auto own = [&crossing, board](CardViewController *card) {
            const QRect inCard(card->view()->mapFrom(board, crossing.topLeft()), crossing.size());
            return card->view()->grab(inCard).toImage().convertToFormat(QImage::Format_RGB32);
        };
        ASSERT_NE(own(over), own(under)) << "the crossing tells the cards apart";
        EXPECT_EQ(shown, own(under)) << "the second group's card is drawn on top";
        ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, c.name);
    }
}
