#include "TabStripClicks.h"
#include "DocumentFixture.h"

#include "document/Document.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/beats/BeatSection.h"
#include "views/cardlists/CardListView.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// A list of the project window's strip with one heading over its objects.
struct HeaderListCase {
    const char *name;
    qint64 tab;
    const char *table;
    const char *keyColumn;
};

const HeaderListCase kCases[] = {
    {"locations", 2, "tblSceneLocation", "SceneLocationUUID"},
    {"things", 3, "tblThing", "ThingUUID"},
    {"set-ups", 5, "tblSetup", "SetupUUID"},
    {"pay-offs", 6, "tblPayoff", "PayoffUUID"},
};

// Four objects whose sort order agrees with none of the orders a query may
// give them in: not their keys' (up or down), not the order they were
// written in (up or down), not their titles'.
QString fourObjects(const HeaderListCase &c)
{
    QString sql;
    const struct { const char *key; const char *title; int sortOrder; } rows[] = {
        {"k2", "ATTIC", 4}, {"k4", "CAVE", 1}, {"k1", "DOCK", 2}, {"k3", "BARN", 3}};
    for (const auto &row : rows) {
        sql += QStringLiteral("INSERT INTO %1 (%2, StoryUUID, Title, SortOrder, DeletedFlag) "
                              "SELECT '%3', StoryUUID, '%4', %5, 0 FROM tblStory "
                              "WHERE StoryGroupUUID = '' LIMIT 1;")
                   .arg(QLatin1String(c.table), QLatin1String(c.keyColumn),
                        QLatin1String(row.key), QLatin1String(row.title))
                   .arg(row.sortOrder);
    }
    return sql;
}

} // namespace

// Each list under one heading, clicked on the project window's strip as it
// first shows, lists its objects by their sort order.
TEST(HeaderLists, EachListsItsObjectsBySortOrder)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("HeaderLists"));
    QString sql;
    for (const HeaderListCase &c : kCases)
        sql += fourObjects(c);
    ASSERT_TRUE(executeOnFile(file, sql.toUtf8().constData()));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    BeatSection &section = *document->sections().beatSection;
    for (const HeaderListCase &c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(clickTab(section.tabStrip(), c.tab));
        fixture.settle();
        ASSERT_NE(section.list(), nullptr);
        CardListModel *list = section.list()->model();
        ASSERT_GT(list->rowCount(), 0);
        EXPECT_TRUE(list->row(0).isDivider());
        QStringList listed;
        for (int i = 1; i < list->rowCount(); ++i)
            listed << list->row(i).uuid;
        EXPECT_EQ(listed, (QStringList{"k4", "k1", "k3", "k2"}));
    }
}
