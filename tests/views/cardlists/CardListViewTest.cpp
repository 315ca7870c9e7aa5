/*
 * Drives a card list through a real project, model and view, and checks what the user would see:
 * which rows have widgets, what the cards show, and what drags, clicks and edits do. ShownList is
 * the usual setup; its constructor writes characters, attaches the model and then picks the
 * display type, so rows reach a view already sized and shown. Tests then act on the view, the
 * model or the session and read the result from row widgets, signal spies or a dump of the
 * project's tables. Row numbers count the type dividers too, so the first character is row 1. Undo
 * and redo go through the session, which the list is expected to follow without being told.
 */
#include "CardListProject.h"
#include "DividerRows.h"

#include "TableDump.h"

#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "platform/NotificationCenter.h"
#include "records/picklists/CharacterType.h"
#include "records/world/Character.h"
#include "session/UndoableEdit.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/ColorCodeRow.h"
#include "views/cardlists/DividerRowWidget.h"
#include "viewmodels/cardlists/DividerForm.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/picklists/ColorCode.h"
#include "core/ChangeContext.h"
#include "views/cardlists/PlainCardRow.h"
#include "views/cards/ObjectCardFactory.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

namespace {

// A project with characters under both types, its model showing the
// characters list, and the list view on the plain cards, 300 x 400 points.
struct ShownList {
    // Declaration order matters: the model is built on the project's session and the view on the
    // factory, and destruction runs in reverse, so the view goes first and the project last.
    CardListProject project;
    PlainCardFactory factory;
    CardListModel model;
    CardListView view;

    explicit ShownList(int characters)
        : model(*project.session, project.story()), view(factory)
    {
        // Characters alternate between the types, the first type taking the odd numbers. Four of
        // them list as first divider, 001, 003, second divider, 002, 004. Names are padded to
        // three digits, and sort orders start at 1, which leaves 0 free for addFirstCharacter.
        for (int i = 0; i < characters; ++i)
            project.character(QStringLiteral("Character %1").arg(i + 1, 3, 10, QChar(u'0')),
                              i % 2 ? project.secondType : project.firstType, i + 1);
        view.setModel(&model);
        view.resize(300, 400);
        view.show();
        // EXPECT and not ASSERT, because a constructor cannot hold the return statement that a
        // fatal assertion expands to. A failure here is reported, and the test goes on with
        // whatever rows there are.
        EXPECT_TRUE(model.setDisplayType(1));
    }

    QString titleShownAt(int row) const
    {
        // The cast gives null both for a row that has no widget at present and for a divider, so
        // either answers an empty title.
        auto *card = dynamic_cast<PlainCardRow *>(view.rowWidget(row));
        return card ? card->titleText() : QString();
    }
};

// A character of the first type that another view adds before every other
// one, in one undo step; its key, empty when it could not be written.
QString addFirstCharacter(ShownList &list)
{
    UndoableEdit edit(*list.project.session, QStringLiteral("Add"));
    Character character;
    character.setCharacterName(QStringLiteral("Character 000"));
    character.setCharacterTypeUUID(list.project.firstType);
    character.setSortOrder(0);
    // The insert runs first and the commit only if it succeeded; on a failure of either the key is
    // withheld, which callers check with isEmpty().
    if (!character.insertIntoDatabase(list.project.session->project(), true, edit.context())
        || !edit.commit())
        return QString();
    return character.uuid();
}

// A point in the upper part of a row, two points below its top edge and centred across it, where a
// drop means "insert before this row". For a row whose top is at 100 it gives y = 102.
QPoint pointAbove(const CardListView &view, int row)
{
    const QRect rect = view.rowRect(row);
    return QPoint(rect.center().x(), rect.top() + 2);
}

// Sends a drag of mime data over the viewport to point and drops it there;
// answers whether the drop was accepted.
bool dragAndDrop(CardListView &view, QMimeData *mime, const QPoint &point)
{
    // Qt delivers a scroll area's drag events to its viewport, so they are sent there. sendEvent
    // returns after the handler has run, which is why acceptance can be read on the next line.
    QWidget *target = view.viewport();
    QDragEnterEvent enter(point, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    // As in a real drag, a place that refuses the move gets no drop. The answer to the enter event
    // is not looked at; the move decides.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(point), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

TEST(CardListView, MakesWidgetsForTheRowsInViewAndReusesThem)
{
    ShownList list(200);
    // 200 characters and two type dividers.
    ASSERT_EQ(list.model.rowCount(), 202);
    const int made = list.view.createdWidgetCount();
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 30);
    EXPECT_EQ(list.titleShownAt(1), QStringLiteral("Character 001"));

    QScrollBar *bar = list.view.verticalScrollBar();
    // Steps of 350 stay below the list's height of 400, so the view passes over the rows on the
    // way instead of jumping to the end. The bar clamps its value to the maximum, which ends the
    // loop.
    while (bar->value() < bar->maximum())
        bar->setValue(bar->value() + 350);
    // The last row is the second type's highest sort order: 200 is an even number, so it belongs
    // to that type.
    const int last = list.model.rowCount() - 1;
    EXPECT_EQ(list.titleShownAt(last), QStringLiteral("Character 200"));
    EXPECT_EQ(list.view.rowWidget(1), nullptr);       // scrolled out, its widget reused
    // The rows of the viewport and its margins, never one per row.
    EXPECT_LT(list.view.createdWidgetCount(), 20);
}

TEST(CardListView, MakesTheRowsUnderTheViewOnlyOnceItScrolls)
{
    ShownList list(200);
    const int bottom = list.view.viewport()->height() - 1;
    // The row at the viewport's lowest pixel is the last one in view, perhaps cut off; the next
    // one is the first wholly under it. The 202 rows run well past the bottom, so both exist.
    const int firstUnder = list.view.rowAt(bottom) + 1;
    EXPECT_NE(list.view.rowWidget(firstUnder - 1), nullptr);
    EXPECT_EQ(list.view.rowWidget(firstUnder), nullptr);

    // Scrolled by a point: the margin's rows under the view are ready.
    list.view.verticalScrollBar()->setValue(1);
    // Asked again, because scrolling by a point can bring a further row to the bottom edge, and
    // then firstUnder would no longer be under the view.
    const int under = list.view.rowAt(bottom) + 1;
    ASSERT_NE(list.view.rowWidget(under), nullptr);
    EXPECT_NE(list.view.rowWidget(under + 1), nullptr);
}

TEST(CardListView, ADividerShowsItsDotOnlyForATypeRow)
{
    auto heroes = std::make_shared<CharacterType>();
    heroes->setUUID(QStringLiteral("type-1"));
    heroes->setTitle(QStringLiteral("Heroes"));
    heroes->setIndicatorColor(QStringLiteral("255|0|0|255"));
    QWidget host;
    host.resize(300, 400);
    auto *divider = new DividerRowWidget(&host);
    divider->resize(300, 44);
    host.show();
    // Looked up at each call, since a divider that has shown no type row may not have a dot at
    // all. That is why the first check accepts a missing dot as well as a hidden one.
    const auto dot = [divider] { return divider->findChild<QLabel *>(QStringLiteral("dot")); };
    const auto titleLeft = [divider] {
        return divider->findChild<QLabel *>(QStringLiteral("lblTitle"))->x();
    };

    divider->configure(dividerRow(DividerKind::ThingsHeader, nullptr), CardRowContext{});
    EXPECT_TRUE(!dot() || dot()->isHidden());
    const int plainLeft = titleLeft();

    // The same widget is cleared and configured for a new row, as happens when the list reuses it,
    // so anything left from the earlier row would show in the checks below.
    divider->clear();
    divider->configure(dividerRow(DividerKind::CharacterType, heroes), CardRowContext{});
    ASSERT_TRUE(dot());
    EXPECT_TRUE(dot()->isVisible());
    // The dot stands where the title stood on the plain row, and the title moves to the right of
    // it.
    EXPECT_EQ(dot()->x(), plainLeft);
    EXPECT_GT(titleLeft(), dot()->geometry().right());
    // A disc of the type's colour: filled at its centre, its corners left out.
    const QImage disc = dot()->grab().toImage();
    // Guards the two pixel checks: in a tiny or empty image the centre and the corner could be the
    // same pixel, or lie outside.
    ASSERT_GT(disc.width(), 4);
    EXPECT_EQ(disc.pixelColor(disc.width() / 2, disc.height() / 2), QColor(255, 0, 0));
    EXPECT_NE(disc.pixelColor(0, 0), QColor(255, 0, 0));

    divider->clear();
    divider->configure(dividerRow(DividerKind::ThingsHeader, nullptr), CardRowContext{});
    // The dot exists by now, so only hiding counts here, and the title must return to its plain
    // position and not keep the indent.
    EXPECT_TRUE(dot()->isHidden());
    EXPECT_EQ(titleLeft(), plainLeft);
}

// A divider's title is fitted to the row: the largest whole size from the
// designed one (2 points more for an act) down that fits past the add
// button; a board titled apart from its beat sheet names both on two lines.
TEST(CardListView, DividerTitlesAreFittedToTheirRow)
{
    SessionProject project;
    auto sheet = std::make_shared<BeatSheet>();
    sheet->setTitle(QStringLiteral("The Sheet"));
    ChangeContext none;
    // The board below holds only the sheet's key, so the sheet has to be in the project for its
    // title to be found.
    ASSERT_TRUE(sheet->insertIntoDatabase(project.story(), true, none));
    QWidget host;
    host.resize(400, 400);
    auto *divider = new DividerRowWidget(&host);
    divider->resize(400, 44);
    host.show();
    const CardRowContext context{&project.story(), &project.story(), nullptr, 1.0, false};
    auto act = std::make_shared<Act>();
    act->setTitle(QStringLiteral("Act"));
    divider->configure(dividerRow(DividerKind::BoardAct, act), context);
    EXPECT_EQ(divider->titlePointSize(), 15);
    const auto title = [divider] { return divider->findChild<QLabel *>(QStringLiteral("lblTitle")); };
    // Sixty wide letters cannot fit in 400 points at size 15, so the size has to come down. The
    // width check then measures the title in the font actually chosen.
    act->setTitle(QString(60, u'W'));
    divider->clear();
    divider->configure(dividerRow(DividerKind::BoardAct, act), context);
    EXPECT_LT(divider->titlePointSize(), 15);
    EXPECT_LE(QFontMetrics(title()->font()).horizontalAdvance(act->title()), title()->width());
    // The same title is fitted again when the row narrows, and back at its
    // size when the row is as wide as before.
    act->setTitle(QStringLiteral("The Second Act Of The Story"));
    divider->clear();
    divider->configure(dividerRow(DividerKind::BoardAct, act), context);
    EXPECT_EQ(divider->titlePointSize(), 15);
    // Only resize is called here, without another configure, so the fitting has to happen on the
    // resize itself.
    divider->resize(200, 44);
    EXPECT_LT(divider->titlePointSize(), 15);
    EXPECT_LE(QFontMetrics(title()->font()).horizontalAdvance(act->title()), title()->width());
    divider->resize(400, 44);
    EXPECT_EQ(divider->titlePointSize(), 15);
    // Fitting changes the font size alone; the text is neither shortened nor broken.
    EXPECT_EQ(title()->text(), act->title());

    auto board = std::make_shared<Board>();
    board->setEntityUUID(sheet->uuid());
    board->setTitle(QStringLiteral("Second Board"));
    divider->clear();
    divider->resize(400, 46);
    divider->configure(dividerRow(DividerKind::Board, board), context);
    EXPECT_EQ(divider->titleText(), QStringLiteral("The Sheet\nSecond Board"));
    EXPECT_TRUE(title()->wordWrap());
    // The two-line title fills the row inside margins of 10 and 4 points: 400 - 2 x 10 = 380 wide
    // and 46 - 2 x 4 = 38 high.
    EXPECT_EQ(title()->geometry(), QRect(10, 4, 380, 38));
    PlainCardFactory factory;
    // The two-line form is 46 points high at zoom 1, and 46 x 1.5 = 69.
    EXPECT_EQ(factory.rowHeight(CardRowKind::Divider, DividerForm::kTwoLineVariant, 400, 1.5), 69);
}

// A colour-code row shows its code's colour and meaning at the list's zoom.
TEST(CardListView, AColourCodeRowShowsItsColourAndMeaning)
{
    auto code = std::make_shared<ColorCode>();
    code->setTitle(QStringLiteral("Flashback"));
    code->setFillColor(QStringLiteral("0|0|255|255"));
    CardListRow row;
    row.kind = CardRowKind::ColorCode;
    row.record = code;
    row.recordClass = QStringLiteral("ColorCode");
    QWidget host;
    PlainCardFactory factory;
    CardRowWidget *made = factory.createRow(CardRowKind::ColorCode, &host);
    auto *shown = dynamic_cast<ColorCodeRow *>(made);
    ASSERT_NE(shown, nullptr);
    shown->resize(300, 45);
    CardRowContext context;
    // The zoom reaches the row through its context and not from its size, and must be set before
    // configure reads it.
    context.zoom = 1.5;
    shown->configure(row, context);
    EXPECT_EQ(shown->meaningText(), QStringLiteral("Flashback"));
    EXPECT_EQ(shown->swatchColor(), QColor(0, 0, 255));
    // 45 is 30 points at zoom 1.5, the height the row was given above.
    EXPECT_EQ(factory.rowHeight(CardRowKind::ColorCode, 0, 300, 1.5), 45);
    EXPECT_EQ(shown->findChild<QLabel *>(QStringLiteral("colColor"))->height(), 30);
}

TEST(CardListView, DividersScaleOnceFromTheirDesignedHeight)
{
    ShownList list(2);
    list.project.story().setZoomPercentage(1.5);
    // Refreshing several times would expose a height scaled from the last result: 44 would grow to
    // 66, then 99, and so on. Scaled from the designed 44 it stays at 66.
    for (int i = 0; i < 3; ++i)
        list.view.refreshList();
    const QRect divider = list.view.rowRect(0);
    EXPECT_EQ(divider.height(), 66);
    EXPECT_EQ(divider.width(), list.view.viewport()->width());
    EXPECT_EQ(list.view.rowWidget(0)->widget()->height(), 66);
}

TEST(CardListView, DoubleClickOpensObjectsAndDividersIgnoreIt)
{
    ShownList list(2);
    QSignalSpy opened(&list.view, &CardListView::activated);
    // Row 0 is a type divider. The same spy is used for both clicks, so the count of 1 after the
    // second one also shows that the divider added nothing.
    QTest::mouseDClick(list.view.rowWidget(0)->widget(), Qt::LeftButton);
    EXPECT_EQ(opened.count(), 0);
    QTest::mouseDClick(list.view.rowWidget(1)->widget(), Qt::LeftButton);
    ASSERT_EQ(opened.count(), 1);
    const auto activation = opened.at(0).at(0).value<CardListActivation>();
    EXPECT_EQ(activation.action, CardListActivation::Action::FullView);
    EXPECT_EQ(activation.uuid, list.model.row(1).uuid);
}

TEST(CardListView, AddButtonOfATypeDividerAsksForACharacterOfThatType)
{
    ShownList list(2);
    QSignalSpy added(&list.view, &CardListView::addRequested);
    auto *divider = qobject_cast<DividerRowWidget *>(list.view.rowWidget(0)->widget());
    ASSERT_TRUE(divider);
    EXPECT_TRUE(divider->addButtonShown());
    // The click goes to the real button inside the divider, so the request travels the whole way
    // from button to list signal. Row 0 heads the first type, whose key the request must carry.
    QTest::mouseClick(divider->findChild<QPushButton *>(QStringLiteral("cmdAdd")), Qt::LeftButton);
    ASSERT_EQ(added.count(), 1);
    const auto request = added.at(0).at(0).value<DividerAddRequest>();
    EXPECT_EQ(request.kind, DividerAddRequest::Kind::CharacterOfType);
    EXPECT_EQ(request.typeUUID, list.project.firstType);
}

TEST(CardListView, DropBelowAnotherTypeThenUndoAndRedo)
{
    ShownList list(4);      // 0 [first] 1 C1 2 C3 3 [second] 4 C2 5 C4
    const QString before = tableDump(list.project.path());
    QMimeData *mime = list.view.beginRowDrag(1);
    ASSERT_TRUE(mime);
    // The drag's data belongs to the caller here, as no QDrag is there to take it over. It is used
    // for two drops, so it must outlive both.
    const std::unique_ptr<QMimeData> owned(mime);
    EXPECT_FALSE(dragAndDrop(list.view, mime, pointAbove(list.view, 0)));   // above the heading
    // Row 5 is C4, so C1 lands between C2 and C4 and changes type. The list then reads [first],
    // C3, [second], C2, C1, C4: the second divider has moved up to row 2 and C1 is at row 4.
    EXPECT_TRUE(dragAndDrop(list.view, mime, pointAbove(list.view, 5)));
    list.view.endRowDrag();
    EXPECT_EQ(list.titleShownAt(4), QStringLiteral("Character 001"));
    EXPECT_EQ(list.project.session->undoMenuTitle(), QStringLiteral("Undo Reorder"));
    const QString after = tableDump(list.project.path());

    // Whole table dumps are compared, so undo and redo must restore every dumped value, the type
    // and the sort orders of the neighbours included, and not just the order shown.
    list.project.session->undo(*list.project.window);
    EXPECT_EQ(tableDump(list.project.path()), before);
    list.project.session->redo(*list.project.window);
    EXPECT_EQ(tableDump(list.project.path()), after);
}

TEST(CardListView, TextFromAnotherProgramNamesNoRecord)
{
    ShownList list(4);
    const QString before = tableDump(list.project.path());
    QMimeData text;
    text.setText(list.model.dragString(1));             // a well-formed string, as plain text
    // The point is one where a dragged row is accepted in the test above, so the refusal comes
    // from the kind of data and not from the place.
    EXPECT_FALSE(dragAndDrop(list.view, &text, pointAbove(list.view, 5)));
    EXPECT_EQ(tableDump(list.project.path()), before);
}

TEST(CardListView, KeepsItsPlaceThroughARebuild)
{
    ShownList list(100);
    QScrollBar *bar = list.view.verticalScrollBar();
    // Read while the list stands at the top, where a row's top in the viewport equals its distance
    // from the start of the list, and so the bar value that brings it to the top edge.
    bar->setValue(int(list.view.rowRect(40).top()));
    const int first = list.view.firstVisibleRow();
    ASSERT_EQ(first, 40);
    ASSERT_TRUE(list.model.reload());
    EXPECT_NEAR(list.view.firstVisibleRow(), first, 1);
    // The stored place is the first visible row over the row count, 40 of 102 (100 characters and
    // two dividers), not a distance in points.
    EXPECT_NEAR(list.model.storedScrollFraction(), 40.0 / 102.0, 1e-6);
}

TEST(CardListView, NoObserverLeftOnceTheRowsAreGone)
{
    // Held by pointer so that the whole list can be destroyed in the middle of the test.
    auto list = std::make_unique<ShownList>(2);
    auto *divider = qobject_cast<DividerRowWidget *>(list->view.rowWidget(0)->widget());
    ASSERT_TRUE(divider);
    EXPECT_EQ(NotificationCenter::shared().observerCount(divider), 1);
    list->model.setDisplayType(DisplayTypes::kCleared);
    EXPECT_EQ(NotificationCenter::shared().observerCount(divider), 0);
    list.reset();
    // Nothing is expected of this call but that it returns: an observer that outlived the list
    // would be called for a widget that is gone.
    NotificationCenter::shared().post(Notice::ThemeChanged);
}

TEST(CardListView, ADeletedObjectsRowLeavesWithItsCardCleared)
{
    ShownList list(3);      // 0 [first] 1 C1 2 C3 3 [second] 4 C2
    auto *card = dynamic_cast<PlainCardRow *>(list.view.rowWidget(1));
    ASSERT_TRUE(card);
    ASSERT_TRUE(list.model.removeObject(QStringLiteral("Character"), list.model.row(1).uuid));
    // With C1 gone the rows are [first], C3, [second], C2, so C3 moves up to row 1.
    EXPECT_EQ(list.titleShownAt(1), QStringLiteral("Character 003"));
    EXPECT_EQ(list.model.rowCount(), 4);
    // Every card shows a listed record; the deleted one is shown by none.
    for (int row = 0; row < list.model.rowCount(); ++row) {
        // Rows without a card, such as the two dividers, fail the cast and are passed over. The
        // comparison is of record pointers, so a card bound to an equal but different object would
        // fail.
        if (auto *shown = dynamic_cast<PlainCardRow *>(list.view.rowWidget(row))) {
            EXPECT_EQ(shown->record(), list.model.row(row).record.get());
        }
    }
}

TEST(CardListView, OneCoverWhileAnEditorIsOpen)
{
    ShownList list(1);
    QWidget content;
    content.resize(500, 400);
    QSignalSpy closing(&list.view, &CardListView::preventClosingChanged);
    list.view.coverWindow(&content);
    // The second call must neither stack another cover nor announce again, which is why only two
    // signals are counted at the end: one true, one false.
    list.view.coverWindow(&content);
    EXPECT_EQ(content.findChildren<CustomView *>(QStringLiteral("cardListCover")).size(), 1);
    EXPECT_EQ(content.findChild<CustomView *>(QStringLiteral("cardListCover"))->geometry(),
              content.rect());
    list.view.uncoverWindow();
    // The cover is deleted through deleteLater, and no event loop runs here to carry that out, so
    // the pending deletions are delivered by hand before the cover is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(content.findChild<CustomView *>(QStringLiteral("cardListCover")), nullptr);
    ASSERT_EQ(closing.count(), 2);
    EXPECT_TRUE(closing.at(0).at(0).toBool());
    EXPECT_FALSE(closing.at(1).at(0).toBool());
    EXPECT_FALSE(list.view.isCoveringWindow());
}

TEST(CardListView, ACardWhoseTextsRunLongerGetsTheHeightItLaidItselfOutAt)
{
    CardListProject project;
    const QString shortOne = project.character(QStringLiteral("Ann"), project.firstType, 1);
    const QString longOne = project.character(QStringLiteral("Bob"), project.firstType, 2);
    project.character(QStringLiteral("Cy"), project.firstType, 3);
    {
        // The long text is saved before the model loads its rows, so the first layout already has
        // to cope with it.
        Retained<Character> bob = records<Character>(project.story()).retainForUUID(longOne);
        ASSERT_TRUE(bob);
        bob->setDescription(QStringLiteral("A long description that wraps over many lines. ")
                                .repeated(12));
        ChangeContext none;
        ASSERT_TRUE(bob->save(none));
    }
    // The object card factory is built on this one and the view on the object card factory, so
    // they are declared in that order and outlive the view.
    PlainCardFactory dividers;
    ObjectCardFactory cards(dividers);
    CardListModel model(*project.session, project.story());
    CardListView view(cards);
    view.setModel(&model);
    view.resize(300, 600);
    view.show();
    ASSERT_TRUE(model.setDisplayType(1));

    const int shortRow = model.indexOf(QStringLiteral("Character"), shortOne);
    const int longRow = model.indexOf(QStringLiteral("Character"), longOne);
    ASSERT_GE(shortRow, 0);
    // Both are of the first type with sort orders 1 and 2, so they are neighbours and the longer
    // card comes second.
    ASSERT_EQ(longRow, shortRow + 1);
    CardRowWidget *shortCard = view.rowWidget(shortRow);
    CardRowWidget *longCard = view.rowWidget(longRow);
    ASSERT_NE(shortCard, nullptr);
    ASSERT_NE(longCard, nullptr);
    // The long card is not cut to the height of its kind, and the next row
    // starts under it.
    EXPECT_GT(longCard->laidOutHeight(), shortCard->laidOutHeight());
    // Row heights are whole points: the fraction of the laid-out height is dropped.
    EXPECT_EQ(view.rowRect(longRow).height(), int(longCard->laidOutHeight()));
    EXPECT_EQ(longCard->widget()->height(), view.rowRect(longRow).height());
    // QRect::bottom() is the last line inside the rectangle, top + height - 1, so the next row
    // starts one below it, with no gap or overlap.
    EXPECT_EQ(view.rowRect(longRow + 1).top(), view.rowRect(longRow).bottom() + 1);
}

// A character another view adds, its undo and redo and a retitle elsewhere
// reach the shown list in place: the row comes and goes without a reset, the
// list keeps its place, and the retitled card shows its new name.
TEST(CardListView, RowsThatOtherEditsAddAndRemoveComeAndGoInPlace)
{
    ShownList list(200);
    QScrollBar *bar = list.view.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    int shownRow = list.view.rowAt(list.view.viewport()->height() / 2);
    ASSERT_GT(shownRow, 0);
    // The middle of this list lies near row 101, the second type's divider. If the row found is a
    // divider, the next character is taken, as only a character can be renamed below.
    while (shownRow < list.model.rowCount()
           && list.model.row(shownRow).recordClass != QLatin1String("Character"))
        ++shownRow;
    ASSERT_LT(shownRow, list.model.rowCount());
    // The key is kept because the row number will not do: the character added at row 1 pushes this
    // one down by one.
    const QString shownUUID = list.model.row(shownRow).uuid;
    // The spies start after the list has loaded, so they count only what the edits below cause.
    QSignalSpy resets(&list.model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&list.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&list.model, &QAbstractItemModel::rowsRemoved);
    ProjectSession &session = *list.project.session;

    const QString added = addFirstCharacter(list);
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(list.model.indexOf(QStringLiteral("Character"), added), 1);
    EXPECT_EQ(inserts.count(), 1);
    session.undo(*list.project.window);
    EXPECT_EQ(list.model.indexOf(QStringLiteral("Character"), added), -1);
    EXPECT_EQ(removals.count(), 1);
    session.redo(*list.project.window);
    // Redo brings the character back under the same key, in the same place right below the first
    // divider.
    EXPECT_EQ(list.model.indexOf(QStringLiteral("Character"), added), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(bar->value(), place);

    {
        UndoableEdit edit(session, QStringLiteral("Rename"));
        Retained<Character> shown = records<Character>(session.project()).retainForUUID(shownUUID);
        ASSERT_TRUE(shown);
        shown->setCharacterName(QStringLiteral("Renamed"));
        ASSERT_TRUE(shown->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    // The row is looked up again by key, since the added character is still in the list above it.
    const int row = list.model.indexOf(QStringLiteral("Character"), shownUUID);
    ASSERT_NE(list.view.rowWidget(row), nullptr);
    EXPECT_EQ(list.titleShownAt(row), QStringLiteral("Renamed"));
    EXPECT_EQ(resets.count(), 0);
}

// A row that another edit adds above the rows in view, and its undo, leave
// every staying row in the widget that showed it, bound to the same record:
// only the new row gets a widget bound, and no widget is made.
TEST(CardListView, RowsThatStayKeepTheirWidgetsWhenRowsComeAndGoAbove)
{
    ShownList list(40);
    ProjectSession &session = *list.project.session;
    // Maps each record that a widget shows at this moment to that widget. Comparing two such maps
    // tells whether a record changed widgets, whatever its row number has become.
    const auto widgetsByRecord = [&list] {
        std::map<const BaseDatabaseObject *, CardRowWidget *> shown;
        for (int row = 0; row < list.model.rowCount(); ++row) {
            CardRowWidget *widget = list.view.rowWidget(row);
            const auto &record = list.model.row(row).record;
            if (widget && record)
                shown.emplace(record.get(), widget);
        }
        return shown;
    };
    const auto before = widgetsByRecord();
    // With hardly any rows shown, the comparison below would pass without proving anything.
    ASSERT_GT(before.size(), 3u);
    const int made = list.view.createdWidgetCount();
    const auto expectStayingRowsKept = [&](const char *step) {
        SCOPED_TRACE(step);
        const auto now = widgetsByRecord();
        int kept = 0;
        for (const auto &[record, widget] : now) {
            const auto was = before.find(record);
            // A record not shown at the start, such as the added character, has no earlier widget
            // to compare with.
            if (was == before.end())
                continue;
            EXPECT_EQ(widget, was->second);
            ++kept;
        }
        EXPECT_GE(kept, int(before.size()) - 1);    // the last may scroll out
        // Keeping a widget is not enough: after the shift each card in view must also be bound to
        // the record the model now has at that row.
        for (int row = 0; row < list.model.rowCount(); ++row) {
            if (auto *card = dynamic_cast<PlainCardRow *>(list.view.rowWidget(row))) {
                EXPECT_EQ(card->record(), list.model.row(row).record.get()) << row;
            }
        }
        EXPECT_LE(list.view.createdWidgetCount(), made + 1);
    };

    const QString added = addFirstCharacter(list);
    ASSERT_FALSE(added.isEmpty());
    ASSERT_EQ(list.model.indexOf(QStringLiteral("Character"), added), 1);
    EXPECT_EQ(list.titleShownAt(1), QStringLiteral("Character 000"));
    expectStayingRowsKept("added");
    // Undo takes row 1 away again, so the rows move back up, and the same comparison with the
    // starting state must hold a second time.
    session.undo(*list.project.window);
    ASSERT_EQ(list.model.indexOf(QStringLiteral("Character"), added), -1);
    EXPECT_EQ(list.titleShownAt(1), QStringLiteral("Character 001"));
    expectStayingRowsKept("undone");
}
