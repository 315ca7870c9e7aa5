/*
 * Registers the trash picture for object strings and turns the owner's yes or no on a dragged
 * string into a move or no drop.
 */
#include "controls/TrashDropDelegate.h"

#include "controls/DragPayload.h"
#include "controls/DropDecision.h"

std::optional<unsigned> TrashDropDelegate::customImageViewWantsToRegisterForDraggedTypes(
    CustomImageView *)
{
    return DragPayload::StringType | DragPayload::ObjectStringsOnly;
}

std::optional<int> TrashDropDelegate::customImageViewRequestsIfDroppedStringIsValid(
    CustomImageView *, const QString &dragged, bool)
{
    return trashTakes(dragged) ? DropDecision::Move : DropDecision::None;
}
