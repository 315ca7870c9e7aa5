#include "CachedScrollBar.h"

#include <QCache>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionSlider>

#include <cmath>

namespace {

// Pictures of bars, about 32 KB each for a list's bar.
constexpr qsizetype kCacheBytes = 2 * 1024 * 1024;

QCache<QByteArray, QImage> &pictures()
{
    static QCache<QByteArray, QImage> cache(kCacheBytes);
    return cache;
}

void append(QByteArray &key, qint64 value)
{
    key.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// Every brush of the palette by value; false for a gradient or texture
// brush, which is not keyed.
bool appendPalette(QByteArray &key, const QPalette &palette)
{
    append(key, palette.currentColorGroup());
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush &brush = palette.brush(QPalette::ColorGroup(group),
                                                QPalette::ColorRole(role));
            if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
                return false;
            append(key, brush.style());
            append(key, qint64(brush.color().rgba64()));
        }
    }
    return true;
}

// What the style draws a bar from: the style, the pixel ratio and every
// field of the option but the style object, which only transient bars use.
QByteArray keyOf(const QStyle *style, qreal pixelRatio, const QStyleOptionSlider &option)
{
    QByteArray key;
    key.reserve(1200);
    append(key, reinterpret_cast<qintptr>(style));
    append(key, qint64(pixelRatio * 1000));
    for (int value : {option.version, option.type, int(option.state), int(option.direction),
                      option.rect.width(), option.rect.height(), int(option.subControls),
                      int(option.activeSubControls), option.minimum, option.maximum,
                      option.sliderPosition, option.sliderValue, option.singleStep,
                      option.pageStep, int(option.orientation), int(option.upsideDown),
                      int(option.tickPosition), option.tickInterval, int(option.dialWrapping),
                      int(option.keyboardModifiers)})
        append(key, value);
    append(key, qint64(option.notchTarget * 1000));
    if (!appendPalette(key, option.palette))
        return {};
    return key;
}

bool isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void CachedScrollBar::changeEvent(QEvent *event)
{
    // Pictures are keyed by the style's address, which a new style may take
    // again once the old one is gone: a change of style lets them all go.
    if (event->type() == QEvent::StyleChange)
        pictures().clear();
    QScrollBar::changeEvent(event);
}

bool CachedScrollBar::paintsFromCache(const QStyleOptionSlider &option) const
{
    // The hovered and pressed parts are QScrollBar's own state.
    if (testAttribute(Qt::WA_UnderMouse) || isSliderDown()
        || QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    return !style()->styleHint(QStyle::SH_ScrollBar_Transient, &option, this);
}

void CachedScrollBar::paintEvent(QPaintEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    if (!paintsFromCache(option)) {
        QScrollBar::paintEvent(event);
        return;
    }
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    QPainter painter(this);
    // The ratio of what is painted on: the window's backing store, or the
    // device a render() of the bar is redirected to.
    const QPaintDevice *target = painter.paintEngine() ? painter.paintEngine()->paintDevice()
                                                       : nullptr;
    const qreal ratio = target ? target->devicePixelRatio() : 0;
    const QTransform transform = painter.deviceTransform();
    const QByteArray key = keyOf(style(), ratio, option);
    // A picture is copied pixel for pixel only at whole offsets with no
    // scale, which leaves a painter scaled for a high-density screen out.
    const bool copies = ratio >= 1 && ratio == std::floor(ratio)
                        && transform.type() <= QTransform::TxTranslate
                        && transform.dx() == std::floor(transform.dx())
                        && transform.dy() == std::floor(transform.dy());
    if (key.isEmpty() || !copies) {
        painter.end();
        QScrollBar::paintEvent(event);
        return;
    }
    if (const QImage *picture = pictures().object(key)) {
        if (!picture->isNull()) {
            painter.drawImage(QPoint(0, 0), *picture);
            return;
        }
        painter.end();                      // a bar the picture would not cover
        QScrollBar::paintEvent(event);
        return;
    }
    QImage picture((QSizeF(option.rect.size()) * ratio).toSize(),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter onPicture(&picture);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &onPicture, this);
    onPicture.end();
    // Copied over the bar, a picture with translucent pixels would let what
    // lies under the bar through differently: such a bar is painted each time.
    if (!isOpaque(picture)) {
        pictures().insert(key, new QImage, 1);
        painter.end();
        QScrollBar::paintEvent(event);
        return;
    }
    painter.drawImage(QPoint(0, 0), picture);
    const qsizetype bytes = picture.sizeInBytes();
    pictures().insert(key, new QImage(std::move(picture)), bytes);
}
