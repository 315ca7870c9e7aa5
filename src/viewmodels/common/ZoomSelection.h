#pragma once

#include <QString>

class Board;
class MasterData;
class Story;

// What the zoom selector edits, apart from its widgets: the zoom of one board,
// the zoom of the project's story, or the master default zoom that new
// projects start with. It reads the zoom the sheet opens at and stores a
// story's or a board's new zoom, without undo; the master default is stored
// by the sheet's owner (ZoomSetting::storeDefaultZoom), which also rebuilds
// what the new zoom changes.
class ZoomSelection
{
public:
    enum class Target { Story, Board, MasterDefault };

    static ZoomSelection forStory(Story &story);
    static ZoomSelection forBoard(Story &story, Board &board);
    static ZoomSelection forMasterDefault(MasterData &masterData);

    Target target() const { return m_target; }
    Board *board() const { return m_board; }

    // The fraction (1.0 for 100 per cent) the sheet opens at.
    double currentZoom() const;
    // The string-table key of the sheet's title.
    QString titleKey() const;
    // Writes the fraction into the board's or the story's row, without undo.
    // False when the row was not written (logged), the record then read
    // again as the file holds it; always false for the master default, which
    // is not stored here.
    bool store(float fraction) const;

private:
    ZoomSelection(Target target, Story *story, Board *board, MasterData *masterData)
        : m_target(target), m_story(story), m_board(board), m_masterData(masterData)
    {
    }

    Target m_target;
    Story *m_story;
    Board *m_board;
    MasterData *m_masterData;
};
