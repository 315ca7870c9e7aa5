/*
 * Checks the detail reports of locations, things and relationships, using records added straight
 * to a ReportFixture. The tests lay out a report kind and compare its texts from top to bottom,
 * and where a picture or a long title decides the spacing they compare distances too. Records that
 * refer to others are added after them, because they store the UUID that add returns.
 */
#include "ReportFixture.h"
#include "ReportTexts.h"

#include "records/annotations/EntityFact.h"
#include "records/picklists/RelationshipType.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <gtest/gtest.h>

namespace {

TEST(DetailReports, FieldsWithTextUnderTheirLabels)
{
    ReportFixture project;
    // Attic is added first but has sort order 2, so Harbour with 1 is expected ahead of it. Attic
    // has no field with text and therefore prints its title alone, without labels.
    project.add<SceneLocation>([](SceneLocation &l) {
        l.setTitle(QStringLiteral("Attic"));
        l.setSortOrder(2);
    });
    project.add<SceneLocation>([](SceneLocation &l) {
        l.setTitle(QStringLiteral("Harbour"));
        l.setSortOrder(1);
        l.setHistory(QStringLiteral("Old"));
    });
    project.add<Thing>([](Thing &t) {
        t.setTitle(QStringLiteral("Key"));
        t.setDescription(QStringLiteral("Brass"));
        t.setHistory(QStringLiteral("Lost twice"));
    });
    const ReportDocument &locations = project.layOut(ReportKind::LocationDetails);
    EXPECT_EQ(textsDownThePage(locations), QStringList({"Harbour", "History", "Old", "Attic"}));
    // The fields start 40 below the title's top; after the closing rule block
    // (12 + 5) the next title 5 lower.
    const QRectF harbour = textRect(locations, QStringLiteral("Harbour"));
    EXPECT_EQ(textRect(locations, QStringLiteral("History")).top(), harbour.top() + 40);
    // From one title to the next: 40 to the fields, 24 for the label and its single line, 17 for
    // the rule block and 5 more, 86 in all.
    EXPECT_EQ(textRect(locations, QStringLiteral("Attic")).top(), harbour.top() + 40 + 24 + 17 + 5);

    const ReportDocument &things = project.layOut(ReportKind::ThingDetails);
    EXPECT_EQ(textsDownThePage(things),
              QStringList({"Key", "Description", "Brass", "History", "Lost twice"}));
}

TEST(DetailReports, ATitleTallerThanThePicturePushesTheFieldsDown)
{
    ReportFixture project;
    // Bold 12 in 497 points: 69 characters a line, so four lines of 14.
    const QString title(250, u't');
    // The title has no spaces and is broken into 69, 69, 69 and 43 characters.
    project.add<Thing>([&](Thing &t) {
        t.setTitle(title);
        t.setPurpose(QStringLiteral("To open"));
    });
    const ReportDocument &report = project.layOut(ReportKind::ThingDetails);
    const QRectF titleRect = textRect(report, title);
    ASSERT_EQ(titleRect.height(), 56);
    // At 56 the title reaches past the usual 40, so the fields start at its bottom edge instead.
    EXPECT_EQ(textRect(report, QStringLiteral("Purpose")).top(), titleRect.bottom());
}

TEST(DetailReports, RelationshipsByTypeWithMembersFirst)
{
    ReportFixture project;
    // The types have no title, so the expected texts contain no type heading. Their sort orders
    // alone put "Siblings" ahead of "Feud", which is added first.
    const QString later = project.add<RelationshipType>([](RelationshipType &t) {
        t.setSortOrder(2);
    });
    const QString earlier = project.add<RelationshipType>([](RelationshipType &t) {
        t.setSortOrder(1);
    });
    const QString feud = project.add<Relationship>([&](Relationship &r) {
        r.setTitle(QStringLiteral("Feud"));
        r.setRelationshipTypeUUID(later);
    });
    project.add<Relationship>([&](Relationship &r) {
        r.setTitle(QStringLiteral("Siblings"));
        r.setRelationshipTypeUUID(earlier);
    });
    const QString harbour = project.add<SceneLocation>([](SceneLocation &l) {
        l.setTitle(QStringLiteral("Harbour"));
    });
    project.add<RelationshipMember>([&](RelationshipMember &m) {
        m.setRelationshipUUID(feud);
        m.setEntityType(2);
        m.setEntityUUID(harbour);
        m.setDescription(QStringLiteral("Where it began"));
        m.setSortOrder(1);
    });
    // This member refers to no entity, so there is no name to print and only its description
    // appears.
    project.add<RelationshipMember>([&](RelationshipMember &m) {
        m.setRelationshipUUID(feud);
        m.setEntityType(7);
        m.setDescription(QStringLiteral("Of another kind"));
        m.setSortOrder(2);
    });
    // The fact belongs to the relationship's own UUID and is expected after both members.
    project.add<EntityFact>([&](EntityFact &f) {
        f.setEntityUUID(feud);
        f.setEntityType(4);
        f.setFact(QStringLiteral("A fact"));
    });
    const ReportDocument &report = project.layOut(ReportKind::RelationshipDetails);
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"Siblings", "Feud", "Members", "Harbour", "Where it began",
                           "Of another kind", "Facts", "A fact"}));
}

} // namespace
