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

constexpr qreal kMargin = 12;
const QRectF kHeading(kMargin, 8, 260, 20);
const QRectF kEntityCaption(kMargin, 36, 60, 18);
const QRectF kDescriptionCaption(kMargin, 62, 120, 18);
const QRectF kDescription(kMargin, 82, 260, 78);
const QRectF kCancelButton(kMargin, 166, 80, 22);
const QRectF kDoneButton(192, 166, 80, 22);

} // namespace

EditSetupPayoffEntityViewController::EditSetupPayoffEntityViewController(
    QWidget *parent, std::unique_ptr<SetupPayoffLinkEditing> editing, float zoom)
    : EditingPopup(parent, std::move(editing), zoom)
{
    setObjectName(QStringLiteral("EditSetupPayoffEntityViewController"));
    QWidget *root = rootView();
    const qreal width = designedSize().width();
    m_lblTitle = addLabel(QStringLiteral("lblTitle"), m_editing->heading(), kHeading,
                          WidthSizable | MinYMargin);
    m_lblTitle->setAlignment(Qt::AlignCenter);
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    m_lblEntity = addLabel(QStringLiteral("lblEntity"),
                           localizedString(QStringLiteral("LINKEDTO")), kEntityCaption,
                           MaxXMargin | MinYMargin);
    m_lblDescription = addLabel(QStringLiteral("lblDescription"),
                             localizedString(QStringLiteral("DESCRIPTION")), kDescriptionCaption,
                             MaxXMargin | MinYMargin);

    // The combo box keeps the caption's left margin as its right margin.
    m_cmbEntity = new ZYLComboBox(root);
    m_cmbEntity->setObjectName(QStringLiteral("cmbEntity"));
    m_cmbEntity->setDelegate(this);
    m_cmbEntity->tag = 7;
    m_cmbEntity->numberOfItemsToShow = 10;
    m_cmbEntity->timerSeconds = 5.0;
    m_cmbEntity->setCanAddNewItems(false);
    const qreal right = kEntityCaption.right();
    BaseView::setFrame(m_cmbEntity, QRectF(right + 4, kEntityCaption.y() - 2,
                                           width - right - 4 - kEntityCaption.x(), 20));
    BaseView::setAutoresizingMask(m_cmbEntity, WidthSizable | MinYMargin);
    m_cmbEntity->configure();
    m_cmbEntity->setItems(m_editing->titles());
    m_cmbEntity->setSelectedIndex(m_editing->selected());

    m_txtDescription = new QPlainTextEdit(m_editing->description(), root);
    m_txtDescription->setObjectName(QStringLiteral("txtDescription"));
    m_txtDescription->setTabChangesFocus(true);
    BaseView::setFrame(m_txtDescription, kDescription);
    BaseView::setAutoresizingMask(m_txtDescription, WidthSizable | HeightSizable);

    addCancelAndDone(kCancelButton, MaxXMargin | MaxYMargin, kDoneButton, MinXMargin | MaxYMargin);
    setTabOrder(m_cmbEntity->textField(), m_txtDescription);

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
    m_editing->setSelected(m_cmbEntity->selectedIndex());
    SetupPayoffLinkEditing::Outcome outcome;
    const SetupPayoffLinkEditing::CloseAnswer answer =
        m_editing->close(m_txtDescription->toPlainText(), outcome);
    if (answer == SetupPayoffLinkEditing::CloseAnswer::MustSelect) {
        showMessage(m_cmbEntity, QStringLiteral("CLOSE"), m_editing->mustSelectKey());
        m_cmbEntity->textField()->setFocus();
        return;
    }
    if (answer == SetupPayoffLinkEditing::CloseAnswer::Failed)
        return;
    finishClosed(outcome, outcome.objectChanged);
}

