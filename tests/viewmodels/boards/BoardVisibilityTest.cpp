#include "SessionProject.h"

#include "TableDump.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/board/Board.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardFilterEntity.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "viewmodels/boards/BoardListItems.h"
#include "viewmodels/cardlists/CardListModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

template <class T>
QString insert(Story &story, const std::function<void(T &)> &set)
{
    T record;
    set(record);
    ChangeContext none;
    return record.insertIntoDatabase(story, true, none) ? record.uuid() : QString();
}

const QString kSection = QStringLiteral("section-1");
const QString kColour = QStringLiteral("colour-K");

// One board per case, holding the same objects: scene cards with a colour
// code and a character (A), with nothing (B), at a location (D) and with a
// pay-off on its board entity (E), the character's card, a set-up card whose
// set-up is linked to the character, a label and a sequence.
class BoardVisibility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Story &s = project.story();
        character = insert<Character>(s, [](Character &c) { c.setCharacterName("Ann"); });
        location = insert<SceneLocation>(s, [](SceneLocation &l) { l.setTitle("Dock"); });
        setup = insert<::Setup>(s, [](::Setup &x) { x.setTitle("Gun"); });
        payoff = insert<Payoff>(s, [](Payoff &x) { x.setTitle("Shot"); });
        insert<SetupEntity>(s, [this](SetupEntity &l) {
            l.setSetupUUID(setup);
            l.setEntityType(1);
            l.setEntityUUID(character);
        });
        scenes["A"] = insert<SceneCard>(s, [](SceneCard &c) { c.setColorCode3UUID(kColour); });
        insert<SceneCardCharacter>(s, [this](SceneCardCharacter &l) {
            l.setSceneCardUUID(scenes["A"]);
            l.setCharacterUUID(character);
        });
        scenes["B"] = insert<SceneCard>(s, [](SceneCard &) {});
        scenes["D"] = insert<SceneCard>(s, [this](SceneCard &c) { c.setSceneLocationUUID(location); });
        scenes["E"] = insert<SceneCard>(s, [](SceneCard &) {});
    }

    // A board of the flags (kinds 1 to 7, then labels) and filter rows
    // (kind, object), with the objects on it, loaded as a window loads it.
    std::shared_ptr<Board> board(const std::vector<int> &flags,
                                 const std::vector<std::pair<int, QString>> &filters)
    {
        Story &s = project.story();
        auto made = std::make_shared<Board>();
        for (int kind = 1; kind <= 7; ++kind)
            made->setShowFlagForEntityType(kind, flags[kind - 1]);
        made->setShowLabelsFlag(flags[7]);
        made->setBoardWidth(2000);
        made->setBoardHeight(1000);
        ChangeContext none;
        EXPECT_TRUE(made->insertIntoDatabase(s, true, none));
        const QString uuid = made->uuid();
        int left = 0;
        const auto card = [&](qint64 type, const QString &entity) {
            return insert<BoardEntity>(s, [&](BoardEntity &e) {
                e.setBoardUUID(uuid);
                e.setEntityType(type);
                e.setEntityUUID(entity);
                e.setOnBoardFlag(1);
                e.setBeatBoardSectionUUID(kSection);
                e.setPercentageLeft(float(++left) / 20);
                e.setWidth(type == 7 ? 250 : 300);
                e.setHeight(100);
            });
        };
        names.clear();
        for (const auto &[name, scene] : scenes)
            names[card(7, scene)] = name;
        names[card(1, character)] = QStringLiteral("C");
        names[card(5, setup)] = QStringLiteral("S");
        const QString sceneE = std::find_if(names.begin(), names.end(), [](const auto &n) {
                                   return n.second == QLatin1String("E");
                               })->first;
        insert<BoardEntityPayoff>(s, [&](BoardEntityPayoff &l) {
            l.setBoardEntityUUID(sceneE);
            l.setPayoffUUID(payoff);
        });
        names[insert<BoardLabel>(s, [&](BoardLabel &l) {
            l.setBoardUUID(uuid);
            l.setBeatBoardSectionUUID(kSection);
        })] = QStringLiteral("label");
        names[insert<BoardSequence>(s, [&](BoardSequence &q) {
            q.setBoardUUID(uuid);
            q.setOnBoardFlag(1);
            q.setBeatBoardSectionUUID(kSection);
        })] = QStringLiteral("sequence");
        for (const auto &[kind, entity] : filters) {
            insert<BoardFilterEntity>(s, [&](BoardFilterEntity &f) {
                f.setBoardUUID(uuid);
                f.setEntityType(kind);
                f.setEntityUUID(entity);
            });
        }
        EXPECT_TRUE(made->loadAllRelatedEntitiesUsingBeatSheet(s, nullptr));
        // One act with one column, by hand: the rule does not depend on pages.
        auto act = std::make_shared<Act>();
        act->setActUUID(QStringLiteral("act-1"));
        auto section = std::make_shared<BeatBoardSection>();
        section->setBeatBoardSectionUUID(kSection);
        section->setActUUID(act->actUUID());
        made->acts = {act};
        made->actsData = {{act->actUUID(), 4, 1000}};
        made->beatBoardSections = {section};
        made->beatBoardSectionsData = {{kSection, 4, 1995}};
        return made;
    }

    QString nameOf(const BoardObject &object)
    {
        return names[BoardObjects::record(object).uuid()];
    }

    QStringList onCanvas(Board &shown)
    {
        QStringList placed;
        for (const auto &object : BoardCanvasLayout::placedObjects(project.story(), shown, false, true))
            placed << nameOf(object.object);
        placed.sort();
        return placed;
    }

    QStringList inList(Board &shown, int displayType = BoardListItems::kSingleStoryBoard)
    {
        QStringList listed;
        for (const auto &item : BoardListItems::itemsFor(project.story(), shown, displayType, false)) {
            if (!item.isHeader())
                listed << nameOf(item.object);
        }
        listed.sort();
        return listed;
    }

    SessionProject project;
    QString character, location, setup, payoff;
    std::map<QString, QString> scenes;
    std::map<QString, QString> names;
};

} // namespace

// The canvas and the board list show the same objects, case by case.
TEST_F(BoardVisibility, CanvasAndListShowTheSameObjects)
{
    struct Case {
        const char *name;
        std::vector<int> flags;         // characters ... scene cards, labels
        std::vector<std::pair<int, QString>> filters;
        QStringList shown;
    };
    const Case cases[] = {
        {"every flag", {1, 1, 1, 1, 1, 1, 1, 1}, {},
         {"A", "B", "C", "D", "E", "S", "label", "sequence"}},
        {"no flag, no row: labels alone", {0, 0, 0, 0, 0, 0, 0, 1}, {}, {"label"}},
        {"characters flag", {1, 0, 0, 0, 0, 0, 0, 0}, {}, {"A", "C", "S"}},
        {"a row for the character", {0, 0, 0, 0, 0, 0, 0, 0}, {{1, character}}, {"A", "C", "S"}},
        {"a colour-code row", {0, 0, 0, 0, 0, 0, 0, 0}, {{7, kColour}}, {"A"}},
        {"locations flag", {0, 1, 0, 0, 0, 0, 0, 0}, {}, {"D"}},
        {"pay-offs flag", {0, 0, 0, 0, 0, 1, 0, 0}, {}, {"E"}},
        {"set-ups flag", {0, 0, 0, 0, 1, 0, 0, 0}, {}, {"S"}},
        {"a row for the pay-off", {0, 0, 0, 0, 0, 0, 0, 0}, {{6, payoff}}, {"E"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = board(c.flags, c.filters);
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(onCanvas(*shown), expected);
        EXPECT_EQ(inList(*shown), expected);
    }
}

// Showing a board writes nothing: a character card stored 300 wide is drawn
// 250 wide, a scene card keeps its width; the place is the stored fraction.
TEST_F(BoardVisibility, ShowingTheBoardWritesNothing)
{
    const auto shown = board({1, 1, 1, 1, 1, 1, 1, 1}, {});
    const QString before = tableDump(project.path());
    for (const auto &placed : BoardCanvasLayout::placedObjects(project.story(), *shown, false, true)) {
        const QString name = nameOf(placed.object);
        if (name == QLatin1String("C") || name == QLatin1String("A")) {
            EXPECT_EQ(placed.frame.width(), 250);
        }
        if (const auto entity = BoardObjects::entity(placed.object)) {
            EXPECT_FALSE(entity->isDirty());
            EXPECT_EQ(placed.frame.x(), std::max(4.0, std::round(entity->percentageLeft() * 2000.0)));
        }
    }
    for (const auto &entity : shown->boardEntities) {
        if (entity->entityType() == 1) {
            EXPECT_EQ(entity->width(), 300);
        }
    }
    EXPECT_EQ(tableDump(project.path()), before);
}

// The holding area lists every card and sequence in it, flags and rows
// aside; a scene's board lists every object.
TEST_F(BoardVisibility, HoldingAreaAndSceneBoardIgnoreTheFilter)
{
    const auto shown = board({0, 0, 0, 0, 0, 0, 0, 0}, {});
    EXPECT_EQ(inList(*shown, BoardListItems::kSceneBoard),
              (QStringList{"A", "B", "C", "D", "E", "S"}));
    shown->blotboxEntities = std::move(shown->boardEntities);
    for (const auto &entity : shown->blotboxEntities)
        entity->setOnBoardFlag(2);
    EXPECT_EQ(inList(*shown, BoardListItems::kHoldingArea), (QStringList{"A", "B", "C", "D", "E", "S"}));
    EXPECT_TRUE(onCanvas(*shown).isEmpty());
}

// A row added after a listed object goes right under it; one that follows
// nothing listed goes on top.
TEST_F(BoardVisibility, AddedRowsGoAfterWhatTheyFollow)
{
    const auto shown = board({1, 1, 1, 1, 1, 1, 1, 1}, {});
    const auto items = BoardListItems::itemsFor(project.story(), *shown,
                                                BoardListItems::kSingleStoryBoard, false);
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(BoardListItems::insertionIndex(items, nullptr), 0u);
    EXPECT_EQ(BoardListItems::insertionIndex(items, &BoardObjects::record(items[3].object)), 4u);
    EXPECT_EQ(BoardListItems::insertionIndex(items, items[1].header.get()), 2u);
    const Board other;
    EXPECT_EQ(BoardListItems::insertionIndex(items, &other), 0u);
}

// The board tab of an object's full view lists the cards of the board that
// concern it, whatever the board's filters: the scenes it is in, the set-up
// and pay-off cards naming it, its own card; rows in the board's order under
// its headers, none of them to be dragged.
TEST_F(BoardVisibility, TheCardsOfABoardThatConcernAnObject)
{
    const auto shown = board({0, 0, 0, 0, 0, 0, 0, 0}, {});
    CardListModel model(*project.session, project.story());
    model.setBoard(shown.get(), false);
    const auto listed = [&](int code, const QString &uuid) {
        model.setEntity(code - 28, uuid);
        EXPECT_TRUE(model.setDisplayType(code));
        QStringList names;
        for (int i = 0; i < model.rowCount(); ++i) {
            if (!model.row(i).isDivider())
                names << this->names[model.row(i).uuid];
            EXPECT_TRUE(model.dragString(i).isEmpty()) << i;
        }
        names.sort();
        return names;
    };
    EXPECT_EQ(listed(29, character), (QStringList{"A", "C", "S"}));
    EXPECT_EQ(listed(30, location), (QStringList{"D"}));
    EXPECT_EQ(model.scrollKey(), QStringLiteral("QMKLastFullLocationBoardsScrollPercentage"));
    EXPECT_EQ(listed(31, QStringLiteral("no-such-thing")), QStringList());
    EXPECT_TRUE(model.row(0).isDivider());              // the act and section headers stay
    // Without a board there is nothing to list.
    model.setBoard(nullptr, false);
    EXPECT_EQ(listed(29, character), QStringList());
}
