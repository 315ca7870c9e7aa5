#include "ReportFixture.h"
#include "ReportTexts.h"

#include "platform/TextDrawing.h"
#include "reports/ReportImages.h"

#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <gtest/gtest.h>

namespace {

struct WorldProject : ReportFixture {
    QString addType(const QString &title, qint64 sortOrder, const QString &color = QString())
    {
        return add<CharacterType>([&](CharacterType &t) {
            t.setTitle(title);
            t.setSortOrder(sortOrder);
            t.setIndicatorColor(color);
        });
    }
    QString addCharacter(const QString &name, const QString &type, qint64 sortOrder,
                         const QString &description = QString())
    {
        return add<Character>([&](Character &c) {
            c.setCharacterName(name);
            c.setCharacterTypeUUID(type);
            c.setSortOrder(sortOrder);
            c.setCharacterNumber(QString::number(sortOrder));
            c.setDescription(description);
        });
    }
};

// The texts in the order they come down the pages.

TEST(CharactersListReport, GroupsByTypeInSortOrder)
{
    WorldProject project;
    const QString second = project.addType(QStringLiteral("Minor"), 2, QStringLiteral("255|0|0|255"));
    const QString first = project.addType(QStringLiteral("Major"), 1);
    project.addType(QStringLiteral("Empty type"), 3);
    project.addCharacter(QStringLiteral("Zed"), first, 2);
    project.addCharacter(QStringLiteral("Amy"), first, 1, QStringLiteral("Lead"));
    project.addCharacter(QStringLiteral("Bob"), second, 3);
    project.addCharacter(QStringLiteral("Orphan"), QStringLiteral("gone-type"), 4);
    const ReportDocument &report = project.layOut(ReportKind::CharactersList);

    // A character whose type is gone is not listed; a type without characters prints its
    // heading alone.
    EXPECT_EQ(textsDownThePage(report),
              QStringList({"Major", "Amy", "1", "Lead", "Zed", "2", "Minor", "Bob", "3",
                           "Empty type"}));
    // The heading without a colour prints black; the red one red.
    for (const ReportItem &item : report.items()) {
        if (item.text == QStringLiteral("Major")) {
            EXPECT_EQ(item.color, QColor(Qt::black));
        }
        if (item.text == QStringLiteral("Minor")) {
            EXPECT_EQ(item.color, QColor(Qt::red));
        }
    }
    // Rows without long text are 36 points plus the rule block (12 + 5) apart;
    // the number right-aligned in the 20 points before the right margin.
    const QRectF amy = textRect(report, QStringLiteral("Amy"));
    const QRectF zed = textRect(report, QStringLiteral("Zed"));
    EXPECT_EQ(zed.top() - amy.top(), 36 + 17);
    EXPECT_EQ(amy.left(), 30 + 55);
    const QRectF number = textRect(report, QStringLiteral("1"));
    EXPECT_EQ(number.left(), 30 + 532);
    EXPECT_EQ(number.width(), 20);
}

TEST(CharactersListReport, APictureFollowsItsNameToTheNextPage)
{
    WorldProject project;
    const QString type = project.addType(QStringLiteral("Major"), 1);
    // Rows of 53 points from the content top: the 13th name has less than two
    // lines left on the first page.
    for (int i = 1; i <= 14; ++i)
        project.addCharacter(QStringLiteral("Name%1").arg(i), type, i);
    const ReportDocument &report = project.layOut(ReportKind::CharactersList);
    ASSERT_EQ(report.pageCount(), 2);
    for (int i = 1; i <= 14; ++i) {
        const QRectF name = textRect(report, QStringLiteral("Name%1").arg(i));
        const qint64 page = report.pageIndexOf(float(name.top()));
        EXPECT_LE(name.bottom(), double(page + 1) * 792 - 40);
    }
    // Each picture frame sits at its name's top, on the name's page.
    std::vector<double> pictureTops;
    for (const ReportItem &item : report.items()) {
        if (item.kind != ReportItem::Kind::Image)
            continue;
        pictureTops.push_back(item.rect.top());
        EXPECT_EQ(item.rect.size(), QSizeF(36, 36));
    }
    ASSERT_EQ(pictureTops.size(), 14u);
    for (int i = 1; i <= 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictureTops[std::size_t(i - 1)],
                  textRect(report, QStringLiteral("Name%1").arg(i)).top());
    }
    EXPECT_GE(textRect(report, QStringLiteral("Name14")).top(), 792 + 30 + 74);
}

TEST(ReportPictures, StockPicturesAndTheLogo)
{
    // Every kind with a picture of its own has one; other kinds have none.
    for (qint64 type = 1; type <= 6; ++type)
        EXPECT_FALSE(ReportImages::stockImage(type).isNull()) << type;
    EXPECT_TRUE(ReportImages::stockImage(0).isNull());
    EXPECT_TRUE(ReportImages::stockImage(7).isNull());

    // A character without a primary image shows the character picture, and
    // every page header the application's logo.
    WorldProject project;
    project.addCharacter(QStringLiteral("Amy"), project.addType(QStringLiteral("Major"), 1), 1);
    const ReportDocument &report = project.layOut(ReportKind::CharactersList);
    ASSERT_TRUE(report.header().has_value());
    EXPECT_EQ(report.header()->logo.size(), QSize(128, 128));
    int pictures = 0;
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Image && item.rect.size() == QSizeF(36, 36)) {
            ++pictures;
            EXPECT_EQ(item.image, ReportImages::stockImage(1));
        }
    }
    EXPECT_EQ(pictures, 1);
}

TEST(FlatWorldListReports, RowsInOrderFourPointsApart)
{
    WorldProject project;
    project.add<SceneLocation>([](SceneLocation &l) {
        l.setTitle(QStringLiteral("Harbour"));
        l.setSortOrder(2);
    });
    project.add<SceneLocation>([](SceneLocation &l) {
        l.setTitle(QStringLiteral("Attic"));
        l.setSortOrder(1);
        l.setDescription(QStringLiteral("Dusty"));
    });
    project.add<Thing>([](Thing &t) {
        t.setTitle(QStringLiteral("Key"));
        t.setSortOrder(1);
    });
    const QString later = project.add<RelationshipType>([](RelationshipType &t) {
        t.setTitle(QStringLiteral("Rivals"));
        t.setSortOrder(2);
    });
    const QString earlier = project.add<RelationshipType>([](RelationshipType &t) {
        t.setTitle(QStringLiteral("Family"));
        t.setSortOrder(1);
    });
    project.add<Relationship>([&](Relationship &r) {
        r.setTitle(QStringLiteral("Feud"));
        r.setRelationshipTypeUUID(later);
        r.setSortOrder(1);
    });
    project.add<Relationship>([&](Relationship &r) {
        r.setTitle(QStringLiteral("Siblings"));
        r.setRelationshipTypeUUID(earlier);
        r.setSortOrder(5);
    });

    struct ListCase {
        ReportKind kind;
        QStringList texts;
    };
    const ListCase cases[] = {
        {ReportKind::LocationsList, {"Attic", "Dusty", "Harbour"}},
        {ReportKind::ThingsList, {"Key"}},
        {ReportKind::RelationshipsList, {"Siblings", "Feud"}},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const ReportDocument &report = project.layOut(c.kind);
        EXPECT_EQ(textsDownThePage(report), c.texts);
        const QRectF first = textRect(report, c.texts.front());
        if (c.texts.size() > 2) {
            EXPECT_EQ(textRect(report, c.texts.back()).top() - first.top(), 36 + 17 + 4);
        }
    }
}

} // namespace

// A type whose colour would hardly show on the page (the default yellow of
// supporting characters) prints its heading in a darker yellow.
TEST(CharactersListReport, AYellowTypeHeadingIsReadableOnThePage)
{
    WorldProject project;
    const QString yellow =
        project.addType(QStringLiteral("Supporting"), 1, QStringLiteral("255|255|0|255"));
    project.addCharacter(QStringLiteral("Amy"), yellow, 1);
    const ReportDocument &report = project.layOut(ReportKind::CharactersList);
    bool found = false;
    for (const ReportItem &item : report.items()) {
        if (item.text != QStringLiteral("Supporting"))
            continue;
        found = true;
        EXPECT_GE(TextDrawing::contrastRatio(item.color, Qt::white), 3.0);
        EXPECT_EQ(item.color.hsvHue(), 60);
    }
    EXPECT_TRUE(found);
}
