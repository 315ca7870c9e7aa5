#pragma once

#include "core/EntityType.h"
#include "core/ChangeContext.h"

#include <QString>

#include <memory>

class Beat;
class Board;
class BoardEntity;
class SceneCard;
class Story;

// The rows of other tables that adding and copying a beat sheet create, one
// function per kind, each written through its record class and inserted under
// a new key with the caller's texts. Each answers the inserted record, or
// nullptr when the insert failed (logged by the record base).
namespace BeatSheetRows {

inline constexpr qint64 kSceneCardEntityType = entityCode(EntityType::SceneCard);
inline constexpr qint64 kOnBoard = 1;
inline constexpr qint64 kInHoldingArea = 2;
inline constexpr qint64 kInSequence = 3;
// The size of a scene card that the system puts on a board.
inline constexpr qint64 kCardWidth = 250;
inline constexpr qint64 kCardHeight = 175;

std::shared_ptr<Beat> insertBeat(Story &story, const QString &beatSheetUUID,
                                 const QString &beatSheetSectionUUID, const QString &description,
                                 const QString &comments, ChangeContext &context);

// A new scene card of the story with the localised "SCENEHEADING" heading.
std::shared_ptr<SceneCard> insertSceneCard(Story &story, const QString &storyUUID,
                                           const QString &beatUUID, const QString &description,
                                           const QString &colorCode1UUID, ChangeContext &context);
// A copy of every value column of source (its links, script versions and
// annotations stay behind), bound to beatUUID.
std::shared_ptr<SceneCard> insertSceneCardCopy(Story &story, const SceneCard &source,
                                               const QString &beatUUID, ChangeContext &context);

// A new canvas board of a beat sheet: every kind of item shown, zoom 1.0.
std::shared_ptr<Board> insertBoard(Story &story, const QString &beatSheetUUID,
                                   const QString &title, qint64 width, qint64 height,
                                   ChangeContext &context);
// A copy of every value column of source, owned by entityUUID.
std::shared_ptr<Board> insertBoardCopy(Story &story, const Board &source,
                                       const QString &entityUUID, ChangeContext &context);

// Inserts entity, filled by the caller, under a new key.
bool insertBoardEntity(Story &story, BoardEntity &entity, ChangeContext &context);
// A scene-card entity of the system's card size on a board.
std::shared_ptr<BoardEntity> newSceneCardEntity(const QString &boardUUID,
                                                const QString &sceneCardUUID, qint64 onBoardFlag);
// A copy of every value column of source but TrackingVisibleFlag, which
// starts at 0, on boardUUID.
std::shared_ptr<BoardEntity> newBoardEntityCopy(const BoardEntity &source,
                                                const QString &boardUUID);

} // namespace BeatSheetRows
