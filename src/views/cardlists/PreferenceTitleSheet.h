#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// The title sheet of a pick-list item: a window-modal dialog with the heading
// "EDITITEM", the title field and Save and Cancel. Save with an empty field
// shows "ITEMCANNOTBEBLANK" and asks nothing; otherwise it asks the owner to
// save the text, and the owner closes the sheet once the title is stored.
class PreferenceTitleSheet final : public QDialog
{
    Q_OBJECT

public:
    // uuid: the item edited, "" for an item not written yet.
    PreferenceTitleSheet(const QString &uuid, const QString &title, QWidget *parent);

    QString editingUUID() const { return m_uuid; }
    QString text() const;
    // Puts a title back into the field and gives it the focus.
    void restoreTitle(const QString &title);
    QLineEdit *textField() const { return m_text; }

    // Save and Cancel, as their buttons do.
    void save();
    void cancel();

    Q_SIGNAL void saveRequested(PreferenceTitleSheet *sheet);
    Q_SIGNAL void cancelRequested(PreferenceTitleSheet *sheet);

private:
    QString m_uuid;
    QLabel *m_heading;
    QLineEdit *m_text;
};
