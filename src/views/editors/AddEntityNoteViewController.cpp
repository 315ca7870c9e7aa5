#include "views/editors/AddEntityNoteViewController.h"

#include "controls/AdviceButton.h"
#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/Resizer.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace Geometry;

namespace {

// The bar at 100 %: caption, combo box (placed by the not-on-boards label),
// add and info buttons; the bottom line is 2 points.
const QSizeF kBar(420, 26);
const QRectF kCaption(6, 5, 110, 16);
const QRectF kNotOnBoards(120, 5, 230, 16);
// The not-on-boards text shows only in the board modes, which hide the add
// and info buttons: it has the bar to its right edge.
const QRectF kNotOnBoardsText(kNotOnBoards.x(), kNotOnBoards.y(),
                              kBar.width() - kNotOnBoards.x() - kCaption.x(), kNotOnBoards.height());
const QRectF kAdd(356, 3, 28, 20);
const QRectF kInfo(390, 3, 24, 20);
constexpr int kLineWidth = 2;

// The theme's background code of each entity type (1 to 8).
int backgroundCode(int entityType)
{
    static const int kCodes[] = {3, 4, 5, 6, 7, 8, 9, 2};
    return entityType >= 1 && entityType <= 8 ? kCodes[entityType - 1] : 0;
}

} // namespace

AddEntityNoteViewController::AddEntityNoteViewController(ProjectSession &session, Story &shown,
                                                         QWidget *parent,
                                                         AddEntityChooserDelegate *delegate)
    : QObject(nullptr), m_shown(shown),
      m_follower(session, shown, delegate), m_chooser(m_follower.chooser())
{
    // The candidates follow the scene's links and the objects' names, or the
    // types made, changed or removed in any window, by an undo or redo or a
    // partner's batch.
    connect(&m_follower, &AddEntityChooserFollower::rowsChanged, this,
            &AddEntityNoteViewController::showRows);
    m_view = new CustomView(parent);
    m_view->setObjectName(QStringLiteral("AddEntityNoteViewController"));
    setParent(m_view);
    m_view->setFlipView(true);
    BaseView::setFrame(m_view, QRectF(QPointF(0, 0), kBar));

    m_caption = new QLabel(m_view);
    m_caption->setObjectName(QStringLiteral("lblNoteTypeLabel"));
    m_caption->setText(localizedString(QStringLiteral("NOTETYPE")));
    BaseView::setFrame(m_caption, kCaption);
    BaseView::setAutoresizingMask(m_caption, MaxXMargin);

    m_notOnBoards = new QLabel(localizedString(QStringLiteral("NOTFOUNDONBOARDS")), m_view);
    m_notOnBoards->setObjectName(QStringLiteral("lblNotOnBoards"));
    BaseView::setFrame(m_notOnBoards, kNotOnBoardsText);
    BaseView::setAutoresizingMask(m_notOnBoards, WidthSizable);
    m_notOnBoards->hide();

    m_combo = new ZYLComboBox(m_view);
    m_combo->setObjectName(QStringLiteral("cmbNoteTypes"));
    m_combo->setDelegate(this);
    m_combo->tag = 7;
    m_combo->numberOfItemsToShow = 10;
    m_combo->timerSeconds = 5.0;
    m_combo->thisStory = &m_shown;
    // The box keeps its own height, which its text field needs; it stands
    // above the bar's bottom line.
    BaseView::setFrame(m_combo, QRectF(kNotOnBoards.x(), 0, kNotOnBoards.width(),
                                       kBar.height() - kLineWidth));
    BaseView::setAutoresizingMask(m_combo, WidthSizable);
    m_combo->setCanAddNewItems(true);
    m_combo->configure();

    m_add = new QPushButton(QStringLiteral("+"), m_view);
    m_add->setObjectName(QStringLiteral("cmdAddNote"));
    BaseView::setFrame(m_add, kAdd);
    BaseView::setAutoresizingMask(m_add, MinXMargin);
    connect(m_add, &QPushButton::clicked, this, [this] { addItem(); });

    m_info = AdviceButton::make(m_view, QStringLiteral("cmdShowInfo"), QString(),
                                [this](const QString &identifier) { emit infoRequested(identifier); });
    BaseView::setFrame(m_info, kInfo);
    BaseView::setAutoresizingMask(m_info, MinXMargin);
    m_info->hide();

    m_resizer = std::make_unique<Resizer>(m_view);
    m_originalSize = kBar;
    zoomPercentageChanged();
    NotificationCenter::shared().addObserver(Notice::ThemeChanged, this,
                                             [this](const QString &, const QString &) {
                                                 themeChanged();
                                             });
}

AddEntityNoteViewController::~AddEntityNoteViewController()
{
    NotificationCenter::shared().removeObserver(this);
    m_combo->cleanHouse();
}

void AddEntityNoteViewController::setSelectingObjectType(int mode)
{
    m_follower.setSelectingObjectType(mode);
    const QString caption = m_chooser.captionKey();
    if (!caption.isEmpty())
        m_caption->setText(localizedString(caption));
    if (m_chooser.isKindMode())
        m_combo->setCanEdit(false);
}

void AddEntityNoteViewController::setEntityType(int entityType)
{
    m_chooser.setEntityType(entityType);
    showRows();
    // The board modes keep the caption before the boards (at the boards'
    // place it would be drawn over them and the not-on-boards text) and
    // show no info button.
    if (!m_chooser.isBoardMode() && !m_chooser.infoKey().isEmpty()) {
        if (ThemeAppliers::showToolTips()) {
            m_add->setToolTip(localizedString(m_chooser.addToolTipKey()));
            if (!m_chooser.comboToolTipKey().isEmpty())
                m_combo->textField()->setToolTip(localizedString(m_chooser.comboToolTipKey()));
        }
        AdviceButton::setIdentifier(m_info, m_chooser.infoKey());
        m_info->show();
    }
    fitBoardRow();
    themeChanged();
}

// In the board modes the add and info buttons are hidden: the caption takes
// its text's width and the combo box the rest of the bar, so that a board's
// row shows whole.
void AddEntityNoteViewController::fitBoardRow()
{
    if (!m_chooser.isBoardMode())
        return;
    const QRect caption = m_caption->geometry();
    const int margin = caption.left();
    const int width = std::min(caption.width(), m_caption->sizeHint().width());
    m_caption->setGeometry(caption.left(), caption.top(), width, caption.height());
    const QRect combo = m_combo->geometry();
    const int left = caption.left() + width + margin;
    m_combo->setGeometry(left, combo.top(), std::max(0, m_view->width() - margin - left),
                         combo.height());
}

// The combo box and the buttons as the chooser has them.
void AddEntityNoteViewController::showRows()
{
    m_skipIt = true;
    m_combo->clearItems();
    m_combo->setItems(m_chooser.rows());
    m_combo->setSelectedIndex(m_chooser.selected());
    m_skipIt = false;
    m_add->setVisible(m_chooser.addButtonShown());
    m_add->setEnabled(m_chooser.addButtonEnabled());
    const bool none = m_chooser.notOnBoards();
    m_combo->setVisible(!none);
    m_notOnBoards->setVisible(none);
}

void AddEntityNoteViewController::themeChanged()
{
    const int code = backgroundCode(m_chooser.entityType());
    if (code == 0)
        return;
    ThemeAppliers::setThemeColorsForBackground(m_view, code);
    ThemeAppliers::setThemeColorsForBackground(m_combo, code);
    m_view->addBottomHorizontalLineWithWidthColor(
        kLineWidth, m_caption->palette().color(QPalette::WindowText));
}

// The bar keeps the width its owner gave it; its height and controls follow
// the zoom of the story shown.
void AddEntityNoteViewController::zoomPercentageChanged()
{
    const qreal width = m_view->width();
    const float zoom = m_shown.zoomPercentage() > 0 ? float(m_shown.zoomPercentage()) : 1.0f;
    m_resizer->zoomView(m_view, m_originalSize, zoom);
    BaseView::setFrame(m_view, QRectF(m_view->pos(), QSizeF(width, m_view->height())));
    fitBoardRow();
    m_view->update();
    m_combo->zoomPercentageChanged();
}

void AddEntityNoteViewController::reload()
{
    m_follower.reload();
    showRows();
}

void AddEntityNoteViewController::cleanHouse()
{
    m_alert.dismiss();
    NotificationCenter::shared().removeObserver(this);
    disconnect(&m_follower, nullptr, this, nullptr);
    m_follower.stopFollowing();
}

void AddEntityNoteViewController::addItem()
{
    const std::optional<AddEntityChooser::Message> message = m_chooser.add();
    // The link a kind adds may leave none of the kind to offer.
    if (m_chooser.isKindMode())
        reload();
    if (!message)
        return;
    m_alert.show(m_add, new AlertViewController(
                         QStringLiteral("messageOnly"), localizedString(message->titleKey),
                         localizedString(message->messageKey),
                         localizedString(QStringLiteral("OK")), QString(), QString(), 1, 0, m_view));
}

void AddEntityNoteViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    if (m_skipIt)
        return;
    m_chooser.select(index);
    m_add->setVisible(m_chooser.addButtonShown());
}

void AddEntityNoteViewController::zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text)
{
    const std::optional<NewTypeQuestion> question = m_chooser.newTypeQuestion();
    if (!question || text.trimmed().isEmpty() || m_chooser.typeExists(text))
        return;
    box->textField()->setEnabled(false);
    m_alert.show(box, newTypeAlert(*question, m_view), this,
                 [this, text](int button) { newTypeAnswered(text, button); });
}

void AddEntityNoteViewController::newTypeAnswered(const QString &typed, int button)
{
    if (button == 1) {
        m_chooser.addType(typed);
    } else {
        m_chooser.declineType();
        m_combo->textField()->clear();
    }
    showRows();
    m_combo->textField()->setEnabled(true);
}
