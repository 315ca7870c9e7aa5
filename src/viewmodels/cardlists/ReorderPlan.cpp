/*
 * Works out the result of a drop as plain data, leaving the writing to the caller. The plan
 * applies the dropped strings one after another to a list of old row indices, so each string sees
 * the moves made before it. The story numbering is independent of that and expects its input
 * already in the new order.
 */
#include "ReorderPlan.h"

#include "viewmodels/cardlists/CardListDrag.h"

#include <algorithm>
#include <limits>

ReorderPlan ReorderPlan::plan(const std::vector<ReorderItem> &rows, const QStringList &strings,
                              int dropRow, const QString &kind, bool adoptTypes)
{
    ReorderPlan result;
    std::vector<int> order(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        order[i] = int(i);
    const auto itemAt = [&](int index) -> const ReorderItem & { return rows[std::size_t(order[std::size_t(index)])]; };
    const int count = int(rows.size());

    int i = 0;
    for (const QString &text : strings) {
        const std::optional<CardListDrag::ObjectString> object = CardListDrag::parse(text);
        if (!object)
            continue;
        // The offset advances for every string that parses, even one of another kind or no longer
        // listed; unparsable strings don't count.
        const int target = dropRow + i++;
        if (object->kind != kind)
            continue;
        int from = -1;
        for (int index = 0; index < count; ++index) {
            const ReorderItem &item = itemAt(index);
            if (!item.isTypeDivider && item.recordClass == kind && item.uuid == object->uuid) {
                from = index;
                break;
            }
        }
        if (from < 0)
            continue;                       // no longer listed: nothing moves
        // With rows A B C D, dropping D at 1 moves up to index 1 and gives A D B C. Dropping A at
        // 3 moves down to index 2, as its removal shifts the others up, and gives B C A D.
        // Dropping A and B at 4 sends each to index 3 in turn, giving C D A B with their order
        // kept.
        const bool movingUp = from >= target;
        const int to = std::clamp(movingUp ? target : dropRow - 1, 0, count - 1);
        if (adoptTypes) {
            // Moving down, the row now at the target ends up above the moved one, so the search
            // includes it; moving up, that row is pushed below and is skipped. This runs before
            // the test for an unchanged place, so newTypes may be filled while moved stays false.
            for (int index = movingUp ? to - 1 : to; index >= 0; --index) {
                const ReorderItem &above = itemAt(index);
                if (above.isTypeDivider) {
                    result.newTypes.insert(object->uuid, above.uuid);
                    break;
                }
            }
        }
        if (from == to)
            continue;
        const int moving = order[std::size_t(from)];
        order.erase(order.begin() + from);
        order.insert(order.begin() + to, moving);
        result.moved = true;
    }
    result.order = std::move(order);
    return result;
}

std::vector<StoryNumbering::Renumbered>
StoryNumbering::renumber(const std::vector<Story> &inNewOrder, bool novelByChapter,
                         const QString &chapterWord)
{
    qint64 base = 1000000;
    for (const Story &story : inNewOrder)
        base = std::min(base, story.storyNumber);
    std::vector<Renumbered> result;
    result.reserve(inNewOrder.size());
    qint64 number = base - 1;
    qint64 sortOrder = 0;
    for (const Story &story : inNewOrder) {
        ++number;
        ++sortOrder;
        Renumbered renumbered{number, sortOrder, story.title};
        // Built from the old number, since that is what an untouched title still carries. Stories
        // numbered 5, 3, 4 become 3, 4, 5, and a first title "Chapter 5" becomes "Chapter 3",
        // while any other title is kept.
        const QString defaultTitle = QStringLiteral("%1 %2").arg(chapterWord).arg(story.storyNumber);
        if (novelByChapter && story.title == defaultTitle)
            renumbered.title = QStringLiteral("%1 %2").arg(chapterWord).arg(number);
        result.push_back(renumbered);
    }
    return result;
}
