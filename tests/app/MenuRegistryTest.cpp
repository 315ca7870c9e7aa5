#include "AppFixture.h"

#include "app/MenuRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

TEST(MenuRegistry, HoldsEveryOutletOnce)
{
    const QStringList names = MenuRegistry::outletNames();
    EXPECT_EQ(names.size(), 253);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const char *name : {"mnuFile", "mnuQMKGPSOCSetup", "mnuSBSDeleteCurrentBeatSheet",
                             "mnuSTPPSWritingStyle", "mnuFFNoFavorites", "mnuHCheckForUpdates"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;

    // Every item's parent is a menu or submenu listed before it.
    QSet<QString> heads;
    for (const MenuRegistry::ItemInfo &item : MenuRegistry::items()) {
        const QString parent = QString::fromLatin1(item.parent);
        EXPECT_TRUE(parent.isEmpty() ? item.kind == MenuRegistry::Kind::Menu : heads.contains(parent))
            << item.name;
        if (item.kind == MenuRegistry::Kind::Menu || item.kind == MenuRegistry::Kind::Group
            || item.kind == MenuRegistry::Kind::Replaced)
            heads.insert(QString::fromLatin1(item.name));
    }
}

TEST(MenuRegistry, ListItemsCarryTheirListTypes)
{
    const struct {
        const char *ending;
        int tag;
    } cases[] = {
        {"CharacterTypes", 1}, {"RelationshipTypes", 2}, {"EFTCharacters", 4}, {"EFTPayoffs", 9},
        {"TTCharacters", 10}, {"TTPayoffs", 15}, {"ENTBeats", 16}, {"ENTThings", 20},
        {"ENTRelationships", 21}, {"ENTPayoffs", 23}, {"EATBeats", 24}, {"EATThings", 28},
        {"EATRelationships", 29}, {"EATPayoffs", 31}, {"Acts", 32}, {"SceneCardColorCodes", 33},
        {"SequenceTypes", 34}, {"LabelTypes", 35}, {"NoteTypes", 36}, {"AttachmentTypes", 37},
        {"RMTCharacters", 38}, {"RMTLocations", 39}, {"RMTThings", 40},
    };
    MenuRegistry menus;
    for (const auto &c : cases) {
        for (const char *prefix : {"mnuQMKG", "mnuQMKP"}) {
            const QString name = QLatin1String(prefix) + QLatin1String(c.ending);
            SCOPED_TRACE(qPrintable(name));
            const MenuRegistry::ItemInfo *info = MenuRegistry::info(name);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->kind, MenuRegistry::Kind::List);
            EXPECT_EQ(menus.action(name)->data().toInt(), c.tag);
        }
    }
    // Each side has one item per list type 1, 2 and 4 to 40; type 3 names no list.
    QList<int> global;
    QList<int> project;
    for (const MenuRegistry::ItemInfo &item : MenuRegistry::items()) {
        if (item.kind == MenuRegistry::Kind::List)
            (QByteArray(item.name).startsWith("mnuQMKG") ? global : project) << item.tag;
    }
    std::sort(global.begin(), global.end());
    std::sort(project.begin(), project.end());
    QList<int> expected = {1, 2};
    for (int tag = 4; tag <= 40; ++tag)
        expected << tag;
    EXPECT_EQ(global, expected);
    EXPECT_EQ(project, expected);
    // The groups carry no list.
    EXPECT_EQ(MenuRegistry::info(QStringLiteral("mnuQMKGEntityFactTypes"))->kind,
              MenuRegistry::Kind::Group);
}

TEST(MenuRegistry, CheckItemsNameTheirMasterSettings)
{
    const struct {
        const char *item;
        const char *key;
        const char *value;
    } cases[] = {
        {"mnuQMKGPSSyncBeatCards", "QMKSyncBeatSceneCardsFlag", "1"},
        {"mnuQMKGPSOCFinale", "QMKOptionalSceneCardsFivePointFinale", "1"},
        {"mnuQMKGPShowToolTips", "QMKShowToolTips", "Y"},
        {"mnuPSABusinessIncludeRelationships", "QMKSCBusinessIncludeRelationshipShips", "Y"},
        {"mnuPBABSIncludeNotes", "QMKBeatSheetsIncludeNotes", "Y"},
    };
    for (const auto &c : cases) {
        const MenuRegistry::ItemInfo *info = MenuRegistry::info(QLatin1String(c.item));
        ASSERT_NE(info, nullptr) << c.item;
        EXPECT_EQ(info->kind, MenuRegistry::Kind::Check);
        EXPECT_STREQ(info->settingKey, c.key);
        EXPECT_STREQ(info->checkedValue, c.value);
    }
}

TEST(MenuRegistry, ItemsAreEnabledOnlyWhenSomeoneAnswersThem)
{
    struct Window : MenuResponder {
        bool answersMenuItem(const QString &name) const override { return name == "mnuFClose"; }
        bool validateMenuItem(const QString &) override { return enabled; }
        void performMenuItem(const QString &name, QAction *) override { performed << name; }
        bool enabled = false;
        QStringList performed;
    };
    MenuRegistry menus;
    QAction *close = menus.action(QStringLiteral("mnuFClose"));
    QAction *quit = menus.action(QStringLiteral("mnuQuit"));
    menus.validateAll();
    EXPECT_FALSE(close->isEnabled());
    EXPECT_FALSE(quit->isEnabled());

    int quits = 0;
    menus.setCommand(QStringLiteral("mnuQuit"), [&quits](QAction *) { ++quits; });
    Window window;
    menus.setResponder(&window);
    EXPECT_TRUE(quit->isEnabled());
    EXPECT_FALSE(close->isEnabled());
    window.enabled = true;
    emit menus.submenu(QStringLiteral("mnuFile"))->aboutToShow();   // validation before showing
    EXPECT_TRUE(close->isEnabled());
    close->trigger();
    quit->trigger();
    EXPECT_EQ(window.performed, QStringList({"mnuFClose"}));
    EXPECT_EQ(quits, 1);
    menus.setResponder(nullptr);
    EXPECT_FALSE(close->isEnabled());
}

TEST(MenuRegistry, EveryMenuBarSharesTheSameItems)
{
    MenuRegistry menus;
    QMenuBar first;
    QMenuBar second;
    menus.installMenuBar(&first);
    menus.installMenuBar(&second);
    ASSERT_EQ(first.actions().size(), 8);
    EXPECT_EQ(first.actions(), second.actions());
    EXPECT_EQ(first.actions().at(1), menus.action(QStringLiteral("mnuFile")));
    QMenu *file = menus.submenu(QStringLiteral("mnuFile"));
    EXPECT_TRUE(file->actions().contains(menus.action(QStringLiteral("mnuFNewMovie"))));
}

TEST(MenuRegistry, AReplacedSubmenuReleasesItsOldItems)
{
    MenuRegistry menus;
    QPointer<QAction> noFavorites = menus.action(QStringLiteral("mnuFFNoFavorites"));
    ASSERT_NE(noFavorites, nullptr);
    auto *rebuilt = new QMenu;
    rebuilt->addAction(QStringLiteral("Draft"));
    menus.replaceSubmenu(QStringLiteral("mnuFFavorites"), rebuilt);
    EXPECT_EQ(menus.action(QStringLiteral("mnuFFNoFavorites")), nullptr);
    EXPECT_EQ(menus.action(QStringLiteral("mnuFFavorites"))->menu(), rebuilt);
    EXPECT_EQ(menus.submenu(QStringLiteral("mnuFFavorites")), rebuilt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(noFavorites.isNull());

    // Only run-time submenus are replaced.
    QPointer<QMenu> refused = new QMenu;
    menus.replaceSubmenu(QStringLiteral("mnuFile"), refused);
    EXPECT_TRUE(refused.isNull());
    EXPECT_NE(menus.submenu(QStringLiteral("mnuFile")), nullptr);
}
