/*
 * Builds a small panel with a percentage slider, through which the user sets the zoom of a board,
 * of a story or the default one. The constructor used fixes the target. viewDidLoad() builds the
 * controls, subscribes to theme changes and loads the current zoom; moving the slider then changes
 * only the label until save() passes the value on. The delegate, when set, hears of the save or
 * the cancel, and nothing here closes the panel.
 */
#include "ZoomSelectorViewController.h"

#include "ThemeAppliers.h"
#include "ZoomSetting.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "master/MasterData.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 120;

} // namespace

ZoomSelectorViewController::ZoomSelectorViewController(Story &story)
    : m_story(&story)
{
    viewDidLoad();
}

// m_story is set here as well, so code that tells the targets apart must look at m_board first.
ZoomSelectorViewController::ZoomSelectorViewController(Story &story, Board &zoomingBoard)
    : m_story(&story)
    , m_board(&zoomingBoard)
{
    viewDidLoad();
}

ZoomSelectorViewController::ZoomSelectorViewController(MasterData &masterData)
    : m_masterData(&masterData)
{
    viewDidLoad();
}

ZoomSelectorViewController::~ZoomSelectorViewController()
{
    cleanHouse();
    // A view that has been given a parent is deleted by that parent; one without is still owned
    // here.
    if (m_view && !m_view->parent())
        delete m_view.data();
}

void ZoomSelectorViewController::buildView()
{
    m_view = new CustomView;
    BaseView::setFrame(m_view, QRectF(0, 0, kWidth, kHeight));
    m_lblTitle = new QLabel(localizedString(QStringLiteral("ZOOMPERCENTAGE")), m_view);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    BaseView::setFrame(m_lblTitle, QRectF(20, 12, 280, 20));
    m_sliPercentage = new QSlider(Qt::Horizontal, m_view);
    m_sliPercentage->setObjectName(QStringLiteral("sliPercentage"));
    // The slider pulls values outside this range to the nearer end, 500 to 400 for example, so
    // save() reads 10 to 400.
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

    QObject::connect(m_sliPercentage, &QSlider::valueChanged, m_view,
                     [this] { sliderChanged(); });
    QObject::connect(m_cmdCancel, &QPushButton::clicked, m_view, [this] { cancel(); });
    QObject::connect(m_cmdSave, &QPushButton::clicked, m_view, [this] { save(); });
}

void ZoomSelectorViewController::viewDidLoad()
{
    buildView();
    m_themeObserver = NotificationCenter::shared().addObserver(
        QStringLiteral("ThemeChangedNotification"), m_view,
        [this](const QString &, const QString &) { themeChanged(); });
    m_view->setLayerCornerRadius(4);
    m_view->setBorderWidth(1);
    m_view->setBorderColor(Qt::white);
    m_view->setCornerRadius(4);

    if (!m_story) {
        m_lblTitle->setText(localizedString(QStringLiteral("DEFAULTZOOMPERCENTAGE")));
        const QRectF title = BaseView::frame(m_lblTitle);
        // Centres the title: in a view 320 wide, a title 280 wide starts at 160 - 140 = 20.
        BaseView::setFrame(m_lblTitle, QRectF(int(m_view->width() / 2) - title.width() / 2,
                                              title.y(), title.width(), title.height()));
    }
    m_resizer = std::make_unique<Resizer>(m_view);
    // Taken before any zoom, because zoomView() is given this size with each new fraction; a size
    // read later could already be scaled.
    m_baseSize = BaseView::frame(m_view).size();

    // The slider is set before its change reports are wanted: the label first
    // shows the number alone.
    const QSignalBlocker blocker(m_sliPercentage);
    if (m_story) {
        const double zoom = m_board ? m_board->zoomPercentage() : m_story->zoomPercentage();
        if (zoom != 1.0)
            zoomPercentageChanged(float(zoom));
        m_sliPercentage->setValue(ZoomSetting::percentOfFraction(zoom));
        m_lblPercentage->setText(QString::number(ZoomSetting::percentOfFraction(zoom)));
    } else {
        const double zoom = ZoomSetting::defaultZoom(*m_masterData);
        zoomPercentageChanged(float(zoom));
        m_sliPercentage->setValue(ZoomSetting::percentOfFraction(zoom));
        // Read back from the slider, so the label shows the number after the range has been
        // applied.
        m_lblPercentage->setText(QString::number(m_sliPercentage->value()));
    }
    themeChanged();
}

void ZoomSelectorViewController::sliderChanged()
{
    m_lblPercentage->setText(QStringLiteral("%1%").arg(m_sliPercentage->value()));
}

void ZoomSelectorViewController::save()
{
    const float fraction = ZoomSetting::fractionOfPercent(m_sliPercentage->value());
    ChangeContext noUndo = ChangeContext::none();
    if (m_board) {
        m_board->setZoomPercentage(fraction);
        m_board->save(noUndo);
        if (delegate)
            delegate->zoomSelectorViewChangedZoomPercentageForBoard(this, m_board);
        // A board's zoom must not reach the story it was opened with, which the next test would
        // also match.
        return;
    }
    if (m_story) {
        m_story->setZoomPercentage(fraction);
        m_story->save(noUndo);
        if (delegate)
            delegate->zoomSelectorViewChangedStoryZoomPercentage(this);
        return;
    }
    // Nothing is stored here for the default zoom: the delegate gets the fraction, and without a
    // delegate the choice is dropped.
    if (delegate)
        delegate->zoomSelectorViewChangedMasterZoomPercentageTo(this, fraction);
}

void ZoomSelectorViewController::cancel()
{
    if (delegate)
        delegate->zoomSelectorViewWantsToCancel(this);
}

void ZoomSelectorViewController::zoomPercentageChanged(float fraction)
{
    m_resizer->zoomView(m_view, m_baseSize, fraction);
    m_view->update();
}

void ZoomSelectorViewController::themeChanged()
{
    ThemeAppliers::setThemeColorsForCustomViewOfType(m_view, 1);
    m_view->update();
}

void ZoomSelectorViewController::cleanHouse()
{
    // Setting the handle to 0 lets this run twice, as when it is called before the destructor
    // calls it again.
    if (m_themeObserver)
        NotificationCenter::shared().removeObserver(m_themeObserver);
    m_themeObserver = 0;
}
