#pragma once

#include "controls/ZYLComboBox.h"
#include "viewmodels/editors/AttachmentEditing.h"
#include "views/editors/PopupEditorFrame.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The attachment editor: the title, description and type of an attachment
// of the general notes board (project mode), or of an object's link to one
// (entity mode: the link's type and description too), in the shared popup
// frame. Done saves both in one step and stores the place; Cancel and Escape
// drop a new attachment or link. Either way the last thing it does is tell
// doneEditing, and its owner lets it go.
class EditAttachmentViewController final : public PopupEditorFrame, public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    EditAttachmentViewController(QWidget *parent, std::unique_ptr<AttachmentEditing> editing,
                                 float zoom);
    ~EditAttachmentViewController() override;

    AttachmentEditing &editing() const { return *m_editing; }
    void close() override;
    void escape() override;
    bool selectText(const QString &term) override;

    QLabel *headingLabel() const { return m_lblTitle; }
    QLabel *entityCaption() const { return m_lblEntityTitle; }
    QLabel *pictureView() const { return m_picImage; }
    QLineEdit *titleField() const { return m_txtTitle; }
    QPlainTextEdit *descriptionField() const { return m_txtAttachmentDescription; }
    QPlainTextEdit *linkDescriptionField() const { return m_txtEntityAttachmentDescription; }
    ZYLComboBox *attachmentTypeCombo() const { return m_cmbAttachmentType; }
    ZYLComboBox *linkTypeCombo() const { return m_cmbEntityAttachmentType; }

    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text) override;

protected:
    void zoomed() override;

private:
    // The answer to the question whether to add the typed type.
    void newTypeAnswered(AttachmentEditing::List list, const QString &typed, int button);
    void buildControls();
    void arrangeProjectMode();
    void fill(AttachmentEditing::List list);
    void colour(const QString &fill, const QString &text, bool linkCombo);
    void configureKeyViewLoop();
    ZYLComboBox *combo(AttachmentEditing::List list) const;
    AttachmentEditing::List listOf(const ZYLComboBox *box) const;

    std::unique_ptr<AttachmentEditing> m_editing;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblEntityTitle = nullptr;
    QLabel *m_lblTitleCaption = nullptr;
    QLabel *m_lblAttachmentType = nullptr;
    QLabel *m_lblEntityAttachmentType = nullptr;
    QLabel *m_lblEntityDescription = nullptr;
    QLabel *m_picImage = nullptr;
    QLineEdit *m_txtTitle = nullptr;
    QPlainTextEdit *m_txtAttachmentDescription = nullptr;
    QPlainTextEdit *m_txtEntityAttachmentDescription = nullptr;
    ZYLComboBox *m_cmbAttachmentType = nullptr;
    ZYLComboBox *m_cmbEntityAttachmentType = nullptr;
    bool m_skipIt = true;
};
