#include "ZYLComboBox.h"

#include "ComboMatching.h"
#include "Geometry.h"

#include "core/Story.h"
#include "platform/NotificationCenter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace {

constexpr int kDesignedWidth = 200;
constexpr int kDesignedHeight = 24;
constexpr int kButtonWidth = 20;

} // namespace

ZYLComboBox::ZYLComboBox(QWidget *parent)
    : BaseView(parent)
    , m_tfText(new QLineEdit(this))
    , m_cmdDown(new QToolButton(this))
{
    setProperty("qmComboBox", true);
    setFrame(this, QRectF(0, 0, kDesignedWidth, kDesignedHeight));
    m_tfText->setObjectName(QStringLiteral("tfText"));
    setFrame(m_tfText, QRectF(0, 0, kDesignedWidth - kButtonWidth, kDesignedHeight));
    setAutoresizingMask(m_tfText, Geometry::WidthSizable);
    m_cmdDown->setObjectName(QStringLiteral("cmdDown"));
    m_cmdDown->setArrowType(Qt::DownArrow);
    setFrame(m_cmdDown, QRectF(kDesignedWidth - kButtonWidth, 0, kButtonWidth, kDesignedHeight));
    setAutoresizingMask(m_cmdDown, Geometry::MinXMargin);

    connect(m_cmdDown, &QToolButton::clicked, this, &ZYLComboBox::downButtonClicked);
    connect(m_tfText, &QLineEdit::editingFinished, this, &ZYLComboBox::controlTextDidEndEditing);
}

QListWidget *ZYLComboBox::listView()
{
    if (m_tvItems)
        return m_tvItems;
    // Most boxes are never opened: the list, a scroll area of several widgets,
    // is made when it is first asked for.
    m_tvItems = new QListWidget(this);
    m_tvItems->setObjectName(QStringLiteral("tvItems"));
    m_tvItems->hide();
    setFrame(m_tvItems, QRectF(0, 0, kDesignedWidth, 40));
    m_tvItems->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_tvItems, &QListWidget::itemSelectionChanged, this,
            &ZYLComboBox::listSelectionChanged);
    return m_tvItems;
}

ZYLComboBox::~ZYLComboBox()
{
    cleanHouse();
    // An open list stands in the window's view, which may be going too (the
    // window is closing): it goes where it stands, never moved back into a
    // box that is being torn down.
    stopWatchingKeys();
    m_open = false;
    if (m_tvItems && m_tvItems->parent() != this)
        delete m_tvItems.data();
}

void ZYLComboBox::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_items.size()) {
        m_selectedIndex = -1;
        m_tfText->clear();
        return;
    }
    m_selectedIndex = index;
    m_tfText->setText(m_items.at(index));
    // A name longer than the field shows its start, not its end. The whole
    // name is the field's tool tip, as the field may narrow after this.
    m_tfText->setCursorPosition(0);
    m_tfText->setToolTip(m_items.at(index));
}

void ZYLComboBox::setCanAddNewItems(bool can)
{
    m_canAddNewItems = can;
    if (!can)
        m_tfText->setReadOnly(true);
}

void ZYLComboBox::setCanEdit(bool can)
{
    m_canEdit = can;
    m_tfText->setReadOnly(!can);
    m_tfText->setFocusPolicy(can ? Qt::StrongFocus : Qt::NoFocus);
}

float ZYLComboBox::storyZoom() const
{
    return thisStory ? float(thisStory->zoomPercentage()) : 1.0f;
}

void ZYLComboBox::configure()
{
    m_resizer = std::make_unique<Resizer>(this);
    // The fonts follow the zoom; the field keeps its width, for the names
    // chosen later (fitted to its text now, it would fit an empty one).
    const QRectF field = frame(m_tfText);
    m_resizer->setFontSizeForControlsInViewForPercentage(this, storyZoom());
    setFrame(m_tfText, QRectF(field.topLeft(), QSizeF(field.width(), frame(m_tfText).height())));
    m_baseSize = frame(this).size();
}

void ZYLComboBox::clearItems()
{
    m_skipSelection = true;
    setSelectedIndex(-1);
    m_items.clear();
    if (m_tvItems)
        m_tvItems->clear();
}

void ZYLComboBox::userDoesNotWantToAddNewItem()
{
    setSelectedIndex(m_selectedIndex);
}

void ZYLComboBox::reloadList()
{
    const bool skipping = m_skipSelection;
    m_skipSelection = true;
    QListWidget *list = listView();
    list->clear();
    const QPalette fieldPalette = m_tfText->palette();
    const QColor text = fieldPalette.color(QPalette::Text);
    const QColor background = fieldPalette.color(QPalette::Base);
    for (int row = 0; row < m_items.size(); ++row) {
        auto *item = new QListWidgetItem(m_items.at(row), list);
        item->setFont(m_tfText->font());
        item->setSizeHint(QSize(0, m_tfText->height()));
        const bool selected = row == m_selectedIndex;
        item->setBackground(selected ? text : background);
        item->setForeground(selected ? background : text);
    }
    m_skipSelection = skipping;
}

void ZYLComboBox::downButtonClicked()
{
    if (m_open) {
        closeList();
        return;
    }
    QWidget *content = window();
    const QRect box(mapTo(content, QPoint(0, 0)), size());
    const int rows = ComboMatching::visibleRows(int(m_items.size()), numberOfItemsToShow);
    const QFontMetricsF metrics(m_tfText->font());
    qreal widest = 0;
    for (const QString &item : m_items)
        widest = std::max(widest, qreal(int(metrics.size(Qt::TextSingleLine, item).width())));
    // Below the box, in the window's own view, above everything else there.
    QListWidget *list = listView();
    list->setParent(content);
    setFrame(list, QRectF(box.left() + 1, box.bottom() + 1,
                               ComboMatching::listWidth(widest, m_tfText->width()),
                               ComboMatching::listHeight(rows, m_tfText->height())));
    reloadList();
    list->raise();
    list->show();
    m_skipSelection = false;
    m_open = true;
    // Escape closes the list wherever the window's focus is.
    qApp->installEventFilter(this);
}

void ZYLComboBox::closeList()
{
    m_open = false;
    stopWatchingKeys();
    if (!m_tvItems)
        return;                         // the window it was shown in has gone
    m_tvItems->hide();
    m_tvItems->setParent(this);
}

void ZYLComboBox::stopWatchingKeys()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ZYLComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (m_open && m_tvItems
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == m_tvItems->window()
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // The key is the list's: the window's own Escape does not run.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                closeList();
            return true;
        }
    }
    return BaseView::eventFilter(watched, event);
}

void ZYLComboBox::hideEvent(QHideEvent *event)
{
    // A box that goes out of sight (its window closing, its pane hidden)
    // takes its list with it.
    if (m_open)
        closeList();
    BaseView::hideEvent(event);
}

void ZYLComboBox::timerFired()
{
    if (m_open)
        closeList();
}

void ZYLComboBox::listSelectionChanged()
{
    if (m_skipSelection)
        return;
    const int row = m_tvItems->currentRow();
    if (row < 0 || m_tvItems->selectedItems().isEmpty())
        return;
    setSelectedIndex(row);
    closeList();
    if (m_delegate)
        m_delegate->zylComboBoxSelectedItemAtIndex(this, m_selectedIndex);
    m_skipSelection = true;
    m_tvItems->clearSelection();
    m_skipSelection = false;
}

void ZYLComboBox::controlTextDidEndEditing()
{
    const QString typed = m_tfText->text();
    const ComboMatching::Outcome outcome =
        ComboMatching::matchTypedText(m_items, m_selectedIndex, typed, m_canAddNewItems);
    switch (outcome.kind) {
    case ComboMatching::Outcome::Kind::Nothing:
        return;
    case ComboMatching::Outcome::Kind::Select:
        setSelectedIndex(outcome.index);
        if (m_delegate)
            m_delegate->zylComboBoxSelectedItemAtIndex(this, outcome.index);
        return;
    case ComboMatching::Outcome::Kind::OfferNewItem:
        if (m_delegate)
            m_delegate->zylComboBoxNewItemEntered(this, typed);
        return;
    }
}

void ZYLComboBox::zoomPercentageChanged()
{
    if (!m_resizer)
        return;                         // not configured: the designed sizes stay
    const qreal ownersWidth = frame(this).width();
    m_resizer->zoomView(this, m_baseSize, storyZoom());
    const QRectF zoomed = frame(this);
    setFrame(this, QRectF(zoomed.topLeft(), QSizeF(ownersWidth, zoomed.height())));
    update();
}

void ZYLComboBox::cleanHouse()
{
    NotificationCenter::shared().removeObserver(this);
}
