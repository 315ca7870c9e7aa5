/*
 * Builds the layout of a beat sheet in memory: the sections and board columns of its style, their
 * page ranges scaled to its page count, and its own copies of the acts that span the columns.
 * configureBeatSheet runs the steps in a fixed order, because the board is scaled by the end of
 * the sorted sections and the acts take their ranges from the scaled columns. The lookups by key,
 * SortOrder or page read that state, so they depend on a configuration having run. The static
 * queries at the end work on the database and need none of it.
 */
#include "BeatSheet.h"

#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "core/RecordQueries.h"

#include <algorithm>

int BeatSheet::sortBeatSheetsByTitle(const BeatSheet &other) const
{
    return MasterOrdering::compareTitles(title(), other.title());
}

// The cast gives nullptr when the owner is missing or is not a Story; configureBeatSheet tests for
// that.
Story *BeatSheet::story() const
{
    return dynamic_cast<Story *>(owner());
}

void BeatSheet::cleanHouse()
{
    // Before the first configuration there is nothing to give back.
    if (!m_configured)
        return;
    // The acts are this beat sheet's own copies, never members of the act
    // cache: giving them back by key would drop the project's real acts.
    m_beatSheetStyle.release();
    m_beatSheetSections.release();
    m_beatBoardSections.release();
    m_acts.clear();
    m_adjustedPages.clear();
}

bool BeatSheet::configureBeatSheet()
{
    cleanHouse();
    // Set before anything is retained, so that a configuration that stops halfway is still
    // released by the next cleanHouse.
    m_configured = true;
    Story *project = story();
    // Without a story there is nothing to lay out; the lists stay empty and this counts as
    // success.
    if (!project)
        return true;
    m_beatSheetStyle = records<BeatSheetStyle>(*project).retainForUUID(beatSheetStyleUUID());
    if (!BeatSheetSection::retainBeatSheetSectionsForBeatSheetStyleUUIDIntoItems(
            *project, beatSheetStyleUUID(), m_beatSheetSections))
        return false;
    // Sorting has to come before the calculation, which takes the end of the page scale from the
    // last section. With sections ending at 10 and 110, a list in the wrong order could give a
    // scale of 10.
    MasterOrdering::sortBySortOrder(m_beatSheetSections);
    calculateAdjustedBeatSheetSections();
    if (!BeatBoardSection::retainBeatBoardSectionsForBeatSheetStyleUUIDIntoItems(
            *project, beatSheetStyleUUID(), m_beatBoardSections))
        return false;
    MasterOrdering::sortBySortOrder(m_beatBoardSections);
    calculateAdjustedBeatBoardSections();
    return buildActs();
}

// Scales the items' page ranges to this beat sheet's page count. Ranges are matched to items by
// position, so the list must not be reordered between the two loops.
template <class T>
void BeatSheet::calculateAdjusted(const RecordList<T> &items, qint64 styleEndingPage)
{
    std::vector<PageRange> style;
    style.reserve(items.size());
    for (const std::shared_ptr<T> &item : items)
        style.push_back({item->startingPageNumber(), item->endingPageNumber()});
    const std::vector<PageRange> adjusted =
        BeatSheetPageMaths::adjustedRanges(style, pageCount(), styleEndingPage);
    for (size_t index = 0; index < items.size(); ++index) {
        items[index]->setAdjustedStartingPageNumber(adjusted[index].start);
        items[index]->setAdjustedEndingPageNumber(adjusted[index].end);
        // Sections and board columns share this one map under their own keys, so
        // adjustedPagesForUUID serves both.
        m_adjustedPages.insert(items[index]->uuid(), adjusted[index]);
    }
}

namespace {

// The end of the style's page scale: the ending page of its last section.
qint64 styleEndingPage(const RecordList<BeatSheetSection> &sections)
{
    return sections.empty() ? 0 : sections.back()->endingPageNumber();
}

} // namespace

void BeatSheet::calculateAdjustedBeatSheetSections()
{
    calculateAdjusted(m_beatSheetSections, styleEndingPage(m_beatSheetSections));
}

void BeatSheet::calculateAdjustedBeatBoardSections()
{
    // The scale ends with the last section, not the last board column, so that both lists are
    // scaled alike.
    calculateAdjusted(m_beatBoardSections, styleEndingPage(m_beatSheetSections));
}

// Derives each act's range from its columns and expects them sorted and already scaled. If an act
// has columns 1 to 25 and 26 to 30, the first creates the copy with 1 to 25 and the second moves
// its end to 30. The start stays that of the first column met. configureBeatSheet calls this once
// it has found a story, which the code here relies on.
bool BeatSheet::buildActs()
{
    Story *project = story();
    for (const std::shared_ptr<BeatBoardSection> &section : m_beatBoardSections) {
        std::shared_ptr<Act> act = actForUUID(section->actUUID());
        if (!act) {
            // Given back at once, so that no count is left on the project's act.
            const Retained<Act> stored = records<Act>(*project).retainForUUID(section->actUUID());
            // A column whose act cannot be found adds no act, and its pages then belong to none
            // unless another act covers them.
            if (!stored)
                continue;
            act = std::make_shared<Act>();
            act->copyFromAct(*stored);
            m_acts.push_back(act);
            act->setStartingPageNumber(section->startingPageNumber());
            act->setEndingPageNumber(section->endingPageNumber());
            act->setAdjustedStartingPageNumber(section->adjustedStartingPageNumber());
            act->setAdjustedEndingPageNumber(section->adjustedEndingPageNumber());
        } else if (act->endingPageNumber() < section->endingPageNumber()) {
            act->setEndingPageNumber(section->endingPageNumber());
            act->setAdjustedEndingPageNumber(section->adjustedEndingPageNumber());
        }
    }
    return true;
}

std::shared_ptr<Act> BeatSheet::actForUUID(const QString &actUUID) const
{
    const auto found = std::find_if(m_acts.begin(), m_acts.end(),
                                    [&](const std::shared_ptr<Act> &act) { return act->actUUID() == actUUID; });
    return found == m_acts.end() ? nullptr : *found;
}

BeatSheet::PageRange BeatSheet::adjustedPagesForUUID(const QString &uuid) const
{
    // An unknown key gives a default-constructed range.
    return m_adjustedPages.value(uuid);
}

std::shared_ptr<BeatBoardSection> BeatSheet::beatBoardSectionForBeatSheetSectionUUID(
    const QString &beatSheetSectionUUID) const
{
    // The columns are in SortOrder, so the first one that starts the section wins.
    for (const std::shared_ptr<BeatBoardSection> &section : m_beatBoardSections)
        if (section->startOfBeatSheetSectionUUID() == beatSheetSectionUUID)
            return section;
    return nullptr;
}

std::shared_ptr<BeatBoardSection> BeatSheet::beatBoardSectionForSortOrder(qint64 sortOrder) const
{
    for (const std::shared_ptr<BeatBoardSection> &section : m_beatBoardSections)
        if (section->sortOrder() == sortOrder)
            return section;
    return nullptr;
}

// The answer is on the style's page scale, whereas actForPageNumber compares adjusted pages; the
// two must not be mixed. An unknown act gives 0.
qint64 BeatSheet::startingPageNumberForActUUID(const QString &actUUID) const
{
    const std::shared_ptr<Act> act = actForUUID(actUUID);
    return act ? act->startingPageNumber() : 0;
}

qint64 BeatSheet::endingPageNumberForActUUID(const QString &actUUID) const
{
    const std::shared_ptr<Act> act = actForUUID(actUUID);
    return act ? act->endingPageNumber() : 0;
}

std::shared_ptr<Act> BeatSheet::actForPageNumber(qint64 page) const
{
    // Both ends are inclusive. If scaling leaves two acts at 1 to 25 and 25 to 50, page 25 goes to
    // the one whose column came first. A page in a gap or past the end gives nullptr.
    for (const std::shared_ptr<Act> &act : m_acts)
        if (act->adjustedStartingPageNumber() <= page && act->adjustedEndingPageNumber() >= page)
            return act;
    return nullptr;
}

bool BeatSheet::retainBeatSheetsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                      RecordList<BeatSheet> &items)
{
    // SQLite's default collation: byte order, so "Banana" comes before "apple".
    return records<BeatSheet>(story).retainFromQuery(
        items,
        RecordQueries::queryText<BeatSheet>("SELECT %1 FROM %t WHERE %2 = ? AND %3 = 0 "
                                            "ORDER BY %4, %1",
                                            Col::BeatSheetUUID, Col::StoryUUID, Col::DeletedFlag,
                                            Col::Title),
        {storyUUID});
}

bool BeatSheet::anyBeatSheetsForStoryUUID(Story &story, const QString &storyUUID)
{
    // An unreadable table counts as holding none (isReferenced would say yes).
    if (!story.connection())
        return false;
    return SqliteQueryFunctions::integerScalarFromQuery(
               QStringLiteral("SELECT COUNT(BeatSheetUUID) FROM tblBeatSheet "
                              "WHERE StoryUUID = ? AND DeletedFlag = 0"),
               {storyUUID}, *story.connection())
           > 0;
}
