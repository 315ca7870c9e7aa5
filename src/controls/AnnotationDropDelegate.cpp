/*
 * Answers a view's questions about dragged content with a drop operation for each kind, asking
 * takesDrops() anew for text, files and pictures.
 */
#include "controls/AnnotationDropDelegate.h"

#include "controls/DragPayload.h"
#include "controls/DropDecision.h"

std::optional<unsigned> AnnotationDropDelegate::customViewWantsToRegisterForDraggedTypes(
    CustomView *)
{
    // Registration does not depend on takesDrops(): the types stay registered while drops are
    // refused, so a change in its answer needs no new registration.
    return DragPayload::StringType | DragPayload::FileNamesType | DragPayload::ImageType;
}

std::optional<int> AnnotationDropDelegate::customViewRequestsIfDroppedStringIsValid(
    CustomView *, const QString &, bool)
{
    return DropDecision::None;
}

std::optional<int> AnnotationDropDelegate::customViewRequestsIfDroppedTextStringIsValid(
    CustomView *, const QString &, bool)
{
    return takesDrops() ? DropDecision::Copy : DropDecision::None;
}

std::optional<int> AnnotationDropDelegate::customViewRequestsIfDroppedFileIsValid(
    CustomView *, const QString &, bool)
{
    return takesDrops() ? DropDecision::Copy : DropDecision::None;
}

std::optional<int> AnnotationDropDelegate::customViewRequestsIfTIFFIsValidWithDraggingEntered(
    CustomView *, bool)
{
    return takesDrops() ? DropDecision::Link : DropDecision::None;
}
