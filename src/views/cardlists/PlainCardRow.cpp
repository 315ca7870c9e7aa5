#include "PlainCardRow.h"

#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/cardlists/DividerForm.h"
#include "views/cardlists/DividerRowWidget.h"

#include <QLabel>
#include <QVBoxLayout>

PlainCardRow::PlainCardRow(QWidget *parent) : QFrame(parent), m_title(new QLabel(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
}

void PlainCardRow::configure(const CardListRow &row, const CardRowContext &context)
{
    Q_UNUSED(context);
    m_record = row.record;
    m_title->setText(CardListModel::titleOf(row));
}

void PlainCardRow::clear()
{
    m_record.reset();
    m_title->clear();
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
    return m_title->text();
}

CardRowWidget *PlainCardFactory::createRow(CardRowKind kind, QWidget *parent)
{
    if (kind == CardRowKind::Divider)
        return new DividerRowWidget(parent);
    return new PlainCardRow(parent);
}

qreal PlainCardFactory::rowHeight(CardRowKind kind, int variant, qreal width, qreal zoom) const
{
    Q_UNUSED(variant);
    Q_UNUSED(width);
    if (kind == CardRowKind::Divider)
        return DividerForm::height(zoom);
    return PlainCardRow::kDesignedHeight * zoom;
}
