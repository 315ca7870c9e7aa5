#pragma once

#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"

#include <QString>

#include <gtest/gtest.h>

// Small rows of the board tables for the board tests, inserted without texts;
// each helper answers the new row's key.
namespace BoardRows {

// Inserts the record without texts, under a new key unless it has one; answers
// its key.
template <class T>
QString inserted(Story &story, T &record)
{
    ChangeContext none;
    EXPECT_TRUE(record.insertIntoDatabase(story, record.uuid().isEmpty(), none));
    return record.uuid();
}

QString addBoard(Story &story, const QString &ownerUUID, const QString &title, qint64 active = 1);
QString addSection(Story &story, const QString &uuid, qint64 sortOrder, const QString &actUUID = {});
QString addEntity(Story &story, const QString &boardUUID, qint64 entityType,
                  const QString &entityUUID, qint64 onBoardFlag, float left = 0.1f,
                  float top = 0.1f, const QString &sectionUUID = {});
QString addSequence(Story &story, const QString &boardUUID, qint64 onBoardFlag, float left = 0.2f,
                    float top = 0.2f, const QString &sectionUUID = {});
QString addLink(Story &story, const QString &sequenceUUID, const QString &entityUUID,
                qint64 sortOrder);
QString addLabel(Story &story, const QString &boardUUID, float left = 0.3f, float top = 0.3f,
                 const QString &sectionUUID = {});
QString addFilter(Story &story, const QString &boardUUID, qint64 entityType,
                  const QString &entityUUID);
QString addTracking(Story &story, const QString &entityUUID);
QString addSceneCard(Story &story, const QString &colorCode4UUID = {});
QString addSetup(Story &story, qint64 sortOrder);

// A beat-sheet style "style-1" on a page scale ending at 100, in two acts:
// board section "bs-1" in act "act-1" over style pages 1-50 and "bs-2" in
// "act-2" over 51-100.
void addStyle(Story &story);
// A new beat sheet of that style at pageCount pages, configured.
std::shared_ptr<BeatSheet> addBeatSheet(Story &story, qint64 pageCount);

// Retains the records of the keys into items, in the keys' order.
template <class T>
void retainInOrder(Story &story, RecordList<T> &items, std::initializer_list<QString> uuids)
{
    for (const QString &uuid : uuids)
        records<T>(story).retainFromQuery(items, RecordAccessor<T>::uuidQuery(), {uuid});
}

// A board loaded as the project window holds it: its cards, sequences,
// labels and filter entities retained into its lists, and with a beat sheet
// its layout lists, laid out at the board's zoom.
std::shared_ptr<Board> loadBoard(Story &story, const QString &boardUUID,
                                 const std::shared_ptr<const BeatSheet> &sheet = nullptr);

} // namespace BoardRows
