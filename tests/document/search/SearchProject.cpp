/*
 * Builds a real project file, writes test rows into it with plain SQL and opens it in a document
 * window, so that search tests run against known contents. The constructor first reads the keys of
 * the fresh file, passes them to the caller's SQL function, runs the SQL on a connection of its
 * own and only then opens the document. The accessors and openWindow work on that document
 * afterwards. everyFieldSql is the usual SQL function: it spreads the word "amber" over the tables
 * so that tests can predict the hits by key and field code.
 */
#include "SearchProject.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "document/search/SearchWindows.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Makes an SQL text literal by doubling the single quotes inside: O'Hara becomes 'O''Hara'. The
// text is copied first because replace changes the string it is called on.
QString quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Builds one INSERT for several rows. Each row needs as many cells as there are columns, in the
// same order, or SQLite refuses the statement. Numbers go in as quoted text too, and an empty cell
// is stored as an empty text, not as NULL.
QString rowsOf(const QString &table, const QStringList &columns, const QList<QStringList> &rows)
{
    QStringList values;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &cell : row)
            cells << quoted(cell);
        values << u'(' + cells.join(u',') + u')';
    }
    // The three texts are filled in by one arg call, so a "%1" inside a value stays as it is.
    // Chained calls would take it for a place to fill.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3;")
        .arg(table, columns.join(u','), values.join(u','));
}

} // namespace

SearchProject::SearchProject(const QString &name,
                             const std::function<QString(const ProjectKeys &)> &sql)
{
    // The path has to be set before the keys, since value reads from the file at that path.
    path = fixture.completedProjectFile(kMovie, name);
    keys.story = value(QStringLiteral(
        "SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '' AND DeletedFlag = 0"));
    keys.beatSheet = value(QStringLiteral(
        "SELECT BeatSheetUUID FROM tblBeatSheet WHERE DeletedFlag = 0 ORDER BY rowid"));
    keys.section = value(QStringLiteral(
        "SELECT s.BeatSheetSectionUUID FROM tblBeatSheetSection s WHERE s.DeletedFlag = 0 "
        "ORDER BY s.SortOrder"));
    keys.board = value(QStringLiteral(
        "SELECT BoardUUID FROM tblBoard WHERE DeletedFlag = 0 AND ActiveBoardFlag = 1"));
    // The board marked active is preferred. When none is marked, a board that is not deleted
    // serves, so that the rows placed on keys.board have one to stand on.
    if (keys.board.isEmpty())
        keys.board = value(QStringLiteral("SELECT BoardUUID FROM tblBoard WHERE DeletedFlag = 0"));
    keys.characterType = value(QStringLiteral(
        "SELECT CharacterTypeUUID FROM tblCharacterType WHERE DeletedFlag = 0 ORDER BY SortOrder"));
    // The keys exist only once the file has been created, which is why the SQL comes from a
    // function called here and not as a finished text.
    const QString rows = sql(keys);
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *error = nullptr;
    // sqlite3_exec runs the statements in order and stops at the first that fails, so a later
    // statement may update rows of an earlier one. An empty text counts as success, which suits
    // tests that need no extra rows. EXPECT is used because the ASSERT macros return from the
    // function, which a constructor does not allow.
    EXPECT_EQ(sqlite3_exec(db, rows.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // sqlite3_free accepts null, so the message needs no test when the SQL went well.
    sqlite3_free(error);
    // The connection is closed before the document opens, so the document finds the rows complete
    // and no second connection holds the file.
    sqlite3_close(db);
    document = fixture.open(path);
    EXPECT_NE(document, nullptr);
}

// Both this and session go through document without a check, so they may be used only after the
// file has opened.
Story &SearchProject::project() const
{
    return *document->currentStory();
}

ProjectSession &SearchProject::session() const
{
    return *document->session();
}

SearchWindow *SearchProject::openWindow() const
{
    // The document is made the key one first, so that the menu command that follows is meant for
    // it and not for another open project.
    document->windowBecameKey();
    fixture.app().menus().perform(MenuItem::mnuEProjectFindReplace);
    const std::vector<SearchWindow *> windows = document->searchWindows().windows();
    // The newest window stands last in the list. Calling this twice therefore gives two different
    // windows, and null means that the command opened none.
    return windows.empty() ? nullptr : windows.back();
}

QString everyFieldSql(const ProjectKeys &k)
{
    const QString a = QStringLiteral("amber");
    QString sql;
    // Bea is written first but has sort order 2, so a result in the order of writing would differ
    // from one in sort order. Her name lacks the word, which leaves her description and wants as
    // her hits.
    sql += rowsOf(QStringLiteral("tblCharacter"),
                  {"CharacterUUID", "StoryUUID", "CharacterTypeUUID", "CharacterName", "Description", "Age",
                   "Gender", "Wants", "Needs", "NeedsFixing1", "NeedsFixing2", "NeedsFixing3",
                   "NeedsFixing4", "NeedsFixing5", "NeedsFixing6", "SortOrder", "DeletedFlag"},
                  {{"C2", k.story, k.characterType, "Bea", a, "", "", a, "", "", "", "", "", "", "", "2",
                    "0"},
                   {"C1", k.story, k.characterType, "Amber Lee", a, a, a, a, a, a, a, a, a, a, a, "1",
                    "0"}});
    sql += rowsOf(QStringLiteral("tblSceneLocation"),
                  {"SceneLocationUUID", "StoryUUID", "Title", "Description", "PhysicalLocation",
                   "SignificantFeatures", "History", "SortOrder", "DeletedFlag"},
                  {{"L1", k.story, "Amber Hall", a, a, a, a, "1", "0"}});
    sql += rowsOf(QStringLiteral("tblThing"),
                  {"ThingUUID", "StoryUUID", "Title", "Description", "Purpose", "SignificantFeatures",
                   "History", "SortOrder", "DeletedFlag"},
                  {{"T1", k.story, "Amber ring", a, a, a, a, "1", "0"}});
    sql += rowsOf(QStringLiteral("tblRelationship"),
                  {"RelationshipUUID", "StoryUUID", "Title", "Description", "SortOrder",
                   "DeletedFlag"},
                  {{"R1", k.story, "Amber pact", a, "1", "0"}});
    sql += rowsOf(QStringLiteral("tblRelationshipMember"),
                  {"RelationshipMemberUUID", "RelationshipUUID", "EntityType", "EntityUUID",
                   "Description", "SortOrder", "DeletedFlag"},
                  {{"RM1", "R1", "1", "C1", a, "1", "0"}});
    // The key column and the row key come from the table's name: tblSetup gives Setup, then
    // SetupUUID and the key S1; tblPayoff gives PayoffUUID and P1.
    for (const char *table : {"tblSetup", "tblPayoff"}) {
        const QString key = QLatin1String(table).mid(3);
        sql += rowsOf(QLatin1String(table),
                      {key + "UUID", "StoryUUID", "Title", "Description", "SortOrder",
                       "DeletedFlag"},
                      {{key.left(1) + "1", k.story, "Amber " + key, a, "1", "0"}});
    }
    // One annotation of each family on each kind, and a card of it on the board
    // with a note and a tracking entry of its own.
    const QStringList owners{"C1", "L1", "T1", "R1", "S1", "P1"};
    // The type number also picks the owner, so the order of owners must follow the entity types:
    // type 3 takes owners[2], which is T1. The row keys are made from the owner's key, such as FC1
    // or BEC1, and stay distinct.
    for (int type = 1; type <= 6; ++type) {
        const QString owner = owners[type - 1];
        const QString t = QString::number(type);
        sql += rowsOf(QStringLiteral("tblEntityFact"),
                      {"EntityFactUUID", "EntityType", "EntityUUID", "Fact", "SortOrder",
                       "DeletedFlag"},
                      {{"F" + owner, t, owner, a, "1", "0"}});
        // The second row belongs to the card and not to its owner: BTRC1 points at BEC1, the card
        // of C1 written further down, but keeps the owner's type number.
        sql += rowsOf(QStringLiteral("tblEntityTracking"),
                      {"EntityTrackingUUID", "EntityType", "EntityUUID", "Description",
                       "SortOrder", "DeletedFlag"},
                      {{"TR" + owner, t, owner, a, "1", "0"},
                       {"BTR" + owner, t, "BE" + owner, a, "1", "0"}});
        sql += rowsOf(QStringLiteral("tblEntityNote"),
                      {"EntityNoteUUID", "EntityType", "EntityUUID", "Note", "SortOrder",
                       "DeletedFlag"},
                      {{"N" + owner, t, owner, a, "1", "0"}});
        sql += rowsOf(QStringLiteral("tblEntityAttachment"),
                      {"EntityAttachmentUUID", "EntityType", "EntityUUID", "Description",
                       "SortOrder", "DeletedFlag"},
                      {{"EA" + owner, t, owner, a, "1", "0"}});
        sql += rowsOf(QStringLiteral("tblBoardEntity"),
                      {"BoardEntityUUID", "BoardUUID", "EntityType", "EntityUUID",
                       "PercentageLeft", "PercentageTop", "Description", "OnBoardFlag",
                       "DeletedFlag"},
                      {{"BE" + owner, k.board, t, owner, "0.5", "0.5", "amber card", "1", "0"}});
    }
    // A second board of the beat sheet, and three scene cards.
    sql += rowsOf(QStringLiteral("tblBoard"),
                  {"BoardUUID", "EntityUUID", "Title", "ActiveBoardFlag", "DeletedFlag"},
                  {{"B2", k.beatSheet, "Other", "0", "0"}});
    sql += rowsOf(QStringLiteral("tblSceneCard"),
                  {"SceneCardUUID", "StoryUUID", "SceneHeading", "SceneLocationUUID",
                   "Description", "EmotionalChange", "Conflict", "DeletedFlag"},
                  {{"SC1", k.story, "Amber heading", "L1", a, a, a, "0"},
                   {"SC2", k.story, "amber waiting", "", "", "", "", "0"},
                   {"SC3", k.story, "amber elsewhere", "", "", "", "", "0"}});
    // Type 7 marks scene cards here. BSC1 has OnBoardFlag 1 and lies on the board, BSC2 has 2 and
    // lies in the holding area, and BSC3 lies on board B2, so a search limited to keys.board must
    // leave it out.
    sql += rowsOf(QStringLiteral("tblBoardEntity"),
                  {"BoardEntityUUID", "BoardUUID", "EntityType", "EntityUUID", "PercentageLeft",
                   "PercentageTop", "OnBoardFlag", "DeletedFlag"},
                  {{"BSC1", k.board, "7", "SC1", "0.1", "0.1", "1", "0"},
                   {"BSC2", k.board, "7", "SC2", "0.2", "0.1", "2", "0"},
                   {"BSC3", "B2", "7", "SC3", "0.1", "0.1", "1", "0"}});
    sql += rowsOf(QStringLiteral("tblSceneCardCharacter"),
                  {"SceneCardCharacterUUID", "SceneCardUUID", "CharacterUUID", "Description",
                   "DeletedFlag"},
                  {{"SCC1", "SC1", "C2", a, "0"}});
    sql += rowsOf(QStringLiteral("tblSceneCardThing"),
                  {"SceneCardThingUUID", "SceneCardUUID", "ThingUUID", "Description",
                   "DeletedFlag"},
                  {{"SCT1", "SC1", "T1", a, "0"}});
    sql += rowsOf(QStringLiteral("tblSceneCardRelationship"),
                  {"SceneCardRelationshipUUID", "SceneCardUUID", "RelationshipUUID",
                   "Description", "DeletedFlag"},
                  {{"SCR1", "SC1", "R1", a, "0"}});
    sql += rowsOf(QStringLiteral("tblEntityNote"),
                  {"EntityNoteUUID", "EntityType", "EntityUUID", "Note", "SortOrder",
                   "DeletedFlag"},
                  {{"NSC1", "7", "SC1", a, "1", "0"}});
    sql += rowsOf(QStringLiteral("tblEntityAttachment"),
                  {"EntityAttachmentUUID", "EntityType", "EntityUUID", "Description",
                   "SortOrder", "DeletedFlag"},
                  {{"EASC1", "7", "SC1", a, "1", "0"}});
    // The story's own texts, and a logline of another story.
    sql += rowsOf(QStringLiteral("tblLogline"),
                  {"LoglineUUID", "StoryUUID", "Logline", "CurrentLoglineFlag", "DeletedFlag"},
                  {{"LG1", k.story, "An amber logline", "0", "0"},
                   {"LG2", "another-story", "amber foreign", "0", "0"}});
    sql += rowsOf(QStringLiteral("tblBeat"),
                  {"BeatUUID", "BeatSheetUUID", "BeatSheetSectionUUID", "Description",
                   "DeletedFlag"},
                  {{"BT1", k.beatSheet, k.section, a, "0"}});
    sql += rowsOf(QStringLiteral("tblNote"),
                  {"NoteUUID", "StoryUUID", "Title", "Note", "DeletedFlag"},
                  {{"GN1", k.story, "Amber note", "", "0"}});
    // The title lacks the searched word on purpose for the counts: only the description of this
    // attachment is a hit.
    sql += rowsOf(QStringLiteral("tblAttachment"),
                  {"AttachmentUUID", "StoryUUID", "Title", "Description", "DeletedFlag"},
                  {{"GA1", k.story, "Picture", a, "0"}});
    return sql;
}
