#pragma once

#include <QPlainTextEdit>

class QLineEdit;

// A multi-line text field that tells when its edit ended: when it loses the
// keyboard focus after its text was changed, as a one-line field does on
// leaving it.
class FieldTextEdit final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit FieldTextEdit(QWidget *parent = nullptr);

    // Sets the text shown without counting it as an edit; a field that holds
    // the text already keeps its cursor. True when the text changed.
    bool showText(const QString &text);
    // Whether the text was changed since it was shown or the last edit ended.
    bool isEditing() const { return m_edited; }
    // Ends a pending edit at once, as leaving the field does.
    void endEditing();

    Q_SIGNAL void editingFinished();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_edited = false;
    bool m_showing = false;
};

// Sets a one-line field's text unless it holds that text already, so that a
// field whose own stored edit comes back keeps its cursor, selection and undo
// history. True when the text changed.
bool showLineText(QLineEdit *field, const QString &text);
