#pragma once

#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"

#include <memory>
#include <variant>
#include <vector>

class BeatBoardSection;
class Story;

// One object placed on a board: a card, a sequence or a label.
using BoardObject = std::variant<std::shared_ptr<BoardEntity>, std::shared_ptr<BoardSequence>,
                                 std::shared_ptr<BoardLabel>>;
using BoardObjectList = std::vector<BoardObject>;

// One row of a board's shown lists: a column header (a beat board section, or
// a member story on a story-group board) or a board object under it.
using BoardShownItem =
    std::variant<std::shared_ptr<BeatBoardSection>, std::shared_ptr<Story>,
                 std::shared_ptr<BoardEntity>, std::shared_ptr<BoardSequence>,
                 std::shared_ptr<BoardLabel>>;
using BoardShownItemList = std::vector<BoardShownItem>;

// The fields every board object has, read the same way for each kind.
namespace BoardObjects {

inline const BaseDatabaseObject &record(const BoardObject &object)
{
    return std::visit([](const auto &pointer) -> const BaseDatabaseObject & { return *pointer; },
                      object);
}

inline QString beatBoardSectionUUID(const BoardObject &object)
{
    return std::visit([](const auto &pointer) { return pointer->beatBoardSectionUUID(); }, object);
}

inline float percentageLeft(const BoardObject &object)
{
    return std::visit([](const auto &pointer) { return pointer->percentageLeft(); }, object);
}

inline float percentageTop(const BoardObject &object)
{
    return std::visit([](const auto &pointer) { return pointer->percentageTop(); }, object);
}

inline std::shared_ptr<BoardEntity> entity(const BoardObject &object)
{
    const auto *pointer = std::get_if<std::shared_ptr<BoardEntity>>(&object);
    return pointer ? *pointer : nullptr;
}

inline std::shared_ptr<BoardSequence> sequence(const BoardObject &object)
{
    const auto *pointer = std::get_if<std::shared_ptr<BoardSequence>>(&object);
    return pointer ? *pointer : nullptr;
}

inline std::shared_ptr<BoardLabel> label(const BoardObject &object)
{
    const auto *pointer = std::get_if<std::shared_ptr<BoardLabel>>(&object);
    return pointer ? *pointer : nullptr;
}

inline BoardShownItem shownItem(const BoardObject &object)
{
    return std::visit([](const auto &pointer) { return BoardShownItem(pointer); }, object);
}

} // namespace BoardObjects
