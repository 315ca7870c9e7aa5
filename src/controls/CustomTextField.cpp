/*
 * Passes focus changes and clicks to the delegate; focus events reach the base class first.
 */
#include "CustomTextField.h"

#include <QFocusEvent>

CustomTextField::CustomTextField(QWidget *parent)
    : ClickableLineEdit(parent)
{
}

void CustomTextField::focusInEvent(QFocusEvent *event)
{
    ClickableLineEdit::focusInEvent(event);
    // Has to follow the base class, which may select everything on focus: "abc" selected whole
    // ends up unselected with the cursor at 3, while a partial selection stays.
    if (!text().isEmpty() && selectedText().size() == text().size()) {
        deselect();
        setCursorPosition(int(text().size()));
    }
    if (m_delegate)
        m_delegate->customTextFieldBecameFirstResponder(this);
}

void CustomTextField::focusOutEvent(QFocusEvent *event)
{
    ClickableLineEdit::focusOutEvent(event);
    if (m_delegate)
        m_delegate->customTextFieldDidResignFirstResponder(this);
}

void CustomTextField::reportClick()
{
    if (!m_delegate)
        return;
    if (!m_selectable)
        m_delegate->customTextFieldBecameFirstResponder(this);
    m_delegate->userClicked(this);
}
