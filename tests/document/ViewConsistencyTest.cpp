#include "DocumentFixture.h"
#include "ViewSnapshots.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/EpisodeWindows.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "viewmodels/storyworld/StoryWorldCommands.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/beats/BeatSection.h"
#include "views/boards/BoardsSection.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "controls/CustomTextField.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Kind {
    const char *name;
    ProjectKind project;
};

const Kind kKinds[] = {{"Movie", {1, 1}}, {"TVSeries", {2, 2}}, {"NovelByChapter", {4, 3}}};

// The sessions run in blocks, each block one case, so that the shards of the
// program share them: kBlocks per kind of project, kSessions sessions each
// (54 in all), unless the program is run with --view-consistency-sessions=N
// (N in all); --view-consistency-seed=S starts the seeds elsewhere.
constexpr int kBlocks = 6;
constexpr int kSessions = 3;

struct Block {
    Kind kind;
    int block;
};

std::vector<Block> blocks()
{
    std::vector<Block> all;
    for (const Kind &kind : kKinds) {
        for (int block = 0; block < kBlocks; ++block)
            all.push_back({kind, block});
    }
    return all;
}

int argumentValue(const QString &name, int fallback)
{
    const QString prefix = QStringLiteral("--%1=").arg(name);
    for (const QString &argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size()).toInt();
    }
    return fallback;
}

constexpr int kSteps = 30;

// One session: a project of the kind in its window, with a character and a
// thing full view and a scene full view open (and, in a series, the window of
// its first episode); every step one edit through a window, or Undo or Redo.
class Session
{
public:
    Session(DocumentFixture &fixture, const Kind &kind, quint32 seed)
        : m_fixture(fixture), m_random(seed)
    {
        m_file = fixture.completedProjectFile(kind.project,
                                              QStringLiteral("%1-%2").arg(kind.name).arg(seed));
        m_document = fixture.open(m_file);
        if (!m_document)
            return;
        m_document->windowBecameKey();
        m_undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        m_redo = fixture.app().menus().action(MenuItem::mnuERedo);
        Story &project = *m_document->currentStory();
        for (const char *name : {"Ann", "Bob"}) {
            inserted<Character>(project, [&](Character &made) {
                made.setCharacterName(QString::fromLatin1(name));
                made.setStoryUUID(project.uuid());
            });
        }
        auto thing = inserted<Thing>(project, [&](Thing &made) {
            made.setTitle(QStringLiteral("Locket"));
            made.setStoryUUID(project.uuid());
        });
        const QString character = fileValue(
            m_file, QStringLiteral("SELECT CharacterUUID FROM tblCharacter WHERE DeletedFlag = 0 "
                                   "ORDER BY rowid LIMIT 1"));
        // Ann's card on the board shown, the holding area open.
        Board *board = m_document->boards() ? m_document->boards()->currentBoard() : nullptr;
        if (board && !board->beatBoardSections.empty()) {
            inserted<BoardEntity>(project, [&](BoardEntity &entity) {
                entity.setBoardUUID(board->boardUUID());
                entity.setEntityType(1);
                entity.setEntityUUID(character);
                entity.setOnBoardFlag(1);
                entity.setWidth(300);
                entity.setHeight(70);
                entity.setBeatBoardSectionUUID(board->beatBoardSections.front()->uuid());
            });
        }
        project.setBlotboxSectionShowing(1);
        m_document->sections().boardsSection->reload();
        m_document->sections().fullViews->open(FullViewKind::Character, character);
        if (thing)
            m_document->sections().fullViews->open(FullViewKind::Thing, thing->uuid());
        const QString card = fileValue(
            m_file, QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity WHERE EntityType = 7 "
                                   "AND DeletedFlag = 0 ORDER BY rowid LIMIT 1"));
        if (!card.isEmpty())
            m_document->sections().fullViews->open(FullViewKind::SceneCard, card);
        if (kind.project.fileType == 2) {
            const QString episode = fileValue(
                m_file, QStringLiteral("SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID <> '' "
                                       "AND DeletedFlag = 0 ORDER BY StoryNumber LIMIT 1"));
            if (!episode.isEmpty())
                m_episode = m_document->episodes().open(episode);
        }
        m_document->windowBecameKey();
        QApplication::processEvents();
    }

    ~Session()
    {
        if (m_document && m_document->mainWindowController())
            m_document->mainWindowController()->closeCurrentProject();
        m_fixture.settle();
    }

    bool isOpen() const { return m_document != nullptr; }
    const QStringList &log() const { return m_log; }

    // One random step; false when a view does not show what it shows built
    // afresh (the difference is in mismatch).
    bool step()
    {
        const std::vector<std::pair<const char *, std::function<bool()>>> steps{
            {"add a thing with the full view's +", [this] { return addInFullView(FullViewKind::Thing); }},
            {"delete the thing shown in its full view",
             [this] { return deleteInFullView(FullViewKind::Thing); }},
            {"delete the character shown in its full view",
             [this] { return deleteInFullView(FullViewKind::Character); }},
            {"add a thing from the Story menu",
             [this] { return !m_document->storyWorld()->addThing().isEmpty(); }},
            {"add a location from the Story menu",
             [this] { return !m_document->storyWorld()->addLocation().isEmpty(); }},
            {"rename the character in its full view", [this] { return renameCharacter(); }},
            {"show another tab of the beat section", [this] { return showTab(); }},
            {"move a board card to the holding area", [this] { return toHoldingArea(); }},
            {"delete a card of the board", [this] { return deleteCard(); }},
            {"type a page count", [this] { return typePageCount(); }},
            {"Edit > Undo", [this] { return trigger(m_undo); }},
            {"Edit > Undo", [this] { return trigger(m_undo); }},
            {"Edit > Redo", [this] { return trigger(m_redo); }},
        };
        const auto &[name, action] = steps[m_random.bounded(int(steps.size()))];
        const bool done = action();
        m_log << QString::fromLatin1(name) + (done ? QString() : QStringLiteral(" (nothing)"));
        QApplication::processEvents();
        return consistent(*m_document) && (!m_episode || consistent(*m_episode));
    }

    QString mismatch;

private:
    bool consistent(Document &document)
    {
        const QStringList shown = ViewSnapshots::window(document);
        ViewSnapshots::rebuild(document);
        const QStringList fresh = ViewSnapshots::window(document);
        mismatch = QString::fromStdString(ViewSnapshots::difference(shown, fresh));
        if (mismatch.isEmpty())
            return true;
        return false;
    }

    FullObjectViewController *objects(FullViewKind kind) const
    {
        FullViewWindow *window = m_document->sections().fullViews->window(kind);
        return window ? window->objectView() : nullptr;
    }

    bool addInFullView(FullViewKind kind)
    {
        FullObjectViewController *view = objects(kind);
        if (!view)
            return false;
        QTest::mouseClick(view->addButton(), Qt::LeftButton);
        // A name, so that the new object may stay when the view moves on.
        if (FullViewFrame *frame = view->fullView()) {
            frame->nameField()->setFocus();
            QTest::keyClicks(frame->nameField(), QStringLiteral("New"));
            QTest::keyClick(frame->nameField(), Qt::Key_Tab);
            frame->endEditing();            // where the focus would have left the field
        }
        return true;
    }

    bool deleteInFullView(FullViewKind kind)
    {
        FullObjectViewController *view = objects(kind);
        if (!view || view->sliderItems().size() < 2)
            return false;
        view->deleteCurrentObject();
        return true;
    }

    bool renameCharacter()
    {
        FullObjectViewController *view = objects(FullViewKind::Character);
        FullViewFrame *frame = view ? view->fullView() : nullptr;
        if (!frame)
            return false;
        frame->nameField()->setFocus();
        QTest::keyClicks(frame->nameField(), QString(QChar(u'a' + m_random.bounded(26))));
        QTest::keyClick(frame->nameField(), Qt::Key_Tab);
        frame->endEditing();                // where the focus would have left the field
        return true;
    }

    bool showTab()
    {
        BeatSectionTabViewController *strip = m_document->sections().beatSection->tabStrip();
        QPushButton *button = strip ? strip->button(1 + m_random.bounded(4)) : nullptr;
        if (!button || !button->isVisible())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // A card of the shown board, chosen at random; empty when it has none.
    QString boardCard()
    {
        Board *board = m_document->boards() ? m_document->boards()->currentBoard() : nullptr;
        if (!board || board->boardEntities.empty())
            return QString();
        const auto &cards = board->boardEntities.records();
        return cards[m_random.bounded(int(cards.size()))]->uuid();
    }

    // The card's own menu asks, the answer moves it.
    bool toHoldingArea()
    {
        const QString card = boardCard();
        if (card.isEmpty())
            return false;
        m_document->questions().answered(QuestionId::boardEntityToBlotbox, 1, card);
        return true;
    }

    bool deleteCard()
    {
        const QString card = boardCard();
        if (card.isEmpty())
            return false;
        // The question a card dropped on the trash asks, answered Yes.
        const auto entity = records<BoardEntity>(*m_document->currentStory()).getForUUID(card);
        const bool scene = entity && entity->entityType() == BoardEntity::kSceneCardType;
        m_document->questions().answered(scene ? QuestionId::deleteSceneCardBoardEntity
                                               : QuestionId::deleteBoardEntity,
                                         1, card);
        return true;
    }

    bool typePageCount()
    {
        BeatSheetSelectorViewController *selector = m_document->sections().beatSection->selector();
        CustomTextField *pages = selector ? selector->txtPages() : nullptr;
        if (!pages || !pages->isVisible() || !pages->isEnabled())
            return false;
        pages->selectAll();
        QTest::keyClick(pages, Qt::Key_Backspace);
        QTest::keyClicks(pages, QString::number(90 + 10 * m_random.bounded(30)));
        QTest::keyClick(pages, Qt::Key_Return);
        return true;
    }

    bool trigger(QAction *action)
    {
        m_document->windowBecameKey();
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    DocumentFixture &m_fixture;
    QRandomGenerator m_random;
    QString m_file;
    Document *m_document = nullptr;
    Document *m_episode = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    QStringList m_log;
};

class ViewConsistency : public ::testing::TestWithParam<Block>
{
protected:
    void SetUp() override
    {
        fixture.controller().setQuestionPresenter(
            [](const QString &, const QString &, QWidget *, SectionHost::Answered answered) {
                answered(2);
            });
    }

    DocumentFixture fixture;
};

} // namespace

// Random sessions of edits made the way a writer makes them, with undo and
// redo between them: after every step each open view shows what the same
// view shows built afresh from the file.
TEST_P(ViewConsistency, EveryOpenViewShowsTheFileAfterEveryStep)
{
    const int total = argumentValue(QStringLiteral("view-consistency-sessions"),
                                    kSessions * kBlocks * int(std::size(kKinds)));
    const int sessions = (total + kBlocks * int(std::size(kKinds)) - 1) / (kBlocks * int(std::size(kKinds)));
    const int firstSeed = argumentValue(QStringLiteral("view-consistency-seed"), 1)
                          + GetParam().block * sessions;
    const Kind &kind = GetParam().kind;
    for (int seed = firstSeed; seed < firstSeed + sessions; ++seed) {
        Session session(fixture, kind, quint32(seed));
        ASSERT_TRUE(session.isOpen()) << "seed " << seed;
        for (int step = 1; step <= kSteps; ++step) {
            if (!session.step()) {
                ADD_FAILURE() << kind.name << " seed " << seed << ", step " << step << ":\n"
                              << session.log().join(u'\n').toStdString() << "\n"
                              << session.mismatch.toStdString();
                return;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Projects, ViewConsistency, ::testing::ValuesIn(blocks()),
                         [](const ::testing::TestParamInfo<Block> &info) {
                             return std::string(info.param.kind.name) + "_"
                                    + std::to_string(info.param.block);
                         });
