#include "views/fullviews/FieldTextEdit.h"

FieldTextEdit::FieldTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_edited = true;
    });
}

void FieldTextEdit::showText(const QString &text)
{
    if (text == toPlainText())
        return;
    m_showing = true;
    setPlainText(text);
    m_showing = false;
}

void FieldTextEdit::endEditing()
{
    if (!m_edited)
        return;
    m_edited = false;
    emit editingFinished();
}

void FieldTextEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    endEditing();
}
