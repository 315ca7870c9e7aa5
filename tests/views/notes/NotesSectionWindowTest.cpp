#include "DocumentFixture.h"

#include "TableDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "controls/QtColor.h"
#include "document/Document.h"
#include "document/ViewController.h"
#include "platform/StringTable.h"
#include "core/RecordAccessor.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "records/annotations/Attachment.h"
#include "records/picklists/NoteType.h"
#include "records/project/GreenlightChecklistQuestion.h"
#include "records/scenes/Note.h"
#include "viewmodels/notes/NotesBoard.h"
#include "viewmodels/notes/TermRange.h"
#include "views/notes/GeneralNotesSection.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// An editor that stands in for the note and attachment editors: it records
// what it was opened for and is done when told.
class StandInEditor final : public PopoverEditor
{
public:
    StandInEditor(QWidget *parent, const EditRequest &request)
        : PopoverEditor(parent), request(request)
    {
        resize(200, 100);
    }
    bool selectText(const QString &term) override
    {
        selected = termRange(text, term);
        return selected.has_value();
    }
    EditRequest request;
    QString text = QStringLiteral("Meet at the STATION at nine");
    std::optional<std::pair<qsizetype, qsizetype>> selected;
};

// A dump without the notes and attachments that are soft-deleted and without
// row counts: undoing an insert deletes the row it added, which stays in the
// file for a redo.
QString liveRows(const QString &dump)
{
    QStringList kept;
    bool boardTable = false;
    for (const QString &line : dump.split(u'\n')) {
        if (line.startsWith(QLatin1String("== "))) {
            boardTable = line.startsWith(QLatin1String("== tblNote "))
                         || line.startsWith(QLatin1String("== tblAttachment "));
            kept << line.section(u' ', 0, 1);
            continue;
        }
        if (boardTable && line.endsWith(QLatin1String("|1")))
            continue;
        kept << line;
    }
    return kept.join(u'\n');
}

class NotesSectionWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Notes"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        redo = fixture.app().menus().action(MenuItem::mnuERedo);
        ASSERT_NE(section(), nullptr);
        ASSERT_NE(board(), nullptr);
        installEditors(document);
    }

    void installEditors(Document *window)
    {
        window->sections().notesSection->popovers().setFactory(
            [this](QWidget *parent, const EditRequest &request) {
                auto *editor = new StandInEditor(parent, request);
                editors.push_back(editor);
                return editor;
            });
    }

    GeneralNotesSection *section() const { return document->sections().notesSection; }
    GeneralNotesBoard *board() const { return section()->board(); }
    QString value(const QString &sql) const { return fileValue(file, sql); }
    int count(const QString &sql) const { return value(sql).toInt(); }
    // Lets the queued rebuilds and deferred deletions run.
    static void settle() { QTest::qWait(5); }

    const NotesBoardLayout::Column *column(NotesBoardLayout::Kind kind, int typeIndex) const
    {
        for (const NotesBoardLayout::Column &c : board()->columns()) {
            if (c.kind == kind && c.typeIndex == typeIndex)
                return &c;
        }
        return nullptr;
    }

    // One user edit: one step of the Edit menu, titled so; undo gives the
    // file back as it was (the rows it added deleted) and redo as the edit
    // left it.
    void expectOneStep(const QString &before, const QString &title,
                       const std::function<void()> &afterUndo = {},
                       const std::function<void()> &afterRedo = {})
    {
        const QString after = tableDump(file);
        ASSERT_NE(before, after);
        ASSERT_TRUE(undo->isEnabled());
        EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + title);
        const QString liveBefore = liveRows(before);
        undo->trigger();
        settle();
        const QString undone = liveRows(tableDump(file));
        EXPECT_EQ(undone, liveBefore) << dumpDifference(liveBefore, undone).toStdString();
        if (afterUndo)
            afterUndo();
        redo->trigger();
        settle();
        EXPECT_EQ(tableDump(file), after) << dumpDifference(after, tableDump(file)).toStdString();
        if (afterRedo)
            afterRedo();
    }

    // Adds a note of the column's type with its "+" button and lets the
    // editor it opened finish.
    QString addNoteWithPlus(int typeIndex)
    {
        for (QPushButton *button : board()->layoutAddButtons()) {
            if (button->property("tag").toInt() == typeIndex + 1
                && button->geometry().x() < column(NotesBoardLayout::Kind::Attachment, 0)->label.x()) {
                const int before = int(editors.size());
                QTest::mouseClick(button, Qt::LeftButton);
                settle();
                if (int(editors.size()) == before)
                    return QString();
                emit editors.back()->doneEditing(false, false);
                settle();
                return editors.back() ? QString() : value(QStringLiteral(
                    "SELECT NoteUUID FROM tblNote ORDER BY rowid DESC LIMIT 1"));
            }
        }
        return QString();
    }

    // A file of the test's folder holding bytes; "" when it cannot be written.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = fixture.path(name);
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? path : QString();
    }

    void drop(QMimeData *mime, const QPoint &point)
    {
        QWidget *target = board()->view();
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::LinkAction, mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, Qt::CopyAction | Qt::LinkAction, mime, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(QPointF(point), Qt::CopyAction | Qt::LinkAction, mime, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        settle();
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
    std::vector<QPointer<StandInEditor>> editors;
};

} // namespace

// The default layout shows a heading per note type, then per attachment
// type; a double click in a note column adds a note of its type at the top
// of the column in one step, opens its editor as new and covers the window
// only while it is open.
TEST_F(NotesSectionWindow, DoubleClickAddsANoteAndOpensItsEditor)
{
    const int noteTypes = count(QStringLiteral("SELECT COUNT(*) FROM tblNoteType WHERE DeletedFlag = 0"));
    const int attachmentTypes =
        count(QStringLiteral("SELECT COUNT(*) FROM tblAttachmentType WHERE DeletedFlag = 0"));
    ASSERT_GE(noteTypes, 2);
    EXPECT_EQ(section()->layoutCode(), NotesBoardLayout::NotesThenAttachments);
    EXPECT_EQ(int(board()->layoutLabels().size()), noteTypes + attachmentTypes);
    EXPECT_TRUE(fixture.app().menus().action(MenuItem::mnuVNLSNotesAttachments)->isChecked());

    const QString before = tableDump(file);
    const NotesBoardLayout::Column *second = column(NotesBoardLayout::Kind::Note, 1);
    ASSERT_NE(second, nullptr);
    QTest::mouseDClick(board()->view(), Qt::LeftButton, {},
                       QPoint(int(second->label.center().x()), 600));
    settle();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblNote")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT NoteTypeUUID FROM tblNote")), second->typeUUID);
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM tblNote")),
              localizedString(QStringLiteral("NEWNOTE")));
    EXPECT_EQ(value(QStringLiteral("SELECT Width || 'x' || Height || ':' || FixedLayoutSortOrder "
                                   "FROM tblNote")),
              QStringLiteral("250x125:1"));
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_TRUE(editors[0]->request.isNew);
    EXPECT_EQ(editors[0]->request.kind, EditRequest::Kind::Note);
    EXPECT_FALSE(document->isCovered());            // the editor's own window stays usable
    ASSERT_EQ(board()->cards().size(), 1u);
    EXPECT_EQ(board()->cards()[0]->view()->pos(), QPoint(int(second->label.x()), 28));

    emit editors[0]->doneEditing(false, false);
    settle();
    EXPECT_TRUE(editors[0].isNull());               // let go with the event loop
    expectOneStep(before, localizedString(QStringLiteral("ADDEDNOTE")),
                  [&] { EXPECT_TRUE(board()->cards().empty()); },
                  [&] { EXPECT_EQ(board()->cards().size(), 1u); });

    // A double click over an attachment column adds nothing.
    const QString now = tableDump(file);
    const NotesBoardLayout::Column *attachments = column(NotesBoardLayout::Kind::Attachment, 0);
    ASSERT_NE(attachments, nullptr);
    QTest::mouseDClick(board()->view(), Qt::LeftButton, {},
                       QPoint(int(attachments->label.center().x()), 300));
    settle();
    EXPECT_EQ(tableDump(file), now);
}

// A column's "+" adds the note of its type last in its column.
TEST_F(NotesSectionWindow, PlusAddsLastInItsColumn)
{
    ASSERT_FALSE(addNoteWithPlus(0).isEmpty());
    ASSERT_FALSE(addNoteWithPlus(0).isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(FixedLayoutSortOrder) FROM "
                                   "(SELECT FixedLayoutSortOrder FROM tblNote ORDER BY rowid)")),
              QStringLiteral("1,2"));
    ASSERT_EQ(board()->cards().size(), 2u);
    EXPECT_EQ(board()->cards()[1]->view()->y(),
              board()->cards()[0]->view()->geometry().bottom() + 1 + 4);
}

// A card pressed, moved into the next column and let go takes that column's
// type and colours without a rebuild; both columns renumber in one step,
// which undo takes back whole.
TEST_F(NotesSectionWindow, DraggingACardIntoAnotherColumn)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(addNoteWithPlus(0).isEmpty());
    ASSERT_FALSE(addNoteWithPlus(1).isEmpty());
    {
        // The second type gets a colour of its own.
        ChangeContext none;
        const auto type = records<NoteType>(*document->currentStory())
                              .getForUUID(column(NotesBoardLayout::Kind::Note, 1)->typeUUID);
        ASSERT_NE(type, nullptr);
        type->setFillColor(QStringLiteral("200|220|255|255"));
        ASSERT_TRUE(type->save(none));
        board()->refreshView();
    }
    const QString before = tableDump(file);
    const QString moved = value(QStringLiteral("SELECT NoteUUID FROM tblNote WHERE "
                                               "FixedLayoutSortOrder = 1 ORDER BY rowid LIMIT 1"));
    NoteViewController *card = board()->cardFor(moved);
    ASSERT_NE(card, nullptr);
    const NotesBoardLayout::Column *target = column(NotesBoardLayout::Kind::Note, 1);
    const QPoint press(20, 10);
    const QPoint start = card->view()->pos();
    QTest::mousePress(card->view(), Qt::LeftButton, {}, press);
    // One move in the card's own coordinates; the card follows it.
    QMouseEvent drag(QEvent::MouseMove,
                     QPointF(press + QPoint(int(target->label.x()) - start.x(), 300)),
                     card->view()->mapToGlobal(QPointF(press)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(card->view(), &drag);
    const QPointer<CustomView> shown = card->view();
    QTest::mouseRelease(card->view(), Qt::LeftButton, {}, press);
    const QPoint placed = card->view()->pos();
    settle();
    // The board is not rebuilt for its own move: the card stays where the
    // move put it and takes its new type's colours.
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(board()->cardFor(moved), card);
    EXPECT_EQ(card->view()->pos(), placed);
    const auto fillOf = [&](const QString &type) {
        return QtColor::fromColorString(value(
            QStringLiteral("SELECT FillColor FROM tblNoteType WHERE NoteTypeUUID = '%1'").arg(type)));
    };
    ASSERT_NE(fillOf(target->typeUUID), fillOf(column(NotesBoardLayout::Kind::Note, 0)->typeUUID));
    EXPECT_EQ(card->view()->backgroundColor(), fillOf(target->typeUUID));
    EXPECT_EQ(value(QStringLiteral("SELECT NoteTypeUUID FROM tblNote WHERE NoteUUID = '%1'")
                        .arg(moved)),
              target->typeUUID);
    EXPECT_EQ(value(QStringLiteral("SELECT FixedLayoutSortOrder FROM tblNote WHERE NoteUUID = '%1'")
                        .arg(moved)),
              QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(FixedLayoutSortOrder) FROM (SELECT "
                                   "FixedLayoutSortOrder FROM tblNote WHERE NoteTypeUUID = '%1' "
                                   "ORDER BY FixedLayoutSortOrder)")
                        .arg(column(NotesBoardLayout::Kind::Note, 0)->typeUUID)),
              QStringLiteral("1,2"));
    expectOneStep(before, localizedString(QStringLiteral("MOVEDNOTE")), [&] {
        NoteViewController *back = board()->cardFor(moved);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->view()->pos(), start);
    });
}

// A rebuild whose old cards still await deletion paints as the settled board
// does, and the pointer finds only the new cards.
TEST_F(NotesSectionWindow, ARebuildShowsOnlyTheNewCards)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(addNoteWithPlus(0).isEmpty());
    ASSERT_FALSE(addNoteWithPlus(1).isEmpty());
    settle();
    const QImage settled = board()->view()->grab().toImage();
    std::vector<QPointer<CustomView>> old;
    for (NoteViewController *card : board()->cards())
        old.emplace_back(card->view());
    // Each card shown before is one of the board's cards again or shows nothing.
    const auto expectOnlyTheBoardsCards = [&] {
        std::vector<CustomView *> shown;
        for (NoteViewController *card : board()->cards())
            shown.push_back(card->view());
        for (const QPointer<CustomView> &card : old) {
            if (card.isNull())
                continue;                   // a card no record took again, gone
            if (std::find(shown.begin(), shown.end(), card.data()) == shown.end()) {
                EXPECT_TRUE(card->visibleRegion().isEmpty());
            }
        }
        for (NoteViewController *card : board()->cards()) {
            const bool inView =
                board()->view()->visibleRegion().intersects(card->view()->geometry());
            EXPECT_EQ(card->view()->visibleRegion().isEmpty(), !inView);
            // The card, or in the free layout a card over it, takes the mouse.
            QWidget *hit = board()->view()->childAt(
                card->view()->mapTo(board()->view(), card->view()->rect().center()));
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](CustomView *view) {
                return hit == view || view->isAncestorOf(hit);
            }));
            if (board()->model().layoutCode() != NotesBoardLayout::Free) {
                EXPECT_TRUE(hit == card->view() || card->view()->isAncestorOf(hit));
            }
        }
    };
    board()->refreshView();
    board()->refreshView();
    ASSERT_EQ(board()->cards().size(), old.size());
    EXPECT_EQ(board()->view()->grab().toImage(), settled);
    expectOnlyTheBoardsCards();
    settle();
    EXPECT_EQ(board()->view()->grab().toImage(), settled);

    // The card of a deleted note goes; the others close up over it.
    const QString gone = board()->cards()[0]->uuid();
    const std::shared_ptr<Note> note = records<Note>(*document->currentStory()).getForUUID(gone);
    ASSERT_NE(note, nullptr);
    ChangeContext none;
    note->setDeletedFlag(1);
    ASSERT_TRUE(note->save(none));
    board()->refreshView();
    ASSERT_EQ(board()->cards().size(), old.size() - 1);
    EXPECT_EQ(board()->cardFor(gone), nullptr);
    expectOnlyTheBoardsCards();
    settle();
    expectOnlyTheBoardsCards();

    // Another layout makes every card anew; none of the old ones shows.
    old.clear();
    for (NoteViewController *card : board()->cards())
        old.emplace_back(card->view());
    fixture.app().menus().action(MenuItem::mnuVNLSMyLayout)->trigger();
    board()->refreshView();
    for (NoteViewController *card : board()->cards())
        EXPECT_EQ(std::count(old.begin(), old.end(), card->view()), 0);
    expectOnlyTheBoardsCards();
    settle();
    expectOnlyTheBoardsCards();
}

// A rebuild keeps the cards of the records it shows again. After each kind of
// change, in the column and the free layouts, the kept board paints as a
// board built anew, pixel for pixel, and its cards stand, stack and read as
// that board's do.
TEST_F(NotesSectionWindow, AKeptBoardMatchesANewOne)
{
    for (int type : {0, 0, 0, 1, 1})
        ASSERT_FALSE(addNoteWithPlus(type).isEmpty());
    const QString path = writeFile(QStringLiteral("plan.txt"), "the plan");
    ASSERT_FALSE(path.isEmpty());
    for (int i = 0; i < 2; ++i)
        ASSERT_FALSE(board()->model().addAttachmentFromFile(
            path, QPointF(0.1 + 0.3 * i, 0.2), column(NotesBoardLayout::Kind::Attachment, 0)->typeUUID,
            true).isEmpty());
    settle();
    Story &story = *document->currentStory();
    ChangeContext none;
    const auto noteAt = [&](int index) {
        return records<Note>(story).getForUUID(board()->model().notes()[index]->noteUUID());
    };
    const auto typeOf = [&](int index) {
        return board()->model().noteTypes()[index]->uuid();
    };
    const auto addNote = [&](int type, qint64 order) {
        NotePlacement::NewNote added;
        added.typeUUID = typeOf(type);
        added.topLeft = QPointF(120, 90);
        added.width = 250;
        added.height = 125;
        added.fixedLayoutSortOrder = order;
        ASSERT_FALSE(board()->model().addNote(added, board()->view()->size(),
                                              QStringLiteral("NEWNOTE"), QStringLiteral("new"))
                         .isEmpty());
    };
    struct Change {
        const char *name;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"a title, a text and a type",
         [&] {
             const std::shared_ptr<Note> note = noteAt(0);
             note->setTitle(QStringLiteral("A longer title that wraps onto a second line"));
             note->setNote(QString());
             note->setNoteTypeUUID(typeOf(1));
             ASSERT_TRUE(note->save(none));
         }},
        {"a note ahead of kept ones", [&] { addNote(0, 0); }},
        {"a note deleted",
         [&] {
             const std::shared_ptr<Note> note = noteAt(1);
             note->setDeletedFlag(1);
             ASSERT_TRUE(note->save(none));
         }},
        {"a card pressed to the top",
         [&] {
             CustomView *pressed = board()->cards()[0]->view();
             QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(20, 10));
             QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(20, 10));
         }},
        {"an attachment deleted",
         [&] {
             ASSERT_TRUE(Attachment::deleteAttachment(
                 story, board()->model().attachments()[0]->attachmentUUID(),
                 QStringLiteral("group"), none));
         }},
    };
    const auto stacked = [](GeneralNotesBoard &shown) {
        QStringList order;
        QWidget *layer = shown.cards().front()->view()->parentWidget();
        for (QObject *child : layer->children()) {
            for (NoteViewController *card : shown.cards()) {
                if (card->view() == child && !card->view()->isHidden())
                    order << card->uuid();
            }
        }
        return order;
    };
    for (MenuItem layout : {MenuItem::mnuVNLSNotesAttachments, MenuItem::mnuVNLSMyLayout}) {
        fixture.app().menus().action(layout)->trigger();
        settle();
        for (const Change &change : changes) {
            SCOPED_TRACE(change.name);
            change.make();
            board()->refreshView();
            settle();
            auto *anew = new GeneralNotesBoard(*document->session(), story,
                                               board()->view()->parentWidget());
            anew->view()->setBackgroundColor(board()->view()->backgroundColor());
            anew->view()->setTexture(board()->view()->texture());
            anew->view()->resize(board()->view()->size());
            anew->view()->show();
            anew->refreshView();
            ASSERT_EQ(anew->cards().size(), board()->cards().size());
            ASSERT_FALSE(anew->cards().empty());
            for (size_t i = 0; i < anew->cards().size(); ++i) {
                const NoteViewController &kept = *board()->cards()[i];
                const NoteViewController &made = *anew->cards()[i];
                EXPECT_EQ(kept.uuid(), made.uuid());
                EXPECT_EQ(kept.view()->geometry(), made.view()->geometry());
                EXPECT_EQ(kept.titleLabel()->text(), made.titleLabel()->text());
                EXPECT_EQ(kept.textLabel()->text(), made.textLabel()->text());
                EXPECT_EQ(kept.titleLabel()->geometry(), made.titleLabel()->geometry());
                EXPECT_EQ(kept.textLabel()->geometry(), made.textLabel()->geometry());
                EXPECT_EQ(kept.editButton()->geometry(), made.editButton()->geometry());
                EXPECT_EQ(kept.textLabel()->palette(), made.textLabel()->palette());
                EXPECT_EQ(kept.view()->backgroundColor(), made.view()->backgroundColor());
                EXPECT_EQ(kept.view()->toolTip(), made.view()->toolTip());
                EXPECT_EQ(kept.originalLocation(), made.originalLocation());
            }
            EXPECT_EQ(stacked(*board()), stacked(*anew));
            EXPECT_EQ(board()->layoutLabels().size(), anew->layoutLabels().size());
            EXPECT_TRUE(board()->view()->grab().toImage().convertToFormat(QImage::Format_RGB32)
                        == anew->view()->grab().toImage().convertToFormat(QImage::Format_RGB32));
            delete anew->view();
        }
    }
}

// A card moved into another column and then out of it again: the second move
// takes it from the column it was put in, whose cards close up behind it.
TEST_F(NotesSectionWindow, ACardMovedOnFromTheColumnItWasPutIn)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(addNoteWithPlus(0).isEmpty());
    const QString stays = addNoteWithPlus(1);
    ASSERT_FALSE(stays.isEmpty());
    const QString a = column(NotesBoardLayout::Kind::Note, 0)->typeUUID;
    const QString b = column(NotesBoardLayout::Kind::Note, 1)->typeUUID;
    const QString moved = value(QStringLiteral("SELECT NoteUUID FROM tblNote WHERE NoteTypeUUID = "
                                               "'%1' AND FixedLayoutSortOrder = 1")
                                    .arg(a));
    NoteViewController *card = board()->cardFor(moved);
    ASSERT_NE(card, nullptr);
    const QPoint press(20, 10);
    const auto dragTo = [&](const NotesBoardLayout::Column *target, int top) {
        const QPoint start = card->view()->pos();
        QTest::mousePress(card->view(), Qt::LeftButton, {}, press);
        QMouseEvent drag(QEvent::MouseMove,
                         QPointF(press + QPoint(int(target->label.x()) - start.x(), top - start.y())),
                         card->view()->mapToGlobal(QPointF(press)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(card->view(), &drag);
        QTest::mouseRelease(card->view(), Qt::LeftButton, {}, press);
        settle();
    };
    const auto orderOf = [&](const QString &uuid) {
        return value(QStringLiteral("SELECT NoteTypeUUID || ':' || FixedLayoutSortOrder FROM "
                                    "tblNote WHERE NoteUUID = '%1'")
                         .arg(uuid));
    };
    // Above B's only card, then below A's last one.
    const int top = board()->cardFor(stays)->view()->y();
    dragTo(column(NotesBoardLayout::Kind::Note, 1), top - 8);
    ASSERT_EQ(orderOf(moved).toStdString(), (b + QStringLiteral(":1")).toStdString());
    ASSERT_EQ(orderOf(stays).toStdString(), (b + QStringLiteral(":2")).toStdString());
    dragTo(column(NotesBoardLayout::Kind::Note, 0), 600);
    EXPECT_EQ(orderOf(moved).toStdString(), (a + QStringLiteral(":3")).toStdString());
    EXPECT_EQ(orderOf(stays).toStdString(), (b + QStringLiteral(":1")).toStdString());
    EXPECT_EQ(board()->cardFor(stays)->view()->y(), top);
}

// The layout menu stores the layout in one step; the board lays itself out
// in it and undo brings the columns back. In the free layout a moved card
// stores its fractions ("MOVE") and a resized one its size ("RESIZE"); a
// click alone stores nothing.
TEST_F(NotesSectionWindow, LayoutMenuAndTheFreeLayout)
{
    ASSERT_FALSE(addNoteWithPlus(0).isEmpty());
    const QString before = tableDump(file);
    fixture.app().menus().action(MenuItem::mnuVNLSMyLayout)->trigger();
    settle();
    EXPECT_EQ(section()->layoutCode(), NotesBoardLayout::Free);
    EXPECT_TRUE(board()->layoutLabels().empty());
    EXPECT_TRUE(fixture.app().menus().action(MenuItem::mnuVNLSMyLayout)->isChecked());
    expectOneStep(before, localizedString(QStringLiteral("GENERALNOTESLAYOUT")), [&] {
        EXPECT_EQ(section()->layoutCode(), NotesBoardLayout::NotesThenAttachments);
        EXPECT_FALSE(board()->layoutLabels().empty());
        EXPECT_TRUE(fixture.app().menus().action(MenuItem::mnuVNLSNotesAttachments)->isChecked());
    });
    ASSERT_EQ(section()->layoutCode(), NotesBoardLayout::Free);
    ASSERT_EQ(board()->cards().size(), 1u);

    NoteViewController *card = board()->cards()[0];
    QString now = tableDump(file);
    QTest::mouseClick(card->view(), Qt::LeftButton, {}, QPoint(30, 10));
    settle();
    EXPECT_EQ(tableDump(file), now);

    card = board()->cards()[0];
    const QPoint start = card->view()->pos();
    QTest::mousePress(card->view(), Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseMove(card->view(), QPoint(90, 70));
    QTest::mouseRelease(card->view(), Qt::LeftButton, {}, QPoint(90, 70));
    settle();
    expectOneStep(now, localizedString(QStringLiteral("MOVE")));
    EXPECT_EQ(board()->cards()[0]->view()->pos(), start + QPoint(60, 60));

    card = board()->cards()[0];
    now = tableDump(file);
    const QPoint corner(card->view()->width() - 5, card->view()->height() - 5);
    QTest::mousePress(card->view(), Qt::LeftButton, {}, corner);
    QTest::mouseMove(card->view(), corner + QPoint(40, 30));
    QTest::mouseRelease(card->view(), Qt::LeftButton, {}, corner + QPoint(40, 30));
    settle();
    EXPECT_EQ(value(QStringLiteral("SELECT Width || 'x' || Height FROM tblNote")),
              QStringLiteral("290x155"));
    expectOneStep(now, localizedString(QStringLiteral("RESIZE")));
}

// Text from another program becomes a note of the column under the pointer
// ahead of its notes; a card of ours is refused; a file becomes an
// attachment of the attachment column under the pointer.
TEST_F(NotesSectionWindow, DropsMakeNotesAndAttachments)
{
    const NotesBoardLayout::Column *second = column(NotesBoardLayout::Kind::Note, 1);
    QString before = tableDump(file);
    auto *text = new QMimeData;
    text->setText(QStringLiteral("Call: the agent at nine"));
    drop(text, QPoint(int(second->label.center().x()), 400));
    EXPECT_EQ(value(QStringLiteral("SELECT Note || '|' || NoteTypeUUID || '|' || "
                                   "FixedLayoutSortOrder FROM tblNote")),
              QStringLiteral("Call: the agent at nine|%1|0").arg(second->typeUUID));
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM tblNote")),
              localizedString(QStringLiteral("DROPPEDNOTE")));
    expectOneStep(before, localizedString(QStringLiteral("ADDEDNOTE")));
    delete text;

    before = tableDump(file);
    QMimeData *ours = DragPayload::mimeDataForStrings(
        {QStringLiteral("Note:%1:filler").arg(value(QStringLiteral("SELECT NoteUUID FROM tblNote")))});
    drop(ours, QPoint(int(second->label.center().x()), 400));
    EXPECT_EQ(tableDump(file), before);
    delete ours;

    const QString path = writeFile(QStringLiteral("plan.txt"), "the plan");
    ASSERT_FALSE(path.isEmpty());
    const NotesBoardLayout::Column *attachments = column(NotesBoardLayout::Kind::Attachment, 0);
    auto *files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(path)});
    drop(files, QPoint(int(attachments->label.center().x()), 300));
    EXPECT_EQ(value(QStringLiteral("SELECT AttachmentTypeUUID || '|' || printf('%.2f', "
                                   "PercentageLeft) FROM tblAttachment WHERE DeletedFlag = 0")),
              attachments->typeUUID + QStringLiteral("|0.04"));
    expectOneStep(before, localizedString(QStringLiteral("ADDEDATTACHMENT")));
    delete files;
}

// The first opening writes the 55 answers, all 0, without a step; topic 19
// shows questions 51 to 55 without Next; each tick is one step that the
// sheet follows when undone.
TEST_F(NotesSectionWindow, GreenlightChecklist)
{
    fixture.app().menus().action(MenuItem::mnuSRGreenlightChecklist)->trigger();
    GreenlightChecklistViewController *sheet = section()->checklist();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->view()->isVisible());
    EXPECT_EQ(sheet->view()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblGreenlightChecklistQuestion")), 55);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Answer) FROM tblGreenlightChecklistQuestion")), 0);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(sheet->previousButton()->isVisible());
    EXPECT_TRUE(sheet->checkBox(1)->isEnabled());
    EXPECT_FALSE(sheet->checkBox(2)->isEnabled());

    for (int i = 1; i < 19; ++i)
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->answers().topicNumber(), 19);
    EXPECT_FALSE(sheet->nextButton()->isVisible());
    EXPECT_EQ(sheet->questionLabel(5)->text(), "Would you pay to see or read this story?");

    const QString before = tableDump(file);
    sheet->checkBox(5)->click();
    EXPECT_EQ(value(QStringLiteral("SELECT Answer FROM tblGreenlightChecklistQuestion WHERE "
                                   "QuestionNumber = 55")),
              QStringLiteral("1"));
    EXPECT_TRUE(sheet->checkBox(5)->isChecked());
    expectOneStep(before, localizedString(QStringLiteral("CHANGEGREENLIGHTANSWER")),
                  [&] { EXPECT_FALSE(sheet->checkBox(5)->isChecked()); },
                  [&] { EXPECT_TRUE(sheet->checkBox(5)->isChecked()); });
    // A ticked answer clicked again is unticked, in the file and on the sheet.
    QTest::mouseClick(sheet->checkBox(5), Qt::LeftButton, Qt::NoModifier,
                      sheet->checkBox(5)->rect().center());
    EXPECT_EQ(value(QStringLiteral("SELECT Answer FROM tblGreenlightChecklistQuestion WHERE "
                                   "QuestionNumber = 55")),
              QStringLiteral("0"));
    EXPECT_FALSE(sheet->checkBox(5)->isChecked());

    // An answer a partner's batch gave shows at once.
    const QString uuid = value(QStringLiteral("SELECT GreenlightChecklistQuestionUUID FROM "
                                              "tblGreenlightChecklistQuestion WHERE "
                                              "QuestionNumber = 54"));
    const auto answered = records<GreenlightChecklistQuestion>(document->session()->project())
                              .getForUUID(uuid);
    ASSERT_NE(answered, nullptr);
    answered->setAnswer(1);
    ChangeContext none;
    ASSERT_TRUE(answered->save(none));
    RecordChanges batch;
    batch.setSource(RecordChanges::Source::Sync);
    batch.add(GreenlightChecklistQuestion::kTableNumber, uuid, RecordChange::Updated,
              {GreenlightChecklistQuestion::AnswerColumn});
    document->session()->publishChanges(batch);
    EXPECT_TRUE(sheet->checkBox(4)->isChecked());

    QTest::mouseClick(sheet->previousButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->checkBox(4)->isEnabled());  // topic 18 has three questions
    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(section()->checklist(), nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT SettingValue FROM tblSetting WHERE SettingKey = "
                                   "'QMKLastGreenlightChecklistTopic'")),
              QStringLiteral("18"));
}

// The sheet takes the shown story's zoom from its designed size and fonts:
// once, however often it is zoomed, and at every opening.
TEST_F(NotesSectionWindow, TheChecklistFollowsTheZoom)
{
    struct Shown {
        QSize size;
        qreal topic = 0, question = 0, button = 0;
    };
    const auto shownAt = [&](qreal zoom, int zooms) {
        document->thisStory()->setZoomPercentage(zoom);
        GreenlightChecklistViewController *sheet = section()->openGreenlightChecklist();
        Shown shown;
        if (!sheet)
            return shown;
        for (int i = 1; i < zooms; ++i)
            sheet->zoomPercentageChanged();
        shown = {sheet->view()->size(), sheet->topicLabel()->font().pointSizeF(),
                 sheet->questionLabel(1)->font().pointSizeF(),
                 sheet->nextButton()->font().pointSizeF()};
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        settle();
        return shown;
    };
    const Shown designed = shownAt(1.0, 1);
    ASSERT_GT(designed.topic, 0);
    for (const auto &[zoom, zooms] : {std::pair{0.5, 1}, std::pair{1.5, 1}, std::pair{1.5, 3}}) {
        SCOPED_TRACE(testing::Message() << zoom << " zoomed " << zooms << " times");
        const Shown zoomed = shownAt(zoom, zooms);
        EXPECT_DOUBLE_EQ(zoomed.topic, designed.topic * zoom);
        EXPECT_DOUBLE_EQ(zoomed.question, designed.question * zoom);
        EXPECT_DOUBLE_EQ(zoomed.button, designed.button * zoom);
        EXPECT_NEAR(zoomed.size.width(), designed.size.width() * zoom, 1);
        EXPECT_NEAR(zoomed.size.height(), designed.size.height() * zoom, 1);
    }
}

// A story with only some answers, one twice, gets the missing ones and
// shows the first row of each number.
TEST_F(NotesSectionWindow, APartialChecklistIsRepaired)
{
    const QString story = value(QStringLiteral("SELECT StoryUUID FROM tblStory"));
    const QString partial = fixture.projectFile(
        kMovie, QStringLiteral("Partial"),
        QStringLiteral("INSERT INTO tblGreenlightChecklistQuestion (GreenlightChecklistQuestionUUID,"
                       " StoryUUID, QuestionNumber, Answer, DeletedFlag) SELECT 'q1', StoryUUID, 1,"
                       " 1, 0 FROM tblStory; INSERT INTO tblGreenlightChecklistQuestion SELECT 'q1b',"
                       " StoryUUID, 1, 0, 0 FROM tblStory;"));
    Document *other = fixture.open(partial);
    ASSERT_NE(other, nullptr);
    GreenlightChecklistViewController *sheet = other->sections().notesSection->openGreenlightChecklist();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(fileValue(partial, QStringLiteral("SELECT COUNT(*) FROM tblGreenlightChecklistQuestion")),
              QStringLiteral("56"));
    EXPECT_TRUE(sheet->checkBox(1)->isChecked());
    Q_UNUSED(story);
}

// A note editor covers the other project windows while it is open and
// uncovers every one of them when it is done; a tracking editor covers none.
TEST_F(NotesSectionWindow, EditorsCoverTheOtherWindows)
{
    const QString second = fixture.completedProjectFile(kMovie, QStringLiteral("Second"));
    Document *other = fixture.open(second);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, document);
    installEditors(other);

    EditRequest request;
    request.kind = EditRequest::Kind::Note;
    request.uuid = QStringLiteral("n");
    PopoverEditor *editor = section()->popovers().open(request);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), document->documentViewController());
    EXPECT_TRUE(other->isCovered());
    EXPECT_FALSE(document->isCovered());
    emit editor->doneEditing(true, false);
    settle();
    EXPECT_FALSE(other->isCovered());
    EXPECT_FALSE(document->isCovered());

    request.kind = EditRequest::Kind::BoardLabel;
    editor = other->sections().notesSection->popovers().open(request);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(other->isCovered());                // every window, its own under the editor
    EXPECT_TRUE(document->isCovered());
    emit editor->doneEditing(false, false);
    settle();
    EXPECT_FALSE(other->isCovered());
    EXPECT_FALSE(document->isCovered());

    request.kind = EditRequest::Kind::Tracking;
    editor = section()->popovers().open(request);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(other->isCovered());
    emit editor->doneEditing(false, false);
    settle();
}

// The board follows a note added through another board of the project, and
// drops the card of a new attachment that its editor deletes as it is
// dismissed, though the editor's close that follows reports no change: the
// board follows the rows, not the editor.
TEST_F(NotesSectionWindow, TheBoardFollowsChangesMadeElsewhere)
{
    NotesBoard elsewhere(*document->session(), *document->thisStory());
    ASSERT_TRUE(elsewhere.reload());
    NotePlacement::NewNote note;
    note.typeUUID = column(NotesBoardLayout::Kind::Note, 0)->typeUUID;
    note.width = 250;
    note.height = 125;
    const QString noteUUID =
        elsewhere.addNote(note, QSizeF(1000, 1000), QStringLiteral("NEWNOTE"), QStringLiteral("x"));
    ASSERT_FALSE(noteUUID.isEmpty());
    settle();
    EXPECT_NE(board()->cardFor(noteUUID), nullptr);

    const QString path = writeFile(QStringLiteral("cast.txt"), "the cast");
    ASSERT_FALSE(path.isEmpty());
    const QString attachment = elsewhere.addAttachmentFromFile(
        path, QPointF(0.1, 0.1), column(NotesBoardLayout::Kind::Attachment, 0)->typeUUID, true);
    ASSERT_FALSE(attachment.isEmpty());
    settle();
    ASSERT_NE(board()->cardFor(attachment), nullptr);

    EditRequest request;
    request.kind = EditRequest::Kind::Attachment;
    request.uuid = attachment;
    request.isNew = true;
    PopoverEditor *editor = section()->popovers().open(request);
    ASSERT_NE(editor, nullptr);
    {
        UndoableEdit deletion(*document->session(), QStringLiteral("DELETEATTACHMENT"));
        ASSERT_TRUE(Attachment::deleteAttachment(*document->currentStory(), attachment,
                                                 QStringLiteral("group"), deletion.context()));
        ASSERT_TRUE(deletion.commit());
    }
    emit editor->recordDeleted(attachment);
    emit editor->doneEditing(false, false);
    settle();
    EXPECT_EQ(board()->cardFor(attachment), nullptr);
    EXPECT_NE(board()->cardFor(noteUUID), nullptr);
}

// A search hit on a note opens its editor with the term selected; a hit on a
// record the board does not show opens nothing.
TEST_F(NotesSectionWindow, SearchHitsOpenTheEditorWithTheTerm)
{
    const QString note = addNoteWithPlus(0);
    ASSERT_FALSE(note.isEmpty());
    settle();
    const size_t before = editors.size();
    ASSERT_TRUE(section()->showObject(NotesBoardLayout::Kind::Note, note, 89,
                                      QStringLiteral("station")));
    ASSERT_EQ(editors.size(), before + 1);
    EXPECT_FALSE(editors.back()->request.isNew);
    EXPECT_EQ(editors.back()->request.searchField, 89);
    EXPECT_EQ(editors.back()->selected, (std::pair<qsizetype, qsizetype>{12, 7}));
    emit editors.back()->doneEditing(false, false);
    EXPECT_FALSE(section()->showObject(NotesBoardLayout::Kind::Note, QStringLiteral("none"), 89,
                                       QStringLiteral("station")));
    EXPECT_FALSE(section()->showObject(NotesBoardLayout::Kind::Attachment, note, 86,
                                       QStringLiteral("station")));
    EXPECT_FALSE(document->isCovered());
}

// An attachment column's "+" asks for a file and adds it of the column's type,
// last in its column, in one step, and opens its editor as new; a cancelled
// panel adds nothing.
TEST_F(NotesSectionWindow, PlusOfAnAttachmentColumnAsksForAFile)
{
    const NotesBoardLayout::Column *attachments = column(NotesBoardLayout::Kind::Attachment, 0);
    ASSERT_NE(attachments, nullptr);
    QPushButton *plus = nullptr;
    for (QPushButton *button : board()->layoutAddButtons()) {
        if (button->geometry().x() >= attachments->label.x()
            && button->geometry().x() < attachments->label.right())
            plus = button;
    }
    ASSERT_NE(plus, nullptr);
    const QString path = writeFile(QStringLiteral("map.txt"), "the map");
    ASSERT_FALSE(path.isEmpty());
    QString before = tableDump(file);
    fixture.dialogs().answers << QString();
    QTest::mouseClick(plus, Qt::LeftButton);
    settle();
    EXPECT_EQ(tableDump(file), before);

    fixture.dialogs().answers << path;
    QTest::mouseClick(plus, Qt::LeftButton);
    settle();
    EXPECT_EQ(value(QStringLiteral("SELECT AttachmentTypeUUID || '|' || FixedLayoutSortOrder FROM "
                                   "tblAttachment WHERE DeletedFlag = 0")),
              attachments->typeUUID + QStringLiteral("|1"));
    ASSERT_FALSE(editors.empty());
    EXPECT_EQ(editors.back()->request.kind, EditRequest::Kind::Attachment);
    EXPECT_TRUE(editors.back()->request.isNew);
    emit editors.back()->doneEditing(false, false);
    expectOneStep(before, localizedString(QStringLiteral("ADDEDATTACHMENT")));
}

// The theme's colour fills the board, and its picture, when it has one,
// tiles it instead.
TEST_F(NotesSectionWindow, TheThemeColoursTheBoard)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    section()->theme = [&] {
        GeneralNotesSection::Theme look;
        look.fill = QColor(200, 180, 120);
        look.texture = QBrush(picture);
        return look;
    };
    section()->themeChanged();
    EXPECT_EQ(board()->view()->backgroundColor(), QColor(200, 180, 120));
    EXPECT_EQ(board()->view()->texture().style(), Qt::TexturePattern);
    const QImage shown = board()->view()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, shown.height() - 3), QColor(Qt::darkYellow));

    section()->theme = [] {
        GeneralNotesSection::Theme look;
        look.fill = QColor(200, 180, 120);
        return look;
    };
    section()->themeChanged();
    EXPECT_EQ(board()->view()->texture().style(), Qt::NoBrush);
}

// An attachment tile let go below the other tile of its column takes the
// second place in one step; let go over a note column it goes back and
// nothing is stored.
TEST_F(NotesSectionWindow, AnAttachmentTileMovesInItsColumn)
{
    const NotesBoardLayout::Column *attachments = column(NotesBoardLayout::Kind::Attachment, 0);
    ASSERT_NE(attachments, nullptr);
    const QString path = writeFile(QStringLiteral("scene.txt"), "the scene");
    ASSERT_FALSE(path.isEmpty());
    for (int i = 0; i < 2; ++i) {
        const QString typeUUID = attachments->typeUUID;
        ASSERT_FALSE(board()->model().addAttachmentFromFile(path, QPointF(0.1, 0.1), typeUUID, true)
                         .isEmpty());
        settle();
        attachments = column(NotesBoardLayout::Kind::Attachment, 0);
    }
    const QString first = value(QStringLiteral(
        "SELECT AttachmentUUID FROM tblAttachment WHERE DeletedFlag = 0 AND FixedLayoutSortOrder = 1"));
    NoteViewController *tile = board()->cardFor(first);
    ASSERT_NE(tile, nullptr);
    const QPoint press(20, 10);
    const auto dragBy = [&](const QPoint &offset) {
        QTest::mousePress(tile->view(), Qt::LeftButton, {}, press);
        QMouseEvent drag(QEvent::MouseMove, QPointF(press + offset),
                         tile->view()->mapToGlobal(QPointF(press)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tile->view(), &drag);
        QTest::mouseRelease(tile->view(), Qt::LeftButton, {}, press);
        settle();
    };
    const QPoint start = tile->view()->pos();
    const QString before = tableDump(file);
    const NotesBoardLayout::Column *notes = column(NotesBoardLayout::Kind::Note, 0);
    dragBy(QPoint(int(notes->label.x()) - start.x(), 0));
    EXPECT_EQ(tableDump(file), before);
    EXPECT_EQ(tile->view()->pos(), start);

    dragBy(QPoint(0, tile->view()->height() * 2 + 20));
    EXPECT_EQ(value(QStringLiteral("SELECT FixedLayoutSortOrder FROM tblAttachment WHERE "
                                   "AttachmentUUID = '%1'")
                        .arg(first)),
              QStringLiteral("2"));
    expectOneStep(before, localizedString(QStringLiteral("MOVEDATTACHMENT")));
}
