/*
 * Opens the preference list windows from the menus and checks their titles, headings, adding,
 * deleting, recolouring and colours as painted. A window shows either a global list or the list of
 * the open project, and a project window has a box that decides whether changes also reach the
 * master data. Tests work through the window, its list view and that view's model, then compare
 * the outcome with the master data, the project's records or a grabbed picture. Project tests must
 * open a document before they perform the project's menu item. Where a test opens several windows
 * in turn, it closes each and waits until the preferences have dropped it.
 */
#include "DocumentFixture.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/PreferenceListWindow.h"
#include "app/preferences/Preferences.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterColorCode.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "platform/TextDrawing.h"
#include "records/picklists/ColorCode.h"
#include "viewmodels/cardlists/PreferenceListModel.h"
#include "session/ProjectSession.h"
#include "views/cardlists/PreferenceItemRow.h"
#include "views/cardlists/PreferenceListView.h"
#include "views/cardlists/PreferenceTitleSheet.h"

#include <QCheckBox>
#include <QMimeData>
#include <QTest>
#include <QLabel>
#include <QHash>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

class PreferenceListWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { fixture.controller().install(); }

    // Asked anew on each call rather than kept, because the current window changes as windows open
    // and close. It is null when none is open.
    PreferenceListWindow *window() { return fixture.controller().preferences().listWindow(); }
    MasterData &master() { return *fixture.app().masterData(); }

    // Adds an item through the add button and the title sheet.
    QString addThroughSheet(const QString &title)
    {
        // Gives an empty string when no sheet appears or no row has the title. The row is found by
        // its title, first match first, so the title must not be in the list already or the UUID
        // of an older row would come back.
        window()->addItem();
        PreferenceTitleSheet *sheet = window()->list()->titleSheet();
        if (!sheet)
            return {};
        sheet->textField()->setText(title);
        sheet->save();
        const PreferenceListModel *model = window()->list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->titleAt(row) == title)
                return model->uuidAt(row);
        }
        return {};
    }

    void closeWindow()
    {
        // Waits until the preferences no longer hold the window, otherwise the next menu item
        // could meet the one that is closing.
        window()->close();
        spinUntil([this] { return window() == nullptr; });
    }

    DocumentFixture fixture;
};

// One menu item with what its window is expected to show; the two flags say whether the heading
// above each colour well is visible.
struct ListTypeCase {
    MenuItem item;
    int listType;
    const char *titleKey;
    bool fillShown;
    bool textShown;
    const char *fillHeadingKey;     // "" for the window's own heading
};

// The table covers lists with one colour, with two and with none.
const ListTypeCase kListTypes[] = {
    {MenuItem::mnuQMKGCharacterTypes, 1, "CHARACTERTYPES", true, false, "COLOR"},
    {MenuItem::mnuQMKGEFTCharacters, 4, "CHARACTERFACTTYPES", true, true, ""},
    {MenuItem::mnuQMKGActs, 32, "ACTS", false, false, ""},
    {MenuItem::mnuQMKGSceneCardColorCodes, 33, "SCENECOLORCODES", true, false, "COLOR"},
    {MenuItem::mnuQMKGRMTCharacters, 38, "RELATIONSHIPMEMBERTYPESCHARACTERS", false, false, ""},
    {MenuItem::mnuQMKGRMTThings, 40, "RELATIONSHIPMEMBERTYPESTHINGS", false, false, ""},
};

} // namespace

TEST_F(PreferenceListWindowTest, EachListTypeShowsItsTitleAndHeadings)
{
    for (const ListTypeCase &c : kListTypes) {
        SCOPED_TRACE(c.listType);
        fixture.app().menus().perform(c.item);
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(window()->listType(), c.listType);
        EXPECT_TRUE(window()->isGlobal());
        // A global list has no project behind it to copy from, so the box is hidden.
        EXPECT_TRUE(window()->copyToGlobal()->isHidden());
        EXPECT_EQ(window()->titleLabel()->text(), localizedString(QString::fromLatin1(c.titleKey)));
        EXPECT_EQ(!window()->fillHeading()->isHidden(), c.fillShown);
        EXPECT_EQ(!window()->textHeading()->isHidden(), c.textShown);
        // An empty key skips the comparison, leaving only the visibility of the heading checked.
        if (*c.fillHeadingKey) {
            EXPECT_EQ(window()->fillHeading()->text(),
                      localizedString(QString::fromLatin1(c.fillHeadingKey)));
        }
        EXPECT_GT(window()->list()->model()->rowCount(), 0);
        closeWindow();
    }
    // Types 3 and 41 have no title, so an empty string is expected for them.
    EXPECT_TRUE(PreferenceListWindow::titleForListType(3).isEmpty());
    EXPECT_TRUE(PreferenceListWindow::titleForListType(41).isEmpty());
}

TEST_F(PreferenceListWindowTest, ListTypeThreeAddsNothing)
{
    // Opened by its number, not through a menu item. The window does appear, but its add button
    // brings up no sheet and its list stays empty.
    fixture.controller().preferences().manageGlobalList(3);
    ASSERT_NE(window(), nullptr);
    window()->addButton()->click();
    EXPECT_EQ(window()->list()->titleSheet(), nullptr);
    EXPECT_EQ(window()->list()->model()->rowCount(), 0);
}

TEST_F(PreferenceListWindowTest, CopyToGlobalDecidesTheMasterCopy)
{
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Lists")));
    ASSERT_NE(document, nullptr);
    fixture.app().menus().perform(MenuItem::mnuQMKPSceneCardColorCodes);
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(window()->isGlobal());
    EXPECT_FALSE(window()->copyToGlobal()->isHidden());

    const QString projectOnly = addThroughSheet(QStringLiteral("Teal"));
    ASSERT_FALSE(projectOnly.isEmpty());
    // The box has not been touched yet, so this also shows that it starts unchecked: the item goes
    // to the project alone.
    EXPECT_FALSE(master().masterColorCodeExists(QStringLiteral("Teal")));

    window()->copyToGlobal()->setChecked(true);
    const QString copied = addThroughSheet(QStringLiteral("Umber"));
    ASSERT_FALSE(copied.isEmpty());
    // Looked up by the project item's UUID, which finds the copy only if both records share the
    // key.
    auto copy = records<MasterColorCode>(master()).getForUUID(copied);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->title(), QStringLiteral("Umber"));      // the same UUID in the master list
    EXPECT_EQ(copy->deletedFlag(), 0);
    // The copy takes the project colour code's own fill, not the master default.
    const auto item = records<ColorCode>(document->session()->project()).getForUUID(copied);
    ASSERT_TRUE(item);
    EXPECT_EQ(copy->fillColor(), item->fillColor());
}

TEST_F(PreferenceListWindowTest, TheTrashTakesOnlyThisListsRows)
{
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Trash")));
    ASSERT_NE(document, nullptr);
    fixture.app().menus().perform(MenuItem::mnuQMKPSceneCardColorCodes);
    ASSERT_NE(window(), nullptr);
    const PreferenceListModel *model = window()->list()->model();
    // Row 1 is dragged below, and rows count from 0, so at least two are needed.
    ASSERT_GT(model->rowCount(), 1);
    const QString own = model->dragString(1);
    // The drag string carries the row index, the record type and then the item's UUID.
    EXPECT_TRUE(own.startsWith(QStringLiteral("PreferenceItem:1:ColorCode:")));
    CustomImageView *trash = window()->trash();
    // A drop that is accepted gives 16 here and a refused one gives 0.
    EXPECT_EQ(window()->customImageViewRequestsIfDroppedStringIsValid(trash, own, true), 16);
    // One past the end: with 8 rows the indexes run from 0 to 7, and this string names row 8.
    const QString lastRow = QStringLiteral("PreferenceItem:%1").arg(model->rowCount());
    // Each string breaks one part of the expected form: the row is out of range, negative or no
    // number, the type and key are missing, the key is unknown, or the prefix is another one.
    for (const QString &refused :
         {lastRow, QStringLiteral("PreferenceItem:-1"), QStringLiteral("PreferenceItem:x"),
          QStringLiteral("PreferenceItem:1"),     // not how this list drags its rows
          QStringLiteral("PreferenceItem:1:ColorCode:not-ours"), QStringLiteral("Beat:1")}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_EQ(window()->customImageViewRequestsIfDroppedStringIsValid(trash, refused, true), 0);
    }
    // The receiving call is made without a successful check before it, so the handler itself has
    // to turn the string away and raise no question.
    window()->customImageViewReceivedDroppedString(trash, lastRow, {});
    EXPECT_EQ(window()->list()->currentAlert(), nullptr);
    window()->customImageViewReceivedDroppedString(trash, own, {});
    EXPECT_NE(window()->list()->currentAlert(), nullptr);    // the delete question (or in use)
}

// A project item added and then dragged to the trash with the copy-to-global
// box as the writer set it: a checked box adds the master copy with the item's
// key and deletes it with the item; an unchecked box leaves the master list
// alone both times.
TEST_F(PreferenceListWindowTest, TheCopyToGlobalBoxCarriesAddsAndDeletesToTheMasterList)
{
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Carry")));
    ASSERT_NE(document, nullptr);
    // The window is closed at the end of each round, so the second round starts with a new one.
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked);
        fixture.app().menus().perform(MenuItem::mnuQMKPSceneCardColorCodes);
        ASSERT_NE(window(), nullptr);
        QCheckBox *box = window()->copyToGlobal();
        // Clicked only when the state differs, so the test does not depend on how the box starts.
        // The point lies near the left edge, over the indicator, because the middle of a wide
        // check box can fall outside the part that reacts to clicks.
        if (box->isChecked() != checked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        ASSERT_EQ(box->isChecked(), checked);
        const QString title = checked ? QStringLiteral("Umber") : QStringLiteral("Teal");
        QTest::mouseClick(window()->addButton(), Qt::LeftButton);
        PreferenceTitleSheet *sheet = window()->list()->titleSheet();
        ASSERT_NE(sheet, nullptr);
        QTest::keyClicks(sheet->textField(), title);
        // Return in the title field saves the sheet, so no button has to be found.
        QTest::keyClick(sheet->textField(), Qt::Key_Return);
        const PreferenceListModel *model = window()->list()->model();
        int row = -1;
        for (int at = 0; at < model->rowCount(); ++at)
            if (model->titleAt(at) == title)
                row = at;
        ASSERT_GE(row, 0);
        const QString uuid = model->uuidAt(row);
        // Reads the master list afresh on each call, so the same lambda serves before and after
        // the delete.
        const auto masterCopy = [&] { return records<MasterColorCode>(master()).retainForUUID(uuid); };
        EXPECT_EQ(bool(masterCopy()), checked);

        // The events below only point to this data and do not own it, so it must live until the
        // drop has been handled.
        const std::unique_ptr<QMimeData> drag(window()->list()->beginRowDrag(row));
        ASSERT_TRUE(drag);
        QWidget *trash = window()->trash();
        const QPoint point = trash->rect().center();
        // Enter, move and drop are sent straight to the trash in the order Qt delivers them,
        // without a running drag loop. A widget that did not accept the enter would get no further
        // events in a real drag.
        QDragEnterEvent enter(point, Qt::MoveAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(trash, &enter);
        QDragMoveEvent move(point, Qt::MoveAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(trash, &move);
        QDropEvent drop(QPointF(point), Qt::MoveAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(trash, &drop);
        // Tells the list that its drag is over, which a real drag loop would do after the drop;
        // the question is looked up only after pending events have run.
        window()->list()->endRowDrag();
        QCoreApplication::processEvents();
        AlertViewController *question = window()->list()->currentAlert();
        ASSERT_NE(question, nullptr);
        // Button 1 confirms the delete.
        ASSERT_TRUE(clickAlertButton(question, 1));
        EXPECT_EQ(window()->list()->model()->rowOf(uuid), -1);
        // With the box checked this shows that the delete reached the master copy; with it
        // unchecked there was no copy at any time.
        EXPECT_FALSE(masterCopy());
        closeWindow();
    }
}

// A project list of two wells, as its window first shows: each row's fill and
// text wells show that type's own two colours from the file.
TEST_F(PreferenceListWindowTest, ARowsWellsShowItsTypesOwnColours)
{
    const QString file = fixture.projectFile(kMovie, QStringLiteral("Wells"));
    // Written before the project is opened, so the window loads these colours from the file. The
    // four fields are red, green, blue and alpha.
    ASSERT_TRUE(executeOnFile(file, "UPDATE tblEntityTrackingType SET FillColor = '200|40|10|255', "
                                    "TextColor = '20|90|220|255' WHERE EntityType = 1"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    fixture.app().menus().perform(MenuItem::mnuQMKPTTCharacters);
    ASSERT_NE(window(), nullptr);
    ASSERT_EQ(window()->listType(), 10);
    QCoreApplication::processEvents();
    const QImage shown = window()->grab().toImage();
    PreferenceListView *list = window()->list();
    ASSERT_GT(list->rowCount(), 0);
    for (int row = 0; row < list->rowCount(); ++row) {
        SCOPED_TRACE(row);
        // Fill and text get clearly different colours, so wells that were swapped or shared one
        // value would fail.
        for (const auto &[well, expected] :
             {std::pair{PreferenceListModel::Well::Main, QColor(200, 40, 10)},
              std::pair{PreferenceListModel::Well::Text, QColor(20, 90, 220)}}) {
            QWidget *button = list->rowWidget(row)->well(well);
            ASSERT_NE(button, nullptr);
            const QPoint centre = button->mapTo(window(), button->rect().center());
            // Widget positions are in logical units and the picture is in device pixels. At a
            // ratio of 2 a centre at (50, 20) is read at pixel (100, 40).
            EXPECT_EQ(shown.pixelColor(centre * shown.devicePixelRatio()).rgb(), expected.rgb());
        }
    }
}

TEST_F(PreferenceListWindowTest, RecolouringAProjectColourCodeTellsTheSceneCards)
{
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Colours")));
    ASSERT_NE(document, nullptr);
    // The scene cards follow the colour code's row.
    QStringList changed;
    QObject::connect(document->session(), &ProjectSession::recordsChanged, document->session(),
                     [&changed](const RecordChanges &changes) {
                         // Changes to other tables are left out, so the list holds colour code
                         // keys only.
                         for (const RecordChangeRow &row : changes.rows())
                             if (row.table == ColorCode::kTableNumber)
                                 changed << row.key;
                     });
    fixture.app().menus().perform(MenuItem::mnuQMKPSceneCardColorCodes);
    ASSERT_NE(window(), nullptr);
    PreferenceItemRow *row = window()->list()->rowWidget(0);
    ASSERT_NE(row, nullptr);
    // Sets the colour through the row itself, so no colour dialog opens.
    row->pickColor(PreferenceListModel::Well::Main, QColor(10, 20, 30));
    // Compares the whole list: the right key must be announced, and exactly once.
    EXPECT_EQ(changed, QStringList({window()->list()->model()->uuidAt(0)}));
    // The stored text has an alpha field too; a colour given without one is opaque, so 10, 20, 30
    // ends in 255.
    EXPECT_EQ(window()->list()->model()->colorAt(0, PreferenceListModel::Well::Main),
              QStringLiteral("10|20|30|255"));
}

// While the project's scene colour codes are open (they are not modal, so that
// codes can be dragged to the cards), every other list item of the menus
// opens a window of its own with its list; an item of an open list brings
// that list's window forward and opens no other.
TEST_F(PreferenceListWindowTest, EachListOpensItsOwnWindowBesideTheColourCodes)
{
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Lists")));
    ASSERT_NE(document, nullptr);
    Preferences &preferences = fixture.controller().preferences();
    fixture.app().menus().perform(MenuItem::mnuQMKPSceneCardColorCodes);
    // With a list type the call finds the window of that list, whichever window is current;
    // without one it gives the current window.
    PreferenceListWindow *codes = preferences.listWindow(33);
    ASSERT_NE(codes, nullptr);
    ASSERT_TRUE(codes->isVisible());
    EXPECT_NE(codes->windowModality(), Qt::ApplicationModal);

    // One project list and one global list, since either kind must open beside the colour codes.
    const struct {
        MenuItem item;
        int listType;
        bool global;
    } kLists[] = {
        {MenuItem::mnuQMKPCharacterTypes, 1, false},
        {MenuItem::mnuQMKGActs, 32, true},
    };
    for (const auto &c : kLists) {
        SCOPED_TRACE(c.listType);
        fixture.app().menus().perform(c.item);
        PreferenceListWindow *opened = preferences.listWindow();
        ASSERT_NE(opened, nullptr);
        // A window that was reused for the new list would be the same pointer as the colour codes.
        ASSERT_NE(opened, codes);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->listType(), c.listType);
        EXPECT_EQ(opened->isGlobal(), c.global);
        EXPECT_GT(opened->list()->model()->rowCount(), 0);
        // The colour codes stay open with their own list.
        EXPECT_TRUE(codes->isVisible());
        EXPECT_EQ(codes->listType(), 33);
        EXPECT_EQ(codes->titleLabel()->text(), localizedString(QStringLiteral("SCENECOLORCODES")));
        opened->close();
        // Once the other window has gone, the colour codes are the current window again. This is
        // waited for because closing may need turns of the event loop.
        EXPECT_TRUE(spinUntil([&] { return preferences.listWindow() == codes; }));
    }
    // The colour codes asked for again: their window, no other.
    fixture.app().menus().perform(MenuItem::mnuQMKPSceneCardColorCodes);
    EXPECT_EQ(preferences.listWindow(), codes);
    EXPECT_EQ(preferences.listWindow(33), codes);
    // The window of list type 1 was closed in the loop, so asking for it by number gives null and
    // opens nothing.
    EXPECT_EQ(preferences.listWindow(1), nullptr);
}

// The project's list in its window follows the rows of a partner's batch: a
// colour code added shows as a row, one retitled shows its new title.
TEST_F(PreferenceListWindowTest, AProjectListFollowsAPartnersBatch)
{
    const QString file = fixture.projectFile(kMovie, QStringLiteral("Partner"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    fixture.app().menus().perform(MenuItem::mnuQMKPSceneCardColorCodes);
    ASSERT_NE(window(), nullptr);
    const PreferenceListModel *model = window()->list()->model();
    // Kept from before the batch, because the added row is expected at exactly this index.
    const int rows = model->rowCount();
    ASSERT_GT(rows, 0);
    // The table, key and kind of change passed along must describe the same row as the SQL. The
    // sort order of 999 puts the new code last: with 8 rows before, it appears at index 8.
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        "INSERT INTO tblColorCode (ColorCodeUUID, StoryUUID, Title, FillColor, SortOrder, "
        "DeletedFlag) SELECT 'partner-code', StoryUUID, 'Dusk', '1|2|3|255', 999, 0 FROM tblStory "
        "WHERE StoryGroupUUID = '' LIMIT 1",
        ColorCode::kTableNumber, QStringLiteral("partner-code"), RecordChange::Inserted));
    ASSERT_EQ(model->rowCount(), rows + 1);
    EXPECT_EQ(model->titleAt(rows), QStringLiteral("Dusk"));
    // The view needs a row widget for the new item as well, not only the model an entry.
    ASSERT_NE(window()->list()->rowWidget(rows), nullptr);

    const QString first = model->uuidAt(0);
    // Held in a named string because the call below takes a plain character pointer, which is
    // valid only while the string lives.
    const std::string retitle =
        QStringLiteral("UPDATE tblColorCode SET Title = 'Dawn' WHERE ColorCodeUUID = '%1'")
            .arg(first)
            .toStdString();
    // An update also names the column that changed, here the title.
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file, retitle.c_str(),
                                   ColorCode::kTableNumber, first, RecordChange::Updated,
                                   {ColorCode::TitleColumn}));
    EXPECT_EQ(model->titleAt(0), QStringLiteral("Dawn"));
}

namespace {

// The colour most of a widget's area shows in a picture of its window: what its text stands on.
QColor mostCommonColour(const QImage &window, const QRect &area)
{
    // The area is taken in the picture's own pixels and must lie inside it. Letters cover less of
    // a label than the space around them, so the most frequent colour is the background.
    QHash<QRgb, int> counts;
    // The bottom and right of a QRect are inclusive: a top of 10 and a height of 20 give rows 10
    // to 29.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[window.pixel(x, y)];
    }
    QRgb most = 0;
    // Starts below any possible count, so the first entry is taken. On a tie the hash order
    // decides, which is not fixed. An empty area has no entries and gives black.
    int highest = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > highest) {
            highest = it.value();
            most = it.key();
        }
    }
    return QColor(most);
}

} // namespace

// The list's title and its colour headings, as the window first shows, stand out from what is
// painted behind them (a contrast of at least 3:1) in the theme the window takes.
TEST_F(PreferenceListWindowTest, TheTitleAndHeadingsAreReadable)
{
    // This list shows both the fill and the text heading, so the three labels checked below are
    // visible.
    fixture.app().menus().perform(MenuItem::mnuQMKGEFTCharacters);
    ASSERT_NE(window(), nullptr);
    spinUntil([this] { return window()->isVisible(); });
    const QImage picture = window()->grab().toImage();
    for (QLabel *label : {window()->titleLabel(), window()->fillHeading(), window()->textHeading()}) {
        SCOPED_TRACE(label->text().toStdString());
        ASSERT_TRUE(label->isVisible());
        // The label's place is mapped to the window because the picture is of the whole window.
        const QRect area(label->mapTo(window(), QPoint(0, 0)), label->size());
        // Taken from the palette and not from the picture, where smoothed letter edges blend into
        // the background.
        const QColor text = label->palette().color(label->foregroundRole());
        EXPECT_GE(TextDrawing::contrastRatio(text, mostCommonColour(picture, area)), 3.0)
            << text.name().toStdString() << " on "
            << mostCommonColour(picture, area).name().toStdString();
    }
    closeWindow();
}
