#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <optional>

class CustomView;
class QEvent;
class QMouseEvent;

// The owner of a CustomView. Every operation is optional: the defaults stand
// for an owner that does not implement it. Answers that the view must tell
// apart from "not implemented" are std::optional.
class CustomViewDelegate
{
public:
    virtual ~CustomViewDelegate() = default;

    virtual void mouseEnteredSender(QEvent *, CustomView *) {}
    virtual void mouseExitedSender(QEvent *, CustomView *) {}
    // The gate of the button events: without a yes, none is handed on.
    virtual std::optional<bool> acceptsMouseMoveEventsFromCustomView(CustomView *) { return {}; }
    virtual void mouseDownFrom(QMouseEvent *, CustomView *) {}
    virtual void mouseDraggedFrom(QMouseEvent *, CustomView *) {}
    virtual void mouseUpFrom(QMouseEvent *, CustomView *) {}
    virtual void rightMouseDownFrom(QMouseEvent *, CustomView *) {}
    virtual void rightMouseDraggedFrom(QMouseEvent *, CustomView *) {}
    virtual void rightMouseUpFrom(QMouseEvent *, CustomView *) {}

    // Drops. The view takes drags only when the owner allows them and names the
    // kinds it takes (DragPayload::Type bits).
    virtual bool customViewShouldAllowDrop(CustomView *) { return false; }
    virtual std::optional<unsigned> customViewWantsToRegisterForDraggedTypes(CustomView *)
    {
        return {};
    }
    virtual std::optional<int> customViewRequestsIfDroppedStringIsValid(CustomView *,
                                                                        const QString &, bool)
    {
        return {};
    }
    virtual std::optional<int> customViewRequestsIfDroppedTextStringIsValid(CustomView *,
                                                                            const QString &, bool)
    {
        return {};
    }
    virtual std::optional<int> customViewRequestsIfDroppedFileIsValid(CustomView *,
                                                                      const QString &, bool)
    {
        return {};
    }
    virtual std::optional<int> customViewRequestsIfTIFFIsValidWithDraggingEntered(CustomView *,
                                                                                  bool)
    {
        return {};
    }
    virtual void customViewReceivedDroppedString(CustomView *, const QString &, QPointF) {}
    virtual void customViewReceivedDroppedTextString(CustomView *, const QString &, QPointF) {}
    virtual void customViewReceivedDroppedFile(CustomView *, const QString &, QPointF) {}
    virtual void customViewReceivedDroppedTIFF(CustomView *, const QImage &, QPointF) {}
    virtual void customViewDraggingExited(CustomView *) {}

    virtual void customViewDidBeginLiveResize(CustomView *) {}
    virtual void customViewDidEndLiveResize(CustomView *) {}
};
