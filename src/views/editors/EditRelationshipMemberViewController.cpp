/*
 * Edits which object a relationship member names, its type and its description. The two combo
 * boxes report each choice to the editing object at once, while the description is read only on
 * Done. A typed new type goes through a question, and its answer is shown by refilling the type
 * list from the editing object. Closing can be turned down for a missing member or type, and the
 * popup then stays open.
 */
#include "views/editors/EditRelationshipMemberViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Geometry;

namespace {

using PopupFrames::kMargin;
// The captions also decide where the combo boxes go, through comboFrameBeside, so moving a caption
// moves its box.
const QRectF kMemberCaption(kMargin, 36, 60, 18);
const QRectF kAsCaption(kMargin, 62, 60, 18);
const QRectF kDescription(kMargin, 88, 260, 72);

} // namespace

EditRelationshipMemberViewController::EditRelationshipMemberViewController(
    QWidget *parent, std::unique_ptr<RelationshipMemberEditing> editing, float zoom)
    : EditingPopup(parent, std::move(editing), zoom)
{
    setObjectName(QStringLiteral("EditRelationshipMemberViewController"));
    QWidget *root = rootView();
    m_lblTitle = addHeading(localizedString(m_editing->headingKey()), PopupFrames::kHeading,
                            WidthSizable | MinYMargin);
    addLabel(QStringLiteral("lblMember"), localizedString(QStringLiteral("MEMBER")), kMemberCaption,
             MaxXMargin | MinYMargin);
    addLabel(QStringLiteral("lblAs"), localizedString(QStringLiteral("AS")), kAsCaption,
             MaxXMargin | MinYMargin);

    // The type combo box lies under the member combo box.
    m_cmbMember = addCombo(QStringLiteral("cmbMember"), 7, comboFrameBeside(kMemberCaption), false,
                           this);
    m_cmbMember->setItems(m_editing->memberTitles());
    m_cmbMember->setSelectedIndex(m_editing->selectedMember());
    // The true allows new names to be typed here; the false given to the member box keeps that one
    // to its list.
    m_cmbAs = addCombo(QStringLiteral("cmbAs"), 7, comboFrameBeside(kAsCaption), true, this);
    fillTypes();

    m_txtDescription = addTextArea(QStringLiteral("txtDescription"), m_editing->description(),
                                   kDescription, WidthSizable | HeightSizable);

    addCancelAndDoneAtBottom();

    // The combo boxes need the theme as well as the root view. The casts give the list a single
    // element type, without which the loop would not compile.
    for (QWidget *view : {static_cast<QWidget *>(root), static_cast<QWidget *>(m_cmbMember),
                          static_cast<QWidget *>(m_cmbAs)})
        ThemeAppliers::setThemeColorsForCustomView(view, m_editing->themeCode());
    recolourFrame(m_lblTitle, m_lblTitle);
    place(m_editing->storedPlacement());
}

// No null checks are needed, as the constructor makes both boxes in every case.
EditRelationshipMemberViewController::~EditRelationshipMemberViewController()
{
    m_cmbMember->cleanHouse();
    m_cmbAs->cleanHouse();
}

void EditRelationshipMemberViewController::fillTypes()
{
    m_cmbAs->clearItems();
    m_cmbAs->setItems(m_editing->typeTitles());
    m_cmbAs->setSelectedIndex(m_editing->selectedType());
}

// Two boxes share this delegate, and any box other than the member box is taken for the type box.
void EditRelationshipMemberViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *box,
                                                                        int index)
{
    if (box == m_cmbMember)
        m_editing->chooseMember(index);
    else
        m_editing->chooseType(index);
}

// Only the type box may lead to the question, and not for a blank or known name. The field stays
// disabled until the answer, and the name is captured by copy because the answer may come later.
void EditRelationshipMemberViewController::zylComboBoxNewItemEntered(ZYLComboBox *box,
                                                                   const QString &text)
{
    const std::optional<NewTypeQuestion> question = m_editing->newTypeQuestion();
    if (box != m_cmbAs || !question || text.trimmed().isEmpty() || m_editing->typeExists(text))
        return;
    box->textField()->setEnabled(false);
    showAlert(m_cmbAs, newTypeAlert(*question, this),
              [this, text](int button) { newTypeAnswered(text, button); });
}

// Button 1 adds the type and any other answer declines it. Neither branch passes an index on:
// fillTypes reads the selection back from the editing object. The field is enabled last, on both
// paths, or the user could not type again.
void EditRelationshipMemberViewController::newTypeAnswered(const QString &typed, int button)
{
    if (button == 1) {
        m_editing->addType(typed);
    } else {
        m_editing->declineType();
        m_cmbAs->textField()->clear();
    }
    fillTypes();
    m_cmbAs->textField()->setEnabled(true);
}

void EditRelationshipMemberViewController::zoomed()
{
    m_cmbMember->zoomPercentageChanged();
    m_cmbAs->zoomPercentageChanged();
}

void EditRelationshipMemberViewController::close()
{
    if (isFinished())
        return;
    RelationshipMemberEditing::Outcome outcome;
    const RelationshipMemberEditing::CloseAnswer answer =
        m_editing->close(m_txtDescription->toPlainText(), outcome);
    using Answer = RelationshipMemberEditing::CloseAnswer;
    // Nothing is finished in this case. The message has one place, but the focus goes to the box
    // that still lacks a choice.
    if (answer == Answer::MustSelectMember || answer == Answer::MustSelectType) {
        // Both messages show beside the type combo box.
        showMessage(m_cmbAs, QStringLiteral("CLOSE"),
                    answer == Answer::MustSelectMember ? m_editing->mustSelectMemberKey()
                                                       : QStringLiteral("MUSTSELECTMEMBERTYPE"));
        (answer == Answer::MustSelectMember ? m_cmbMember : m_cmbAs)->textField()->setFocus();
        return;
    }
    // The popup stays open with the user's text, so Done can be tried again.
    if (answer == Answer::Failed)
        return;
    finishClosed(outcome, outcome.memberTypeChanged);
}

