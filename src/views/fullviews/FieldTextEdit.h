#pragma once

#include <QPlainTextEdit>

// A multi-line text field that tells when its edit ended: when it loses the
// keyboard focus after its text was changed, as a one-line field does on
// leaving it.
class FieldTextEdit final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit FieldTextEdit(QWidget *parent = nullptr);

    // Sets the text shown without counting it as an edit.
    void showText(const QString &text);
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
