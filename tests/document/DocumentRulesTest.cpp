/*
 * Checks the rules behind a document window by calling them directly, without launching the
 * application or opening a project: divider positions, opening zoom and size, covers, toolbar
 * contents, visited objects, queued work and project paths. The divider and toolbar tests build an
 * input with a small helper, change a field or two, and compare the computed answer with worked
 * numbers or identifiers. Covers and the please-wait queue keep state between calls, so the order
 * of statements in those two tests is part of what they check. The visited-object stack is instead
 * a plain string that goes into each call and comes back changed. Only the path test touches the
 * disk, in a temporary folder, and no test depends on another.
 */
#include "TestSupport.h"

#include "app/MenuRegistry.h"
#include "document/DividerRules.h"
#include "document/PleaseWaitQueue.h"
#include "views/common/ProjectPaths.h"
#include "document/ToolbarRules.h"
#include "document/VisitedObjectStack.h"
#include "document/WindowRules.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>

using namespace DividerRules;

namespace {

// The starting point of the divider rows: default sections with only the zoom set, so a row spells
// out just what differs from the normal window.
Sections shown(double zoom = 1.0)
{
    Sections s;
    s.zoom = zoom;
    return s;
}

// Cuts the value to a whole number and writes "-" for no value, so one table can hold both
// positions and dividers that get none. Returning std::string also makes EXPECT_EQ compare
// contents with the rows' C strings, not pointers.
std::string text(const std::optional<double> &value)
{
    return value ? std::to_string(int(*value)) : "-";
}

} // namespace

TEST(DividerRules, PlacementFollowsTheSectionsAndTheFullView)
{
    // The logline and notes extents are one more than a round number because shares are taken of
    // the extent less one: the normal row expects 200 of 1000 and 640 of 800.
    const Extents e{1001, 801, 1600, 1200};
    struct Row {
        const char *what;
        Sections sections;
        const char *logline, *notes, *beats, *board;
    };
    Sections titleLow = shown();
    titleLow.loglineShare = 0.01;           // 10 points: raised to the title pane's least height
    // The least height grows with the zoom: 84 x 1.25 = 105, again replacing the 10 points that
    // the share alone would give.
    Sections zoomed = shown(1.25);
    zoomed.loglineShare = 0.01;
    Sections hidden = shown();
    hidden.title = hidden.beats = hidden.notes = hidden.holdingArea = false;
    // Sets the section by bare number so that the last row can pass 7, which matches no section
    // and must leave all four dividers without a position.
    auto full = [](int section) {
        Sections s = shown();
        s.fullView = section;
        return s;
    };
    // The beats column is 304 wide times the zoom, and the board divider leaves the same width at
    // its far end: 1200 - 304 = 896, or at zoom 1.25, 1200 - 380 = 820. In full view a divider
    // goes to 0 or to its extent less one, such as 1599 of 1600, and "-" marks one that gets no
    // position.
    const Row rows[] = {
        {"normal", shown(), "200", "640", "304", "896"},
        {"title pane at least 84", titleLow, "84", "640", "304", "896"},
        {"zoom 1.25", zoomed, "105", "640", "380", "820"},
        {"hidden sections", hidden, "0", "800", "0", "1200"},
        {"title full view", full(1), "1000", "-", "-", "-"},
        {"beats full view", full(2), "0", "800", "1599", "-"},
        {"board full view", full(3), "0", "800", "0", "1199"},
        {"notes full view", full(4), "0", "0", "-", "-"},
        {"unknown full view", full(7), "-", "-", "-", "-"},
    };
    for (const Row &row : rows) {
        const Placement p = placement(row.sections, e);
        EXPECT_EQ(text(p.logline), row.logline) << row.what;
        EXPECT_EQ(text(p.notes), row.notes) << row.what;
        EXPECT_EQ(text(p.beats), row.beats) << row.what;
        EXPECT_EQ(text(p.board), row.board) << row.what;
    }
}

TEST(DividerRules, DragLimitsPinWhatMayNotMove)
{
    Sections notesHidden = shown();
    notesHidden.notes = false;
    Sections boardFull = shown();
    boardFull.fullView = Board;
    Sections titleFull = shown();
    titleFull.fullView = TitleAndLogline;
    struct Row {
        const char *what;
        Split split;
        Sections sections;
        double extent, firstPane, proposed;
        double lowest, highest;
    };
    // Equal lowest and highest values mean the divider cannot move, whatever was proposed. The
    // limits can also depend on the proposal: notes dragged to 40 get the range 100 to 100, which
    // forces the divider back to 100.
    const Row rows[] = {
        {"title: up to 200 short of the height", Split::Logline, shown(), 1000, 200, 950, 0, 800},
        {"title in full view stays", Split::Logline, titleFull, 1000, 999, 500, 998, 998},
        {"beat pane no wider than 304 x z", Split::Beats, shown(1.25), 1600, 380, 600, 0, 380},
        {"holding area cannot be dragged", Split::Board, shown(1.25), 1200, 820, 700, 820, 820},
        {"hidden notes sit at H - 1", Split::Notes, notesHidden, 800, 799, 300, 799, 799},
        {"notes no higher than 100", Split::Notes, shown(), 800, 640, 40, 100, 100},
        {"board full view pins the notes", Split::Notes, boardFull, 800, 799, 300, 799, 799},
    };
    for (const Row &row : rows) {
        const Range r = dragLimits(row.split, row.sections, row.extent, row.firstPane, row.proposed);
        EXPECT_DOUBLE_EQ(r.lowest, row.lowest) << row.what;
        EXPECT_DOUBLE_EQ(r.highest, row.highest) << row.what;
    }
    EXPECT_DOUBLE_EQ((Range{100, 100}).clamp(40), 100);
    // The way back from a position to a share: 200 / (1001 - 1) = 0.2. With an extent of 1 the
    // divisor would be zero, so the next check expects a share of 0.
    EXPECT_DOUBLE_EQ(shareOf(200, 1001), 0.2);
    EXPECT_DOUBLE_EQ(shareOf(5, 1), 0.0);       // a split view of no size
}

TEST(WindowRules, ZoomAndWindowSizeAStoryOpensWith)
{
    bool changed = false;
    // A stored zoom of 0.75 is too small and is replaced by 1, not raised to the nearest allowed
    // value, while 0.8 is kept. The flag is written in both cases, so the true left by the first
    // call must turn false in the second. The pointer may be left out.
    EXPECT_FLOAT_EQ(WindowRules::openingZoom(0.75f, &changed), 1.0f);
    EXPECT_TRUE(changed);
    EXPECT_FLOAT_EQ(WindowRules::openingZoom(0.8f, &changed), 0.8f);
    EXPECT_FALSE(changed);
    EXPECT_FLOAT_EQ(WindowRules::openingZoom(0.0f), 1.0f);

    // Width and height have separate minimums: 1000 x 250 becomes 1200 x 300, while 1400 x 900
    // passes unchanged. A first argument of 2 restores a zoomed window even with a tiny stored
    // size.
    const WindowRules::WindowFrame small = WindowRules::restoredFrame(0, 1000, 250);
    EXPECT_FALSE(small.zoomed);
    EXPECT_EQ(small.size, QSize(1200, 300));
    EXPECT_EQ(WindowRules::restoredFrame(0, 1400, 900).size, QSize(1400, 900));
    EXPECT_TRUE(WindowRules::restoredFrame(2, 10, 10).zoomed);

    EXPECT_EQ(WindowRules::windowTitle(QStringLiteral("/a/b/Draft.qmkiv")), QStringLiteral("Draft.qmkiv"));
    // Without a path there is no file name to show, so the title falls back to the application's
    // name.
    EXPECT_EQ(WindowRules::windowTitle(QString()), QStringLiteral("Quillmark!"));
}

TEST(WindowRules, ACoverIsLiftedByTheDocumentThatCausedIt)
{
    // Each object holds the causes covering one window. The first argument of disable names the
    // document that causes the cover, the second the window's own document; the result tells
    // whether the window gets covered.
    WindowRules::CoverCauses first, second;
    // A cover that names the first document covers only the second window.
    EXPECT_FALSE(first.disable(QStringLiteral("A"), QStringLiteral("A")));
    EXPECT_TRUE(second.disable(QStringLiteral("A"), QStringLiteral("B")));
    // An edit of a third window ending does not uncover it.
    second.enable(QStringLiteral("C"));
    EXPECT_TRUE(second.covered());
    second.enable(QStringLiteral("A"));
    EXPECT_FALSE(second.covered());

    // A cover naming no document covers every window and goes with the next end of an edit.
    EXPECT_TRUE(first.disable(QString(), QStringLiteral("A")));
    // Two causes now stand side by side, the unnamed one and B. The end of C's edit takes away
    // only the unnamed one, so the window stays covered until B ends too.
    EXPECT_TRUE(first.disable(QStringLiteral("B"), QStringLiteral("A")));
    first.enable(QStringLiteral("C"));
    EXPECT_TRUE(first.covered());           // B's edit still runs
    first.enable(QStringLiteral("B"));
    EXPECT_FALSE(first.covered());
}

namespace {

// The member UUID is empty unless given, and then the toolbar has no sync items. The other fields
// keep their defaults for the tests to change.
ToolbarRules::Input kind(qint64 storyFileType, qint64 projectType, const QString &member = {})
{
    ToolbarRules::Input input;
    input.storyFileType = storyFileType;
    input.projectType = projectType;
    input.memberUUID = member;
    return input;
}

} // namespace

TEST(ToolbarRules, ItemsPerKindAndStanding)
{
    // Joins the identifiers in toolbar order, so one string comparison catches a missing, added or
    // misplaced item. The flexible space is shortened to "space" for legible expectations.
    const auto ids = [](const ToolbarRules::Input &input) {
        QStringList list;
        for (const ToolbarRules::Item &item : ToolbarRules::toolbarFor(input).items)
            list << (item.identifier == ToolbarRules::kFlexibleSpace ? QStringLiteral("space")
                                                                     : item.identifier);
        return list.join(QLatin1Char(' '));
    };
    // The part that every kind shares. The kinds differ only before it: file types 1 and 4 have an
    // item for adding scene cards, the series types 2 and 3 do not.
    const QString tail = QStringLiteral(
        "tbCharacterAdd tbLocationAdd tbThingAdd tbRelationshipAdd tbSetupAdd tbPayoffAdd "
        "tbNoteAdd tbAttachmentAdd space tbShowHide tbFullView space tbBlotbox tbTrash");
    EXPECT_EQ(ids(kind(1, 1)), "tbLogLines BeatsToolbarButton tbBoardAddSceneCard " + tail);
    EXPECT_EQ(ids(kind(4, 3)), "tbLogLines BookToolbarButton tbBoardAddSceneCard " + tail);
    EXPECT_EQ(ids(kind(2, 4)), "tbLogLines TVSeriesToolbarButton " + tail);
    EXPECT_EQ(ids(kind(3, 3)), "tbLogLines MovieSeriesToolbarButton " + tail);
    // The project type picks the image while the identifier stays the same, so code that looks
    // items up by identifier need not know about novels.
    EXPECT_EQ(ToolbarRules::toolbarFor(kind(3, 3)).items[1].image, QStringLiteral("tbNovelSeries"));
    EXPECT_EQ(ToolbarRules::toolbarFor(kind(3, 1)).items[1].image, QStringLiteral("tbMovieSeries"));

    ToolbarRules::Input member = kind(1, 1, QStringLiteral("M-1"));
    const ToolbarRules::Toolbar unpublished = ToolbarRules::toolbarFor(member);
    // An index of -1 means the toolbar lacks that item, so the upload index is asserted before it
    // is used to read the list.
    ASSERT_GE(unpublished.uploadIndex, 0);
    EXPECT_EQ(unpublished.items[unpublished.uploadIndex].label, QStringLiteral("Publish"));
    EXPECT_EQ(unpublished.downloadIndex, -1);
    EXPECT_TRUE(unpublished.showsWritingPartners);

    member.published = member.userIsWriter = true;
    const ToolbarRules::Toolbar writer = ToolbarRules::toolbarFor(member);
    EXPECT_EQ(writer.items[writer.downloadIndex].identifier, QStringLiteral("tbDownloadChanges"));
    // Publishing adds the download item directly before the upload item, whose label changes from
    // "Publish" to "Changes".
    EXPECT_EQ(writer.uploadIndex, writer.downloadIndex + 1);
    EXPECT_EQ(writer.items[writer.uploadIndex].label, QStringLiteral("Changes"));

    member.userIsWriter = false;            // published, not a writer: no sync items
    EXPECT_EQ(ids(member), ids(kind(1, 1)));
    member.userIsWriter = true;
    member.showsMainStory = false;          // a member story's window
    EXPECT_EQ(ids(member), ids(kind(1, 1)));
    EXPECT_FALSE(ToolbarRules::toolbarFor(kind(1, 1)).showsWritingPartners);
}

TEST(ToolbarRules, AddItemsStandForTheirMenuItems)
{
    // The items with menus, drops or sync of their own stand for no menu item.
    const QStringList own = {"tbLogLines", "BeatsToolbarButton", "TVSeriesToolbarButton",
                             "MovieSeriesToolbarButton", "BookToolbarButton", "tbShowHide",
                             "tbFullView", "tbDownloadChanges", "tbUploadChanges", "tbBlotbox",
                             "tbTrash", ToolbarRules::kFlexibleSpace};
    ToolbarRules::Input writer = kind(1, 1, QStringLiteral("M-1"));
    writer.published = writer.userIsWriter = true;
    // These four inputs together bring up each kind's own button, and the published writer adds
    // the two sync items, so the exceptions listed above are all met.
    for (const ToolbarRules::Input &input : {writer, kind(2, 2), kind(3, 3), kind(4, 3)}) {
        // A fresh set for each toolbar: two toolbars may share a menu item, but within one toolbar
        // no two items may stand for the same one.
        QSet<MenuItem> items;
        for (const ToolbarRules::Item &item : ToolbarRules::toolbarFor(input).items) {
            SCOPED_TRACE(qPrintable(item.identifier));
            // The menu item stored in the toolbar item must agree with the lookup by identifier,
            // since callers can use either.
            EXPECT_EQ(item.menuItem, ToolbarRules::menuItemFor(item.identifier));
            EXPECT_EQ(item.menuItem.has_value(), !own.contains(item.identifier));
            if (!item.menuItem)
                continue;
            // A command, or the type submenu the item pops up; each item once.
            const MenuRegistry::Kind kind = MenuRegistry::info(*item.menuItem).kind;
            EXPECT_TRUE(kind == MenuRegistry::Kind::Command
                        || kind == MenuRegistry::Kind::Replaced);
            EXPECT_FALSE(items.contains(*item.menuItem));
            items.insert(*item.menuItem);
        }
    }
    EXPECT_EQ(ToolbarRules::menuItemFor(QStringLiteral("tbBoardAddSceneCard")),
              MenuItem::mnuSSAddScene);
    EXPECT_EQ(ToolbarRules::menuItemFor(QStringLiteral("tbNoteAdd")), MenuItem::mnuSNotes);
}

TEST(VisitedObjectStack, PushReadAndDrop)
{
    using namespace VisitedObjectStack;
    // The stack is text: each entry is a caret, the type number, a bar and the UUID, with the
    // newest at the end. Empty text has no last entry.
    EXPECT_FALSE(last(QString()).has_value());
    QString stack = pushed(QString(), 2, QStringLiteral("C-1"));
    EXPECT_EQ(stack, QStringLiteral("^2|C-1"));
    EXPECT_EQ(pushed(stack, 2, QStringLiteral("C-1")), stack);     // never twice in a row
    // Only a repeat of the newest entry is dropped. C-1 is pushed again after R-1 and so stands in
    // the stack twice.
    stack = pushed(pushed(stack, 5, QStringLiteral("R-1")), 2, QStringLiteral("C-1"));
    EXPECT_EQ(stack, QStringLiteral("^2|C-1^5|R-1^2|C-1"));
    EXPECT_EQ(last(stack), (Entry{2, QStringLiteral("C-1")}));
    EXPECT_EQ(popped(popped(stack)), QStringLiteral("^2|C-1"));
    EXPECT_EQ(popped(QStringLiteral("^2|C-1")), QString());
    // Dropping cuts from the last caret onward; text without one comes back unchanged.
    EXPECT_EQ(popped(QStringLiteral("no caret")), QStringLiteral("no caret"));

    // The oldest entries go past the cap.
    QString many;
    // Pushes the numbers 0 to the cap plus 4, all different so that none is dropped as a repeat.
    // The five oldest, 0 to 4, must go, which leaves 5 in front.
    for (int i = 0; i < kMaximumEntries + 5; ++i)
        many = pushed(many, 1, QString::number(i));
    EXPECT_EQ(many.count(QLatin1Char('^')), kMaximumEntries);
    EXPECT_TRUE(many.startsWith(QStringLiteral("^1|5^")));
    EXPECT_EQ(last(many)->objectUUID, QString::number(kMaximumEntries + 4));
}

TEST(PleaseWaitQueue, ASecondRequestWaitsItsTurn)
{
    using Work = PleaseWaitQueue::Work;
    PleaseWaitQueue queue;
    // True tells the caller to call start itself; false means other work is running or waiting
    // ahead. Likewise, true from finish means more work waits and the caller must call start
    // again, while false leaves the queue idle.
    EXPECT_TRUE(queue.request(Work::Layout));           // the caller starts it
    EXPECT_EQ(queue.start(), Work::Layout);
    EXPECT_FALSE(queue.request(Work::ZoomRebuild));     // queued behind, not in its place
    EXPECT_FALSE(queue.request(Work::ZoomRebuild));     // the same again adds nothing
    EXPECT_FALSE(queue.start().has_value());            // one at a time
    EXPECT_TRUE(queue.finish());
    EXPECT_EQ(queue.start(), Work::ZoomRebuild);
    EXPECT_FALSE(queue.finish());
    EXPECT_TRUE(queue.isIdle());
}

TEST(ProjectPaths, CanonicalFormsNameOneFile)
{
    TempFolder folder;
    const QString file = folder.path(QStringLiteral("Draft.qmkiv"));
    writeFile(file, "x");
    // The folder must exist for "sub/.." to lead through a real directory when the path is
    // resolved on disk.
    QDir(folder.root()).mkdir(QStringLiteral("sub"));
    const QString link = folder.path(QStringLiteral("link.qmkiv"));
    QFile::link(file, link);
    EXPECT_TRUE(ProjectPaths::sameFile(file, folder.path(QStringLiteral("sub/../Draft.qmkiv"))));
    EXPECT_TRUE(ProjectPaths::sameFile(file, link));
    EXPECT_FALSE(ProjectPaths::sameFile(file, folder.path(QStringLiteral("draft.qmkiv"))));
    // A file not made yet is named by its folder's canonical form.
    EXPECT_EQ(ProjectPaths::canonical(folder.path(QStringLiteral("sub/../New.qmkiv"))),
              ProjectPaths::canonical(folder.root()) + QStringLiteral("/New.qmkiv"));
    // These two work on the text alone, as no folder /a is made: " Copy" goes before the
    // extension, and a name without the extension gets it.
    EXPECT_EQ(ProjectPaths::copyProposal(QStringLiteral("/a/Draft.qmkiv")),
              QStringLiteral("/a/Draft Copy.qmkiv"));
    EXPECT_EQ(ProjectPaths::withProjectExtension(QStringLiteral("/a/New")), QStringLiteral("/a/New.qmkiv"));
}
