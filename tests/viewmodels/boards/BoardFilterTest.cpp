/*
 * Checks the board filter's tick lists and the panel that holds them, against a real project file.
 * Each test gets its own fixture with fresh types, characters and locations, then clicks or
 * selects rows and reads the result back through selectedObjects(). The apply test goes further:
 * it loads a panel from a board, changes ticks, applies them, and reads the file through a
 * separate connection before undoing and redoing. Load has to come before the lists are used, and
 * the dumps have to be taken around apply for the undo comparison to mean anything.
 */
#include "LiveRowsDump.h"
#include "SessionProject.h"

#include "TableDump.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/picklists/ColorCode.h"
#include "records/board/Board.h"
#include "records/board/BoardFilterEntity.h"
#include "records/picklists/CharacterType.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "viewmodels/boards/BoardFilter.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

namespace {

// Stores one record of type T that the callback has filled in, and returns its uuid. A failed
// insert gives an empty string, which callers can test with isEmpty().
template <class T>
QString insert(Story &story, const std::function<void(T &)> &set)
{
    T record;
    set(record);
    ChangeContext none;
    return record.insertIntoDatabase(story, true, none) ? record.uuid() : QString();
}

// What selectedObjects() answers when every object is ticked, in place of their uuids. It differs
// from an empty list, which means nothing is ticked.
const QStringList kAll{QStringLiteral("ALL")};

// One value of the file, read by a connection of its own.
QString fileValue(const QString &path, const QString &sql)
{
    // Both pointers start null because finalize and close run on failure paths too, and SQLite
    // accepts null in each. A query that fails or finds no row leaves the value empty.
    sqlite3 *db = nullptr;
    QString value;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        // The text belongs to the statement, so it is copied into the QString before this call.
        // The connection can be closed once the statement is gone.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Two character types with two characters each, a type without characters,
// and two locations.
class BoardFilterLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Story &s = project.story();
        const auto type = [&](const char *title, qint64 order) {
            return insert<CharacterType>(s, [&](CharacterType &t) {
                t.setTitle(QString::fromLatin1(title));
                t.setSortOrder(order);
            });
        };
        hero = type("Hero", 1001);
        type("Empty", 1002);
        villain = type("Villain", 1003);
        const auto character = [&](const char *name, const QString &typeUUID, qint64 order) {
            return insert<Character>(s, [&](Character &c) {
                c.setCharacterName(QString::fromLatin1(name));
                c.setCharacterTypeUUID(typeUUID);
                c.setSortOrder(order);
            });
        };
        // Ann is inserted first but sorts second, so a list in insertion or name order would
        // differ from the expected Bob, Ann.
        ann = character("Ann", hero, 2);
        bob = character("Bob", hero, 1);
        cid = character("Cid", villain, 1);
        dee = character("Dee", villain, 2);
        dock = insert<SceneLocation>(s, [](SceneLocation &l) { l.setTitle("Dock"); l.setSortOrder(1); });
        pier = insert<SceneLocation>(s, [](SceneLocation &l) { l.setTitle("Pier"); l.setSortOrder(2); });
    }

    // The characters' own types only: the project's seeded types have no
    // characters, so they list nothing.
    FilterCheckList characters()
    {
        // Each call builds a new list with nothing ticked, so ticks made in one list do not reach
        // another.
        FilterCheckList list;
        EXPECT_TRUE(list.build(project.story(), FilterCheckList::Characters));
        return list;
    }

    // Finds a heading by its type's uuid as well as a character by its own. An unknown uuid gives
    // -1, which lies outside the rows.
    static qsizetype rowOf(const FilterCheckList &list, const QString &uuid)
    {
        for (std::size_t i = 0; i < list.rows().size(); ++i) {
            if (list.rows()[i].uuid == uuid)
                return qsizetype(i);
        }
        return -1;
    }

    SessionProject project;
    // Uuids of the inserted records. The type "Empty" has none kept here, since it must not appear
    // in any list.
    QString hero, villain, ann, bob, cid, dee, dock, pier;
};

} // namespace

TEST_F(BoardFilterLists, TypesWithMembersHeadTheirCharactersInSortOrder)
{
    const FilterCheckList list = characters();
    QStringList titles;
    for (const FilterCheckList::Row &row : list.rows())
        titles << row.title;
    const QString all = localizedString(QStringLiteral("ALL"));
    EXPECT_EQ(titles, (QStringList{all + " Hero", "Bob", "Ann", all + " Villain", "Cid", "Dee"}));
    EXPECT_TRUE(list.rows()[0].heading);
    EXPECT_EQ(list.selectedObjects(), QStringList());
    // Index reads outside the rows answer "not ticked".
    EXPECT_FALSE(list.isChecked(-1));
    EXPECT_FALSE(list.isChecked(99));

    FilterCheckList none;
    // Kind 9 has no objects, yet build succeeds. With no rows there is nothing unticked, so the
    // empty list reads as ALL.
    EXPECT_TRUE(none.build(project.story(), 9));
    EXPECT_TRUE(none.rows().empty());
    EXPECT_EQ(none.selectedObjects(), kAll);
}

TEST_F(BoardFilterLists, HeadingsTickTheirMembersAndAllReadsAsALL)
{
    FilterCheckList list = characters();
    const qsizetype heroRow = rowOf(list, hero);
    list.click(rowOf(list, ann));
    // The heading was unticked, so the click sets both members. Flipping each one would have left
    // Bob alone.
    list.click(heroRow);                  // ticks both, Ann was ticked already
    EXPECT_EQ(list.selectedObjects(), (QStringList{bob, ann}));
    list.click(rowOf(list, bob));         // unticking a member leaves its heading ticked
    EXPECT_TRUE(list.isChecked(heroRow));
    EXPECT_EQ(list.selectedObjects(), (QStringList{ann}));
    list.click(heroRow);                  // a ticked heading unticks every member
    EXPECT_EQ(list.selectedObjects(), QStringList());
    list.click(999);                      // outside the rows: nothing

    list.selectObjectWithUUID(cid);
    list.selectObjectWithUUID(cid);       // ticking never toggles
    list.selectObjectWithUUID(dee);
    list.selectObjectWithUUID(hero);      // a type's key ticks no row
    // Headings are worked out from their members here: Cid and Dee are both ticked, so Villain is
    // too, while Hero has no ticked member.
    list.selectTypeIfAllInTypeSelected();
    EXPECT_TRUE(list.isChecked(rowOf(list, villain)));
    EXPECT_FALSE(list.isChecked(heroRow));
    EXPECT_EQ(list.selectedObjects(), (QStringList{cid, dee}));
    list.click(rowOf(list, ann));
    list.click(rowOf(list, bob));
    EXPECT_FALSE(list.isChecked(heroRow));   // every object ticked, a heading not
    EXPECT_EQ(list.selectedObjects(), kAll);
}

// Apply writes the ticks in one step: all ticked is flag 1 and no rows, some
// is flag 0 and their rows; the old rows go in one delete group. Undo brings
// the file back; the panel opened again shows the same ticks.
TEST_F(BoardFilterLists, ApplyIsOneStepAndTheNextLoadShowsItsTicks)
{
    Story &s = project.story();
    auto board = std::make_shared<Board>();
    board->setTitle(QStringLiteral("B"));
    ChangeContext none;
    ASSERT_TRUE(board->insertIntoDatabase(s, true, none));
    // A stale row naming an object that is gone.
    ASSERT_FALSE(insert<BoardFilterEntity>(s, [&](BoardFilterEntity &f) {
        f.setBoardUUID(board->uuid());
        f.setEntityType(2);
        f.setEntityUUID(QStringLiteral("gone"));
    }).isEmpty());
    // With the flag at 0 the rows decide what is ticked. The one location row matches neither Dock
    // nor Pier, so the list loads with no ticks.
    board->setShowLocationsFlag(0);
    ASSERT_TRUE(board->save(none));
    // The stale row was inserted without going through the board object, so it is read into the
    // board's own rows before the panel loads.
    ASSERT_TRUE(BoardFilterEntity::retainBoardFilterEntitiesForBoardUUIDIntoItems(
        s, board->uuid(), board->boardFilterEntities));
    // Taken after all the preparation, so that undo is compared with the state just before apply.
    const QString before = liveRowsDump(project.path());

    BoardFilter filter;
    ASSERT_TRUE(filter.load(s, *board));
    EXPECT_EQ(filter.list(FilterCheckList::Characters).selectedObjects(), kAll);
    EXPECT_EQ(filter.list(FilterCheckList::Locations).selectedObjects(), QStringList());
    filter.list(FilterCheckList::Characters).clearAll();
    // Clicking the Villain heading ticks Cid and Dee. Kind 1 is the Characters list.
    filter.list(FilterCheckList::Characters).click(rowOf(filter.list(1), villain));
    filter.list(FilterCheckList::Locations).selectAll();
    filter.setShowLabels(false);
    ASSERT_TRUE(filter.apply(*project.session, *board));

    const auto count = [&](const QString &where) {
        return fileValue(project.path(),
                         "SELECT count(*) FROM tblBoardFilterEntity WHERE " + where);
    };
    // One row each for Cid and Dee; the ticked heading adds none.
    EXPECT_EQ(count("DeletedFlag = 0 AND EntityType = 1"), "2");
    EXPECT_EQ(count("DeletedFlag = 0 AND EntityType = 2"), "0");
    // The stale row stays in the table, marked as deleted.
    EXPECT_EQ(count("DeletedFlag = 1"), "1");
    // The flags are joined as text, so the leading zero survives: characters 0 (some ticked),
    // locations 1 (all ticked), labels 0 (switched off).
    EXPECT_EQ(fileValue(project.path(), "SELECT ShowCharactersFlag || ShowLocationsFlag || "
                                        "ShowLabelsFlag FROM tblBoard WHERE BoardUUID = '"
                                            + board->uuid() + "'"),
              "010");
    EXPECT_EQ(project.session->undoMenuTitle(),
              "Undo " + localizedString(QStringLiteral("FILTERBOARD")));

    BoardFilter again;
    ASSERT_TRUE(again.load(s, *board));
    // Only the members were stored, so a ticked heading shows that load works it out again from
    // them.
    EXPECT_TRUE(again.list(1).isChecked(rowOf(again.list(1), villain)));
    EXPECT_FALSE(again.list(1).isChecked(rowOf(again.list(1), hero)));
    EXPECT_EQ(again.list(FilterCheckList::Locations).selectedObjects(), kAll);
    EXPECT_FALSE(again.showLabels());

    // The state after apply has to be captured before undo, as redo is measured against it.
    const QString after = liveRowsDump(project.path());
    project.session->undo(*project.window);
    const QString undone = liveRowsDump(project.path());
    EXPECT_EQ(undone, before) << dumpDifference(before, undone).toStdString();
    project.session->redo(*project.window);
    const QString redone = liveRowsDump(project.path());
    EXPECT_EQ(redone, after) << dumpDifference(after, redone).toStdString();
}

// Hide everything leaves a scene-colour list the panel does not show alone.
TEST_F(BoardFilterLists, HideEverythingSparesAHiddenSceneColourList)
{
    // At least one colour must exist: an empty list reads as ALL, and the check after hiding the
    // colours would then fail.
    ASSERT_FALSE(insert<ColorCode>(project.story(), [](ColorCode &c) { c.setTitle("Red"); }).isEmpty());
    // This board is never inserted; the panel loads from the object's own flags and rows.
    Board board;
    BoardFilter filter;
    ASSERT_TRUE(filter.load(project.story(), board));
    const QStringList colours = filter.list(FilterCheckList::SceneColours).selectedObjects();
    // The argument says whether the scene-colour list is hidden along with the rest. With false
    // its ticks must equal those read before the call.
    filter.hideEverything(false);
    EXPECT_EQ(filter.list(FilterCheckList::SceneColours).selectedObjects(), colours);
    EXPECT_EQ(filter.list(FilterCheckList::Locations).selectedObjects(), QStringList());
    EXPECT_FALSE(filter.showLabels());
    filter.hideEverything(true);
    EXPECT_NE(filter.list(FilterCheckList::SceneColours).selectedObjects(), kAll);
    filter.showEverything();
    // Kinds count from 1, so the loop includes kKinds. Lists without any rows pass as well,
    // because empty reads as ALL.
    for (int kind = 1; kind <= BoardFilter::kKinds; ++kind)
        EXPECT_EQ(filter.list(kind).selectedObjects(), kAll) << kind;
    EXPECT_TRUE(filter.showLabels());
}
