#pragma once

#include "controls/AlertViewController.h"
#include "controls/CustomViewDelegate.h"
#include "controls/ZYLComboBox.h"
#include "viewmodels/editors/NoteEditing.h"
#include "views/notes/PopoverEditor.h"

#include <QPointer>

#include <memory>

class CustomView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Resizer;

// The note editor: a rounded popup over the project window's content for one
// of the ten kinds of small text record (NoteEditing). Its children are
// placed by hand for the designed size and follow its size by their
// autoresizing masks; the zoom goes through the Resizer. A drag on its
// background moves it inside its parent; a drag in the 18-point corner at
// the lower right resizes it. Done saves and stores the place; Cancel and
// Escape drop a new record of a kind that may be dropped. Either way the
// last thing it does is tell doneEditing, and its owner lets it go.
class EditNoteViewController final : public PopoverEditor,
                                     public ZYLComboBoxDelegate,
                                     public AlertViewControllerDelegate,
                                     public CustomViewDelegate
{
    Q_OBJECT

public:
    // Builds the popup as a child of parent for an editing whose record is
    // loaded, placed from the kind's stored placement at the story's zoom.
    EditNoteViewController(QWidget *parent, std::unique_ptr<NoteEditing> editing, float zoom);
    ~EditNoteViewController() override;

    NoteEditing &editing() const { return *m_editing; }
    // Done and Cancel.
    void close();
    void escape();
    void zoomPercentageChanged(float zoom);

    bool selectText(const QString &term) override;

    // The last end of editing, for the owner's refresh and for tests.
    const NoteEditing::Outcome &outcome() const { return m_outcome; }

    QLabel *headingLabel() const { return m_lblTitle; }
    QLabel *titleCaption() const { return m_lblNoteTitle; }
    QLineEdit *titleField() const { return m_txtTitle; }
    QLabel *typeCaption() const { return m_lblType; }
    ZYLComboBox *typeCombo() const { return m_cmbNoteType; }
    QPlainTextEdit *noteField() const { return m_txtNote; }
    CustomView *rootView() const { return m_root; }
    // The alert shown in a popover next to the type combo box, while shown.
    AlertViewController *alert() const { return m_alert; }

    // ZYLComboBoxDelegate
    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text) override;
    // AlertViewControllerDelegate
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    // CustomViewDelegate: drags on the background move or resize the popup.
    std::optional<bool> acceptsMouseMoveEventsFromCustomView(CustomView *) override { return true; }
    void mouseDownFrom(QMouseEvent *event, CustomView *view) override;
    void mouseDraggedFrom(QMouseEvent *event, CustomView *view) override;
    void mouseUpFrom(QMouseEvent *event, CustomView *view) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void arrangeRows();
    void applyColours();
    void applyTypeColours(int index);
    void recolourFrame();
    void fillTypes();
    void place(float zoom);
    void showAlert(AlertViewController *alert);
    void dismissAlert();
    void finish(bool changed, bool typeChanged);

    std::unique_ptr<NoteEditing> m_editing;
    CustomView *m_root;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblNoteTitle = nullptr;
    QLineEdit *m_txtTitle = nullptr;
    QLabel *m_lblType = nullptr;
    ZYLComboBox *m_cmbNoteType = nullptr;
    QPlainTextEdit *m_txtNote = nullptr;
    QPushButton *m_cmdEscape = nullptr;
    QPushButton *m_cmdDone = nullptr;
    QPointer<AlertViewController> m_alert;
    std::unique_ptr<Resizer> m_resizer;
    QSizeF m_originalSize;
    QPointF m_pressPoint;
    QSizeF m_sizeAtPress;
    QPointF m_originAtPress;
    bool m_resizing = false;
    bool m_moving = false;
    bool m_skipIt = true;
    bool m_finished = false;
    float m_zoom = 1;
    NoteEditing::Outcome m_outcome;
};
