#include "SessionProject.h"

#include "core/Story.h"
#include "records/scenes/Note.h"
#include "viewmodels/notes/NotesBoardFollower.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// What the board shows of its records: each note's key, title, type and
// order, and the layout code.
auto shownOf(const NotesBoard &board)
{
    std::vector<std::tuple<QString, QString, QString, qint64>> notes;
    for (const std::shared_ptr<Note> &note : board.notes())
        notes.emplace_back(note->uuid(), note->title(), note->noteTypeUUID(),
                           note->fixedLayoutSortOrder());
    return std::make_pair(board.layoutCode(), notes);
}

} // namespace

// The board's records follow the notes the same way whoever wrote them: a
// note added on another board of the project, its undo and redo, and a
// partner's retitling each leave the follower holding what a board read on
// the file opened afresh holds, told once when the change has returned. A
// change of only the order of cards that stand in that order already (the
// board's own column move) asks nothing; of cards that stand otherwise, a read.
TEST(NotesBoardFollower, FollowsEverySourceTheSameWay)
{
    SessionProject project;
    Story &story = project.story();
    bool cardsShowOrder = false;
    NotesBoardFollower follower(*project.session, story, [&cardsShowOrder] { return cardsShowOrder; });
    NotesBoard other(*project.session, story);
    ASSERT_TRUE(other.reload());
    ASSERT_FALSE(other.noteTypes().empty());
    int told = 0;
    QObject::connect(&follower, &NotesBoardFollower::rowsChanged, [&told] { ++told; });
    QString added;
    const auto note = [&] {
        NotePlacement::NewNote placed;
        placed.typeUUID = other.noteTypes().front()->uuid();
        placed.width = 250;
        placed.height = 125;
        added = other.addNote(placed, QSizeF(1000, 1000), QStringLiteral("NEWNOTE"), QString());
        ASSERT_FALSE(added.isEmpty());
    };
    const auto undo = [&] { ASSERT_TRUE(project.session->undo(*project.window)); };
    const auto redo = [&] { ASSERT_TRUE(project.session->redo(*project.window)); };
    const auto partner = [&](const char *set, std::vector<int> columns) {
        project.partnersBatch(QStringLiteral("UPDATE tblNote SET %1 WHERE NoteUUID = '%2'")
                                  .arg(QLatin1String(set), added),
                              Note::kTableNumber, added, RecordChange::Updated, std::move(columns));
    };
    const struct {
        const char *name;
        std::function<void()> write;
        bool cardsShowOrder;
        int told;
    } steps[] = {
        {"a note added on another board", note, false, 1},
        {"its undo", undo, false, 1},
        {"its redo", redo, false, 1},
        {"retitled by a partner", [&] { partner("Title = 'Cast'", {Note::TitleColumn}); }, false, 1},
        {"reordered, the cards standing otherwise",
         [&] { partner("FixedLayoutSortOrder = 7", {Note::FixedLayoutSortOrderColumn}); }, false, 1},
        {"reordered, the cards standing so already",
         [&] { partner("FixedLayoutSortOrder = 8", {Note::FixedLayoutSortOrderColumn}); }, true, 0},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        cardsShowOrder = step.cardsShowOrder;
        told = 0;
        step.write();
        EXPECT_EQ(told, 0);                 // not while the change is told
        QCoreApplication::processEvents();
        EXPECT_EQ(told, step.told);
        if (step.told == 0)
            continue;
        const SessionProject::Afresh fresh = project.afresh();
        NotesBoard read(*fresh.session, fresh.story());
        ASSERT_TRUE(read.reload());
        EXPECT_EQ(shownOf(follower.board()), shownOf(read));
    }
}
