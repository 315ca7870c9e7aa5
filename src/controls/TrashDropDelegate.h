#pragma once

#include "controls/CustomImageView.h"

// The owner of a window's trash picture, which takes the drag strings of the
// window's own rows (and no plain text) as a move. The owner tells which
// strings it takes and what a drop on the trash does.
class TrashDropDelegate : public CustomImageDelegate
{
public:
    bool customImageViewShouldAllowDrop(CustomImageView *) override { return true; }
    std::optional<unsigned> customImageViewWantsToRegisterForDraggedTypes(CustomImageView *) override;
    std::optional<int> customImageViewRequestsIfDroppedStringIsValid(CustomImageView *,
                                                                    const QString &dragged,
                                                                    bool) override;
    void customImageViewReceivedDroppedString(CustomImageView *, const QString &dragged,
                                              QPointF) override
    {
        trashReceived(dragged);
    }

protected:
    // Whether the trash takes the dragged string.
    virtual bool trashTakes(const QString &dragged) const = 0;
    // The string was dropped on the trash; it may be one the trash does not take.
    virtual void trashReceived(const QString &dragged) = 0;
};
