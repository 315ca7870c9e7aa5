#include "views/cards/PaintedCardTexts.h"

#include "controls/CustomView.h"
#include "controls/ResizerMaths.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QCoreApplication>
#include <QHash>
#include <QTextOption>
#include <QToolTip>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace {

// What a field's cut text hangs on: its text, the font it is drawn with (at
// the widget's resolution), its draw flags and the size of its rect.
struct CutKey {
    QString text;
    QFont font;
    int dpi = 0;
    int flags = 0;
    QSize size;
    bool fits = false;

    bool operator==(const CutKey &other) const
    {
        return text == other.text && dpi == other.dpi && flags == other.flags
               && size == other.size && fits == other.fits && font == other.font;
    }
};

size_t qHash(const CutKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi, key.flags, key.size.width(),
                      key.size.height(), key.fits);
}

// The texts cut and shaped for every card at most; then they start again.
constexpr qsizetype kKeptCuts = 1024;

} // namespace

// A text laid out in a field's rect as QPainter::drawText (qt_format_text)
// lays it out there, so that the text is shaped once: measured, cut and
// painted from the same lines. drawText reads a line break as a new line,
// takes its alignment itself, wraps at the rect's width or not at all, puts
// each line on a whole pixel below the last with the font's leading between,
// and draws the lines until their height reaches the rect's. Only texts whose
// layout is drawText's in every step are shaped here (see shapes()); the
// style draws the others as before.
struct PaintedCardTexts::ShapedText {
    ShapedText(const QString &text, const QFont &drawnWith) : font(drawnWith), layout(text, drawnWith) {}

    // Whether drawText lays the text out as shape() does: left to right, not
    // justified, without the characters it reads apart from the layout (tabs
    // and returns it turns into spaces, length variants) or that measure
    // apart from their line (soft hyphens, separators).
    static bool shapes(const QString &text, int flags)
    {
        if (!(flags & Qt::TextForceLeftToRight) || (flags & Qt::AlignJustify))
            return false;
        return std::none_of(text.begin(), text.end(), [](QChar c) {
            return c == u'\t' || c == u'\r' || c == QChar(0x9c) || c == QChar::SoftHyphen
                   || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        });
    }

    // The text in font for a rect of room; nullptr where the style draws it.
    static std::shared_ptr<const ShapedText> shape(const QString &text, const QFont &font,
                                                   int flags, const QSize &room)
    {
        if (text.isEmpty() || !shapes(text, flags))
            return nullptr;
        QString drawn = text;
        drawn.replace(u'\n', QChar::LineSeparator);
        auto shaped = std::make_shared<ShapedText>(drawn, font);
        QTextOption option;                 // drawText's: word wrap, at its line width
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        shaped->layout.setTextOption(option);
        shaped->layout.setCacheEnabled(true);
        const qreal lineWidth = (flags & Qt::TextWordWrap) ? qreal(std::max(0, room.width()))
                                                            : qreal(0x01000000);
        const qreal leading = QFontMetricsF(font).leading();
        qreal height = -leading;
        shaped->layout.beginLayout();
        for (QTextLine line = shaped->layout.createLine(); line.isValid();
             line = shaped->layout.createLine()) {
            line.setLineWidth(lineWidth);
            height = qCeil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            if (shaped->drawnLines == 0 && height >= room.height()) {
                shaped->drawnLines = line.lineNumber() + 1;
                shaped->drawnHeight = height;
            }
        }
        shaped->layout.endLayout();
        shaped->height = height;
        if (shaped->drawnLines == 0) {
            shaped->drawnLines = shaped->layout.lineCount();
            shaped->drawnHeight = height;
        }
        return shaped;
    }

    // The height QFontMetrics::boundingRect gives the text wrapped in the
    // field's width (a rect of INT_MAX / 2 points high).
    int measuredHeight(int flags) const
    {
        const qreal room = INT_MAX / 2;
        qreal top = 0;
        if (flags & Qt::AlignBottom)
            top = room - height;
        else if (flags & Qt::AlignVCenter)
            top = (room - height) / 2;
        return QRectF(0, top, 1, height).toAlignedRect().height();
    }

    // Whether QFontMetrics::elidedText keeps the text on one line whole in
    // width: it does while the text's advance is within width. The line's
    // natural width is that advance but for trailing white space, which it
    // leaves out; near the edge, and for such a text, the metrics answer.
    bool fitsOneLine(const QString &text, int width) const
    {
        if (layout.lineCount() != 1 || text.back().isSpace())
            return false;
        return layout.lineAt(0).naturalTextWidth() + 1 <= width;
    }

    // Draws the lines drawText draws in rect, where drawText draws them, in
    // the painter's pen.
    void draw(QPainter &painter, const QRect &rect, int flags) const
    {
        qreal top = 0;
        if (flags & Qt::AlignBottom)
            top = rect.height() - drawnHeight;
        else if (flags & Qt::AlignVCenter)
            top = (rect.height() - drawnHeight) / 2;
        for (int i = 0; i < drawnLines; ++i) {
            const QTextLine line = layout.lineAt(i);
            qreal left = 0;
            if (flags & Qt::AlignRight)
                left = rect.width() - line.horizontalAdvance();
            else if (flags & Qt::AlignHCenter)
                left = (rect.width() - line.horizontalAdvance()) / 2;
            line.draw(&painter, QPointF(rect.x() + left, rect.y() + top));
        }
    }

    QFont font;
    QTextLayout layout;
    qreal height = 0;           // of all its lines
    int drawnLines = 0;         // the lines drawText draws in the rect
    qreal drawnHeight = 0;      // and their height
};

PaintedCardTexts::PaintedCardTexts(QWidget *cardView) : QLabel(cardView)
{
    setObjectName(QStringLiteral("vTexts"));
    setTextInteractionFlags(Qt::NoTextInteraction);
}

int PaintedCardTexts::addField(const QString &name, const QFont &designedFont,
                               Qt::Alignment alignment, bool wraps)
{
    Field field;
    field.name = name;
    field.designedFont = designedFont;
    field.zoomedFont = designedFont;
    field.alignment = alignment;
    field.wraps = wraps;
    m_fields.push_back(std::move(field));
    return int(m_fields.size()) - 1;
}

void PaintedCardTexts::setFrame(int field, const QRectF &designed)
{
    m_fields[std::size_t(field)].designed = designed;
    m_fields[std::size_t(field)].paintedFor.reset();
}

// Sets one property of a field, painting the field again when it changed.
template <class Value>
void PaintedCardTexts::change(int field, Value Field::*property, const Value &value)
{
    Field &f = m_fields[std::size_t(field)];
    if (f.*property == value)
        return;
    const QRect before = paintedRect(field);
    f.*property = value;
    f.paintedFor.reset();
    update(before | paintedRect(field));
}

void PaintedCardTexts::setText(int field, const QString &text)
{
    change(field, &Field::text, text);
}

void PaintedCardTexts::setToolTip(int field, const QString &toolTip)
{
    m_fields[std::size_t(field)].toolTip = toolTip;
}

void PaintedCardTexts::setWordWrap(int field, bool wraps)
{
    change(field, &Field::wraps, wraps);
}

void PaintedCardTexts::setFitsWidth(int field, bool fits)
{
    change(field, &Field::fitsWidth, fits);
}

QFont PaintedCardTexts::paintedFont(int field) const
{
    paintedText(field);
    const Field &f = m_fields[std::size_t(field)];
    return f.fitted ? *f.fitted : paintFont(field);
}

void PaintedCardTexts::setShown(int field, bool shown)
{
    change(field, &Field::shown, shown);
}

void PaintedCardTexts::setFieldEnabled(int field, bool enabled)
{
    change(field, &Field::enabled, enabled);
}

void PaintedCardTexts::setFill(int field, const QPalette &palette)
{
    m_fields[std::size_t(field)].fill = palette;
    update(paintedRect(field));
}

void PaintedCardTexts::setPressHandler(int field, std::function<void()> pressed)
{
    m_fields[std::size_t(field)].pressed = std::move(pressed);
}

void PaintedCardTexts::zoom(const QSizeF &designedSize, float zoom)
{
    // As Resizer::zoomView places and scales a label of the card.
    const QSizeF zoomed(double(float(designedSize.width()) * zoom),
                        double(float(designedSize.height()) * zoom));
    const float factor = ResizerMaths::fontFactor(zoom, zoom);
    const auto scaled = [&](const QRectF &designed) {
        const std::optional<ControlInfo> info =
            ResizerMaths::record(QString(), designed, designedSize, 0, 0);
        return info ? ResizerMaths::scaledFrame(*info, zoomed).toRect() : designed.toRect();
    };
    m_zoomedWidth = scaled(QRectF(QPointF(0, 0), designedSize)).width();
    for (Field &f : m_fields) {
        f.zoomed = scaled(f.designed);
        f.zoomedFont = f.designedFont;
        f.paintedFor.reset();
        ControlInfo font;
        font.originalFontSize = float(f.designedFont.pointSizeF());
        const float size = ResizerMaths::scaledFontSize(font, factor);
        if (size > 0)
            f.zoomedFont.setPointSizeF(double(size));
    }
    update();
}

QRect PaintedCardTexts::fieldRect(int field) const
{
    // Like a label that grows with the card's width.
    QRect rect = m_fields[std::size_t(field)].zoomed;
    rect.setWidth(std::max(0, rect.width() + width() - m_zoomedWidth));
    return rect;
}

int PaintedCardTexts::fieldAt(const QPoint &point) const
{
    // The later field wins, as the later label lay above the earlier.
    for (int i = int(m_fields.size()) - 1; i >= 0; --i) {
        if (m_fields[std::size_t(i)].shown && fieldRect(i).contains(point))
            return i;
    }
    return -1;
}

int PaintedCardTexts::drawFlags(int field) const
{
    // As a label draws plain text: its alignment for the text's direction.
    const Field &f = m_fields[std::size_t(field)];
    const Qt::LayoutDirection direction = f.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    Qt::Alignment alignment = f.alignment;
    int flags = int(QStyle::visualAlignment(direction, alignment));
    if (f.wraps)
        flags |= Qt::TextWordWrap;
    flags |= direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft;
    return flags;
}

QString PaintedCardTexts::paintedText(int field) const
{
    const Field &f = m_fields[std::size_t(field)];
    const QSize size = fieldRect(field).size();
    if (f.paintedFor != size) {
        f.paintedFor = size;
        cut(field, size);
    }
    return f.painted;
}

QFont PaintedCardTexts::paintFont(int field) const
{
    // As QPainter::setFont resolves a font against a widget's.
    return QFont(m_fields[std::size_t(field)].zoomedFont.resolve(QFont(font(), this)), this);
}

void PaintedCardTexts::cut(int field, const QSize &size) const
{
    const Field &f = m_fields[std::size_t(field)];
    f.painted = f.text;
    f.shaped.reset();
    f.fitted.reset();
    if (size.width() <= 0 || f.text.isEmpty())
        return;
    // Cards show the same texts in the same fonts and rooms (their captions,
    // their pages): each is cut and shaped once, for all of them.
    struct Cut {
        QString painted;
        std::shared_ptr<const ShapedText> shaped;
        std::optional<QFont> fitted;
    };
    static QHash<CutKey, Cut> cuts;
    // Their fonts go with the application's, before it ends.
    [[maybe_unused]] static const bool clearedAtTheEnd = (qAddPostRoutine([] { cuts.clear(); }), true);
    CutKey key{f.text, paintFont(field), logicalDpiY(), drawFlags(field), size, f.fitsWidth};
    if (const auto found = cuts.constFind(key); found != cuts.constEnd()) {
        f.painted = found->painted;
        f.shaped = found->shaped;
        f.fitted = found->fitted;
        return;
    }
    cutAnew(field, size, key.font);
    if (cuts.size() >= kKeptCuts)
        cuts.clear();
    cuts.insert(std::move(key), Cut{f.painted, f.shaped, f.fitted});
}

void PaintedCardTexts::cutAnew(int field, const QSize &size, const QFont &font) const
{
    const Field &f = m_fields[std::size_t(field)];
    const int width = size.width();
    const QFontMetrics metrics(font);
    const int flags = drawFlags(field);
    const auto shape = [&](const QString &text) {
        return ShapedText::shape(text, font, flags, size);
    };
    const auto fits = [&](const QString &text, const ShapedText *shaped) {
        const int height = shaped ? shaped->measuredHeight(flags)
                                  : metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), flags,
                                                         text).height();
        return height <= size.height();
    };
    f.shaped = shape(f.text);
    const bool oneLine = !f.text.contains(u'\n');
    if (!f.wraps && oneLine) {
        if (f.shaped && f.shaped->fitsOneLine(f.text, width))
            return;
        // A field that fits its width takes a face down to three quarters of
        // its own (not below 6 points) before its text is cut.
        if (f.fitsWidth) {
            QFont smaller = font;
            const qreal least = std::max<qreal>(6, font.pointSizeF() * 0.75);
            while (smaller.pointSizeF() - 0.5 >= least) {
                smaller.setPointSizeF(smaller.pointSizeF() - 0.5);
                if (QFontMetricsF(smaller).horizontalAdvance(f.text) <= width) {
                    f.fitted = smaller;
                    f.shaped = ShapedText::shape(f.text, smaller, flags, size);
                    return;
                }
            }
        }
        f.painted = metrics.elidedText(f.text, Qt::ElideRight, width);
        if (f.painted != f.text)
            f.shaped = shape(f.painted);
        return;
    }
    if (fits(f.text, f.shaped.get()))
        return;
    // A text on one line is kept whole where it fits the field's width and
    // the font's height does its height.
    if (oneLine && metrics.height() <= size.height() && metrics.horizontalAdvance(f.text) <= width)
        return;
    // The lines as the field wraps them; the last that fits takes the rest of
    // the text, cut to its width. The count starts from the line spacing and
    // comes down until the text as drawn fits.
    std::vector<int> starts;
    if (f.shaped) {
        for (int i = 0; i < f.shaped->layout.lineCount(); ++i)
            starts.push_back(f.shaped->layout.lineAt(i).textStart());
    } else {
        QString text = f.text;
        text.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(f.wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            starts.push_back(line.textStart());
        }
        layout.endLayout();
    }
    if (starts.empty())
        return;
    const int estimate = size.height() / std::max(1, metrics.lineSpacing());
    for (int lines = std::clamp(estimate, 1, int(starts.size())); lines >= 1; --lines) {
        const int lastStart = starts[std::size_t(lines - 1)];
        QString rest = f.text.mid(lastStart);
        rest.replace(u'\n', u' ');
        QString kept = f.text.left(lastStart);
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        const QString last = metrics.elidedText(rest.trimmed(), Qt::ElideRight, width);
        f.painted = kept.isEmpty() ? last : kept + u'\n' + last;
        f.shaped = shape(f.painted);
        if (lines == 1 || fits(f.painted, f.shaped.get()))
            break;
    }
}

QVariantList PaintedCardTexts::paintedTexts() const
{
    QVariantList texts;
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const Field &f = m_fields[std::size_t(i)];
        if (!f.shown || f.text.isEmpty())
            continue;
        texts << QVariantMap{{QStringLiteral("name"), f.name},
                             {QStringLiteral("text"), paintedText(i)},
                             {QStringLiteral("room"), fieldRect(i)},
                             {QStringLiteral("font"), f.fitted ? *f.fitted : f.zoomedFont},
                             {QStringLiteral("flags"), drawFlags(i)}};
    }
    return texts;
}

bool PaintedCardTexts::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int field = fieldAt(help->pos());
        if (field >= 0 && !m_fields[std::size_t(field)].toolTip.isEmpty()) {
            QToolTip::showText(help->globalPos(), m_fields[std::size_t(field)].toolTip, this,
                               fieldRect(field));
            return true;
        }
        // The card's own tool tip.
        event->ignore();
        return false;
    }
    return QLabel::event(event);
}

void PaintedCardTexts::changeEvent(QEvent *event)
{
    // The fields' fonts resolve against this widget's: their texts are cut
    // and shaped again.
    if (event->type() == QEvent::FontChange) {
        for (const Field &f : m_fields)
            f.paintedFor.reset();
    }
    QLabel::changeEvent(event);
}

void PaintedCardTexts::underline(QPainter &painter, const QRect &field) const
{
    // The line a custom view draws one point under each label that fills
    // its background, in the view's underline colour (black without one).
    const auto *view = qobject_cast<const CustomView *>(parentWidget());
    const QColor colour = view && view->underlineColor().isValid() ? view->underlineColor()
                                                                    : QColor(Qt::black);
    const QRectF f(field);
    const qreal below = f.y() + f.height() + 1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1));
    painter.drawLine(QPointF(f.x(), below), QPointF(f.x() + f.width(), below));
    painter.restore();
}

void PaintedCardTexts::box(QPainter &painter, const QRect &field) const
{
    // The box a custom view draws around each label that fills its
    // background and wraps, one point outside it, under the label's fill.
    const auto *view = qobject_cast<const CustomView *>(parentWidget());
    const QColor colour = view && view->underlineColor().isValid() ? view->underlineColor()
                                                                    : QColor(Qt::black);
    const QRectF f(field);
    const QPointF corners[] = {{f.x() - 1, f.y() - 1},
                               {f.x() + f.width(), f.y() - 1},
                               {f.x() + f.width(), f.y() + f.height() + 1},
                               {f.x() - 1, f.y() + f.height() + 1}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(corners, 4);
    painter.restore();
}

QRect PaintedCardTexts::paintedRect(int field) const
{
    // A filled field paints its underline below it, or its box around it.
    const Field &f = m_fields[std::size_t(field)];
    const QRect rect = fieldRect(field);
    if (!f.fill)
        return rect;
    return f.wraps ? rect.adjusted(-2, -2, 2, 2) : rect.adjusted(0, 0, 0, 2);
}

void PaintedCardTexts::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The style whose drawItemText, for an enabled text, sets the pen of the
    // text's colour and calls drawText, which the shaped lines stand for.
    const bool plainStyle = qstrcmp(style()->metaObject()->className(), "QFusionStyle") == 0;
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const Field &f = m_fields[std::size_t(i)];
        const QRect rect = fieldRect(i);
        if (!f.shown || rect.isEmpty() || !event->rect().intersects(paintedRect(i)))
            continue;
        QPalette palette = f.fill ? *f.fill : option.palette;
        palette.setCurrentColorGroup(f.enabled ? option.palette.currentColorGroup()
                                               : QPalette::Disabled);
        if (f.fill && f.wraps) {
            box(painter, rect);
            painter.fillRect(rect, palette.brush(QPalette::Window));
        } else if (f.fill) {
            painter.fillRect(rect, palette.brush(QPalette::Window));
            underline(painter, rect);
        }
        if (f.text.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        const QString &text = paintedText(i);
        painter.setFont(f.fitted ? *f.fitted : f.zoomedFont);
        if (plainStyle && f.enabled && f.shaped && f.shaped->font == painter.font()) {
            // What the style's drawItemText does, from the shaped lines.
            painter.setPen(QPen(palette.brush(QPalette::WindowText), painter.pen().widthF()));
            f.shaped->draw(painter, rect, drawFlags(i));
        } else {
            style()->drawItemText(&painter, rect, drawFlags(i), palette, f.enabled, text,
                                  QPalette::WindowText);
        }
        painter.restore();
    }
}

void PaintedCardTexts::mousePressEvent(QMouseEvent *event)
{
    const int field = event->button() == Qt::LeftButton ? fieldAt(event->position().toPoint()) : -1;
    if (field >= 0 && m_fields[std::size_t(field)].pressed) {
        m_fields[std::size_t(field)].pressed();
        event->accept();
        return;
    }
    event->ignore();                    // the card takes it: a drag, a move
}
