#include "DocumentFixture.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "controls/AlertViewController.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "session/ProjectSession.h"
#include "undo/ProjectUndoStack.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/CardViewController.h"
#include "views/fullviews/FullViewSliderItem.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/fullviews/CharacterFullView.h"
#include "views/fullviews/CharacterTypeComboBox.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/RelationshipFullView.h"
#include "views/fullviews/RelationshipTypeComboBox.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr ProjectKind kMovie{1, 1};

// A character and a relationship whose types were deleted, beside live types
// of both kinds ("hero" first by sort order).
const char *kOrphans =
    "DELETE FROM tblCharacterType; DELETE FROM tblRelationshipType;"
    "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('mentor', 'Mentor', 2, 0), ('hero', 'Hero', 1, 0), ('gone', 'Gone', 0, 1);"
    "INSERT INTO tblRelationshipType (RelationshipTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('rivals', 'Rivals', 3, 0), ('family', 'Family', 2, 0), ('lost', 'Lost', 1, 1);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterNumber, "
    "CharacterTypeUUID, SortOrder, DeletedFlag) VALUES "
    "('ann', (SELECT StoryUUID FROM tblStory LIMIT 1), 'ANN', 'A1', 'gone', 1, 0);"
    "INSERT INTO tblRelationship (RelationshipUUID, StoryUUID, RelationshipTypeUUID, Title, "
    "SortOrder, DeletedFlag) VALUES ('pair', (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "'lost', 'PAIR', 1, 0);";

class AddCommandsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.projectFile(kMovie, u"Adds"_s, QString::fromLatin1(kOrphans));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    }

    FullViewWindow *open(FullViewKind kind, const QString &uuid)
    {
        if (!document->sections().fullViews->open(kind, uuid))
            return nullptr;
        FullViewWindow *window = document->sections().fullViews->window(kind);
        if (window)
            window->resize(1100, 760);
        return window;
    }
    QString value(const QString &sql) const { return fileValue(file, sql); }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
};

} // namespace

// The + of a detail window showing a character or a relationship whose type
// was deleted adds one of the first live type, shows it with that type, and
// is one step that Undo takes back, the window showing the first object again.
TEST_F(AddCommandsWindow, PlusOnAnObjectOfADeletedTypeAddsOneOfTheFirstType)
{
    const struct {
        FullViewKind kind;
        const char *shown;
        const char *undoKey;
        const char *table;
        const char *typeColumn;
        const char *firstType;
        QString firstTitle;
    } kCases[] = {
        {FullViewKind::Character, "ann", "ADDCHARACTER", "Character", "CharacterTypeUUID", "hero",
         u"Hero"_s},
        {FullViewKind::Relationship, "pair", "ADDEDRELATIONSHIP", "Relationship",
         "RelationshipTypeUUID", "family", u"Family"_s},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.table);
        FullViewWindow *window = open(c.kind, QString::fromLatin1(c.shown));
        ASSERT_NE(window, nullptr);
        FullObjectViewController *objects = window->objectView();
        ASSERT_EQ(objects->shownUUID(), QString::fromLatin1(c.shown));
        const QString live = u"SELECT COUNT(*) FROM tbl%1 WHERE DeletedFlag = 0"_s.arg(
            QLatin1String(c.table));
        const QString before = value(live);

        QTest::mouseClick(objects->addButton(), Qt::LeftButton);
        EXPECT_EQ(undo->text().mid(5), localizedString(QLatin1String(c.undoKey)));
        EXPECT_EQ(value(live).toInt(), before.toInt() + 1);
        const QString added = objects->shownUUID();
        ASSERT_NE(added, QString::fromLatin1(c.shown));
        EXPECT_EQ(value(u"SELECT %1 FROM tbl%2 WHERE %2UUID = '%3'"_s.arg(
                      QLatin1String(c.typeColumn), QLatin1String(c.table), added)),
                  QString::fromLatin1(c.firstType));
        // The window shows the new object under its type.
        if (auto *character = dynamic_cast<CharacterFullView *>(objects->fullView())) {
            EXPECT_EQ(character->typeBox()->textField()->text(), c.firstTitle);
        }
        if (auto *relationship = dynamic_cast<RelationshipFullView *>(objects->fullView())) {
            EXPECT_EQ(relationship->typeBox()->textField()->text(), c.firstTitle);
        }

        undo->trigger();
        fixture.settle();
        EXPECT_EQ(value(live), before);
        EXPECT_EQ(objects->shownUUID(), QString::fromLatin1(c.shown));
        window->closeWhenAllowed();
        fixture.settle();
    }
}

namespace {

// A movie as a new window makes it, its board shown on the canvas.
class AddSceneWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, u"Scenes"_s);
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        Board *board = document->boards()->currentBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->boardEntities.empty());
        shown = board->boardEntities[0]->uuid();
    }

    QString entityValue(const QString &uuid, const char *column) const
    {
        return fileValue(file, u"SELECT %1 FROM tblBoardEntity WHERE BoardEntityUUID = '%2'"_s.arg(
                                   QLatin1String(column), uuid));
    }
    // The card's place on the canvas, or a null point when it shows none.
    QPoint cardPlace(const QString &uuid) const
    {
        for (CardViewController *card : document->sections().boardsSection->canvas()->controls()) {
            if (card->boardEntity() && card->boardEntity()->uuid() == uuid)
                return card->view()->pos();
        }
        return {};
    }
    QStringList slider(SceneFullViewWindow *window) const
    {
        QStringList uuids;
        for (const FullViewSliderItem *item : window->sliderItems())
            uuids << item->uuid();
        return uuids;
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QString shown;
};

} // namespace

// The scene window's + with Before puts the new card where the shown card
// was and moves the shown card 0.005 right and down, so the new scene reads
// first; with After the new card lies 0.005 right and down of the shown one,
// which stays. Each is one step: one Undo takes the card away and puts the
// shown card back, on the canvas and in the window's slider too.
TEST_F(AddSceneWindow, BeforeAndAfterTheShownCard)
{
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneCard, shown));
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    ASSERT_NE(window, nullptr);
    window->resize(1200, 800);
    const float left = entityValue(shown, "PercentageLeft").toFloat();
    const float top = entityValue(shown, "PercentageTop").toFloat();
    const QPoint shownPlace = cardPlace(shown);
    const QStringList sliderBefore = slider(window);
    const struct {
        const char *caption;
        float newLeft, newTop, shownLeft, shownTop;
        bool readsBefore;
    } kCases[] = {
        {"BEFORE", left, top, left + 0.005f, top + 0.005f, true},
        {"AFTER", left + 0.005f, top + 0.005f, left, top, false},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.caption);
        window->showEntity(shown);
        const int steps = document->session()->undoStack().stack().index();
        QTest::mouseClick(window->addButton(), Qt::LeftButton);
        ASSERT_NE(window->alert(), nullptr);
        ASSERT_TRUE(clickAlertButton(window->alert(), localizedString(QLatin1String(c.caption))));
        fixture.settle();
        EXPECT_EQ(document->session()->undoStack().stack().index(), steps + 1);
        const QString added = window->sceneView()->boundUUID();
        ASSERT_NE(added, shown);
        EXPECT_NEAR(entityValue(added, "PercentageLeft").toFloat(), c.newLeft, 1e-5);
        EXPECT_NEAR(entityValue(added, "PercentageTop").toFloat(), c.newTop, 1e-5);
        EXPECT_NEAR(entityValue(shown, "PercentageLeft").toFloat(), c.shownLeft, 1e-5);
        EXPECT_NEAR(entityValue(shown, "PercentageTop").toFloat(), c.shownTop, 1e-5);
        EXPECT_EQ(entityValue(added, "BeatBoardSectionUUID"), entityValue(shown, "BeatBoardSectionUUID"));
        // The canvas shows both where the file has them.
        EXPECT_FALSE(cardPlace(added).isNull());
        EXPECT_FALSE(cardPlace(shown).isNull());
        EXPECT_EQ(cardPlace(added) == shownPlace, c.readsBefore);
        EXPECT_EQ(cardPlace(shown) == shownPlace, !c.readsBefore);
        const QStringList now = slider(window);
        ASSERT_EQ(now.size(), sliderBefore.size() + 1);
        EXPECT_EQ(now.indexOf(added) < now.indexOf(shown), c.readsBefore);

        undo->trigger();
        fixture.settle();
        EXPECT_EQ(document->session()->undoStack().stack().index(), steps);
        EXPECT_EQ(fileValue(file, u"SELECT COUNT(*) FROM tblBoardEntity WHERE BoardEntityUUID ="
                                  u" '%1' AND DeletedFlag = 0"_s.arg(added)),
                  u"0"_s);
        EXPECT_NEAR(entityValue(shown, "PercentageLeft").toFloat(), left, 1e-6);
        EXPECT_NEAR(entityValue(shown, "PercentageTop").toFloat(), top, 1e-6);
        EXPECT_EQ(cardPlace(shown), shownPlace);
        EXPECT_TRUE(cardPlace(added).isNull());
        EXPECT_EQ(slider(window), sliderBefore);
    }
}
