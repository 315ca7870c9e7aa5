#include "FullViewProject.h"

#include "TableDump.h"

#include "core/Database.h"
#include "viewmodels/fullviews/CharacterPresenter.h"
#include "viewmodels/fullviews/FullViewPresenter.h"
#include "viewmodels/fullviews/RelationshipPresenter.h"

#include <gtest/gtest.h>

namespace {

using NameCommit = FullViewPresenter::NameCommit;
using NumberCommit = CharacterPresenter::NumberCommit;

// Three characters: ANN (number A1), BOB (B2) and a deleted CAT (C3).
void addCharacters(FullViewProject &project)
{
    const QString story = project.story().uuid();
    ASSERT_TRUE(project.story().database()->exec(
        QStringLiteral("INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, "
                       "CharacterNumber, SortOrder, DeletedFlag) VALUES "
                       "('ann', '%1', 'ANN', 'A1', 1, 0), ('bob', '%1', 'BOB', 'B2', 2, 0), "
                       "('cat', '%1', 'CAT', 'C3', 3, 1)")
            .arg(story)));
}

// The first column of the first row of a query on the project's connection.
QString value(FullViewProject &project, const QString &sql)
{
    Statement statement(*project.story().database(), sql);
    return statement.stepRow() ? statement.columnText(0) : QStringLiteral("<no row>");
}

} // namespace

// Names and numbers are unique among live characters without regard to case;
// a deleted character's name and number are free, and the character's own
// do not count against it.
TEST(CharacterPresenter, NameAndNumberClashes)
{
    struct Case {
        const char *name;
        bool number;            // the number field, else the name field
        const char *typed;
        int outcome;            // NameCommit or NumberCommit
        const char *after;
    };
    const Case cases[] = {
        {"name of another in lower case", false, "ann", int(NameCommit::Duplicate), "BOB"},
        {"a deleted character's name", false, "cat", int(NameCommit::StoredWithHint), "CAT"},
        {"own name", false, "BOB", int(NameCommit::Unchanged), "BOB"},
        {"number of another in lower case", true, "a1", int(NumberCommit::Duplicate), "B2"},
        {"own number in another case", true, "b2", int(NumberCommit::Unchanged), "B2"},
        {"a deleted character's number", true, "c3", int(NumberCommit::Stored), "c3"},
        {"empty number", true, "", int(NumberCommit::Empty), "B2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FullViewProject project;
        addCharacters(project);
        auto records = recordsOfKind(FullViewKind::Character, project.story(), project.story());
        ASSERT_NE(records, nullptr);
        FullViewPresenter frame(*project.session, project.story(), FullViewTraits::character(),
                                *records);
        CharacterPresenter character(*project.session, project.story());
        ASSERT_TRUE(frame.bind(QStringLiteral("bob")));
        character.bind(QStringLiteral("bob"));
        const QString typed = QString::fromLatin1(c.typed);
        const int outcome = c.number ? int(character.commitNumber(typed))
                                     : int(frame.commitName(typed));
        EXPECT_EQ(outcome, c.outcome);
        const char *column = c.number ? "CharacterNumber" : "CharacterName";
        EXPECT_EQ(value(project, QStringLiteral("SELECT %1 FROM tblCharacter WHERE "
                                                "CharacterUUID = 'bob'")
                                     .arg(QLatin1String(column))),
                  QString::fromLatin1(c.after));
        const bool stored = c.number ? outcome == int(NumberCommit::Stored)
                                     : outcome == int(NameCommit::StoredWithHint);
        EXPECT_EQ(project.session->canUndo(), stored);
    }
}

// The needs-fixing commit stores into the text on show: typed on the third,
// then the fifth shown, the third holds the text and the fifth is on show.
// One undo takes the text back.
TEST(CharacterPresenter, NeedsFixingCommitGoesToTheTextOnShow)
{
    FullViewProject project;
    addCharacters(project);
    const QString before = tableDump(project.path());
    CharacterPresenter character(*project.session, project.story());
    character.bind(QStringLiteral("ann"));
    EXPECT_EQ(character.needsFixingIndex(), 0);
    ASSERT_TRUE(character.showNeedsFixing(2));
    EXPECT_EQ(character.commitNeedsFixing(QStringLiteral("temper")), EditOutcome::Changed);
    ASSERT_TRUE(character.showNeedsFixing(4));
    EXPECT_FALSE(character.showNeedsFixing(6));
    EXPECT_EQ(character.needsFixingIndex(), 4);
    EXPECT_EQ(character.needsFixing(2), QStringLiteral("temper"));
    EXPECT_EQ(character.needsFixing(4), QString());
    EXPECT_EQ(value(project, "SELECT NeedsFixing3 FROM tblCharacter WHERE CharacterUUID = 'ann'"),
              QStringLiteral("temper"));
    // The same text again is no step.
    ASSERT_TRUE(character.showNeedsFixing(2));
    EXPECT_EQ(character.commitNeedsFixing(QStringLiteral("temper")), EditOutcome::Unchanged);
    // Binding again starts at the first text.
    character.bind(QStringLiteral("ann"));
    EXPECT_EQ(character.needsFixingIndex(), 0);
    project.undo();
    EXPECT_EQ(tableDump(project.path()), before);
    EXPECT_EQ(character.needsFixing(2), QString());
}

// A needs-fixing column names its text by its number.
TEST(CharacterPresenter, NeedsFixingColumns)
{
    struct Case {
        const char *column;
        std::optional<int> index;
    };
    const Case cases[] = {
        {"NeedsFixing1", 0},
        {"NeedsFixing6", 5},
        {"NeedsFixing7", std::nullopt},
        {"Needs", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(CharacterPresenter::needsFixingOf(QString::fromLatin1(c.column)), c.index);
    }
}

// The plain fields are one step that writes only what differs.
TEST(CharacterPresenter, PlainFieldsAreOneStep)
{
    FullViewProject project;
    addCharacters(project);
    CharacterPresenter character(*project.session, project.story());
    character.bind(QStringLiteral("ann"));
    const CharacterPresenter::PlainFields fields{"F", "40", "tall", "peace", "rest"};
    EXPECT_EQ(character.commitPlainFields(fields), EditOutcome::Changed);
    EXPECT_EQ(character.commitPlainFields(fields), EditOutcome::Unchanged);
    EXPECT_EQ(value(project, "SELECT Gender || Age || Description || Wants || Needs FROM "
                             "tblCharacter WHERE CharacterUUID = 'ann'"),
              QStringLiteral("F40tallpeacerest"));
    project.undo();
    EXPECT_EQ(value(project, "SELECT Gender || Age || Wants FROM tblCharacter WHERE "
                             "CharacterUUID = 'ann'"),
              QString());
    EXPECT_FALSE(project.session->canUndo());
}

// A new type goes after the highest sort order (1 in a project without
// types) and is given to the object in the same step; one undo takes both.
TEST(CharacterPresenter, NewTypesGoLast)
{
    struct Case {
        const char *name;
        const char *types;      // rows of (uuid, title, sort order); "" none
        qint64 sortOrder;
        int index;              // of the new type in the combo
    };
    const Case cases[] = {
        {"after 1, 2 and 3", "('t1', 'Hero', 1, 0), ('t3', 'Foil', 3, 0), ('t2', 'Mentor', 2, 0)",
         4, 3},
        {"a deleted type's order is not counted", "('t1', 'Hero', 1, 0), ('t9', 'Gone', 9, 1)", 2,
         1},
        {"an empty project", "", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FullViewProject project;
        addCharacters(project);
        Database &db = *project.story().database();
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM tblCharacterType")));
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM tblRelationshipType")));
        if (*c.types) {
            for (const char *table : {"tblCharacterType", "tblRelationshipType"}) {
                const QString key = QLatin1String(table).mid(3) + QStringLiteral("UUID");
                ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1 (%2, Title, SortOrder, "
                                                   "DeletedFlag) VALUES %3")
                                        .arg(QLatin1String(table), key,
                                             QString::fromLatin1(c.types))));
            }
        }
        ASSERT_TRUE(db.exec(QStringLiteral(
            "INSERT INTO tblRelationship (RelationshipUUID, Title, SortOrder, DeletedFlag) "
            "VALUES ('pair', 'PAIR', 1, 0)")));
        // Undo deletes an added row, which stays in the file with DeletedFlag 1.
        const QStringList types{"tblCharacterType", "tblRelationshipType"};
        const QString before = tableDump(project.path(), types);
        const QString liveTypes = QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM tblCharacterType WHERE DeletedFlag = 0) || '/' || "
            "(SELECT COUNT(*) FROM tblRelationshipType WHERE DeletedFlag = 0)");
        const QString typesBefore = value(project, liveTypes);

        CharacterPresenter character(*project.session, project.story());
        character.bind(QStringLiteral("ann"));
        ASSERT_TRUE(character.reloadTypes());
        EXPECT_EQ(character.typeIndex(), -1);
        EXPECT_EQ(character.addType(QStringLiteral("Rival's kin")), EditOutcome::Changed);
        EXPECT_EQ(character.typeTitles().last(), QStringLiteral("Rival's kin"));
        EXPECT_EQ(character.typeIndex(), c.index);
        EXPECT_EQ(value(project, "SELECT SortOrder FROM tblCharacterType WHERE Title = "
                                 "'Rival''s kin'"),
                  QString::number(c.sortOrder));
        EXPECT_EQ(value(project, "SELECT COUNT(*) FROM tblCharacter c JOIN tblCharacterType t "
                                 "ON c.CharacterTypeUUID = t.CharacterTypeUUID WHERE "
                                 "c.CharacterUUID = 'ann'"),
                  QStringLiteral("1"));

        RelationshipPresenter relationship(*project.session);
        relationship.bind(QStringLiteral("pair"));
        ASSERT_TRUE(relationship.reloadTypes());
        EXPECT_EQ(relationship.addType(QStringLiteral("Rivals")), EditOutcome::Changed);
        EXPECT_EQ(relationship.typeIndex(), c.index);
        EXPECT_EQ(value(project, "SELECT SortOrder FROM tblRelationshipType WHERE Title = "
                                 "'Rivals'"),
                  QString::number(c.sortOrder));
        // Choosing the type it has is no step.
        EXPECT_EQ(relationship.chooseType(c.index), EditOutcome::Unchanged);
        EXPECT_EQ(relationship.chooseType(c.index + 1), EditOutcome::Refused);

        project.undo();
        project.undo();
        EXPECT_EQ(tableDump(project.path(), types), before);
        EXPECT_EQ(value(project, liveTypes), typesBefore);
        EXPECT_FALSE(project.session->canUndo());
    }
}

// Choosing a listed type is one step; undo gives the old type back.
TEST(CharacterPresenter, ChoosingAType)
{
    FullViewProject project;
    addCharacters(project);
    Database &db = *project.story().database();
    ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM tblCharacterType")));
    ASSERT_TRUE(db.exec(QStringLiteral(
        "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
        "('t2', 'Mentor', 2, 0), ('t1', 'Hero', 1, 0), ('t3', 'Old', 3, 1)")));
    ASSERT_TRUE(db.exec(QStringLiteral(
        "UPDATE tblCharacter SET CharacterTypeUUID = 't3' WHERE CharacterUUID = 'bob'")));
    CharacterPresenter character(*project.session, project.story());
    ASSERT_TRUE(character.reloadTypes());
    EXPECT_EQ(character.typeTitles(), QStringList({"Hero", "Mentor"}));
    // A deleted type shows no selection.
    character.bind(QStringLiteral("bob"));
    EXPECT_EQ(character.typeIndex(), -1);
    character.bind(QStringLiteral("ann"));
    EXPECT_EQ(character.chooseType(1), EditOutcome::Changed);
    EXPECT_EQ(character.typeIndex(), 1);
    EXPECT_EQ(character.chooseType(1), EditOutcome::Unchanged);
    project.undo();
    EXPECT_EQ(character.typeIndex(), -1);
}
