#include "views/cardlists/CachedScrollBar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>

namespace {

struct BarCase {
    const char *name;
    Qt::Orientation orientation;
    QSize size;
    int maximum;
    int value;
    int pageStep;
    bool enabled;
    QColor button;              // invalid: the application's palette
};

const BarCase kBarCases[] = {
    {"a list's bar at the top", Qt::Vertical, {14, 579}, 241, 0, 579, true, {}},
    {"a list's bar scrolled", Qt::Vertical, {14, 579}, 241, 120, 579, true, {}},
    {"a list's bar at the end", Qt::Vertical, {14, 579}, 241, 241, 579, true, {}},
    {"a short bar", Qt::Vertical, {14, 40}, 1000, 500, 20, true, {}},
    {"a disabled bar", Qt::Vertical, {14, 300}, 100, 30, 50, false, {}},
    {"a horizontal bar", Qt::Horizontal, {300, 14}, 100, 60, 50, true, {}},
    {"a themed bar", Qt::Vertical, {14, 300}, 100, 30, 50, true, QColor(200, 120, 40)},
    {"a translucent bar", Qt::Vertical, {14, 300}, 100, 30, 50, true, QColor(0, 0, 255, 90)},
};

void setUp(QScrollBar &bar, const BarCase &c)
{
    bar.setOrientation(c.orientation);
    bar.setRange(0, c.maximum);
    bar.setPageStep(c.pageStep);
    bar.setValue(c.value);
    bar.setEnabled(c.enabled);
    if (c.button.isValid()) {
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Button, c.button);
        bar.setPalette(palette);
    }
    bar.resize(c.size);
}

QImage rendered(QWidget &widget, QImage::Format format, int ratio)
{
    QImage image(widget.size() * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::darkGreen);
    widget.render(&image);
    return image;
}

} // namespace

// The picture kept for a bar, and the one painted on a cache miss, show what
// the style paints on a plain bar: grabbed, and rendered onto images with and
// without alpha, at one and two pixels a point.
TEST(CachedScrollBar, PaintsWhatThePlainBarPaints)
{
    for (const BarCase &c : kBarCases) {
        SCOPED_TRACE(c.name);
        QScrollBar plain(c.orientation);
        setUp(plain, c);
        CachedScrollBar cached(c.orientation);
        setUp(cached, c);
        const QImage expected = plain.grab().toImage();
        EXPECT_EQ(cached.grab().toImage(), expected);   // painted, then kept
        EXPECT_EQ(cached.grab().toImage(), expected);   // copied from the cache
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            for (int ratio : {1, 2}) {
                SCOPED_TRACE(QStringLiteral("format %1, ratio %2").arg(int(format)).arg(ratio)
                                 .toStdString());
                EXPECT_EQ(rendered(cached, format, ratio), rendered(plain, format, ratio));
            }
        }
    }
}

// A bar made for another list of the same size shows the same picture, and a
// bar whose value moves shows its new place.
TEST(CachedScrollBar, FollowsItsValueAcrossBars)
{
    const BarCase &c = kBarCases[1];
    QScrollBar plain(c.orientation);
    setUp(plain, c);
    for (int value : {0, 120, 7, 241}) {
        SCOPED_TRACE(value);
        CachedScrollBar cached(c.orientation);
        setUp(cached, c);
        cached.setValue(value);
        plain.setValue(value);
        EXPECT_EQ(cached.grab().toImage(), plain.grab().toImage());
    }
}
