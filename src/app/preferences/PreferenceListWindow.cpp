/*
 * Builds the dialog around one hosted pick list and routes the add button and the trash to that
 * list. Both routes read the copy-to-global box at the moment of the action, so ticking it affects
 * later adds and deletes only. A trash drag arrives as text; rowOfTrashDrag turns it into a row,
 * and that one check decides both whether the trash accepts the drag and what the drop deletes.
 */
#include "PreferenceListWindow.h"

#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/PreferenceListModel.h"
#include "viewmodels/cardlists/PreferenceListTypes.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/PreferenceListView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kSceneColorCodes = 33;
const QString kPreferenceItem = QStringLiteral("PreferenceItem");

} // namespace

PreferenceListWindow::PreferenceListWindow(int listType, const PreferenceListScope &scope,
                                           QWidget *parent)
    : QDialog(parent), m_listType(listType), m_scope(scope)
{
    setObjectName(QStringLiteral("preferencesListWindowController"));
    setWindowTitle(localizedString(scope.isMaster() ? QStringLiteral("MANAGEGLOBALPREFERENCES")
                                                    : QStringLiteral("MANAGEPROJECTPREFERENCES")));
    // The project's scene colour codes are dragged onto the project window's
    // scene cards: a modal window would keep the drags from it.
    setWindowModality(listType == kSceneColorCodes && !scope.isMaster() ? Qt::NonModal
                                                                        : Qt::ApplicationModal);
    resize(420, 520);
    // The theme's colours go to a view that paints its fill behind the whole window, so that
    // the title and headings in the theme's label colour stand on the theme's own fill.
    auto *outer = new QVBoxLayout(this);
    // With the layout's usual margins the dialog's own background would show as a frame around the
    // root view.
    outer->setContentsMargins(0, 0, 0, 0);
    m_root = new CustomView(this);
    m_root->setObjectName(QStringLiteral("vRoot"));
    outer->addWidget(m_root);
    QWidget *root = m_root;
    auto *layout = new QVBoxLayout(root);
    m_lblTitle = new QLabel(titleForListType(listType), root);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_lblTitle);

    auto *headings = new QHBoxLayout;
    headings->addStretch();
    m_lblFill = new QLabel(localizedString(QStringLiteral("FILLCOLORHEADING")), root);
    m_lblFill->setObjectName(QStringLiteral("lblFill"));
    m_lblText = new QLabel(localizedString(QStringLiteral("TEXTCOLORHEADING")), root);
    m_lblText->setObjectName(QStringLiteral("lblText"));
    headings->addWidget(m_lblFill);
    headings->addWidget(m_lblText);
    layout->addLayout(headings);
    const PreferenceListTypes::ListType *type = PreferenceListTypes::listType(listType);
    // A list type without an entry falls back to both headings. With one well, the fill heading
    // stays and takes the plain colour caption, since fill and text are not told apart there.
    const PreferenceListTypes::Wells wells = type ? type->wells : PreferenceListTypes::Wells::FillAndText;
    if (wells == PreferenceListTypes::Wells::None) {
        m_lblFill->hide();
        m_lblText->hide();
    } else if (wells == PreferenceListTypes::Wells::One) {
        m_lblText->hide();
        m_lblFill->setText(localizedString(QStringLiteral("COLOR")));
    }

    m_list = HostedLists::preferenceList(listType, scope, root);
    m_list->setObjectName(QStringLiteral("vList"));
    layout->addWidget(m_list, 1);

    auto *controls = new QHBoxLayout;
    m_cmdAdd = new QPushButton(localizedString(QStringLiteral("ADDITEM")), root);
    m_cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { addItem(); });
    m_chkCopyToGlobal = new QCheckBox(localizedString(QStringLiteral("COPYTOGLOBAL")), root);
    m_chkCopyToGlobal->setObjectName(QStringLiteral("chkCopyToGlobal"));
    // The box is made in master mode too and only hidden, so the pointer is valid in both modes.
    m_chkCopyToGlobal->setVisible(!scope.isMaster());
    m_imgTrash = makeTrash(root, this);
    controls->addWidget(m_cmdAdd);
    controls->addWidget(m_chkCopyToGlobal);
    controls->addStretch();
    controls->addWidget(m_imgTrash);
    layout->addLayout(controls);
    ThemeAppliers::setThemeColorsForCustomView(m_root, 1);
}

PreferenceListWindow::~PreferenceListWindow() = default;

CustomImageView *PreferenceListWindow::makeTrash(QWidget *parent, CustomImageDelegate *delegate)
{
    auto *trash = new CustomImageView(parent);
    trash->setObjectName(QStringLiteral("imgTrash"));
    trash->setFixedSize(40, 40);
    // The picture comes from the parent's style, so it follows the look of the platform; 40
    // matches the fixed size set above.
    trash->setImage(parent->style()->standardIcon(QStyle::SP_TrashIcon).pixmap(40).toImage());
    trash->setDelegate(delegate);
    trash->attachTrackingArea();
    trash->registerForDraggedTypes();
    return trash;
}

QString PreferenceListWindow::titleForListType(int listType)
{
    const PreferenceListTypes::ListType *type = PreferenceListTypes::listType(listType);
    return type ? localizedString(QString::fromLatin1(type->titleKey)) : QString();
}

bool PreferenceListWindow::copiesToGlobal() const
{
    // The scope is tested first: in master mode the hidden box has no say, whatever its state.
    return !m_scope.isMaster() && m_chkCopyToGlobal->isChecked();
}

void PreferenceListWindow::addItem()
{
    m_list->addItem(copiesToGlobal());
}

int PreferenceListWindow::rowOfTrashDrag(const QString &dragged) const
{
    // For example, "PreferenceItem:4" followed by further parts gives parts[1] = "4", hence row 4.
    // Text with another first part, or with no colon at all, is refused.
    const QStringList parts = dragged.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts[0] != kPreferenceItem)
        return -1;
    bool isNumber = false;
    const int row = parts[1].toInt(&isNumber);
    // Row 4 needs a list of at least five rows. The range is checked before the model is asked for
    // the row's drag text, so dragString gets existing rows only; comparing the whole text then
    // refuses a drag whose row has since changed its place or content.
    if (!isNumber || row < 0 || row >= m_list->model()->rowCount())
        return -1;
    // Only this list's own drag of that row: the text it made for it.
    return m_list->model()->dragString(row) == dragged ? row : -1;
}

void PreferenceListWindow::trashReceived(const QString &dragged)
{
    // The text is checked again on the drop, because the list may have changed since the drag was
    // accepted; a text that no longer fits deletes nothing.
    const int row = rowOfTrashDrag(dragged);
    if (row >= 0)
        m_list->requestDeleteAtRow(row, copiesToGlobal());
}

void PreferenceListWindow::closeEvent(QCloseEvent *event)
{
    // This has to come before the base class handles the close: the editor must lose the focus
    // while the window and its list are still there to take the edited text.
    setFocus();                         // ends an edit in progress
    QDialog::closeEvent(event);
}
