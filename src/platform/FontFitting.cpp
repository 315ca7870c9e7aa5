#include "FontFitting.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>
#include <limits>

namespace FontFitting {

namespace {

constexpr int kSmallestSize = 2;

// The truncated width and height of text on one line in font.
QSize measured(const QString &text, const QFont &font)
{
    const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, text);
    return QSize(int(size.width()), int(size.height()));
}

// Counts down from start; fits answers whether the measured size fits.
template <class Fits>
int fittedSize(const QString &text, QFont font, int start, Fits fits)
{
    for (int size = start;; --size) {
        if (size <= 1)
            return kSmallestSize;
        font.setPointSize(size);
        if (fits(measured(text, font)))
            return size;
    }
}

// The font's size truncated, computed as the truncation of size + 1, less 1.
int startSize(const QFont &font)
{
    return int(std::trunc(font.pointSizeF() + 1)) - 1;
}

QFont withSize(QFont font, int size)
{
    font.setPointSize(size);
    return font;
}

} // namespace

std::optional<QFont> fitFontSizeForTextFieldWithFontInWidth(const QString &text,
                                                            const QFont &font, int width)
{
    if (width >= kUnlimited)
        return std::nullopt;
    return withSize(font, fittedSize(text, font, startSize(font),
                                     [width](QSize s) { return s.width() <= width; }));
}

std::optional<QFont> fitFontSizeForTextFieldWithFontInWidthInHeight(const QString &text,
                                                                    const QFont &font, int width,
                                                                    int height)
{
    if (width >= kUnlimited && height >= kUnlimited)
        return std::nullopt;
    return withSize(font, fittedSize(text, font, startSize(font), [width, height](QSize s) {
                        return s.width() <= width && s.height() <= height;
                    }));
}

int fitFontSizeStartingWithFontSizeInWidthUseBold(const QString &text, int size, int width,
                                                  bool useBold)
{
    if (width >= kUnlimited)
        return size + 1;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(useBold);
    return fittedSize(text, font, size, [width](QSize s) { return s.width() <= width; });
}

} // namespace FontFitting
