#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheetPageMaths.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"

#include <QHash>

class MasterData;
class Story;

// A row of tblBeatSheet: one story's use of a beat-sheet style at a page count
// of its own.
//
// Configuring loads the style, its live sections and board sections (the
// project's shared cache records) and scales their page ranges to PageCount;
// it also derives the beat sheet's acts, working copies of the project's acts
// that belong to this beat sheet alone. The shared records carry the pages of
// the beat sheet of their style configured last, so a holder that shows
// several beat sheets of one style reads each one's pages through
// adjustedPagesForUUID(). Holders configure before they read the lists, again
// after changing PageCount or the style, and give the lists back with
// cleanHouse() before they let the beat sheet go.
class BeatSheet final : public BeatSheetRecord
{
public:
    using PageRange = BeatSheetPageMaths::PageRange;

    // -1, 0 or 1 as this title sorts before, with or after the other's without
    // regard to case; lists are sorted with MasterOrdering::sortByTitle.
    int sortBeatSheetsByTitle(const BeatSheet &other) const;

    // Gives the style, sections and board sections back to their caches and
    // empties the lists (which stay, once made). Changes nothing on a beat
    // sheet that was never configured.
    void cleanHouse();
    // Fills the style, the sections and board sections in SortOrder with their
    // pages scaled to PageCount, and the acts in the order the board sections
    // first name them. A board section whose act is missing or deleted adds no
    // act.
    // False when the rows could not be read; the lists then hold what was read.
    bool configureBeatSheet();
    // Scale the held lists; configureBeatSheet() runs them.
    void calculateAdjustedBeatSheetSections();
    void calculateAdjustedBeatBoardSections();

    bool isConfigured() const { return m_configured; }
    std::shared_ptr<BeatSheetStyle> beatSheetStyle() const { return m_beatSheetStyle.shared(); }
    const RecordList<BeatSheetSection> &beatSheetSections() const { return m_beatSheetSections; }
    const RecordList<BeatBoardSection> &beatBoardSections() const { return m_beatBoardSections; }
    const std::vector<std::shared_ptr<Act>> &acts() const { return m_acts; }

    // This beat sheet's scaled pages of one of its sections or board sections,
    // as its last configuration computed them; {0, 0} for another UUID.
    PageRange adjustedPagesForUUID(const QString &uuid) const;

    // The first board section, in list order, that starts with the section.
    std::shared_ptr<BeatBoardSection> beatBoardSectionForBeatSheetSectionUUID(
        const QString &beatSheetSectionUUID) const;
    std::shared_ptr<BeatBoardSection> beatBoardSectionForSortOrder(qint64 sortOrder) const;
    // The act's first and last page on the style's scale; 0 for an act that
    // is not among the beat sheet's.
    qint64 startingPageNumberForActUUID(const QString &actUUID) const;
    qint64 endingPageNumberForActUUID(const QString &actUUID) const;
    // The first act whose scaled range holds the page, or nullptr.
    std::shared_ptr<Act> actForPageNumber(qint64 page) const;

    // Retains into items the story's live beat sheets that it does not hold
    // yet, by Title in byte order (then key).
    static bool retainBeatSheetsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                      RecordList<BeatSheet> &items);
    // Whether the story has a live beat sheet; no when the rows cannot be counted.
    static bool anyBeatSheetsForStoryUUID(Story &story, const QString &storyUUID);

    // Builds a new beat sheet of the style for story (the project object itself
    // or a member story) through project, the project object: the beat sheet,
    // the story's last-selected-beat-sheet setting, its board, one beat per
    // section with a scene card placed in the section's column, the starter
    // cards of a locked style for a story without cards, and holding-area
    // entries for the story's cards bound to no beat. All in one transaction:
    // the new beat sheet's UUID, or "" with the file and the texts as they were.
    static QString addBeatSheetToStory(Story &project, Story &story, const BeatSheetStyle &style,
                                       MasterData &masterData, ChangeContext &context);
    // Copies a live beat sheet with its beats, their scene cards and its
    // boards; with blank boards only the copied beat cards stand on the new
    // boards, otherwise every board item is copied too. One transaction: the
    // copy's UUID, or "" with nothing written.
    static QString copyBeatSheetFromBeatSheet(Story &story, const QString &beatSheetUUID,
                                              bool startingWithBlankBoards,
                                              ChangeContext &context);
    // Soft-deletes a live beat sheet with its beats, their scene cards, its
    // boards and everything on them, under one new delete group. One
    // transaction; false (nothing written) for a beat sheet that is not live
    // or a failed write.
    static bool deleteBeatSheetUUID(Story &story, const QString &beatSheetUUID,
                                    ChangeContext &context);
    // The same cascade under the caller's delete group, for a deletion that
    // takes the beat sheet with it (a member story's), inside the caller's
    // transaction when there is one.
    static bool deleteBeatSheetUUIDDeleteGroupUUID(Story &story, const QString &beatSheetUUID,
                                                   const QString &deleteGroupUUID,
                                                   ChangeContext &context);

private:
    Story *story() const;
    template <class T>
    void calculateAdjusted(const RecordList<T> &items, qint64 styleEndingPage);
    bool buildActs();
    std::shared_ptr<Act> actForUUID(const QString &actUUID) const;

    bool m_configured = false;
    Retained<BeatSheetStyle> m_beatSheetStyle;
    RecordList<BeatSheetSection> m_beatSheetSections;
    RecordList<BeatBoardSection> m_beatBoardSections;
    std::vector<std::shared_ptr<Act>> m_acts;
    QHash<QString, PageRange> m_adjustedPages;
};
