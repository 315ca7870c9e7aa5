#pragma once

#include "viewmodels/editors/AddEntityChooser.h"

#include <QtGlobal>

#include <iterator>

// The tabs of the full scene view, widget-free: by position, their ids (0
// notes, 1 attachments, 2 characters, 3 things, 4 relationships, 5 set-ups
// and pay-offs, 6 boards), the display types of their lists (-1: none until a
// board is chosen) and the modes of their choosers (0: none).
namespace SceneViewTabs {

struct Tab {
    int id;
    int displayType;
    int chooserMode;
};

inline constexpr Tab kTabs[] = {
    {0, 9, AddEntityChooser::EntityNoteTypes},
    {6, -1, AddEntityChooser::SceneCardBoards},
    {2, 21, AddEntityChooser::SceneCharacters},
    {3, 22, AddEntityChooser::SceneThings},
    {4, 23, AddEntityChooser::SceneRelationships},
    {5, 28, 0},
    {1, 10, 0},
};
inline constexpr int kCount = int(std::size(kTabs));

// The position of the tab with the id; -1 for an id no tab has.
int positionOf(qint64 id);
// The tab the view opens at for the stored one (-1: none stored): the notes
// for none and for the ids of the tabs the scene view has not (7, 8).
int openingTab(int stored);
// The tab that shows a search hit in the field: the notes, characters,
// things, relationships and attachments; -1 for a field no tab shows.
int tabOfSearchField(int searchField);

} // namespace SceneViewTabs
