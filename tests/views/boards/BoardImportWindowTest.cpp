#include "BoardWindowOpening.h"
#include "DocumentFixture.h"
#include "ViewSnapshots.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "views/beats/BeatAreaCommands.h"
#include "views/beats/BeatSection.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/boards/ScriptCommands.h"
#include "views/cards/CardViewController.h"
#include "views/cardlists/CardListView.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewSlider.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// One paragraph of a script: its Final Draft type and its text.
struct ScriptLine {
    QString type;
    QString text;
    bool operator==(const ScriptLine &) const = default;
};

std::ostream &operator<<(std::ostream &out, const ScriptLine &line)
{
    return out << line.type.toStdString() << ": " << line.text.toStdString();
}

// A scene of a script fixture: the page it starts on, and whether an act
// ends before it.
struct FixtureScene {
    QString page;
    bool actBreakBefore = false;
};

// The paragraphs of scene n, all told apart by their texts.
std::vector<ScriptLine> sceneLines(int n)
{
    const QString number = QString::number(n);
    return {{u"Scene Heading"_s, u"INT. ROOM %1 - DAY"_s.arg(number)},
            {u"Action"_s, u"Rain falls on room %1."_s.arg(number)},
            {u"Character"_s, u"ANNA"_s},
            {u"Dialogue"_s, u"This is room %1."_s.arg(number)},
            {u"Action"_s, u"She leaves room %1."_s.arg(number)}};
}

// A Final Draft file as a screenwriting program writes it, without scene
// numbers: each scene heading names its page, the file's pages are locked,
// and an act break is an "End Of Act" and a "New Act" paragraph.
QByteArray finalDraftFile(const std::vector<FixtureScene> &scenes)
{
    QString content;
    QStringList pages;
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        const FixtureScene &scene = scenes[s];
        if (scene.actBreakBefore) {
            content += u"<Paragraph Type=\"End Of Act\"><Text>END OF ACT ONE</Text></Paragraph>\n"
                       "<Paragraph Type=\"New Act\"><Text>ACT TWO</Text></Paragraph>\n"_s;
        }
        if (pages.isEmpty() || pages.last() != scene.page || scene.actBreakBefore)
            pages << scene.page;
        bool heading = true;
        for (const ScriptLine &line : sceneLines(int(s) + 1)) {
            content += u"<Paragraph Type=\"%1\">"_s.arg(line.type);
            if (heading)
                content += u"<SceneProperties Page=\"%1\" Length=\"1/8\"/>"_s.arg(scene.page);
            heading = false;
            content += u"<Text>%1</Text></Paragraph>\n"_s.arg(line.text);
        }
    }
    QString locked;
    for (int i = 0; i < pages.size(); ++i)
        locked += u"<LockedPage PageNumber=\"%1\" Position=\"%2\"/>\n"_s.arg(pages[i]).arg(i * 1000);
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
            "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n"
            "<Content>\n%1</Content>\n<LockedPages>\n%2</LockedPages>\n</FinalDraft>\n"_s)
        .arg(content, locked)
        .toUtf8();
}

// The scene paragraphs of a Final Draft file in its order (act markers left
// out: the board's acts write their own).
std::vector<ScriptLine> scriptLines(const QByteArray &bytes)
{
    static const QStringList kinds{u"Scene Heading"_s, u"Action"_s, u"Character"_s,
                                   u"Dialogue"_s, u"Parenthetical"_s, u"Transition"_s};
    std::vector<ScriptLine> lines;
    QXmlStreamReader xml(bytes);
    bool inContent = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Content")
            inContent = true;
        else if (xml.isEndElement() && xml.name() == u"Content")
            inContent = false;
        else if (inContent && xml.isStartElement() && xml.name() == u"Paragraph") {
            const QString type = xml.attributes().value(u"Type"_s).toString();
            QString text;
            int depth = 1;
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    ++depth;
                    if (xml.name() == u"Text")
                        text += xml.readElementText(QXmlStreamReader::IncludeChildElements), --depth;
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            if (kinds.contains(type))
                lines.push_back({type, text});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return lines;
}

std::vector<ScriptLine> linesOf(const std::vector<FixtureScene> &scenes)
{
    std::vector<ScriptLine> lines;
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        const std::vector<ScriptLine> scene = sceneLines(int(s) + 1);
        lines.insert(lines.end(), scene.begin(), scene.end());
    }
    return lines;
}

// Scenes on the pages given, in that order.
std::vector<FixtureScene> onPages(std::initializer_list<int> pages)
{
    std::vector<FixtureScene> scenes;
    for (int page : pages)
        scenes.push_back({QString::number(page)});
    return scenes;
}

// A feature script in small: 24 pages, one to four scenes on each.
std::vector<FixtureScene> severalScenesOnManyPages()
{
    std::vector<FixtureScene> scenes;
    for (int page = 1; page <= 24; ++page) {
        for (int s = 0; s < 1 + (page * 7) % 4; ++s)
            scenes.push_back({QString::number(page)});
    }
    return scenes;
}

struct BoardKind {
    const char *name;
    ProjectKind kind;
    bool episode;           // imported into the window of the series' first episode
};

const BoardKind kBoardKinds[] = {
    {"movie", {1, 1}, false},
    {"TV episode", {2, 2}, true},
    {"TV series", {2, 2}, false},
    {"novel by chapter", {4, 3}, false},
};

struct ScriptCase {
    const char *name;
    std::vector<FixtureScene> scenes;
};

std::vector<ScriptCase> scriptCases()
{
    std::vector<FixtureScene> pageAgain = onPages({1, 2, 3});
    pageAgain.push_back({u"3"_s, true});
    pageAgain.push_back({u"4"_s});
    std::vector<FixtureScene> pagesAgain = onPages({1, 2, 3});
    pagesAgain.push_back({u"1"_s, true});
    pagesAgain.push_back({u"2"_s});
    pagesAgain.push_back({u"2"_s});
    return {
        {"one scene a page", onPages({1, 2, 3, 4, 5, 6})},
        {"three on one page", onPages({1, 2, 2, 2, 3})},
        {"eight on the last page", onPages({1, 2, 3, 3, 3, 3, 3, 3, 3, 3})},
        {"a page used again after an act break", pageAgain},
        {"page numbers that start again after an act break", pagesAgain},
        {"several scenes on many pages", severalScenesOnManyPages()},
    };
}

// Scene > Import Final Draft on the path, waited for until it has ended.
void importThroughMenu(DocumentFixture &fixture, Document &document, const QString &path)
{
    fixture.dialogs().answers << path;
    fixture.app().menus().perform(MenuItem::mnuSImportFinalDraft);
    ScriptCommands &commands = document.sections().boardsSection->scriptCommands();
    ASSERT_TRUE(spinUntil([&] { return !commands.isReading() && !commands.progressWindow(); },
                          kWaitMilliseconds));
    QCoreApplication::processEvents();
}

// The window of a new project of the board kind whose one story group holds
// three stories, as the window first shows; nullptr when it does not open.
Document *storyGroupWindowOfThreeStories(DocumentFixture &fixture, const BoardKind &board,
                                          const QString &file)
{
    Document *document = openedBoardWindow(fixture, file, false);
    if (!document)
        return nullptr;
    const QString group = fileValue(file, u"SELECT StoryGroupUUID FROM tblStoryGroup "
                                           "WHERE DeletedFlag = 0"_s);
    document->beatAreaCommands()->raiseStoryCount(group, 1, 3);
    QCoreApplication::processEvents();
    return document;
}

// Scrolls the canvas so that the centre of its view lies over the column of
// the story label; the part in view.
QRectF viewCentredOn(BoardsSection &section, const QRectF &label)
{
    QScrollArea &area = *section.scrollArea();
    area.horizontalScrollBar()->setValue(int(label.center().x()) - area.viewport()->width() / 2);
    QCoreApplication::processEvents();
    return QRectF(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value(),
                  area.viewport()->width(), area.viewport()->height());
}

// The board entities of the scene cards placed on the board, each with the
// member story whose column holds it: "entity:story".
QStringList placedCardsOf(const QString &file, const QString &boardUUID)
{
    return fileValue(file, u"SELECT group_concat(BoardEntityUUID || ':' || BeatBoardSectionUUID, '|') "
                           "FROM tblBoardEntity WHERE BoardUUID = '%1' AND EntityType = 7 "
                           "AND OnBoardFlag = 1 AND DeletedFlag = 0"_s.arg(boardUUID))
        .split(u'|', Qt::SkipEmptyParts);
}

// The Final Draft file exported from the window's board, read back.
QByteArray exportedThroughMenu(DocumentFixture &fixture, const QString &exported)
{
    fixture.dialogs().answers << fixture.path(u"out.fdx"_s);
    fixture.app().menus().perform(MenuItem::mnuSEFinalDraft);
    QFile back(exported);
    return back.open(QIODevice::ReadOnly) ? back.readAll() : QByteArray();
}

} // namespace


// A script imported into a new project of each kind of board through the
// menu and exported again to Final Draft comes back in its own order: every
// scene heading and every paragraph where the file had it.
TEST(BoardImportWindow, AnImportedScriptExportsInItsOwnOrder)
{
    for (const BoardKind &board : kBoardKinds) {
        for (const ScriptCase &script : scriptCases()) {
            SCOPED_TRACE(std::string(board.name) + ", " + script.name);
            DocumentFixture fixture;
            QString exported;
            fixture.controller().setFileOpener([&](const QString &path) {
                exported = path;
                return true;
            });
            const QString file = fixture.completedProjectFile(board.kind, u"Import"_s);
            Document *document = openedBoardWindow(fixture, file, board.episode);
            ASSERT_NE(document, nullptr);
            const QString in = fixture.path(u"in.fdx"_s);
            {
                QFile out(in);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(finalDraftFile(script.scenes));
            }
            importThroughMenu(fixture, *document, in);
            ASSERT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();

            fixture.dialogs().answers << fixture.path(u"out.fdx"_s);
            fixture.app().menus().perform(MenuItem::mnuSEFinalDraft);
            ASSERT_FALSE(exported.isEmpty());
            QFile back(exported);
            ASSERT_TRUE(back.open(QIODevice::ReadOnly));
            EXPECT_EQ(scriptLines(back.readAll()), linesOf(script.scenes));
        }
    }
}

// A script imported through the menu with the characters list of the beat
// section, a character view and a location view open: the lists and both
// sliders show the imported characters and locations as soon as the import
// has ended, and every open window (the Story menu and the board too) shows
// what the file holds.
TEST(BoardImportWindow, EveryOpenWindowShowsTheImportedCharactersAndLocationsAtOnce)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(ProjectKind{1, 1}, u"Followed"_s);
    Document *document = openedBoardWindow(fixture, file, false);
    ASSERT_NE(document, nullptr);
    Story &project = *document->currentStory();
    const auto character = inserted<Character>(project, [&](Character &made) {
        made.setCharacterName(u"BEN"_s);
        made.setStoryUUID(project.storyUUID());
    });
    const auto location = inserted<SceneLocation>(project, [&](SceneLocation &made) {
        made.setTitle(u"HALL"_s);
        made.setStoryUUID(project.storyUUID());
    });
    ASSERT_TRUE(character && location);
    FullViewWindows &fullViews = *document->sections().fullViews;
    ASSERT_TRUE(fullViews.open(FullViewKind::Character, character->uuid()));
    ASSERT_TRUE(fullViews.open(FullViewKind::SceneLocation, location->uuid()));
    document->windowBecameKey();
    BeatSection &beats = *document->sections().beatSection;
    QTest::mouseClick(beats.tabStrip()->button(2), Qt::LeftButton);

    const QString in = fixture.path(u"in.fdx"_s);
    {
        QFile out(in);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(finalDraftFile(onPages({1, 2, 2})));
    }
    fixture.dialogs().answers << in;
    fixture.app().menus().perform(MenuItem::mnuSImportFinalDraft);
    ScriptCommands &commands = document->sections().boardsSection->scriptCommands();
    ASSERT_TRUE(spinUntil([&] { return !commands.isReading() && !commands.progressWindow(); },
                          kWaitMilliseconds));
    ASSERT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();

    const QString anna = fileValue(file, u"SELECT CharacterUUID FROM tblCharacter WHERE "
                                         "CharacterName = 'ANNA' AND DeletedFlag = 0"_s);
    const QStringList rooms = fileValue(file, u"SELECT group_concat(SceneLocationUUID, '|') FROM "
                                              "tblSceneLocation WHERE Title LIKE 'ROOM %' AND "
                                              "DeletedFlag = 0"_s)
                                  .split(u'|', Qt::SkipEmptyParts);
    ASSERT_FALSE(anna.isEmpty());
    ASSERT_EQ(rooms.size(), 3);
    CardListView *list = beats.list();
    ASSERT_TRUE(list && list->model());
    EXPECT_GE(list->model()->indexOf(u"Character"_s, anna), 0);
    const auto inSlider = [&](FullViewKind kind, const QString &uuid) {
        FullViewWindow *window = fullViews.window(kind);
        if (!window || !window->objectView())
            return false;
        const auto &cards = window->objectView()->sliderItems();
        return std::any_of(cards.begin(), cards.end(),
                           [&](const FullViewSlider::Card &card) { return card.uuid == uuid; });
    };
    EXPECT_TRUE(inSlider(FullViewKind::Character, anna));
    for (const QString &room : rooms)
        EXPECT_TRUE(inSlider(FullViewKind::SceneLocation, room)) << room.toStdString();
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "the import");
}

// A script imported through the menu into the board of a TV series and of a
// novel by chapter, whose group holds three stories, with the view scrolled
// so that its centre lies over the second: each card stands whole in that
// story's column, where a new scene goes (under the view's centre), clear of
// the band's title and the story labels, no two at one place; the export
// reads them in the file's order.
TEST(BoardImportWindow, OnAStoryGroupBoardTheCardsStandInTheColumnWhereANewSceneGoes)
{
    const BoardKind storyGroupBoards[] = {kBoardKinds[2], kBoardKinds[3]};
    const ScriptCase scripts[] = {scriptCases()[1], scriptCases()[5]};
    for (const BoardKind &board : storyGroupBoards) {
        for (const ScriptCase &script : scripts) {
            SCOPED_TRACE(std::string(board.name) + ", " + script.name);
            DocumentFixture fixture;
            QString exported;
            fixture.controller().setFileOpener([&](const QString &path) {
                exported = path;
                return true;
            });
            const QString file = fixture.completedProjectFile(board.kind, u"Import"_s);
            Document *document = storyGroupWindowOfThreeStories(fixture, board, file);
            ASSERT_NE(document, nullptr);
            BoardsSection &section = *document->sections().boardsSection;
            ASSERT_TRUE(section.canvas() && section.scrollArea());
            // The canvas is made again as the import's rows reach it: a copy.
            const BoardCanvasLayout::Frame frame = section.canvas()->frame();
            ASSERT_EQ(frame.rows.size(), 1u);
            ASSERT_EQ(frame.rows.front().labels.size(), 3u);
            ASSERT_EQ(frame.labelStoryUUIDs.size(), 3u);
            ASSERT_EQ(frame.bandLabels.size(), 1u);

            const QRectF label = frame.rows.front().labels[1].frame;
            const QRectF visible = viewCentredOn(section, label);
            // Where a new scene goes: the story whose column holds the point
            // half a card left of the view's centre, 87 points above it.
            const double zoom = double(section.boards()->currentBoard()->layoutZoom());
            const QPointF newScene(visible.center().x() - 125 * zoom, visible.center().y() - 87);
            ASSERT_TRUE(newScene.x() >= label.left() && newScene.x() < label.right());
            // The column above its story label, from the band's top (4).
            const QRectF cell(QPointF(label.left(), 4), QPointF(label.right(), label.top()));

            const QString in = fixture.path(u"in.fdx"_s);
            writeFile(in, finalDraftFile(script.scenes));
            importThroughMenu(fixture, *document, in);
            ASSERT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();

            const QStringList cards =
                placedCardsOf(file, section.boards()->currentBoard()->boardUUID());
            ASSERT_EQ(cards.size(), qsizetype(script.scenes.size()));
            std::set<std::pair<int, int>> corners;
            for (const QString &card : cards) {
                EXPECT_EQ(card.section(u':', 1).toStdString(), frame.labelStoryUUIDs[1].toStdString());
                const std::vector<CardViewController *> shown =
                    section.canvas()->cardsOf(card.section(u':', 0, 0));
                ASSERT_EQ(shown.size(), 1u);
                const QRectF at = QRectF(shown.front()->view()->geometry());
                EXPECT_TRUE(cell.contains(at)) << at.x() << "," << at.y();
                EXPECT_FALSE(at.intersects(frame.bandLabels.front().frame)) << at.x() << "," << at.y();
                for (const QRectF &title : BoardCanvasLayout::columnLabelFrames(frame))
                    EXPECT_FALSE(at.intersects(title)) << at.x() << "," << at.y();
                EXPECT_TRUE(corners.insert({int(at.x()), int(at.y())}).second)
                    << "two cards at " << at.x() << "," << at.y();
            }

            EXPECT_EQ(scriptLines(exportedThroughMenu(fixture, exported)), linesOf(script.scenes));
            ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "the import");
        }
    }
}

// A file of this series and board imported again through the menu, its first
// scene naming the card it made, with the view now over the first story's
// column: the scenes that name no card get new cards that follow the named
// card in its own column, clear of the cards there, and the export reads the
// named card, the cards that stood after it, then the new ones.
TEST(BoardImportWindow, OnAStoryGroupBoardNewCardsFollowTheNamedCardBeforeThem)
{
    DocumentFixture fixture;
    QString exported;
    fixture.controller().setFileOpener([&](const QString &path) {
        exported = path;
        return true;
    });
    const QString file = fixture.completedProjectFile(kBoardKinds[2].kind, u"Import"_s);
    Document *document = storyGroupWindowOfThreeStories(fixture, kBoardKinds[2], file);
    ASSERT_NE(document, nullptr);
    BoardsSection &section = *document->sections().boardsSection;
    ASSERT_TRUE(section.canvas() && section.scrollArea());
    const BoardCanvasLayout::Frame frame = section.canvas()->frame();
    ASSERT_EQ(frame.rows.size(), 1u);
    ASSERT_EQ(frame.rows.front().labels.size(), 3u);
    viewCentredOn(section, frame.rows.front().labels[1].frame);
    const std::vector<FixtureScene> scenes = onPages({1, 2, 2, 3});
    const QString in = fixture.path(u"in.fdx"_s);
    writeFile(in, finalDraftFile(scenes));
    importThroughMenu(fixture, *document, in);
    const QString boardUUID = section.boards()->currentBoard()->boardUUID();
    const QStringList before = placedCardsOf(file, boardUUID);
    ASSERT_EQ(before.size(), 4);
    const QString first = fileValue(
        file, u"SELECT e.BoardEntityUUID FROM tblBoardEntity e JOIN tblSceneCard c ON "
              "c.SceneCardUUID = e.EntityUUID WHERE e.BoardUUID = '%1' AND e.OnBoardFlag = 1 "
              "AND c.SceneHeading = 'INT. ROOM 1 - DAY'"_s.arg(boardUUID));
    ASSERT_FALSE(first.isEmpty());

    const QRectF firstLabel = frame.rows.front().labels[0].frame;
    const QRectF visible = viewCentredOn(section, firstLabel);
    ASSERT_TRUE(visible.center().x() >= firstLabel.left() && visible.center().x() < firstLabel.right());
    QByteArray again = finalDraftFile(scenes);
    again.insert(again.indexOf("<Content"),
                 u"<Quillmark4 StoryUUID=\"%1\" BoardUUID=\"%2\"/>\n"_s
                     .arg(document->thisStory()->storyUUID(), boardUUID)
                     .toUtf8());
    const QByteArray heading = "<Paragraph Type=\"Scene Heading\">";
    again.insert(again.indexOf(heading) + heading.size(),
                 u"<Quillmark4 BoardEntityUUID=\"%1\"/>"_s.arg(first).toUtf8());
    writeFile(in, again);
    importThroughMenu(fixture, *document, in);
    ASSERT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();

    const QStringList after = placedCardsOf(file, boardUUID);
    ASSERT_EQ(after.size(), 7);
    std::vector<QRectF> frames;
    for (const QString &card : after) {
        EXPECT_EQ(card.section(u':', 1).toStdString(), frame.labelStoryUUIDs[1].toStdString());
        const std::vector<CardViewController *> shown =
            section.canvas()->cardsOf(card.section(u':', 0, 0));
        ASSERT_EQ(shown.size(), 1u);
        frames.push_back(QRectF(shown.front()->view()->geometry()));
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(frames[i].intersects(frames[j])) << frames[i].x() << "," << frames[i].y();
    }
    std::vector<ScriptLine> expected = linesOf(scenes);
    const std::vector<ScriptLine> later = linesOf(scenes);
    expected.insert(expected.end(), later.begin() + qsizetype(sceneLines(1).size()), later.end());
    EXPECT_EQ(scriptLines(exportedThroughMenu(fixture, exported)), expected);
}
