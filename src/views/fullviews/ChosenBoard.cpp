/*
 * Finds the chosen board with its cards, either among the window's boards or in a CurrentBoards of
 * its own. load() first lets go of what it read before, then prefers the window's object, and
 * reads for itself only when the window does not hold the cards.
 */
#include "views/fullviews/ChosenBoard.h"

#include "core/Story.h"
#include "viewmodels/boards/CurrentBoards.h"

#include <algorithm>

namespace {

std::shared_ptr<Board> boardOf(const CurrentBoards *boards, const QString &uuid)
{
    if (!boards)
        return nullptr;
    for (const std::shared_ptr<Board> &board : boards->boards()) {
        if (board->uuid() == uuid)
            return board;
    }
    return nullptr;
}

} // namespace

ChosenBoard::ChosenBoard(Story &project, Story &shownStory)
    : m_project(project), m_shownStory(shownStory)
{
}

ChosenBoard::~ChosenBoard() = default;

std::shared_ptr<Board> ChosenBoard::load(const Board &chosen, const CurrentBoards *window)
{
    letGo(window);
    // The window reads the cards of the board it shows, and of others only
    // when asked; a board whose cards it has not read is read here.
    if (window && window->holdsCardsOf(chosen.uuid()))
        return boardOf(window, chosen.uuid());
    if (!m_loaded)
        m_loaded = std::make_unique<CurrentBoards>(m_project, m_shownStory);
    const bool singleStory = m_shownStory.storyFileType() == 1;
    m_loaded->reload(singleStory ? chosen.entityUUID() : QString());
    return m_loaded->loadedBoard(chosen.uuid());
}

void ChosenBoard::letGo(const CurrentBoards *window)
{
    if (!m_loaded)
        return;
    const RecordList<Board> &boards = m_loaded->boards();
    // Compares objects, not UUIDs: a window board with the same UUID but another object does not
    // count as shared. One shared board is enough to choose letGo() for the whole set. Without a
    // window boardOf gives null, which matches none, so cleanHouse() runs.
    const bool windowHasThem = std::any_of(boards.begin(), boards.end(),
                                           [window](const std::shared_ptr<Board> &board) {
                                               return boardOf(window, board->uuid()) == board;
                                           });
    if (windowHasThem)
        m_loaded->letGo();
    else
        m_loaded->cleanHouse();
}
