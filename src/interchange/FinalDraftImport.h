#pragma once

#include "interchange/ImportReading.h"
#include "interchange/InterchangeResult.h"

#include "core/ChangeContext.h"
#include "core/RecordAccessor.h"
#include "records/board/BoardEntity.h"

#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class BeatSheet;
class Board;
class Story;
class XMLParsedScript;

// What the import needs of the board layout the project window keeps for its
// current board and beat sheet.
class ImportBoardLayout
{
public:
    virtual ~ImportBoardLayout() = default;
    // The beat sheet's page count was changed and saved: configure the beat
    // sheet for it, lay the boards out for it and move the placed cards'
    // sections and pages (the window's page-count handling), writing with the
    // context given, inside the import's transaction. False when a write
    // failed. Notifications of the change wait until finishXMLImport has
    // returned success.
    virtual bool pageCountChanged(BeatSheet &beatSheet, ChangeContext &context) = 0;
    // The left edge of a page of the style's page scale.
    virtual float leftPercentageForPageNumber(qint64 page) = 0;
    // The top of the act's band; "" for no act.
    virtual float topPercentageForAct(const QString &actUUID) = 0;
    // "<section UUID>|<page>" under a point of the board laid out at its zoom
    // (in the zoomed board's points), or "".
    virtual QString boardBeatAndPageNumberForPosition(qint64 x, qint64 y) = 0;
    // The fractions of the place a new card takes, wished at the fractions
    // (left, top) of its page, among the cards placed on the board: a layout
    // that knows the board's columns moves it clear of them. By default the
    // wished place.
    virtual QPointF placeClearOf(const RecordList<BoardEntity> &placed, float left, float top)
    {
        Q_UNUSED(placed);
        return QPointF(left, top);
    }

    // A place on a story-group board: the member story whose column holds
    // it, and the fractions across its column and down its group's band.
    struct StoryPlace {
        QString storyUUID;
        float left = 0;
        float top = 0;
    };
    // On a story-group board, where pages have no columns: the places of
    // count new cards, in reading order, that read after the card given
    // (none for the first cards of the import), among the cards placed on
    // the board. Fewer where the layout finds no more room (none by default).
    virtual std::vector<StoryPlace> storyPlacesAfter(const RecordList<BoardEntity> &placed,
                                                     const std::shared_ptr<BoardEntity> &after,
                                                     std::size_t count)
    {
        Q_UNUSED(placed);
        Q_UNUSED(after);
        Q_UNUSED(count);
        return {};
    }
};

struct FinalDraftImportTarget {
    Story &project;         // the project object: connection and caches
    Story &shownStory;      // the story shown in the window (an open episode, else the project)
    Board &board;           // the current board
    BeatSheet *beatSheet;   // the current beat sheet, configured; none on a story-group board
    ImportBoardLayout &layout;
    // The page-count change is the window's own undo step: its writes (the
    // beat sheet's count and the boards' changes) go to this context when
    // given, the import's other records to the import's.
    ChangeContext *pageCountContext = nullptr;
};

namespace FinalDraftImport {

// Writes a read script into the project: characters and locations of its
// lists, the page count, and per scene a scene card on the board (matched by
// its board-entity UUID when the file names this story and board) with its
// active script version, location and characters. The questions come first;
// then everything is written in one transaction, so that a failure leaves the
// project as it was ("IMPORTFINALDRAFTFAILED"). A No answer writes nothing and
// answers failure with an empty message key. On success the caller tells the
// project's windows ("ScriptImportedNotification"), after the commit.
//
// The script must have been read with code 101 (ImportReading::outcome).
// The records are written with undo texts in context, which no step
// registers: the caller tells the views of their rows once the import is
// kept (BoardCommands::importScript). When the writes are rolled back, the
// records the import changed in memory read the file again.
InterchangeResult finishXMLImport(XMLParsedScript &script, FinalDraftImportTarget &target,
                                  ImportQuestions &questions, ChangeContext &context);

// The location named by a scene heading: the text after its scene intro (a
// combined intro such as INT./EXT., or a "." within the first ten characters),
// cut before its last " - " (or last "."); "" for no location.
QString locationOfHeading(const QString &heading);

// The character a cue names: the cue without the extensions in brackets at
// its end ("EDWARD (V.O.) (CONT'D)" names EDWARD); the whole cue when it is
// nothing but brackets.
QString characterOfCue(const QString &cue);

} // namespace FinalDraftImport
