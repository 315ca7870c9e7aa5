/*
 * Checks the character biographies report: the order of its texts, the rows beside the picture,
 * the grouping of notes, relationships and set-ups, and the treatment of a deleted character type.
 * BiographyProject starts with one character type, and the tests add characters and the records
 * linked to them by UUID before laying out the report. The expected lists fix the order from top
 * to bottom, while textRect and the loops over the items check distances and drawing order. Where
 * sorting matters, records are added in another order than the printed one, so that following
 * insertion order would fail.
 */
#include "ReportFixture.h"
#include "ReportTexts.h"

#include "records/annotations/EntityNote.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/RelationshipType.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"

#include <gtest/gtest.h>

namespace {

struct BiographyProject : ReportFixture {
    // The base class is constructed before this member, so add can already be used here, and a new
    // project begins with the type "Major" that addCharacter assigns.
    QString type = add<CharacterType>([](CharacterType &t) {
        t.setTitle(QStringLiteral("Major"));
        t.setSortOrder(1);
    });
    QString addCharacter(const QString &name, qint64 sortOrder)
    {
        return add<Character>([&](Character &c) {
            c.setCharacterName(name);
            c.setCharacterTypeUUID(type);
            c.setSortOrder(sortOrder);
        });
    }
    QString addNoteType(const QString &title)
    {
        return add<EntityNoteType>([&](EntityNoteType &t) {
            t.setTitle(title);
            t.setFillColor(QStringLiteral("200|200|255|255"));
        });
    }
    // The parameter named type hides the member of that name: the note gets the note type passed
    // in, not the character type.
    void addNote(const QString &owner, const QString &type, const QString &text, qint64 order)
    {
        add<EntityNote>([&](EntityNote &n) {
            n.setEntityType(1);
            n.setEntityUUID(owner);
            n.setEntityNoteTypeUUID(type);
            n.setNote(text);
            n.setSortOrder(order);
        });
    }
};


TEST(CharacterBiographiesReport, ANameOnlyCharacter)
{
    BiographyProject project;
    project.addCharacter(QStringLiteral("Amy"), 1);
    const ReportDocument &report = project.layOut(ReportKind::CharacterBiographies);
    EXPECT_EQ(report.header()->reportTitle, QStringLiteral("CHARACTER BIOGRAPHIES"));
    // With only a name set, the type's heading, the name and the two labels beside the picture
    // remain. Gender and age keep their labels when empty, while the other fields and sections
    // disappear with their headings.
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"Major", "Amy", "Gender:", "Age:"}));
    // The gender row lies 36 - 20 = 16 below the name's top. Its left edge of 85 is the margin of
    // 30 plus 55, and 85 + 497 = 582 is the right margin.
    const QRectF name = textRect(report, QStringLiteral("Amy"));
    // Gender and age 20 points above the end of the picture, beside it.
    EXPECT_EQ(textRect(report, QStringLiteral("Gender:")), QRectF(85, name.top() + 16, 497, 12));
    EXPECT_EQ(textRect(report, QStringLiteral("Age:")).left(), 30 + 165);
    // The closing rule block starts 36 below the name's top: its rule 12 + 5 lower.
    float lastRule = 0;
    // Overwrites the value at each rule, so the last one in item order remains, which is the rule
    // that closes the only character.
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Rule)
            lastRule = float(item.rect.top());
    }
    // In all, the rule lies 53 below the name's top.
    EXPECT_EQ(lastRule, name.top() + 36 + 17);
}

// A character whose type was deleted is not printed: under no heading of its own it would
// read as the last type's.
TEST(CharacterBiographiesReport, ACharacterOfADeletedTypeIsNotPrinted)
{
    BiographyProject project;
    // Sort order 0 would put this type and its character ahead of "Major" and "Amy". The expected
    // list is the same as for Amy alone, so neither the orphan nor the deleted type's heading may
    // appear.
    const QString deleted = project.add<CharacterType>([](CharacterType &t) {
        t.setTitle(QStringLiteral("Retired"));
        t.setSortOrder(0);
        t.setDeletedFlag(1);
    });
    project.add<Character>([&](Character &c) {
        c.setCharacterName(QStringLiteral("Orphan"));
        c.setCharacterTypeUUID(deleted);
        c.setSortOrder(0);
    });
    project.addCharacter(QStringLiteral("Amy"), 1);
    const ReportDocument &report = project.layOut(ReportKind::CharacterBiographies);
    EXPECT_EQ(textsDownThePage(report), QStringList({"Major", "Amy", "Gender:", "Age:"}));
}

TEST(CharacterBiographiesReport, FieldsAndSectionsInOrder)
{
    BiographyProject project;
    // The needs are set before the description, yet the description is expected first: the report
    // follows its own order of fields.
    const QString amy = project.add<Character>([&](Character &c) {
        c.setCharacterName(QStringLiteral("Amy"));
        c.setCharacterTypeUUID(project.type);
        c.setNeeds(QStringLiteral("Courage"));
        c.setDescription(QStringLiteral("Lead"));
    });
    // Notes are grouped by type, and the groups follow their earliest note: note 1 opens "Type B",
    // note 2 opens "Type A", and note 3 returns to "Type B". Note 4 names a type that does not
    // exist and is expected after the groups, without a heading.
    const QString b = project.addNoteType(QStringLiteral("Type B"));
    const QString a = project.addNoteType(QStringLiteral("Type A"));
    project.addNote(amy, b, QStringLiteral("note 1"), 1);
    project.addNote(amy, a, QStringLiteral("note 2"), 2);
    project.addNote(amy, b, QStringLiteral("note 3"), 3);
    project.addNote(amy, QStringLiteral("no-such-type"), QStringLiteral("note 4"), 4);
    // Two set-ups with sort orders 5 and 1, the first linked twice.
    const QString late = project.add<::Setup>([](::Setup &s) {
        s.setTitle(QStringLiteral("Late set-up"));
        s.setSortOrder(5);
    });
    // The leading :: is needed inside a TEST body, where the plain name Setup would find a member
    // function of testing::Test instead of the record class.
    const QString early = project.add<::Setup>([](::Setup &s) {
        s.setTitle(QStringLiteral("Early set-up"));
        s.setDescription(QStringLiteral("Its own description"));
        s.setSortOrder(1);
    });
    // The second link to the late set-up must not print it twice, and sort order 1 must bring the
    // early one forward although it is linked last.
    for (const QString &setup : {late, late, early}) {
        project.add<SetupEntity>([&](SetupEntity &l) {
            l.setSetupUUID(setup);
            l.setEntityUUID(amy);
            l.setEntityType(1);
        });
    }
    // Relationship types B (sort order 1) and A (2): B's first.
    const QString typeA = project.add<RelationshipType>([](RelationshipType &t) {
        t.setTitle(QStringLiteral("Rel type A"));
        t.setSortOrder(2);
    });
    const QString typeB = project.add<RelationshipType>([](RelationshipType &t) {
        t.setTitle(QStringLiteral("Rel type B"));
        t.setSortOrder(1);
    });
    for (const auto &[title, relType, order] :
         {std::tuple{QStringLiteral("A two"), typeA, 2}, std::tuple{QStringLiteral("A one"), typeA, 1},
          std::tuple{QStringLiteral("B one"), typeB, 1}}) {
        const QString relationship = project.add<Relationship>([&](Relationship &r) {
            r.setTitle(title);
            r.setRelationshipTypeUUID(relType);
            r.setSortOrder(order);
        });
        // The membership is what brings the relationship into Amy's biography; the relationship
        // itself does not mention her.
        project.add<RelationshipMember>([&](RelationshipMember &m) {
            m.setRelationshipUUID(relationship);
            m.setEntityUUID(amy);
            m.setEntityType(1);
        });
    }

    const ReportDocument &report = project.layOut(ReportKind::CharacterBiographies);
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"Major", "Amy", "Gender:", "Age:", "Description", "Lead", "Needs:",
                           "Courage", "Notes", "Type B", "note 1", "note 3", "Type A", "note 2",
                           "note 4", "Relationships", "Rel type B", "B one", "Rel type A", "A one",
                           "A two", "Set-Ups", "Early set-up", "Its own description",
                           "Late set-up"}));
    // The type line's box from the line's start to 1 below it, drawn behind it,
    // 3 in from the left margin and ending at the right one.
    const QRectF line = textRect(report, QStringLiteral("Type B"));
    // The items are walked in drawing order, so a box met before the text lies behind it. The
    // check after the loop catches the case of no box at that height.
    bool boxBehind = false;
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Box && item.rect.top() == line.top()) {
            // The box ends at 33 + 549 = 582, the right margin, and its 13 are the line's 12 plus
            // 1.
            EXPECT_EQ(item.rect, QRectF(33, line.top(), 549, 13));
            boxBehind = true;
        }
        if (item.text == QStringLiteral("Type B")) {
            EXPECT_TRUE(boxBehind);
        }
    }
    EXPECT_TRUE(boxBehind);
}

TEST(CharacterBiographiesReport, ATallNamePushesTheRowsDown)
{
    BiographyProject project;
    // Bold 12 (14-point lines) in 473 points, short of the number's cell: 65
    // characters a line, so three lines.
    project.addCharacter(QString(180, u'n'), 1);
    // The name is a single word without spaces, so it is broken by length into 65, 65 and 50
    // characters.
    const ReportDocument &report = project.layOut(ReportKind::CharacterBiographies);
    const QRectF name = textRect(report, QString(180, u'n'));
    // Three lines of 14 make 42. The gender row normally starts 16 below the name's top, which
    // would now fall inside the name, so it has to move below it.
    ASSERT_EQ(name.height(), 42);
    EXPECT_GE(textRect(report, QStringLiteral("Gender:")).top(), name.bottom());
}

} // namespace
