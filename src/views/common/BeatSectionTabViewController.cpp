/*
 * Runs a strip of checkable tab buttons whose meaning changes with the kind of board entity. The
 * buttons are created once and reused: setBoardEntityType gives them new ids, pictures and texts,
 * while m_ids ties each index to the tab it currently stands for. Clicks and selectSection both
 * pass through buttonClicked, which updates the selection and highlights and reports just the
 * user's clicks. Widths are worked out again on every resize, zoom and change of kind. Positions
 * in the interface count from 1, the arrays from 0.
 */
#include "views/common/BeatSectionTabViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/ImageHelpers.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int kDesignedHeight = 30;
constexpr int kPictureSide = 29;
constexpr Notice kThemeChanged = Notice::ThemeChanged;

// A picture that cannot be loaded gives a null icon, which setBoardEntityType detects in order to
// show a name instead.
QIcon tabPicture(const QString &name)
{
    return QIcon(QPixmap::fromImage(ImageHelpers::resourceImage(BeatSectionTabs::picturePath(name))));
}

} // namespace

BeatSectionTabViewController::BeatSectionTabViewController(Story &story, QWidget *container)
    : m_story(story)
{
    m_view = new CustomView(container);
    m_view->setObjectName(QStringLiteral("BeatSectionTabView"));
    m_view->setFlipView(true);
    BaseView::setFrame(m_view, QRectF(0, 0, container->width(), kDesignedHeight));
    BaseView::setAutoresizingMask(m_view, Geometry::WidthSizable | Geometry::MinYMargin);
    for (int i = 0; i < BeatSectionTabs::kButtons; ++i) {
        auto *button = new QPushButton(m_view);
        button->setObjectName(QStringLiteral("cmdBeatSectionTab%1").arg(i + 1));
        // Checkable but not exclusive: Qt toggles the clicked button by itself, and buttonClicked
        // sets the others.
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(kPictureSide, kPictureSide));
        button->setIcon(tabPicture(BeatSectionTabs::designedPicture(i + 1)));
        // Provisional ids, equal to the index, until setBoardEntityType assigns the real ones.
        m_ids[std::size_t(i)] = i;
        connect(button, &QPushButton::clicked, this, [this, i] { buttonClicked(i + 1, true); });
        m_buttons[std::size_t(i)] = button;
    }
    NotificationCenter::shared().addObserver(kThemeChanged, this,
                                             [this](const QString &, const QString &) {
                                                 themeChanged();
                                             });
    // The strip is made before its window has a size: the buttons' widths
    // follow each width the strip is given, never the first one's.
    m_view->installEventFilter(this);
    m_view->show();
}

bool BeatSectionTabViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: a view being destroyed still sends events, and reading
    // the pointer then would cast a QWidget that is no CustomView any more.
    if (event->type() == QEvent::Resize && watched == m_view)
        layoutButtons();
    return QObject::eventFilter(watched, event);
}

// The observer's callback captures this, so it must be removed before the object goes. The view is
// hidden at once because deleteLater takes effect only when control returns to the event loop.
BeatSectionTabViewController::~BeatSectionTabViewController()
{
    NotificationCenter::shared().removeObserver(this);
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
    }
}

// Takes a position from 1 to kButtons and gives null outside that range, whereas buttonClicked
// indexes without a check.
QPushButton *BeatSectionTabViewController::button(int position) const
{
    if (position < 1 || position > BeatSectionTabs::kButtons)
        return nullptr;
    return m_buttons[std::size_t(position - 1)];
}

// Finds the button by its current tab id, so the answer for an id can change after
// setBoardEntityType; null when no button carries it.
QPushButton *BeatSectionTabViewController::buttonForTab(qint64 id) const
{
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        if (m_ids[i] == id)
            return m_buttons[i];
    }
    return nullptr;
}

// Order matters at the end: m_visible must be set before the buttons are laid out, and m_kind
// before the theme is applied, since each step reads it.
void BeatSectionTabViewController::setBoardEntityType(int kind)
{
    m_kind = kind;
    const auto tabs = BeatSectionTabs::tabsForKind(kind, m_story.storyFileType(), m_story.projectType());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        QPushButton *button = m_buttons[i];
        const BeatSectionTabs::Tab &tab = tabs[i];
        m_ids[i] = tab.id;
        const QString toolTip = tab.toolTipKey.isEmpty() ? QString() : localizedString(tab.toolTipKey);
        button->setToolTip(toolTip);
        if (!tab.title.isEmpty())
            button->setIcon(QIcon());           // the numbered tabs show their titles
        else if (!tab.image.isEmpty())
            button->setIcon(tabPicture(tab.image));
        // A titled tab has had its icon removed above and shows the title. One with a loaded
        // picture gets an empty text, which also wipes the text of the previous kind. With neither
        // title nor picture, the tool tip's wording is used.
        QString text = tab.title;
        if (text.isEmpty() && button->icon().isNull())
            text = toolTip;                     // a tab without a picture is named so
        button->setText(text);
        if (tab.hidden)
            button->hide();
    }
    m_visible = BeatSectionTabs::visibleButtons(kind);
    layoutButtons();
    themeChanged();
}

// Expects a position from 1 to kButtons; both callers take it from loops over that range. An empty
// result from select means the tab was already current.
void BeatSectionTabViewController::buttonClicked(int position, bool report)
{
    QPushButton *clicked = m_buttons[std::size_t(position - 1)];
    const std::optional<qint64> previous = m_selection.select(m_ids[std::size_t(position - 1)]);
    if (!previous) {
        // Qt has just unchecked the button by toggling it, so the check is put back.
        clicked->setChecked(true);      // the selected tab: it stays highlighted, nothing changes
        return;
    }
    // setChecked does not emit clicked, so this loop cannot lead back into this method.
    for (QPushButton *button : m_buttons)
        button->setChecked(button == clicked);
    // Sent after the selection and highlights are updated, so a receiver that queries the strip
    // sees the new state.
    if (report)
        emit tabSelected(m_selection.current(), *previous);
}

// Selects from code without emitting tabSelected. An id that no button carries leaves the
// selection as it is.
void BeatSectionTabViewController::selectSection(qint64 id)
{
    for (int position = 1; position <= BeatSectionTabs::kButtons; ++position) {
        if (m_ids[std::size_t(position - 1)] == id) {
            buttonClicked(position, false);
            return;
        }
    }
}

void BeatSectionTabViewController::zoomPercentageChanged()
{
    if (!m_view)
        return;
    // The height at the first call becomes the base for later zooms, with 0 meaning not yet taken.
    // Scaling from the current height would compound: a strip of 30 doubled to 60 would next be
    // scaled from 60.
    if (m_originalHeight == 0)
        m_originalHeight = m_view->height();
    // A percentage of zero or below counts as no zoom, so the strip cannot collapse.
    const float zoom = float(m_story.zoomPercentage()) > 0 ? float(m_story.zoomPercentage()) : 1.0f;
    const QRectF frame = BaseView::frame(m_view);
    BaseView::setFrame(m_view, QRectF(frame.x(), frame.y(), frame.width(),
                                      BeatSectionTabs::heightForZoom(m_originalHeight, zoom)));
    // Called directly because Qt delays the resize event of a hidden widget until it is shown.
    layoutButtons();
}

// Indexes the computed frames by button, so buttonFrames has to return at least one frame per
// button, including those beyond m_visible.
void BeatSectionTabViewController::layoutButtons()
{
    const std::vector<QRect> frames =
        BeatSectionTabs::buttonFrames(int(BaseView::frame(m_view).width()), m_view->height(), m_visible);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        BaseView::setFrame(m_buttons[i], QRectF(frames[i]));
        BaseView::setAutoresizingMask(m_buttons[i], Geometry::MaxXMargin);
    }
}

// A kind without a theme type leaves the strip's colours as they are.
void BeatSectionTabViewController::themeChanged()
{
    const std::optional<int> type = BeatSectionTabs::themeTypeForKind(m_kind);
    if (type && m_view)
        ThemeAppliers::setThemeColorsForCustomViewOfType(m_view, *type);
}
