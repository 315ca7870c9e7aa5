#pragma once

#include "ClickCounter.h"

#include <QLineEdit>

class CustomTextField;
class QMouseEvent;

// The owner of a CustomTextField; every operation is optional. The mouse
// operations are sent by DraggingCustomTextField only.
class CustomTextFieldDelegate
{
public:
    virtual ~CustomTextFieldDelegate() = default;
    virtual void customTextFieldBecameFirstResponder(CustomTextField *) {}
    virtual void customTextFieldDidResignFirstResponder(CustomTextField *) {}
    virtual void userClicked(CustomTextField *) {}
    virtual void mouseDownFrom(QMouseEvent *, CustomTextField *) {}
    virtual void mouseDraggedFrom(QMouseEvent *, CustomTextField *) {}
    virtual void mouseUpFrom(QMouseEvent *, CustomTextField *) {}
};

// A text field that reports clicks and focus to its owner instead of starting to
// edit by itself: a click while it is not being edited only tells the owner,
// which reads clickCount and decides whether to focus the field. Tabbing into a
// field whose text would be selected whole leaves the cursor at the end instead.
class CustomTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit CustomTextField(QWidget *parent = nullptr);

    CustomTextFieldDelegate *delegate() const { return m_delegate; }
    void setDelegate(CustomTextFieldDelegate *delegate) { m_delegate = delegate; }
    int clickCount() const { return m_clickCount; }
    // A field that cannot be selected gets its only focus from clicks: each
    // click then also reports that it became first responder.
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool shouldAllowDrop() const { return m_shouldAllowDrop; }
    void setShouldAllowDrop(bool allow) { m_shouldAllowDrop = allow; }
    void setClickCounter(const ClickCounter &counter) { m_clicks = counter; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    CustomTextFieldDelegate *m_delegate = nullptr;
    int m_clickCount = 0;
    bool m_selectable = true;
    bool m_shouldAllowDrop = false;
    ClickCounter m_clicks;
};

// A text field on a card that drags the card: its mouse events also go to the
// owner as the card's own would, and the text cursor never shows over it.
class DraggingCustomTextField : public CustomTextField
{
    Q_OBJECT

public:
    explicit DraggingCustomTextField(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
