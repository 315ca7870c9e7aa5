#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"
#include "records/beatsheets/AdjustedPageNumbers.h"

class MasterAct;
class Story;

// A row of tblAct: one of the large divisions of the project's stories, kept in
// SortOrder. Board sections name their act; a beat sheet holds working copies of
// the acts with the page ranges it derives from its board sections.
class Act final : public CopyableRecord<ActRecord>, public AdjustedPageNumbers
{
public:
    // Takes the master act's key, Title, SortOrder and LockedFlag; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterAct(const MasterAct &master);
    // Takes the other act's key, Title and SortOrder only, for a working copy.
    void copyFromAct(const Act &other);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortActsBySortOrder(const Act &other) const;

    // Sets the act's key, Title and SortOrder from the master act through the
    // setters; LockedFlag, StoryUUID and DeletedFlag keep their values.
    static void copyActFromMasterAct(Act &act, const MasterAct &master);

    // Whether a live act has exactly the title (letter case counts).
    static bool actExists(Story &story, const QString &title);
    // Whether a live beat board section names the act; only board sections do.
    static bool actIsInUse(Story &story, const QString &uuid);

    // The act's pages on the style's page scale, held in memory only like the
    // adjusted ones, 0 until a beat sheet sets them.
    qint64 startingPageNumber() const { return m_startingPageNumber; }
    void setStartingPageNumber(qint64 page) { m_startingPageNumber = page; }
    qint64 endingPageNumber() const { return m_endingPageNumber; }
    void setEndingPageNumber(qint64 page) { m_endingPageNumber = page; }

private:
    qint64 m_startingPageNumber = 0;
    qint64 m_endingPageNumber = 0;
};
