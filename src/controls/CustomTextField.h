#pragma once

#include "ClickableLineEdit.h"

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
class CustomTextField : public ClickableLineEdit
{
    Q_OBJECT

public:
    explicit CustomTextField(QWidget *parent = nullptr);

    CustomTextFieldDelegate *delegate() const { return m_delegate; }
    void setDelegate(CustomTextFieldDelegate *delegate) { m_delegate = delegate; }
    // A field that cannot be selected gets its only focus from clicks: each
    // click then also reports that it became first responder.
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool shouldAllowDrop() const { return m_shouldAllowDrop; }
    void setShouldAllowDrop(bool allow) { m_shouldAllowDrop = allow; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void reportClick() override;

private:
    CustomTextFieldDelegate *m_delegate = nullptr;
    bool m_selectable = true;
    bool m_shouldAllowDrop = false;
};
