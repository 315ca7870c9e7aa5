/*
 * Supplies the rows that the board tests start from and loads a board back for them. The add
 * helpers fill a local record, insert it through inserted and return its key, so a test ties rows
 * together by passing one helper's key to the next. Order matters for the beat-sheet helpers:
 * addStyle creates the style that addBeatSheet names, and loadBoard takes the resulting sheet when
 * a layout is wanted.
 */
#include "BoardRows.h"

#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/scenes/SceneCard.h"
#include "records/setups/Setup.h"

#include <gtest/gtest.h>

namespace BoardRows {

// The size is the same for each board made here, so tests differ only in owner, title and active
// flag.
QString addBoard(Story &story, const QString &ownerUUID, const QString &title, qint64 active)
{
    Board board;
    board.setEntityUUID(ownerUUID);
    board.setTitle(title);
    board.setActiveBoardFlag(active);
    board.setBoardWidth(2000);
    board.setBoardHeight(880);
    return inserted(story, board);
}

// The caller picks the key. Since it is set before the insert, inserted keeps it and does not ask
// for a new one; an empty uuid would get a generated key.
QString addSection(Story &story, const QString &uuid, qint64 sortOrder, const QString &actUUID)
{
    BeatBoardSection section;
    section.setUUID(uuid);
    section.setSortOrder(sortOrder);
    section.setActUUID(actUUID);
    return inserted(story, section);
}

// The keys are stored as given and not looked up here, so a test may name an entity that has no
// row of its own, such as "a", when only the board entity matters.
QString addEntity(Story &story, const QString &boardUUID, qint64 entityType,
                  const QString &entityUUID, qint64 onBoardFlag, float left, float top,
                  const QString &sectionUUID)
{
    BoardEntity entity;
    entity.setBoardUUID(boardUUID);
    entity.setEntityType(entityType);
    entity.setEntityUUID(entityUUID);
    entity.setOnBoardFlag(onBoardFlag);
    entity.setPercentageLeft(left);
    entity.setPercentageTop(top);
    entity.setBeatBoardSectionUUID(sectionUUID);
    entity.setWidth(250);
    entity.setHeight(175);
    return inserted(story, entity);
}

// The title is the same for each sequence, so tell sequences apart by the returned key.
QString addSequence(Story &story, const QString &boardUUID, qint64 onBoardFlag, float left,
                    float top, const QString &sectionUUID)
{
    BoardSequence sequence;
    sequence.setBoardUUID(boardUUID);
    sequence.setTitle(QStringLiteral("Chase"));
    sequence.setOnBoardFlag(onBoardFlag);
    sequence.setPercentageLeft(left);
    sequence.setPercentageTop(top);
    sequence.setBeatBoardSectionUUID(sectionUUID);
    return inserted(story, sequence);
}

// entityUUID is the key that addEntity returned, not the key of the scene the board entity stands
// for. The sort order is stored as given, so tests can create gaps and repeats on purpose.
QString addLink(Story &story, const QString &sequenceUUID, const QString &entityUUID,
                qint64 sortOrder)
{
    BoardSequenceBoardSceneCard link;
    link.setBoardSequenceUUID(sequenceUUID);
    link.setSceneCardBoardEntityUUID(entityUUID);
    link.setSortOrder(sortOrder);
    return inserted(story, link);
}

QString addLabel(Story &story, const QString &boardUUID, float left, float top,
                 const QString &sectionUUID)
{
    BoardLabel label;
    label.setBoardUUID(boardUUID);
    label.setDescription(QStringLiteral("Midpoint"));
    label.setPercentageLeft(left);
    label.setPercentageTop(top);
    label.setBeatBoardSectionUUID(sectionUUID);
    return inserted(story, label);
}

QString addFilter(Story &story, const QString &boardUUID, qint64 entityType,
                  const QString &entityUUID)
{
    BoardFilterEntity filter;
    filter.setBoardUUID(boardUUID);
    filter.setEntityType(entityType);
    filter.setEntityUUID(entityUUID);
    return inserted(story, filter);
}

// The entity type is fixed at 10; the caller chooses only the key.
QString addTracking(Story &story, const QString &entityUUID)
{
    EntityTracking tracking;
    tracking.setEntityUUID(entityUUID);
    tracking.setEntityType(10);
    tracking.setDescription(QStringLiteral("Limps"));
    return inserted(story, tracking);
}

QString addSceneCard(Story &story, const QString &colorCode4UUID)
{
    SceneCard scene;
    scene.setSceneHeading(QStringLiteral("INT. HOUSE - DAY"));
    scene.setColorCode4UUID(colorCode4UUID);
    return inserted(story, scene);
}

QString addSetup(Story &story, qint64 sortOrder)
{
    Setup setup;
    setup.setTitle(QStringLiteral("The gun"));
    setup.setSortOrder(sortOrder);
    return inserted(story, setup);
}

void addStyle(Story &story)
{
    // The acts get fixed keys because the columns below refer to them by "act-1" and "act-2".
    for (const char *uuid : {"act-1", "act-2"}) {
        Act act;
        act.setUUID(QString::fromLatin1(uuid));
        inserted(story, act);
    }
    BeatSheetStyle style;
    style.setUUID(QStringLiteral("style-1"));
    inserted(story, style);
    // The single beat runs over pages 1 to 100, the same range that the two columns cover together
    // without a gap or overlap. Its own key is left unset, so inserted has one generated.
    BeatSheetSection beat;
    beat.setBeatSheetStyleUUID(QStringLiteral("style-1"));
    beat.setStartingPageNumber(1);
    beat.setEndingPageNumber(100);
    inserted(story, beat);
    const struct {
        const char *uuid;
        const char *act;
        qint64 start;
        qint64 end;
    } columns[] = {{"bs-1", "act-1", 1, 50}, {"bs-2", "act-2", 51, 100}};
    qint64 order = 0;
    for (const auto &column : columns) {
        BeatBoardSection section;
        section.setUUID(QString::fromLatin1(column.uuid));
        section.setBeatSheetStyleUUID(QStringLiteral("style-1"));
        section.setActUUID(QString::fromLatin1(column.act));
        section.setStartingPageNumber(column.start);
        section.setEndingPageNumber(column.end);
        // Counting up before use numbers the columns from 1: "bs-1" gets 1 and "bs-2" gets 2.
        section.setSortOrder(++order);
        inserted(story, section);
    }
}

// Call addStyle first, as the sheet refers to "style-1". The sheet is inserted before it is
// configured, and a failed configuration is reported without stopping, so the caller still gets
// the sheet.
std::shared_ptr<BeatSheet> addBeatSheet(Story &story, qint64 pageCount)
{
    auto sheet = std::make_shared<BeatSheet>();
    sheet->setBeatSheetStyleUUID(QStringLiteral("style-1"));
    sheet->setPageCount(pageCount);
    inserted(story, *sheet);
    EXPECT_TRUE(sheet->configureBeatSheet());
    return sheet;
}

std::shared_ptr<Board> loadBoard(Story &story, const QString &boardUUID,
                                 const std::shared_ptr<const BeatSheet> &sheet)
{
    const std::shared_ptr<Board> board = records<Board>(story).retainForUUID(boardUUID).shared();
    // The ASSERT macros of GoogleTest return without a value and cannot be used in a function that
    // returns one. The failure is therefore recorded here and the null return ends the load;
    // callers must allow for it.
    EXPECT_TRUE(board);
    if (!board)
        return nullptr;
    EXPECT_TRUE(board->loadAllRelatedEntitiesUsingBeatSheet(story, sheet));
    // The layout is given the size of the board's acts list, so it has to come after the load.
    // Without a sheet the related entities are still loaded, but no layout is made.
    if (sheet)
        board->calculateLayoutForBeatSheet(qsizetype(board->acts.size()));
    return board;
}

} // namespace BoardRows
