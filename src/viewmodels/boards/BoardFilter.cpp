/*
 * Carries the filter from a board's stored flags and rows into tick lists and back again. Loading
 * builds each list before ticking it, the show and hide calls alter the ticks in memory, and
 * apply() turns them into one choice per kind before it opens the undo step that writes them.
 */
#include "viewmodels/boards/BoardFilter.h"

#include "core/TextHelpers.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardFilterEntity.h"
#include "session/UndoableEdit.h"

#include <map>

bool BoardFilter::load(Story &project, const Board &board)
{
    bool read = true;
    for (int kind = 1; kind <= kKinds; ++kind) {
        FilterCheckList &checks = list(kind);
        // build() stands left of &&, so the remaining lists are still built after one has failed;
        // the other order would skip them.
        read = checks.build(project, kind) && read;
        if (board.showFlagForEntityType(kind) == 1) {
            checks.selectAll();
            continue;
        }
        for (const std::shared_ptr<BoardFilterEntity> &filter : board.boardFilterEntities) {
            if (filter->entityType() == kind)
                checks.selectObjectWithUUID(filter->entityUUID());
        }
        // Has to follow the loop above, because a heading is judged by the ticks of its members.
        if (kind == FilterCheckList::Characters || kind == FilterCheckList::Relationships)
            checks.selectTypeIfAllInTypeSelected();
    }
    m_showLabels = board.showLabelsFlag() == 1;
    return read;
}

void BoardFilter::showEverything()
{
    for (FilterCheckList &checks : m_lists)
        checks.selectAll();
    m_showLabels = true;
}

void BoardFilter::hideEverything(bool sceneColoursShown)
{
    for (int kind = 1; kind <= kKinds; ++kind) {
        if (kind == FilterCheckList::SceneColours && !sceneColoursShown)
            continue;
        list(kind).clearAll();
    }
    m_showLabels = false;
}

bool BoardFilter::apply(ProjectSession &session, Board &board) const
{
    std::map<qint64, BoardFilterChoice> choices;
    for (int kind = 1; kind <= kKinds; ++kind) {
        const QStringList selected = list(kind).selectedObjects();
        BoardFilterChoice choice;
        // A selection of just "ALL" becomes the flag and leaves checkedUUIDs empty, so that the
        // word is not handed on as if it were a UUID.
        choice.everyObjectChecked = selected == QStringList{QStringLiteral("ALL")};
        if (!choice.everyObjectChecked)
            choice.checkedUUIDs = selected;
        choices.emplace(kind, std::move(choice));
    }
    UndoableEdit edit(session, localizedString(QStringLiteral("FILTERBOARD")));
    if (!edit.isActive())
        return false;
    if (!BoardFilterEntity::applyBoardFilter(edit.project(), board, choices, m_showLabels,
                                             TextHelpers::stringWithUUID(), edit.context()))
        return false;
    return edit.commit();
}
