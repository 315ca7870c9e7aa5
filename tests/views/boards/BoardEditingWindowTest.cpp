#include "DocumentFixture.h"

#include "TableDump.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/AlertViewController.h"
#include "controls/BaseView.h"
#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/SectionLayout.h"
#include "document/guide/DocumentGuide.h"
#include "document/MainWindowController.h"
#include "platform/StringTable.h"
#include "platform/ToolbarItem.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/project/Setting.h"
#include "records/setups/Setup.h"
#include "records/annotations/EntityTracking.h"
#include "records/picklists/ColorCode.h"
#include "records/scenes/SceneCard.h"
#include "records/world/Character.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/boards/BoardViewController.h"
#include "views/cardlists/CardListView.h"
#include "views/common/CardRowWidget.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/notes/EditPopovers.h"
#include "views/notes/GeneralNotesSection.h"
#include "document/BoardWindowCommands.h"
#include "views/cards/ColourCodeStrip.h"
#include "views/cards/PaintedCardTexts.h"
#include "views/cards/SceneCardViewController.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/cards/TrackingItems.h"
#include "document/guide/InfoWindows.h"
#include "document/guide/infoWindowController.h"
#include "controls/QtColor.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/ScriptCommands.h"
#include "interchange/FinalDraftWriter.h"
#include "app/preferences/PreferenceListWindow.h"
#include "app/preferences/Preferences.h"
#include "document/DocumentController.h"
#include "views/cardlists/PreferenceItemRow.h"
#include "views/cardlists/PreferenceListView.h"
#include "views/editors/EditNoteViewController.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "viewmodels/editors/NoteEditing.h"
#include "records/picklists/EntityTrackingType.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDrag>
#include <QAction>
#include <QApplication>
#include <QHoverEvent>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

using Field = SceneCardViewController::Field;

// A click in the middle of a painted text of a scene card, as the writer
// clicks it.
void clickField(SceneCardViewController *card, Field field)
{
    QWidget *texts = card->texts();
    QTest::mouseClick(texts, Qt::LeftButton, {},
                      texts->mapFrom(card->view(), card->fieldRect(field).center()));
}

// View settings that the undo's views write (the tab a full view opens on).
const QStringList kSettings{QStringLiteral("tblSetting")};

// The dump without the rows an undo deleted (DeletedFlag, the last column,
// 1) and without the row counts of the tables' headings.
QString liveRows(const QString &dump)
{
    QStringList kept;
    for (const QString &line : dump.split(u'\n')) {
        if (line.startsWith(QLatin1String("== ")))
            kept << line.section(u' ', 0, 1);
        else if (!line.endsWith(QLatin1String("|1")))
            kept << line;
    }
    return kept.join(u'\n');
}

// The dump with its reals at the six decimals an undo record keeps of them:
// a redo writes a fraction back at that precision.
QString atRecordedPrecision(const QString &dump)
{
    static const QRegularExpression real(QStringLiteral("\\b\\d+\\.\\d{7,}\\b"));
    QString text = dump;
    QRegularExpressionMatchIterator it = real.globalMatch(dump);
    std::vector<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches.push_back(it.next());
    for (auto m = matches.rbegin(); m != matches.rend(); ++m)
        text.replace(m->capturedStart(), m->capturedLength(),
                     QString::asprintf("%.6f", m->captured().toDouble()));
    return text;
}

// The board of a new film project at 2000 x 1100, zoom 1, with its first
// scene card alone on it at (200, 220) and the other cards in the holding
// area.
class BoardEditingWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Editing"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        redo = fixture.app().menus().action(MenuItem::mnuERedo);
        ASSERT_NE(board(), nullptr);
        ASSERT_FALSE(board()->boardEntities.empty());
        scene = board()->boardEntities.front();
        ASSERT_EQ(scene->entityType(), 7);
        ChangeContext none;
        board()->setBoardWidth(2000);
        board()->setBoardHeight(1100);
        board()->setZoomPercentage(1);
        ASSERT_TRUE(board()->save(none));
        scene->setPercentageLeft(0.1f);
        scene->setPercentageTop(0.2f);
        scene->setWidth(250);
        scene->setHeight(175);
        ASSERT_TRUE(scene->save(none));
        for (const auto &other : board()->boardEntities) {
            if (other == scene)
                continue;
            other->setOnBoardFlag(2);
            ASSERT_TRUE(other->save(none));
        }
        section()->reload();
        ASSERT_NE(canvas(), nullptr);
    }

    BoardsSection *section() const { return document->sections().boardsSection; }
    Board *board() const
    {
        return section()->boards() ? section()->boards()->currentBoard() : nullptr;
    }
    BoardViewController *canvas() const { return section()->canvas(); }
    Story &project() const { return *document->currentStory(); }
    QString value(const QString &sql) const { return fileValue(file, sql); }
    static void settle() { QTest::qWait(5); }

    // A sequence titled title on the board at fractions (left, top), 250 by
    // 175, shown anew, and its canvas card (nullptr when none shows).
    SequenceCardViewController *addedSequence(const QString &title, float left, float top)
    {
        const auto sequence = inserted<BoardSequence>(project(), [&](BoardSequence &s) {
            s.setBoardUUID(board()->boardUUID());
            s.setOnBoardFlag(1);
            s.setTitle(title);
            s.setPercentageLeft(left);
            s.setPercentageTop(top);
            s.setWidth(250);
            s.setHeight(175);
        });
        if (!sequence)
            return nullptr;
        section()->reload();
        for (CardViewController *made : canvas()->controls()) {
            auto *typed = qobject_cast<SequenceCardViewController *>(made);
            if (typed && typed->boardSequence()->uuid() == sequence->uuid())
                return typed;
        }
        return nullptr;
    }

    SceneCardViewController *sceneCard() const
    {
        for (CardViewController *card : canvas()->controls()) {
            auto *typed = qobject_cast<SceneCardViewController *>(card);
            if (typed && card->boardEntity() && card->boardEntity()->uuid() == scene->uuid())
                return typed;
        }
        return nullptr;
    }

    // A column of the board entity or label row with the key.
    QString rowValue(const QString &table, const QString &uuid, const QString &column) const
    {
        return value(QStringLiteral("SELECT %1 FROM tbl%2 WHERE %2UUID = '%3'")
                         .arg(column, table, uuid));
    }
    QString entityValue(const QString &column) const
    {
        return rowValue(QStringLiteral("BoardEntity"), scene->uuid(), column);
    }

    // The board shown as a list, stored so without undo; nullptr when it shows none.
    CardListView *boardShownAsList()
    {
        ChangeContext none;
        board()->setBoardView(2);
        if (!board()->save(none))
            return nullptr;
        section()->reload();
        QCoreApplication::processEvents();
        return section()->boardList();
    }

    // The scene card's row in the list's rows; -1 for none.
    int sceneRow(const CardListModel &model) const
    {
        return model.indexOf(QStringLiteral("BoardEntity"), scene->uuid());
    }

    // The scene's card stands in the section's column, at its left edge.
    void expectAtTheLeftOfSection(const QString &sectionUUID) const
    {
        EXPECT_EQ(entityValue(QStringLiteral("BeatBoardSectionUUID")), sectionUUID);
        std::size_t column = 0;
        while (column < board()->beatBoardSections.size()
               && board()->beatBoardSections[column]->uuid() != sectionUUID)
            ++column;
        ASSERT_LT(column, board()->beatBoardSectionsData.size());
        EXPECT_NEAR(entityValue(QStringLiteral("PercentageLeft")).toDouble(),
                    double(board()->beatBoardSectionsData[column].left)
                        / (double(board()->boardWidth()) * document->thisStory()->zoomPercentage()),
                    1e-5);
    }

    // A press at from (in widget), one pointer move by `by`, and the release
    // where the pointer went.
    static void dragWidget(QWidget *widget, const QPoint &from, const QPoint &by)
    {
        const QPoint global = widget->mapToGlobal(from + by);
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(global));
        settle();
    }

    // A drag of mime over target entering, moving and dropped at point.
    static void drop(QWidget *target, const QMimeData *mime, const QPoint &point)
    {
        const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction | Qt::MoveAction;
        QDragEnterEvent enter(point, actions, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, actions, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(QPointF(point), actions, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        settle();
    }

    // Presses on widget at from (with the modifiers) and moves the pointer on
    // 30 points with the button down, as a drag starts; answers a copy of
    // what the drag that started carries, nullptr for none. The offscreen
    // platform ends a drag at once: the test drops the copy where it wants.
    static std::unique_ptr<QMimeData> startedDrag(QWidget *widget, const QPoint &from,
                                                  Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *window = widget->window();
        const QList<QDrag *> earlier = window->findChildren<QDrag *>();
        // Read before the event loop runs: the ended drag is deleted later.
        std::unique_ptr<QMimeData> copy;
        const auto capture = [&] {
            for (QDrag *drag : window->findChildren<QDrag *>()) {
                if (copy || earlier.contains(drag) || !drag->mimeData())
                    continue;
                copy = std::make_unique<QMimeData>();
                for (const QString &format : drag->mimeData()->formats())
                    copy->setData(format, drag->mimeData()->data(format));
            }
        };
        QTest::mousePress(widget, Qt::LeftButton, modifiers, from);
        capture();
        const QPoint to = from + QPoint(30, 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(widget->mapToGlobal(to)),
                         Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(widget, &move);
        capture();
        QTest::mouseRelease(widget, Qt::LeftButton, modifiers, to);
        settle();
        return copy;
    }

    static QStringList stringsOf(const QMimeData *mime)
    {
        QStringList strings;
        for (const DragPayload::DraggedString &dragged : DragPayload::read(mime).strings)
            strings << dragged.text;
        return strings;
    }

    static void dropStrings(QWidget *target, const QStringList &strings, const QPoint &point)
    {
        std::unique_ptr<QMimeData> mime(DragPayload::mimeDataForStrings(strings));
        drop(target, mime.get(), point);
    }

    std::shared_ptr<Character> character(const QString &name)
    {
        return inserted<Character>(project(), [&](Character &c) { c.setCharacterName(name); });
    }

    int count(const QString &sql) const { return value(sql).toInt(); }

    // A card of the object (entity type 1 to 6) on the board at 50 %, 10 %,
    // written without undo; the board is shown again with it.
    CardViewController *objectCard(qint64 entityType, const QString &entityUUID)
    {
        const auto entity = inserted<BoardEntity>(project(), [&](BoardEntity &e) {
            e.setBoardUUID(board()->boardUUID());
            e.setEntityType(entityType);
            e.setEntityUUID(entityUUID);
            e.setOnBoardFlag(1);
            e.setPercentageLeft(0.5f);
            e.setPercentageTop(0.1f);
            e.setWidth(250);
            e.setHeight(70);
        });
        if (!entity)
            return nullptr;
        section()->reload();
        for (CardViewController *card : canvas()->controls()) {
            if (card->boardEntity() && card->boardEntity()->uuid() == entity->uuid())
                return card;
        }
        return nullptr;
    }

    // A 200 x 60 label at (1000, 550), written without undo; the board is
    // shown again with it.
    EntityNoteViewController *labelCard()
    {
        if (!label) {
            label = inserted<BoardLabel>(project(), [&](BoardLabel &l) {
                l.setBoardUUID(board()->boardUUID());
                l.setDescription(QStringLiteral("Turn"));
                l.setPercentageLeft(0.5f);
                l.setPercentageTop(0.5f);
                l.setWidth(200);
                l.setHeight(60);
            });
            if (!label)
                return nullptr;
            section()->reload();
        }
        for (CardViewController *card : canvas()->controls()) {
            auto *typed = qobject_cast<EntityNoteViewController *>(card);
            if (typed && typed->boardLabel() && typed->boardLabel()->uuid() == label->uuid())
                return typed;
        }
        return nullptr;
    }

    QString labelValue(const QString &column) const
    {
        return rowValue(QStringLiteral("BoardLabel"), label->uuid(), column);
    }

    CharacterViewController *characterCard(const QString &name)
    {
        const auto who = character(name);
        return who ? qobject_cast<CharacterViewController *>(objectCard(1, who->uuid())) : nullptr;
    }

    void setStorySetting(const QString &key, const QString &settingValue)
    {
        const auto setting =
            Setting::getSettingForStoryUUID(project(), key, document->thisStory()->storyUUID());
        ASSERT_NE(setting, nullptr);
        setting->setSettingValue(settingValue);
        ChangeContext none;
        ASSERT_TRUE(setting->save(none, false));
    }

    static std::unique_ptr<QMimeData> filesMime(const QStringList &paths)
    {
        auto mime = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        mime->setUrls(urls);
        return mime;
    }

    QString imageFile(const QString &name, const QColor &colour)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = fixture.path(name);
        image.save(path, "PNG");
        return path;
    }

    // The edit just made is one step of the Edit menu under title; undo gives
    // the file back as it was and redo as the edit left it.
    // View settings that the undo's views write (the tab a full view opens
    // on) are left out when named.
    void expectOneStep(const QString &before, const QString &title,
                       const QStringList &leftOut = {})
    {
        const QString after = tableDump(file, leftOut);
        ASSERT_NE(before, after);
        ASSERT_TRUE(undo->isEnabled());
        EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + title);
        undo->trigger();
        settle();
        const QString undone = atRecordedPrecision(liveRows(tableDump(file, leftOut)));
        const QString live = atRecordedPrecision(liveRows(before));
        EXPECT_EQ(undone, live) << dumpDifference(live, undone).toStdString();
        redo->trigger();
        settle();
        const QString redone = atRecordedPrecision(tableDump(file, leftOut));
        EXPECT_EQ(redone, atRecordedPrecision(after))
            << dumpDifference(atRecordedPrecision(after), redone).toStdString();
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
    std::shared_ptr<BoardEntity> scene;
    std::shared_ptr<BoardLabel> label;
};

} // namespace

// A scene card dragged by its title bar stores its new place in one step
// "MOVE"; Undo puts it back, card and row, and Redo moves it again.
TEST_F(BoardEditingWindow, AMoveByTheTitleBarIsOneStep)
{
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QRectF start = BaseView::frame(card->view());
    ASSERT_EQ(start.topLeft(), QPointF(200, 220));
    const QString before = tableDump(file);
    dragWidget(card->titleBar(), QPoint(20, 5), QPoint(150, 40));
    EXPECT_NEAR(entityValue(QStringLiteral("PercentageLeft")).toDouble(), 350.0 / 2000, 1e-6);
    EXPECT_NEAR(entityValue(QStringLiteral("PercentageTop")).toDouble(), 260.0 / 1100, 1e-6);
    card = sceneCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(BaseView::frame(card->view()).topLeft(), QPointF(350, 260));
    expectOneStep(before, localizedString(QStringLiteral("MOVE")));
    undo->trigger();
    settle();
    card = sceneCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(BaseView::frame(card->view()).topLeft(), start.topLeft());
}

namespace {

// What the window shows in rect (window points), as its screen has it.
QImage shownPixels(QWidget *window, const QRect &rect)
{
    return window->screen()->grabWindow(window->winId()).toImage().copy(rect).convertToFormat(
        QImage::Format_RGB32);
}

// Where two pictures of one size differ, as "(x, y)" of the first pixel and
// the count; empty when they do not.
std::string firstDifference(const QImage &one, const QImage &other)
{
    if (one.size() != other.size())
        return "sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("(%1, %2) and %3 more").arg(first.x()).arg(first.y()).arg(count - 1)
        .toStdString();
}

} // namespace

// A scene card dragged through the window in many moves, over a label, an
// object card and the beat labels, first within the view, then past its
// edge so that the view scrolls: each frame on the way shows what the
// canvas's widgets paint with the card where it is, the release leaves the
// window so, the card stays at its new place and the file has one step
// "MOVE" for each drag.
TEST_F(BoardEditingWindow, ADragThroughTheWindowShowsTheCanvasAsItIs)
{
    ASSERT_NE(labelCard(), nullptr);
    ASSERT_NE(characterCard(QStringLiteral("Ann")), nullptr);
    QWidget *canvasView = canvas()->view();
    QWidget *window = canvasView->window();
    QWidget *viewport = canvasView->parentWidget();
    ASSERT_NE(viewport, nullptr);
    QScrollBar *across = qobject_cast<QAbstractScrollArea *>(viewport->parentWidget())
                             ->horizontalScrollBar();
    const QRect shown(viewport->mapTo(window, QPoint()), viewport->size());
    const auto layer = [canvasView] {
        return canvasView->findChild<QWidget *>(QStringLiteral("vBoardDragLayer"));
    };
    // What the canvas's own widgets paint, with the layer of a drag put
    // aside for the moment.
    const auto widgetsPaint = [&] {
        QWidget *covering = layer();
        if (covering)
            covering->hide();
        window->repaint();
        const QImage pixels = shownPixels(window, shown);
        if (covering) {
            covering->show();
            window->repaint();
        }
        return pixels;
    };
    struct Drag {
        const char *name;
        QPoint travel;
        bool scrolls;
    };
    const Drag drags[] = {
        {"within the view", QPoint(-100, -100), false},
        {"past its right edge", QPoint(viewport->width() + 300, 120), true},
    };
    for (const Drag &drag : drags) {
        SCOPED_TRACE(drag.name);
        SceneCardViewController *card = sceneCard();
        ASSERT_NE(card, nullptr);
        const QString before = tableDump(file);
        const int scrolledBefore = across->value();
        const QPoint start = card->titleBar()->mapTo(window, QPoint(20, 5));
        constexpr int kMoves = 40;
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
        for (int i = 1; i <= kMoves; ++i) {
            QTest::mouseMove(window->windowHandle(), start + drag.travel * i / kMoves);
            settle();
            if (i % 10 != 0)
                continue;
            SCOPED_TRACE(i);
            if (!drag.scrolls) {
                EXPECT_NE(layer(), nullptr);
            }
            const QImage dragged = shownPixels(window, shown);
            EXPECT_EQ(firstDifference(dragged, widgetsPaint()), "");
        }
        const QRect last = card->view()->geometry();
        const QImage lastFrame = shownPixels(window, shown);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, start + drag.travel);
        settle();
        EXPECT_EQ(layer(), nullptr);
        const QImage released = shownPixels(window, shown);
        EXPECT_EQ(firstDifference(released, lastFrame), "");
        EXPECT_EQ(firstDifference(released, widgetsPaint()), "");
        EXPECT_EQ(across->value() != scrolledBefore, drag.scrolls);
        card = sceneCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->view()->geometry(), last);
        EXPECT_NEAR(entityValue(QStringLiteral("PercentageLeft")).toDouble(), last.x() / 2000.0,
                    1e-6);
        expectOneStep(before, localizedString(QStringLiteral("MOVE")));
    }
}

// A press and release that move nothing write nothing and file no step; a
// press on a holding-area card does nothing either.
TEST_F(BoardEditingWindow, AClickWritesNothing)
{
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QString before = tableDump(file);
    const QString undoText = undo->text();
    QTest::mouseClick(card->titleBar(), Qt::LeftButton, {}, QPoint(20, 5));
    dragWidget(card->view(), QPoint(100, 100), QPoint(30, 30));     // the body: no move
    settle();
    EXPECT_EQ(tableDump(file), before) << dumpDifference(before, tableDump(file)).toStdString();
    EXPECT_EQ(undo->text(), undoText);
}

// The corner resizes the card; the release stores its size at zoom 1 in one
// step "RESIZE"; a resize below the minimum keeps that side.
TEST_F(BoardEditingWindow, TheCornerResizesInOneStep)
{
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QString before = tableDump(file);
    dragWidget(card->view(), QPoint(245, 170), QPoint(51, -100));
    EXPECT_EQ(entityValue(QStringLiteral("Width")), QStringLiteral("301"));
    EXPECT_EQ(entityValue(QStringLiteral("Height")), QStringLiteral("175"));
    card = sceneCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(BaseView::frame(card->view()).size(), QSizeF(301, 175));
    expectOneStep(before, localizedString(QStringLiteral("RESIZE")));
}

// A character dragged from its list onto the board becomes a card at the
// drop point, its tracking entries copied as the card's own, in one step;
// plain text that looks like the same string is refused.
TEST_F(BoardEditingWindow, AnObjectDroppedOnTheBoardBecomesACard)
{
    const auto ann = character(QStringLiteral("Ann"));
    ASSERT_NE(ann, nullptr);
    const auto entry = inserted<EntityTracking>(project(), [&](EntityTracking &t) {
        t.setEntityType(1);
        t.setEntityUUID(ann->uuid());
        t.setDescription(QStringLiteral("limps"));
    });
    ASSERT_NE(entry, nullptr);
    const QString string = QStringLiteral("Character:%1").arg(ann->uuid());
    const QString before = tableDump(file);

    QMimeData text;
    text.setText(string);
    drop(canvas()->view(), &text, QPoint(500, 300));
    EXPECT_EQ(tableDump(file), before);

    dropStrings(canvas()->view(), {string}, QPoint(500, 300));
    const QString where = QStringLiteral(" FROM tblBoardEntity WHERE EntityUUID = '%1'").arg(ann->uuid());
    ASSERT_EQ(count("SELECT COUNT(*)" + where), 1);
    EXPECT_EQ(value("SELECT EntityType || '|' || OnBoardFlag" + where), QStringLiteral("1|1"));
    EXPECT_NEAR(value("SELECT PercentageLeft" + where).toDouble(), 0.25, 1e-6);
    EXPECT_NEAR(value("SELECT PercentageTop" + where).toDouble(), 0.2727, 1e-4);
    EXPECT_FALSE(value("SELECT BeatBoardSectionUUID" + where).isEmpty());
    const QString card = value("SELECT BoardEntityUUID" + where);
    EXPECT_EQ(value(QStringLiteral("SELECT EntityType || '|' || LinkedToEntityTrackingUUID || '|' || "
                                   "Description FROM tblEntityTracking WHERE EntityUUID = '%1'")
                        .arg(card)),
              QStringLiteral("10|%1|limps").arg(entry->uuid()));
    bool shown = false;
    for (CardViewController *made : canvas()->controls())
        shown |= made->boardEntity() && made->boardEntity()->uuid() == card;
    EXPECT_TRUE(shown);
    expectOneStep(before, localizedString(QStringLiteral("ADDBOARDENTITY")));
}

// A card from the holding area goes onto the board where it is dropped; a
// card already on the board is refused.
TEST_F(BoardEditingWindow, HoldingAreaCardsAreTakenOnce)
{
    std::shared_ptr<BoardEntity> waiting;
    for (const auto &entity : board()->blotboxEntities)
        waiting = entity;
    ASSERT_NE(waiting, nullptr);
    // The card is dragged from the holding area, which shows; the undo would show it otherwise.
    document->sectionLayout().revealSection(3);
    ASSERT_TRUE(fixture.settle());
    const QString before = tableDump(file);
    dropStrings(canvas()->view(), {QStringLiteral("BoardEntity:%1").arg(scene->uuid())},
                QPoint(600, 400));
    EXPECT_EQ(tableDump(file), before);

    dropStrings(canvas()->view(), {QStringLiteral("BoardEntity:%1").arg(waiting->uuid())},
                QPoint(600, 400));
    const QString where =
        QStringLiteral(" FROM tblBoardEntity WHERE BoardEntityUUID = '%1'").arg(waiting->uuid());
    EXPECT_EQ(value("SELECT OnBoardFlag" + where), QStringLiteral("1"));
    EXPECT_NEAR(value("SELECT PercentageLeft" + where).toDouble(), 0.3, 1e-6);
    EXPECT_TRUE(board()->boardEntities.containsUUID(waiting->uuid()));
    EXPECT_FALSE(board()->blotboxEntities.containsUUID(waiting->uuid()));
    expectOneStep(before, localizedString(QStringLiteral("ADDBOARDENTITY")));
}

// A character dropped on a scene card is linked to its scene in one step
// under the kind's title, with a message; dropping it again is refused.
TEST_F(BoardEditingWindow, ACharacterDroppedOnASceneCardIsLinked)
{
    const auto ann = character(QStringLiteral("Ann"));
    ASSERT_NE(ann, nullptr);
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QStringList settings{QStringLiteral("tblSetting")};
    const QString before = tableDump(file, settings);
    const QStringList strings{QStringLiteral("Character:%1").arg(ann->uuid())};
    // While the drag the card takes hovers, the card stands 10 points larger
    // on every side; leaving gives its frame back.
    const QRectF frame = BaseView::frame(card->view());
    {
        std::unique_ptr<QMimeData> mime(DragPayload::mimeDataForStrings(strings));
        QDragEnterEvent enter(QPoint(100, 80), Qt::CopyAction | Qt::LinkAction | Qt::MoveAction,
                              mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(card->view(), &enter);
        EXPECT_EQ(BaseView::frame(card->view()), frame.adjusted(-10, -10, 10, 10));
        QDragLeaveEvent leave;
        QApplication::sendEvent(card->view(), &leave);
        EXPECT_EQ(BaseView::frame(card->view()), frame);
    }
    dropStrings(card->view(), strings, QPoint(100, 80));
    EXPECT_EQ(BaseView::frame(card->view()), frame);
    const QString links = QStringLiteral("SELECT COUNT(*) FROM tblSceneCardCharacter WHERE "
                                         "SceneCardUUID = '%1' AND CharacterUUID = '%2' AND "
                                         "DeletedFlag = 0")
                              .arg(scene->entityUUID(), ann->uuid());
    EXPECT_EQ(count(links), 1);
    ASSERT_FALSE(fixture.messages.isEmpty());
    EXPECT_TRUE(fixture.messages.back().contains(QStringLiteral("Ann")));
    // Refused by the card, the drop does not reach the board under it.
    const QString linked = tableDump(file);
    dropStrings(card->view(), strings, QPoint(100, 80));
    dropStrings(canvas()->view(), strings, card->view()->geometry().center());
    EXPECT_EQ(tableDump(file), linked);
    expectOneStep(before, localizedString(QStringLiteral("ADDCHARACTERTOSCENE")), settings);
}

// Typing into the heading shows capitals at once and stores them in one step
// "CHANGESCENE"; an edit that changes nothing files nothing.
TEST_F(BoardEditingWindow, TypingIntoASceneCard)
{
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QString sceneWhere =
        QStringLiteral(" FROM tblSceneCard WHERE SceneCardUUID = '%1'").arg(scene->entityUUID());
    const QString undoText = undo->text();
    QString before = tableDump(file);
    // An empty conflict clicked and left with Return changes nothing.
    ASSERT_EQ(value("SELECT EmotionalChange || Conflict" + sceneWhere), QString());
    clickField(card, Field::Conflict);
    auto *conflict = card->view()->findChild<QLineEdit *>(QStringLiteral("txtConflictEditor"));
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(conflict->text(), QString());
    QTest::keyClick(conflict, Qt::Key_Return);
    settle();
    EXPECT_EQ(tableDump(file), before);
    EXPECT_EQ(undo->text(), undoText);
    EXPECT_EQ(card->fieldText(Field::Conflict), QString());

    clickField(card, Field::Heading);
    auto *heading = card->view()->findChild<QLineEdit *>(QStringLiteral("txtSceneHeadingEditor"));
    ASSERT_NE(heading, nullptr);
    heading->selectAll();
    QTest::keyClicks(heading, QStringLiteral("int. barn - night"));
    EXPECT_EQ(heading->text(), QStringLiteral("INT. BARN - NIGHT"));
    QTest::keyClick(heading, Qt::Key_Return);
    settle();
    EXPECT_EQ(value("SELECT SceneHeading" + sceneWhere), QStringLiteral("INT. BARN - NIGHT"));
    EXPECT_EQ(card->fieldText(Field::Heading), QStringLiteral("INT. BARN - NIGHT"));
    expectOneStep(before, localizedString(QStringLiteral("CHANGESCENE")));
}

// The card paints its heading: a click on it opens an editor over the
// heading's place with the focus, the card paints no heading under it, and
// the typed text is one step whose undo paints the old heading again.
TEST_F(BoardEditingWindow, APaintedHeadingIsEditedInPlace)
{
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QString old = card->fieldText(Field::Heading);
    ASSERT_FALSE(old.isEmpty());
    const QRect place = card->fieldRect(Field::Heading);
    const QImage shown = card->view()->grab(place).toImage();
    const QString before = tableDump(file);

    clickField(card, Field::Heading);
    auto *heading = card->view()->findChild<QLineEdit *>(QStringLiteral("txtSceneHeadingEditor"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->geometry(), place);
    EXPECT_TRUE(heading->hasFocus());
    EXPECT_EQ(heading->text(), old);
    EXPECT_EQ(card->fieldText(Field::Heading), QString());
    heading->selectAll();
    QTest::keyClicks(heading, QStringLiteral("ext. roof"));
    QTest::keyClick(heading, Qt::Key_Return);
    settle();
    EXPECT_EQ(card->view()->findChild<QLineEdit *>(QStringLiteral("txtSceneHeadingEditor")), nullptr);
    card = sceneCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->fieldText(Field::Heading), QStringLiteral("EXT. ROOF"));
    EXPECT_NE(card->view()->grab(place).toImage(), shown);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("CHANGESCENE")));

    undo->trigger();
    settle();
    EXPECT_EQ(liveRows(tableDump(file)), liveRows(before));
    card = sceneCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->fieldText(Field::Heading), old);
    EXPECT_EQ(card->view()->grab(place).toImage(), shown);
}

// The emotional-change caption cycles none, positive, negative, one step a
// click; a colour code dropped on a slot fills it and a double click clears
// it, each one step.
TEST_F(BoardEditingWindow, EmotionalChangeAndColourCodes)
{
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QString sceneWhere =
        QStringLiteral(" FROM tblSceneCard WHERE SceneCardUUID = '%1'").arg(scene->entityUUID());
    const QString start = value("SELECT EmotionalChangeType" + sceneWhere);
    for (const int step : {1, 2, 3}) {
        clickField(card, Field::EmotionalChangeCaption);
        settle();
        EXPECT_EQ(value("SELECT EmotionalChangeType" + sceneWhere).toInt(), (start.toInt() + step) % 3);
    }
    EXPECT_EQ(value("SELECT EmotionalChangeType" + sceneWhere), start);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("CHANGEDEMOTIONALCHANGE")));

    const auto code = inserted<ColorCode>(project(), [](ColorCode &c) {
        c.setTitle(QStringLiteral("Night"));
        c.setFillColor(QStringLiteral("10|20|30|255"));
    });
    ASSERT_NE(code, nullptr);
    ColourCodeStrip *strip = card->colourStrip();
    const QPoint second = strip->slotRect(1).center().toPoint();
    const QString before = tableDump(file);
    dropStrings(strip, {QStringLiteral("Character:%1").arg(code->uuid())}, second);
    EXPECT_EQ(tableDump(file), before);
    dropStrings(strip, {QStringLiteral("PreferenceItem:0:ColorCode:%1").arg(code->uuid())}, second);
    EXPECT_EQ(value("SELECT ColorCode2UUID" + sceneWhere), code->uuid());
    EXPECT_EQ(card->colourStrip()->fillOf(1), QColor(10, 20, 30));
    expectOneStep(before, localizedString(QStringLiteral("CHANGESCENECOLORCODE")));

    const QString filled = tableDump(file);
    QTest::mouseDClick(card->colourStrip(), Qt::LeftButton, {}, second);
    settle();
    EXPECT_EQ(value("SELECT ColorCode2UUID" + sceneWhere), QString());
    expectOneStep(filled, localizedString(QStringLiteral("CHANGESCENECOLORCODE")));
}

// A sequence's title typed in place is one step "CHANGEDBOARDSEQUENCE".
TEST_F(BoardEditingWindow, ASequenceTitleTypedInPlace)
{
    SequenceCardViewController *card = addedSequence(QStringLiteral("Chase"), 0.5f, 0.5f);
    ASSERT_NE(card, nullptr);
    const std::shared_ptr<BoardSequence> sequence = card->boardSequence();
    const QString before = tableDump(file);
    QTest::mouseClick(card->texts(), Qt::LeftButton, {},
                      card->fieldRect(SequenceCardViewController::Field::Title).center());
    auto *title = card->view()->findChild<QLineEdit *>(QStringLiteral("txtTitleEditor"));
    ASSERT_NE(title, nullptr);
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Escape"));
    QTest::keyClick(title, Qt::Key_Return);
    settle();
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM tblBoardSequence WHERE BoardSequenceUUID = '%1'")
                        .arg(sequence->uuid())),
              QStringLiteral("Escape"));
    expectOneStep(before, localizedString(QStringLiteral("CHANGEDBOARDSEQUENCE")));
}

// In the board as a list, a card dropped right under a section's header
// takes that section's column and band and its first page, in one step.
TEST_F(BoardEditingWindow, ADropInTheBoardListTakesThePlaceItShows)
{
    CardListView *list = boardShownAsList();
    ASSERT_NE(list, nullptr);
    CardListModel &model = *list->model();
    const int from = sceneRow(model);
    ASSERT_GE(from, 0);
    // The header of the last section: the scene starts in the first one.
    int header = -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.row(row).divider == DividerKind::BoardSection)
            header = row;
    }
    ASSERT_GT(header, from);
    const QString sectionUUID = model.row(header).uuid;
    CardListDrag::DropQuery query;
    query.proposedRow = header + 1;
    query.ours = std::make_pair(from, 1);
    query.fromOurViews = true;
    query.strings = {QStringLiteral("BoardEntity:%1").arg(scene->uuid())};
    ASSERT_TRUE(model.canDrop(query));
    // Right under the first act's header, nothing is taken.
    CardListDrag::DropQuery underAct = query;
    underAct.proposedRow = 1;
    EXPECT_FALSE(model.canDrop(underAct));
    const QString before = tableDump(file);
    ASSERT_TRUE(model.drop(query));
    settle();
    expectAtTheLeftOfSection(sectionUUID);
    expectOneStep(before, localizedString(QStringLiteral("Reorder")));
}

// With the story's beats and scene cards kept in step, a description typed
// into a scene card is its beat's too, in the same one step.
TEST_F(BoardEditingWindow, ADescriptionTypedFollowsTheBeat)
{
    const QString beatUUID = value(QStringLiteral("SELECT BeatUUID FROM tblBeat WHERE DeletedFlag = 0 "
                                                  "LIMIT 1"));
    ASSERT_FALSE(beatUUID.isEmpty());
    const auto held = records<SceneCard>(project()).getForUUID(scene->entityUUID());
    ASSERT_NE(held, nullptr);
    held->setBeatUUID(beatUUID);
    ChangeContext none;
    ASSERT_TRUE(held->save(none));
    section()->reload();
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QStringList settings{QStringLiteral("tblSetting")};
    const QString before = tableDump(file, settings);
    clickField(card, Field::Description);
    auto *editor = card->view()->findChild<QPlainTextEdit *>(QStringLiteral("txtDescriptionEditor"));
    ASSERT_NE(editor, nullptr);
    editor->setPlainText(QStringLiteral("They meet at the well."));
    editor->clearFocus();
    settle();
    EXPECT_EQ(value(QStringLiteral("SELECT Description FROM tblSceneCard WHERE SceneCardUUID = '%1'")
                        .arg(scene->entityUUID())),
              QStringLiteral("They meet at the well."));
    EXPECT_EQ(value(QStringLiteral("SELECT Description FROM tblBeat WHERE BeatUUID = '%1'").arg(beatUUID)),
              QStringLiteral("They meet at the well."));
    expectOneStep(before, localizedString(QStringLiteral("CHANGESCENE")), settings);
}

// Text dropped on a story-world or set-up card on the board becomes a note
// of its object under its kind's last note type, in one step; the picture
// takes no text.
TEST_F(BoardEditingWindow, TextDroppedOnAnObjectCardBecomesItsNote)
{
    const auto ann = character(QStringLiteral("Ann"));
    const auto setup = inserted<::Setup>(project(), [](::Setup &s) { s.setTitle(QStringLiteral("Gun")); });
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(setup, nullptr);
    const std::pair<qint64, QString> objects[] = {{1, ann->uuid()}, {5, setup->uuid()}};
    for (const auto &[entityType, uuid] : objects) {
        CardViewController *card = objectCard(entityType, uuid);
        ASSERT_NE(card, nullptr) << entityType;
        const QString before = tableDump(file, kSettings);
        QMimeData text;
        text.setText(QStringLiteral("Limps since the war."));
        if (auto *image = qobject_cast<CharacterViewController *>(card)) {
            drop(image->picture(), &text, QPoint(10, 10));
            EXPECT_EQ(tableDump(file, kSettings), before) << dumpDifference(before, tableDump(file, kSettings)).toStdString();
        }
        fixture.messages.clear();
        drop(card->view(), &text, QPoint(150, 30));
        const QString where =
            QStringLiteral(" FROM tblEntityNote WHERE EntityUUID = '%1' AND DeletedFlag = 0").arg(uuid);
        EXPECT_EQ(value("SELECT EntityType || '|' || Note" + where),
                  QStringLiteral("%1|Limps since the war.").arg(entityType));
        const auto type = EntityNoteType::getLastEntityNoteTypeForEntityType(project(), entityType);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(value("SELECT EntityNoteTypeUUID" + where), type->uuid());
        ASSERT_FALSE(fixture.messages.isEmpty());
        EXPECT_TRUE(fixture.messages.back().contains(localizedString(QStringLiteral("ENTITYNOTECREATED"))));
        expectOneStep(before, localizedString(QStringLiteral("ADDENTITYNOTE")), kSettings);
    }
}

// A file dropped on the card is attached to the object; image files
// dropped on the picture make the first of them the object's only primary
// image, attachment and links in one step.
TEST_F(BoardEditingWindow, FilesBecomeAttachmentsAndThePictureTakesTheFirstImage)
{
    CharacterViewController *card = characterCard(QStringLiteral("Ann"));
    ASSERT_NE(card, nullptr);
    const QString entityUUID = card->shownEntityUUID();
    const QString notes = fixture.path(QStringLiteral("notes.txt"));
    writeFile(notes, "Her letters.");
    const QString links =
        QStringLiteral(" FROM tblEntityAttachment WHERE EntityUUID = '%1' AND DeletedFlag = 0")
            .arg(entityUUID);
    QString before = tableDump(file, kSettings);
    drop(card->view(), filesMime({notes}).get(), QPoint(150, 30));
    EXPECT_EQ(value("SELECT COUNT(*) || '|' || MAX(PrimaryImageFlag) || '|' || MAX(EntityType)" + links),
              QStringLiteral("1|0|1"));
    expectOneStep(before, localizedString(QStringLiteral("LINKATTACHMENT")), kSettings);

    // The file's link is marked primary: the picture's drop takes the mark.
    RecordList<EntityAttachment> held;
    ASSERT_TRUE(EntityAttachment::retainEntityAttachmentsForEntityIntoItems(project(), entityUUID, held));
    ASSERT_EQ(held.size(), 1u);
    held.front()->setPrimaryImageFlag(1);
    ChangeContext none;
    ASSERT_TRUE(held.front()->save(none));
    const QString face = imageFile(QStringLiteral("face.png"), Qt::red);
    const QString back = imageFile(QStringLiteral("back.png"), Qt::blue);
    before = tableDump(file, kSettings);
    drop(card->picture(), filesMime({notes, face, back}).get(), QPoint(10, 10));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(PrimaryImageFlag, ',') FROM (SELECT PrimaryImageFlag" + links
                    + " ORDER BY SortOrder)"),
              QStringLiteral("0,1"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tblAttachment WHERE FileName IN ('%1', '%2') "
                                   "AND DeletedFlag = 0").arg(face, back)),
              QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("SELECT ObjectType FROM tblAttachment WHERE FileName = '%1'").arg(face)),
              QStringLiteral("1"));
    EXPECT_TRUE(card->picture()->property("stockPicture").toString().isEmpty());
    expectOneStep(before, localizedString(QStringLiteral("LINKATTACHMENT")), kSettings);
}

// An attachment card dropped on the card is linked once; on the picture
// only an image is taken.
TEST_F(BoardEditingWindow, AnAttachmentCardIsLinkedOnce)
{
    CharacterViewController *card = characterCard(QStringLiteral("Ann"));
    ASSERT_NE(card, nullptr);
    const auto letter = inserted<Attachment>(project(), [this](Attachment &a) {
        a.setStoryUUID(document->thisStory()->storyUUID());
        a.setTitle(QStringLiteral("Letter"));
        a.setObjectType(Attachment::FileObject);
    });
    ASSERT_NE(letter, nullptr);
    const QStringList strings{QStringLiteral("Attachment:%1:filler").arg(letter->uuid())};
    const QString before = tableDump(file, kSettings);
    dropStrings(card->picture(), strings, QPoint(10, 10));
    EXPECT_EQ(tableDump(file, kSettings), before) << dumpDifference(before, tableDump(file, kSettings)).toStdString();
    fixture.messages.clear();
    dropStrings(card->view(), strings, QPoint(150, 30));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblEntityAttachment WHERE AttachmentUUID = '%1' "
                                   "AND EntityUUID = '%2' AND DeletedFlag = 0")
                        .arg(letter->uuid(), card->shownEntityUUID())),
              1);
    ASSERT_FALSE(fixture.messages.isEmpty());
    EXPECT_TRUE(fixture.messages.back().contains(
        QStringLiteral("Letter %1").arg(localizedString(QStringLiteral("CHARACTERSOMETHINGADDED")))));
    const QString linked = tableDump(file, kSettings);
    dropStrings(card->view(), strings, QPoint(150, 30));
    EXPECT_EQ(tableDump(file, kSettings), linked);
    expectOneStep(before, localizedString(QStringLiteral("LINKATTACHMENT")), kSettings);
}

// An object kind without a note or attachment type refuses the drop with a
// message and writes nothing.
TEST_F(BoardEditingWindow, WithoutATypeADropIsRefusedWithAMessage)
{
    CharacterViewController *card = characterCard(QStringLiteral("Ann"));
    ASSERT_NE(card, nullptr);
    const QString notes = fixture.path(QStringLiteral("notes.txt"));
    writeFile(notes, "Her letters.");
    ASSERT_TRUE(project().connection()->exec(
        QStringLiteral("UPDATE tblEntityNoteType SET DeletedFlag = 1 WHERE EntityType = 1")));
    ASSERT_TRUE(project().connection()->exec(
        QStringLiteral("UPDATE tblEntityAttachmentType SET DeletedFlag = 1 WHERE EntityType = 1")));
    QMimeData text;
    text.setText(QStringLiteral("Limps."));
    const std::unique_ptr<QMimeData> files = filesMime({notes});
    const struct {
        const QMimeData *mime;
        const char *messageKey;
    } cases[] = {{&text, "NOENTITYNOTETYPE"}, {files.get(), "NOENTITYATTACHMENTTYPE"}};
    const QString before = tableDump(file, kSettings);
    for (const auto &c : cases) {
        fixture.messages.clear();
        drop(card->view(), c.mime, QPoint(150, 30));
        EXPECT_EQ(tableDump(file, kSettings), before) << c.messageKey;
        ASSERT_FALSE(fixture.messages.isEmpty()) << c.messageKey;
        EXPECT_TRUE(fixture.messages.back().contains(localizedString(QString::fromLatin1(c.messageKey))));
    }
}

// A card a drop made, and a label added from the toolbar, open their
// editors when the story's setting asks for it, and only then.
TEST_F(BoardEditingWindow, NewCardsOpenTheirEditorsWhenTheStoryAsks)
{
    RecordList<BoardLabelType> labelTypes;
    ASSERT_TRUE(records<BoardLabelType>(project()).retainAll(labelTypes));
    ASSERT_FALSE(labelTypes.empty());
    EditPopovers &popovers = document->sections().notesSection->popovers();
    for (const bool opens : {false, true}) {
        setStorySetting(QStringLiteral("QMKPopEditWindowForBoardEntities"),
                        opens ? QStringLiteral("1") : QStringLiteral("0"));
        ASSERT_EQ(BoardViewController::popsEditorOfNewCards(project(), *document->thisStory()), opens);
        ASSERT_EQ(popovers.editor(), nullptr);
        const auto who = character(opens ? QStringLiteral("Ann") : QStringLiteral("Bob"));
        ASSERT_NE(who, nullptr);
        // Each drop on free canvas: the first card covers the first point.
        dropStrings(canvas()->view(), {QStringLiteral("Character:%1").arg(who->uuid())},
                    QPoint(opens ? 1100 : 500, 300));
        const QString card = value(QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity WHERE "
                                                  "EntityUUID = '%1'").arg(who->uuid()));
        ASSERT_FALSE(card.isEmpty());
        EXPECT_EQ(popovers.editor() != nullptr, opens);
        if (popovers.editor())
            popovers.editor()->close();
        ASSERT_TRUE(document->sections().boardCommands->addBoardLabelOfType(labelTypes.front()->uuid()));
        EXPECT_EQ(popovers.editor() != nullptr, opens);
        if (popovers.editor()) {
            // The new label's editor is the one for a label being added.
            auto *editor = dynamic_cast<EditNoteViewController *>(popovers.editor());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->headingLabel()->text(), localizedString(QStringLiteral("ADDLABEL")));
            popovers.editor()->close();
        }
    }
}

// A scene card moved onto a sequence is offered to it: No keeps it on the
// board; Yes adds it after the sequence's highest order in one step and the
// card leaves the canvas, to come back with Undo.
TEST_F(BoardEditingWindow, ASceneCardMovedOntoASequenceIsAddedOnYes)
{
    const auto sequence = inserted<BoardSequence>(project(), [&](BoardSequence &s) {
        s.setBoardUUID(board()->boardUUID());
        s.setOnBoardFlag(1);
        s.setTitle(QStringLiteral("Chase"));
        s.setPercentageLeft(0.5f);
        s.setPercentageTop(0.5f);
        s.setWidth(250);
        s.setHeight(100);
    });
    ASSERT_NE(sequence, nullptr);
    // An earlier scene left an order gap: the new one goes after the highest.
    ASSERT_NE((inserted<BoardSequenceBoardSceneCard>(project(), [&](BoardSequenceBoardSceneCard &l) {
                  l.setBoardSequenceUUID(sequence->uuid());
                  l.setSceneCardBoardEntityUUID(QStringLiteral("elsewhere"));
                  l.setSortOrder(3);
              })),
              nullptr);
    section()->reload();
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    // From (200, 220) to (900, 540): the top edge's middle lies on the sequence at (1000, 550).
    dragWidget(card->titleBar(), QPoint(20, 5), QPoint(700, 320));
    AlertViewController *question = canvas()->sequenceQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->alertName(), QStringLiteral("addSceneToSequence"));
    const QString moved = tableDump(file, kSettings);
    question->alertPanelButtonClicked(2);
    settle();
    EXPECT_EQ(tableDump(file, kSettings), moved);
    ASSERT_NE(sceneCard(), nullptr);

    dragWidget(sceneCard()->titleBar(), QPoint(20, 5), QPoint(5, 0));
    question = canvas()->sequenceQuestion();
    ASSERT_NE(question, nullptr);
    const QString before = tableDump(file, kSettings);
    question->alertPanelButtonClicked(1);
    settle();
    EXPECT_EQ(value(QStringLiteral("SELECT SortOrder FROM tblBoardSequenceBoardSceneCard WHERE "
                                   "SceneCardBoardEntityUUID = '%1' AND DeletedFlag = 0").arg(scene->uuid())),
              QStringLiteral("4"));
    EXPECT_EQ(entityValue(QStringLiteral("OnBoardFlag")), QStringLiteral("3"));
    EXPECT_EQ(sceneCard(), nullptr);
    EXPECT_FALSE(board()->boardEntities.containsUUID(scene->uuid()));
    expectOneStep(before, localizedString(QStringLiteral("ADDSCENETOSEQUENCE")), kSettings);
    EXPECT_EQ(sceneCard(), nullptr);        // the redone move takes the card off the canvas
    undo->trigger();
    settle();
    EXPECT_NE(sceneCard(), nullptr);
}

// Over a scene card's bottom-right corner the pointer shows the resize
// cursor; elsewhere on the card the arrow.
TEST_F(BoardEditingWindow, TheResizeCornerShowsTheResizeCursor)
{
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    QWidget *view = card->view();
    const auto hover = [view](const QPointF &point) {
        QHoverEvent event(QEvent::HoverMove, point, view->mapToGlobal(point), point);
        QApplication::sendEvent(view, &event);
        return view->cursor().shape();
    };
    EXPECT_EQ(hover(QPointF(view->width() - 5, view->height() - 5)), Qt::SizeFDiagCursor);
    EXPECT_EQ(hover(QPointF(100, 80)), Qt::ArrowCursor);
}

// A label dragged from anywhere but its corner stores its new place in one
// step "MOVE"; Undo and Redo show it back where each left it.
TEST_F(BoardEditingWindow, ALabelMovesInOneStep)
{
    EntityNoteViewController *card = labelCard();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(BaseView::frame(card->view()), QRectF(1000, 550, 200, 60));
    const QString before = tableDump(file);
    dragWidget(card->view(), QPoint(189, 51), QPoint(100, 50));   // 11 from the right: a move
    EXPECT_NEAR(labelValue(QStringLiteral("PercentageLeft")).toDouble(), 1100.0 / 2000, 1e-6);
    EXPECT_NEAR(labelValue(QStringLiteral("PercentageTop")).toDouble(), 600.0 / 1100, 1e-6);
    EXPECT_EQ(labelValue(QStringLiteral("Width")), QStringLiteral("200"));
    card = labelCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(BaseView::frame(card->view()), QRectF(1100, 600, 200, 60));
    expectOneStep(before, localizedString(QStringLiteral("MOVE")));
    card = labelCard();
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(BaseView::frame(card->view()).x(), 1100, 1e-3);
    EXPECT_NEAR(BaseView::frame(card->view()).y(), 600, 1e-3);
    undo->trigger();
    settle();
    card = labelCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(BaseView::frame(card->view()).topLeft(), QPointF(1000, 550));
}

// The label's corner resizes it, with the resize cursor over it; the
// release stores the size in one step "RESIZE", never below 77 x 27.
TEST_F(BoardEditingWindow, ALabelResizesFromItsCorner)
{
    EntityNoteViewController *card = labelCard();
    ASSERT_NE(card, nullptr);
    QWidget *view = card->view();
    QHoverEvent hover(QEvent::HoverMove, QPointF(195, 55), view->mapToGlobal(QPointF(195, 55)),
                      QPointF(195, 55));
    QApplication::sendEvent(view, &hover);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeFDiagCursor);
    const QString before = tableDump(file);
    dragWidget(view, QPoint(195, 55), QPoint(40, 20));
    EXPECT_EQ(labelValue(QStringLiteral("Width")), QStringLiteral("240"));
    EXPECT_EQ(labelValue(QStringLiteral("Height")), QStringLiteral("80"));
    EXPECT_EQ(BaseView::frame(labelCard()->view()), QRectF(1000, 550, 240, 80));
    expectOneStep(before, localizedString(QStringLiteral("RESIZE")));
    undo->trigger();
    settle();
    ASSERT_NE(labelCard(), nullptr);
    EXPECT_EQ(BaseView::frame(labelCard()->view()).size(), QSizeF(200, 60));

    dragWidget(labelCard()->view(), QPoint(195, 55), QPoint(-400, -400));
    EXPECT_EQ(labelValue(QStringLiteral("Width")), QStringLiteral("77"));
    EXPECT_EQ(labelValue(QStringLiteral("Height")), QStringLiteral("27"));
    EXPECT_EQ(BaseView::frame(labelCard()->view()), QRectF(1000, 550, 77, 27));
}

// In the board as a list, an image dropped on a card's picture is linked
// as the object's primary image and says so, as on the canvas.
TEST_F(BoardEditingWindow, APictureDropInTheBoardListShowsItsMessage)
{
    CharacterViewController *onCanvas = characterCard(QStringLiteral("Ann"));
    ASSERT_NE(onCanvas, nullptr);
    const QString entityUUID = onCanvas->shownEntityUUID();
    const QString cardUUID = onCanvas->boardEntity()->uuid();
    // The list shows a card under the section it lies in.
    ChangeContext none;
    onCanvas->boardEntity()->setBeatBoardSectionUUID(scene->beatBoardSectionUUID());
    ASSERT_TRUE(onCanvas->boardEntity()->save(none));
    board()->setBoardView(2);
    ASSERT_TRUE(board()->save(none));
    section()->reload();
    ASSERT_NE(section()->boardList(), nullptr);
    CardListView *list = section()->boardList();
    const int row = list->model()->indexOf(QStringLiteral("BoardEntity"), cardUUID);
    ASSERT_GE(row, 0);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + list->rowRect(row).top());
    settle();
    CharacterViewController *card = nullptr;
    for (auto *shown : list->findChildren<CharacterViewController *>()) {
        if (shown->shownEntityUUID() == entityUUID)
            card = shown;
    }
    ASSERT_NE(card, nullptr);
    fixture.messages.clear();
    drop(card->picture(), filesMime({imageFile(QStringLiteral("face.png"), Qt::red)}).get(),
         QPoint(10, 10));
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(PrimaryImageFlag) FROM tblEntityAttachment WHERE "
                                   "EntityUUID = '%1' AND DeletedFlag = 0").arg(entityUUID)),
              QStringLiteral("1"));
    ASSERT_FALSE(fixture.messages.isEmpty());
    EXPECT_TRUE(fixture.messages.back().contains(localizedString(QStringLiteral("CHARACTERSOMETHINGADDED"))));
}

// A sequence dragged by its title bar into a later section stores the page
// its card shows with its place, and shows that page after the project is
// opened again.
TEST_F(BoardEditingWindow, AMovedSequenceKeepsItsPageAfterReopening)
{
    const auto sequence = inserted<BoardSequence>(project(), [&](BoardSequence &s) {
        s.setBoardUUID(board()->boardUUID());
        s.setOnBoardFlag(1);
        s.setTitle(QStringLiteral("Chase"));
        s.setPercentageLeft(0.02f);
        s.setPercentageTop(0.6f);
        s.setWidth(250);
        s.setHeight(100);
        s.setPageNumber(1);
    });
    ASSERT_NE(sequence, nullptr);
    section()->reload();
    const auto sequenceCard = [this]() -> SequenceCardViewController * {
        for (CardViewController *made : canvas()->controls()) {
            if (auto *typed = qobject_cast<SequenceCardViewController *>(made))
                return typed;
        }
        return nullptr;
    };
    ASSERT_NE(sequenceCard(), nullptr);
    // Without scenes a double click opens no window: it would show nothing.
    QTest::mouseDClick(sequenceCard()->titleBar(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(document->sections().fullViews->sequenceWindow(), nullptr);
    dragWidget(sequenceCard()->titleBar(), QPoint(20, 5), QPoint(1400, 0));
    const QString stored = value(QStringLiteral("SELECT PageNumber FROM tblBoardSequence WHERE "
                                                "BoardSequenceUUID = '%1'").arg(sequence->uuid()));
    ASSERT_NE(sequenceCard(), nullptr);
    EXPECT_EQ(sequenceCard()->fieldText(SequenceCardViewController::Field::Page), stored);
    EXPECT_GT(stored.toInt(), 1);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("MOVE")));

    MainWindowController *window = document->mainWindowController();
    window->close();
    if (window->closeAlert())
        window->closeAlert()->alertPanelButtonClicked(2);
    fixture.settle();
    document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(canvas(), nullptr);
    ASSERT_NE(sequenceCard(), nullptr);
    EXPECT_EQ(sequenceCard()->fieldText(SequenceCardViewController::Field::Page), stored);
}

namespace {

// A writer's drag of the card by its title bar through the window: a press
// 20 points into the bar, the pointer moved by travel in 20 steps with the
// button down, and the release there.
void dragByTitleBar(SceneCardViewController *card, const QPoint &travel)
{
    QWidget *window = card->view()->window();
    const QPoint start = card->titleBar()->mapTo(window, QPoint(20, 5));
    constexpr int kMoves = 20;
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= kMoves; ++i) {
        QTest::mouseMove(window->windowHandle(), start + travel * i / kMoves);
        QTest::qWait(1);
    }
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, start + travel);
    QTest::qWait(5);
}

// The first scene card on the canvas.
SceneCardViewController *firstSceneCard(BoardViewController *canvas)
{
    for (CardViewController *card : canvas->controls()) {
        auto *scene = qobject_cast<SceneCardViewController *>(card);
        if (scene && card->boardEntity() && card->boardEntity()->onBoardFlag() == 1)
            return scene;
    }
    return nullptr;
}

} // namespace

// A read-only project's board takes no edit: a scene card dragged by its
// title bar into Act Two stays where the file has it, with its page, and no
// resize starts at its corner; a card of the holding area dropped on the
// canvas, a character dropped on the card and a colour code dropped on its
// strip or on the scene view's colour label and a file dropped on a
// character card are refused; a double click on a filled colour slot or label
// clears nothing, and a click on the emotional change or on a character
// card's tracking button changes nothing. Nothing is written, no alert tells of a change not
// saved, and the card shows its colour as the file has it.
TEST(BoardReadOnlyWindow, NoCardMovesAndNoDropOrClickEditsIt)
{
    DocumentFixture fixture;
    const FilePermissionsApply permissions;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Locked"));
    ASSERT_TRUE(executeOnFile(
        file,
        "UPDATE tblBoardEntity SET OnBoardFlag = 2 WHERE BoardEntityUUID = (SELECT BoardEntityUUID "
        "FROM tblBoardEntity WHERE EntityType = 7 AND DeletedFlag = 0 ORDER BY BoardEntityUUID "
        "DESC LIMIT 1);"
        "INSERT INTO tblColorCode (ColorCodeUUID, StoryUUID, Title, FillColor, SortOrder, "
        "DeletedFlag) SELECT 'night', StoryUUID, 'Night', '10|20|30|255', 99, 0 FROM tblStory;"
        "UPDATE tblSceneCard SET ColorCode1UUID = 'night';"
        "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, DeletedFlag) SELECT "
        "'ann', StoryUUID, 'ANN', 0 FROM tblStory;"
        "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID, "
        "PercentageLeft, PercentageTop, Width, Height, OnBoardFlag, DeletedFlag) SELECT "
        "'ann-card', BoardUUID, 1, 'ann', 0.6, 0.05, 300, 65, 1, 0 FROM tblBoard WHERE "
        "DeletedFlag = 0 LIMIT 1;"));
    const QString held = fileValue(
        file, QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity WHERE OnBoardFlag = 2 LIMIT 1"));
    ASSERT_FALSE(held.isEmpty());
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->currentStory()->fileIsReadOnly());
    document->mainWindowController()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(document->mainWindowController()));
    fixture.messages.clear();
    BoardViewController *canvas = document->sections().boardsSection->canvas();
    ASSERT_NE(canvas, nullptr);
    SceneCardViewController *card = firstSceneCard(canvas);
    ASSERT_NE(card, nullptr);
    const QString uuid = card->boardEntity()->uuid();
    const QRect place = card->view()->geometry();
    const QString page = card->fieldText(Field::Page);
    const QString emotional = card->fieldText(Field::EmotionalChangeCaption);
    ASSERT_EQ(card->colourStrip()->fillOf(0), QColor(10, 20, 30));
    const QColor emptySlot = card->colourStrip()->fillOf(1);
    const QString before = tableDump(file);

    dragByTitleBar(card, QPoint(700, 0));
    card = firstSceneCard(canvas);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->boardEntity()->uuid(), uuid);
    EXPECT_EQ(card->view()->geometry(), place);
    EXPECT_EQ(card->fieldText(Field::Page), page);
    const QPoint corner = card->view()->rect().bottomRight() - QPoint(4, 4);
    QTest::mousePress(card->view(), Qt::LeftButton, {}, corner);
    QMouseEvent stretch(QEvent::MouseMove, QPointF(corner + QPoint(80, 60)),
                        QPointF(card->view()->mapToGlobal(corner + QPoint(80, 60))), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(card->view(), &stretch);
    QTest::mouseRelease(card->view(), Qt::LeftButton, {}, corner + QPoint(80, 60));
    EXPECT_EQ(card->view()->geometry(), place);

    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneCard, uuid));
    SceneFullView *sceneView = document->sections().fullViews->sceneWindow()->sceneView();
    ASSERT_NE(sceneView, nullptr);
    const QString code = QStringLiteral("PreferenceItem:0:ColorCode:night");
    ColourCodeStrip *strip = card->colourStrip();
    const struct {
        const char *name;
        QWidget *target;
        QString dropped;
        QPoint at;
    } drops[] = {
        {"a holding-area card on the canvas", canvas->view(), QStringLiteral("BoardEntity:") + held,
         QPoint(900, 300)},
        {"a character on the card", card->view(), QStringLiteral("Character:ann"),
         card->view()->rect().center()},
        {"a colour code on the card's strip", strip, code, strip->slotRect(1).center().toPoint()},
        {"a colour code on the scene view's label", sceneView->colorLabel(2), code,
         sceneView->colorLabel(2)->rect().center()},
    };
    const std::vector<CardViewController *> annCards = canvas->cardsOf(QStringLiteral("ann-card"));
    ASSERT_EQ(annCards.size(), 1u);
    auto *ann = qobject_cast<CharacterViewController *>(annCards.front());
    ASSERT_NE(ann, nullptr);
    const std::size_t cards = canvas->controls().size();
    const QString notes = fixture.path(QStringLiteral("notes.txt"));
    writeFile(notes, "Her letters.");
    dropFiles(ann->view(), {notes});
    for (const auto &drop : drops) {
        SCOPED_TRACE(drop.name);
        EXPECT_FALSE(dropStrings(drop.target, {drop.dropped}, Qt::MoveAction | Qt::LinkAction,
                                 drop.at));
    }
    EXPECT_EQ(canvas->controls().size(), cards);
    EXPECT_TRUE(canvas->cardsOf(held).empty());
    QTest::mouseDClick(strip, Qt::LeftButton, {}, strip->slotRect(0).center().toPoint());
    QTest::mouseDClick(sceneView->colorLabel(1), Qt::LeftButton);
    clickField(card, Field::EmotionalChangeCaption);
    QTest::mouseClick(ann->trackingButton(), Qt::LeftButton);
    QTest::qWait(5);
    EXPECT_EQ(canvas->trackingItemsOf(ann), nullptr);
    EXPECT_EQ(strip->fillOf(0), QColor(10, 20, 30));
    EXPECT_EQ(strip->fillOf(1), emptySlot);
    EXPECT_EQ(card->fieldText(Field::EmotionalChangeCaption), emotional);
    EXPECT_EQ(tableDump(file), before) << dumpDifference(before, tableDump(file)).toStdString();
    EXPECT_EQ(fixture.messages, QStringList());
    document->sections().fullViews->closeAll();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

// A move the file cannot store (a full disk) leaves the card where the file
// has it, with its page, also once the board is read again.
TEST(BoardFullDiskWindow, AMoveNotStoredShowsTheCardWhereTheFileHasIt)
{
    FullDisk disk;
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Full"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    document->mainWindowController()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(document->mainWindowController()));
    BoardsSection *section = document->sections().boardsSection;
    BoardViewController *canvas = section->canvas();
    ASSERT_NE(canvas, nullptr);
    SceneCardViewController *card = firstSceneCard(canvas);
    ASSERT_NE(card, nullptr);
    const QString uuid = card->boardEntity()->uuid();
    const QRect place = card->view()->geometry();
    const QString page = card->fieldText(Field::Page);
    const QString before = tableDump(file);

    disk.setFull(true);
    dragByTitleBar(card, QPoint(700, 0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tableDump(file), before);
    const auto shown = [&] {
        const std::vector<CardViewController *> cards = canvas->cardsOf(uuid);
        ASSERT_EQ(cards.size(), 1u);
        auto *scene = qobject_cast<SceneCardViewController *>(cards.front());
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->view()->geometry(), place);
        EXPECT_EQ(scene->fieldText(Field::Page), page);
    };
    shown();
    disk.setFull(false);
    section->reload();
    canvas = section->canvas();
    ASSERT_NE(canvas, nullptr);
    shown();
}

// In a project file opened read-only the fields of scene and sequence cards
// are disabled: a click opens no editor there and typing writes nothing.
TEST(BoardReadOnlyWindow, CardFieldsAreDisabled)
{
    DocumentFixture fixture;
    const FilePermissionsApply permissions;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Locked"));
    ASSERT_TRUE(executeOnFile(
        file,
        "INSERT INTO tblBoardSequence (BoardSequenceUUID, BoardUUID, OnBoardFlag, Title, "
        "PercentageLeft, PercentageTop, Width, Height, DeletedFlag) SELECT 'locked-sequence', "
        "BoardUUID, 1, 'Chase', 0.6, 0.6, 250, 100, 0 FROM tblBoard WHERE DeletedFlag = 0 LIMIT 1"));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->currentStory()->fileIsReadOnly());
    BoardViewController *canvas = document->sections().boardsSection->canvas();
    ASSERT_NE(canvas, nullptr);
    // Each card's title text: the widget that takes its click, where, and
    // whether it shows itself enabled.
    struct Title {
        QWidget *clicked;
        QPoint at;
        bool enabled;
    };
    std::vector<Title> fields;
    for (CardViewController *card : canvas->controls()) {
        if (auto *scene = qobject_cast<SceneCardViewController *>(card))
            fields.push_back({scene->texts(), scene->fieldRect(Field::Heading).center(),
                              scene->fieldEnabled(Field::Heading)});
        if (auto *sequence = qobject_cast<SequenceCardViewController *>(card))
            fields.push_back({sequence->texts(),
                              sequence->fieldRect(SequenceCardViewController::Field::Title).center(),
                              sequence->fieldEnabled(SequenceCardViewController::Field::Title)});
    }
    ASSERT_GE(fields.size(), 2u);
    const QString before = tableDump(file);
    for (const Title &field : fields) {
        ASSERT_NE(field.clicked, nullptr);
        EXPECT_FALSE(field.enabled);
        QTest::mouseClick(field.clicked, Qt::LeftButton, {}, field.at);
        EXPECT_EQ(field.clicked->parentWidget()->findChild<QLineEdit *>(), nullptr);
        if (QWidget *focused = QApplication::focusWidget()) {
            QTest::keyClicks(focused, QStringLiteral("typed"));
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QTest::qWait(5);
    }
    EXPECT_EQ(tableDump(file), before);
}

// A scene card dragged by its title bar with Control goes into the holding
// area; from there it is dragged back by its heading, which opens no editor,
// and lands on the board where it is dropped. The holding area lists it at
// once, and again after an undo and redo. The pointer and the tool tips tell
// both gestures.
TEST_F(BoardEditingWindow, ACardGoesToTheHoldingAreaAndBack)
{
    document->sectionLayout().revealSection(3);
    ASSERT_TRUE(fixture.settle());
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleBar()->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_TRUE(localizedString(QStringLiteral("TTSCENECARD")).contains(QStringLiteral("Control")));
    const std::unique_ptr<QMimeData> out =
        startedDrag(card->titleBar(), QPoint(20, 5), Qt::ControlModifier);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(stringsOf(out.get()), QStringList{QStringLiteral("BoardEntity:%1").arg(scene->uuid())});
    ASSERT_NE(section()->holdingAreaList(), nullptr);
    drop(section()->holdingAreaList()->viewport(), out.get(), QPoint(20, 10));
    EXPECT_EQ(entityValue(QStringLiteral("OnBoardFlag")), QStringLiteral("2"));
    EXPECT_EQ(sceneCard(), nullptr);
    // The holding area lists it at once, and again after an undo and redo.
    const auto listed = [this] {
        CardListView *list = section()->holdingAreaList();
        return list && list->model()->indexOf(QStringLiteral("BoardEntity"), scene->uuid()) >= 0;
    };
    EXPECT_TRUE(listed());
    undo->trigger();
    EXPECT_FALSE(listed());
    EXPECT_NE(sceneCard(), nullptr);
    redo->trigger();
    EXPECT_TRUE(listed());
    EXPECT_EQ(sceneCard(), nullptr);
    ASSERT_TRUE(fixture.settle());

    CardListView *holding = section()->holdingAreaList();
    ASSERT_NE(holding, nullptr);
    const int row = holding->model()->indexOf(QStringLiteral("BoardEntity"), scene->uuid());
    ASSERT_GE(row, 0);
    ASSERT_NE(holding->rowWidget(row), nullptr);
    QWidget *held = holding->rowWidget(row)->widget();
    auto *heading = held->findChild<SceneCardViewController *>();
    ASSERT_NE(heading, nullptr);
    auto *heldCard = held->findChild<CustomView *>();
    ASSERT_NE(heldCard, nullptr);
    EXPECT_EQ(heldCard->cursor().shape(), Qt::OpenHandCursor);
    const std::unique_ptr<QMimeData> back =
        startedDrag(heading->texts(), heading->fieldRect(Field::Heading).topLeft() + QPoint(5, 5));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(held->findChild<QLineEdit *>(), nullptr);
    drop(canvas()->view(), back.get(), QPoint(700, 500));
    EXPECT_EQ(entityValue(QStringLiteral("OnBoardFlag")), QStringLiteral("1"));
    ASSERT_NE(sceneCard(), nullptr);
}

// A scene card moved by its title bar without Control over the holding area,
// or over the toolbar's Holding Area item, waits at its place (the canvas
// does not scroll) and the pointer's tip says to hold Control; released there
// it stays where it was, and nothing is written or listed.
TEST_F(BoardEditingWindow, APlainMoveOverTheHoldingAreaSaysToHoldControl)
{
    MainWindowController *window = document->mainWindowController();
    window->resize(1440, 900);
    document->sectionLayout().revealSection(3);
    ASSERT_TRUE(fixture.settle());
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    CardListView *holding = section()->holdingAreaList();
    ASSERT_NE(holding, nullptr);
    QWidget *holdingItem = nullptr;
    for (QWidget *item : window->findChildren<QWidget *>()) {
        if (item->isVisible() && item->property("qmToolbarDrop").toInt() == int(ToolbarItem::tbBlotbox))
            holdingItem = item;
    }
    ASSERT_NE(holdingItem, nullptr);
    const QRect frame = card->view()->geometry();
    const QRectF shown = canvas()->visibleRect();
    const QString before = tableDump(file);
    const QString hint = localizedString(QStringLiteral("HOLDCONTROLFORHOLDINGAREA"));
    ASSERT_TRUE(hint.contains(QStringLiteral("Control")));
    for (QWidget *target : {static_cast<QWidget *>(holding->viewport()), holdingItem}) {
        SCOPED_TRACE(target->objectName().toStdString());
        QWidget *bar = card->titleBar();
        const QPoint from(20, 5);
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        // On the canvas first: the card follows the pointer.
        const QPoint onCanvas = bar->mapToGlobal(from + QPoint(40, 30));
        QMouseEvent follow(QEvent::MouseMove, QPointF(bar->mapFromGlobal(onCanvas)), QPointF(onCanvas),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &follow);
        EXPECT_NE(card->view()->geometry(), frame);
        const QPoint over = target->mapToGlobal(target->rect().center());
        for (const QPoint &at : {over, over + QPoint(2, 1)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(bar->mapFromGlobal(at)), QPointF(at),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
        }
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), hint);
        EXPECT_EQ(card->view()->geometry(), frame);
        EXPECT_EQ(canvas()->visibleRect(), shown);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(over));
        settle();
        EXPECT_FALSE(QToolTip::isVisible());
        card = sceneCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->view()->geometry(), frame);
        EXPECT_EQ(tableDump(file), before);
        EXPECT_LT(section()->holdingAreaList()->model()->indexOf(QStringLiteral("BoardEntity"),
                                                                 scene->uuid()),
                  0);
    }
}

// With the board shown as a list, a card dragged from the holding area's
// list into the board's list by the writer's drag leaves the holding area
// for the board list in one step, "MOVETOBLOTBOX"; undo puts it back.
TEST_F(BoardEditingWindow, AHoldingAreaRowDraggedIntoTheBoardListIsOneHoldingAreaStep)
{
    ChangeContext none;
    board()->setBoardView(2);
    ASSERT_TRUE(board()->save(none));
    section()->reload();
    document->sectionLayout().revealSection(3);
    ASSERT_TRUE(fixture.settle());
    std::shared_ptr<BoardEntity> waiting;
    for (const auto &entity : board()->blotboxEntities)
        waiting = entity;
    ASSERT_NE(waiting, nullptr);
    CardListView *holding = section()->holdingAreaList();
    CardListView *list = section()->boardList();
    ASSERT_NE(holding, nullptr);
    ASSERT_NE(list, nullptr);
    const auto listedIn = [this, &waiting](CardListView *(BoardsSection::*which)() const) {
        CardListView *view = (section()->*which)();
        return view && view->model()->indexOf(QStringLiteral("BoardEntity"), waiting->uuid()) >= 0;
    };
    ASSERT_TRUE(listedIn(&BoardsSection::holdingAreaList));
    ASSERT_FALSE(listedIn(&BoardsSection::boardList));
    const QString before = tableDump(file);
    const int row = holding->model()->indexOf(QStringLiteral("BoardEntity"), waiting->uuid());
    const std::unique_ptr<QMimeData> mime(holding->beginRowDrag(row));
    ASSERT_NE(mime, nullptr);
    const QPoint point(list->viewport()->width() / 2, list->rowRect(1).top() + 2);
    QDragEnterEvent enter(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent dropped(QPointF(point), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &dropped);
    holding->endRowDrag();
    settle();
    EXPECT_EQ(rowValue(QStringLiteral("BoardEntity"), waiting->uuid(), QStringLiteral("OnBoardFlag")),
              QStringLiteral("1"));
    EXPECT_TRUE(listedIn(&BoardsSection::boardList));
    EXPECT_FALSE(listedIn(&BoardsSection::holdingAreaList));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("MOVETOBLOTBOX")));
    undo->trigger();
    settle();
    EXPECT_EQ(liveRows(tableDump(file)), liveRows(before));
    EXPECT_TRUE(listedIn(&BoardsSection::holdingAreaList));
    EXPECT_FALSE(listedIn(&BoardsSection::boardList));
}

// In the board shown as a list a row drags from its card's fields as its
// object string (and opens no editor), and goes into the holding area where
// it is dropped; the card's edit button and a double click on the row open
// the scene's full view.
TEST_F(BoardEditingWindow, TheBoardListsRowsDragAndOpen)
{
    ChangeContext none;
    board()->setBoardView(2);
    ASSERT_TRUE(board()->save(none));
    section()->reload();
    CardListView *list = section()->boardList();
    ASSERT_NE(list, nullptr);
    const int row = list->model()->indexOf(QStringLiteral("BoardEntity"), scene->uuid());
    ASSERT_GE(row, 0);
    ASSERT_NE(list->rowWidget(row), nullptr);
    QWidget *shown = list->rowWidget(row)->widget();
    auto *heading = shown->findChild<SceneCardViewController *>();
    ASSERT_NE(heading, nullptr);
    const std::unique_ptr<QMimeData> dragged =
        startedDrag(heading->texts(), heading->fieldRect(Field::Heading).topLeft() + QPoint(5, 5));
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(stringsOf(dragged.get()),
              QStringList{QStringLiteral("BoardEntity:%1:%2").arg(scene->uuid()).arg(row)});
    EXPECT_EQ(shown->findChild<QLineEdit *>(), nullptr);

    auto *edit = shown->findChild<QAbstractButton *>(QStringLiteral("cmdEdit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_NE(document->sections().fullViews->sceneWindow(), nullptr);
    EXPECT_EQ(document->sections().fullViews->sceneWindow()->sceneView()->boundUUID(), scene->uuid());
    document->sections().fullViews->closeAll();
    settle();
    ASSERT_EQ(document->sections().fullViews->sceneWindow(), nullptr);
    QTest::mouseDClick(shown->findChild<QLabel *>(QStringLiteral("lblTitleBar")), Qt::LeftButton);
    ASSERT_NE(document->sections().fullViews->sceneWindow(), nullptr);
    document->sections().fullViews->closeAll();
    settle();

    document->sectionLayout().revealSection(3);
    ASSERT_TRUE(fixture.settle());
    ASSERT_NE(section()->holdingAreaList(), nullptr);
    drop(section()->holdingAreaList()->viewport(), dragged.get(), QPoint(20, 10));
    EXPECT_EQ(entityValue(QStringLiteral("OnBoardFlag")), QStringLiteral("2"));
}

// The items under a board card are their entries': an item's edit button and
// a double click on it open the entry's editor, and a drag on an item
// neither moves the card nor writes anything.
TEST_F(BoardEditingWindow, TrackingItemsOpenTheirEntries)
{
    CharacterViewController *card = characterCard(QStringLiteral("Ann"));
    ASSERT_NE(card, nullptr);
    RecordList<EntityTrackingType> types;
    ASSERT_TRUE(records<EntityTrackingType>(project()).retainAll(types));
    ASSERT_FALSE(types.empty());
    const auto entry = inserted<EntityTracking>(project(), [&](EntityTracking &t) {
        t.setEntityType(10);
        t.setEntityUUID(card->boardEntity()->uuid());
        t.setEntityTrackingTypeUUID(types.records().front()->uuid());
        t.setDescription(QStringLiteral("limps"));
    });
    ASSERT_NE(entry, nullptr);
    section()->toggleTracking(card);
    TrackingItems *items = canvas()->trackingItemsOf(card);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items().size(), 1u);
    BeatViewController *item = items->items().front();
    EditPopovers &popovers = document->sections().notesSection->popovers();
    const auto expectEntryEditor = [&](const char *how) {
        auto *editor = dynamic_cast<EditNoteViewController *>(popovers.editor());
        ASSERT_NE(editor, nullptr) << how;
        EXPECT_EQ(editor->editing().kind(), NoteKind::Tracking) << how;
        EXPECT_EQ(editor->editing().uuid(), entry->uuid()) << how;
        editor->close();
        settle();
    };
    auto *edit = item->view()->findChild<QAbstractButton *>(QStringLiteral("cmdEdit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    expectEntryEditor("edit button");
    QTest::mouseDClick(item->view(), Qt::LeftButton, {}, QPoint(5, 5));
    expectEntryEditor("double click");

    items = nullptr;
    for (CardViewController *made : canvas()->controls()) {
        if (made->boardEntity() && made->boardEntity()->uuid() == entry->entityUUID())
            items = canvas()->trackingItemsOf(made);
    }
    ASSERT_NE(items, nullptr);
    ASSERT_FALSE(items->items().empty());
    QWidget *cardView = items->items().front()->view()->parentWidget();
    const QRectF frame = BaseView::frame(cardView);
    const QString before = tableDump(file);
    dragWidget(items->items().front()->view(), QPoint(5, 5), QPoint(120, 60));
    EXPECT_EQ(BaseView::frame(cardView), frame);
    EXPECT_EQ(tableDump(file), before);
    EXPECT_EQ(popovers.editor(), nullptr);
}

// Tab carries typing from the heading into the description; a click into a
// field and out again changes nothing. An empty description shows its beat's
// guidance, and typing starts empty.
TEST_F(BoardEditingWindow, TabGoesOnAndAClickChangesNothing)
{
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QString sceneWhere =
        QStringLiteral(" FROM tblSceneCard WHERE SceneCardUUID = '%1'").arg(scene->entityUUID());
    const QString undoText = undo->text();
    const QString untouched = tableDump(file);
    clickField(card, Field::Heading);
    auto *heading = card->view()->findChild<QLineEdit *>(QStringLiteral("txtSceneHeadingEditor"));
    ASSERT_NE(heading, nullptr);
    canvas()->view()->setFocus();
    settle();
    EXPECT_EQ(tableDump(file), untouched);
    EXPECT_EQ(undo->text(), undoText);

    clickField(card, Field::Heading);
    heading = card->view()->findChild<QLineEdit *>(QStringLiteral("txtSceneHeadingEditor"));
    ASSERT_NE(heading, nullptr);
    heading->selectAll();
    QTest::keyClicks(heading, QStringLiteral("ext. pier"));
    QTest::keyClick(heading, Qt::Key_Tab);
    settle();
    card = sceneCard();
    ASSERT_NE(card, nullptr);
    auto *description =
        card->view()->findChild<QPlainTextEdit *>(QStringLiteral("txtDescriptionEditor"));
    ASSERT_NE(description, nullptr);
    // The description's editor stands over its painted text, with the focus.
    EXPECT_EQ(description->geometry(), card->fieldRect(Field::Description));
    EXPECT_TRUE(description->hasFocus());
    EXPECT_EQ(card->fieldText(Field::Heading), QStringLiteral("EXT. PIER"));
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("They meet"));
    canvas()->view()->setFocus();
    settle();
    EXPECT_EQ(value("SELECT SceneHeading" + sceneWhere), QStringLiteral("EXT. PIER"));
    EXPECT_EQ(value("SELECT Description" + sceneWhere), QStringLiteral("They meet"));

    ASSERT_FALSE(value("SELECT BeatUUID" + sceneWhere).isEmpty());    // a starter card's beat
    clickField(card, Field::Description);
    description = card->view()->findChild<QPlainTextEdit *>(QStringLiteral("txtDescriptionEditor"));
    ASSERT_NE(description, nullptr);
    description->selectAll();
    QTest::keyClick(description, Qt::Key_Backspace);
    canvas()->view()->setFocus();
    settle();
    EXPECT_EQ(value("SELECT Description" + sceneWhere), QString());
    card = sceneCard();
    ASSERT_NE(card, nullptr);
    ASSERT_FALSE(card->fieldText(Field::Description).isEmpty());
    EXPECT_EQ(card->fieldText(Field::Description), card->fieldToolTip(Field::Description));
    clickField(card, Field::Description);
    description = card->view()->findChild<QPlainTextEdit *>(QStringLiteral("txtDescriptionEditor"));
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->toPlainText().isEmpty());
}

// Tab goes round a card's texts and comes back to the first: a scene card's
// heading, description, emotional change and conflict; a sequence's title and
// description. Each editor takes the focus over its own text.
TEST_F(BoardEditingWindow, TabGoesRoundACardsTexts)
{
    SequenceCardViewController *sequenceCard = addedSequence(QStringLiteral("Chase"), 0.6f, 0.5f);
    ASSERT_NE(sequenceCard, nullptr);
    SceneCardViewController *scene = sceneCard();
    ASSERT_NE(scene, nullptr);
    using SequenceField = SequenceCardViewController::Field;
    struct Round {
        CardViewController *card;
        QWidget *texts;
        QRect first;
        QStringList editors;            // in Tab order, ending where it began
    };
    const std::vector<Round> rounds{
        {scene, scene->texts(), scene->fieldRect(Field::Heading),
         {QStringLiteral("txtSceneHeading"), QStringLiteral("txtDescription"),
          QStringLiteral("txtEmotionalChange"), QStringLiteral("txtConflict"),
          QStringLiteral("txtSceneHeading")}},
        {sequenceCard, sequenceCard->texts(), sequenceCard->fieldRect(SequenceField::Title),
         {QStringLiteral("txtTitle"), QStringLiteral("txtDescription"), QStringLiteral("txtTitle")}},
    };
    const QString before = tableDump(file);
    for (const Round &round : rounds) {
        QTest::mouseClick(round.texts, Qt::LeftButton, {},
                          round.texts->mapFrom(round.card->view(), round.first.center()));
        for (int hop = 0; hop < round.editors.size(); ++hop) {
            const QString name = round.editors[hop] + QStringLiteral("Editor");
            QWidget *editor = round.card->view()->findChild<QWidget *>(name);
            ASSERT_NE(editor, nullptr) << name.toStdString() << " after " << hop << " Tabs";
            EXPECT_TRUE(editor->isVisible()) << name.toStdString();
            EXPECT_TRUE(editor->hasFocus()) << name.toStdString();
            QTest::keyClick(editor, hop + 1 < round.editors.size() ? Qt::Key_Tab : Qt::Key_Escape);
            settle();
        }
    }
    EXPECT_EQ(tableDump(file), before);
}

// In the default theme the scene card's edit button and advice button draw
// their signs in a colour that reads on the title bar: the painted sign
// differs from the bar by a contrast of 3 or more.
TEST_F(BoardEditingWindow, TheCardsButtonsReadOnTheirTitleBar)
{
    SceneCardViewController *card = nullptr;
    for (CardViewController *made : canvas()->controls()) {
        auto *typed = qobject_cast<SceneCardViewController *>(made);
        if (typed && typed->adviceButton() && !typed->adviceButton()->isHidden())
            card = typed;
    }
    ASSERT_NE(card, nullptr) << "a starter card tells of its beat";
    const QColor bar = card->titleBar()->palette().color(QPalette::Window);
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](const QColor &a, const QColor &b) {
        const double la = luminance(a);
        const double lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (QAbstractButton *button : {card->editButton(), card->adviceButton()}) {
        SCOPED_TRACE(button->text().toStdString());
        ASSERT_TRUE(button->isVisible());
        EXPECT_GE(contrast(button->palette().color(QPalette::ButtonText), bar), 3.0);
        // The sign as painted: the pixel least like the bar stands out from it.
        const QImage painted = card->view()->grab(button->geometry()).toImage();
        double best = 1;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x)
                best = std::max(best, contrast(painted.pixelColor(x, y), bar));
        }
        EXPECT_GE(best, 3.0);
    }
}

// A click on a colour slot of a scene card opens the project's scene colour
// codes in a window that lets drags out; a code dragged from it onto the
// slot fills the slot in one step.
TEST_F(BoardEditingWindow, AColourCodeIsAssignedFromTheCard)
{
    const auto code = inserted<ColorCode>(project(), [](ColorCode &c) {
        c.setTitle(QStringLiteral("Dawn"));
        c.setFillColor(QStringLiteral("200|100|50|255"));
    });
    ASSERT_NE(code, nullptr);
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QPoint third = card->colourStrip()->slotRect(2).center().toPoint();
    QTest::mouseClick(card->colourStrip(), Qt::LeftButton, {}, third);
    PreferenceListWindow *window = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        window = fixture.controller().preferences().listWindow();
        return window && window->isVisible();
    }));
    EXPECT_NE(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
              localizedString(QStringLiteral("SCENECOLORCODES")));
    PreferenceListView *codes = window->list();
    int row = 0;
    while (row < codes->rowCount() && codes->rowWidget(row)->uuid() != code->uuid())
        ++row;
    ASSERT_LT(row, codes->rowCount());
    const std::unique_ptr<QMimeData> dragged = startedDrag(codes->rowWidget(row), QPoint(10, 5));
    ASSERT_NE(dragged, nullptr);
    card = sceneCard();
    ASSERT_NE(card, nullptr);
    drop(card->colourStrip(), dragged.get(), third);
    EXPECT_EQ(value(QStringLiteral("SELECT ColorCode3UUID FROM tblSceneCard WHERE SceneCardUUID = '%1'")
                        .arg(scene->entityUUID())),
              code->uuid());
    EXPECT_EQ(sceneCard()->colourStrip()->fillOf(2), QColor(200, 100, 50));
    EXPECT_EQ(undo->text(),
              QStringLiteral("Undo ") + localizedString(QStringLiteral("CHANGESCENECOLORCODE")));
    window->close();
}

// The board toolbar's Add scene button adds a scene card onto the board shown,
// in one step "ADDEDSCENE".
TEST_F(BoardEditingWindow, TheToolbarAddsAScene)
{
    ASSERT_NE(section()->toolbar(), nullptr);
    QPushButton *add = section()->toolbar()->cmdAddScene();
    ASSERT_NE(add, nullptr);
    const int before = count(QStringLiteral("SELECT count(*) FROM tblSceneCard WHERE DeletedFlag = 0"));
    if (add->isVisible()) {
        QTest::mouseClick(add, Qt::LeftButton);
    } else {
        // A narrow toolbar has the command in the menu of its overflow button.
        QToolButton *more = section()->toolbar()->cmdMore();
        ASSERT_TRUE(more->isVisible());
        more->menu()->popup(more->mapToGlobal(QPoint(0, more->height())));
        QAction *item = nullptr;
        for (QAction *action : more->menu()->actions())
            item = action->text() == add->text() ? action : item;
        ASSERT_NE(item, nullptr);
        item->trigger();
        more->menu()->hide();
    }
    settle();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblSceneCard WHERE DeletedFlag = 0")),
              before + 1);
    const QString added = value(QStringLiteral("SELECT SceneCardUUID FROM tblSceneCard ORDER BY "
                                               "rowid DESC LIMIT 1"));
    bool shown = false;
    for (CardViewController *card : canvas()->controls())
        shown = shown || (card->boardEntity() && card->boardEntity()->entityUUID() == added);
    EXPECT_TRUE(shown);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("ADDEDSCENE")));
}

// Scene and sequence title bars take the current theme's title-bar colour.
TEST_F(BoardEditingWindow, TitleBarsTakeTheThemesColour)
{
    MasterData &master = *fixture.app().masterData();
    const auto setting = master.getMasterThemeSetting(master.currentThemeUUID(),
                                                      QStringLiteral("QMKSceneCardTitleBarColor"));
    ASSERT_NE(setting, nullptr);
    const QColor expected = QtColor::fromColorString(setting->settingValue());
    ASSERT_NE(inserted<BoardSequence>(project(), [&](BoardSequence &s) {
                  s.setBoardUUID(board()->boardUUID());
                  s.setOnBoardFlag(1);
                  s.setPercentageLeft(0.6f);
                  s.setPercentageTop(0.6f);
                  s.setWidth(250);
                  s.setHeight(100);
              }), nullptr);
    section()->reload();
    int checked = 0;
    for (CardViewController *card : canvas()->controls()) {
        QLabel *bar = nullptr;
        if (auto *scene = qobject_cast<SceneCardViewController *>(card))
            bar = scene->titleBar();
        else if (auto *sequence = qobject_cast<SequenceCardViewController *>(card))
            bar = sequence->titleBar();
        if (!bar)
            continue;
        EXPECT_EQ(bar->palette().color(QPalette::Window), expected);
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

// A scene card of a beat has an advice button in its title bar: it opens the
// advice on the scene's beat.
TEST_F(BoardEditingWindow, ASceneCardsAdviceButtonOpensItsBeatsAdvice)
{
    SceneCardViewController *card = sceneCard();
    ASSERT_NE(card, nullptr);
    const QString sortOrder = value(QStringLiteral(
        "SELECT s.SortOrder FROM tblSceneCard c JOIN tblBeat b ON b.BeatUUID = c.BeatUUID JOIN "
        "tblBeatSheetSection s ON s.BeatSheetSectionUUID = b.BeatSheetSectionUUID WHERE "
        "c.SceneCardUUID = '%1'").arg(scene->entityUUID()));
    ASSERT_FALSE(sortOrder.isEmpty());             // the starter cards stand on beats
    ASSERT_TRUE(card->adviceButton()->isVisible());
    QTest::mouseClick(card->adviceButton(), Qt::LeftButton);
    infoWindowController *shown = document->guide().infoWindows().window(QStringLiteral("IBBEAT") + sortOrder);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
}

// A Final Draft file as this program exports it, its scenes all on page 1,
// imported through Scene > Import: the new cards stand side by side on the
// board shown, none over another.
TEST(BoardImportWindow, ScenesOfOnePageStandApart)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Import"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    QCoreApplication::processEvents();
    ScriptExportModel model;
    for (const char *heading : {"INT. SIGNAL BOX - DAY", "EXT. PLATFORM - DAY", "INT. TRAIN - DAY"}) {
        ExportBoardObject object;
        object.entityType = kSceneCardEntityType;
        object.pageNumber = 1;
        object.scene.hasActiveVersion = true;
        object.scene.sceneHeading = QLatin1String(heading);
        object.scene.paragraphs = {{ScriptStyle::kSceneHeading, QLatin1String(heading)},
                                   {ScriptStyle::kAction, QStringLiteral("A bell rings.")}};
        model.objects.append(object);
    }
    const QString script = fixture.path(QStringLiteral("one-page.fdx"));
    {
        QFile out(script);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(FinalDraftWriter::documentBytes(model));
    }
    fixture.dialogs().answers << script;
    fixture.app().menus().perform(MenuItem::mnuSImportFinalDraft);
    ScriptCommands &commands = document->sections().boardsSection->scriptCommands();
    ASSERT_TRUE(spinUntil([&] { return !commands.isReading() && !commands.progressWindow(); },
                          kWaitMilliseconds));
    QCoreApplication::processEvents();
    BoardViewController *canvas = document->sections().boardsSection->canvas();
    ASSERT_NE(canvas, nullptr);
    std::vector<QRect> scenes;
    for (CardViewController *card : canvas->controls()) {
        if (card->boardEntity() && card->boardEntity()->entityType() == BoardEntity::kSceneCardType
            && card->boardEntity()->onBoardFlag() == 1)
            scenes.push_back(card->view()->geometry());
    }
    ASSERT_EQ(scenes.size(), 3u);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        for (std::size_t j = i + 1; j < scenes.size(); ++j)
            EXPECT_FALSE(scenes[i].intersects(scenes[j]))
                << scenes[i].x() << "," << scenes[i].y() << " and " << scenes[j].x() << ","
                << scenes[j].y();
    }
}

// A scene card of the default size on the board, as the window first shows,
// paints a heading a little wider than its field whole, in a face a little
// smaller than its own (not below three quarters of it); a heading far too
// long for it ends in "…" in its own face.
TEST_F(BoardEditingWindow, ADefaultCardShowsItsHeadingWholeWhereItCan)
{
    const auto held = records<SceneCard>(project()).getForUUID(scene->entityUUID());
    ASSERT_NE(held, nullptr);
    const int heading = int(SceneCardViewController::Field::Heading);
    const QString fits = QStringLiteral("INT. SIGNAL BOX - DAY (RAIN)");
    const QString tooLong = QStringLiteral("INT. SIGNAL BOX ON THE OLD NORTHERN LINE - DAY");
    for (const QString &text : {fits, tooLong}) {
        SCOPED_TRACE(text.toStdString());
        held->setSceneHeading(text);
        ChangeContext none;
        ASSERT_TRUE(held->save(none));
        section()->reload();
        QCoreApplication::processEvents();
        SceneCardViewController *card = sceneCard();
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->view()->size(), QSize(250, 175));
        PaintedCardTexts &texts = *card->texts();
        const int width = texts.fieldRect(heading).width();
        const QFont own = QFont(texts.fieldFont(heading).resolve(texts.font()), &texts);
        QFont least = own;
        least.setPointSizeF(own.pointSizeF() * 0.75);
        // The cases stand as they say: wider than the field in its own face,
        // and within it (or not) at three quarters of it.
        ASSERT_GT(QFontMetricsF(own).horizontalAdvance(text), width);
        ASSERT_EQ(QFontMetricsF(least).horizontalAdvance(text) <= width, text == fits);
        if (text == fits) {
            EXPECT_EQ(texts.paintedText(heading), text);
            EXPECT_LT(texts.paintedFont(heading).pointSizeF(), own.pointSizeF());
            EXPECT_GE(texts.paintedFont(heading).pointSizeF(), least.pointSizeF());
            EXPECT_LE(QFontMetricsF(texts.paintedFont(heading)).horizontalAdvance(text), width);
        } else {
            EXPECT_TRUE(texts.paintedText(heading).endsWith(QChar(0x2026)));
            EXPECT_EQ(texts.paintedFont(heading), own);
        }
    }
}

namespace {

// Drops the drag a list's row starts where the platform would, while it runs:
// the offscreen platform ends a drag at once, but the drag's picture is the
// row's own, grabbed while the drag stands ready, so the row's first paint
// then delivers the drag's enter, move and drop to the list at point.
class DropWhileDragging final : public QObject
{
public:
    DropWhileDragging(CardListView &list, const QPoint &point) : m_list(list), m_point(point) {}
    bool dropped = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QDrag *drag = m_list.findChild<QDrag *>();
        if (event->type() != QEvent::Paint || dropped || !drag || !drag->mimeData())
            return QObject::eventFilter(watched, event);
        dropped = true;
        QWidget *viewport = m_list.viewport();
        const QMimeData *mime = drag->mimeData();
        QDragEnterEvent enter(m_point, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(m_point, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        if (move.isAccepted()) {
            QDropEvent drop(QPointF(m_point), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CardListView &m_list;
    QPoint m_point;
};

} // namespace

// In the board as a list, a scene card's row dragged with the mouse to just
// under the next section's header takes that section's column and its left
// edge, in one step.
TEST_F(BoardEditingWindow, ARowDraggedWithTheMouseInTheBoardListTakesThePlaceItShows)
{
    CardListView *list = boardShownAsList();
    ASSERT_NE(list, nullptr);
    const CardListModel &model = *list->model();
    const int from = sceneRow(model);
    // The next section's header below the card's row.
    int header = from + 1;
    while (from >= 0 && header < model.rowCount()
           && model.row(header).divider != DividerKind::BoardSection)
        ++header;
    ASSERT_GE(from, 0);
    ASSERT_LT(header, model.rowCount());
    const QString sectionUUID = model.row(header).uuid;
    // Both rows in view, the card's at the top.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + list->rowRect(from).top());
    QCoreApplication::processEvents();
    ASSERT_LE(list->rowRect(header).bottom(), list->viewport()->height());
    ASSERT_NE(list->rowWidget(from), nullptr);
    QWidget *row = list->rowWidget(from)->widget();
    ASSERT_NE(row, nullptr);
    const QString before = tableDump(file);
    // Dropped just inside the top of the row under the header.
    const QRect target = header + 1 < model.rowCount() ? list->rowRect(header + 1) : list->rowRect(header);
    DropWhileDragging dropper(*list, QPoint(target.center().x(), target.top() + 2));
    for (QWidget *painted : row->findChildren<QWidget *>())
        painted->installEventFilter(&dropper);
    row->installEventFilter(&dropper);
    const QPoint grip = list->rowRect(from).center();
    QWidget *under = list->viewport()->childAt(grip);
    ASSERT_NE(under, nullptr);
    const QPoint at = under->mapFrom(list->viewport(), grip);
    QTest::mousePress(under, Qt::LeftButton, {}, at);
    const QPoint to = at + QPoint(0, 30);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(under->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &move);
    ASSERT_TRUE(dropper.dropped);
    settle();
    expectAtTheLeftOfSection(sectionUUID);
    expectOneStep(before, localizedString(QStringLiteral("Reorder")));
}
