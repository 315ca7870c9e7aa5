/*
 * Runs the pick-list model against a real project file and master file and checks what adding,
 * renaming, recolouring, moving and deleting items do in either scope. A test builds its own
 * PreferenceListProject and prepares rows with edit and insert, which save without undo. The model
 * is then made, or reloaded, after those writes, so that it reads them. The number given with the
 * scope picks the list, and the same number serves for the project's list and for its counterpart
 * in the master file. Outcomes are checked through the model, through the stored records and
 * through dumps of whole tables, which also show writes that should not have happened.
 */
#include "PreferenceListProject.h"

#include "TableDump.h"

#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterCharacterType.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterNoteType.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/NoteType.h"
#include "records/scenes/Note.h"

using Result = PreferenceListModel::EditResult;

namespace {

// The key of the row with the title, "" none.
QString uuidOfTitle(const PreferenceListModel &model, const QString &title)
{
    // The comparison is exact, case included, and the first match wins, so of two rows with one
    // title only the upper can be found.
    for (int i = 0; i < model.rowCount(); ++i) {
        if (model.titleAt(i) == title)
            return model.uuidAt(i);
    }
    return QString();
}

// As text, so that a whole list compares with a QStringList literal in one expectation and prints
// readably when it differs.
QStringList sortOrdersOf(const PreferenceListModel &model)
{
    QStringList orders;
    for (int i = 0; i < model.rowCount(); ++i)
        orders << QString::number(model.sortOrderAt(i));
    return orders;
}

} // namespace

// The new sort order is the last one plus one, not the number of rows plus one: after 1 and 7 it
// is 8, where counting would give 3.
TEST(PreferenceListModel, ANewItemGoesAfterTheLastWhateverTheGaps)
{
    PreferenceListProject project;
    Story &story = project.story();
    project.edit<NoteType>(story, "tblMasterNoteType-1", [](NoteType &t) { t.setSortOrder(1); });
    project.edit<NoteType>(story, "tblMasterNoteType-2", [](NoteType &t) { t.setSortOrder(7); });

    PreferenceListModel notes(project.projectScope(), 36);
    ASSERT_EQ(notes.rowCount(), 2);
    EXPECT_EQ(notes.addItem("Idea", false), Result::Done);
    ASSERT_EQ(notes.rowCount(), 3);
    EXPECT_EQ(notes.titleAt(2), "Idea");
    EXPECT_EQ(notes.sortOrderAt(2), 8);
    // Looking the record up in the story by the key the model reports shows that the row was
    // stored, tied to the story and given its default colours, and not merely listed.
    std::shared_ptr<NoteType> added = records<NoteType>(story).getForUUID(notes.uuidAt(2));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->storyUUID(), story.uuid());
    EXPECT_EQ(added->fillColor(), "255|255|255|255");
    EXPECT_EQ(added->textColor(), "0|0|0|255");

    // The scene note types of the small project are none: the first is 1.
    PreferenceListModel sceneNotes(project.projectScope(), 17);
    EXPECT_EQ(sceneNotes.rowCount(), 0);
    EXPECT_EQ(sceneNotes.addItem("Beat", false), Result::Done);
    EXPECT_EQ(sceneNotes.sortOrderAt(0), 1);
    // An empty title adds nothing.
    EXPECT_EQ(sceneNotes.addItem("", false), Result::Unchanged);
    EXPECT_EQ(sceneNotes.rowCount(), 1);
}

// The item and its master copy share one key, but each file numbers for itself. The project's list
// is empty, so the item gets 1; the master's highest order is 12, so the copy gets 13, although
// the row with 12 belongs to entity type 1 and the copy to 7.
TEST(PreferenceListModel, AProjectItemCopiedToTheMasterFileKeepsItsUUID)
{
    PreferenceListProject project;
    MasterData &master = *project.masterData;
    // Master note types of another entity type count for the highest order.
    project.edit<MasterEntityNoteType>(master, "tblMasterEntityNoteType-1",
                                       [](MasterEntityNoteType &t) {
                                           t.setEntityType(1);
                                           t.setSortOrder(12);
                                       });

    PreferenceListModel sceneNotes(project.projectScope(), 17);
    ASSERT_EQ(sceneNotes.addItem("Mood", true), Result::Done);
    // The list was empty before the addition, so the new item is row 0.
    const QString uuid = sceneNotes.uuidAt(0);
    std::shared_ptr<EntityNoteType> item =
        records<EntityNoteType>(project.story()).getForUUID(uuid);
    std::shared_ptr<MasterEntityNoteType> copy =
        records<MasterEntityNoteType>(master).getForUUID(uuid);
    // Both records are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(item && copy);
    EXPECT_EQ(item->entityType(), 7);
    EXPECT_EQ(item->sortOrder(), 1);
    EXPECT_EQ(copy->entityType(), 7);
    EXPECT_EQ(copy->sortOrder(), 13);
    EXPECT_EQ(copy->title(), "Mood");
    EXPECT_EQ(copy->fillColor(), item->fillColor());
    EXPECT_EQ(copy->textColor(), item->textColor());
    EXPECT_EQ(copy->deletedFlag(), 0);
}

// The second argument of addItem asks for a copy in the master file. A code that names no list
// writes to neither file, and in the master scope the item itself is the one row written, with no
// second row for the copy.
TEST(PreferenceListModel, TheCopyFlagMeansNothingOutsideProjectLists)
{
    PreferenceListProject project;
    MasterData &master = *project.masterData;
    // Both dumps are taken before the first model exists, so a write made by merely constructing
    // one would show as well.
    const QString masterBefore = tableDump(master.path());
    const QString projectBefore = tableDump(project.path());

    // Types 3 and 41 name no list: nothing is listed or added.
    for (int code : {3, 41, 0, -1}) {
        SCOPED_TRACE(code);
        PreferenceListModel none(project.projectScope(), code);
        EXPECT_EQ(none.rowCount(), 0);
        // The answer is NoItem, unlike the Unchanged that an empty title gets from a list that
        // exists.
        EXPECT_EQ(none.addItem("Extra", true), Result::NoItem);
    }
    EXPECT_EQ(tableDump(master.path()), masterBefore);
    EXPECT_EQ(tableDump(project.path()), projectBefore);

    PreferenceListModel masterNotes(project.masterScope(), 36);
    ASSERT_EQ(masterNotes.rowCount(), 2);
    ASSERT_EQ(masterNotes.addItem("Extra", true), Result::Done);
    EXPECT_EQ(masterNotes.rowCount(), 3);
    EXPECT_EQ(tableDump(project.path()), projectBefore);
    // One new master row, the file's only change.
    const QString difference = dumpDifference(masterBefore, tableDump(master.path()));
    // Lines that start with "+ " and hold no "==" are taken as the added rows. Exactly one has to
    // remain, and the whole difference is printed when it does not.
    QStringList added;
    for (const QString &line : difference.split('\n')) {
        if (line.startsWith("+ ") && !line.contains("=="))
            added << line;
    }
    ASSERT_EQ(added.size(), 1) << qPrintable(difference);
    EXPECT_TRUE(added.front().contains("|Extra|"));
    // An edit of a master list leaves nothing on the undo stack of the project's session.
    EXPECT_FALSE(project.session->canUndo());
}

TEST(PreferenceListModel, TitleTestsFollowTheListsCaseRules)
{
    PreferenceListProject project;
    Story &story = project.story();
    project.edit<CharacterType>(story, "tblMasterCharacterType-1",
                                [](CharacterType &t) { t.setTitle("Hero"); });
    project.edit<CharacterType>(story, "tblMasterCharacterType-2",
                                [](CharacterType &t) { t.setTitle("Villain"); });
    PreferenceListModel types(project.projectScope(), 1);
    // The key is fetched once, because the title it is found by changes with the renames below.
    const QString hero = uuidOfTitle(types, "Hero");

    // The item's own title gives Unchanged, while "villain" clashes with "Villain" because this
    // list ignores case. A refused rename leaves the row's title as it was.
    EXPECT_EQ(types.renameItem(hero, "Hero"), Result::Unchanged);
    EXPECT_EQ(types.renameItem(hero, "villain"), Result::TitleTaken);
    EXPECT_EQ(types.titleAt(types.rowOf(hero)), "Hero");
    // A change of case alone is no clash with the item itself.
    EXPECT_EQ(types.renameItem(hero, "HERO"), Result::Done);
    EXPECT_EQ(records<CharacterType>(story).getForUUID(hero)->title(), "HERO");

    // A case twin of the new title elsewhere refuses the case-only rename.
    project.insert<CharacterType>(story, [](CharacterType &t) { t.setTitle("hero"); });
    // The row was inserted past the model, so the list is read again. The item is now "HERO" and
    // asks for "Hero"; the other row's "hero" equals that but for case and blocks it.
    types.reload();
    EXPECT_EQ(types.renameItem(hero, "Hero"), Result::TitleTaken);

    // The master scene note types compare exactly and within their entity type.
    MasterData &master = *project.masterData;
    // List 17 covers entity type 7. "Look" is stored under type 1, so it cannot clash there, while
    // "Sound" under type 7 can.
    project.insert<MasterEntityNoteType>(master, [](MasterEntityNoteType &t) {
        t.setEntityType(1);
        t.setTitle("Look");
    });
    project.insert<MasterEntityNoteType>(master, [](MasterEntityNoteType &t) {
        t.setEntityType(7);
        t.setTitle("Sound");
    });
    PreferenceListModel sceneNotes(project.masterScope(), 17);
    ASSERT_EQ(sceneNotes.addItem("Tone", false), Result::Done);
    const QString tone = uuidOfTitle(sceneNotes, "Tone");
    EXPECT_EQ(sceneNotes.renameItem(tone, "Look"), Result::Done);
    EXPECT_EQ(sceneNotes.renameItem(tone, "Sound"), Result::TitleTaken);
    // Only the case differs from the "Sound" that was refused just above, and with an exact
    // comparison that is enough to make it another title.
    EXPECT_EQ(sceneNotes.renameItem(tone, "sound"), Result::Done);
}

// A rename in the project is passed on to the master row with the same key only while the setting
// is "1"; with "0" that row keeps the title it had. Each turn opens a new project, so the first
// rename cannot show up in the second.
TEST(PreferenceListModel, ANewTitleReachesTheMasterCopyWhenTheSettingSaysSo)
{
    for (const char *setting : {"1", "0"}) {
        SCOPED_TRACE(setting);
        PreferenceListProject project;
        MasterData &master = *project.masterData;
        // The value comes first and the setting's name second. The setting lives in the master
        // file, and it is saved before the model is made and the rename is run.
        ASSERT_TRUE(master.saveMasterSettingValue(setting, "QMKSavePreferenceChangesToMaster"));
        PreferenceListModel types(project.projectScope(), 1);
        const QString uuid = "tblMasterCharacterType-1";
        ASSERT_EQ(types.renameItem(uuid, "Mentor"), Result::Done);
        std::shared_ptr<MasterCharacterType> copy =
            records<MasterCharacterType>(master).getForUUID(uuid);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->title(), QString(setting) == "1" ? "Mentor" : "");
    }
}

TEST(PreferenceListModel, DeletionsAskTheInUseTestAndKeepTheOtherOrders)
{
    PreferenceListProject project;
    Story &story = project.story();
    project.edit<NoteType>(story, "tblMasterNoteType-1", [](NoteType &t) { t.setSortOrder(1); });
    project.edit<NoteType>(story, "tblMasterNoteType-2", [](NoteType &t) { t.setSortOrder(2); });
    // This note refers to the first type, which puts that type in use; the second type stays free
    // to be deleted.
    project.insert<Note>(story, [](Note &note) { note.setNoteTypeUUID("tblMasterNoteType-1"); });

    PreferenceListModel notes(project.projectScope(), 36);
    ASSERT_EQ(notes.addItem("Third", false), Result::Done);
    // deleteCheck gives the answer without deleting. deleteItem makes the same test itself, so a
    // caller that skips the check is still refused.
    EXPECT_EQ(notes.deleteCheck("tblMasterNoteType-1"), Result::InUse);
    EXPECT_EQ(notes.deleteItem("tblMasterNoteType-1", true), Result::InUse);
    EXPECT_EQ(notes.deleteItem("no such item", false), Result::NoItem);

    // The middle item of three goes; the others keep orders 1 and 3; the
    // master copy goes with it when asked.
    ASSERT_EQ(notes.deleteItem("tblMasterNoteType-2", true), Result::Done);
    EXPECT_EQ(sortOrdersOf(notes), (QStringList{"1", "3"}));
    // A deletion sets the flag and keeps the row, which is why the record can still be found by
    // its key here.
    EXPECT_EQ(records<MasterNoteType>(*project.masterData)
                  .getForUUID("tblMasterNoteType-2")
                  ->deletedFlag(),
              1);
    // Reading the list again shows that the gap between 1 and 3 is in the file too, not just in
    // the rows the model held.
    notes.reload();
    EXPECT_EQ(sortOrdersOf(notes), (QStringList{"1", "3"}));
}

// Deleting a project act together with its master copy makes two separate in-use tests, one in
// each file. A copy that is in use in the master file stays there, and the deletion in the project
// goes through all the same.
TEST(PreferenceListModel, AMasterActThatBoardBeatsUseKeepsItsCopy)
{
    PreferenceListProject project;
    MasterData &master = *project.masterData;
    // The small master file's board beats name the first act; the project's
    // copies of them are made to name none.
    for (const char *beat : {"tblMasterBeatBoardSection-1", "tblMasterBeatBoardSection-2"})
        project.edit<BeatBoardSection>(project.story(), beat,
                                       [](BeatBoardSection &b) { b.setActUUID(""); });
    // The project's beats have to name no act by now, or the first act would be in use in the
    // project itself and its deletion would be refused.
    PreferenceListModel acts(project.projectScope(), 32);
    ASSERT_EQ(acts.rowCount(), 2);
    for (const char *uuid : {"tblMasterAct-1", "tblMasterAct-2"}) {
        SCOPED_TRACE(uuid);
        ASSERT_EQ(acts.deleteItem(uuid, true), Result::Done);
    }
    // Done was returned for both acts, so the result does not tell whether the copy went; only the
    // flags in the master file do.
    EXPECT_EQ(records<MasterAct>(master).getForUUID("tblMasterAct-1")->deletedFlag(), 0);
    EXPECT_EQ(records<MasterAct>(master).getForUUID("tblMasterAct-2")->deletedFlag(), 1);

    // In the master list the act is tested itself.
    PreferenceListModel masterActs(project.masterScope(), 32);
    EXPECT_EQ(masterActs.deleteItem("tblMasterAct-1", false), Result::InUse);
}

// Compares dumps of the project file around each edit. A single undo has to bring back the state
// before it, so an edit that took two steps would fail, and a single redo has to give exactly the
// state after it.
TEST(PreferenceListModel, EveryProjectEditIsOneUndoStep)
{
    PreferenceListProject project;
    Story &story = project.story();
    PreferenceListModel types(project.projectScope(), 1);
    // The steps build on each other, since each ends with its redo: the item deleted last has been
    // renamed, moved and recoloured before. Its key stays the same throughout, while its row does
    // not.
    const QString first = types.uuidAt(0);

    struct Step {
        const char *name;
        std::function<Result()> edit;
        // Marks the step whose undo does not restore the old dump, because the inserted row stays
        // in the table.
        bool insertsRow = false;
    };
    // The edits are stored as lambdas and run later in the loop, so rowCount in the reorder step
    // already includes the row that the first step added.
    const std::vector<Step> steps{
        {"add", [&] { return types.addItem("Ally", false); }, true},
        {"rename", [&] { return types.renameItem(first, "Lead"); }},
        {"reorder", [&] { return types.moveRow(0, types.rowCount()); }},
        {"colour", [&] { return types.setColor(first, PreferenceListModel::Well::Main,
                                               "10|20|30|255"); }},
        {"delete", [&] { return types.deleteItem(first, false); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const QString before = tableDump(project.path());
        const QStringList titlesBefore = titlesOf(types);
        ASSERT_EQ(step.edit(), Result::Done);
        const QString after = tableDump(project.path());
        EXPECT_NE(after, before);
        ASSERT_TRUE(project.session->canUndo());
        // The undo goes through the session and not through the model, so the list has to learn of
        // the change by itself for the title check below to hold.
        project.session->undo(*project.window);
        if (step.insertsRow) {
            // An undone insert leaves the row deleted, as every deletion does.
            const QString difference = dumpDifference(before, tableDump(project.path()));
            EXPECT_TRUE(difference.contains("|Ally|") && difference.trimmed().endsWith("|1"))
                << qPrintable(difference);
        } else {
            // Compared with == inside EXPECT_TRUE, so that a failure prints the difference and not
            // two whole dumps.
            EXPECT_TRUE(tableDump(project.path()) == before)
                << qPrintable(dumpDifference(before, tableDump(project.path())));
        }
        EXPECT_EQ(titlesOf(types), titlesBefore);       // the list read itself again
        ASSERT_TRUE(project.session->canRedo());
        project.session->redo(*project.window);
        EXPECT_TRUE(tableDump(project.path()) == after)
            << qPrintable(dumpDifference(after, tableDump(project.path())));
    }
    (void)story;
}

TEST(PreferenceListModel, AReorderNumbersEveryItemFromOne)
{
    PreferenceListProject project;
    PreferenceListModel masterNotes(project.masterScope(), 36);
    ASSERT_EQ(masterNotes.addItem("C", false), Result::Done);
    // Distinct titles make the rows distinguishable, so that each move can be seen in the title
    // order.
    ASSERT_EQ(masterNotes.renameItem(masterNotes.uuidAt(0), "A"), Result::Done);
    ASSERT_EQ(masterNotes.renameItem(masterNotes.uuidAt(1), "B"), Result::Done);
    masterNotes.reload();
    const QStringList start = titlesOf(masterNotes);

    // Down: the row lands above the drop row; up: at it.
    ASSERT_EQ(masterNotes.moveRow(0, 3), Result::Done);
    EXPECT_EQ(titlesOf(masterNotes), (QStringList{start[1], start[2], start[0]}));
    EXPECT_EQ(sortOrdersOf(masterNotes), (QStringList{"1", "2", "3"}));
    ASSERT_EQ(masterNotes.moveRow(2, 0), Result::Done);
    EXPECT_EQ(titlesOf(masterNotes), start);
    EXPECT_EQ(masterNotes.moveRow(1, 2), Result::Unchanged);   // right below itself
    EXPECT_EQ(masterNotes.moveRow(5, 0), Result::NoItem);
    // The reload shows that the order and the numbers 1 to 3 were saved.
    masterNotes.reload();
    EXPECT_EQ(titlesOf(masterNotes), start);
    EXPECT_EQ(sortOrdersOf(masterNotes), (QStringList{"1", "2", "3"}));
}

// A row of the project's list carries its number, its record type and its key, and may be dragged
// out of the application. A row of the master list carries only its number and stays inside. A row
// past the end gives an empty string.
TEST(PreferenceListModel, DragStringsNameTheRowAndTheProjectsColourCodes)
{
    PreferenceListProject project;
    PreferenceListModel codes(project.projectScope(), 33);
    ASSERT_EQ(codes.rowCount(), 2);
    EXPECT_EQ(codes.dragString(1), "PreferenceItem:1:ColorCode:" + codes.uuidAt(1));
    EXPECT_TRUE(codes.dragsLeaveApplication());
    EXPECT_EQ(codes.dragString(2), "");

    PreferenceListModel masterCodes(project.masterScope(), 33);
    EXPECT_EQ(masterCodes.dragString(0), "PreferenceItem:0");
    EXPECT_FALSE(masterCodes.dragsLeaveApplication());
}

TEST(PreferenceListModel, ListTypesNameTheirWellsAndEntityTypes)
{
    using PreferenceListTypes::Wells;
    struct Case {
        int code;
        Wells wells;
        int entityType;
    };
    // The entity type narrows a list to its share of a common table: code 17 gives 7, the type
    // that items added through list 17 carry in the tests above.
    const Case cases[] = {{1, Wells::One, 0},         {2, Wells::One, 0},
                          {33, Wells::One, 0},        {32, Wells::None, 0},
                          {38, Wells::None, 1},       {40, Wells::None, 3},
                          {16, Wells::FillAndText, 8}, {17, Wells::FillAndText, 7},
                          {31, Wells::FillAndText, 6}, {37, Wells::FillAndText, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const PreferenceListTypes::ListType *type = PreferenceListTypes::listType(c.code);
        // An unknown code gives a null pointer, so the test has to stop here before the fields are
        // read; the remaining cases are then not run.
        ASSERT_TRUE(type);
        EXPECT_EQ(type->wells, c.wells);
        EXPECT_EQ(type->entityType, c.entityType);
    }
    EXPECT_FALSE(PreferenceListTypes::listType(3));
    EXPECT_FALSE(PreferenceListTypes::listType(41));
}
