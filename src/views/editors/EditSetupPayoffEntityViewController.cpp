/*
 * Edits what a setup or payoff is linked to, together with a description of the link. The target
 * is picked from a fixed list of titles, and the editing object keeps its index until Done.
 * Closing then checks the choice, saves and finishes, or leaves the popup open with the choice and
 * text intact.
 */
#include "views/editors/EditSetupPayoffEntityViewController.h"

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
const QRectF kEntityCaption(kMargin, 36, 60, 18);
const QRectF kDescriptionCaption(kMargin, 62, 120, 18);
// Starts 2 below its caption, which ends at 80, and reaches down to 160.
const QRectF kDescription(kMargin, 82, 260, 78);

} // namespace

EditSetupPayoffEntityViewController::EditSetupPayoffEntityViewController(
    QWidget *parent, std::unique_ptr<SetupPayoffLinkEditing> editing, float zoom)
    : EditingPopup(parent, std::move(editing), zoom)
{
    setObjectName(QStringLiteral("EditSetupPayoffEntityViewController"));
    QWidget *root = rootView();
    m_lblTitle = addHeading(m_editing->heading(), PopupFrames::kHeading, WidthSizable | MinYMargin);
    m_lblEntity = addLabel(QStringLiteral("lblEntity"),
                           localizedString(QStringLiteral("LINKEDTO")), kEntityCaption,
                           MaxXMargin | MinYMargin);
    m_lblDescription = addLabel(QStringLiteral("lblDescription"),
                             localizedString(QStringLiteral("DESCRIPTION")), kDescriptionCaption,
                             MaxXMargin | MinYMargin);

    // The false keeps the box to its list, so no handler for newly typed names is needed here.
    m_cmbEntity = addCombo(QStringLiteral("cmbEntity"), 7, comboFrameBeside(kEntityCaption), false,
                           this);
    m_cmbEntity->setItems(m_editing->titles());
    m_cmbEntity->setSelectedIndex(m_editing->selected());

    m_txtDescription = addTextArea(QStringLiteral("txtDescription"), m_editing->description(),
                                   kDescription, WidthSizable | HeightSizable);

    addCancelAndDoneAtBottom();
    // The order names the field inside the combo box, since that is the widget that takes the
    // keyboard focus.
    setTabOrder(m_cmbEntity->textField(), m_txtDescription);

    // A theme code of 0 means no theme: root view and combo box keep their colours, but the frame
    // is still recoloured.
    if (m_editing->themeCode() != 0) {
        ThemeAppliers::setThemeColorsForCustomView(root, m_editing->themeCode());
        ThemeAppliers::setThemeColorsForCustomView(m_cmbEntity, m_editing->themeCode());
    }
    recolourFrame(m_lblTitle, m_lblTitle);
    place(m_editing->storedPlacement());
}

EditSetupPayoffEntityViewController::~EditSetupPayoffEntityViewController()
{
    m_cmbEntity->cleanHouse();
}

// Only notes the index; saving waits for close.
void EditSetupPayoffEntityViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    m_editing->setSelected(index);
}

void EditSetupPayoffEntityViewController::zoomed()
{
    m_cmbEntity->zoomPercentageChanged();
}

void EditSetupPayoffEntityViewController::close()
{
    if (isFinished())
        return;
    // Takes the index from the combo box once more, so that what it holds at this moment counts
    // even if no selection was reported.
    m_editing->setSelected(m_cmbEntity->selectedIndex());
    SetupPayoffLinkEditing::Outcome outcome;
    const SetupPayoffLinkEditing::CloseAnswer answer =
        m_editing->close(m_txtDescription->toPlainText(), outcome);
    // A missing choice is explained beside the box, which then gets the focus; the popup stays
    // open.
    if (answer == SetupPayoffLinkEditing::CloseAnswer::MustSelect) {
        showMessage(m_cmbEntity, QStringLiteral("CLOSE"), m_editing->mustSelectKey());
        m_cmbEntity->textField()->setFocus();
        return;
    }
    if (answer == SetupPayoffLinkEditing::CloseAnswer::Failed)
        return;
    // Reached only after a successful save; tells the frame as well whether the linked object
    // changed.
    finishClosed(outcome, outcome.objectChanged);
}

