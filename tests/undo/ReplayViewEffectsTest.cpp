#include "UndoProject.h"

#include "core/ChangeTexts.h"
#include "core/Database.h"
#include "core/ProjectRecordBases.h"
#include "platform/StringTable.h"
#include "records/project/Setting.h"

#include <gtest/gtest.h>

namespace {

QString setting(Story &story, const char *key)
{
    return Setting::settingValueForKey(story, QString::fromLatin1(key));
}

// The undo text of a save of one row, made by changing it with edit.
template <class Base>
QString editOf(Story &story, const QString &uuid, const std::function<void(Base &)> &edit)
{
    auto row = loadRow<Base>(story, uuid);
    edit(*row);
    return saveRow(*row);
}

QString deleteTextOf(BaseDatabaseObject &row)
{
    QString text;
    ChangeContext context = ChangeContext::undoOnly(&text);
    EXPECT_TRUE(row.deleteFromDatabaseWithGroupUUID(QStringLiteral("group"), context));
    return text;
}

}    // namespace

// Story-world objects: the full view opens unless it is the newest visited
// item (which follows the row); other columns change nothing on screen. No
// call names a column: the views read the rows.
TEST(ReplayViewEffects, StoryWorldUpdatesOpenTheirFullView)
{
    UndoProject project;
    Story &story = project.story();
    const QString ann = insertRow<CharacterRecord>(story);
    const QString wants = editOf<CharacterRecord>(
        story, ann, [](CharacterRecord &c) { c.setWants(QStringLiteral("more")); });
    project.view.visited = {{2, ann}};
    QString redo = project.replay(wants);
    EXPECT_EQ(project.view.calls, QStringList());

    project.view.calls.clear();
    project.view.visited = {{2, ann}, {4, QStringLiteral("other")}};
    project.replay(redo, UndoReplay::Source::Redo);
    EXPECT_EQ(project.view.calls, QStringList{QStringLiteral("openFullView(2,%1,)").arg(ann)});

    project.view.calls.clear();
    project.replay(editOf<CharacterRecord>(
        story, ann, [](CharacterRecord &c) { c.setAge(QStringLiteral("40")); }));
    EXPECT_EQ(project.view.calls, QStringList());
}

// Six things reordered: the things tab on show follows the rows by itself,
// another tab switches to it once, after the records; a full view that was
// open closes.
TEST(ReplayViewEffects, ReorderedThingsBringUpTheirList)
{
    UndoProject project;
    Story &story = project.story();
    QString undoText;
    for (int i = 0; i < 6; ++i) {
        const QString thing = insertRow<ThingRecord>(story);
        undoText +=
            editOf<ThingRecord>(story, thing, [i](ThingRecord &t) { t.setSortOrder(10 + i); });
    }
    struct Case {
        int shownTab;
        QStringList expected;
    };
    const Case cases[] = {
        {3, {QStringLiteral("closeFullObjectView()")}},
        {1, {QStringLiteral("closeFullObjectView()"), QStringLiteral("selectBeatSection(3)")}},
    };
    for (const Case &c : cases) {
        project.view.calls.clear();
        project.view.beatListType = c.shownTab;
        project.view.visited = {{7, QStringLiteral("payoff")}};
        undoText = project.replay(undoText);
        EXPECT_EQ(project.view.calls, c.expected) << c.shownTab;
    }
}

// A record that reorders the things raises the list's flag for the whole
// text: a later record of another column leaves it raised, so the full view
// that was open closes after the last record all the same.
TEST(ReplayViewEffects, AListOrderOfOneRecordHoldsForTheLaterRecords)
{
    UndoProject project;
    Story &story = project.story();
    const QString first = insertRow<ThingRecord>(story);
    const QString second = insertRow<ThingRecord>(story);
    // Shown last first: the reorder, then the other column.
    const QString undoText =
        editOf<ThingRecord>(story, second, [](ThingRecord &t) { t.setPurpose(QStringLiteral("p")); })
        + editOf<ThingRecord>(story, first, [](ThingRecord &t) { t.setSortOrder(5); });
    project.view.beatListType = 3;
    project.view.visited = {{7, QStringLiteral("payoff")}};
    project.replay(undoText);
    EXPECT_EQ(project.view.calls, (QStringList{QStringLiteral("openFullView(4,%1,)").arg(second),
                                               QStringLiteral("closeFullObjectView()")}));
}

// A beat's description opens the beat only when it is the text's one record.
TEST(ReplayViewEffects, BeatDescriptionOpensTheBeatOnlyAlone)
{
    UndoProject project;
    Story &story = project.story();
    const QString beat = insertRow<BeatRecord>(
        story, [](BeatRecord &b) { b.setBeatSheetUUID(QStringLiteral("sheet")); });
    const QString alone = editOf<BeatRecord>(
        story, beat, [](BeatRecord &b) { b.setDescription(QStringLiteral("d")); });
    project.view.beatListType = 0;
    const QString redo = project.replay(alone);
    EXPECT_EQ(project.view.calls,
              QStringList{QStringLiteral("openFullView(1,%1,sheet)").arg(beat)});

    project.view.calls.clear();
    const QString other = insertRow<ThingRecord>(story);
    project.replay(redo + editOf<ThingRecord>(story, other, [](ThingRecord &t) {
                       t.setHistory(QStringLiteral("h"));
                   }));
    EXPECT_TRUE(project.view.callsStartingWith(QStringLiteral("openFullView(1")).isEmpty());
}

// A page count undone while the selector edits another sheet stores the sheet
// as the last selected one, within the inverse text, and makes it the one on
// show; while it edits this sheet nothing is asked (the selector follows the
// row).
TEST(ReplayViewEffects, BeatSheetPageCountChoosesTheSheet)
{
    UndoProject project;
    Story &story = project.story();
    const QString sheet = insertRow<BeatSheetRecord>(story);
    const QString undoText =
        editOf<BeatSheetRecord>(story, sheet, [](BeatSheetRecord &b) { b.setPageCount(120); });
    project.view.selectorBeatSheet = QStringLiteral("another");
    const QString redo = project.replay(undoText);
    EXPECT_EQ(setting(story, "QMKLastSelectedBeatSheetUUID"), sheet);
    EXPECT_EQ(ChangeTexts::readUndoRecords(redo).size(), 2u);
    EXPECT_EQ(
        project.view.callsStartingWith(QStringLiteral("makeLastSelectedBeatSheetCurrent")).size(),
        1);

    project.view.calls.clear();
    project.view.selectorBeatSheet = sheet;
    project.replay(
        editOf<BeatSheetRecord>(story, sheet, [](BeatSheetRecord &b) { b.setPageCount(90); }));
    EXPECT_TRUE(project.view.callsStartingWith(QStringLiteral("makeLastSelectedBeatSheetCurrent"))
                    .isEmpty());

    // Hidden beats come into view.
    story.setBeatSectionShowing(0);
    ASSERT_TRUE(story.quickSave());
    project.view.calls.clear();
    project.replay(
        editOf<BeatSheetRecord>(story, sheet, [](BeatSheetRecord &b) { b.setPageCount(100); }));
    EXPECT_EQ(project.view.callsStartingWith(QStringLiteral("showSection")),
              QStringList{QStringLiteral("showSection(1)")});
}

// Cards: a move asks nothing more (the card follows its row); a card whose on-board flag came back brings
// up its board (and the holding area it went to); the boards follow the row.
TEST(ReplayViewEffects, BoardCardsMoveBetweenHoldingAreaAndCanvas)
{
    UndoProject project;
    Story &story = project.story();
    const QString board = insertRow<BoardRecord>(story, [](BoardRecord &b) {
        b.setBoardWidth(2000);
        b.setBoardHeight(1000);
        b.setZoomPercentage(0.5f);
    });
    const QString card = insertRow<BoardEntityRecord>(story, [&](BoardEntityRecord &e) {
        e.setBoardUUID(board);
        e.setEntityType(7);
        e.setOnBoardFlag(2);
        e.setPercentageLeft(0.25f);
        e.setPercentageTop(0.5f);
    });
    project.view.currentBoard = board;
    project.view.holdingAreaList = true;
    story.setBlotboxSectionShowing(0);
    story.setSectionInFullView(0);
    ASSERT_TRUE(story.quickSave());

    project.replay(editOf<BoardEntityRecord>(
        story, card, [](BoardEntityRecord &e) { e.setPercentageTop(0.75f); }));
    EXPECT_EQ(project.view.calls, QStringList{QStringLiteral("closeFullObjectView()")});

    // Placed on the board, then undone: back to the holding area.
    project.view.calls.clear();
    const QString redo = project.replay(
        editOf<BoardEntityRecord>(story, card, [](BoardEntityRecord &e) { e.setOnBoardFlag(1); }));
    EXPECT_EQ(project.view.calls, (QStringList{QStringLiteral("closeFullObjectView()"),
                                               QStringLiteral("activateBoard(%1)").arg(board),
                                               QStringLiteral("showSection(2)")}));
    project.view.calls.clear();
    project.replay(redo, UndoReplay::Source::Redo);
    EXPECT_EQ(project.view.calls,
              (QStringList{QStringLiteral("closeFullObjectView()"),
                           QStringLiteral("activateBoard(%1)").arg(board)}));

    // On a board that was not shown, the board it went to comes up.
    project.view.calls.clear();
    project.view.currentBoard = QStringLiteral("elsewhere");
    project.replay(
        editOf<BoardEntityRecord>(story, card, [](BoardEntityRecord &e) { e.setOnBoardFlag(2); }));
    EXPECT_EQ(project.view.callsStartingWith(QStringLiteral("activateBoard")),
              QStringList{QStringLiteral("activateBoard(%1)").arg(board)});

    // Back inside a sequence: only the full object view closes; no board
    // comes up and no section leaves its full size.
    auto inSequence = loadRow<BoardEntityRecord>(story, card);
    inSequence->setOnBoardFlag(3);
    ASSERT_TRUE(inSequence->quickSave());
    project.view.calls.clear();
    project.replay(
        editOf<BoardEntityRecord>(story, card, [](BoardEntityRecord &e) { e.setOnBoardFlag(1); }));
    EXPECT_EQ(project.view.calls, QStringList{QStringLiteral("closeFullObjectView()")});
}

// Two scene-card columns: the scene's view follows the row; only the full view
// in front closes.
TEST(ReplayViewEffects, SceneCardColumnsAskOnlyTheFullViewToClose)
{
    UndoProject project;
    Story &story = project.story();
    const QString scene = insertRow<SceneCardRecord>(story);
    project.replay(editOf<SceneCardRecord>(story, scene, [](SceneCardRecord &s) {
        s.setSceneHeading(QStringLiteral("h"));
        s.setDescription(QStringLiteral("d"));
    }));
    EXPECT_EQ(project.view.calls, QStringList{QStringLiteral("closeFullObjectView()")});
}

// A scene edit brings the scene's full view back from further down the
// visited stack; the newest one shows the row already and is asked nothing;
// a stack without the scene's cards closes the full view in front.
TEST(ReplayViewEffects, ASceneComesBackFromDownTheVisitedStack)
{
    UndoProject project;
    Story &story = project.story();
    const QString scene = insertRow<SceneCardRecord>(story);
    const QString card = insertRow<BoardEntityRecord>(story, [&](BoardEntityRecord &e) {
        e.setEntityType(7);
        e.setEntityUUID(scene);
    });
    const QString otherCard = insertRow<BoardEntityRecord>(story, [](BoardEntityRecord &e) {
        e.setEntityType(7);
        e.setEntityUUID(QStringLiteral("another scene"));
    });
    struct Case {
        const char *name;
        std::vector<VisitedItem> visited;
        QStringList calls;
    };
    const Case cases[] = {
        {"newest", {{2, QStringLiteral("c")}, {8, card}}, {}},
        {"further down", {{8, card}, {2, QStringLiteral("c")}},
         {QStringLiteral("openFullView(8,%1,)").arg(card)}},
        {"another scene's card", {{8, otherCard}}, {QStringLiteral("closeFullObjectView()")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        project.view.calls.clear();
        project.view.visited = c.visited;
        project.replay(editOf<SceneCardRecord>(
            story, scene, [&](SceneCardRecord &s) { s.setSceneHeading(QString::fromLatin1(c.name)); }));
        EXPECT_EQ(project.view.calls, c.calls);
    }
}

// A beat's note brings the beat up in its full view, with its beat sheet;
// the beat's full view in front follows the row and is asked nothing.
TEST(ReplayViewEffects, ABeatsNoteShowsTheBeatUnlessItIsInFront)
{
    UndoProject project;
    Story &story = project.story();
    const QString beat = insertRow<BeatRecord>(
        story, [](BeatRecord &b) { b.setBeatSheetUUID(QStringLiteral("sheet")); });
    const QString note = insertRow<EntityNoteRecord>(story, [&](EntityNoteRecord &n) {
        n.setEntityType(8);
        n.setEntityUUID(beat);
    });
    struct Case {
        std::vector<VisitedItem> visited;
        QStringList calls;
    };
    const Case cases[] = {
        {{{2, QStringLiteral("c")}}, {QStringLiteral("openFullView(1,%1,sheet)").arg(beat)}},
        {{{2, QStringLiteral("c")}, {1, beat}}, {}},
    };
    int edit = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(edit);
        project.view.calls.clear();
        project.view.visited = c.visited;
        project.replay(editOf<EntityNoteRecord>(story, note, [&](EntityNoteRecord &n) {
            n.setNote(QStringLiteral("note %1").arg(++edit));
        }));
        EXPECT_EQ(project.view.calls, c.calls);
    }
}

// A label's edit undone brings up the label's board, the full view in front closed.
TEST(ReplayViewEffects, ALabelsEditBringsUpItsBoard)
{
    UndoProject project;
    Story &story = project.story();
    const QString board = insertRow<BoardRecord>(story);
    const QString label = insertRow<BoardLabelRecord>(
        story, [&](BoardLabelRecord &l) { l.setBoardUUID(board); });
    project.view.currentBoard = QStringLiteral("another board");
    project.replay(editOf<BoardLabelRecord>(
        story, label, [](BoardLabelRecord &l) { l.setDescription(QStringLiteral("moved on")); }));
    EXPECT_EQ(project.view.calls, (QStringList{QStringLiteral("closeFullObjectView()"),
                                               QStringLiteral("activateBoard(%1)").arg(board)}));
}

// Facts of each kind open their owner on the facts tab, or turn the newest
// full view to it.
TEST(ReplayViewEffects, FactsShowTheirOwnerOnTheFactsTab)
{
    UndoProject project;
    Story &story = project.story();
    struct Case {
        int entityType;
        const char *key;
        const char *tab;
        int viewType;
    };
    const Case cases[] = {
        {1, "QMKLastCharacterTabSectionSelected", "5", 2},
        {4, "QMKLastRelationshipTabSectionSelected", "4", 5},
        {5, "QMKLastSetupTabSectionSelected", "3", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QString owner = QStringLiteral("owner-%1").arg(c.entityType);
        const QString fact = insertRow<EntityFactRecord>(story, [&](EntityFactRecord &f) {
            f.setEntityType(c.entityType);
            f.setEntityUUID(owner);
        });
        project.view.calls.clear();
        project.view.visited = {};
        const QString redo = project.replay(editOf<EntityFactRecord>(
            story, fact, [](EntityFactRecord &f) { f.setFact(QStringLiteral("f")); }));
        EXPECT_EQ(setting(story, c.key), QString::fromLatin1(c.tab));
        EXPECT_EQ(project.view.calls,
                  QStringList{QStringLiteral("openFullView(%1,%2,)").arg(c.viewType).arg(owner)});

        project.view.calls.clear();
        project.view.visited = {{c.viewType, owner}};
        project.replay(redo, UndoReplay::Source::Redo);
        EXPECT_EQ(project.view.calls,
                  QStringList{QStringLiteral("selectFullViewTab(%1,%2)")
                                  .arg(c.viewType)
                                  .arg(QLatin1String(c.tab))});
    }
}

// A tracking entry of a card on a board activates the card's board (the card
// follows the entry's row).
TEST(ReplayViewEffects, TrackingOfABoardCardActivatesItsBoard)
{
    UndoProject project;
    Story &story = project.story();
    const QString card = insertRow<BoardEntityRecord>(
        story, [](BoardEntityRecord &e) { e.setBoardUUID(QStringLiteral("board")); });
    const QString tracking = insertRow<EntityTrackingRecord>(
        story, [&](EntityTrackingRecord &t) { t.setEntityUUID(card); });
    project.replay(editOf<EntityTrackingRecord>(
        story, tracking, [](EntityTrackingRecord &t) { t.setDescription(QStringLiteral("t")); }));
    EXPECT_EQ(project.view.calls,
              (QStringList{QStringLiteral("closeFullObjectView()"),
                           QStringLiteral("activateBoard(board)")}));
}

// Deleting annotations and links again: the owner is shown on its tab; the
// newest scene view turns to a link's tab, the relationship view follows the
// rows and is asked nothing; card links show one message.
TEST(ReplayViewEffects, DeletedAnnotationsAndLinksShowTheirOwner)
{
    UndoProject project;
    Story &story = project.story();
    QString undoText;
    insertRow<EntityFactRecord>(
        story,
        [](EntityFactRecord &f) {
            f.setEntityType(2);
            f.setEntityUUID(QStringLiteral("location"));
        },
        &undoText);
    project.replay(undoText);
    EXPECT_EQ(setting(story, "QMKLastLocationTabSectionSelected"), QStringLiteral("5"));
    EXPECT_EQ(project.view.calls, QStringList{QStringLiteral("openFullView(3,location,)")});

    // A scene link while the newest visited item is the scene's card.
    const QString scene = insertRow<SceneCardRecord>(story);
    const QString card = insertRow<BoardEntityRecord>(story, [&](BoardEntityRecord &e) {
        e.setBoardUUID(QStringLiteral("board"));
        e.setEntityUUID(scene);
        e.setOnBoardFlag(1);
    });
    project.view.currentBoard = QStringLiteral("board");
    project.view.visited = {{8, card}};
    project.view.calls.clear();
    undoText.clear();
    insertRow<SceneCardCharacterRecord>(
        story, [&](SceneCardCharacterRecord &l) { l.setSceneCardUUID(scene); }, &undoText);
    project.replay(undoText);
    EXPECT_EQ(project.view.calls, QStringList{QStringLiteral("selectFullViewTab(8,2)")});

    // A set-up on a card.
    const QString setup = insertRow<SetupRecord>(
        story, [](SetupRecord &s) { s.setTitle(QStringLiteral("The gun")); });
    project.view.calls.clear();
    undoText.clear();
    insertRow<BoardEntitySetupRecord>(
        story,
        [&](BoardEntitySetupRecord &l) {
            l.setSetupUUID(setup);
            l.setBoardEntityUUID(card);
        },
        &undoText);
    project.replay(undoText);
    EXPECT_EQ(project.view.calls,
              QStringList{QStringLiteral("showMessage(%1,The gun %2)")
                              .arg(localizedString(QStringLiteral("UNDOREDO")),
                                   localizedString(QStringLiteral("REMOVEDFROMSCENE")))});

    // A member of the newest relationship, and a conflict through its member.
    const QString relationship = insertRow<RelationshipRecord>(story);
    const QString member = insertRow<RelationshipMemberRecord>(
        story, [&](RelationshipMemberRecord &m) { m.setRelationshipUUID(relationship); });
    project.view.visited = {{5, relationship}};
    project.view.calls.clear();
    auto memberRow = loadRow<RelationshipMemberRecord>(story, member);
    const QString memberRestore = deleteTextOf(*memberRow);
    project.replay(project.replay(memberRestore), UndoReplay::Source::Redo);
    EXPECT_EQ(project.view.calls, QStringList());

    project.view.visited = {};
    project.view.calls.clear();
    undoText.clear();
    insertRow<RelationshipMemberConflictRecord>(
        story, [&](RelationshipMemberConflictRecord &c) { c.setRelationshipMemberUUID(member); },
        &undoText);
    project.replay(undoText);
    EXPECT_EQ(project.view.calls,
              QStringList{QStringLiteral("openFullView(5,%1,)").arg(relationship)});
}

// Undoing a character's insertion: deleted, the restore record in the redo
// text; the list on show follows the rows: the replay asks nothing of it.
// Redoing it restores the character and shows it in its full view, as its
// add showed it.
TEST(ReplayViewEffects, CharacterInsertionAndDeletion)
{
    UndoProject project;
    Story &story = project.story();
    QString undoText;
    const QString character = insertRow<CharacterRecord>(story, {}, &undoText);
    project.view.beatListType = 2;
    const QString redo = project.replay(undoText);
    EXPECT_EQ(storedValue(story, QStringLiteral("tblCharacter"), QStringLiteral("DeletedFlag"),
                          character),
              QStringLiteral("1"));
    EXPECT_EQ(redo, QStringLiteral("R<e|>33<e|>%1<r|>").arg(character));
    EXPECT_EQ(project.view.calls, QStringList());

    project.view.beatListType = 1;
    EXPECT_EQ(project.replay(redo, UndoReplay::Source::Redo), undoText);
    EXPECT_EQ(storedValue(story, QStringLiteral("tblCharacter"), QStringLiteral("DeletedFlag"),
                          character),
              QStringLiteral("0"));
    EXPECT_EQ(project.view.calls,
              QStringList{QStringLiteral("openFullView(2,%1,)").arg(character)});
}

// Beat sheets added in one step: undone and redone, the window is asked once
// to show the beat sheet the story remembers (its selector follows the rows).
// A label's deletion undone asks nothing: the boards follow the rows.
TEST(ReplayViewEffects, BeatSheetsShowTheRememberedOneAndBoardObjectsAskNothing)
{
    UndoProject project;
    Story &story = project.story();
    QString undoText;
    const QString first = insertRow<BeatSheetRecord>(story, {}, &undoText);
    const QString second = insertRow<BeatSheetRecord>(story, {}, &undoText);
    project.view.selectorBeatSheet = QString();
    const QString redo = project.replay(undoText);
    EXPECT_EQ(storedValue(story, QStringLiteral("tblBeatSheet"), QStringLiteral("DeletedFlag"),
                          first),
              QStringLiteral("1"));
    const QStringList remembered{QStringLiteral("makeLastSelectedBeatSheetCurrent()")};
    EXPECT_EQ(project.view.calls, remembered);
    project.view.calls.clear();
    project.replay(redo, UndoReplay::Source::Redo);
    EXPECT_EQ(storedValue(story, QStringLiteral("tblBeatSheet"), QStringLiteral("DeletedFlag"),
                          second),
              QStringLiteral("0"));
    EXPECT_EQ(project.view.calls, remembered);

    const QString label = insertRow<BoardLabelRecord>(story);
    auto labelRow = loadRow<BoardLabelRecord>(story, label);
    const QString restoreText = deleteTextOf(*labelRow);
    project.view.calls.clear();
    const QString again = project.replay(restoreText);
    EXPECT_EQ(again, QStringLiteral("D<e|>28<e|>%1<r|>").arg(label));
    // The boards follow the restored row by themselves.
    EXPECT_EQ(project.view.calls, QStringList());
}

// Story columns: the window lays itself out from the rows (WindowEffects);
// the replay asks nothing, and the project object is read anew.
TEST(ReplayViewEffects, StorySectionsAskNothing)
{
    UndoProject project;
    Story &story = project.story();
    const QString uuid = story.uuid();
    const float splitter = story.beatsSplitterPercentage();
    project.replay(editOf<StoryRecord>(story, uuid, [](StoryRecord &s) {
        s.setBeatsSplitterPercentage(0.25f);
        s.setBeatSectionShowing(s.beatSectionShowing() ? 0 : 1);
        s.setGeneralNotesSectionShowing(s.generalNotesSectionShowing() ? 0 : 1);
    }));
    EXPECT_EQ(project.view.calls, QStringList());

    // Through the project object itself, which the replay reads anew.
    project.view.calls.clear();
    story.setBeatsSplitterPercentage(0.75f);
    story.setSectionInFullView(story.sectionInFullView() == 3 ? 0 : 3);
    project.replay(saveRow(story));
    EXPECT_EQ(project.view.calls, QStringList());
    EXPECT_FLOAT_EQ(story.beatsSplitterPercentage(), splitter);
}

// Boards, general notes and links: a title alone changes nothing on screen; a
// size reloads the board shown or activates another; notes pass their type
// mark; a scene on the board shown is handled there only; a set-up link of the
// newest set-up only announces.
TEST(ReplayViewEffects, BoardsNotesAndLinksTellTheirViews)
{
    UndoProject project;
    Story &story = project.story();
    const QString shown =
        insertRow<BoardRecord>(story, [](BoardRecord &b) { b.setActiveBoardFlag(1); });
    const QString other = insertRow<BoardRecord>(story);
    project.view.currentBoard = shown;
    project.replay(
        editOf<BoardRecord>(story, shown, [](BoardRecord &b) { b.setTitle(QStringLiteral("t")); }));
    EXPECT_EQ(project.view.calls, QStringList());
    // The board shown follows its row by itself; another one is brought up.
    struct Case {
        QString board;
        QStringList calls;
    };
    for (const Case &c :
         {Case{shown, {QStringLiteral("closeFullObjectView()")}},
          Case{other,
               {QStringLiteral("closeFullObjectView()"), QStringLiteral("activateBoard(%1)").arg(other)}}}) {
        project.view.calls.clear();
        project.replay(
            editOf<BoardRecord>(story, c.board, [](BoardRecord &b) { b.setBoardWidth(3000); }));
        EXPECT_EQ(project.view.calls, c.calls);
    }

    const QString note = insertRow<NoteRecord>(story);
    project.view.calls.clear();
    project.replay(editOf<NoteRecord>(
        story, note, [](NoteRecord &n) { n.setNoteTypeUUID(QStringLiteral("type")); }));
    // The notes board follows the row by itself: the replay only leaves a
    // full view.
    EXPECT_EQ(project.view.calls.value(0), QStringLiteral("closeFullObjectView()"));

    // The scene has cards on the board shown and on another loaded board.
    const QString scene = insertRow<SceneCardRecord>(story);
    QString cardShown;
    for (const QString &board : {other, shown}) {
        cardShown = insertRow<BoardEntityRecord>(story, [&](BoardEntityRecord &e) {
            e.setBoardUUID(board);
            e.setEntityUUID(scene);
            e.setOnBoardFlag(1);
        });
    }
    project.view.loadedBoards = {other, shown};
    project.view.currentBoard = shown;
    const QString link = insertRow<SceneCardThingRecord>(
        story, [&](SceneCardThingRecord &l) { l.setSceneCardUUID(scene); });
    project.view.calls.clear();
    project.replay(editOf<SceneCardThingRecord>(
        story, link, [](SceneCardThingRecord &l) { l.setDescription(QStringLiteral("d")); }));
    EXPECT_EQ(project.view.calls,
              QStringList{QStringLiteral("openFullView(8,%1,)").arg(cardShown)});
    EXPECT_EQ(setting(story, "QMKLastSceneTabSectionSelected"), QStringLiteral("3"));

    const QString setupLink = insertRow<SetupEntityRecord>(
        story, [](SetupEntityRecord &l) { l.setSetupUUID(QStringLiteral("setup")); });
    project.view.visited = {{6, QStringLiteral("setup")}};
    project.view.calls.clear();
    project.replay(editOf<SetupEntityRecord>(
        story, setupLink, [](SetupEntityRecord &l) { l.setDescription(QStringLiteral("d")); }));
    EXPECT_EQ(project.view.calls, QStringList());
}

// A scene link of a scene that is not on the board shown opens the scene's
// first live card on each loaded board that has one, in the boards' order (the
// full view held is the last one asked for); boards not loaded are passed over.
TEST(ReplayViewEffects, SceneLinkOffTheBoardShownOpensItsCardsOnTheLoadedBoards)
{
    UndoProject project;
    Story &story = project.story();
    const QString shown =
        insertRow<BoardRecord>(story, [](BoardRecord &b) { b.setActiveBoardFlag(1); });
    const QString first = insertRow<BoardRecord>(story);
    const QString second = insertRow<BoardRecord>(story);
    const QString unloaded = insertRow<BoardRecord>(story);
    const QString scene = insertRow<SceneCardRecord>(story);
    const auto card = [&](const QString &board, qint64 onBoard, qint64 deleted = 0) {
        return insertRow<BoardEntityRecord>(story, [&](BoardEntityRecord &e) {
            e.setBoardUUID(board);
            e.setEntityUUID(scene);
            e.setOnBoardFlag(onBoard);
            e.setDeletedFlag(deleted);
        });
    };
    card(second, 0);                            // in the holding area
    card(second, 1, 1);                         // deleted
    const QString onFirst = card(first, 1);
    card(first, 1);                             // a later card of the scene on the same board
    const QString onSecond = card(second, 1);
    card(unloaded, 1);
    const QString link = insertRow<SceneCardThingRecord>(
        story, [&](SceneCardThingRecord &l) { l.setSceneCardUUID(scene); });
    const QString opened = QStringLiteral("openFullView(8,%1,)");
    struct Case {
        QStringList loaded;
        QStringList calls;
    };
    for (const Case &c : {
             Case{{shown, first, second}, {opened.arg(onSecond)}},
             Case{{second, first}, {opened.arg(onFirst)}},
             Case{{shown, second}, {opened.arg(onSecond)}},
             Case{{shown}, {}},
         }) {
        SCOPED_TRACE(c.loaded.join(u',').toStdString());
        project.view.currentBoard = shown;
        project.view.loadedBoards = c.loaded;
        project.view.calls.clear();
        project.replay(editOf<SceneCardThingRecord>(story, link, [](SceneCardThingRecord &l) {
            l.setDescription(l.description() + QStringLiteral("d"));
        }));
        EXPECT_EQ(project.view.calls, c.calls);
    }
    // A link whose description stays as it was changes nothing on screen.
    project.view.loadedBoards = {shown, first, second};
    project.view.calls.clear();
    project.replay(editOf<SceneCardThingRecord>(
        story, link, [](SceneCardThingRecord &l) { l.setThingUUID(QStringLiteral("another thing")); }));
    EXPECT_EQ(project.view.calls, QStringList());
}

// A logline undone: the full view closes and a hidden title section is shown
// (the pane and the loglines menu follow the row).
TEST(ReplayViewEffects, CurrentLoglineComesBackIntoView)
{
    UndoProject project;
    Story &story = project.story();
    story.setTitleSectionShowing(0);
    story.setSectionInFullView(0);
    ASSERT_TRUE(story.quickSave());
    const QString logline = insertRow<LoglineRecord>(story);
    project.replay(editOf<LoglineRecord>(story, logline,
                                         [](LoglineRecord &l) { l.setCurrentLoglineFlag(1); }));
    EXPECT_EQ(project.view.calls,
              (QStringList{
                  QStringLiteral("closeFullObjectView()"), QStringLiteral("showSection(0)")}));
}

// An attachment link that a replay changes, deletes or restores shows its
// object on the pictures tab (the cards and views read the pictures from the
// rows); a scene's link on no board shown and a deleted attachment ask nothing.
TEST(ReplayViewEffects, AttachmentLinksShowTheirObject)
{
    UndoProject project;
    Story &story = project.story();
    const auto link = [&](qint64 entityType, QString *undoText) {
        return insertRow<EntityAttachmentRecord>(
            story,
            [entityType](EntityAttachmentRecord &l) {
                l.setEntityType(entityType);
                l.setEntityUUID(QStringLiteral("ann"));
            },
            undoText);
    };

    QString undoText;
    link(1, &undoText);
    project.replay(undoText);                   // deletes the new link
    EXPECT_EQ(project.view.calls, QStringList{QStringLiteral("openFullView(2,ann,)")});

    const QString kept = link(4, nullptr);
    project.view.calls.clear();
    project.replay(editOf<EntityAttachmentRecord>(
        story, kept, [](EntityAttachmentRecord &l) { l.setPrimaryImageFlag(1); }));
    EXPECT_EQ(project.view.calls, QStringList{QStringLiteral("openFullView(5,ann,)")});

    const QString sceneLink = link(7, nullptr);
    project.view.calls.clear();
    project.replay(editOf<EntityAttachmentRecord>(
        story, sceneLink, [](EntityAttachmentRecord &l) { l.setPrimaryImageFlag(1); }));
    EXPECT_EQ(project.view.calls, QStringList());

    project.view.calls.clear();
    undoText.clear();
    link(5, &undoText);
    project.replay(undoText);
    EXPECT_EQ(project.view.calls, QStringList{QStringLiteral("openFullView(6,ann,)")});

    project.view.calls.clear();
    undoText.clear();
    insertRow<AttachmentRecord>(story, {}, &undoText);
    EXPECT_FALSE(project.replay(undoText).isEmpty());
    EXPECT_EQ(project.view.calls, QStringList());
}

// A checklist answer and the settings, the notes board's layout among them,
// ask nothing of the window: the checklist and the notes board follow their rows.
TEST(ReplayViewEffects, ChecklistAnswersAndSettingsAskNothing)
{
    UndoProject project;
    Story &story = project.story();
    const QString answer = insertRow<GreenlightChecklistQuestionRecord>(
        story, [&](GreenlightChecklistQuestionRecord &q) {
            q.setStoryUUID(story.storyUUID());
            q.setQuestionNumber(3);
        });
    const QString tick = editOf<GreenlightChecklistQuestionRecord>(
        story, answer, [](GreenlightChecklistQuestionRecord &q) { q.setAnswer(1); });
    const QString redo = project.replay(tick);
    ASSERT_FALSE(redo.isEmpty());
    EXPECT_EQ(project.view.calls, QStringList());
    project.view.calls.clear();
    EXPECT_FALSE(project.replay(redo, UndoReplay::Source::Redo).isEmpty());
    EXPECT_EQ(project.view.calls, QStringList());

    struct Case {
        const char *key;
        QStringList expected;
    };
    const Case cases[] = {
        {"QMKGeneralNotesLayout", {}},
        {"QMKNotesColumnWidth", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QString row = insertRow<SettingRecord>(story, [&](SettingRecord &s) {
            s.setStoryUUID(story.storyUUID());
            s.setSettingKey(QString::fromLatin1(c.key));
            s.setSettingValue(QStringLiteral("2"));
        });
        const QString change = editOf<SettingRecord>(
            story, row, [](SettingRecord &s) { s.setSettingValue(QStringLiteral("1")); });
        project.view.calls.clear();
        project.replay(change);
        EXPECT_EQ(project.view.calls, c.expected);
    }
}

// A replay of many records that each show their owner on a tab writes that tab's setting once,
// with the last tab asked, after the records: not once per record.
TEST(ReplayViewEffects, ATabSettingIsWrittenOnceAfterTheRecords)
{
    UndoProject project;
    Story &story = project.story();
    QString text;
    // Three facts ask the character's facts tab (5) and a tracking entry its tracking tab (6).
    // An undo replays its records last first, so the tracking entry, written first, asks last.
    const QString tracking = insertRow<EntityTrackingRecord>(story, [](EntityTrackingRecord &t) {
        t.setEntityType(1);
        t.setEntityUUID(QStringLiteral("owner"));
    });
    text += editOf<EntityTrackingRecord>(
        story, tracking, [](EntityTrackingRecord &t) { t.setDescription(QStringLiteral("t")); });
    for (int i = 0; i < 3; ++i) {
        const QString fact = insertRow<EntityFactRecord>(story, [](EntityFactRecord &f) {
            f.setEntityType(1);
            f.setEntityUUID(QStringLiteral("owner"));
        });
        text += editOf<EntityFactRecord>(
            story, fact, [i](EntityFactRecord &f) { f.setFact(QStringLiteral("f%1").arg(i)); });
    }
    ASSERT_TRUE(story.connection()->exec(
        "CREATE TEMP TABLE settingWrites(key TEXT);"
        "CREATE TEMP TRIGGER settingUpdated AFTER UPDATE ON tblSetting"
        " BEGIN INSERT INTO settingWrites VALUES (NEW.SettingKey); END;"
        "CREATE TEMP TRIGGER settingInserted AFTER INSERT ON tblSetting"
        " BEGIN INSERT INTO settingWrites VALUES (NEW.SettingKey); END;"));
    project.view.visited = {};
    project.replay(text);
    EXPECT_EQ(setting(story, "QMKLastCharacterTabSectionSelected"), QStringLiteral("6"));
    Statement writes(*story.connection(),
                     QStringLiteral("SELECT count(*) FROM settingWrites"
                                    " WHERE key = 'QMKLastCharacterTabSectionSelected'"));
    ASSERT_TRUE(writes.stepRow());
    EXPECT_EQ(writes.columnInteger(0), 1);
}
