#pragma once

#include <QString>
#include <QStringList>

// The combo box's decisions, apart from the widget: what typed text selects and
// how large the drop-down list is.
namespace ComboMatching {

// Typed text and items compare without apostrophes (U+0027) and right single
// quotation marks (U+2019), ignoring case (Unicode case folding).
bool sameItem(const QString &typed, const QString &item);

struct Outcome {
    enum class Kind {
        Nothing,        // the selection stands; the field keeps the typed text
        Select,         // select index; the field shows the item's own text
        OfferNewItem,   // hand the typed text, as typed, to the owner
    };
    Kind kind = Kind::Nothing;
    int index = -1;
    bool operator==(const Outcome &) const = default;
};

// What typed text in the field does: nothing when it names the selected item;
// else the first item it names is selected; else a non-empty text is offered
// as a new item when the box can add new items.
Outcome matchTypedText(const QStringList &items, int selectedIndex, const QString &typed,
                       bool canAddNewItems);

// Rows the open list shows: all items, up to numberOfItemsToShow.
int visibleRows(int itemCount, int numberOfItemsToShow);
// The list's height: rows times the row pitch (the field's height plus 3), cut
// to whole points.
int listHeight(int rows, qreal fieldHeight);
// The list's width: the widest item plus 10, or the field's width less 3 when
// that is larger, both cut to whole points.
int listWidth(qreal widestItem, qreal fieldWidth);

} // namespace ComboMatching
