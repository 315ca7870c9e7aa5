#pragma once

#include "controls/CustomViewDelegate.h"

// The owner of a view that takes dropped text, files and pictures, for its
// notes and attachments, while takesDrops() says so: text and files are
// copied, pictures linked, and the drag strings of our own cards and rows are
// refused unless the owner answers for them. The owner says what each drop
// becomes.
class AnnotationDropDelegate : public CustomViewDelegate
{
public:
    bool customViewShouldAllowDrop(CustomView *) override { return true; }
    std::optional<unsigned> customViewWantsToRegisterForDraggedTypes(CustomView *) override;
    std::optional<int> customViewRequestsIfDroppedStringIsValid(CustomView *, const QString &,
                                                               bool) override;
    std::optional<int> customViewRequestsIfDroppedTextStringIsValid(CustomView *, const QString &,
                                                                   bool) override;
    std::optional<int> customViewRequestsIfDroppedFileIsValid(CustomView *, const QString &,
                                                             bool) override;
    std::optional<int> customViewRequestsIfTIFFIsValidWithDraggingEntered(CustomView *,
                                                                         bool) override;

protected:
    // Whether a drop is taken now (for instance: an object is shown, the file
    // is not read-only).
    virtual bool takesDrops() const = 0;
};
