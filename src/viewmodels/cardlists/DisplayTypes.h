#pragma once

#include <QString>

// The kinds of list a card list shows, by integer code (-1 a cleared list).
// Each code has a plain variant and a variant bound to one object (entity
// type and UUID); a code without a build in the chosen variant, and codes 12,
// 18, 24, 25 and 27, give an empty list.
namespace DisplayTypes {

inline constexpr int kCleared = -1;
inline constexpr int kHighest = 44;

enum class Variant { Plain, EntityBound };

// The variant built for a list whose object UUID is entityUUID: bound when it
// is not empty.
inline Variant variantFor(const QString &entityUUID)
{
    return entityUUID.isEmpty() ? Variant::Plain : Variant::EntityBound;
}

// Whether code lists anything in the variant.
bool hasBuild(int code, Variant variant);

// The story (or master) setting key that keeps the list's scroll position,
// or "" when the list keeps none. entityType (1 to 8) selects the key of the
// bound lists that keep one per kind of object.
QString scrollKey(int code, Variant variant, int entityType = 0);

// The same-list rule: whether a row of the list may be dropped at row
// (the row it would land above). Lists that cannot be reordered answer no
// for every row; those with a divider or header in row 0 refuse row 0.
// The rules that read the rows (members and conflicts, board lists) are
// answered by the list model.
bool sameListDropAllowed(int code, Variant variant, int row);

// The full-view type of a kind of object (1 beats ... 7 pay-offs) that a
// reorder of the plain lists 1 to 6 tells the open detail windows about;
// 0 for every other list.
int orderChangedFullViewType(int code, Variant variant);

} // namespace DisplayTypes
