/*
 * Exercises StyleListModel on one beat sheet style, once as a flat list of beats and otherwise as
 * acts with their board beats beneath them. The fixture arranges the master file first, and each
 * test then builds its model, since the expected order depends on those edits. Tests compare row
 * kinds, uuids and sort orders, and use whole table dumps to tell a change held in the list from
 * one written to the file. Most work in the master scope; the act deletion runs in the project
 * scope, where it can be undone.
 */
#include "PreferenceListProject.h"

#include "TableDump.h"

#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "viewmodels/cardlists/StyleListModel.h"

using Kind = StyleListModel::RowKind;

namespace {

const QString kStyle = QStringLiteral("tblMasterBeatSheetStyle-1");

// The rows as "A:<uuid>", "B:<uuid>" (board beat) and "S:<uuid>" (beat) texts.
QStringList rowTexts(const StyleListModel &model)
{
    QStringList texts;
    for (int i = 0; i < model.rowCount(); ++i) {
        const Kind kind = model.row(i).kind;
        const QString letter = kind == Kind::Act ? "A" : kind == Kind::BoardBeat ? "B" : "S";
        // An empty uuid is shown as "?", which is how the placeholder act row can be told apart in
        // the expected lists.
        texts << letter + ":" + (model.uuidAt(i).isEmpty() ? "?" : model.uuidAt(i));
    }
    return texts;
}

// The small master file's style 1 with board beats in acts 2 (first) and 1.
struct StyleFixture : PreferenceListProject {
    StyleFixture()
    {
        MasterData &m = *masterData;
        edit<MasterAct>(m, "tblMasterAct-1", [](MasterAct &a) { a.setSortOrder(1); });
        edit<MasterAct>(m, "tblMasterAct-2", [](MasterAct &a) { a.setSortOrder(2); });
        // Board beat 1 has the lowest order and sits in act 2, so act 2 is listed before act 1
        // although its own sort order is higher. This keeps the order of the act rows distinct
        // from the order of the acts.
        edit<MasterBeatBoardSection>(m, "tblMasterBeatBoardSection-1",
                                     [](MasterBeatBoardSection &b) {
                                         b.setMasterActUUID("tblMasterAct-2");
                                         b.setSortOrder(1);
                                     });
        edit<MasterBeatBoardSection>(m, "tblMasterBeatBoardSection-2",
                                     [](MasterBeatBoardSection &b) { b.setSortOrder(2); });
    }
};

} // namespace

TEST(StyleListModel, BeatsInOrderAndANewOneAfterTheHighest)
{
    StyleFixture fixture;
    MasterData &m = *fixture.masterData;
    qint64 order = 1;
    for (const char *uuid : {"tblMasterBeatSheetSection-1", "tblMasterBeatSheetSection-2"}) {
        fixture.edit<MasterBeatSheetSection>(m, uuid, [&](MasterBeatSheetSection &s) {
            s.setMasterBeatSheetStyleUUID(kStyle);
            s.setSortOrder(order++);
        });
    }
    // The gap between 2 and 5 matters: a new beat numbered by row count would get 4, one numbered
    // after the highest gets 6.
    fixture.insert<MasterBeatSheetSection>(m, [](MasterBeatSheetSection &s) {
        s.setMasterBeatSheetStyleUUID(kStyle);
        s.setSortOrder(5);
    });
    // Taken after the set-up edits and before the model exists, so a later difference can come
    // only from the model.
    const QString before = tableDump(m.path());
    StyleListModel beats(fixture.masterScope(), StyleListModel::List::Beats, kStyle);
    ASSERT_EQ(beats.rowCount(), 3);
    EXPECT_EQ(beats.uuidAt(0), "tblMasterBeatSheetSection-1");
    ASSERT_EQ(beats.addBeat(), StyleListModel::AddResult::Added);
    ASSERT_EQ(beats.rowCount(), 4);
    EXPECT_EQ(beats.sortOrderAt(3), 6);
    // The cast fits because a Beats list in the master scope holds this record type. The pointer
    // does not keep the record alive, so its last use is in the call that removes the row.
    auto *added = static_cast<MasterBeatSheetSection *>(beats.row(3).record.get());
    EXPECT_EQ(added->startingPageNumber(), 1);
    EXPECT_EQ(added->endingPageNumber(), 1);
    EXPECT_FALSE(beats.row(3).saved);
    EXPECT_EQ(tableDump(m.path()), before);            // nothing written

    // A beat never saved leaves the list without a write.
    EXPECT_TRUE(beats.deleteRow(added->uuid()));
    EXPECT_EQ(beats.rowCount(), 3);
    EXPECT_EQ(tableDump(m.path()), before);
    // A saved one is deleted in the file.
    EXPECT_TRUE(beats.deleteRow("tblMasterBeatSheetSection-2"));
    // The record can still be fetched after the deletion: the row is flagged, not removed from the
    // table.
    EXPECT_EQ(records<MasterBeatSheetSection>(m)
                  .getForUUID("tblMasterBeatSheetSection-2")
                  ->deletedFlag(),
              1);
    EXPECT_FALSE(beats.deleteRow("no such beat"));
}

TEST(StyleListModel, ActsFollowTheirBoardBeatsAndNewRowsGoUnderTheLastAct)
{
    StyleFixture fixture;
    StyleListModel board(fixture.masterScope(), StyleListModel::List::ActsAndBoardBeats, kStyle);
    // Beat 1 (order 1) brings act 2 to the top, and beat 2 (order 2) brings act 1 after it.
    EXPECT_EQ(rowTexts(board), (QStringList{"A:tblMasterAct-2", "B:tblMasterBeatBoardSection-1",
                                            "A:tblMasterAct-1",
                                            "B:tblMasterBeatBoardSection-2"}));
    ASSERT_EQ(board.addBoardBeat(), StyleListModel::AddResult::Added);
    // Row 4 is the new beat, placed under act 1 because that is the last act row. Its order is the
    // highest present plus one: 2 + 1 = 3.
    EXPECT_EQ(board.actOfBoardBeat(4), "tblMasterAct-1");
    EXPECT_EQ(board.sortOrderAt(4), 3);
    // The act after the last act row (act 1) in sort order is act 2.
    ASSERT_EQ(board.addAct(), StyleListModel::AddResult::Added);
    // Act 2 now has two rows, one at the top with its beat and one at the end. An act that is
    // already listed can therefore be offered again; only the last act row decides which comes
    // next.
    EXPECT_EQ(board.uuidAt(5), "tblMasterAct-2");
    // Act 2 is now the last act row and no act follows it in sort order.
    EXPECT_EQ(board.addAct(), StyleListModel::AddResult::NothingToAdd);
    EXPECT_TRUE(board.dragString(0).startsWith("MasterAct:tblMasterAct-2:0"));

    StyleListModel empty(fixture.masterScope(), StyleListModel::List::ActsAndBoardBeats,
                         "tblMasterBeatSheetStyle-2");
    // A board beat needs an act row to stand under, so a list without one refuses it until an act
    // has been added.
    EXPECT_EQ(empty.addBoardBeat(), StyleListModel::AddResult::NoAct);
    ASSERT_EQ(empty.addAct(), StyleListModel::AddResult::Added);
    EXPECT_EQ(empty.uuidAt(0), "tblMasterAct-1");      // the first act in sort order
}

TEST(StyleListModel, BoardBeatsOfADeletedActStandUnderAPlaceholder)
{
    StyleFixture fixture;
    MasterData &m = *fixture.masterData;
    fixture.edit<MasterAct>(m, "tblMasterAct-2", [](MasterAct &a) { a.setDeletedFlag(1); });
    StyleListModel board(fixture.masterScope(), StyleListModel::List::ActsAndBoardBeats, kStyle);
    // The orphaned beat goes to the end despite its lower sort order, because the placeholder
    // follows the live acts.
    EXPECT_EQ(rowTexts(board), (QStringList{"A:tblMasterAct-1", "B:tblMasterBeatBoardSection-2",
                                            "A:?", "B:tblMasterBeatBoardSection-1"}));
    // The placeholder stands for no act that could be moved, so it gives no drag text either.
    EXPECT_FALSE(board.row(2).canMove);
    EXPECT_EQ(board.dragString(2), "");
}

TEST(StyleListModel, DeletingAnActDeletesItsBoardBeatsOfThisStyleOnly)
{
    StyleFixture fixture;
    Story &story = fixture.story();
    // The project's copy of the style: both board beats in act 1.
    StyleListModel board(fixture.projectScope(), StyleListModel::List::ActsAndBoardBeats,
                         kStyle);
    // The fixture changed only the master file, so here one act row and two board beats make three
    // rows.
    ASSERT_EQ(board.rowCount(), 3);
    const QString before = tableDump(fixture.path());
    ASSERT_TRUE(board.deleteRow("tblMasterAct-1"));
    EXPECT_EQ(board.rowCount(), 0);
    // Deleting the act row flags the board beats but leaves the act record live.
    EXPECT_EQ(records<Act>(story).getForUUID("tblMasterAct-1")->deletedFlag(), 0);
    for (const char *uuid : {"tblMasterBeatBoardSection-1", "tblMasterBeatBoardSection-2"})
        EXPECT_EQ(records<BeatBoardSection>(story).getForUUID(uuid)->deletedFlag(), 1) << uuid;
    // One undo step brings both back.
    ASSERT_TRUE(fixture.session->canUndo());
    fixture.session->undo(*fixture.window);
    // Comparing the whole dump also catches a leftover change outside the two beats. The
    // comparison sits inside EXPECT_TRUE so that a failure prints the difference and not two full
    // dumps.
    EXPECT_TRUE(tableDump(fixture.path()) == before)
        << qPrintable(dumpDifference(before, tableDump(fixture.path())));
}

TEST(StyleListModel, ALockedStylesRowsCannotMove)
{
    StyleFixture fixture;
    // The lock is set before the model is built, so the model reads it from the start.
    fixture.edit<MasterBeatSheetStyle>(*fixture.masterData, kStyle,
                                       [](MasterBeatSheetStyle &s) { s.setLockedFlag(1); });
    StyleListModel board(fixture.masterScope(), StyleListModel::List::ActsAndBoardBeats, kStyle);
    // Without this count the loop below would pass on an empty list.
    ASSERT_EQ(board.rowCount(), 4);
    EXPECT_TRUE(board.isLocked());
    for (int i = 0; i < board.rowCount(); ++i) {
        EXPECT_FALSE(board.row(i).canMove);
        EXPECT_EQ(board.dragString(i), "");
    }
}
