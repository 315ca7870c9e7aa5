#pragma once

#include "controls/ZYLComboBox.h"
#include "viewmodels/editors/NoteEditing.h"
#include "views/editors/EditingPopup.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The note editor: a rounded popup over the project window's content for one
// of the ten kinds of small text record (NoteEditing), in the shared popup
// frame. Its children are placed by hand for the designed size and follow
// its size by their autoresizing masks. Done saves and stores the place;
// Cancel and Escape drop a new record of a kind that may be dropped. Either
// way the last thing it does is tell doneEditing, and its owner lets it go.
class EditNoteViewController final : public EditingPopup<NoteEditing>, public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    // Builds the popup as a child of parent for an editing whose record is
    // loaded, placed from the kind's stored placement at the story's zoom.
    EditNoteViewController(QWidget *parent, std::unique_ptr<NoteEditing> editing, float zoom);
    ~EditNoteViewController() override;

    // Done (Cancel and Escape: escape of EditingPopup).
    void close() override;

    bool selectText(const QString &term) override;


    QLabel *headingLabel() const { return m_lblTitle; }
    QLabel *titleCaption() const { return m_lblNoteTitle; }
    QLineEdit *titleField() const { return m_txtTitle; }
    QLabel *typeCaption() const { return m_lblType; }
    ZYLComboBox *typeCombo() const { return m_cmbNoteType; }
    QPlainTextEdit *noteField() const { return m_txtNote; }

    // ZYLComboBoxDelegate
    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text) override;

protected:
    void zoomed() override;

private:
    // The answer to the question whether to add the typed type.
    void newTypeAnswered(const QString &typed, int button);
    void buildControls();
    void arrangeRows();
    void applyColours();
    void applyTypeColours(int index);
    void fillTypes();
    QWidget *typeAnchor() const;

    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblNoteTitle = nullptr;
    QLineEdit *m_txtTitle = nullptr;
    QLabel *m_lblType = nullptr;
    ZYLComboBox *m_cmbNoteType = nullptr;
    QPlainTextEdit *m_txtNote = nullptr;
    bool m_skipIt = true;
};
