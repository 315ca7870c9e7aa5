/*
 * Replays undo texts, some written by hand and some recorded by real saves, and checks the stored
 * rows, the cached records, the calls to the view and the text that comes back. The usual path is
 * to insert a row, change it through a save that yields an undo text, replay that text and compare
 * the stored columns with the earlier values. A replay answers its own inverse, which then serves
 * as the redo text, so replaying it has to lead back to the state before. An empty answer means
 * that nothing was changed. Each test builds its own UndoProject.
 */
#include "UndoProject.h"

#include "core/ChangeTexts.h"
#include "records/ProjectRecords.h"
#include "records/project/Setting.h"

#include <gtest/gtest.h>

namespace {

// Builds one undo record by hand, for cases that no save produces. The columns come as finished
// text, with the <v|> and <c|> separators already in place.
QString record(const QString &operation, int table, const QString &uuid,
               const QString &columns = QString())
{
    ChangeTexts::RecordWriter writer(ChangeTexts::kUndoDivider, true);
    writer.element(operation).element(table).element(uuid);
    // Without columns the record ends after its key; no empty fourth element is written.
    if (!columns.isEmpty())
        writer.element(columns);
    return writer.record();
}

// Asks by table, column and key instead of through a CharacterRecord, so the answer does not
// depend on a record object the test holds.
QString characterName(Story &story, const QString &uuid)
{
    return storedValue(story, QStringLiteral("tblCharacter"), QStringLiteral("CharacterName"),
                       uuid);
}

} // namespace

// Texts as the replay cuts them: what is applied and what is skipped.
TEST(UndoReplay, CutsTextsIntoRecordsAndSkipsWhatItCannotApply)
{
    UndoProject project;
    Story &story = project.story();
    const QString uuid = insertRow<CharacterRecord>(
        story, [](CharacterRecord &c) { c.setCharacterName(QStringLiteral("now")); });
    const int table = CharacterRecord::staticTableInfo().number();
    const QString name = QString::number(CharacterRecord::CharacterNameColumn);
    // One update record: operation, table number, key, then column number and value parted by
    // <v|>. The first arg() fills %1 with the table; the second fills %2 and %3 with key and
    // column in one pass.
    const QString update =
        QStringLiteral("U<e|>%1<e|>%2<e|>%3<v|>before").arg(table).arg(uuid, name);
    struct Case {
        const char *what;
        QString text;
        // True when the replay must turn "now" into "before" and answer an inverse; false when the
        // row must stay as it is and the answer must be empty.
        bool applied;
    };
    // Empty elements vanish before positions are counted. With doubled separators the operation,
    // table, key and column still come out as four elements, and the record applies. With an empty
    // key only three are left, so the column text lands where the key belongs and no row matches
    // it.
    const Case cases[] = {
        {"empty text", QString(), false},
        {"separators only", QStringLiteral("<r|><r|><e|><r|>"), false},
        {"trailing record separators", update + QStringLiteral("<r|><r|><r|>"), true},
        {"no record end", update, true},
        {"empty elements are dropped before counting",
         QStringLiteral("U<e|><e|>%1<e|>%2<e|><e|>%3<v|>before<r|>").arg(table).arg(uuid, name),
         true},
        {"an empty key shifts the columns into its place",
         QStringLiteral("U<e|>%1<e|><e|>%2<v|>before<r|>").arg(table).arg(name), false},
        {"an empty column part", QStringLiteral("U<e|>%1<e|>%2<e|><r|>").arg(table).arg(uuid),
         false},
        {"an unknown table", QStringLiteral("U<e|>99<e|>%1<e|>%2<v|>before<r|>").arg(uuid, name),
         false},
        {"a table number that is no number",
         QStringLiteral("U<e|>x<e|>%1<e|>%2<v|>before<r|>").arg(uuid, name), false},
        {"an unknown operation", QStringLiteral("X<e|>%1<e|>%2<r|>").arg(table).arg(uuid), false},
        {"a column without a value separator",
         QStringLiteral("U<e|>%1<e|>%2<e|>%3<r|>").arg(table).arg(uuid, name), false},
        {"an unknown key",
         QStringLiteral("U<e|>%1<e|>nobody<e|>%2<v|>before<r|>").arg(table).arg(name), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString inverse = project.replay(c.text);
        EXPECT_EQ(characterName(story, uuid),
                  c.applied ? QStringLiteral("before") : QStringLiteral("now"));
        EXPECT_EQ(inverse.isEmpty(), !c.applied);
        if (c.applied) {
            // The inverse is the same record with the overwritten value in it, "now" instead of
            // "before". It is closed with <r|> even when the text replayed had no record end. The
            // copy is needed because replace() changes the string it is called on.
            EXPECT_EQ(inverse,
                      QString(update).replace(QLatin1String("before"), QLatin1String("now"))
                          + QStringLiteral("<r|>"));
            // Puts "now" back, since all cases share this one row. Without it the cases after an
            // applied one would start from "before", and those that expect no change would fail.
            project.replay(inverse, UndoReplay::Source::Redo);
        }
    }
}

// A two-column save: one undo puts both values back with one save; its redo
// holds the new values, and redoing gives back the first undo text.
TEST(UndoReplay, UndoOfATwoColumnSaveAndItsRedoAreInversesOfEachOther)
{
    UndoProject project;
    Story &story = project.story();
    const QString uuid = insertRow<CharacterRecord>(story, [](CharacterRecord &c) {
        c.setCharacterName(QStringLiteral("Ann"));
        c.setSortOrder(1);
    });
    auto row = loadRow<CharacterRecord>(story, uuid);
    row->setCharacterName(QStringLiteral("Bea"));
    row->setSortOrder(7);
    const QString undoText = saveRow(*row);
    // Both setters go out in a single save, so the step is one record with two columns, not two
    // records.
    ASSERT_EQ(ChangeTexts::readUndoRecords(undoText).size(), 1u);

    const QString redoText = project.replay(undoText);
    EXPECT_EQ(characterName(story, uuid), QStringLiteral("Ann"));
    EXPECT_EQ(storedValue(story, QStringLiteral("tblCharacter"), QStringLiteral("SortOrder"), uuid),
              QStringLiteral("1"));
    const std::vector<ChangeTexts::UndoRecord> redo = ChangeTexts::readUndoRecords(redoText);
    // Asserts rather than expectations, because the lines below index into these vectors and would
    // read out of range if they were shorter.
    ASSERT_EQ(redo.size(), 1u);
    ASSERT_EQ(redo[0].columns.size(), 2u);
    EXPECT_EQ(redo[0].columns[0].value, QStringLiteral("Bea"));
    EXPECT_EQ(redo[0].columns[1].value, QStringLiteral("7"));
    // The redo overwrites Ann and 1 with Bea and 7, so its inverse holds Ann and 1 again. The
    // comparison is of whole texts, so the column order and the separators have to match as well.
    EXPECT_EQ(project.replay(redoText, UndoReplay::Source::Redo), undoText);
}

// Records are applied last first, and the inverse lists them in the order
// applied: a step that wrote one row twice comes back whole, both ways.
// Deleting a deleted row or restoring a live one adds nothing.
TEST(UndoReplay, RecordsApplyLastFirstAndOnlyChangedRowsAreInverted)
{
    UndoProject project;
    Story &story = project.story();
    QString undoText;
    // Both inserts add to the same text, which makes them one step: the thing's record first, the
    // location's second.
    const QString first = insertRow<ThingRecord>(story, {}, &undoText);
    const QString second = insertRow<SceneLocationRecord>(story, {}, &undoText);
    const QString inverse = project.replay(undoText);
    const std::vector<ChangeTexts::UndoRecord> records = ChangeTexts::readUndoRecords(inverse);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].uuid, second);
    EXPECT_EQ(records[1].uuid, first);
    // Undoing an insert deletes the row, so the inverse is a restore.
    EXPECT_EQ(records[0].operation, QLatin1Char('R'));
    // Both rows are deleted by now, so a second replay of the same text finds nothing to change.
    EXPECT_EQ(project.replay(undoText), QString());
    // The inverse lists second, first. Applied from its end it restores first, then second, and so
    // its own inverse is in the order of the original text.
    EXPECT_EQ(project.replay(inverse, UndoReplay::Source::Redo), undoText);
    EXPECT_EQ(project.replay(inverse, UndoReplay::Source::Redo), QString());

    // One row saved twice, then deleted and restored, in one step.
    QString twice;
    // The four writes below share this context and so collect in one text: title to "one", title
    // to "two", delete, restore.
    ChangeContext context = ChangeContext::undoOnly(&twice);
    auto row = loadRow<ThingRecord>(story, first);
    row->setTitle(QStringLiteral("one"));
    ASSERT_TRUE(row->save(context));
    row->setTitle(QStringLiteral("two"));
    ASSERT_TRUE(row->save(context));
    ASSERT_TRUE(row->deleteFromDatabaseWithGroupUUID(QStringLiteral("g"), context));
    ASSERT_TRUE(row->restoreToDatabaseWithRestoreGroupUUID(QString(), context));
    // From the end, the replay deletes the row, restores it, sets the title to "one" and then to
    // empty. Applied from the front, the title would end as "one".
    const QString redo = project.replay(twice);
    EXPECT_EQ(storedValue(story, QStringLiteral("tblThing"), QStringLiteral("Title"), first),
              QString());
    EXPECT_EQ(storedValue(story, QStringLiteral("tblThing"), QStringLiteral("DeletedFlag"), first),
              QStringLiteral("0"));
    project.replay(redo, UndoReplay::Source::Redo);
    EXPECT_EQ(storedValue(story, QStringLiteral("tblThing"), QStringLiteral("Title"), first),
              QStringLiteral("two"));
}

// Values come back whole: separators in texts, empty values, dates.
TEST(UndoReplay, RestoresEveryValueAsStored)
{
    UndoProject project;
    Story &story = project.story();
    // The heading holds the separators themselves. If the replay took them for real ones, the
    // value would be cut short or the record would fall apart.
    const QString odd = QStringLiteral("a<c|>b<v|>c<e|>d<r|>e<c||>f|");
    const QString card = insertRow<SceneCardRecord>(story, [&](SceneCardRecord &c) {
        c.setSceneHeading(odd);
        c.setEmotionalChangeType(0);
        c.setStartDateTime(QStringLiteral("03/04/2021 10:11:12"));
    });
    auto row = loadRow<SceneCardRecord>(story, card);
    row->setSceneHeading(QStringLiteral("plain"));
    row->setEmotionalChangeType(5);
    row->setStartDateTime(QStringLiteral("12/31/2030 23:59:58"));
    const QString undoText = saveRow(*row);
    // Read after the save and before the undo, so this is the 2030 date, which the redo has to
    // bring back exactly.
    const QString before =
        storedValue(story, QStringLiteral("tblSceneCard"), QStringLiteral("StartDateTime"), card);

    const QString redoText = project.replay(undoText);
    EXPECT_EQ(
        storedValue(story, QStringLiteral("tblSceneCard"), QStringLiteral("SceneHeading"), card),
        odd);
    EXPECT_EQ(storedValue(story, QStringLiteral("tblSceneCard"),
                          QStringLiteral("EmotionalChangeType"), card),
              QStringLiteral("0"));
    // The setter takes month first: 03/04/2021 is stored as 2021-03-04, and the undo must give
    // back this stored form.
    EXPECT_EQ(
        storedValue(story, QStringLiteral("tblSceneCard"), QStringLiteral("StartDateTime"), card),
        QStringLiteral("2021-03-04 10:11:12"));
    project.replay(redoText, UndoReplay::Source::Redo);
    EXPECT_EQ(
        storedValue(story, QStringLiteral("tblSceneCard"), QStringLiteral("StartDateTime"), card),
        before);

    // A step that changes only a date is not lost.
    const QString end =
        storedValue(story, QStringLiteral("tblSceneCard"), QStringLiteral("EndDateTime"), card);
    auto dateOnly = loadRow<SceneCardRecord>(story, card);
    dateOnly->setEndDateTime(QStringLiteral("01/02/2003 04:05:06"));
    EXPECT_FALSE(project.replay(saveRow(*dateOnly)).isEmpty());
    EXPECT_EQ(
        storedValue(story, QStringLiteral("tblSceneCard"), QStringLiteral("EndDateTime"), card),
        end);

    // Empty values: "", 0 and 0.0.
    const int table = BoardLabelRecord::staticTableInfo().number();
    // Starts from values that are not empty, so that clearing them can be seen.
    const QString label = insertRow<BoardLabelRecord>(story, [](BoardLabelRecord &l) {
        l.setDescription(QStringLiteral("x"));
        l.setWidth(9);
        l.setPercentageLeft(0.5f);
    });
    // Each column has its <v|> with nothing after it, which is a valid empty value for a text, an
    // integer and a float. That differs from the empty column part skipped in the first test,
    // where no column is named at all.
    project.replay(record(QStringLiteral("U"), table, label,
                          QStringLiteral("%1<v|><c|>%2<v|><c|>%3<v|>")
                              .arg(BoardLabelRecord::DescriptionColumn)
                              .arg(BoardLabelRecord::WidthColumn)
                              .arg(BoardLabelRecord::PercentageLeftColumn)));
    auto cleared = loadRow<BoardLabelRecord>(story, label);
    EXPECT_EQ(cleared->description(), QString());
    EXPECT_EQ(cleared->width(), 0);
    EXPECT_EQ(cleared->percentageLeft(), 0.0f);
}

// The columns of a conflict go to the conflict; its member stays as it is.
TEST(UndoReplay, ConflictColumnsGoToTheConflict)
{
    UndoProject project;
    Story &story = project.story();
    // Builds a chain: the conflict points to the member, and the member to the relationship.
    const QString relationship = insertRow<RelationshipRecord>(story);
    const QString member =
        insertRow<RelationshipMemberRecord>(story, [&](RelationshipMemberRecord &m) {
            m.setRelationshipUUID(relationship);
            m.setDescription(QStringLiteral("member"));
        });
    const QString conflict = insertRow<RelationshipMemberConflictRecord>(
        story, [&](RelationshipMemberConflictRecord &c) {
            c.setRelationshipMemberUUID(member);
            c.setConflict(QStringLiteral("old"));
        });
    auto row = loadRow<RelationshipMemberConflictRecord>(story, conflict);
    row->setConflict(QStringLiteral("new"));
    const QString memberBefore = storedValue(story, QStringLiteral("tblRelationshipMember"),
                                             QStringLiteral("Description"), member);
    project.replay(saveRow(*row));
    EXPECT_EQ(storedValue(story, QStringLiteral("tblRelationshipMemberConflict"),
                          QStringLiteral("Conflict"), conflict),
              QStringLiteral("old"));
    EXPECT_EQ(storedValue(story, QStringLiteral("tblRelationshipMember"),
                          QStringLiteral("Description"), member),
              memberBefore);
    // The view is sent to the relationship, two steps up from the changed conflict. Comparing the
    // whole list also shows that no other call was made.
    EXPECT_EQ(project.view.calls,
              QStringList{QStringLiteral("openFullView(5,%1,)").arg(relationship)});
}

// A record the cache holds is read anew after a replay, so a view that
// shares it and edits it next writes from the restored values.
TEST(UndoReplay, CachedRecordsFollowTheReplay)
{
    UndoProject project;
    Story &story = project.story();
    const QString uuid = insertRow<CharacterRecord>(
        story, [](CharacterRecord &c) { c.setCharacterName(QStringLiteral("Ann")); });
    Retained<Character> shared = records<Character>(story).retainForUUID(uuid);
    ASSERT_TRUE(shared);
    shared->setCharacterName(QStringLiteral("Bea"));
    const QString undoText = saveRow(*shared);
    project.replay(undoText);
    // The test never reloads the shared record, so its old name can only come from the replay.
    EXPECT_EQ(shared->characterName(), QStringLiteral("Ann"));
    // The next save's undo text must name Ann as the value to go back to. A record that still held
    // Bea would write Bea there, and undoing that save would bring back a name already undone.
    shared->setCharacterName(QStringLiteral("Cy"));
    EXPECT_EQ(saveRow(*shared),
              QString(undoText).replace(QLatin1String("Bea"), QLatin1String("Ann")));
}
