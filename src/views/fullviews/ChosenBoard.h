#pragma once

#include <memory>

class Board;
class CurrentBoards;
class Story;

// The board a full view's boards tab lists, with its cards, while it is
// listed. A board whose cards the project window has read (the board it
// shows, and any other it was asked for) is the window's cached board:
// loading it again here would take its cards from the window when they are
// let go. Any other board is loaded here, with the boards of its beat sheet
// in a single story.
class ChosenBoard final
{
public:
    ChosenBoard(Story &project, Story &shownStory);
    ~ChosenBoard();
    ChosenBoard(const ChosenBoard &) = delete;
    ChosenBoard &operator=(const ChosenBoard &) = delete;

    // The loaded board of the chosen one, after letting go of the board
    // loaded before; window is the project window's boards (none when it has
    // none). nullptr when the board's cards cannot be read.
    std::shared_ptr<Board> load(const Board &chosen, const CurrentBoards *window);
    // Gives back the boards loaded here, or only lets go of them when the
    // window has loaded them since (the cache hands both the same objects,
    // whose cards and layout the window shows). Call before the holder goes.
    void letGo(const CurrentBoards *window);

private:
    Story &m_project;
    Story &m_shownStory;
    std::unique_ptr<CurrentBoards> m_loaded;
};
