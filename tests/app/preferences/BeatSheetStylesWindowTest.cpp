#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/BeatSheetStylesWindow.h"
#include "app/preferences/BeatStyleRow.h"
#include "app/preferences/Preferences.h"
#include "document/DocumentController.h"
#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterData.h"
#include "master/MasterOrdering.h"
#include "platform/StringTable.h"
#include "TestSupport.h"

#include <QPushButton>

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class BeatSheetStylesWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture.controller().install();
        open();
    }

    void open()
    {
        fixture.app().menus().perform(MenuItem::mnuQMKGBeatSheetStyles);
        window = fixture.controller().preferences().stylesWindow();
        ASSERT_NE(window, nullptr);
        window->setAlertPresenter([this](const QString &, const QString &, const QString &message,
                                         const QStringList &, std::function<void(int)> answered) {
            messages << message;
            answered(1);
        });
    }

    void reopenOn(const QString &style)
    {
        window->close();
        ASSERT_TRUE(spinUntil([this] { return !fixture.controller().preferences().stylesWindow(); }));
        open();
        for (std::size_t i = 0; i < window->styles().size(); ++i) {
            if (window->styles()[i]->masterBeatSheetStyleUUID() == style)
                window->zylComboBoxSelectedItemAtIndex(window->comboBox(), int(i));
        }
        ASSERT_EQ(window->shownStyleUUID(), style);
    }

    QString stored(const QString &sql) const
    {
        return fileValue(fixture.app().masterData()->path(), sql);
    }
    static QString text(const char *key) { return localizedString(QString::fromLatin1(key)); }

    DocumentFixture fixture;
    BeatSheetStylesWindow *window = nullptr;
    QStringList messages;
};

} // namespace

TEST_F(BeatSheetStylesWindowTest, ANewStyleIsWrittenAtOnceInTheSecondAct)
{
    const QString style = window->addStyle();
    ASSERT_FALSE(style.isEmpty());
    EXPECT_EQ(window->shownStyleUUID(), style);
    EXPECT_EQ(window->titleField()->text(), text("NEWBEATSHEETSTYLE"));
    EXPECT_EQ(window->pageCountField()->text(), "110");
    ASSERT_EQ(window->beatRows().size(), 1u);
    ASSERT_EQ(window->boardRows().size(), 2u);
    EXPECT_EQ(window->boardRows()[0]->kind(), StyleListModel::RowKind::Act);

    RecordList<MasterAct> acts;
    ASSERT_TRUE(records<MasterAct>(*fixture.app().masterData()).retainAll(acts));
    MasterOrdering::sortBySortOrder(acts);
    auto boardBeat = std::static_pointer_cast<MasterBeatBoardSection>(window->boardRows()[1]->record());
    EXPECT_EQ(boardBeat->masterActUUID(), acts[1]->masterActUUID());
    EXPECT_EQ(boardBeat->startOfMasterBeatSheetSectionUUID(), window->beatRows()[0]->record()->uuid());
}

TEST_F(BeatSheetStylesWindowTest, SaveChecksThenWritesAndASavedStyleSavesAgain)
{
    const QString style = window->addStyle();
    ASSERT_FALSE(style.isEmpty());
    const QString pages = QStringLiteral("SELECT DefaultPageCount FROM tblMasterBeatSheetStyle "
                                         "WHERE MasterBeatSheetStyleUUID = '%1'").arg(style);

    // Unchanged, its only beat ends on page 1 of 110.
    EXPECT_FALSE(window->save());
    EXPECT_EQ(messages.last(), text("STYLEMUSTENDONLASTPAGE"));
    EXPECT_EQ(window->failedControl(), window->beatRows()[0]->titleField());
    EXPECT_EQ(stored(pages), "110");

    window->pageCountField()->setText(QStringLiteral("1"));
    ASSERT_TRUE(window->save());
    EXPECT_EQ(messages.last(), text("CHANGESHAVEBEENSAVED"));
    EXPECT_EQ(stored(pages), "1");

    // A second beat and its board beat, added and saved together.
    window->pageCountField()->setText(QStringLiteral("2"));
    window->addBeat();
    window->addBoardBeat();
    ASSERT_EQ(window->beatRows().size(), 2u);
    ASSERT_EQ(window->boardRows().size(), 3u);
    window->beatRows()[1]->titleField()->setText(QStringLiteral("Two"));
    window->beatRows()[1]->startingPageField()->setText(QStringLiteral("2"));
    window->beatRows()[1]->endingPageField()->setText(QStringLiteral("2"));
    window->boardRows()[2]->titleField()->setText(QStringLiteral("Board two"));
    window->boardRows()[2]->startingPageField()->setText(QStringLiteral("2"));
    window->boardRows()[2]->endingPageField()->setText(QStringLiteral("2"));
    ASSERT_TRUE(window->save()) << messages.join("; ").toStdString();

    // Reopened, the saved beat needs a board beat that starts with it.
    reopenOn(style);
    ASSERT_EQ(window->beatRows().size(), 2u);
    EXPECT_FALSE(window->save());
    EXPECT_EQ(messages.last(), text("STYLEBEATMUSTHAVEBOARDBEAT"));
    const QString two = window->beatRows()[1]->record()->uuid();
    QComboBox *startBeat = window->boardRows()[2]->startBeatSelector();
    startBeat->setCurrentIndex(startBeat->findData(two));
    ASSERT_TRUE(window->save()) << messages.last().toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT StartOfMasterBeatSheetSectionUUID FROM "
                                    "tblMasterBeatBoardSection WHERE Title = 'Board two'")),
              two);
    // The link stored, the same style saves again unchanged.
    ASSERT_TRUE(window->save()) << messages.last().toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT GROUP_CONCAT(SortOrder) FROM (SELECT SortOrder FROM "
                                    "tblMasterBeatBoardSection WHERE MasterBeatSheetStyleUUID = '%1' "
                                    "AND DeletedFlag = 0 ORDER BY SortOrder)").arg(style)),
              "1,2");
}

TEST_F(BeatSheetStylesWindowTest, ANewStyleTakesTheOnlyActAndIsRefusedWithoutOne)
{
    MasterData &master = *fixture.app().masterData();
    RecordList<MasterAct> acts;
    ASSERT_TRUE(records<MasterAct>(master).retainAll(acts));
    MasterOrdering::sortBySortOrder(acts);
    ASSERT_GT(acts.size(), 1u);
    for (std::size_t i = 1; i < acts.size(); ++i)
        ASSERT_TRUE(acts[i]->quickDelete());
    const QString only = acts[0]->masterActUUID();
    ASSERT_FALSE(window->addStyle().isEmpty());
    auto boardBeat = std::static_pointer_cast<MasterBeatBoardSection>(window->boardRows()[1]->record());
    EXPECT_EQ(boardBeat->masterActUUID(), only);

    ASSERT_TRUE(acts[0]->quickDelete());
    acts.release(true);
    const std::size_t styles = window->styles().size();
    messages.clear();
    EXPECT_TRUE(window->addStyle().isEmpty());
    EXPECT_EQ(messages, QStringList({text("STYLENOACTS")}));
    EXPECT_EQ(window->styles().size(), styles);
}

TEST_F(BeatSheetStylesWindowTest, ALockedStyleCannotBeEditedOrSaved)
{
    int locked = -1;
    for (std::size_t i = 0; i < window->styles().size(); ++i) {
        if (window->styles()[i]->lockedFlag() == 1)
            locked = int(i);
    }
    if (locked < 0) {
        auto style = window->styles()[0];
        style->setLockedFlag(1);
        ASSERT_TRUE(style->quickSave());
        locked = 0;
    }
    window->showStyle(locked);
    EXPECT_FALSE(window->titleField()->isEnabled());
    EXPECT_FALSE(window->pageCountField()->isEnabled());
    EXPECT_FALSE(window->saveButton()->isEnabled());
    ASSERT_FALSE(window->beatRows().empty());
    EXPECT_TRUE(window->beatRows()[0]->titleField()->isReadOnly());
    EXPECT_FALSE(window->beatRows()[0]->remindersField()->isReadOnly());
    EXPECT_FALSE(window->save());
}

TEST_F(BeatSheetStylesWindowTest, AFailedWriteKeepsNothingAndShowsNoSuccess)
{
    const QString style = window->addStyle();
    ASSERT_FALSE(style.isEmpty());
    window->pageCountField()->setText(QStringLiteral("1"));
    window->titleField()->setText(QStringLiteral("Renamed"));
    messages.clear();
    {
        HeldLock lock(fixture.app().masterData()->path(), HeldLock::Reserved);
        ASSERT_TRUE(lock.isHeld());
        EXPECT_FALSE(window->save());
    }
    EXPECT_EQ(messages, QStringList({text("STYLESAVEFAILED")}));
    EXPECT_EQ(stored(QStringLiteral("SELECT Title || '|' || DefaultPageCount FROM tblMasterBeatSheetStyle "
                                    "WHERE MasterBeatSheetStyleUUID = '%1'").arg(style)),
              text("NEWBEATSHEETSTYLE") + "|110");
    EXPECT_EQ(window->styles()[std::size_t(window->comboBox()->selectedIndex())]->title(),
              text("NEWBEATSHEETSTYLE"));
}
