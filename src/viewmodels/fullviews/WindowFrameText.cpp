/*
 * Turns a window's frame into its stored text and back, and fits a frame to the screen area at
 * hand. The parsed value carries the numbers and also the original field texts, which zoomedText
 * copies.
 */
#include "viewmodels/fullviews/WindowFrameText.h"

#include <QLocale>

#include <algorithm>
#include <array>

std::optional<WindowFrameText> WindowFrameText::parse(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char('|'));
    if (fields.size() < 5)
        return std::nullopt;
    const QLocale c = QLocale::c();
    bool ok = false;
    const int flag = c.toInt(fields[0].trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    std::array<float, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] = c.toFloat(fields[qsizetype(i) + 1].trimmed(), &ok);
        if (!ok)
            return std::nullopt;
    }
    // NaN compares false with everything, so the negated >= catches it where a plain < 1 would let
    // it pass.
    if (!(numbers[2] >= 1.0f) || !(numbers[3] >= 1.0f))
        return std::nullopt;                // also refuses NaN
    WindowFrameText parsed;
    parsed.zoomed = flag == 1;
    parsed.frame = QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
    parsed.frameFields = fields.mid(1, 4);
    return parsed;
}

QString WindowFrameText::format(const QRectF &frame)
{
    // QString::asprintf formats in the C locale.
    return QString::asprintf("0|%f|%f|%f|%f", frame.x(), frame.y(), frame.width(),
                             frame.height());
}

QString WindowFrameText::zoomedText(const QString &previous, const QRectF &frame)
{
    if (const std::optional<WindowFrameText> stored = parse(previous))
        return QStringLiteral("1|") + stored->frameFields.join(QLatin1Char('|'));
    // The leading "0" is cut and "1" put in its place: "0|10.000000|…" becomes "1|10.000000|…".
    return QStringLiteral("1") + format(frame).mid(1);
}

QRect frameInside(const QRect &frame, const QRect &available)
{
    // With no area to fit into, the frame stays as it is instead of shrinking to nothing.
    if (available.isEmpty())
        return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    // The size is cut first, so the upper bound is never below the lower one, as std::clamp
    // requires. With an area from 0 to 1920, a frame at 1800 that is 400 wide moves to 1520.
    const int x = std::clamp(frame.x(), available.left(), available.left() + available.width() - width);
    const int y = std::clamp(frame.y(), available.top(), available.top() + available.height() - height);
    return QRect(x, y, width, height);
}
