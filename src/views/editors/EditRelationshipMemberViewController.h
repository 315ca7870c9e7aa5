#pragma once

#include "controls/ZYLComboBox.h"
#include "viewmodels/editors/RelationshipMemberEditing.h"
#include "views/editors/EditingPopup.h"

#include <memory>

class QLabel;
class QPlainTextEdit;

// The relationship member editor: the object a member names (picked from
// the list only), its member type (a typed new type is asked about) and its
// description, in the shared popup frame, coloured by the member's kind.
// Done saves and stores the place; Cancel and Escape drop a new member.
class EditRelationshipMemberViewController final : public EditingPopup<RelationshipMemberEditing>,
                                                   public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    EditRelationshipMemberViewController(QWidget *parent,
                                         std::unique_ptr<RelationshipMemberEditing> editing,
                                         float zoom);
    ~EditRelationshipMemberViewController() override;

    void close() override;

    ZYLComboBox *memberCombo() const { return m_cmbMember; }
    ZYLComboBox *typeCombo() const { return m_cmbAs; }
    QPlainTextEdit *descriptionField() const { return m_txtDescription; }

    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;
    void zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text) override;

protected:
    void zoomed() override;

private:
    // The answer to the question whether to add the typed type.
    void newTypeAnswered(const QString &typed, int button);
    void fillTypes();

    QLabel *m_lblTitle = nullptr;
    ZYLComboBox *m_cmbMember = nullptr;
    ZYLComboBox *m_cmbAs = nullptr;
    QPlainTextEdit *m_txtDescription = nullptr;
};
