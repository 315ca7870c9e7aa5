/*
 * Builds two progress displays around one hand-painted quill and one kind of slim bar: a small
 * message view that a dialog window hosts, and a large panel with parts at explicit frames. The
 * small view lets a Qt layout arrange its texts and moves only its picture by hand. The large
 * panel leaves its parts to their masks until the bar is told to span, and from then on it also
 * re-places bar and quill after each resize. Message texts may arrive from another thread and are
 * queued to the application's thread, while the other calls touch widgets directly and belong on
 * the GUI thread.
 */
#include "ProgressViewController.h"

#include "controls/Geometry.h"
#include "controls/ShellStyle.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Also the size of the picture labels and part of the text's top margin, so a change here moves
// the text too.
constexpr int kPictureSize = 64;

// The mascot: a quill drawn in the application's brown.
QPixmap mascotPixmap()
{
    QPixmap pixmap(kPictureSize, kPictureSize);
    // A new pixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two curves run from the foot (14, 58) to the tip (56, 6) and back. The coordinates are
    // absolute for a square of 64 and do not follow kPictureSize.
    QPainterPath vane;
    vane.moveTo(14, 58);
    vane.cubicTo(18, 30, 34, 10, 56, 6);
    vane.cubicTo(52, 26, 38, 46, 14, 58);
    painter.fillPath(vane, QColor(205, 133, 63));
    painter.setPen(QPen(QColor(50, 50, 50), 2));
    painter.drawLine(QPointF(10, 62), QPointF(50, 14));
    return pixmap;
}

QProgressBar *busyIndicator(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    // A range of 0 to 1 at value 0 shows an empty, resting bar; a range of 0 to 0 would start the
    // busy animation at once.
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(10);
    return bar;
}

} // namespace

ProgressViewController::ProgressViewController(const QString &name, const QString &title,
                                               const QString &message, QWidget *parent)
    : QWidget(parent), m_alertName(name)
{
    ShellStyle::setWhiteBackground(this);

    m_picQuill = new QLabel(this);
    m_picQuill->setPixmap(mascotPixmap());
    // The picture is not added to the layout below; resizeEvent places it.
    m_picQuill->setFixedSize(kPictureSize, kPictureSize);
    m_lblTitle = new QLabel(title, this);
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    m_lblTitle->setAlignment(Qt::AlignHCenter);
    m_lblMessage = new QLabel(message, this);
    m_lblMessage->setWordWrap(true);
    m_lblMessage->setAlignment(Qt::AlignHCenter);
    m_lblProgress = new QLabel(this);
    m_prgIndicator = busyIndicator(this);

    auto *layout = new QVBoxLayout(this);
    // The top margin, 64 + 8 = 72, keeps the texts clear of the picture, which the layout knows
    // nothing of.
    layout->setContentsMargins(20, kPictureSize + 8, 20, 16);
    layout->addWidget(m_lblTitle);
    // The stretch gives spare height to the message, so the progress label and the bar stay at the
    // bottom.
    layout->addWidget(m_lblMessage, 1);
    layout->addWidget(m_lblProgress);
    layout->addWidget(m_prgIndicator);
}

QString ProgressViewController::message() const
{
    // After an update from another thread this is still the old text until the queued call has
    // run.
    return m_lblMessage->text();
}

void ProgressViewController::startProgress()
{
    m_animating = true;
    m_prgIndicator->setRange(0, 0);     // a bar without range runs as a busy indicator
}

void ProgressViewController::stopProgress()
{
    m_animating = false;
    // Giving the bar a range again ends the busy animation, and value 1 of 1 leaves it full.
    m_prgIndicator->setRange(0, 1);
    m_prgIndicator->setValue(1);
    if (QWidget *top = window())
        top->repaint();
}

void ProgressViewController::updateMessage(const QString &message)
{
    // On the view's own thread the text has changed by the time the call returns.
    if (QThread::currentThread() == thread()) {
        setMessageNow(message);
        return;
    }
    // The view may be deleted while the call waits in the queue; the guard is then null and the
    // text is dropped. The guard covers only that wait, so the view must still exist when
    // updateMessage is called.
    QPointer<ProgressViewController> guard(this);
    QMetaObject::invokeMethod(
        qApp, [guard, message] {
            if (guard)
                guard->setMessageNow(message);
        },
        Qt::QueuedConnection);
}

void ProgressViewController::setMessageNow(const QString &message)
{
    m_lblMessage->setText(message);
    // Paints at once instead of waiting for the event loop, so the text shows even if the caller
    // carries on with long work.
    m_lblMessage->repaint();
}

QPoint ProgressViewController::pictureOrigin(const QSize &viewSize, const QSize &pictureSize)
{
    // In a view 420 wide, a picture 64 wide starts at 210 - 32 = 178. A view narrower than the
    // picture gives a negative x, and both sides are cut off.
    return QPoint(viewSize.width() / 2 - pictureSize.width() / 2, 0);
}

void ProgressViewController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_picQuill->move(pictureOrigin(size(), m_picQuill->size()));
}

ProgressWindowController::ProgressWindowController(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("ProgressWindowController"));
    // Closing only hides the window, so it can be shown again and its owner decides when it is
    // deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(420, 260);
    m_messageView = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_messageView);
    // showProgressView adds to this layout through m_messageView->layout(), so it has to exist
    // from the start.
    auto *inner = new QVBoxLayout(m_messageView);
    inner->setContentsMargins(0, 0, 0, 0);
}

void ProgressWindowController::showProgressView(ProgressViewController *view)
{
    // Adding the view to the layout makes the message area its parent, which then deletes it
    // unless it is taken out first. A view shown earlier is not removed by this.
    m_messageView->layout()->addWidget(view);
    setWindowTitle(QCoreApplication::applicationName());
    show();
    raise();
    activateWindow();
}

PleaseWaitViewController::PleaseWaitViewController(QWidget *parent) : BaseView(parent)
{
    // The parts are placed for a panel of this size and follow its size by
    // their masks from there.
    constexpr int kWidth = 800;
    constexpr int kHeight = 600;
    // The top of the bar, from which the quill (330 - 64 = 266) and the busy indicator (330 + 24 =
    // 354) take their places.
    constexpr int kBarY = 330;
    using namespace Geometry;
    setAutoFillBackground(true);
    resize(kWidth, kHeight);
    const auto place = [](QWidget *part, const QRectF &frame, unsigned mask) {
        BaseView::setFrame(part, frame);
        BaseView::setAutoresizingMask(part, mask);
    };
    m_imgPicture = new QLabel(this);
    m_imgPicture->setAlignment(Qt::AlignHCenter);
    place(m_imgPicture, QRectF(kWidth / 2 - 32, 120, 64, 64), MinXMargin | MaxXMargin | MaxYMargin);
    m_lblMessage = new QLabel(this);
    m_lblMessage->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_lblMessage->setWordWrap(true);
    place(m_lblMessage, QRectF(20, 200, kWidth - 40, 48), WidthSizable | MaxYMargin);
    // The bar starts empty at the left edge; a new project's copy steps widen it.
    m_lblProgressBar = new QLabel(this);
    m_lblProgressBar->setAutoFillBackground(true);
    // The label fills itself with the Window role of its palette, so that is the role to colour.
    QPalette barColours = m_lblProgressBar->palette();
    barColours.setColor(QPalette::Window, QColor(205, 133, 63));
    m_lblProgressBar->setPalette(barColours);
    // The width is not flexible in this mask, so resizing the panel does not alter the progress
    // shown.
    place(m_lblProgressBar, QRectF(0, kBarY, 0, 6), MaxXMargin | MaxYMargin);
    m_picQuill = new QLabel(this);
    m_picQuill->setPixmap(mascotPixmap());
    place(m_picQuill, QRectF(0, kBarY - kPictureSize, kPictureSize, kPictureSize),
          MaxXMargin | MaxYMargin);
    m_progressIndicator = busyIndicator(this);
    place(m_progressIndicator, QRectF(kWidth / 2 - 100, kBarY + 24, 200, 10),
          MinXMargin | MaxXMargin | MaxYMargin);
}

void PleaseWaitViewController::spanProgressBar()
{
    // Set before placing and never cleared, so the later resizes keep the bar spanning.
    m_spanning = true;
    BaseView::setAutoresizingMask(m_lblProgressBar, Geometry::WidthSizable | Geometry::MaxYMargin);
    BaseView::setAutoresizingMask(m_picQuill, Geometry::MinXMargin | Geometry::MaxXMargin
                                                  | Geometry::MaxYMargin);
    placeSpanningBar();
}

void PleaseWaitViewController::placeSpanningBar()
{
    const double width = BaseView::frame(this).width();
    // Only x and width are new; y and height are read back from the bar as it stands.
    const QRectF bar(0, BaseView::frame(m_lblProgressBar).y(), width, m_lblProgressBar->height());
    BaseView::setFrame(m_lblProgressBar, bar);
    const QSizeF quill = m_picQuill->size();
    // With a panel 800 wide and a quill 64 wide, x is 400 - (64 - 25) = 361. The quill's bottom
    // touches the bar's top.
    BaseView::setFrame(m_picQuill, QRectF(QPointF(width / 2 - (quill.width() - 25),
                                                  bar.y() - quill.height()), quill));
}

void PleaseWaitViewController::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that placeSpanningBar has the last word on the bar and the
    // quill.
    BaseView::resizeEvent(event);
    // The masks keep the parts' distance from the bottom edge; the mascot's
    // place along the bar is the middle of the panel's new width.
    if (m_spanning)
        placeSpanningBar();
}
