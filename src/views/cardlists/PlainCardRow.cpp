#include "PlainCardRow.h"

#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/cardlists/DividerForm.h"
#include "views/cardlists/ColorCodeRow.h"
#include "views/cardlists/DividerRowWidget.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

PlainCardRow::PlainCardRow(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
}

void PlainCardRow::configure(const CardListRow &row, const CardRowContext &context)
{
    Q_UNUSED(context);
    m_record = row.record;
    setTitle(CardListModel::titleOf(row));
}

void PlainCardRow::setTitle(const QString &title)
{
    // A label would show such a title as rich text: from then on a label
    // shows every title of this card.
    if (!m_title && Qt::mightBeRichText(title)) {
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("lblTitle"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_title);
        m_text.clear();
        update();
    }
    if (m_title) {
        m_title->setText(title);
        return;
    }
    if (title == m_text)
        return;
    m_text = title;
    // What the label told assistive tools, the card tells them itself.
    setAccessibleName(title);
    update(titleRect());
}

void PlainCardRow::clear()
{
    m_record.reset();
    setTitle(QString());
    setSelected(false);
}

void PlainCardRow::setSelected(bool selected)
{
    // Setting the shadow lays the frame out again even when it is unchanged.
    const QFrame::Shadow shadow = selected ? QFrame::Sunken : QFrame::Plain;
    if (frameShadow() != shadow)
        setFrameShadow(shadow);
}

QString PlainCardRow::titleText() const
{
    return m_title ? m_title->text() : m_text;
}

QRect PlainCardRow::titleRect() const
{
    // A top-level box layout's margins come from the style, asked with no option.
    const auto margin = [this](QStyle::PixelMetric metric) {
        return style()->pixelMetric(metric, nullptr, this);
    };
    return contentsRect().adjusted(margin(QStyle::PM_LayoutLeftMargin),
                                   margin(QStyle::PM_LayoutTopMargin),
                                   -margin(QStyle::PM_LayoutRightMargin),
                                   -margin(QStyle::PM_LayoutBottomMargin));
}

void PlainCardRow::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_title || m_text.isEmpty())
        return;
    const QRect title = titleRect();
    if (!title.isValid() || !event->region().intersects(title))
        return;
    // As a label paints plain text: aligned by the text's own direction, in
    // its foreground role, clipped to its rectangle.
    const Qt::LayoutDirection direction = m_text.isRightToLeft() ? Qt::RightToLeft
                                                                 : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter))
                      | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight
                                                      : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setClipRect(title);
    style()->drawItemText(&painter, title, flags, option.palette, isEnabled(), m_text,
                          foregroundRole());
}

CardRowWidget *PlainCardFactory::createRow(CardRowKind kind, QWidget *parent)
{
    if (kind == CardRowKind::Divider)
        return new DividerRowWidget(parent);
    if (kind == CardRowKind::ColorCode)
        return new ColorCodeRow(parent);
    return new PlainCardRow(parent);
}

qreal PlainCardFactory::rowHeight(CardRowKind kind, int variant, qreal width, qreal zoom) const
{
    Q_UNUSED(width);
    if (kind == CardRowKind::Divider)
        return DividerForm::height(zoom, variant);
    if (kind == CardRowKind::ColorCode)
        return ColorCodeRow::kDesignedHeight * zoom;
    return PlainCardRow::kDesignedHeight * zoom;
}
