/*
 * Drives the search window and its Replace All from outside, on project files filled by
 * SearchProject. A typical test opens a window, ticks boxes, types the criteria and presses Find,
 * then compares the field codes and keys of the hits with the rows it knows are in the file. Find
 * appends to the window's list, so a test that searches twice has to count on the earlier hits or
 * clear them. Changes are checked by reading the file through a separate connection, which shows
 * what was really stored and not just what the window holds.
 */
#include "SearchProject.h"
#include "TableDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "document/search/ReplaceAll.h"
#include "document/search/SearchFind.h"
#include "document/search/SearchWindow.h"
#include "document/search/SearchWindows.h"
#include "platform/StringTable.h"
#include "records/board/BoardEntity.h"
#include "records/world/Character.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "views/cardlists/SearchResultsView.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The lookup goes by object name and gives null for an unknown one. The callers here use the
// result at once, so a renamed box ends the test run with a crash and not with a failed check.
QCheckBox *box(SearchWindow *window, const char *name)
{
    return window->findChild<QCheckBox *>(QLatin1String(name));
}

QLineEdit *field(SearchWindow *window, const char *name)
{
    return window->findChild<QLineEdit *>(QLatin1String(name));
}

QPushButton *button(SearchWindow *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

// All boxes are cleared first, so exactly the named ones are ticked afterwards and the cases of a
// table do not add up.
void tick(SearchWindow *window, std::initializer_list<const char *> names)
{
    window->clearAll();
    for (const char *name : names)
        box(window, name)->setChecked(true);
}

// Ticks the boxes, types the criteria and presses Find.
SearchResults findIn(SearchWindow *window, std::initializer_list<const char *> names,
                     const QString &criteria)
{
    tick(window, names);
    field(window, "txtCriteria")->setText(criteria);
    window->find();
    // This is the whole list of the window, with the hits of earlier searches in front, and not
    // just what this Find added.
    return window->hits();
}

std::vector<int> codesOf(const SearchResults &hits)
{
    std::vector<int> codes;
    for (const SearchResultObject &hit : hits)
        codes.push_back(hit.searchField);
    return codes;
}

// Both ends belong to the range: range(4, 6) gives 4, 5, 6. A first above the last gives an empty
// list.
std::vector<int> range(int first, int last)
{
    std::vector<int> codes;
    for (int code = first; code <= last; ++code)
        codes.push_back(code);
    return codes;
}

std::vector<int> joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> codes;
    for (const std::vector<int> &part : parts)
        codes.insert(codes.end(), part.begin(), part.end());
    return codes;
}

// Takes the key of the main object. For a hit in an annotation that is the object the annotation
// hangs on, not the annotation itself.
QStringList uuidsOf(const SearchResults &hits)
{
    QStringList uuids;
    for (const SearchResultObject &hit : hits)
        uuids << hit.mainObject->uuid();
    return uuids;
}

// Answers the Replace All question with the button.
void answerReplaceAll(SearchWindow *window, int button)
{
    // The ASSERT checks below leave only this helper when they fail; the calling test goes on. The
    // alert's name is checked before the click, so that the answer cannot go to some other
    // question.
    window->replaceAll();
    ASSERT_NE(window->alert(), nullptr);
    ASSERT_EQ(window->alert()->alertName(), u"replaceAll"_s);
    // For this question 1 goes ahead and 2 is No. The numbers belong to the alert: the delete
    // question in another test takes 2 as Yes.
    window->alert()->alertPanelButtonClicked(button);
}

// The file without the view settings that full views and the beat section write when an undo
// shows what it changed.
QString dumpOf(const QString &path)
{
    // Lines are dropped by the names they contain, so a change on such a line goes unnoticed by a
    // comparison of two dumps. A new view setting that an undo writes has to be added here, or the
    // dumps will differ.
    QStringList lines = tableDump(path).split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) {
        return line.contains("QMKLastFullViewSelected") || line.contains("QMKDetailView")
               || line.contains("FullView") || line.contains("TabSectionSelected")
               || line.contains("QMKLastBeatSectionSelected");
    });
    return lines.join(QLatin1Char('\n'));
}

// What the full view's gender field shows.
QString shownGender(QWidget *window)
{
    const auto *gender = window->findChild<QLineEdit *>(QStringLiteral("txtGender"));
    // A missing field gets a text of its own, so it cannot be mistaken for a field that is present
    // but empty.
    return gender ? gender->text() : QStringLiteral("(no field)");
}

} // namespace

// Every box ticked: one hit for each field code the project holds, each kind's
// hits in its group's order, the groups in the order of the search.
TEST(SearchFind, FindsEveryFieldCodeFamilyInGroupOrder)
{
    SearchProject project(u"Every"_s, everyFieldSql);
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    window->selectAll();
    field(window, "txtCriteria")->setText(u"amber"_s);
    window->find();
    const SearchResults hits = window->hits();
    // The codes follow the groups and not their own size: 5 and 8 of the second character come
    // after 21 of the first, the waiting card's 54 comes after 66, and the last two run 88, 87.
    const std::vector<int> expected = joined({
        {1, 2},
        range(4, 21), {5, 8},               // the first character, then the second
        range(22, 32), range(33, 43), range(44, 53),
        {54, 55, 56, 57, 58, 62, 63, 64, 65, 66, 54},   // the card on the board, then the waiting one
        {68, 69}, range(71, 76), {77, 78}, range(80, 85),
        {88, 87},
    });
    EXPECT_EQ(codesOf(hits), expected);
    // The sizes are asserted because the lines below read hits by index.
    ASSERT_EQ(hits.size(), expected.size());
    // The window's story's logline only; the scene cards of the window's board only.
    EXPECT_EQ(hits[0].mainObject->uuid(), u"LG1"_s);
    for (const SearchResultObject &hit : hits) {
        auto *card = dynamic_cast<BoardEntity *>(hit.mainObject.get());
        // Codes below 54 can have a board card as their main object too, such as the note and
        // tracking entry on a character's card. The board check is meant for the scene hits.
        if (card && hit.searchField >= 54) {
            EXPECT_EQ(card->boardUUID(), project.keys.board);
        }
    }
    // The board card's tracking entry stands among the first character's hits.
    EXPECT_EQ(hits[2 + 19 - 4].mainObject->uuid(), u"BEC1"_s);
}

TEST(SearchFind, DetailsOfCharactersByCharacterThenCode)
{
    SearchProject project(u"Details"_s, everyFieldSql);
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    const SearchResults hits = findIn(window, {"chkCharacters", "chkDetails"}, u"amber"_s);
    // C1 has the word in all its detail fields, codes 5 to 15, which makes 11 hits. C2 adds two,
    // for description and wants. Code 4 is missing because the name box is not ticked.
    EXPECT_EQ(codesOf(hits), joined({range(5, 15), {5, 8}}));
    EXPECT_EQ(uuidsOf(hits).mid(0, 11), QStringList(11, u"C1"_s));
    EXPECT_EQ(uuidsOf(hits).mid(11), (QStringList{u"C2"_s, u"C2"_s}));
}

TEST(SearchFind, SceneBoxesChooseThePlacementOnTheWindowsBoard)
{
    SearchProject project(u"Scenes"_s, everyFieldSql);
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    const struct {
        std::initializer_list<const char *> boxes;
        QStringList cards;
    } cases[] = {
        {{"chkScenesOnBoard", "chkScenesInBlotbox", "chkNameTitle"}, {u"BSC1"_s, u"BSC2"_s}},
        {{"chkScenesOnBoard", "chkNameTitle"}, {u"BSC1"_s}},
        {{"chkScenesInBlotbox", "chkNameTitle"}, {u"BSC2"_s}},
        // Notes of the scene cards on the board come back as scene notes.
        {{"chkScenesOnBoard", "chkNotes"}, {u"BSC1"_s}},
    };
    for (const auto &c : cases) {
        // Without clearing, the hits of the case before would stand in front of the new ones and
        // spoil the comparison.
        window->clearResults();
        const SearchResults hits = findIn(window, c.boxes, u"amber"_s);
        EXPECT_EQ(uuidsOf(hits), c.cards);
    }
    // The list still holds the last case, whose single hit is the note on SC1. Its main object is
    // the card BSC1, and code 62 tells it from a hit in the heading.
    EXPECT_EQ(codesOf(window->hits()), std::vector<int>{62});
}

TEST(SearchFind, FindAppendsAndTheScriptAloneSearchesNothing)
{
    SearchProject project(u"Appends"_s, everyFieldSql);
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    findIn(window, {"chkLoglines"}, u"amber"_s);
    // The same search once more lists the same logline a second time: hits are appended and
    // duplicates stay.
    window->find();
    EXPECT_EQ(uuidsOf(window->hits()), (QStringList{u"LG1"_s, u"LG1"_s}));

    tick(window, {"chkScript"});
    EXPECT_TRUE(button(window, "cmdFind")->isEnabled());
    // The script box alone enables Find, yet it leads to no search step. Pressing Find is allowed
    // and leaves the two earlier hits as they are.
    EXPECT_TRUE(SearchFind::sequence(window->options()).empty());
    window->find();
    EXPECT_EQ(window->hitCount(), 2);

    // An empty criteria asks for one and searches nothing.
    field(window, "txtCriteria")->clear();
    window->find();
    ASSERT_NE(window->alert(), nullptr);
    EXPECT_EQ(window->alert()->alertName(), u"messageOnly"_s);
    EXPECT_EQ(window->hitCount(), 2);
    // The click closes the message.
    window->alert()->alertPanelButtonClicked(1);
}

// A double-clicked hit goes to its project window, which shows it: a
// character's detail opens the character's full view.
TEST(SearchWindow, ADoubleClickedHitIsShownInItsProjectWindow)
{
    SearchProject project(u"Show"_s, everyFieldSql);
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    const SearchResults hits = findIn(window, {"chkCharacters", "chkDetails"}, u"amber"_s);
    ASSERT_FALSE(hits.empty());
    ASSERT_EQ(project.document->sections().fullViews->window(FullViewKind::Character), nullptr);
    // The signal is sent directly, so this checks the way from the list to the project window. The
    // real double click on a row is made in the next test.
    emit window->results()->showObjectWanted(hits.front());
    project.fixture.settle();
    EXPECT_NE(project.document->sections().fullViews->window(FullViewKind::Character), nullptr);
}

// A hit whose character was deleted in its window after the search shows
// nothing on its next double click, least of all another character: it
// leaves the list with the character's other hits and the writer is told
// why; the hits of live objects still show theirs.
TEST(SearchWindow, AHitWhoseObjectWasDeletedLeavesTheListAndShowsNothing)
{
    SearchProject project(u"Gone"_s, everyFieldSql);
    // The presenter stands in for the question shown when a record is deleted. It answers at once,
    // so the test does not wait for a dialog. It is set before anything can ask.
    project.fixture.controller().setQuestionPresenter(
        [](const QString &, const QString &, QWidget *, SectionHost::Answered answered) {
            answered(2);                    // Yes
        });
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    const SearchResults hits =
        findIn(window, {"chkCharacters", "chkNameTitle", "chkDetails"}, u"amber"_s);
    ASSERT_GE(hits.size(), 2u);
    // A failed ASSERT in here leaves the lambda, not the test. The fixture settles after the click
    // so that the full view has followed before it is looked at.
    const auto doubleClick = [&](int row) {
        QWidget *card = window->results()->rowWidget(row);
        ASSERT_NE(card, nullptr);
        QTest::mouseDClick(card, Qt::LeftButton);
        project.fixture.settle();
    };
    // Gives the first row whose main object has the key, or -1 when the list has none. It reads
    // the list afresh on each call, since rows move up when hits leave.
    const auto rowOf = [&](const QString &uuid) {
        const SearchResults listed = window->hits();
        for (std::size_t row = 0; row < listed.size(); ++row) {
            if (listed[row].mainObject->uuid() == uuid)
                return int(row);
        }
        return -1;
    };
    FullViewWindows &views = *project.document->sections().fullViews;
    // The first double click comes while C1 still exists and opens its full view, whose trash then
    // deletes the character.
    doubleClick(rowOf(u"C1"_s));
    FullViewWindow *characters = views.window(FullViewKind::Character);
    ASSERT_NE(characters, nullptr);
    ASSERT_EQ(characters->objectView()->shownUUID(), u"C1"_s);
    QTest::mouseClick(characters->objectView()->trash(), Qt::LeftButton);
    project.fixture.settle();
    ASSERT_EQ(project.value(u"SELECT DeletedFlag FROM tblCharacter WHERE CharacterUUID = 'C1'"_s),
              u"1"_s);
    // After the deletion the view has moved on to C2. If the dead hit were shown by position or by
    // a stale record, the checks below would find something other than C2 or a changed window.
    ASSERT_EQ(characters->objectView()->shownUUID(), u"C2"_s);
    const auto hitsOf = [&](const QString &uuid) {
        int count = 0;
        for (const SearchResultObject &hit : window->hits())
            count += hit.mainObject->uuid() == uuid ? 1 : 0;
        return count;
    };
    // Both numbers are taken after the deletion and before the second double click, because
    // deleting the character does not take its hits off the list. They leave when one of them is
    // double-clicked.
    const int listed = window->hitCount();
    const int ofAmber = hitsOf(u"C1"_s);
    ASSERT_GE(ofAmber, 2);                  // listed with its title still

    doubleClick(rowOf(u"C1"_s));
    EXPECT_EQ(rowOf(u"C1"_s), -1);
    // All hits of C1 go together, not just the row that was clicked, and no other hit goes with
    // them.
    EXPECT_EQ(window->hitCount(), listed - ofAmber);
    ASSERT_NE(window->alert(), nullptr);
    EXPECT_EQ(window->alert()->message(), localizedString(u"SEARCHHITGONE"_s));
    window->alert()->alertPanelButtonClicked(1);
    // The same window still shows the same character, so the dead hit neither opened a second full
    // view nor changed this one.
    EXPECT_EQ(views.window(FullViewKind::Character), characters);
    EXPECT_EQ(characters->objectView()->shownUUID(), u"C2"_s);

    // Bea's hit still shows Bea.
    ASSERT_GE(rowOf(u"C2"_s), 0);
    // The view shows C2 already, so the missing alert is the further sign that a hit of a live
    // object is still accepted.
    doubleClick(rowOf(u"C2"_s));
    EXPECT_EQ(characters->objectView()->shownUUID(), u"C2"_s);
    EXPECT_EQ(window->alert(), nullptr);
}

TEST(SearchWindow, EnableRules)
{
    // The rules depend on the boxes alone, so the project gets no rows: an empty SQL text is run
    // and succeeds.
    SearchProject project(u"Rules"_s, [](const ProjectKeys &) { return QString(); });
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    // A kind such as characters needs a field such as details beside it, and neither is enough
    // alone. Loglines, the script and the general notes can be searched without a further box.
    const struct {
        std::initializer_list<const char *> boxes;
        bool find;
    } cases[] = {
        {{}, false},
        {{"chkCharacters"}, false},
        {{"chkDetails"}, false},
        {{"chkCharacters", "chkDetails"}, true},
        {{"chkScenesInBlotbox", "chkAttachments"}, true},
        {{"chkLoglines"}, true},
        {{"chkScript"}, true},
        {{"chkGeneralNotes"}, true},
    };
    for (const auto &c : cases) {
        tick(window, c.boxes);
        EXPECT_EQ(button(window, "cmdFind")->isEnabled(), c.find);
    }
    // Starting from no ticks shows that selectAll sets each box itself and does not rely on those
    // the last case left.
    window->clearAll();
    window->selectAll();
    for (QCheckBox *each : window->findChildren<QCheckBox *>())
        EXPECT_TRUE(each->isChecked());
    EXPECT_TRUE(button(window, "cmdFind")->isEnabled());
    window->clearAll();
    EXPECT_FALSE(button(window, "cmdFind")->isEnabled());
}

TEST(SearchWindow, ReplaceAllNeedsCriteriaReplacementAndHits)
{
    SearchProject project(u"ReplaceRule"_s, everyFieldSql);
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    QPushButton *replaceAll = button(window, "cmdReplaceAll");
    findIn(window, {"chkLoglines"}, u"amber"_s);
    EXPECT_FALSE(replaceAll->isEnabled());
    field(window, "txtReplaceWith")->setText(u"topaz"_s);
    EXPECT_TRUE(replaceAll->isEnabled());
    field(window, "txtReplaceWith")->clear();
    EXPECT_FALSE(replaceAll->isEnabled());
    // replaceAll is called directly, past the disabled button. With an empty replacement it must
    // not even ask its question.
    window->replaceAll();
    EXPECT_EQ(window->alert(), nullptr);
    field(window, "txtReplaceWith")->setText(u"topaz"_s);
    // With criteria and replacement both still filled in, the empty list alone has to disable the
    // button.
    window->clearResults();
    EXPECT_FALSE(replaceAll->isEnabled());
}

// The trash takes the hits of its own list by row, and nothing else.
TEST(SearchWindow, TrashTakesOnlyRowsOfItsOwnList)
{
    SearchProject project(u"Trash"_s, everyFieldSql);
    SearchWindow *window = project.openWindow();
    // The second call opens another window on the same project. Each has its own list, which the
    // drops below must keep apart.
    SearchWindow *other = project.openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(other, window);
    const SearchResults hits =
        findIn(window, {"chkCharacters", "chkNameTitle", "chkDetails"}, u"amber"_s);
    ASSERT_GE(hits.size(), 4u);
    findIn(other, {"chkLoglines"}, u"amber"_s);

    // The text of a drag names the kind and the row. Refused are a drag from the other window's
    // list, one without a source, one of another kind, and the rows 99 and -1, which lie outside
    // the list.
    EXPECT_FALSE(window->dropOnTrash(other->results(), u"SearchResultObject:0"_s));
    EXPECT_FALSE(window->dropOnTrash(nullptr, u"SearchResultObject:0"_s));
    EXPECT_FALSE(window->dropOnTrash(window->results(), u"Character:C1:0"_s));
    EXPECT_FALSE(window->dropOnTrash(window->results(), u"SearchResultObject:99"_s));
    EXPECT_FALSE(window->dropOnTrash(window->results(), u"SearchResultObject:-1"_s));
    EXPECT_EQ(window->hitCount(), int(hits.size()));

    // Rows count from 0, so row 2 is the third hit. The expected list drops the same index and
    // keeps the order of the rest.
    ASSERT_TRUE(window->dropOnTrash(window->results(), u"SearchResultObject:2"_s));
    SearchResults expected = hits;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(codesOf(window->hits()), codesOf(expected));
    EXPECT_EQ(other->hitCount(), 1);
}

TEST(SearchWindow, ZoomFixesTheWidthAndTheLeastHeight)
{
    // The zoom is written into the file before the document opens, so the window is built with it
    // from the start.
    SearchProject project(u"Zoom"_s, [](const ProjectKeys &k) {
        return u"UPDATE tblStory SET ZoomPercentage = 1.25 WHERE StoryUUID = '"_s + k.story
               + u"';"_s;
    });
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    const QSizeF designed = SearchWindow::designedSize();
    // Equal least and greatest widths fix the width at the designed one times 1.25; a design 400
    // wide would give 500. The height has the same kind of lower limit but can grow almost freely.
    EXPECT_EQ(window->minimumWidth(), qRound(designed.width() * 1.25));
    EXPECT_EQ(window->maximumWidth(), qRound(designed.width() * 1.25));
    EXPECT_EQ(window->minimumHeight(), qRound(designed.height() * 1.25));
    EXPECT_GE(window->maximumHeight(), 100000);
    EXPECT_EQ(window->width(), qRound(designed.width() * 1.25));
}

// Every box shows its whole title, at 100 % and zoomed, and no two boxes of a
// group overlap.
TEST(SearchWindow, EveryBoxShowsItsWholeTitle)
{
    for (const char *zoom : {"1.0", "1.25"}) {
        SCOPED_TRACE(zoom);
        // The zoom is part of the file's contents, so each value gets a project and a window of
        // its own.
        SearchProject project(u"Boxes"_s, [zoom](const ProjectKeys &k) {
            return u"UPDATE tblStory SET ZoomPercentage = "_s + QLatin1String(zoom)
                   + u" WHERE StoryUUID = '"_s + k.story + u"';"_s;
        });
        SearchWindow *window = project.openWindow();
        ASSERT_NE(window, nullptr);
        // Sizes and positions are read only after the layout has run; before that they may still
        // be the ones from construction.
        project.fixture.settle();
        const QList<QCheckBox *> boxes = window->findChildren<QCheckBox *>();
        ASSERT_GE(boxes.size(), 19);
        for (QCheckBox *box : boxes) {
            // The size hint covers the box and its full text, so a narrower box would cut the
            // title.
            EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
            EXPECT_LE(box->geometry().right(), box->parentWidget()->width())
                << box->text().toStdString();
            for (QCheckBox *other : boxes) {
                // A geometry is relative to the parent widget, so only boxes with the same parent
                // can be compared. Each pair is met twice, which does no harm.
                if (other != box && other->parentWidget() == box->parentWidget())
                    EXPECT_FALSE(box->geometry().intersects(other->geometry()))
                        << box->text().toStdString() << " over " << other->text().toStdString();
            }
        }
    }
}

// Find opens a framed window of its own beside the project window, inside the
// screen's free area, not over the menu bar at the screen's corner.
TEST(SearchWindow, OpensAsAWindowOfItsOwnBesideTheProjectWindow)
{
    SearchProject project(u"Beside"_s, [](const ProjectKeys &) { return QString(); });
    QWidget *projectWindow = project.document->mainWindowController();
    const QRect free = projectWindow->screen()->availableGeometry();
    // The project window is put at the left edge and made small, so that there is room on its
    // right on a wide enough screen.
    projectWindow->move(free.topLeft() + QPoint(0, 20));
    projectWindow->resize(1, 1);            // as small as the window lets it be
    project.fixture.settle();
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    project.fixture.settle();
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The project window must not be the parent, or the search window would be tied to it and stay
    // above it.
    EXPECT_NE(window->parentWidget(), projectWindow);
    const QRect found = window->frameGeometry();
    const QRect beside = projectWindow->frameGeometry();
    EXPECT_GE(found.top(), free.top());
    EXPECT_GE(found.left(), free.left());
    EXPECT_EQ(found.top(), beside.top());
    if (beside.right() + 8 + found.width() <= free.right() + 1) {
        // QRect::right() is the last column inside the rectangle, so one is added before the gap
        // of 8. With the project window ending at column 499, the gap takes 500 to 507 and the
        // search window starts at 508.
        EXPECT_EQ(found.left(), beside.right() + 1 + 8);
        EXPECT_FALSE(found.intersects(beside));
    } else {
        // On a narrow screen there is no room beside the project window. The two may then overlap,
        // but the search window must still end inside the free area.
        EXPECT_LE(found.right(), free.right());
    }
}

// The hits stand one under the other, each row as high as its card: a card
// taller than the height of its kind moves the rows below it.
TEST(SearchWindow, HitRowsStandAtTheirHeightsWithoutOverlapping)
{
    SearchProject project(u"Rows"_s, everyFieldSql);
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    window->selectAll();
    field(window, "txtCriteria")->setText(u"amber"_s);
    // Find is pressed with the mouse here, so the button must be enabled by the boxes and the
    // criteria.
    QTest::mouseClick(button(window, "cmdFind"), Qt::LeftButton);
    project.fixture.settle();
    ASSERT_GE(window->hitCount(), 4);
    std::vector<QRect> rows;
    for (int row = 0; row < window->hitCount(); ++row) {
        // A row may have no card or one that is not visible, for which no place can be compared.
        // Such rows are left out, and the neighbours in the list below are the visible ones.
        if (QWidget *card = window->results()->rowWidget(row); card && card->isVisible())
            rows.push_back(card->geometry());
    }
    ASSERT_GE(rows.size(), 2u);
    // Writing i + 1 < size keeps the last row from looking for a successor, and does not wrap
    // round as size - 1 would on an empty list.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(rows[i].height(), 0);
        // bottom() is the last line inside a row, so the next top must be greater: a row 60 high
        // at 0 ends at 59 and the next may start at 60.
        EXPECT_GT(rows[i + 1].top(), rows[i].bottom());
    }
    // Each card's texts stand inside it.
    for (int row = 0; row < window->hitCount(); ++row) {
        QWidget *card = window->results()->rowWidget(row);
        if (!card || !card->isVisible())
            continue;
        for (const QLabel *label : card->findChildren<QLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                EXPECT_LE(label->geometry().bottom(), card->height()) << qPrintable(label->text());
            }
        }
    }
}

TEST(SearchWindow, WindowsCloseWithTheirProjectWindow)
{
    SearchProject project(u"Close"_s, everyFieldSql);
    SearchWindow *first = project.openWindow();
    // The QPointer turns null when its window is destroyed, so it can be asked safely at the end.
    // A plain pointer would still hold the old address.
    const QPointer<SearchWindow> second = project.openWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(project.document->searchWindows().windows().size(), 2u);
    first->close();
    // Closing one window takes it off the document's list at once and leaves the other open.
    EXPECT_EQ(project.document->searchWindows().windows(), std::vector<SearchWindow *>{second});
    project.document->closeCurrentProject();
    project.fixture.settle();
    // Windows given to deleteLater are destroyed by a posted event that ordinary event processing
    // may leave waiting. Sending those events here makes the deletion happen before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

// Replace All through the window: every listed text, both letter cases, one
// step that one Undo takes back whole; an open full view shows the new text.
TEST(ReplaceAll, ReplacesEveryHitAsOneUndoStep)
{
    // The UPDATE comes after the inserts because the row of C1 must exist by then. Its text has
    // the word in both letter cases.
    SearchProject project(u"Replace"_s, [](const ProjectKeys &k) {
        return everyFieldSql(k)
               + u"UPDATE tblCharacter SET Description = 'Amber and amber' WHERE CharacterUUID = 'C1';"_s;
    });
    SearchWindow *window = project.openWindow();
    ASSERT_NE(window, nullptr);
    // The full view is open before the replacement, so the test can see whether a view on screen
    // follows both the change and the undo.
    project.document->sections().fullViews->open(FullViewKind::Character, u"C1"_s);
    FullViewWindow *fullView = project.document->sections().fullViews->window(FullViewKind::Character);
    ASSERT_NE(fullView, nullptr);
    ASSERT_EQ(shownGender(fullView), u"amber"_s);

    // The dump is taken after the full view has opened, so that anything written by opening it is
    // already part of the state that Undo must bring back.
    const QString before = dumpOf(project.path);
    window->selectAll();
    field(window, "txtCriteria")->setText(u"amber"_s);
    window->find();
    field(window, "txtReplaceWith")->setText(u"Topaz"_s);

    // No: nothing changes.
    answerReplaceAll(window, 2);
    EXPECT_EQ(dumpOf(project.path), before);
    EXPECT_GT(window->hitCount(), 0);

    answerReplaceAll(window, 1);
    // A replacement that went through empties the list, and without hits the button is disabled
    // again.
    EXPECT_EQ(window->hitCount(), 0);
    EXPECT_FALSE(button(window, "cmdReplaceAll")->isEnabled());
    // The replacement goes in as typed for both letter cases: "Amber and amber" becomes "Topaz and
    // Topaz".
    EXPECT_EQ(project.value(u"SELECT Description FROM tblCharacter WHERE CharacterUUID = 'C1'"_s),
              u"Topaz and Topaz"_s);
    EXPECT_EQ(project.value(u"SELECT CharacterName FROM tblCharacter WHERE CharacterUUID = 'C1'"_s),
              u"Topaz Lee"_s);
    EXPECT_EQ(project.value(u"SELECT SceneHeading FROM tblSceneCard WHERE SceneCardUUID = 'SC1'"_s),
              u"Topaz heading"_s);
    EXPECT_EQ(project.value(u"SELECT Description FROM tblEntityTracking WHERE EntityTrackingUUID = 'BTRC1'"_s),
              u"Topaz"_s);
    // LG2 belongs to another story and was not in the list, so it keeps its text though it holds
    // the word.
    EXPECT_EQ(project.value(u"SELECT Logline FROM tblLogline WHERE LoglineUUID = 'LG2'"_s),
              u"amber foreign"_s);
    EXPECT_EQ(shownGender(fullView), u"Topaz"_s);

    // The project window is made the key one again, so that the Undo command refers to its
    // changes.
    project.document->windowBecameKey();
    QAction *undo = project.fixture.app().menus().action(MenuItem::mnuEUndo);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(dumpOf(project.path), before) << dumpDifference(before, dumpOf(project.path)).toStdString();
    // Undo being disabled after a single use proves that all the changes were one step. The dump
    // above shows that this step covered the whole file.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(shownGender(fullView), u"amber"_s);
}

// The cases of the replacement itself, on hits found in the project.
TEST(ReplaceAll, ReplacesEachHitsFieldInTheRecordTheProjectHolds)
{
    SearchProject project(u"Cases"_s, [](const ProjectKeys &k) {
        return everyFieldSql(k)
               + u"UPDATE tblCharacter SET Description = 'cat Cat', Wants = 'a cat' WHERE CharacterUUID = 'C2';"_s;
    });
    Story &story = project.project();
    // The hits are built by hand from this record. Code 5 stands for the description and code 8
    // for the wants, the two columns the UPDATE has set.
    const auto c2 = records<Character>(story).getForUUID(u"C2"_s);
    ASSERT_NE(c2, nullptr);
    const SearchResults twoFields{{&story, 5, c2, nullptr}, {&story, 8, c2, nullptr}};

    // A replacement holding the item expands each occurrence once; a hit listed
    // twice expands it twice.
    ReplaceAll::Outcome outcome =
        ReplaceAll::replaceInHits(project.session(), twoFields, u"cat"_s, u"cats"_s);
    EXPECT_TRUE(outcome.ok);
    // Two fields were changed, though the description held the word twice: the outcome counts hits
    // and not occurrences.
    EXPECT_EQ(outcome.changed, 2);
    EXPECT_EQ(project.value(u"SELECT Description FROM tblCharacter WHERE CharacterUUID = 'C2'"_s),
              u"cats cats"_s);
    EXPECT_EQ(project.value(u"SELECT Wants FROM tblCharacter WHERE CharacterUUID = 'C2'"_s),
              u"a cats"_s);
    // "a cats" still contains "cat". The first hit makes it "a catss" and the second "a catsss".
    SearchResults twice{twoFields[1], twoFields[1]};
    ReplaceAll::replaceInHits(project.session(), twice, u"cat"_s, u"cats"_s);
    EXPECT_EQ(project.value(u"SELECT Wants FROM tblCharacter WHERE CharacterUUID = 'C2'"_s),
              u"a catsss"_s);

    // Codes without an editable field are passed over; so is a deleted record.
    const auto member = std::shared_ptr<BaseDatabaseObject>(
        records<Character>(story).getForUUID(u"C1"_s));
    const auto card = std::shared_ptr<BaseDatabaseObject>(
        records<BoardEntity>(story).getForUUID(u"BSC1"_s));
    const QString before = dumpOf(project.path);
    // The four hits differ in code and object, and each must be counted as passed over with the
    // file left as it was. 59 and 60 are the codes of the scene dates.
    SearchResults skipped{{&story, 46, member, nullptr}, {&story, 56, card, nullptr},
                          {&story, 59, card, nullptr}, {&story, 60, card, nullptr}};
    outcome = ReplaceAll::replaceInHits(project.session(), skipped, u"amber"_s, u"x"_s);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.passedOver, 4);
    EXPECT_EQ(dumpOf(project.path), before);

    const auto thing = records<Thing>(story).getForUUID(u"T1"_s);
    ASSERT_NE(thing, nullptr);
    ChangeContext none;
    // The deletion marks the row and leaves it in the file, which is why its title can still be
    // read below and must be unchanged.
    ASSERT_TRUE(thing->deleteFromDatabaseWithGroupUUID(u"group"_s, none));
    outcome = ReplaceAll::replaceInHits(project.session(), {{&story, 33, thing, nullptr}},
                                        u"amber"_s, u"x"_s);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.passedOver, 1);
    EXPECT_EQ(project.value(u"SELECT Title FROM tblThing WHERE ThingUUID = 'T1'"_s), u"Amber ring"_s);

    // So are a hit whose row has gone and one whose record the project holds
    // while its row was deleted; a held live record is the one changed.
    const auto gone = records<Thing>(story).getForUUID(u"T-gone"_s);
    // For an unknown key the accessor still gives an object and not null. Whether a row exists
    // therefore cannot be told from the pointer.
    ASSERT_NE(gone, nullptr);
    // Keeping the record retained means that the change must show in this very object, which the
    // description checked below confirms.
    Retained<Character> held = records<Character>(story).retainForUUID(u"C2"_s);
    ASSERT_TRUE(held);
    outcome = ReplaceAll::replaceInHits(project.session(), {{&story, 33, gone, nullptr},
                                                            {&story, 5, held.shared(), nullptr}},
                                        u"cats"_s, u"dog"_s);
    EXPECT_TRUE(outcome.ok);
    // The hit that cannot be used does not stop the call: it is counted, and the next one in the
    // same list is still replaced.
    EXPECT_EQ(outcome.passedOver, 1);
    EXPECT_EQ(outcome.changed, 1);
    EXPECT_EQ(held->description(), u"dog dog"_s);
    ASSERT_TRUE(held->deleteFromDatabaseWithGroupUUID(u"group"_s, none));
    outcome = ReplaceAll::replaceInHits(project.session(), {{&story, 5, held.shared(), nullptr}},
                                        u"dog"_s, u"cat"_s);
    EXPECT_TRUE(outcome.ok);
    // Being held in memory does not count as being alive. The record is retained but its row is
    // deleted, so the hit is passed over and the file keeps "dog dog".
    EXPECT_EQ(outcome.passedOver, 1);
    EXPECT_EQ(project.value(u"SELECT Description FROM tblCharacter WHERE CharacterUUID = 'C2'"_s),
              u"dog dog"_s);
}

// A search whose rows cannot be read says so: Find reports it, and the
// window shows the error and keeps its list as it was.
TEST(SearchFind, AFailedReadIsReportedAndListsNothing)
{
    const struct {
        const char *name;
        QString table;
        bool rowsOnly;                  // the key index readable, the rows not
        std::initializer_list<const char *> boxes;
    } cases[] = {
        {"facts table broken", u"tblEntityFact"_s, false, {"chkCharacters", "chkFacts"}},
        {"character rows broken", u"tblCharacter"_s, true, {"chkCharacters", "chkNameTitle"}},
        {"general notes broken", u"tblNote"_s, false, {"chkGeneralNotes"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The damage stays in the file, so each case starts with a project of its own.
        SearchProject project(u"Broken"_s, everyFieldSql);
        SearchWindow *window = project.openWindow();
        ASSERT_NE(window, nullptr);
        // One hit is listed beforehand, so that a list kept after the failure can be told from one
        // that was emptied.
        findIn(window, {"chkLoglines"}, u"amber"_s);
        ASSERT_EQ(window->hitCount(), 1);

        tick(window, c.boxes);
        bool ok = false;
        const SearchFind::Scope scope{project.project(), project.project(), project.keys.board};
        // The same search succeeds before the damage. The failure further down can then only come
        // from the broken table and not from the boxes or the scope.
        SearchFind::find(scope, u"amber"_s, window->options(), &ok);
        EXPECT_TRUE(ok);

        if (c.rowsOnly)
            FileDamage::breakRows(project.path, c.table);
        else
            FileDamage::breakTable(project.path, c.table);
        // The capture starts after the damage and just before the search, so the error it finds
        // belongs to this read.
        LogCapture log;
        SearchFind::find(scope, u"amber"_s, window->options(), &ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(log.contains(u"Error: "_s));

        // The same failure is now met through the window, which has to turn it into a message and
        // add nothing to its one hit.
        window->find();
        ASSERT_NE(window->alert(), nullptr);
        EXPECT_EQ(window->alert()->message(), localizedString(u"SEARCHFAILED"_s));
        EXPECT_EQ(window->hitCount(), 1);
        window->alert()->alertPanelButtonClicked(1);
    }
}
