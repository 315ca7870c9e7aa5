/*
 * Keeps a flag of unsaved typing, so that editingFinished comes only after a change by the user,
 * on loss of focus or through endEditing().
 */
#include "views/fullviews/FieldTextEdit.h"

#include <QLineEdit>

FieldTextEdit::FieldTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_edited = true;
    });
}

bool FieldTextEdit::showText(const QString &text)
{
    if (text == toPlainText())
        return false;
    // setPlainText emits textChanged before it returns; this flag keeps that from counting as an
    // edit.
    m_showing = true;
    setPlainText(text);
    m_showing = false;
    return true;
}

void FieldTextEdit::endEditing()
{
    if (!m_edited)
        return;
    // Cleared before the signal, so a slot that leads back here finds nothing pending.
    m_edited = false;
    emit editingFinished();
}

void FieldTextEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    endEditing();
}

bool showLineText(QLineEdit *field, const QString &text)
{
    if (field->text() == text)
        return false;
    field->setText(text);
    return true;
}
