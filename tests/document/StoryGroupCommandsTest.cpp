#include "DocumentFixture.h"
#include "MenuClicks.h"
#include "PlatformDrag.h"
#include "WindowDrops.h"
#include "WindowDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "master/defaults/DefaultSettingKeys.h"
#include "document/Document.h"
#include "document/MainWindowController.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/cardlists/CardListView.h"
#include "views/beats/BeatSection.h"
#include "views/beats/BeatAreaCommands.h"
#include "viewmodels/beats/StoryGroupCommands.h"
#include "platform/StringTable.h"
#include "records/project/StoryGroup.h"
#include "session/ProjectSession.h"
#include "undo/ProjectUndoStack.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QMenu>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kTVSeries{2, 2};
constexpr ProjectKind kNovelByChapter{4, 3};

QString text(const char *key)
{
    return localizedString(QLatin1String(key));
}

QString chapter(int number)
{
    return QStringLiteral("%1 %2").arg(text("CHAPTER")).arg(number);
}

// A group's live stories by sort order: "number:title" each.
QString storiesOf(const QString &path, const QString &group)
{
    return fileValue(path, QStringLiteral("SELECT group_concat(StoryNumber || ':' || Title, '|')"
                                          " FROM (SELECT StoryNumber, Title FROM tblStory WHERE"
                                          " StoryGroupUUID = '%1' AND DeletedFlag = 0"
                                          " ORDER BY SortOrder)").arg(group));
}

// A group's live stories by sort order: "number:beat sheets" each, counting the beat sheets of
// the novel's default style.
QString beatSheetsOf(const QString &path, const QString &group)
{
    return fileValue(path, QStringLiteral(
        "SELECT group_concat(StoryNumber || ':' || sheets, '|') FROM (SELECT s.StoryNumber,"
        " (SELECT count(*) FROM tblBeatSheet b WHERE b.StoryUUID = s.StoryUUID"
        " AND b.DeletedFlag = 0 AND b.BeatSheetStyleUUID = '%2') AS sheets"
        " FROM tblStory s WHERE s.StoryGroupUUID = '%1' AND s.DeletedFlag = 0"
        " ORDER BY s.SortOrder)").arg(group, QLatin1String(master_defaults::kNovelStyleUUID)));
}

QString groupAt(const QString &path, int index)
{
    return fileValue(path, QStringLiteral("SELECT StoryGroupUUID FROM tblStoryGroup WHERE"
                                          " DeletedFlag = 0 ORDER BY SortOrder LIMIT 1 OFFSET %1")
                               .arg(index));
}

QString rememberedGroup(const QString &path)
{
    return fileValue(path, "SELECT SettingValue FROM tblSetting WHERE SettingKey ="
                           " 'QMKLastSelectedStoryGroupUUID' AND DeletedFlag = 0");
}

} // namespace

// The number, sort order and title of a new story by kind.
TEST(StoryGroupCommands, NewStoriesAreNumberedByKind)
{
    DocumentFixture fixture;            // the string table
    const struct {
        const char *name;
        qint64 kind;
        int groupIndex;
        QList<qint64> numbers;
        qint64 earlierLast;
        StoryGroupCommands::NewStory expected;
    } kCases[] = {
        {"next episode", 2, 0, {101, 102, 103, 104, 105}, 0, {106, 6, text("THESTORYCONTINUES")}},
        {"second season's first", 2, 1, {}, 105, {201, 1, text("THEBEGINNING")}},
        {"third story", 3, 0, {1, 2}, 0, {3, 3, text("THESAGACONTINUES")}},
        {"first story", 3, 2, {}, 0, {1, 1, text("THESAGABEGINS")}},
        {"next chapter", 4, 0, {1, 2, 3}, 0, {4, 4, chapter(4)}},
        {"empty book goes on", 4, 1, {}, 3, {4, 4, chapter(4)}},
        {"first chapter", 4, 0, {}, 0, {1, 1, chapter(1)}},
        {"single story", 1, 0, {1}, 0, {}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoryGroupCommands::newStoryFor(c.kind, c.groupIndex, c.numbers, c.earlierLast),
                  c.expected);
    }
}

// A season's count raised in the selector adds the episodes as one step with
// their beat sheets and loglines; a new season is selected, and its undo
// selects the first again; a season is deleted only while another is left.
TEST(StoryGroupCommands, SeasonsAndEpisodesAreOneStepEach)
{
    DocumentFixture fixture;
    const QString path = fixture.completedProjectFile(kTVSeries, QStringLiteral("Series"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    QUndoStack &stack = document->session()->undoStack().stack();
    EXPECT_TRUE(menus.action(MenuItem::mnuSStoryGroup)->isVisible());
    EXPECT_FALSE(menus.action(MenuItem::mnuSBeatSheets)->isVisible());
    EXPECT_EQ(menus.action(MenuItem::mnuSStoryGroup)->text(), text("TVSERIES"));
    EXPECT_EQ(menus.action(MenuItem::mnuSSGAddStoryGroupStory)->text(), text("ADDNEWEPISODE"));
    EXPECT_FALSE(menus.action(MenuItem::mnuSSGDeleteStoryGroup)->isVisible());

    const QString first = groupAt(path, 0);
    ASSERT_FALSE(first.isEmpty());
    const QString oneEpisode = liveCounts(path);
    const int steps = stack.index();
    document->beatAreaCommands()->raiseStoryCount(first, 1, 3);
    EXPECT_EQ(stack.index(), steps + 1);
    EXPECT_EQ(stack.undoText(), text("CHANGECOUNT"));
    EXPECT_EQ(storiesOf(path, first), QStringLiteral("101:%1|102:%2|103:%2")
                                          .arg(text("THEBEGINNING"), text("THESTORYCONTINUES")));
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT StoryCount FROM tblStoryGroup WHERE"
                                             " StoryGroupUUID = '%1'").arg(first)),
              "3");
    const QString perStory = QStringLiteral(
        "SELECT COUNT(*) FROM tblStory s WHERE s.StoryGroupUUID = '%1' AND s.DeletedFlag = 0"
        " AND EXISTS (SELECT 1 FROM %2 x WHERE x.StoryUUID = s.StoryUUID AND x.DeletedFlag = 0)");
    EXPECT_EQ(fileValue(path, perStory.arg(first, "tblBeatSheet")), "3");
    EXPECT_EQ(fileValue(path, perStory.arg(first, "tblLogline")), "3");
    document->beatAreaCommands()->raiseStoryCount(first, 3, 3);     // not larger: nothing
    EXPECT_EQ(stack.index(), steps + 1);
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(liveCounts(path), oneEpisode);
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT StoryCount FROM tblStoryGroup WHERE"
                                             " StoryGroupUUID = '%1'").arg(first)),
              "1");
    menus.perform(MenuItem::mnuERedo);

    // A second season, selected at once; its first episode is 201.
    document->questions().answered(QuestionId::addNewStoryGroup, 1, QString());
    const QString second = groupAt(path, 1);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(rememberedGroup(path), second);
    EXPECT_EQ(document->sections().beatSection->selectorStoryGroupUUID().value_or(QString()), second);
    EXPECT_TRUE(menus.action(MenuItem::mnuSSGDeleteStoryGroup)->isVisible());
    document->questions().answered(QuestionId::addNewStory, 1, second);
    EXPECT_EQ(storiesOf(path, second).section('|', 1), QStringLiteral("202:%1").arg(text("THESTORYCONTINUES")));
    menus.perform(MenuItem::mnuEUndo);
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(rememberedGroup(path), first);
    EXPECT_EQ(document->sections().beatSection->selectorStoryGroupUUID().value_or(QString()), first);
    menus.perform(MenuItem::mnuERedo);

    // Deleting the second season selects the first; the first, now alone, stays.
    const QString twoSeasons = windowDump(path);
    const int beforeDelete = stack.index();
    document->questions().answered(QuestionId::deleteStoryGroup, 2, second);   // No
    EXPECT_EQ(stack.index(), beforeDelete);
    document->questions().answered(QuestionId::deleteStoryGroup, 1, second);
    EXPECT_EQ(stack.index(), beforeDelete + 1);
    EXPECT_EQ(rememberedGroup(path), first);
    EXPECT_EQ(storiesOf(path, second), "");
    document->questions().answered(QuestionId::deleteStoryGroup, 1, first);
    EXPECT_EQ(stack.index(), beforeDelete + 1);
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(dumpDifference(twoSeasons, windowDump(path)).toStdString(), "");
}

// Chapters run through the book sections: a chapter added to the first
// section renumbers the later ones, retitling only those with the chapter
// title; the first chapter of an empty section goes on from the one before.
TEST(StoryGroupCommands, ChaptersAreNumberedThroughTheSections)
{
    DocumentFixture fixture;
    const QString path = fixture.completedProjectFile(kNovelByChapter, QStringLiteral("Novel"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    const QString first = groupAt(path, 0);
    document->beatAreaCommands()->raiseStoryCount(first, 1, 3);
    document->questions().answered(QuestionId::addNewStoryGroup, 1, QString());
    const QString second = groupAt(path, 1);
    document->beatAreaCommands()->raiseStoryCount(second, 1, 3);
    ASSERT_EQ(storiesOf(path, second),
              QStringLiteral("4:%1|5:%2|6:%3").arg(chapter(4), chapter(5), chapter(6)));
    // Chapter 6 gets a title of its own.
    Story &project = *document->currentStory();
    const QString sixth = fileValue(path, "SELECT StoryUUID FROM tblStory WHERE StoryNumber = 6"
                                          " AND StoryGroupUUID <> ''");
    std::shared_ptr<Story> story = StoryGroup::getStoryForUUID(project, sixth);
    ASSERT_NE(story, nullptr);
    story->setTitle(QStringLiteral("The Storm"));
    ChangeContext none;
    ASSERT_TRUE(story->save(none));

    document->questions().answered(QuestionId::addNewStory, 1, first);
    EXPECT_EQ(storiesOf(path, first).section('|', 3), QStringLiteral("4:%1").arg(chapter(4)));
    EXPECT_EQ(storiesOf(path, second),
              QStringLiteral("5:%1|6:%2|7:The Storm").arg(chapter(5), chapter(6)));

    // An empty section's first chapter goes on from the last of the one before.
    document->questions().answered(QuestionId::addNewStoryGroup, 1, QString());
    const QString third = groupAt(path, 2);
    const QString only = fileValue(path, QStringLiteral("SELECT StoryUUID FROM tblStory"
                                                        " WHERE StoryGroupUUID = '%1'").arg(third));
    ASSERT_TRUE(StoryGroup::deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(
        project, only, project, QStringLiteral("DG-1"), none));
    ASSERT_EQ(storiesOf(path, third), "");
    document->questions().answered(QuestionId::addNewStory, 1, third);
    EXPECT_EQ(storiesOf(path, third), QStringLiteral("8:%1").arg(chapter(8)));


    // A chapter added by Add Chapter or by raising the count gets a beat sheet of the novel's
    // default style; a section's first chapter, made with the section, gets none.
    EXPECT_EQ(beatSheetsOf(path, first), "1:0|2:1|3:1|4:1");
    EXPECT_EQ(beatSheetsOf(path, second), "5:0|6:1|7:1");
    EXPECT_EQ(beatSheetsOf(path, third), "8:1");
}

namespace {

// The headings of the episodes the beat section's list shows, in its order.
QStringList listedHeadings(Document &document)
{
    QStringList headings;
    CardListView *list = document.sections().beatSection->list();
    for (int row = 0; list && list->model() && row < list->model()->rowCount(); ++row) {
        CardRowWidget *widget = list->rowWidget(row);
        auto *title = widget ? widget->widget()->findChild<QLabel *>(QStringLiteral("lblStoryTitle")) : nullptr;
        headings << (title ? title->text() : QString());
    }
    return headings;
}

QWidget *trashOf(Document &document)
{
    QToolBar *bar = document.mainWindowController()->tbMainToolbar();
    for (QAction *action : bar->actions()) {
        if (action->objectName() == QLatin1String("tbTrash"))
            return bar->widgetForAction(action);
    }
    return nullptr;
}

} // namespace

// An episode dragged from the beat section's list to the trash and confirmed:
// the rest of its season keep the season's own numbers (101, 102 ... and 201,
// 202 ...) in the list and the file, the next new episode follows on, and
// Edit > Undo brings the deleted one and the old numbers back.
TEST(StoryGroupCommands, DeletedEpisodesLeaveTheirSeasonNumberedFromItsBase)
{
    DocumentFixture fixture;
    const QString path = fixture.completedProjectFile(kTVSeries, QStringLiteral("Series"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    const QString first = groupAt(path, 0);
    document->beatAreaCommands()->raiseStoryCount(first, 1, 3);
    document->questions().answered(QuestionId::addNewStoryGroup, 1, QString());
    const QString second = groupAt(path, 1);
    document->beatAreaCommands()->raiseStoryCount(second, 1, 3);
    fixture.settle();
    const QString begins = text("THEBEGINNING");
    const QString goesOn = text("THESTORYCONTINUES");
    const QString seasonStarts = text("ANEWSEASONSTARTS");
    const QString fullSecond = QStringLiteral("201:%1|202:%2|203:%2").arg(seasonStarts, goesOn);
    ASSERT_EQ(storiesOf(path, first), QStringLiteral("101:%1|102:%2|103:%2").arg(begins, goesOn));
    ASSERT_EQ(storiesOf(path, second), fullSecond);
    MainWindowController *window = document->mainWindowController();
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    // Wide enough for the toolbar to show its trash.
    window->resize(1600, 900);
    fixture.settle();
    QWidget *trash = trashOf(*document);
    ASSERT_TRUE(trash && trash->isVisible());

    const auto deleteListed = [&](int row) {
        CardListView *list = document->sections().beatSection->list();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(dragWithTheMouse(list->viewport(), list->rowRect(row).center(), trash,
                                     trash->rect().center()));
        AlertViewController *alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), text("DELETETVEPISODETITLE"));
        ASSERT_TRUE(clickAlertButton(alert, text("YES")));
        fixture.settle();
    };
    const auto heading = [](int number, const QString &title) {
        return QStringLiteral("%1 - %2").arg(number).arg(title);
    };

    // The second season is shown: its middle episode goes.
    ASSERT_EQ(document->sections().beatSection->selectorStoryGroupUUID().value_or(QString()), second);
    deleteListed(1);
    EXPECT_EQ(storiesOf(path, second), QStringLiteral("201:%1|202:%2").arg(seasonStarts, goesOn));
    EXPECT_EQ(listedHeadings(*document),
              QStringList({heading(201, seasonStarts), heading(202, goesOn)}));
    clickMenuBarSubmenuItem(window, fixture.app().menus().action(MenuItem::mnuSSGAddStoryGroupStory));
    ASSERT_TRUE(clickAlertButton(shownAlert(), text("YES")));
    fixture.settle();
    EXPECT_EQ(storiesOf(path, second),
              QStringLiteral("201:%1|202:%2|203:%2").arg(seasonStarts, goesOn));
    EXPECT_EQ(listedHeadings(*document).value(2), heading(203, goesOn));
    clickMenuBarItem(window, undo);                 // the added episode
    clickMenuBarItem(window, undo);                 // the deletion
    fixture.settle();
    EXPECT_EQ(storiesOf(path, second), fullSecond);
    EXPECT_EQ(listedHeadings(*document).value(1), heading(202, goesOn));

    // The first season: its first episode goes, the rest move up from 101.
    BeatSheetSelectorViewController *selector = document->sections().beatSection->selector();
    ASSERT_NE(selector, nullptr);
    selector->zylComboBoxSelectedItemAtIndex(selector->combo(), 0);
    fixture.settle();
    ASSERT_EQ(document->sections().beatSection->selectorStoryGroupUUID().value_or(QString()), first);
    deleteListed(0);
    EXPECT_EQ(storiesOf(path, first), QStringLiteral("101:%1|102:%1").arg(goesOn));
    EXPECT_EQ(listedHeadings(*document), QStringList({heading(101, goesOn), heading(102, goesOn)}));
    EXPECT_EQ(storiesOf(path, second), fullSecond);
    clickMenuBarItem(window, undo);
    fixture.settle();
    EXPECT_EQ(storiesOf(path, first), QStringLiteral("101:%1|102:%2|103:%2").arg(begins, goesOn));
    EXPECT_EQ(listedHeadings(*document).value(0), heading(101, begins));
}
