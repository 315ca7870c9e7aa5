/*
 * Computes where bands and columns lie on a board and maps points back to what lies under them.
 * calculateLayoutForBeatSheet and calculateLayoutForSeries fill the holders that
 * boardBeatAndPageNumberForPosition and storyUUIDForPosition later read, so a layout must run
 * before a point can be found. Acts, sections and story groups are matched to their holders by
 * list index, so both lists must keep the same order; stories are matched by UUID. The two
 * percentage functions use no holders and work from sizes and pages alone.
 */
#include "BoardLayoutGeometry.h"

#include "platform/LogSink.h"

#include <cmath>

namespace BoardLayoutGeometry {

namespace {

using FileNumbers::checkedPage;

BoardFrame checkedFrame(const BoardFrame &frame)
{
    BoardFrame sound{FileNumbers::checkedSide(frame.width, "board width"),
                     FileNumbers::checkedSide(frame.height, "board height"), frame.zoom};
    // Written as a negated range test so that a NaN zoom, which fails the comparison, is replaced
    // too.
    if (!(sound.zoom > 0.0f && sound.zoom <= kMostZoom)) {
        logLine("Error: %s", qPrintable(QStringLiteral("a board zoom of %1 is out of range; 1 is used")
                                            .arg(double(frame.zoom))));
        sound.zoom = 1.0f;
    }
    return sound;
}

// The rows with each of the page fields checked.
template <class Row, class... Pages>
std::vector<Row> withCheckedPages(const std::vector<Row> &rows, Pages Row::*...pages)
{
    std::vector<Row> sound = rows;
    // Only the members named in the call are checked; a page field added to a row type passes
    // through as it is until it is listed by the caller.
    for (Row &row : sound)
        ((row.*pages = checkedPage(row.*pages)), ...);
    return sound;
}

std::vector<ActPages> checkedActs(const std::vector<ActPages> &acts)
{
    return withCheckedPages(acts, &ActPages::startingPage, &ActPages::endingPage);
}

std::vector<SectionPages> checkedSections(const std::vector<SectionPages> &sections)
{
    return withCheckedPages(sections, &SectionPages::startingPage, &SectionPages::endingPage,
                            &SectionPages::adjustedStartingPage, &SectionPages::adjustedEndingPage);
}

// round(): half away from zero, in single precision, then toward zero.
qint64 roundedToPoints(float value)
{
    return static_cast<qint64>(std::round(value));
}

qint64 truncatedToPoints(float value)
{
    return static_cast<qint64>(value);
}

const ActPages *actPagesForUUID(const std::vector<ActPages> &acts, const QString &actUUID)
{
    for (const ActPages &act : acts) {
        if (act.actUUID == actUUID)
            return &act;
    }
    return nullptr;
}

// The page under x in a column of pages a to b: equal slots of the column's
// width, the last slot reaching to right + 1.
qint64 pageInColumn(qint64 x, const BeatBoardSection_Data &column, qint64 a, qint64 b)
{
    if (a == b)
        return a;
    const qint64 n = b - a;
    // A reversed range ends here, which also keeps n + 1 from being 0 in the division below.
    if (n < 0)
        return 0;
    // Whole-number division; the points left over go to the last slot. For a column from 4 to 103
    // with pages 3 to 5, slots are 33 wide and start at 4, 37 and 70, so x = 69 is page 4 and x =
    // 103 is page 5.
    const qint64 slotWidth = (column.right - column.left) / (n + 1);
    qint64 left = column.left;
    for (qint64 i = 0; i <= n; ++i) {
        // A slot's end is exclusive, so the last one needs right + 1 to take in the column's
        // inclusive right edge.
        const float end = i == n ? float(column.right + 1) : float(left) + float(slotWidth);
        if (x >= left && end > float(x))
            return a + i;
        left = truncatedToPoints(float(left) + float(slotWidth));
    }
    return b;
}

} // namespace

void calculateLayoutForBeatSheet(const BoardFrame &storedFrame, qsizetype beatSheetActCount,
                                 const std::vector<ActPages> &storedActs,
                                 const std::vector<SectionPages> &storedSections,
                                 std::vector<Act_Data> &actsData,
                                 std::vector<BeatBoardSection_Data> &sectionsData)
{
    if (beatSheetActCount <= 0)
        return;                         // no row height without acts: keep the last layout
    const BoardFrame frame = checkedFrame(storedFrame);
    const std::vector<ActPages> acts = checkedActs(storedActs);
    const std::vector<SectionPages> sections = checkedSections(storedSections);
    const float z = frame.zoom;
    const float zoomedWidth = z * float(frame.width);
    // The 4 points are the margin above the first band. A height of 604 at zoom 1 with 3 acts
    // gives rows of 200: 4 to 204, 204 to 404, 404 to 604. The divisor is the caller's count, not
    // acts.size(), so the bands fill the height only when the two agree.
    const qint64 rowHeight =
        roundedToPoints((float(frame.height) * z - 4.0f) / float(beatSheetActCount));
    const qint64 minimumColumn = truncatedToPoints(z * 250.0f);

    qint64 y = 4;
    for (size_t i = 0; i < acts.size(); ++i) {
        const ActPages &act = acts[i];
        if (i < actsData.size()) {
            actsData[i].normalLayoutTop = y;
            actsData[i].normalLayoutBottom = y + rowHeight;
        }
        // Advances even when the act has no holder, so the acts after it keep their places.
        y += rowHeight;

        const qint64 s = act.startingPage;
        const qint64 e = act.endingPage;
        qint64 pages = e - s + 1;
        // An ending page one before the starting page counts as 0 pages and would make the next
        // division one by zero.
        if (pages == 0)
            pages = 1;
        // c1 is an equal page width over the whole row, c2 the width per page once one c1 is set
        // aside. With a width of 1008 at zoom 1 and pages 1 to 10, c1 is 100, raised to 250; c2 is
        // 83, raised to 250 as well.
        qint64 c1 = roundedToPoints((zoomedWidth - 8.0f) / float(pages));
        if (c1 < minimumColumn)
            c1 = minimumColumn;
        qint64 c2 = c1;
        if (e != s) {
            c2 = truncatedToPoints((zoomedWidth - float(c1) - 8.0f) / float(e - s));
            if (c2 < c1)
                c2 = c1;
        }

        // Indexes are kept rather than rows because each one also picks the section's holder.
        // Columns follow the list order; nothing here sorts them by page.
        std::vector<size_t> inAct;
        for (size_t j = 0; j < sections.size(); ++j) {
            if (sections[j].actUUID == act.actUUID)
                inAct.push_back(j);
        }
        qint64 x = 4;
        for (size_t k = 0; k < inAct.size(); ++k) {
            const SectionPages &section = sections[inAct[k]];
            const bool last = k + 1 == inAct.size();
            qint64 width = 0;
            // The last column takes what is left of the row, which absorbs the rounding of the
            // earlier ones.
            if (last) {
                width = truncatedToPoints(zoomedWidth - 4.0f - float(x));
            } else {
                // A single-page act gives no finite ratio: its columns share
                // the row equally.
                const float available = e == s ? zoomedWidth - 8.0f : zoomedWidth - float(c2) - 8.0f;
                // One page's width is already taken out of available, so the divisor is e - s and
                // not the page count. In the 1008-point example 750 points are shared by 9 pages:
                // a section of pages 1 to 3 gets 250 and spans 4 to 253, and the next starts at
                // 254.
                const float ratio =
                    e == s ? 1.0f / float(inAct.size())
                           : float(section.endingPage - section.startingPage + 1) / float(e - s);
                width = roundedToPoints(available * ratio);
            }
            if (inAct[k] < sectionsData.size()) {
                sectionsData[inAct[k]].left = x;
                sectionsData[inAct[k]].right = x + width - 1;
            }
            x += width;
        }
    }
}

float topPercentageForAct(qint64 storedHeight, const QStringList &beatSheetActUUIDs,
                          const QString &actUUID)
{
    const qint64 boardHeight = FileNumbers::checkedSide(storedHeight, "board height");
    if (boardHeight <= 0 || beatSheetActUUIDs.isEmpty())
        return 0.0f;
    // Whole-number division at zoom 1, where the layout rounds a float. A height of 604 with 3
    // acts gives rows of 200, so the second act's top is 205 / 604, about 0.339.
    const qint64 rowHeight = (boardHeight - 4) / beatSheetActUUIDs.size();
    const qsizetype index = beatSheetActUUIDs.indexOf(actUUID);
    if (index < 0)
        return float(5 / boardHeight);
    return (float(rowHeight) * float(index) + 5.0f) / float(boardHeight);
}

float leftPercentageForPageNumber(qint64 storedWidth,
                                  const std::vector<SectionPages> &storedSections,
                                  const std::vector<ActPages> &storedActs, qint64 page)
{
    const qint64 boardWidth = FileNumbers::checkedSide(storedWidth, "board width");
    if (boardWidth <= 0)
        return 0.0f;
    const std::vector<SectionPages> sections = checkedSections(storedSections);
    const std::vector<ActPages> acts = checkedActs(storedActs);
    page = checkedPage(page);
    for (const SectionPages &section : sections) {
        // Both page bounds are inclusive, so a page shared by two sections belongs to the one
        // listed first.
        if (section.startingPage > page || page > section.endingPage)
            continue;
        const ActPages *act = actPagesForUUID(acts, section.actUUID);
        // A section whose act is not found counts as a single page 0; from a width of 258 up, that
        // puts x at 4.
        const qint64 f = act ? act->startingPage : 0;
        const qint64 e = act ? act->endingPage : 0;
        qint64 column = e - f + 1 > 0 ? (boardWidth - 8) / (e - f + 1) : 250;
        if (column < 250)
            column = 250;
        qint64 x = 0;
        // The last page's column ends 4 points before the right edge. Taking single-page acts here
        // too keeps the ratio below from dividing by zero.
        if (page == e || e == f) {
            x = boardWidth - 4 - column;
        } else {
            // Spreads the pages evenly from 4 to the last page's left edge. With a width of 1008
            // and an act of pages 1 to 10, column is 250, and page 4 gives 754 × 3/9 + 4, rounded
            // to 255.
            const float ratio = float(page - f) / float(e - f);
            x = roundedToPoints(float(boardWidth - 4 - column) * ratio + 4.0f);
        }
        return float(x) / float(boardWidth);
    }
    return 0.0f;
}

QString boardBeatAndPageNumberForPosition(qint64 x, qint64 y, const QStringList &actUUIDs,
                                          const std::vector<Act_Data> &actsData,
                                          const std::vector<SectionPages> &storedSections,
                                          const std::vector<BeatBoardSection_Data> &sectionsData)
{
    const std::vector<SectionPages> sections = checkedSections(storedSections);
    y = std::max<qint64>(y, 4);
    x = std::max<qint64>(x, 4);
    for (qsizetype i = 0; i < actUUIDs.size() && size_t(i) < actsData.size(); ++i) {
        const Act_Data &band = actsData[size_t(i)];
        // Both ends are inclusive, so neighbouring bands share a y: with bands 4 to 204 and 204 to
        // 404, y = 199 fits both. The earlier act is tried first, the next one only if no column
        // of the first holds x.
        if (y < band.normalLayoutTop - 5 || y > band.normalLayoutBottom - 5)
            continue;
        for (size_t j = 0; j < sections.size() && j < sectionsData.size(); ++j) {
            const SectionPages &section = sections[j];
            const BeatBoardSection_Data &column = sectionsData[j];
            if (section.actUUID != actUUIDs[i] || x < column.left || x > column.right)
                continue;
            // The column's place came from the style pages, but the answer is counted in the
            // adjusted pages.
            const qint64 page = pageInColumn(x, column, section.adjustedStartingPage,
                                             section.adjustedEndingPage);
            return section.sectionUUID + QLatin1Char('|') + QString::number(page);
        }
    }
    return QString();
}

const Story_Data *storyDataForStoryUUID(const std::vector<Story_Data> &storiesData,
                                        const QString &storyUUID)
{
    for (const Story_Data &data : storiesData) {
        if (data.storyUUID == storyUUID)
            return &data;
    }
    return nullptr;
}

QString storyUUIDForPosition(qint64 x, qint64 y, const std::vector<GroupMembers> &groups,
                             const std::vector<StoryGroup_Data> &groupsData,
                             const std::vector<Story_Data> &storiesData)
{
    for (size_t i = 0; i < groups.size() && i < groupsData.size(); ++i) {
        const StoryGroup_Data &band = groupsData[i];
        // Unlike act bands, these are hit exactly where they are laid out, and the point is not
        // moved to the margin first.
        if (y < band.normalLayoutTop || y > band.normalLayoutBottom)
            continue;
        for (const QString &storyUUID : groups[i].storyUUIDs) {
            const Story_Data *column = storyDataForStoryUUID(storiesData, storyUUID);
            if (column && column->left <= x && x <= column->right)
                return storyUUID;
        }
    }
    return QString();
}

void calculateLayoutForSeries(const BoardFrame &storedFrame,
                              const std::vector<GroupMembers> &groups,
                              std::vector<StoryGroup_Data> &groupsData,
                              std::vector<Story_Data> &storiesData)
{
    if (groups.empty())
        return;
    const BoardFrame frame = checkedFrame(storedFrame);
    const float z = frame.zoom;
    // Truncated, so a few points can stay free below the last band: a height of 603 at zoom 1 with
    // 2 groups gives bands 4 to 303 and 303 to 602.
    const qint64 bandHeight =
        truncatedToPoints((z * float(frame.height) - 4.0f) / float(groups.size()));
    qint64 y = 4;
    for (size_t i = 0; i < groups.size() && i < groupsData.size(); ++i) {
        groupsData[i].normalLayoutTop = y;
        y += bandHeight;
        groupsData[i].normalLayoutBottom = y;
    }
    for (const GroupMembers &group : groups) {
        // An empty group keeps its band but has no columns, and its size must not reach the
        // division below.
        if (group.storyUUIDs.isEmpty())
            continue;
        const qint64 columnWidth = truncatedToPoints((z * float(frame.width) - 8.0f)
                                                     / float(group.storyUUIDs.size()));
        qint64 x = 4;
        for (const QString &storyUUID : group.storyUUIDs) {
            // Fills the first holder with this UUID, the same one storyDataForStoryUUID finds. A
            // story listed in two groups ends with the later group's column.
            auto column = std::find_if(storiesData.begin(), storiesData.end(),
                                       [&storyUUID](const Story_Data &data) {
                                           return data.storyUUID == storyUUID;
                                       });
            // x stays put, so later columns close the gap; the width was still divided among all
            // members, which leaves the free space at the right.
            if (column == storiesData.end())
                continue;
            column->left = x;
            column->right = x + columnWidth - 1;
            x += columnWidth;
        }
    }
}

} // namespace BoardLayoutGeometry
