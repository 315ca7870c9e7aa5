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
#include <QToolTip>

#include <algorithm>
#include <climits>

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
    if (f.paintedFor == size)
        return f.painted;
    f.paintedFor = size;
    f.painted = f.text;
    const QFontMetrics metrics(f.zoomedFont);
    const int width = size.width();
    if (width <= 0 || f.text.isEmpty())
        return f.painted;
    const bool oneLine = !f.text.contains(u'\n');
    if (!f.wraps && oneLine) {
        f.painted = metrics.elidedText(f.text, Qt::ElideRight, width);
        return f.painted;
    }
    // A text that fits on one line needs no wrapping to be measured.
    if (oneLine && metrics.horizontalAdvance(f.text) <= width && metrics.height() <= size.height())
        return f.painted;
    if (metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), drawFlags(field), f.text).height()
        <= size.height())
        return f.painted;
    // The lines as the field wraps them; the last that fits takes the rest of
    // the text, cut to its width. The count starts from the line spacing and
    // comes down until the text as drawn fits.
    QString text = f.text;
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, f.zoomedFont);
    QTextOption option;
    option.setWrapMode(f.wraps ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    std::vector<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    if (starts.empty())
        return f.painted;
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
        if (lines == 1
            || metrics.boundingRect(QRect(0, 0, width, INT_MAX / 2), drawFlags(field), f.painted)
                       .height()
                   <= size.height())
            break;
    }
    return f.painted;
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
                             {QStringLiteral("font"), f.zoomedFont},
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
        painter.setFont(f.zoomedFont);
        style()->drawItemText(&painter, rect, drawFlags(i), palette, f.enabled, paintedText(i),
                              QPalette::WindowText);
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
