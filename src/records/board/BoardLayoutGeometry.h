#pragma once

#include "records/FileNumbers.h"
#include "records/board/BoardLayoutHolders.h"

#include <QString>
#include <QStringList>

#include <vector>

// The layout arithmetic of a board, as plain functions over plain values: no
// record, no widget. The board record and the board canvas call them.
//
// Coordinates: board points (one point is one device-independent pixel),
// origin at the board's top-left corner, x growing to the right and y growing
// downward. Layout values are at the board's zoom; percentages are
// single-precision fractions of the board size at zoom 1.0.
// Single-precision steps are done in float on purpose, so that every caller
// lands on the same whole points.
namespace BoardLayoutGeometry {

// Each function reads a number outside its range (FileNumbers) as 0, a zoom as
// 1, and logs it.
using FileNumbers::kMostPages;
using FileNumbers::kMostSide;
using FileNumbers::kMostZoom;

// A board's size at zoom 1.0 and its zoom (1.0 for 100 %).
struct BoardFrame {
    qint64 width = 0;
    qint64 height = 0;
    float zoom = 1.0f;
};

// An act with its page range on the style's page scale.
struct ActPages {
    QString actUUID;
    qint64 startingPage = 0;
    qint64 endingPage = 0;
};

// A beat board section with its act, its style pages and its pages adjusted to
// the beat sheet's page count.
struct SectionPages {
    QString sectionUUID;
    QString actUUID;
    qint64 startingPage = 0;
    qint64 endingPage = 0;
    qint64 adjustedStartingPage = 0;
    qint64 adjustedEndingPage = 0;
};

// A story group's member stories, in the group's order.
struct GroupMembers {
    QString storyGroupUUID;
    QStringList storyUUIDs;
};

// Fills the band of every act (actsData[i] belongs to acts[i]) and the column
// of every section of those acts (sectionsData[j] belongs to sections[j]).
// Row heights divide the zoomed height by beatSheetActCount; each act keeps a
// last column at least 250 points wide at zoom 1.0, and its last column reaches
// to trunc(zoom × width) − 5. Holders without a partner are left alone. With
// no acts nothing changes; in an act whose style range is a single page each
// earlier column gets an equal share of the row, the last one the rest.
void calculateLayoutForBeatSheet(const BoardFrame &frame, qsizetype beatSheetActCount,
                                 const std::vector<ActPages> &acts,
                                 const std::vector<SectionPages> &sections,
                                 std::vector<Act_Data> &actsData,
                                 std::vector<BeatBoardSection_Data> &sectionsData);

// The top of an act's band, 5 points in, as a fraction of boardHeight; the act
// is found among the beat sheet's acts (in their order). 0 for a height of 0
// or no acts; an act that is not there gives 5 idiv height.
float topPercentageForAct(qint64 boardHeight, const QStringList &beatSheetActUUIDs,
                          const QString &actUUID);

// The left edge of a style page as a fraction of boardWidth, within the act of
// the first section that holds the page (zoom plays no part). 0 for a page in
// no section or a width of 0.
float leftPercentageForPageNumber(qint64 boardWidth, const std::vector<SectionPages> &sections,
                                  const std::vector<ActPages> &acts, qint64 page);

// "<section UUID>|<adjusted page>" for the point (layout units), or "" when
// no column holds it. Points left of x = 4 or above y = 4 count as lying on 4;
// act bands are hit 5 points above their drawn place.
QString boardBeatAndPageNumberForPosition(qint64 x, qint64 y, const QStringList &actUUIDs,
                                          const std::vector<Act_Data> &actsData,
                                          const std::vector<SectionPages> &sections,
                                          const std::vector<BeatBoardSection_Data> &sectionsData);

// The first holder of the story UUID, or nullptr.
const Story_Data *storyDataForStoryUUID(const std::vector<Story_Data> &storiesData,
                                        const QString &storyUUID);

// The member story whose column holds the point, in the first band (top and
// bottom included) that has one; "" when none does.
QString storyUUIDForPosition(qint64 x, qint64 y, const std::vector<GroupMembers> &groups,
                             const std::vector<StoryGroup_Data> &groupsData,
                             const std::vector<Story_Data> &storiesData);

// One band per story group (groupsData[i] belongs to groups[i]) from y = 4 down
// the zoomed height, and in each band one column per member story from x = 4;
// a member story without a holder is skipped. No groups: nothing changes.
void calculateLayoutForSeries(const BoardFrame &frame, const std::vector<GroupMembers> &groups,
                              std::vector<StoryGroup_Data> &groupsData,
                              std::vector<Story_Data> &storiesData);

} // namespace BoardLayoutGeometry
