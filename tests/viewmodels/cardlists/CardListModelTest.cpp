/*
 * Drives CardListModel from outside, as a view and a session would, on a project database that
 * each test builds for itself. Records are written first, the model gets its inputs (entity,
 * group, beat sheet or board), setDisplayType() reads the rows, and the checks compare row texts,
 * activations, drag strings and stored values. Inputs have to be set before the display type they
 * serve, because the rows are read in that call. Edits are judged twice: by the rows of the model
 * and by dumps or queries of the tables, before and after undo. Reference counts show whether the
 * list gives back the records it holds.
 */
#include "CardListProject.h"

#include "TableDump.h"

#include "core/Database.h"
#include "core/SqliteQueryFunctions.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Beat.h"
#include "records/picklists/ColorCode.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "records/world/Thing.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityFactTopic.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "session/UndoableEdit.h"
#include "viewmodels/boards/BoardListItems.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/cardlists/SceneLinkLists.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

#include <map>

namespace {

// The rows as "class:title" texts, dividers as "[title]".
QStringList rowTexts(const CardListModel &model)
{
    // The titles come through data() with its default role, so this compares the text a view would
    // paint, not the record's fields. The brackets are added here; a divider and an object of the
    // same title therefore stay distinguishable in the expected lists.
    QStringList texts;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QString title = model.data(model.index(i)).toString();
        texts << (model.row(i).isDivider() ? QStringLiteral("[%1]").arg(title) : title);
    }
    return texts;
}

// Gives an empty string for an unknown key. Expected dividers are built from the stored title, so
// the tests don't depend on what the project's character types are called.
QString typeTitle(Story &story, const QString &uuid)
{
    std::shared_ptr<CharacterType> type = records<CharacterType>(story).getForUUID(uuid);
    return type ? type->title() : QString();
}

// Drops this list's row at from above row to.
bool dropRow(CardListModel &model, int from, int to)
{
    // proposedRow is a gap, not a row: 0 is above the first row and rowCount() is below the last.
    // The pair names the dragged block as first row and length, here one row. The drag string has
    // to be read from the model before the drop, while from still points at the dragged row.
    CardListDrag::DropQuery query;
    query.proposedRow = to;
    query.ours = std::pair{from, 1};
    query.fromOurViews = true;
    query.strings = {model.dragString(from)};
    return model.drop(query);
}

} // namespace

// The characters are created in the reverse of their sort orders, Cy with 2 and then Ann with 1,
// so the expected order can't come from the order of insertion. The second half counts the list's
// holds on its records, dividers included.
TEST(CardListModel, CharactersUnderTheirTypesEachRecordHeldOnce)
{
    CardListProject project;
    Story &story = project.story();
    project.character("Cy", project.firstType, 2);
    project.character("Ann", project.firstType, 1);
    const QString first = typeTitle(story, project.firstType);
    const QString second = typeTitle(story, project.secondType);

    CardListModel model(*project.session, story);
    ASSERT_TRUE(model.setDisplayType(1));
    // The second type has no characters and keeps its divider.
    EXPECT_EQ(rowTexts(model), (QStringList{"[" + first + "]", "Ann", "Cy", "[" + second + "]"}));
    // Row 0 is the first type's divider, the place a new character of that type is added from.
    EXPECT_TRUE(model.row(0).canAdd);

    // These shared pointers keep the records alive once the list has let go, so their counts can
    // still be read. userCount() is a count of its own: the extra pointers held here do not raise
    // it, and 1 means the list's single hold.
    std::vector<std::shared_ptr<BaseDatabaseObject>> shown;
    for (const CardListRow &row : model.rows())
        shown.push_back(row.record);
    for (const auto &record : shown)
        EXPECT_EQ(record->userCount(), 1);
    // Clearing the display type has to empty the rows and release each record exactly once. A
    // count left at 1 would be a leaked hold, and one below 0 a double release.
    model.setDisplayType(DisplayTypes::kCleared);
    EXPECT_EQ(model.rowCount(), 0);
    for (const auto &record : shown)
        EXPECT_EQ(record->userCount(), 0);
}

// A list that lacks an input is empty but not failed: setDisplayType() still returns true with no
// rows. False is kept for a read that went wrong, as the dropped table further down shows.
TEST(CardListModel, HeaderListsAndListsThatNeedInputs)
{
    CardListProject project;
    CardListModel model(*project.session, project.story());
    ASSERT_TRUE(model.setDisplayType(2));
    ASSERT_EQ(model.rowCount(), 1);                     // the heading alone
    EXPECT_EQ(model.row(0).recordClass, QStringLiteral("HEADER"));
    EXPECT_EQ(model.addRequest(0).kind, DividerAddRequest::Kind::Location);

    // Again stored against their order, Harbour with 2 before Attic with 1.
    project.location("Harbour", 2);
    project.location("Attic", 1);
    ASSERT_TRUE(model.reload());
    // mid(1) leaves out the heading, whose text is not the matter here.
    EXPECT_EQ(rowTexts(model).mid(1), (QStringList{"Attic", "Harbour"}));

    ASSERT_TRUE(model.setDisplayType(8));               // no story group set
    EXPECT_EQ(model.rowCount(), 0);
    // Entity type 1 binds the list to one object. A display type that has no such variant must
    // show nothing rather than fall back to the whole project's beats.
    model.setEntity(1, QStringLiteral("some-character"));
    ASSERT_TRUE(model.setDisplayType(0));               // beats have no bound variant
    EXPECT_EQ(model.rowCount(), 0);
    // Entity type 0 with an empty key unbinds the list again, so display type 12 is asked for
    // without the object it needs.
    model.setEntity(0, QString());
    ASSERT_TRUE(model.setDisplayType(12));
    EXPECT_EQ(model.rowCount(), 0);
}

// A drop under another divider changes both the type and the order of a character. Rows before the
// drop: 0 first divider, 1 Ann, 2 Bob, 3 second divider, 4 Cy. Gap 5 is the end of the list.
// Afterwards the characters are numbered straight through, across the dividers: Bob 1, Cy 2 (was
// 7), Ann 3.
TEST(CardListModel, ReorderUnderAnotherTypeIsOneUndoStep)
{
    CardListProject project;
    Story &story = project.story();
    const QString ann = project.character("Ann", project.firstType, 1);
    const QString bob = project.character("Bob", project.firstType, 2);
    const QString cy = project.character("Cy", project.secondType, 7);
    CardListModel model(*project.session, story);
    ASSERT_TRUE(model.setDisplayType(1));
    // The spy has to exist before the drop, since it records only what is emitted after it is
    // attached.
    QSignalSpy orders(&model, &CardListModel::orderChanged);
    // The dump is of the whole database, so an undo that leaves a stray change in another table is
    // caught as well.
    const QString before = tableDump(project.path());

    // Ann (row 1) below Cy, the last row under the second type's divider.
    ASSERT_TRUE(dropRow(model, 1, 5));
    EXPECT_EQ(rowTexts(model).mid(1), (QStringList{"Bob", "[" + typeTitle(story, project.secondType) + "]", "Cy", "Ann"}));
    // Read back through the record cache rather than the rows, to see that the move reached the
    // record itself.
    const std::shared_ptr<Character> moved = records<Character>(story).getForUUID(ann);
    EXPECT_EQ(moved->characterTypeUUID(), project.secondType);
    EXPECT_EQ(moved->sortOrder(), 3);
    EXPECT_EQ(records<Character>(story).getForUUID(bob)->sortOrder(), 1);
    EXPECT_EQ(records<Character>(story).getForUUID(cy)->sortOrder(), 2);
    EXPECT_EQ(project.session->undoMenuTitle(), QStringLiteral("Undo Reorder"));
    // One signal for the whole drop, although three characters were renumbered.
    ASSERT_EQ(orders.count(), 1);
    EXPECT_EQ(orders.at(0).at(0).toInt(), 2);
    const QString after = tableDump(project.path());

    // One undo must bring back type and orders together, and one redo must give exactly the state
    // after the drop. The difference of the dumps is printed only when they don't match.
    project.session->undo(*project.window);
    EXPECT_EQ(tableDump(project.path()), before) << dumpDifference(before, tableDump(project.path())).toStdString();
    project.session->redo(*project.window);
    EXPECT_EQ(tableDump(project.path()), after) << dumpDifference(after, tableDump(project.path())).toStdString();
}

// Separates three outcomes of a drop: refused (false), accepted with a change (true and an undo
// step), and accepted without a change (true and no undo step). Callers can't take true to mean
// that something was written.
TEST(CardListModel, ADropThatChangesNothingRegistersNothing)
{
    CardListProject project;
    project.character("Ann", project.firstType, 1);
    project.character("Bob", project.firstType, 2);
    CardListModel model(*project.session, project.story());
    ASSERT_TRUE(model.setDisplayType(1));
    const QString before = tableDump(project.path());
    // Nothing can stand above the first divider, because a character takes its type from the
    // divider above it.
    EXPECT_FALSE(dropRow(model, 1, 0));                 // above the first divider: refused
    // Gap 2 lies directly under row 1, so Ann would land where she already is.
    EXPECT_FALSE(dropRow(model, 1, 2));                 // right below itself: refused
    // Bob above Ann and back: the second drop restores the stored orders.
    ASSERT_TRUE(dropRow(model, 2, 1));
    // The way back is taken by undo, not by a second drop. After it the step is used up, which is
    // why canUndo() is false below: the drop registered one step and no more.
    ASSERT_TRUE(project.session->canUndo());
    project.session->undo(*project.window);
    // The rows must match the stored orders again, Ann in row 1 and Bob in row 2, before the next
    // drop names row positions.
    ASSERT_TRUE(model.reload());
    EXPECT_EQ(tableDump(project.path()), before);
    EXPECT_FALSE(project.session->canUndo());

    // A string whose record left the list moves nothing; the orders are
    // already 1, 2, so nothing is written or registered.
    CardListDrag::DropQuery stale;
    // Gap 3 is the end of the first type, below Bob. The pair claims row 1, but the string names a
    // record the list doesn't have, and the string decides what is moved.
    stale.proposedRow = 3;
    stale.ours = std::pair{1, 1};
    stale.strings = {QStringLiteral("Character:not-listed:1")};
    // canDrop() accepts this query; that the record isn't listed matters only in drop(), which
    // then finds nothing to move.
    ASSERT_TRUE(model.canDrop(stale));
    EXPECT_TRUE(model.drop(stale));
    EXPECT_FALSE(project.session->canUndo());
    EXPECT_EQ(tableDump(project.path()), before);
}

// removeObject() takes a single row out in place, without reading the list again. It must release
// the removed record, keep the holds on the others and leave dividers alone even when their type
// has become empty.
TEST(CardListModel, ADeletedObjectLeavesItsRowAndGivesItsRecordBack)
{
    CardListProject project;
    const QString ann = project.character("Ann", project.firstType, 1);
    project.character("Bob", project.firstType, 2);
    CardListModel model(*project.session, project.story());
    ASSERT_TRUE(model.setDisplayType(1));
    // Held here so that the count can be read after the list has dropped the record, and so that
    // Bob can be compared by identity later.
    const std::shared_ptr<BaseDatabaseObject> record = model.row(1).record;
    const std::shared_ptr<BaseDatabaseObject> bob = model.row(2).record;

    // Class and key have to match together. Ann's key under another class is no match, and neither
    // is an unknown key under the right class; both return false.
    EXPECT_FALSE(model.removeObject(QStringLiteral("Thing"), ann));     // another class
    EXPECT_FALSE(model.removeObject(QStringLiteral("Character"), QStringLiteral("unknown")));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    EXPECT_TRUE(model.removeObject(QStringLiteral("Character"), ann));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(record->userCount(), 0);
    EXPECT_EQ(model.rowCount(), 3);                     // both dividers stay
    // Bob moved up from row 2 to row 1 as the same object, still held once: the remaining rows
    // were shifted, not rebuilt.
    EXPECT_EQ(model.row(1).record, bob);
    EXPECT_EQ(bob->userCount(), 1);
}

// A saved rename must reach the list as dataChanged and not as modelReset. Views drop their
// selection and current index on a reset, so a reset for each edit made elsewhere would disturb
// the user.
TEST(CardListModel, ARenameElsewhereIsADataChangeOfTheSameRows)
{
    CardListProject project;
    const QString ann = project.character("Ann", project.firstType, 1);
    CardListModel model(*project.session, project.story());
    ASSERT_TRUE(model.setDisplayType(1));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    {
        // The block bounds the lives of the edit and of the retained character. Both are gone
        // before the checks, so the user count read at the end is the list's own hold and not this
        // one's as well.
        UndoableEdit edit(*project.session, QStringLiteral("Rename"));
        Retained<Character> character = records<Character>(project.story()).retainForUUID(ann);
        character->setCharacterName(QStringLiteral("Anna"));
        // Saving through the edit's context ties the change to that edit; commit() completes it
        // before the model is checked.
        ASSERT_TRUE(character->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.data(model.index(1)).toString(), QStringLiteral("Anna"));
    EXPECT_EQ(model.row(1).record->userCount(), 1);
}

// The position is kept per list, under a key that depends on the display type, as a setting of the
// story. It is stored as text with six decimals, so the number used here is one that survives the
// conversion unchanged.
TEST(CardListModel, ScrollFractionIsAViewSettingOfTheListsKey)
{
    CardListProject project;
    Story &story = project.story();
    CardListModel model(*project.session, story);
    ASSERT_TRUE(model.setDisplayType(1));
    EXPECT_EQ(model.scrollKey(), QStringLiteral("QMKLastCharactersListScrollPercentage"));
    ASSERT_TRUE(model.storeScrollFraction(0.25));
    EXPECT_EQ(Setting::getSettingForStoryUUID(story, model.scrollKey(), story.uuid())->settingValue(),
              QStringLiteral("0.250000"));
    // 0.25 is exact both in binary and in the stored "0.250000", so the round trip can be compared
    // without a wider tolerance.
    EXPECT_DOUBLE_EQ(model.storedScrollFraction(), 0.25);
    EXPECT_FALSE(project.session->canUndo());           // no undo step for a view setting
    ASSERT_TRUE(model.setDisplayType(7));
    // A list without a stored position answers false instead of writing under an empty or foreign
    // key.
    EXPECT_FALSE(model.storeScrollFraction(0.5));       // the holding area keeps none
}

// activation() and addRequest() complement each other: a divider opens nothing but can add, an
// object row opens but adds nothing. Both answer with a None value instead of failing when they
// don't apply.
TEST(CardListModel, DoubleClickOpensObjectsNeverDividers)
{
    CardListProject project;
    const QString ann = project.character("Ann", project.firstType, 1);
    CardListModel model(*project.session, project.story());
    ASSERT_TRUE(model.setDisplayType(1));
    EXPECT_EQ(model.activation(0).action, CardListActivation::Action::None);
    // -1 is the row of an invalid QModelIndex, so a double click on empty space may be passed on
    // as it is.
    EXPECT_EQ(model.activation(-1).action, CardListActivation::Action::None);
    const CardListActivation opened = model.activation(1);
    EXPECT_EQ(opened.action, CardListActivation::Action::FullView);
    EXPECT_EQ(opened.kind, FullViewKind::Character);
    EXPECT_EQ(opened.uuid, ann);
    // A character row can be opened although the list doesn't let it be selected.
    EXPECT_FALSE(model.isSelectable(1));
    // The request carries the type of the divider it came from, so the new character can be made
    // under that type without another look at the rows.
    EXPECT_EQ(model.addRequest(0).kind, DividerAddRequest::Kind::CharacterOfType);
    EXPECT_EQ(model.addRequest(0).typeUUID, project.firstType);
    EXPECT_EQ(model.addRequest(1).kind, DividerAddRequest::Kind::None);
}

namespace {

// A member story of the group "group-1", written without undo.
QString memberStory(Story &project, const QString &title, qint64 number)
{
    // Number and sort order get the same value, so the stories are listed in the order of their
    // numbers. An empty string tells that the insert failed.
    Story member;
    member.setTitle(title);
    member.setStoryNumber(number);
    member.setSortOrder(number);
    member.setStoryGroupUUID(QStringLiteral("group-1"));
    ChangeContext none;
    return member.insertIntoDatabase(project, true, none) ? member.uuid() : QString();
}

} // namespace

// Numbering starts at the lowest number the group had, not at 1. Here the group holds 5, 6 and 7;
// dropping Finale at the top gives Finale 5, the old chapter 5 becomes 6 and the old 6 becomes 7.
// Titles made of the chapter word and the number follow the new number, while a title such as
// "Finale" stays.
TEST(CardListModel, StoriesOfANovelRenumberFromTheGroupsFirstNumber)
{
    CardListProject project;
    Story &story = project.story();
    story.setStoryFileType(4);                          // a novel by chapter, as shown
    // The chapter word is localized, so the titles are built from the same string table entry to
    // be recognized in any language.
    const QString chapter = localizedString(QStringLiteral("CHAPTER"));
    memberStory(story, chapter + " 5", 5);
    memberStory(story, chapter + " 6", 6);
    const QString finale = memberStory(story, QStringLiteral("Finale"), 7);
    CardListModel model(*project.session, story);
    // The group has to be known before display type 8 is set; without it that list is empty.
    model.setStoryGroupUUID(QStringLiteral("group-1"));
    ASSERT_TRUE(model.setDisplayType(8));
    // Only the three members are rows. There are no dividers, and the project's own story, which
    // was not put into the group, is not listed.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.activation(0).action, CardListActivation::Action::EditChapter);
    const QString before = tableDump(project.path());

    ASSERT_TRUE(dropRow(model, 2, 0));
    EXPECT_EQ(rowTexts(model), (QStringList{"Finale", chapter + " 6", chapter + " 7"}));
    EXPECT_EQ(StoryGroup::getStoryForUUID(story, finale)->storyNumber(), 5);
    const QString after = tableDump(project.path());

    project.session->undo(*project.window);
    EXPECT_EQ(tableDump(project.path()), before) << dumpDifference(before, tableDump(project.path())).toStdString();
    project.session->redo(*project.window);
    EXPECT_EQ(tableDump(project.path()), after);

    // The same row now answers differently with no reload in between: what a double click does
    // follows the story's file type, not something fixed when the rows were read.
    story.setStoryFileType(2);                          // a series opens the member story
    EXPECT_EQ(model.activation(0).action, CardListActivation::Action::OpenStoryGroupStory);
}

// Member stories are reported to the model by key through storyRetitled() and storyDeleted(), and
// each call updates the rows of that one story.
TEST(CardListModel, RetitledAndDeletedMemberStories)
{
    CardListProject project;
    Story &story = project.story();
    const QString first = memberStory(story, QStringLiteral("Pilot"), 1);
    const QString second = memberStory(story, QStringLiteral("Second"), 2);
    CardListModel model(*project.session, story);
    model.setStoryGroupUUID(QStringLiteral("group-1"));
    ASSERT_TRUE(model.setDisplayType(8));
    // A drag string has three parts joined by colons, beginning with the class and the key. With
    // two stories there is an order to change, so the row can be dragged.
    EXPECT_EQ(model.dragString(0), "StoryGroupStory:" + first + ":0");

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Nothing was renamed in the database; the call alone has to produce the one dataChanged.
    model.storyRetitled(second);
    EXPECT_EQ(changes.count(), 1);

    // Deletion is a flag on a row that stays in the table. It is saved before the model is told,
    // so a model that reads the group again finds the story already gone.
    std::shared_ptr<Story> gone = StoryGroup::getStoryForUUID(story, second);
    gone->setDeletedFlag(1);
    ChangeContext none;
    ASSERT_TRUE(gone->save(none));
    model.storyDeleted(second);
    EXPECT_EQ(rowTexts(model), QStringList{"Pilot"});
    EXPECT_EQ(model.dragString(0), QString());          // the only story is not dragged
}

// The counterpart to lists that lack an input: here the table behind display type 3 is gone, so
// the query itself fails. setDisplayType() must return false and leave no half-built rows, so that
// an error can't be taken for a project without things.
TEST(CardListModel, AFailedReadIsReportedWithAnEmptyList)
{
    CardListProject project;
    CardListModel model(*project.session, project.story());
    ASSERT_TRUE(project.file->database().exec(QStringLiteral("DROP TABLE tblThing")));
    EXPECT_FALSE(model.setDisplayType(3));
    EXPECT_EQ(model.rowCount(), 0);                     // not a heading over no things
}

namespace {

// Makes a record of type T, lets the callback fill it in and inserts it without an undo step. T is
// named by the caller and the callback's type is deduced, as in stored<Beat>(story, [&](Beat &b) {
// ... }). The result is the new key, or an empty string when the insert failed.
template <class T, class Set>
QString stored(Story &story, Set set)
{
    T record;
    set(record);
    ChangeContext none;
    return record.insertIntoDatabase(story, true, none) ? record.uuid() : QString();
}

} // namespace

// A beat points at a section by key, but the section belongs to a style, not to the sheet. The
// model attaches it to the row only when its style is the one the sheet uses: the sheet has
// "style-1", so "Opening" gets its section, while "Stray", whose section is of "style-2", is
// listed without one.
TEST(CardListModel, BeatsWithTheSectionOfTheirBeatSheet)
{
    CardListProject project;
    Story &story = project.story();
    const QString sheet = stored<BeatSheet>(story, [&](BeatSheet &s) {
        s.setStoryUUID(story.uuid());
        s.setBeatSheetStyleUUID(QStringLiteral("style-1"));
        s.setPageCount(100);
    });
    const auto section = [&](const char *style, qint64 order) {
        return stored<BeatSheetSection>(story, [&](BeatSheetSection &s) {
            s.setBeatSheetStyleUUID(QLatin1String(style));
            s.setSortOrder(order);
            s.setStartingPageNumber(1);
            s.setEndingPageNumber(50);
        });
    };
    const QString own = section("style-1", 1);
    const QString other = section("style-2", 2);      // of another style
    const auto beat = [&](const QString &sectionUUID, const char *text) {
        return stored<Beat>(story, [&](Beat &b) {
            b.setBeatSheetUUID(sheet);
            b.setBeatSheetSectionUUID(sectionUUID);
            b.setDescription(QLatin1String(text));
        });
    };
    const QString opening = beat(own, "Opening");
    beat(other, "Stray");

    CardListModel model(*project.session, story);
    // The beat list takes its sheet as an input of its own, separate from setEntity().
    model.setBeatSheetUUID(sheet);
    ASSERT_TRUE(model.setDisplayType(0));
    EXPECT_EQ(rowTexts(model), (QStringList{"Opening", "Stray"}));
    // An assertion, not an expectation, because the next line dereferences the pointer.
    ASSERT_TRUE(model.row(0).section);
    EXPECT_EQ(model.row(0).section->uuid(), own);
    EXPECT_FALSE(model.row(1).section);                 // not a section of the sheet
    const CardListActivation opened = model.activation(0);
    EXPECT_EQ(opened.kind, FullViewKind::Beat);
    EXPECT_EQ(opened.uuid, opening);
    // The activation names the sheet besides the beat, so the opened view knows in which sheet the
    // beat stands.
    EXPECT_EQ(opened.beatSheetUUID, sheet);
    // Beats can't be dragged from this list even though there are two of them, unlike stories,
    // where only a lone one has an empty drag string.
    EXPECT_EQ(model.dragString(0), QString());
}

namespace {

// A thing with annotation types of its own: the file's types of entity type
// 3 are gone, and two of each kind are made, "Second" ordered after "First".
struct ObjectListProject : CardListProject {
    // Key of the one thing the annotations are attached to. The constructor sets it and note()
    // relies on it.
    QString thing;
    std::map<QString, QString> types;       // "EntityNoteType:First" -> key

    // The order matters: the file's own types are marked deleted first, because the same UPDATE
    // run later would also hide the types made here. Attachment types are cleared but not
    // replaced, so a test that lists attachments has to insert its own.
    ObjectListProject()
    {
        Story &s = story();
        for (const char *table : {"tblEntityNoteType", "tblEntityFactTopic",
                                  "tblEntityTrackingType", "tblEntityAttachmentType"})
            s.database()->exec(QStringLiteral("UPDATE %1 SET DeletedFlag = 1 WHERE EntityType = 3")
                                   .arg(QLatin1String(table)));
        Thing made;
        made.setTitle(QStringLiteral("LAMP"));
        ChangeContext none;
        made.insertIntoDatabase(s, true, none);
        thing = made.uuid();
        makeTypes<EntityNoteType>();
        makeTypes<EntityFactTopic>();
        makeTypes<EntityTrackingType>();
    }

    template <class T>
    void makeTypes()
    {
        // "Second" is inserted first and gets 3, "First" comes after it and gets 2. Insertion
        // order and sort order disagree on purpose: a list that ignored the sort order would show
        // them the wrong way round.
        qint64 order = 3;
        for (const char *title : {"Second", "First"}) {
            T type;
            type.setEntityType(3);
            type.setTitle(QLatin1String(title));
            type.setSortOrder(order--);
            ChangeContext none;
            type.insertIntoDatabase(story(), true, none);
            // Keyed by the type record's class and title, so the same title can be used for each
            // kind of annotation.
            types[classOf<T>() + ":" + title] = type.uuid();
        }
    }

    template <class T>
    static QString classOf() { return T::staticTableInfo().recordClass(); }

    // The type is given by its title, "First" or "Second". The lookup uses the map's operator[],
    // so a misspelt title is not reported: it adds an empty entry and the note is stored with an
    // empty type key.
    QString note(const QString &type, const QString &text, qint64 sortOrder)
    {
        EntityNote made;
        made.setEntityType(3);
        made.setEntityUUID(thing);
        made.setEntityNoteTypeUUID(types["EntityNoteType:" + type]);
        made.setNote(text);
        made.setSortOrder(sortOrder);
        ChangeContext none;
        made.insertIntoDatabase(story(), true, none);
        return made.uuid();
    }

    // The live rows of a table, in key order: undo leaves an added row
    // behind as deleted.
    QString liveRows(const QString &table) const
    {
        // Cuts one table's section out of the dump, from its "== name (" line to the next line
        // starting with "== ". The " (" in the search text keeps tblEntityNote from matching
        // tblEntityNoteType.
        const QString dump = tableDump(path());
        const qsizetype from = dump.indexOf("== " + table + " (");
        const qsizetype to = dump.indexOf("\n== ", from + 1);
        QStringList live;
        // mid(1) skips the section's own heading line.
        for (const QString &line : dump.mid(from, to - from).split('\n').mid(1)) {
            // The check reads the last column of the dumped line as the deleted flag, so it holds
            // only for tables that end with it. The bar is part of the match: a line ending in
            // "|10" is not taken for live.
            if (line.endsWith(QLatin1String("|0")))
                live << line;
        }
        return live.join('\n');
    }

    // Returns a single value as text. Checks on several rows therefore pack them into one string
    // with group_concat over an ordered subquery.
    QString value(const QString &sql) const
    {
        return SqliteQueryFunctions::stringScalarFromQuery(sql, {}, *story().database());
    }
};

// Finds the divider by its plain title, without the brackets rowTexts() adds, and returns what the
// model offers to add there. When no divider has that title the result is a default request, so
// callers check the kind or the outcome.
DividerAddRequest addOf(const CardListModel &model, const QString &typeTitle)
{
    for (int i = 0; i < model.rowCount(); ++i) {
        if (model.row(i).isDivider() && CardListModel::titleOf(model.row(i)) == typeTitle)
            return model.addRequest(i);
    }
    return {};
}

} // namespace

// Notes stand under their types in the types' order, each type by sort
// order; a type without notes keeps its divider. An add from a divider puts
// an empty note last of its type, numbers every note of the list 1 to n
// across the types, and is one undo step.
TEST(CardListModel, NotesUnderTheirTypesAndAnAddFromADivider)
{
    // "brass" has the highest sort order, 9, and still comes first, because the order of the types
    // outranks that of the notes. The add then renumbers: brass 9 to 1, the new note 2, dented 1
    // to 3, creaks 2 to 4.
    ObjectListProject project;
    Story &story = project.story();
    const QString later = project.note("Second", "creaks", 2);
    project.note("First", "brass", 9);
    project.note("Second", "dented", 1);
    CardListModel model(*project.session, story);
    // Entity type 3 stands for things here, matching the type the fixture writes into its notes
    // and note types.
    model.setEntity(3, project.thing);
    ASSERT_TRUE(model.setDisplayType(9));
    EXPECT_EQ(rowTexts(model), (QStringList{"[First]", "brass", "[Second]", "dented", "creaks"}));
    EXPECT_EQ(model.scrollKey(), QStringLiteral("QMKLastFullThingNotesScrollPercentage"));
    EXPECT_EQ(model.activation(1).action, CardListActivation::Action::EditAnnotation);
    EXPECT_EQ(model.activation(1).recordClass, QStringLiteral("EntityNote"));
    EXPECT_EQ(model.activation(0).action, CardListActivation::Action::None);

    const QString before = project.liveRows("tblEntityNote");
    // The request is taken from the divider as the interface would take it, so its type key comes
    // from the model and not from the test.
    const DividerAddRequest request = addOf(model, "First");
    ASSERT_EQ(request.kind, DividerAddRequest::Kind::NoteOfType);
    const QString added = model.addAnnotation(request);
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(rowTexts(model), (QStringList{"[First]", "brass", "", "[Second]", "dented", "creaks"}));
    EXPECT_EQ(model.row(2).uuid, added);
    // The new note appears as "=2", its text being empty. In SQLite a NULL text would make the
    // whole term NULL and group_concat would skip it, so this also proves that an empty string was
    // stored.
    EXPECT_EQ(project.value("SELECT group_concat(Note || '=' || SortOrder, ',') FROM "
                            "(SELECT Note, SortOrder FROM tblEntityNote WHERE EntityUUID = '"
                            + project.thing + "' ORDER BY SortOrder)"),
              QStringLiteral("brass=1,=2,dented=3,creaks=4"));
    EXPECT_EQ(project.session->undoMenuTitle(), "Undo " + localizedString("ADDENTITYNOTE"));
    // The new note is the cache's own, held once by the list.
    EXPECT_EQ(records<EntityNote>(story).getForUUID(added).get(), model.row(2).record.get());

    // Undo must return the old numbers as well, 9 for brass and 1 and 2 for the others, not just
    // remove the new note. After the reload creaks is back in row 4: two dividers and two notes
    // stand above it.
    project.session->undo(*project.window);
    EXPECT_EQ(project.liveRows("tblEntityNote"), before);
    ASSERT_TRUE(model.reload());
    EXPECT_EQ(model.indexOf("EntityNote", later), 4);
}

// Facts and tracking entries are listed like notes; a tracking entry added
// for a thing with cards on two boards is mirrored on both cards, in the
// same step, with the entry's sort order and key.
TEST(CardListModel, FactsAndTrackingEntriesMirroredOnTheObjectsCards)
{
    // Starts without any annotation, which shows that both dividers appear over an entirely empty
    // list and can be added from.
    ObjectListProject project;
    Story &story = project.story();
    CardListModel model(*project.session, story);
    model.setEntity(3, project.thing);
    ASSERT_TRUE(model.setDisplayType(19));
    EXPECT_EQ(rowTexts(model), (QStringList{"[First]", "[Second]"}));
    ASSERT_FALSE(model.addAnnotation(addOf(model, "Second")).isEmpty());
    EXPECT_EQ(project.session->undoMenuTitle(), "Undo " + localizedString("ADDENTITYFACT"));

    // Two cards of the same thing on different boards. The mirror entries are expected on these
    // cards, so their keys are collected for the query below.
    QStringList cards;
    for (const char *board : {"board-1", "board-2"}) {
        BoardEntity card;
        card.setBoardUUID(QLatin1String(board));
        card.setEntityType(3);
        card.setEntityUUID(project.thing);
        card.setOnBoardFlag(1);
        ChangeContext none;
        card.insertIntoDatabase(story, true, none);
        cards << card.uuid();
    }
    ASSERT_TRUE(model.setDisplayType(20));
    // Taken after the cards are in place and before the entry is added, so the comparison after
    // undo covers the entry and its mirrors.
    const QString before = project.liveRows("tblEntityTracking");
    QSignalSpy told(project.session.get(), &ProjectSession::recordsChanged);
    const QString entry = model.addAnnotation(addOf(model, "First"));
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(project.session->undoMenuTitle(), "Undo " + localizedString("ADDENTITYTRACKING"));
    // The keys are generated, so their order isn't known in advance. They are sorted to match the
    // ORDER BY EntityUUID of the query.
    cards.sort();
    const QString type = project.types["EntityTrackingType:First"];
    // The mirrors are found by their link to the new entry. Each is expected as card key, entity
    // type 10, sort order 1 and the entry's type, so for two cards the string has two such terms
    // and a missing or doubled mirror changes it.
    EXPECT_EQ(project.value("SELECT group_concat(EntityUUID || '/' || EntityType || '/' || SortOrder"
                            " || '/' || EntityTrackingTypeUUID, ',') FROM (SELECT * FROM "
                            "tblEntityTracking WHERE LinkedToEntityTrackingUUID = '" + entry +
                            "' ORDER BY EntityUUID)"),
              cards[0] + "/10/1/" + type + "," + cards[1] + "/10/1/" + type);
    // The entry itself stays with the thing, entity type 3, and is the first in the list.
    EXPECT_EQ(project.value("SELECT EntityType || '/' || SortOrder FROM tblEntityTracking "
                            "WHERE EntityTrackingUUID = '" + entry + "'"),
              QStringLiteral("3/1"));
    EXPECT_GE(told.count(), 1);
    project.session->undo(*project.window);
    EXPECT_EQ(project.liveRows("tblEntityTracking"), before);
    // Counts over the whole table: the entry and both mirrors must have gone with the one undo.
    EXPECT_EQ(project.value("SELECT count(*) FROM tblEntityTracking WHERE DeletedFlag = 0"),
              QStringLiteral("0"));
    // A request of a type not listed, or of another kind, adds nothing.
    DividerAddRequest other;
    // addAnnotation() answers a request it can't serve with an empty key, the same value callers
    // test for after a failed add.
    other.kind = DividerAddRequest::Kind::Thing;
    EXPECT_TRUE(model.addAnnotation(other).isEmpty());
}

// The set-ups and then the pay-offs that name the object, each under its
// heading, which adds nothing; a double click opens the set-up's view.
TEST(CardListModel, SetupsAndPayoffsOfAnObject)
{
    ObjectListProject project;
    Story &story = project.story();
    // Generic over the record type. The record is taken by value, so a temporary can be passed in
    // and filled here before it is inserted.
    const auto named = [&](auto record, const QString &title, qint64 order) {
        record.setTitle(title);
        record.setSortOrder(order);
        ChangeContext none;
        record.insertIntoDatabase(story, true, none);
        return record.uuid();
    };
    // The leading :: is needed. Inside a test body the plain name would find a member called Setup
    // that GoogleTest declares in its Test class to catch a misspelt SetUp.
    const QString late = named(::Setup(), "Late", 2);
    const QString early = named(::Setup(), "Early", 1);
    // Order 0 would put this set-up at the top if the list showed set-ups that aren't linked to
    // the object.
    named(::Setup(), "Unlinked", 0);
    // The links are made with "Late" first, so the expected order can come only from the set-ups'
    // own sort orders.
    for (const QString &setup : {late, early}) {
        SetupEntity link;
        link.setSetupUUID(setup);
        link.setEntityType(3);
        link.setEntityUUID(project.thing);
        ChangeContext none;
        link.insertIntoDatabase(story, true, none);
    }
    CardListModel model(*project.session, story);
    model.setEntity(3, project.thing);
    ASSERT_TRUE(model.setDisplayType(28));
    // The pay-offs heading stands although nothing is under it.
    EXPECT_EQ(rowTexts(model), (QStringList{"[" + localizedString("SETUPS") + "]", "Early", "Late",
                                            "[" + localizedString("PAYOFFS") + "]"}));
    EXPECT_EQ(model.addRequest(0).kind, DividerAddRequest::Kind::None);
    EXPECT_EQ(model.row(1).kind, CardRowKind::SetupPayoffList);
    EXPECT_EQ(model.activation(1).action, CardListActivation::Action::FullView);
    EXPECT_EQ(model.activation(1).kind, FullViewKind::Setup);
    EXPECT_EQ(model.activation(1).uuid, early);
    EXPECT_EQ(model.scrollKey(), QStringLiteral("QMKLastFullThingSetupsPayoffsScrollPercentage"));
}

// A scene card's set-ups and pay-offs: one block per board it lies on once,
// the boards by their beat sheets' titles (letter case ignored), each with
// its own set-ups and pay-offs headings, even when empty. A board holding
// the scene twice, or only in its holding area, is left out; the rows open
// nothing.
TEST(CardListModel, SetupsAndPayoffsOfASceneCardByBoard)
{
    ObjectListProject project;
    Story &story = project.story();
    // Written as plain SQL because keys, titles and links have to fit together exactly. The boards
    // are inserted with 'beta' before 'Alpha', against the expected order. card-a has both set-ups
    // and card-b the pay-off. card-t1 has a set-up too, which must not show, since its board holds
    // the scene twice; card-h has on-board flag 2, the holding area.
    story.database()->exec(QStringLiteral(
        "INSERT INTO tblBeatSheet (BeatSheetUUID, Title, DeletedFlag) VALUES "
        "('sheet-b', 'beta', 0), ('sheet-a', 'Alpha', 0);"
        "INSERT INTO tblBoard (BoardUUID, EntityUUID, Title, DeletedFlag) VALUES "
        "('board-b', 'sheet-b', 'Second', 0), ('board-a', 'sheet-a', 'First', 0), "
        "('board-twice', 'sheet-a', 'Twice', 0), ('board-held', 'sheet-a', 'Held', 0);"
        "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID, "
        "OnBoardFlag, DeletedFlag) VALUES "
        "('card-a', 'board-a', 7, 'scene', 1, 0), ('card-b', 'board-b', 7, 'scene', 1, 0), "
        "('card-t1', 'board-twice', 7, 'scene', 1, 0), ('card-t2', 'board-twice', 7, 'scene', 1, 0), "
        "('card-h', 'board-held', 7, 'scene', 2, 0);"
        "INSERT INTO tblSetup (SetupUUID, Title, SortOrder, DeletedFlag) VALUES "
        "('setup-late', 'Late', 2, 0), ('setup-early', 'Early', 1, 0);"
        "INSERT INTO tblPayoff (PayoffUUID, Title, SortOrder, DeletedFlag) VALUES "
        "('payoff-1', 'Paid', 1, 0);"
        "INSERT INTO tblBoardEntitySetup (BoardEntitySetupUUID, BoardEntityUUID, SetupUUID, "
        "DeletedFlag) VALUES ('l1', 'card-a', 'setup-late', 0), ('l2', 'card-a', 'setup-early', 0), "
        "('l3', 'card-t1', 'setup-early', 0);"
        "INSERT INTO tblBoardEntityPayoff (BoardEntityPayoffUUID, BoardEntityUUID, PayoffUUID, "
        "DeletedFlag) VALUES ('l4', 'card-b', 'payoff-1', 0);"));
    CardListModel model(*project.session, story);
    model.setEntity(7, QStringLiteral("scene"));
    ASSERT_TRUE(model.setDisplayType(28));
    const QString setups = "[" + localizedString("SETUPS") + "]";
    const QString payoffs = "[" + localizedString("PAYOFFS") + "]";
    // Board "First" comes first through its sheet 'Alpha'. Its pay-offs heading and the set-ups
    // heading of "Second" stand empty, so each block has the same shape.
    EXPECT_EQ(rowTexts(model), (QStringList{"[First]", setups, "Early", "Late", payoffs,
                                            "[Second]", setups, payoffs, "Paid"}));
    EXPECT_EQ(model.row(0).divider, DividerKind::Board);
    EXPECT_EQ(model.row(2).kind, CardRowKind::SetupPayoffList);
    // The row kind is the same as in a thing's list, where a double click opens the set-up. The
    // entity the list is bound to makes the difference.
    EXPECT_EQ(model.activation(2).action, CardListActivation::Action::None);
    EXPECT_EQ(model.scrollKey(),
              QStringLiteral("QMKLastFullSceneCardSetupsPayoffsScrollPercentage"));
}

// The scene's things are the card list's display type 22: a link added
// through the list's object shows at once.
TEST(CardListModel, TheThingsOfASceneCard)
{
    // An empty list has no heading row here, unlike the locations list, so the count starts at 0.
    ObjectListProject project;
    Story &story = project.story();
    CardListModel model(*project.session, story);
    model.setEntity(7, QStringLiteral("scene"));
    ASSERT_TRUE(model.setDisplayType(22));
    EXPECT_EQ(model.rowCount(), 0);
    // The link is written through the session and not through the model; its key is returned,
    // empty on failure.
    ASSERT_FALSE(SceneLinkLists::addLink(*project.session, 22, QStringLiteral("scene"),
                                         project.thing).isEmpty());
    ASSERT_TRUE(model.reload());
    ASSERT_EQ(model.rowCount(), 1);
    // The row stands for the link between scene and thing, not for the thing itself, so code that
    // looks rows up by class has to use the link's class.
    EXPECT_EQ(model.row(0).recordClass, QStringLiteral("SceneCardThing"));
    EXPECT_EQ(model.scrollKey(), QStringLiteral("QMKLastFullSceneCardThingsScrollPercentage"));
}

// Image data dropped on an object's picture becomes its attachment and its
// primary image in one step, the old primary image giving way in the same
// step; the object's cards are told.
TEST(CardListModel, ImageDataBecomesThePrimaryImageInOneStep)
{
    ObjectListProject project;
    Story &story = project.story();
    // The fixture leaves things without attachment types, so one is inserted here, together with
    // an attachment that is already the primary image and has sort order 4.
    story.database()->exec(QString::fromLatin1(
        "INSERT INTO tblEntityAttachmentType (EntityAttachmentTypeUUID, EntityType, Title, "
        "SortOrder, DeletedFlag) VALUES ('pictures', 3, 'Pictures', 1, 0);"
        "INSERT INTO tblEntityAttachment (EntityAttachmentUUID, EntityAttachmentTypeUUID, "
        "EntityType, EntityUUID, AttachmentUUID, PrimaryImageFlag, SortOrder, DeletedFlag) "
        "VALUES ('old', 'pictures', 3, '") + project.thing + "', 'a-old', 1, 4, 0);");
    CardListModel model(*project.session, story);
    model.setEntity(3, project.thing);
    ASSERT_TRUE(model.setDisplayType(10));
    // A real image is encoded to PNG in memory, so the model receives bytes that can be decoded,
    // as it would from a drop.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
    QSignalSpy told(project.session.get(), &ProjectSession::recordsChanged);

    const QString link = model.addAttachmentFromImageData("pictures", png, {0.04, 0.04}, true);
    ASSERT_FALSE(link.isEmpty());
    const QString flags = "SELECT group_concat(EntityAttachmentUUID || '=' || PrimaryImageFlag "
                          "|| '/' || SortOrder, ',') FROM (SELECT * FROM tblEntityAttachment "
                          "WHERE DeletedFlag = 0 ORDER BY SortOrder)";
    // The old attachment keeps its order 4 and loses the flag, 1 to 0. The new one follows with
    // order 5 and takes the flag, so exactly one primary image remains.
    EXPECT_EQ(project.value(flags), "old=0/4," + link + "=1/5");
    // One notice for the whole edit, counted before the undo below can add another. It has to name
    // both attachments, because a follower that shows the old picture must learn that it is no
    // longer the primary one.
    ASSERT_EQ(told.count(), 1);
    const auto written = told.at(0).at(0).value<RecordChanges>();
    EXPECT_TRUE(written.find(EntityAttachment::kTableNumber, link));
    EXPECT_TRUE(written.find(EntityAttachment::kTableNumber, QStringLiteral("old")));
    EXPECT_EQ(project.session->undoMenuTitle(), "Undo " + localizedString("ADDATTACHMENT"));
    project.session->undo(*project.window);
    // The query skips deleted rows, so the undone attachment disappears from the result and the
    // old one has its flag back.
    EXPECT_EQ(project.value(flags), QStringLiteral("old=1/4"));
    // Without an attachment type there is nowhere to file the picture: the result is empty even
    // though the image data is good.
    EXPECT_TRUE(model.addAttachmentFromImageData(QString(), png, {}, false).isEmpty());
}

// The plain colour-code list: the project's scene colour codes in sort
// order, each held once; a list of one object's has none.
TEST(CardListModel, ColourCodesInSortOrder)
{
    CardListProject project;
    Story &story = project.story();
    // High sort orders keep these three behind any codes the project already has. That is why only
    // the last three texts are compared and the size is checked with "at least".
    for (const auto &[title, order] : {std::pair("Third", 1003), std::pair("First", 1001),
                                       std::pair("Second", 1002)}) {
        ColorCode code;
        code.setTitle(QLatin1String(title));
        code.setSortOrder(order);
        code.setFillColor(QStringLiteral("0|128|0|255"));
        ChangeContext none;
        ASSERT_TRUE(code.insertIntoDatabase(story, true, none));
    }
    CardListModel model(*project.session, story);
    ASSERT_TRUE(model.setDisplayType(17));
    const QStringList texts = rowTexts(model);
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{"First", "Second", "Third"}));
    // Checked over the project's existing codes too, not just the three added here.
    for (const CardListRow &row : model.rows()) {
        EXPECT_EQ(row.kind, CardRowKind::ColorCode);
        EXPECT_EQ(row.recordClass, QStringLiteral("ColorCode"));
        EXPECT_EQ(row.record->userCount(), 1);
    }
    // Binding the list to one scene leaves it empty, yet the call succeeds: there is no such
    // variant, and that isn't an error.
    model.setEntity(7, QStringLiteral("some-scene"));
    ASSERT_TRUE(model.setDisplayType(17));
    EXPECT_EQ(model.rowCount(), 0);
}

// A board's list reads its rows from the board, which the board's own
// follower reads again for the same change: a card that comes into the
// holding area is listed though that follower is told after the list.
TEST(CardListModel, ABoardsListReadsTheBoardOnceItsFollowerHas)
{
    // The board is put together in memory and handed to the model by pointer, so it has to outlive
    // the model's use of it. It is declared before the model, and the display type is cleared at
    // the end while both still exist.
    SessionProject project;
    Story &story = project.story();
    // A board of one act with one column, laid out by hand.
    Board board;
    // The column names its act by key. That link is what places the column's header under the
    // act's in the list.
    auto act = std::make_shared<Act>();
    act->setUUID(QStringLiteral("act"));
    auto column = std::make_shared<BeatBoardSection>();
    column->setUUID(QStringLiteral("column"));
    column->setActUUID(QStringLiteral("act"));
    board.acts = {act};
    board.beatBoardSections = {column};
    CardListModel model(*project.session, story);
    model.setBoard(&board, false);
    ASSERT_TRUE(model.setDisplayType(BoardListItems::kHoldingArea));
    EXPECT_EQ(model.rowCount(), 2);                     // the act's and the column's headers
    // The board's follower, told after the list: it takes the new card in.
    QObject boardFollower;
    // Subscribed after the model, so it is told later. A list that read the board the moment it
    // was told would still find blotboxEntities empty and miss the card.
    project.session->subscribe(Follower::Boards, &boardFollower, {BoardEntity::kTableNumber},
                               [&](const MatchedChanges &changes) {
                                   for (const RecordChangeRow *row : changes.rows)
                                       records<BoardEntity>(story).retainUUID(
                                           board.blotboxEntities, row->key);
                               });

    // Stands for a change that comes from a partner: the row is inserted by SQL and then announced
    // as an insertion of 'held'. On-board flag 2 puts the card in the holding area, and its
    // section key puts it into the one column.
    project.partnersBatch(QStringLiteral("INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, "
                                         "EntityType, EntityUUID, OnBoardFlag, "
                                         "BeatBoardSectionUUID) VALUES "
                                         "('held', 'board', 1, 'someone', 2, 'column')"),
                          BoardEntity::kTableNumber, QStringLiteral("held"),
                          RecordChange::Inserted);
    // First makes sure the follower ran and took in exactly one card; otherwise the next check
    // would fail for the wrong reason.
    ASSERT_EQ(board.blotboxEntities.size(), 1u);
    // Index 2 is directly below the act's header in row 0 and the column's header in row 1.
    EXPECT_EQ(model.indexOf(QStringLiteral("BoardEntity"), QStringLiteral("held")), 2);
    model.setDisplayType(DisplayTypes::kCleared);       // before the board goes
}
