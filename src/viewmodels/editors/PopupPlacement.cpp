/*
 * Turns a popup's stored text into a frame on screen and back, and works out each step of a drag.
 * On opening, storedText() feeds fractionsFor(), whose result frameFor() scales to the window and
 * zoom. Afterwards the other fractionsFor() reverses that scaling and store() writes the formatted
 * text. The geometry functions keep no state, so a caller holds the origin, the size at the press
 * and the current size itself.
 */
#include "viewmodels/editors/PopupPlacement.h"

#include "core/ChangeContext.h"
#include "records/project/ProjectSettings.h"
#include "records/project/Setting.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace PopupPlacement {

namespace {

constexpr Fractions kFallback{.4f, .4f, .4f, .4f};
constexpr Fractions kNoteDefault{.1f, .1f, .4f, .4f};
constexpr Fractions kChapterDefault{.1f, .1f, .1f, .1f};

// Reads one part whole or not at all: "0.4x" is refused because parsing stops before the end.
// from_chars ignores the locale, so a decimal comma is refused too.
std::optional<float> number(const QString &part)
{
    const QByteArray bytes = part.trimmed().toLatin1();
    float value = 0;
    const char *end = bytes.constData() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.constData(), end, value);
    // from_chars accepts "inf" and "nan" as numbers, and neither may reach the frame arithmetic,
    // hence the isfinite test.
    if (error != std::errc() || stop != end || bytes.isEmpty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString text(float value)
{
    // The longest finite float needs 47 characters here: a sign, 39 digits, the point and six
    // decimals.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (error != std::errc())
        return QStringLiteral("0.000000");
    return QString::fromLatin1(buffer, int(end - buffer));
}

} // namespace

const Kind &noteKind()
{
    // Static because PopupEditing keeps a reference to the kind it is given; the same holds for
    // the kinds below.
    static const Kind kind{ProjectSettings::QMKLastEditNoteBoundsPercentages,
                           kFallback, kNoteDefault, QSizeF(284, 197)};
    return kind;
}

const Kind &chapterKind()
{
    // The stored height is small, so the size is raised on opening: in a 1000 x 800 window .1
    // gives 100 x 80, which becomes 284 x 100.
    static const Kind kind{ProjectSettings::QMKLastEditChapterBoundsPercentages,
                           kChapterDefault, kChapterDefault, QSizeF(284, 100), true};
    return kind;
}

const Kind &attachmentKind()
{
    // The last flag scales the resize limit with the zoom: at 1.5 the popup cannot be dragged
    // below 531 x 477.
    static const Kind kind{ProjectSettings::QMKLastEditAttachmentBoundsPercentages,
                           kFallback, kNoteDefault, QSizeF(354, 318), false, true};
    return kind;
}

const Kind &setupLinkKind()
{
    // Without a row this opens at .1 of the window, where the pay-off editor opens at .4.
    static const Kind kind{ProjectSettings::QMKLastEditSetupEntityBoundsPercentage,
                           kNoteDefault, kNoteDefault, QSizeF(284, 197)};
    return kind;
}

const Kind &payoffLinkKind()
{
    static const Kind kind{ProjectSettings::QMKLastEditPayoffEntityBoundsPercentage,
                           kFallback, kNoteDefault, QSizeF(284, 197)};
    return kind;
}

const Kind &relationshipMemberKind()
{
    static const Kind kind{ProjectSettings::QMKLastEditRelationshipMemberBoundsPercentages,
                           kFallback, kNoteDefault, QSizeF(284, 197)};
    return kind;
}

QSizeF resizeMinimum(const Kind &kind, float zoom)
{
    return kind.minimumFollowsZoom ? kind.minimum * zoom : kind.minimum;
}

std::optional<Fractions> parse(const QString &stored)
{
    // split() keeps empty parts, so a trailing bar makes five parts and the text is refused.
    const QStringList parts = stored.split(u'|');
    if (parts.size() != 4)
        return std::nullopt;
    float values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<float> value = number(parts[i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return Fractions{values[0], values[1], values[2], values[3]};
}

QString format(const Fractions &f)
{
    return text(f.x) + u'|' + text(f.y) + u'|' + text(f.w) + u'|' + text(f.h);
}

Fractions fractionsFor(const Kind &kind, const std::optional<QString> &stored)
{
    // A missing row and a damaged text differ: "0.1|0.1" has a row but two parts, so it takes the
    // project default and not the fallback.
    if (!stored)
        return kind.fallback;
    return parse(*stored).value_or(kind.projectDefault);
}

QRectF frameFor(const Kind &kind, const Fractions &f, const QSizeF &window, float zoom,
                QSizeF *unzoomed)
{
    const qreal width = window.width();
    const qreal height = window.height();
    // With .4 by .4 in a 1000 x 800 window at zoom 1.5, the size is 400 x 320, then 600 x 480 on
    // screen. At zoom 3 it would be 1200 x 960 and is cut to the window.
    QSizeF size(f.w * width, f.h * height);
    if (kind.raiseToMinimum)
        size = size.expandedTo(kind.minimum);
    // Handed out before the zoom and the cut to the window, so neither affects it.
    if (unzoomed)
        *unzoomed = size;
    size *= zoom;
    size = size.boundedTo(window);
    // The size must be final here, as it sets how far right the origin may go. The inner max keeps
    // the upper bound from falling below 0, which std::clamp requires.
    const qreal x = std::clamp<qreal>(f.x * width, 0, std::max<qreal>(0, width - size.width()));
    const qreal y = std::clamp<qreal>(f.y * height, 0, std::max<qreal>(0, height - size.height()));
    return QRectF(QPointF(x, y), size);
}

Fractions fractionsFor(const QRectF &frame, const QSizeF &window, float zoom)
{
    // Guards the divisions below; a window without area or a zoom of 0 gives four zeros.
    if (window.width() <= 0 || window.height() <= 0 || zoom <= 0)
        return {};
    // The zoom is divided out of the size but not of the origin, matching frameFor(): a width of
    // 600 at zoom 1.5 in a window of 1000 is stored as .4.
    return Fractions{float(frame.x() / window.width()), float(frame.y() / window.height()),
                     float(frame.width() / zoom / window.width()),
                     float(frame.height() / zoom / window.height())};
}

bool inGrip(const QPointF &press, const QSizeF &size, qreal grip)
{
    return press.x() >= size.width() - grip && press.y() >= size.height() - grip;
}

namespace {

// One axis of a move. With room 1000 and length 400, going from 500 by 200 would end at 1100, so
// the origin is pinned to 600. A popup longer than its room stays at 0.
qreal movedAlong(qreal origin, qreal delta, qreal length, qreal room)
{
    const qreal moved = origin + delta;
    if (moved + length >= room)
        return std::max<qreal>(0, room - length);
    return std::max<qreal>(0, moved);
}

// One axis of a resize. delta counts from the press, not from the last step; current is just what
// a refused step returns. With minimum 284 and 300 at the press, -10.5 gives 289, and a further
// drag to -20 keeps 289.
qreal resizedAlong(qreal atPress, qreal current, qreal delta, qreal minimum)
{
    const qreal wanted = atPress + delta;
    return wanted < minimum ? current : std::trunc(wanted);
}

} // namespace

QPointF movedOrigin(const QPointF &origin, const QSizeF &size, const QSizeF &container,
                    const QPointF &delta)
{
    return QPointF(movedAlong(origin.x(), delta.x(), size.width(), container.width()),
                   movedAlong(origin.y(), delta.y(), size.height(), container.height()));
}

QSizeF resizedSize(const QSizeF &atPress, const QSizeF &current, const QPointF &delta,
                   const QSizeF &minimum)
{
    // Each axis decides alone, so the width can stay put while the height still follows the
    // pointer.
    return QSizeF(resizedAlong(atPress.width(), current.width(), delta.x(), minimum.width()),
                  resizedAlong(atPress.height(), current.height(), delta.y(), minimum.height()));
}

std::optional<QString> storedText(Story &project, const Kind &kind, const QString &storyUUID)
{
    auto setting = Setting::getSettingForStoryUUID(project, kind.key, storyUUID);
    if (!setting)
        return std::nullopt;
    return setting->settingValue();
}

bool store(Story &project, const Kind &kind, const QString &storyUUID, const Fractions &fractions)
{
    ChangeContext none = ChangeContext::none();
    return Setting::saveSettingValueForSettingKeyStoryUUID(
        project, format(fractions), kind.key, storyUUID, none, false);
}

} // namespace PopupPlacement
