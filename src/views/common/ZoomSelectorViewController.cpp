/*
 * Shows a small panel with a percentage slider and hands the chosen zoom on when Save is clicked.
 * The constructor builds the controls, then loads the current zoom into them. Moving the slider
 * changes only the label; save() reads the slider, stores the value for a board or story and
 * signals the result, while for the master default it only signals the fraction. The panel does
 * not close itself: its owner acts on the signals.
 */
#include "views/common/ZoomSelectorViewController.h"

#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "viewmodels/common/ZoomSetting.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 120;

} // namespace

// The order matters: buildView() creates the view that becomes the parent, and viewDidLoad() works
// on the controls made there.
ZoomSelectorViewController::ZoomSelectorViewController(ZoomSelection selection, QWidget *parent)
    : m_selection(selection)
{
    buildView(parent);
    setParent(m_view);
    viewDidLoad();
}

// The observer's lambda holds this object, so it is taken off before the object goes.
ZoomSelectorViewController::~ZoomSelectorViewController()
{
    if (m_themeObserver)
        NotificationCenter::shared().removeObserver(m_themeObserver);
}

void ZoomSelectorViewController::buildView(QWidget *parent)
{
    m_view = new CustomView(parent);
    BaseView::setFrame(m_view, QRectF(0, 0, kWidth, kHeight));
    m_lblTitle = new QLabel(localizedString(m_selection.titleKey()), m_view);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    BaseView::setFrame(m_lblTitle, QRectF(20, 12, 280, 20));
    m_sliPercentage = new QSlider(Qt::Horizontal, m_view);
    m_sliPercentage->setObjectName(QStringLiteral("sliPercentage"));
    // QSlider holds any value set later within these limits, so a stored zoom beyond them opens at
    // the nearest end.
    m_sliPercentage->setRange(10, 400);
    BaseView::setFrame(m_sliPercentage, QRectF(20, 44, 220, 24));
    m_lblPercentage = new QLabel(m_view);
    m_lblPercentage->setObjectName(QStringLiteral("lblPercentage"));
    BaseView::setFrame(m_lblPercentage, QRectF(250, 44, 50, 24));
    m_cmdCancel = new QPushButton(localizedString(QStringLiteral("CANCEL")), m_view);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    BaseView::setFrame(m_cmdCancel, QRectF(120, 82, 85, 26));
    m_cmdSave = new QPushButton(localizedString(QStringLiteral("SAVE")), m_view);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    BaseView::setFrame(m_cmdSave, QRectF(215, 82, 85, 26));
    m_cmdSave->setDefault(true);

    connect(m_sliPercentage, &QSlider::valueChanged, this, [this] { sliderChanged(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_cmdSave, &QPushButton::clicked, this, [this] { save(); });
}

void ZoomSelectorViewController::viewDidLoad()
{
    m_themeObserver = NotificationCenter::shared().addObserver(
        Notice::ThemeChanged, this,
        [this](const QString &, const QString &) { themeChanged(); });
    m_view->setLayerCornerRadius(4);
    m_view->setBorderWidth(1);
    m_view->setBorderColor(Qt::white);
    m_view->setCornerRadius(4);

    const bool master = m_selection.target() == ZoomSelection::Target::MasterDefault;
    if (master) {
        const QRectF title = BaseView::frame(m_lblTitle);
        // Centres the title: half the view's 320 is 160, less half the title's 280, gives x 20.
        BaseView::setFrame(m_lblTitle, QRectF(int(m_view->width() / 2) - title.width() / 2,
                                              title.y(), title.width(), title.height()));
    }
    m_resizer = std::make_unique<Resizer>(m_view);
    // Taken before any zoom, so that zoomPercentageChanged() hands the resizer the unscaled size
    // at each call.
    m_baseSize = BaseView::frame(m_view).size();

    // The slider is set before its change reports are wanted: the label first
    // shows the number alone. A story or board at its designed size is not
    // scaled; the master sheet always is.
    const QSignalBlocker blocker(m_sliPercentage);
    const double zoom = m_selection.currentZoom();
    // Kept for save(), which compares it with the current zoom when storing fails.
    m_openedZoom = zoom;
    if (master || zoom != 1.0)
        zoomPercentageChanged(float(zoom));
    m_sliPercentage->setValue(ZoomSetting::percentOfFraction(zoom));
    // The blocker lasts to the end of this method, so sliderChanged() does not run and the label
    // is set by hand. The master shows the value the slider accepted; a board or story shows the
    // percentage before the slider's limits apply.
    m_lblPercentage->setText(QString::number(master ? m_sliPercentage->value()
                                                    : ZoomSetting::percentOfFraction(zoom)));
    themeChanged();
}

void ZoomSelectorViewController::sliderChanged()
{
    // Only the first percent sign belongs to a placeholder; the last one is kept, so 150 reads
    // "150%".
    m_lblPercentage->setText(QStringLiteral("%1%").arg(m_sliPercentage->value()));
}

void ZoomSelectorViewController::save()
{
    const float fraction = ZoomSetting::fractionOfPercent(m_sliPercentage->value());
    switch (m_selection.target()) {
    case ZoomSelection::Target::Board:
    case ZoomSelection::Target::Story:
        if (!m_selection.store(fraction)) {
            // The flag tells whether the selection's zoom differs from the one the panel opened
            // with, even though the store reported failure. No change signal follows.
            emit zoomNotStored(m_selection.currentZoom() != m_openedZoom);
            return;
        }
        if (m_selection.target() == ZoomSelection::Target::Board)
            emit zoomPercentageChangedForBoard(m_selection.board());
        else
            emit storyZoomPercentageChanged();
        return;
    case ZoomSelection::Target::MasterDefault:
        // Nothing is stored here for the master default; the receiver of the signal gets the
        // fraction to apply.
        emit masterZoomPercentageChangedTo(fraction);
        return;
    }
}

// There is nothing to restore, since moving the slider touched only the label.
void ZoomSelectorViewController::cancel()
{
    emit wantsToCancel();
}

// Scales this panel itself, not the story or board whose zoom is being chosen.
void ZoomSelectorViewController::zoomPercentageChanged(float fraction)
{
    m_resizer->zoomView(m_view, m_baseSize, fraction);
    m_view->update();
}

// Runs once while loading and again at each theme notice.
void ZoomSelectorViewController::themeChanged()
{
    ThemeAppliers::setThemeColorsForCustomViewOfType(m_view, 1);
    m_view->update();
}
