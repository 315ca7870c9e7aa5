#include "viewmodels/boards/BoardListPlacement.h"

#include <cmath>

namespace BoardListPlacement {

namespace {

// The increments are added in double precision to the stored single value.
float plus(float value, double increment)
{
    return float(double(value) + increment);
}

// The list as it is after the moved row went from `from` to `destination`.
std::vector<const Row *> afterMove(const std::vector<Row> &rows, std::size_t from,
                                   std::size_t destination)
{
    std::vector<const Row *> moved;
    moved.reserve(rows.size());
    for (const Row &row : rows)
        moved.push_back(&row);
    const Row *row = moved[from];
    moved.erase(moved.begin() + qsizetype(from));
    moved.insert(moved.begin() + qsizetype(std::min(destination, moved.size())), row);
    return moved;
}

} // namespace

std::optional<Result> place(const std::vector<Row> &rows, std::size_t from, std::size_t dropRow,
                            std::size_t destination, qint64 boardWidth, qint64 boardHeight,
                            float zoom)
{
    if (from >= rows.size() || rows[from].isDivider() || dropRow == 0 || dropRow > rows.size())
        return std::nullopt;
    const float width = float(boardWidth) * zoom;
    const float height = float(boardHeight) * zoom;
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return std::nullopt;

    const Row &moving = rows[from];
    Result result;
    result.moved = moving.place;
    const Row &above = rows[dropRow - 1];
    if (!above.isDivider()) {
        // Between the card above and the row at the drop; below the list's
        // last row counts as the end of the section.
        const Place &p = above.place;
        const bool endOfSection = dropRow >= rows.size() || rows[dropRow].isDivider();
        const float nextLeft = endOfSection ? plus(p.left, 0.02) : rows[dropRow].place.left;
        const float midpoint = p.left + (nextLeft - p.left) * 0.5f;
        if (moving.place.sectionUUID != p.sectionUUID)
            result.moved.top = plus(p.top, 0.01);
        result.moved.left = midpoint;
        result.moved.sectionUUID = p.sectionUUID;
        result.moved.page = p.page;
        return result;
    }

    // At the top of the section whose header is the nearest above the drop.
    const Row *section = nullptr;
    for (std::size_t i = dropRow - 1; i >= 1; --i) {
        if (rows[i].kind == Row::Kind::SectionHeader) {
            section = &rows[i];
            break;
        }
    }
    result.moved.sectionUUID = section ? section->sectionUUID : QString();
    result.moved.page = section ? section->startingPage : 0;
    result.moved.left = (section ? float(section->columnLeft) : 0.0f) / width;
    result.moved.top = (section && section->actTop ? float(*section->actTop) : 0.0f) / height;

    // The cards of the section below it move down under it, up to the next
    // header; the pass starts two rows below the drop row.
    float top = result.moved.top;
    const std::vector<const Row *> moved = afterMove(rows, from, destination);
    for (std::size_t i = dropRow + 2; i < moved.size(); ++i) {
        const Row &row = *moved[i];
        if (row.isDivider())
            break;
        if (row.place.sectionUUID != result.moved.sectionUUID)
            continue;
        if (row.kind == Row::Kind::Entity && row.place.top > top)
            continue;
        top = plus(top, 0.005);
        result.pushed.emplace_back(std::size_t(moved[i] - rows.data()), top);
    }
    return result;
}

} // namespace BoardListPlacement
