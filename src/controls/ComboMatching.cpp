/*
 * Compares typed text with a combo box's items and works out the size of its list.
 */
#include "ComboMatching.h"

#include "core/TextHelpers.h"

#include <algorithm>

namespace ComboMatching {

bool sameItem(const QString &typed, const QString &item)
{
    return TextHelpers::stringByRemovingSingleQuotes(typed).compare(
               TextHelpers::stringByRemovingSingleQuotes(item), Qt::CaseInsensitive)
           == 0;
}

Outcome matchTypedText(const QStringList &items, int selectedIndex, const QString &typed,
                       bool canAddNewItems)
{
    const bool hasSelection = selectedIndex >= 0 && selectedIndex < items.size();
    // The selected item is tested first, so among items that compare equal the selection stays
    // instead of jumping to the first.
    if (hasSelection && sameItem(typed, items.at(selectedIndex)))
        return {};
    for (int i = 0; i < items.size(); ++i) {
        if (sameItem(typed, items.at(i)))
            return {Outcome::Kind::Select, i};
    }
    if (canAddNewItems && !typed.isEmpty())
        return {Outcome::Kind::OfferNewItem, -1};
    return {};
}

int visibleRows(int itemCount, int numberOfItemsToShow)
{
    return numberOfItemsToShow > itemCount ? itemCount : numberOfItemsToShow;
}

int listHeight(int rows, qreal fieldHeight)
{
    // The cut comes after the multiplication: 5 rows of a 22.5 high field give 127.5, so 127.
    return int(rows * (fieldHeight + 3));
}

int listWidth(qreal widestItem, qreal fieldWidth)
{
    // A widest item of 120.7 in a field 140 wide gives max(130, 137) = 137.
    return std::max(int(widestItem) + 10, int(fieldWidth - 3));
}

} // namespace ComboMatching
