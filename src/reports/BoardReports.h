#pragma once

#include "core/RecordAccessor.h"
#include "records/board/BoardObjects.h"

#include <QColor>
#include <QString>

#include <array>

class BoardEntity;
class BoardSequence;
class SceneCard;
class Story;
struct ReportContext;
struct ReportInfo;

// The blocks of one board object in a list report, each placed from y with the
// report's record (whose alignment, indent and minimum line space they set as
// they go), answering the next free y.
namespace BoardBlocks {

// A card of a character, location, thing, relationship, set-up or pay-off:
// its name in bold with its picture, the card's description, a rule.
float entity(ReportContext &run, ReportInfo &info, const BoardEntity &entity, float y);
// A scene card: its heading with the page number at the right, its
// description, the emotional change and conflict rows, a rule.
float sceneCard(ReportContext &run, ReportInfo &info, const BoardEntity &entity, float y);
// A sequence in its type's colours on a box of its fill colour: title,
// description and the headings and descriptions of its scenes.
bool sequence(ReportContext &run, ReportInfo &info, const BoardSequence &sequence, float &y);

} // namespace BoardBlocks

namespace BoardReports {

// The cards and sequences of the board options.boardUUID, on the board itself
// or in its holding area, retained, and as board objects: the cards, then the
// sequences, in no set order.
struct BoardContents {
    RecordList<BoardEntity> entities;
    RecordList<BoardSequence> sequences;
    BoardObjectList objects;
};
bool boardContents(ReportContext &run, bool holdingArea, BoardContents &contents);

// The fill colours of a scene card's six colour codes; white for a slot that
// is empty or names no colour code.
std::array<QColor, 6> colourStrip(Story &project, const SceneCard &card);

// The scene cards on the board options.boardUUID itself (not those in its
// holding area or in sequences) in the board's reading order, retained into
// entities. False when they could not be read (logged).
bool sceneCardsInReadingOrder(ReportContext &run, RecordList<BoardEntity> &entities);

// The page a scene card prints beside its heading: its beat-sheet page, or
// nothing on the story-group board of a series or a novel by chapter, whose
// cards lie on no page.
QString pageNumberText(ReportContext &run, const BoardEntity &entity);

// The scene cards of the board, each through the scene-card block, 2 points
// apart. No scene card on the board sets noScenes and answers false.
bool sceneCardSummary(ReportContext &run, bool &noScenes);

// Every scene card on the board in full: heading and page, description, beat
// with its pages, location, start and end, emotional change and conflict, the
// set-ups and pay-offs on its card with their partners, its characters, things
// and relationships with their pictures, its notes and attachments. No scene
// card on the board sets noScenes and answers false.
bool sceneCardDetails(ReportContext &run, bool &noScenes);

// The holding area of the board options.boardUUID: under each act of its beat
// sheet and each board section of the act ("%@ (%ld)" or "%@ (%ld-%ld)"), the
// cards and sequences waiting there in reading order. A board without a beat
// sheet (a story-group board) lists them all in the story-group order. False
// when the records could not be read (logged).
bool holdingArea(ReportContext &run);

} // namespace BoardReports
