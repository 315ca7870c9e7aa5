#pragma once

#include "controls/ZYLComboBox.h"
#include "viewmodels/editors/SetupPayoffLinkEditing.h"
#include "views/editors/EditingPopup.h"

#include <memory>

class QLabel;
class QPlainTextEdit;

// The popup that edits a set-up's or a pay-off's link to one story-world
// object: the object, chosen among those the owner does not link yet, and a
// description, in the shared popup frame. Done saves as one step and stores
// the place; Cancel and Escape drop a new link.
class EditSetupPayoffEntityViewController final : public EditingPopup<SetupPayoffLinkEditing>,
                                                  public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    EditSetupPayoffEntityViewController(QWidget *parent,
                                        std::unique_ptr<SetupPayoffLinkEditing> editing,
                                        float zoom);
    ~EditSetupPayoffEntityViewController() override;

    void close() override;

    ZYLComboBox *entityCombo() const { return m_cmbEntity; }
    QPlainTextEdit *descriptionField() const { return m_txtDescription; }

    // The choice is read by close().
    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;

protected:
    void zoomed() override;

private:
    QLabel *m_lblTitle;
    QLabel *m_lblEntity;
    QLabel *m_lblDescription;
    ZYLComboBox *m_cmbEntity;
    QPlainTextEdit *m_txtDescription;
};
