#include "Board.h"

#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"

#include <set>

// Spreading the objects of one column across it. Divisions by a count, a
// width or a height that can be zero (no objects, no acts, no member stories,
// a board no wider than a card, a band lower than its rows) are guarded: such
// a step moves nothing or leaves the value at 0. Rows lower than the kind rows
// need keep every kind in the first row.

namespace {

constexpr qint64 kSequenceKind = 7;
constexpr qint64 kLabelKind = 12;
// The rows of the kinds, top to bottom: scene cards and sequences, the story
// objects by type, labels.
constexpr qint64 kRowOrder[] = {7, 1, 2, 3, 4, 5, 6, 12};

qint64 kindCode(const BoardObject &object)
{
    if (const auto entity = BoardObjects::entity(object))
        return entity->entityType();
    return BoardObjects::sequence(object) ? kSequenceKind : kLabelKind;
}

BoardObjectList objectsInColumn(const BoardObjectList &objects, const QString &columnUUID)
{
    BoardObjectList inColumn;
    for (const BoardObject &object : objects) {
        if (BoardObjects::beatBoardSectionUUID(object) == columnUUID)
            inColumn.push_back(object);
    }
    return inColumn;
}

// Saves a moved object with the caller's context.
bool saveMoved(const BoardObject &object, ChangeContext &context)
{
    return std::visit([&context](const auto &pointer) { return pointer->save(context); }, object);
}

void setTop(const BoardObject &object, float top)
{
    std::visit([top](const auto &pointer) { pointer->setPercentageTop(top); }, object);
}

void setLeft(const BoardObject &object, float left)
{
    std::visit([left](const auto &pointer) { pointer->setPercentageLeft(left); }, object);
}

void setPage(const BoardObject &object, qint64 page)
{
    std::visit([page](const auto &pointer) { pointer->setPageNumber(page); }, object);
}

// Puts the second and later kinds of the column's objects (in row order) one
// row step below each other, starting at top, and saves them; the first kind
// and the sequences stay. The row step is rowStepPoints shared among the
// kinds, as a fraction of rowStepDivisor points (the board or the band).
bool placeKindRows(const BoardObjectList &inColumn, float top, qint64 rowStepPoints,
                   float rowStepDivisor, ChangeContext &context)
{
    std::set<qint64> kinds;
    for (const BoardObject &object : inColumn)
        kinds.insert(kindCode(object));
    if (kinds.size() < 2 || rowStepDivisor <= 0.0f)
        return true;
    std::vector<qint64> rows;
    for (qint64 kind : kRowOrder) {
        if (kinds.count(kind))
            rows.push_back(kind);
    }
    if (rows.size() < 2)
        return true;
    const qint64 step = std::max<qint64>(rowStepPoints / qint64(kinds.size()), 0);
    const float rowStep = float(step) / rowStepDivisor;
    for (size_t i = 1; i < rows.size(); ++i) {
        const float rowTop = float(i) * rowStep + top;
        for (const BoardObject &object : inColumn) {
            const bool inRow = rows[i] == kLabelKind ? BoardObjects::label(object) != nullptr
                                                     : BoardObjects::entity(object)
                                                           && kindCode(object) == rows[i];
            if (!inRow)
                continue;
            setTop(object, rowTop);
            if (!saveMoved(object, context))
                return false;
        }
    }
    return true;
}

// The step between objects spread over a member story's column, as a
// fraction of the column: (C / N) / C.
float columnStep(qint64 columnWidth, size_t count)
{
    if (columnWidth <= 0 || count == 0)
        return 0.0f;
    return float(columnWidth) / float(count) / float(columnWidth);
}

// The top of a band's label row, 50 points (at the zoom) above the band's
// bottom, as a fraction of the band's height from the cell's origin 4 points
// below the band's top; 0 in a band too low for the row.
float labelRowTop(const StoryGroup_Data &band, float zoom)
{
    const qint64 height = band.normalLayoutBottom - band.normalLayoutTop;
    const float belowOrigin = float(height) - 4.0f - 50.0f * zoom;
    if (height <= 0 || belowOrigin <= 0.0f)
        return 0.0f;
    return belowOrigin / float(height);
}

} // namespace

qint64 Board::storyGroupIndex(const StoryGroup &group) const
{
    for (size_t i = 0; i < storyGroups.size(); ++i) {
        if (storyGroups[i]->storyGroupUUID() == group.storyGroupUUID())
            return qint64(i);
    }
    return -1;
}

qint64 Board::memberColumnWidth(qint64 groupIndex) const
{
    const size_t members = groupIndex >= 0 && size_t(groupIndex) < storyGroupStories.size()
                               ? storyGroupStories[size_t(groupIndex)].size()
                               : 0;
    if (members == 0)
        return 0;
    return qint64((layoutZoom() * float(boardWidth()) - 8.0f) / float(members));
}

StoryGroup_Data Board::storyGroupBand(qint64 groupIndex) const
{
    if (groupIndex < 0 || size_t(groupIndex) >= storyGroupsData.size())
        return {};
    return storyGroupsData[size_t(groupIndex)];
}

bool Board::distributeBoardEntitiesAcrossBeatBoardSection(const BoardObjectList &objects,
                                                           const BeatBoardSection &section,
                                                           const BeatSheet &sheet,
                                                           ChangeContext &context)
{
    const BoardObjectList inColumn = objectsInColumn(objects, section.beatBoardSectionUUID());
    if (inColumn.empty())
        return true;
    BeatBoardSection_Data column;
    for (size_t i = 0; i < beatBoardSections.size() && i < beatBoardSectionsData.size(); ++i) {
        if (beatBoardSections[i]->beatBoardSectionUUID() == section.beatBoardSectionUUID())
            column = beatBoardSectionsData[i];
    }
    const References<Act> &sheetActs = sheet.acts();
    const float top = topPercentageForAct(section.actUUID(), sheetActs);
    const float firstLeft = leftPercentageForPageNumber(section.startingPageNumber(), sheetActs,
                                                        sheet.beatBoardSections().records());
    // The shared section record may carry another beat sheet's pages.
    const BeatSheetPageMaths::PageRange pages =
        sheet.adjustedPagesForUUID(section.beatBoardSectionUUID());
    if (inColumn.size() == 1) {
        setPage(inColumn.front(), pages.start);
        setTop(inColumn.front(), top);
        setLeft(inColumn.front(), firstLeft);
        return saveMoved(inColumn.front(), context);
    }
    const size_t count = inColumn.size();
    const float pagesPerObject = float(double(pages.end - pages.start + 1) / double(count));
    const float step = boardWidth() > 250 ? float(column.right - column.left) / float(count)
                                                / float(boardWidth() - 250)
                                          : 0.0f;
    for (size_t n = 0; n < count; ++n) {
        setPage(inColumn[n], qint64(float(n) * pagesPerObject + float(pages.start)));
        setTop(inColumn[n], top);
        setLeft(inColumn[n], firstLeft + float(n) * step);
        if (!saveMoved(inColumn[n], context))
            return false;
    }
    if (sheetActs.empty())
        return true;
    const qint64 rowHeight = (boardHeight() - 4) / qint64(sheetActs.size());
    return placeKindRows(inColumn, top, rowHeight - 80, float(boardHeight() - 4), context);
}

bool Board::distributeBoardEntitiesAcrossStoryGroupStory(const BoardObjectList &objects,
                                                         const Story &memberStory,
                                                         const StoryGroup &group,
                                                         ChangeContext &context)
{
    const BoardObjectList inColumn = objectsInColumn(objects, memberStory.storyUUID());
    if (inColumn.empty())
        return true;
    if (inColumn.size() == 1) {
        setTop(inColumn.front(), 0.0f);
        setLeft(inColumn.front(), 0.0f);
        return saveMoved(inColumn.front(), context);
    }
    const qint64 index = storyGroupIndex(group);
    const float step = columnStep(memberColumnWidth(index), inColumn.size());
    for (size_t n = 0; n < inColumn.size(); ++n) {
        setTop(inColumn[n], 0.0f);
        setLeft(inColumn[n], float(n) * step);
        if (!saveMoved(inColumn[n], context))
            return false;
    }
    if (index < 0 || size_t(index) >= storyGroupsData.size())
        return true;
    // The rows share the band less 80 points for the labels below them; a
    // row's top is its distance from the cell's origin as a fraction of the
    // band, as the canvas reads it.
    const StoryGroup_Data band = storyGroupBand(index);
    const qint64 bandHeight = band.normalLayoutBottom - band.normalLayoutTop;
    const qint64 rowsHeight = qint64(float(bandHeight) - 80.0f * layoutZoom());
    return placeKindRows(inColumn, 0.0f, rowsHeight, float(bandHeight), context);
}

bool Board::distributeBoardEntitiesOfTypeAcrossStoryGroupStory(const BoardObjectList &objects,
                                                               int entityType,
                                                               const Story &memberStory,
                                                               const StoryGroup &group,
                                                               bool movingItemInSameStoryGroup,
                                                               ChangeContext &context)
{
    BoardObjectList concerned;
    for (const BoardObject &object : objectsInColumn(objects, memberStory.storyUUID())) {
        const auto entity = BoardObjects::entity(object);
        if ((entity && entity->entityType() == entityType)
            || (entityType == kSequenceKind && BoardObjects::sequence(object)))
            concerned.push_back(object);
    }
    if (concerned.empty())
        return true;
    const float step = columnStep(memberColumnWidth(storyGroupIndex(group)), concerned.size());
    for (size_t n = 0; n < concerned.size(); ++n) {
        if (!movingItemInSameStoryGroup)
            setTop(concerned[n], 0.0f);
        setLeft(concerned[n], float(n) * step);
        if (!saveMoved(concerned[n], context))
            return false;
    }
    return true;
}

bool Board::distributeBoardLabelsAcrossStoryGroupStory(const BoardObjectList &objects,
                                                       const Story &memberStory,
                                                       const StoryGroup &group,
                                                       bool movingLabelInSameStoryGroup,
                                                       ChangeContext &context)
{
    BoardObjectList labels;
    for (const BoardObject &object : objectsInColumn(objects, memberStory.storyUUID())) {
        if (BoardObjects::label(object))
            labels.push_back(object);
    }
    if (labels.empty())
        return true;
    const qint64 index = storyGroupIndex(group);
    const float top = labelRowTop(storyGroupBand(index), layoutZoom());
    const float step = columnStep(memberColumnWidth(index), labels.size());
    for (size_t n = 0; n < labels.size(); ++n) {
        if (!movingLabelInSameStoryGroup)
            setTop(labels[n], top);
        setLeft(labels[n], float(n) * step);
        if (!saveMoved(labels[n], context))
            return false;
    }
    return true;
}
