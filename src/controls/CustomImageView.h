#pragma once

#include "DelegateDropReceiver.h"
#include "DropTarget.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

class CustomImageView;

// The owner of a CustomImageView; the operations and their defaults are those of
// CustomViewDelegate's drop side.
class CustomImageDelegate
{
public:
    virtual ~CustomImageDelegate() = default;
    virtual bool customImageViewShouldAllowDrop(CustomImageView *) { return false; }
    virtual std::optional<unsigned> customImageViewWantsToRegisterForDraggedTypes(CustomImageView *)
    {
        return {};
    }
    virtual std::optional<int> customImageViewRequestsIfDroppedStringIsValid(CustomImageView *,
                                                                             const QString &, bool)
    {
        return {};
    }
    virtual std::optional<int>
    customImageViewRequestsIfDroppedTextStringIsValid(CustomImageView *, const QString &, bool)
    {
        return {};
    }
    virtual std::optional<int> customImageViewRequestsIfDroppedFileIsValid(CustomImageView *,
                                                                           const QString &, bool)
    {
        return {};
    }
    virtual std::optional<int>
    customImageViewRequestsIfTIFFIsValidWithDraggingEntered(CustomImageView *, bool)
    {
        return {};
    }
    virtual void customImageViewReceivedDroppedString(CustomImageView *, const QString &, QPointF) {}
    virtual void customImageViewReceivedDroppedTextString(CustomImageView *, const QString &,
                                                          QPointF)
    {
    }
    virtual void customImageViewReceivedDroppedFile(CustomImageView *, const QString &, QPointF) {}
    virtual void customImageViewReceivedDroppedTIFF(CustomImageView *, const QImage &, QPointF) {}
    virtual void customImageViewDraggingExited(CustomImageView *) {}
};

// An image view that takes dropped object strings, text, files and images for
// its owner. While an allowed drag hovers, the image is scaled up or down to
// fill the view; otherwise it is only scaled down to fit.
class CustomImageView : public QWidget
{
    Q_OBJECT

public:
    enum class Scaling { ProportionallyDown, ProportionallyUpOrDown };

    explicit CustomImageView(QWidget *parent = nullptr);

    CustomImageDelegate *delegate() const { return m_delegate; }
    void setDelegate(CustomImageDelegate *delegate);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    Scaling imageScaling() const { return m_scaling; }

    void attachTrackingArea();
    void registerForDraggedTypes();
    const QStringList &acceptedFiles() const { return m_dropTarget->acceptedFiles(); }

    // An allowed drag starts hovering; it leaves or is dropped.
    void dropHoverStarted() { setImageScaling(Scaling::ProportionallyUpOrDown); }
    void dropHoverEnded() { setImageScaling(Scaling::ProportionallyDown); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setImageScaling(Scaling scaling);

    CustomImageDelegate *m_delegate = nullptr;
    QImage m_image;
    Scaling m_scaling = Scaling::ProportionallyDown;
    DelegateDropReceiver<CustomImageView, CustomImageDelegate> m_dropReceiver;
    DropTarget *m_dropTarget;
};
