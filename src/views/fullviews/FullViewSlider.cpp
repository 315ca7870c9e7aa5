#include "views/fullviews/FullViewSlider.h"

#include "controls/BaseView.h"
#include "views/fullviews/FullViewSliderItem.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Lines in slider order (left edges increasing) that overlap or touch and
// share their top and height become one rectangle. Filled in one opaque
// colour the pixels are the same; with many narrow cards one fill stands for
// hundreds.
QList<QRect> joinedLines(const QList<QRect> &lines)
{
    QList<QRect> joined;
    joined.reserve(lines.size());
    for (const QRect &line : lines) {
        if (!joined.isEmpty()) {
            QRect &run = joined.back();
            if (run.top() == line.top() && run.height() == line.height()
                && line.left() >= run.left() && line.left() <= run.right() + 1) {
                run.setRight(std::max(run.right(), line.right()));
                continue;
            }
        }
        joined.append(line);
    }
    return joined;
}

} // namespace

FullViewSlider::FullViewSlider(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("slider"));
    setMouseTracking(true);
}

void FullViewSlider::setCards(std::vector<Card> cards)
{
    m_hover.hide();
    m_cards = std::move(cards);
    if (m_frames.size() != m_cards.size())
        m_frames.clear();
    update();
}

void FullViewSlider::setFrames(const std::vector<QRectF> &frames)
{
    m_hover.hide();
    m_frames = frames;
    if (m_frames.size() != m_cards.size())
        m_frames.clear();
    QRectF bounds;
    for (const QRectF &frame : m_frames)
        bounds = bounds.united(frame);
    BaseView::setFrame(this, bounds);
    m_origin = geometry().topLeft();
    update();
}

void FullViewSlider::setLineColour(const QColor &colour)
{
    if (colour == m_lineColour)
        return;
    m_lineColour = colour;
    update();
}

void FullViewSlider::themeChanged()
{
    m_themeColours.clear();
    update();
}

const FullViewSliderLook::Colours &FullViewSlider::coloursOf(int themeType)
{
    auto found = m_themeColours.constFind(themeType);
    if (found == m_themeColours.constEnd())
        found = m_themeColours.insert(themeType, FullViewSliderLook::themeColours(themeType));
    return *found;
}

QRectF FullViewSlider::cardFrame(int index) const
{
    if (index < 0 || index >= int(m_frames.size()))
        return {};
    return m_frames[std::size_t(index)];
}

QRect FullViewSlider::cardRect(int index) const
{
    if (index < 0 || index >= int(m_frames.size()))
        return {};
    // The rounding a widget at the card's frame would get, moved into the slider.
    return m_frames[std::size_t(index)].toRect().translated(-m_origin);
}

int FullViewSlider::cardAt(const QPoint &point) const
{
    for (int i = 0; i < int(m_frames.size()); ++i) {
        if (cardRect(i).contains(point))
            return i;
    }
    return -1;
}

bool FullViewSlider::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int card = cardAt(help->pos());
    if (card < 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), m_cards[std::size_t(card)].title, this, cardRect(card));
    return true;
}

void FullViewSlider::paintEvent(QPaintEvent *event)
{
    // The cards tile the slider: one fill of the base colour, then every edge
    // line in one call, then the cards' pictures.
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().base());
    const int last = int(m_frames.size()) - 1;
    // Neighbouring cards of one opaque fill are filled as one run, as their
    // lines are below.
    QRect run;
    QColor runFill;
    for (int i = 0; i <= last; ++i) {
        const Card &shown = m_cards[std::size_t(i)];
        const QColor &fill = shown.fill.isValid() || shown.themeType <= 0
                                 ? shown.fill
                                 : coloursOf(shown.themeType).fill;
        const QRect card = cardRect(i);
        if (!fill.isValid() || !card.intersects(dirty))
            continue;
        if (!run.isEmpty() && fill == runFill && fill.alpha() == 255 && run.top() == card.top()
            && run.height() == card.height() && card.left() >= run.left()
            && card.left() <= run.right() + 1) {
            run.setRight(std::max(run.right(), card.right()));
            continue;
        }
        if (!run.isEmpty())
            painter.fillRect(run, runFill);
        run = card;
        runFill = fill;
    }
    if (!run.isEmpty())
        painter.fillRect(run, runFill);
    QList<QRect> lines;
    lines.reserve(m_frames.size() + 1);
    for (int i = 0; i <= last; ++i) {
        const QRect card = cardRect(i);
        if (!card.intersects(dirty))
            continue;
        lines.append(FullViewSliderItem::edgeLine(card, false));
        if (i == last)
            lines.append(FullViewSliderItem::edgeLine(card, true));
    }
    painter.setPen(Qt::NoPen);
    const QBrush line = m_lineColour.isValid() ? QBrush(m_lineColour) : palette().mid();
    painter.setBrush(line);
    // A translucent colour shows where lines overlap: those keep a fill each.
    painter.drawRects(line.isOpaque() ? joinedLines(lines) : lines);
    for (int i = 0; i <= last; ++i) {
        const QRect card = cardRect(i);
        if (card.intersects(dirty))
            FullViewSliderItem::paintPicture(painter, FullViewSliderItem::pictureRoom(card),
                                             m_cards[std::size_t(i)].picture);
    }
}

void FullViewSlider::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    const int card = cardAt(event->position().toPoint());
    if (card < 0 || !parentWidget()) {
        m_hover.hide();
        return;
    }
    m_hover.show(m_cards[std::size_t(card)].uuid, cardRect(card).translated(pos()), parentWidget());
}

void FullViewSlider::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hover.hide();
}

void FullViewSlider::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_hover.hide();
}

void FullViewSlider::mousePressEvent(QMouseEvent *event)
{
    const int card = event->button() == Qt::LeftButton ? cardAt(event->position().toPoint()) : -1;
    QWidget::mousePressEvent(event);
    // The owner may set other cards at once: nothing of this one is read after.
    if (card >= 0)
        emit pressed(QString(m_cards[std::size_t(card)].uuid));
}
