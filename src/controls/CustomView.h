#pragma once

#include "BaseView.h"
#include "DelegateDropReceiver.h"
#include "DrawPlan.h"
#include "DrawPlanPainting.h"
#include "DropTarget.h"

#include <QColor>
#include <QPointer>

#include <span>

#include "CustomViewDelegate.h"

// The drawn view behind the cards, editors, popups and panes: background and
// rounded border, decorations its owner switches on, lines under its editable
// text fields, and mouse, hover and drop events handed to its owner.
//
// Positions of the decorations count from the bottom left unless flipView is
// set, as the layouts were designed; the draw plan converts them.
class CustomView : public BaseView
{
    Q_OBJECT

public:
    explicit CustomView(QWidget *parent = nullptr);

    CustomViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(CustomViewDelegate *delegate);

    // Colours: invalid means unset. Painting stores white, the grey
    // "170|170|170|255" and black into the unset background, border and
    // underline colours.
    QColor backgroundColor() const { return m_state.backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    int borderWidth() const { return m_state.borderWidth; }
    void setBorderWidth(int width);
    qreal cornerRadius() const { return m_state.cornerRadius; }
    void setCornerRadius(qreal radius);
    QColor borderColor() const { return m_state.borderColor; }
    void setBorderColor(const QColor &color);
    QColor underlineColor() const { return m_state.underlineColor; }
    void setUnderlineColor(const QColor &color);
    QColor checkMarkColor() const { return m_state.checkMarkColor; }
    void setCheckMarkColor(const QColor &color);
    bool usesCheckMark() const { return m_state.usesCheckMark; }
    void setUsesCheckMark(bool uses);
    bool showCheckMark() const { return m_state.showCheckMark; }
    void setShowCheckMark(bool show);
    // Clips the view's painting to a rounded rectangle of this radius (0: none).
    qreal layerCornerRadius() const { return m_layerCornerRadius; }
    void setLayerCornerRadius(qreal radius);
    bool flipView() const { return m_state.flipped; }
    void setFlipView(bool flipped);

    // Origin in the parent's top-left coordinates; each setter changes one
    // component of the frame and keeps the other three.
    int top() const { return y(); }
    int left() const { return x(); }
    void setHeight(int height);
    void setWidth(int width);
    void setTop(int top);
    void setLeft(int left);

    // Decorations; each stays on once added. The dot and the line share one top
    // position and one colour: the later call sets them for both. An invalid
    // colour switches the fancy border or the grip off again.
    void addIndicatorWithDiameterLeftPositionTopPositionColor(int diameter, int leftPosition,
                                                              int topPosition,
                                                              const QColor &color);
    void addHorizontalIndicatorLineAtWidthColor(int topPosition, int width, const QColor &color);
    void addLeftEdgeVerticalLineWithWidthColor(int width, const QColor &color);
    void addRightEdgeVerticalLineWithWidthColor(int width, const QColor &color);
    void addBottomHorizontalLineWithWidthColor(int width, const QColor &color);
    void addFancyBorderWithColor(const QColor &color);
    void addResizingWithColor(const QColor &color);

    // Turns on hover reports; owners call it after creating the view.
    void attachTrackingArea();
    // Owners that resize the view interactively frame the resize with these.
    void beginLiveResize();
    void endLiveResize();

    // The paint state for the given repaint rectangle, defaults not yet stored.
    DrawPlan::State drawState(const QRectF &dirty) const;
    // How a direct child is decorated.
    static DrawPlan::Subview describeSubview(const QWidget *child);

    // Asks the owner again which drags the view takes, as on entering a window.
    void registerForDraggedTypes();
    const QStringList &acceptedFiles() const { return m_dropTarget->acceptedFiles(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void forwardButtonEvent(QMouseEvent *event);

    DrawPlan::State m_state;
    QColor m_textColor;
    qreal m_layerCornerRadius = 0;
    CustomViewDelegate *m_delegate = nullptr;
    DelegateDropReceiver<CustomView, CustomViewDelegate> m_dropReceiver;
    DropTarget *m_dropTarget;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};
