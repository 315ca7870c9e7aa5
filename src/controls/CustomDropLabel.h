#pragma once

#include "ClickCounter.h"
#include "ClickSequence.h"
#include "DropTarget.h"

#include <QLabel>
#include <QPointF>
#include <QTimer>

#include <functional>
#include <memory>

class CustomDropLabel;

// The owner of a CustomDropLabel; every operation is required.
class CustomDropLabelDelegate
{
public:
    virtual ~CustomDropLabelDelegate() = default;
    virtual bool customDropLabelShouldAllowDrop(CustomDropLabel *label) = 0;
    virtual unsigned customDropLabelWantsToRegisterForDraggedTypes(CustomDropLabel *label) = 0;
    virtual int customDropLabelRequestsIfDroppedStringIsValid(CustomDropLabel *label,
                                                              const QString &string,
                                                              bool draggingEntered) = 0;
    virtual void customDropLabelReceivedDroppedString(CustomDropLabel *label,
                                                      const QString &string,
                                                      QPointF location) = 0;
    virtual void customDropLabelDraggingExited(CustomDropLabel *label) = 0;
};

// A label with a single action that runs half a second after a single click,
// unless a double click comes first and runs the double action alone, and a
// drop target for object strings (others are ignored). The double-clicked label
// is passed to the action and also tagged 99 (BaseView::viewTag) for targets
// shared by several labels; the target sets the tag back to 0.
class CustomDropLabel : public QLabel
{
    Q_OBJECT

public:
    using Action = std::function<void(CustomDropLabel *label)>;

    static constexpr int kDoubleClickedTag = 99;

    explicit CustomDropLabel(QWidget *parent = nullptr);

    CustomDropLabelDelegate *delegate() const { return m_delegate; }
    void setDelegate(CustomDropLabelDelegate *delegate);
    void setSingleAction(Action action) { m_singleAction = std::move(action); }
    void setDoubleAction(Action action) { m_doubleAction = std::move(action); }
    void setDragLeftAction(Action action) { m_dragLeftAction = std::move(action); }
    bool shouldAllowDrop() const { return m_shouldAllowDrop; }
    void setShouldAllowDrop(bool allow) { m_shouldAllowDrop = allow; }
    void setClickCounter(const ClickCounter &counter) { m_clicks = counter; }

    void attachTrackingArea();
    void registerForDraggedTypes();
    // The timer's callback: runs the single action unless a double click came.
    void performSingleAction();
    bool singleClickPending() const { return m_sequence.timerPending(); }
    QPointF lastMouseDownLocation() const { return m_mouseDownLocation; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CustomDropLabelDelegate *m_delegate = nullptr;
    Action m_singleAction;
    Action m_doubleAction;
    Action m_dragLeftAction;            // kept for the owner
    bool m_shouldAllowDrop = false;     // kept for the owner; the delegate decides
    ClickCounter m_clicks;
    ClickSequence m_sequence;
    QTimer m_singleClickTimer;
    QPointF m_mouseDownLocation;
    std::unique_ptr<DropReceiver> m_dropReceiver;
    DropTarget *m_dropTarget;
};
